/*
 * Gives the general keyring pane a typed interface for folder keys. The slots wrap a FolderKey in
 * a QVariant and pass it to the base class, which does the work on the rows; deletion needs just
 * the user id.
 */
#include "client/keys/folderkeyringpanetreewidget.h"

#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

const KeyringPaneTreeWidget::Layout &FolderKeyringPaneTreeWidget::layout()
{
    // The codes run on without gaps: group 2 has two permissions at 3 and 4, group 5 has seven
    // days at 6 to 12, and group 13 has the months from 14. Another permission would move both
    // later groups.
    static const Layout table = {{"User", "Active", "Hours", "Region", "Duration", "Expiration"},
                                 groups(2, keybits::folderPermissions, 5, 13)};
    return table;
}

FolderKeyringPaneTreeWidget::FolderKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTreeWidget(parent, layout(), folderKeyringKind())
{
    DORVANEL_TRACE();
}

FolderKeyringPaneTreeWidget::~FolderKeyringPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void FolderKeyringPaneTreeWidget::addFolderKey(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    addKey(QVariant::fromValue(folderKey));
}

void FolderKeyringPaneTreeWidget::addFolderKeys(
    const std::vector<yvex::data::FolderKey> &folderKeys)
{
    DORVANEL_TRACE();
    std::vector<QVariant> keys;
    keys.reserve(folderKeys.size());
    for (const yvex::data::FolderKey &folderKey : folderKeys)
        keys.push_back(QVariant::fromValue(folderKey));
    addKeys(keys);
}

void FolderKeyringPaneTreeWidget::updateFolderKey(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(folderKey));
}

void FolderKeyringPaneTreeWidget::revertFolderKey(const yvex::data::FolderKey &folderKeyBase)
{
    // Takes the same path as an update; the difference lies in the key passed in, which is the
    // base state.
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(folderKeyBase));
}

void FolderKeyringPaneTreeWidget::deleteFolderKey(int userId)
{
    DORVANEL_TRACE();
    removeKey(userId);
}

void FolderKeyringPaneTreeWidget::folderKeyChanged(QTreeWidgetItem *item, int column)
{
    DORVANEL_TRACE();
    keyChanged(item, column);
}
