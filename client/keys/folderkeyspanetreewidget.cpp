/*
 * Turns each folder key into a row of the key pane, with the folder name set here and the
 * remaining cells left to the base class, guided by the constant layout table.
 */
#include "client/keys/folderkeyspanetreewidget.h"

#include "library/common/trace.h"
#include "library/records/folderkeyreader.h"
#include "schema/recordmetatypes.h"

namespace {

const KeysPaneTreeWidget::Layout folderLayout = {
    {"Owner", "Folder", "Active", "Hours", "Region", "Duration", "Expiration"},
    2,
    false,
    2,
    {keybits::folderPermissions.begin(), keybits::folderPermissions.end()},
    5,
    13,
};

} // namespace

FolderKeysPaneTreeWidget::FolderKeysPaneTreeWidget(QWidget *parent)
    : KeysPaneTreeWidget(folderLayout, parent)
{
    DORVANEL_TRACE();
}

FolderKeysPaneTreeWidget::~FolderKeysPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void FolderKeysPaneTreeWidget::addFolderKey(const yvex::data::FolderKey &key)
{
    DORVANEL_TRACE();
    const FolderKeyReader reader(&key);
    KeyRow row;
    // Only the name is set; the revision stays unset because this layout has no such column.
    row.name = QString::fromStdString(reader.getFolderName());
    addKeyRow(row, QVariant::fromValue(key), reader);
}
