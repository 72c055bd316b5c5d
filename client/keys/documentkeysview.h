#pragma once

#include "documentkey3.pb.h"

#include "client/keys/keysview.h"

class DocumentKeysPaneTreeWidget;

// "My Document Keyring": the document keys granted to the signed-in user (read as (36, -27));
// Open checks the chosen key (its conditions, then its passcode) and asks the bus for its document
// with (36, -35).
class DocumentKeysView final : public KeysView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeysView)

public:
    explicit DocumentKeysView(QWidget *parent = nullptr);
    ~DocumentKeysView() override;

    DocumentKeysPaneTreeWidget *pane() const { return m_pane; }

signals:
    void addDocumentKey(const yvex::data::DocumentKey &key);

public slots:
    void openDocument();

protected:
    bool readKeys() override;
    void openKey() override;

private:
    void connectSignals();
    static Texts texts();

    DocumentKeysPaneTreeWidget *m_pane;
};
