#pragma once

#include "documentkey3.pb.h"

#include "client/keys/keyspanetreewidget.h"

// The pane of "My Document Keyring": one row per document key (owner, document, revision, active,
// hours, region, duration, expiration) with its eight permissions, days and months underneath.
class DocumentKeysPaneTreeWidget final : public KeysPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeysPaneTreeWidget)

public:
    explicit DocumentKeysPaneTreeWidget(QWidget *parent = nullptr);
    ~DocumentKeysPaneTreeWidget() override;

public slots:
    void addDocumentKey(const yvex::data::DocumentKey &key);
};
