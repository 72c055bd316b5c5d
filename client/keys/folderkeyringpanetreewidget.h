#pragma once

#include <vector>

#include "folderkey3.pb.h"

#include "client/keys/keyringpanetreewidget.h"

// The keyring pane of a folder: columns User, Active, Hours, Region, Duration and Expiration;
// per key the permissions View and Search (row codes 3 and 4), the weekdays Monday to Sunday (6
// to 12) and the months (14 to 25) under the groups 2, 5 and 13.
class FolderKeyringPaneTreeWidget final : public KeyringPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeyringPaneTreeWidget)

public:
    explicit FolderKeyringPaneTreeWidget(QWidget *parent);
    ~FolderKeyringPaneTreeWidget() override;

    static const Layout &layout();

    // The keys of a reply, one row each in the given order, added in one batch.
    void addFolderKeys(const std::vector<yvex::data::FolderKey> &folderKeys);

public slots:
    void addFolderKey(const yvex::data::FolderKey &folderKey);
    void updateFolderKey(const yvex::data::FolderKey &folderKey);
    void revertFolderKey(const yvex::data::FolderKey &folderKeyBase);
    void deleteFolderKey(int userId);
    void folderKeyChanged(QTreeWidgetItem *item, int column);
};
