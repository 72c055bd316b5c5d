#include "client/keys/folderkeyringpanetreewidget.h"

#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

namespace {

using Field = KeyringKind::Field;

} // namespace

const KeyringPaneTreeWidget::Layout &FolderKeyringPaneTreeWidget::layout()
{
    static const Layout table = {
        {"User", "Active", "Hours", "Region", "Duration", "Expiration"},
        {{2, 0, "Permissions", {{3, "View", Field::Permission, 0}, {4, "Search", Field::Permission, 6}}},
         {5, 1, "Days",
          {{6, "Monday", Field::Active, 14},
           {7, "Tuesday", Field::Active, 15},
           {8, "Wednesday", Field::Active, 16},
           {9, "Thursday", Field::Active, 17},
           {10, "Friday", Field::Active, 18},
           {11, "Saturday", Field::Active, 19},
           {12, "Sunday", Field::Active, 13}}},
         {13, 1, "Months",
          {{14, "January", Field::Active, 1},
           {15, "February", Field::Active, 2},
           {16, "March", Field::Active, 3},
           {17, "April", Field::Active, 4},
           {18, "May", Field::Active, 5},
           {19, "June", Field::Active, 6},
           {20, "July", Field::Active, 7},
           {21, "August", Field::Active, 8},
           {22, "September", Field::Active, 9},
           {23, "October", Field::Active, 10},
           {24, "November", Field::Active, 11},
           {25, "December", Field::Active, 12}}}}};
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

void FolderKeyringPaneTreeWidget::updateFolderKey(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(folderKey));
}

void FolderKeyringPaneTreeWidget::revertFolderKey(const yvex::data::FolderKey &folderKeyBase)
{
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
