#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "documentkey3.pb.h"

#include "client/keys/keyringpanetreewidget.h"

// The keyring pane of a document: columns User, Active, Revision, Hours, Region, Duration and
// Expiration; per key the eight document permissions (row codes 3, 4, 9 to 14), the weekdays
// Monday to Sunday (16 to 22) and the months (24 to 35) under the groups 2, 15 and 23.
class DocumentKeyringPaneTreeWidget final : public KeyringPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeyringPaneTreeWidget)

public:
    explicit DocumentKeyringPaneTreeWidget(QWidget *parent);
    ~DocumentKeyringPaneTreeWidget() override;

    static const Layout &layout();

    // The keys of a reply, one row each in reply order, added in one batch.
    void addDocumentKeys(
        const google::protobuf::RepeatedPtrField<yvex::data::DocumentKey> &documentKeys);

public slots:
    void addDocumentKey(const yvex::data::DocumentKey &documentKey);
    void updateDocumentKey(const yvex::data::DocumentKey &documentKey);
    void revertDocumentKey(const yvex::data::DocumentKey &documentKeyBase);
    void deleteDocumentKey(int userId);
    void documentKeyChanged(QTreeWidgetItem *item, int column);
};
