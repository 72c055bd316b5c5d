#include "client/keys/documentkeyringpanetreewidget.h"

#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

namespace {

using Field = KeyringKind::Field;

} // namespace

const KeyringPaneTreeWidget::Layout &DocumentKeyringPaneTreeWidget::layout()
{
    static const Layout table = {
        {"User", "Active", "Revision", "Hours", "Region", "Duration", "Expiration"},
        {{2, 0, "Permissions",
          {{3, "View", Field::Permission, 0},
           {4, "Update", Field::Permission, 1},
           {9, "CopyFromClipboard", Field::Permission, 7},
           {10, "CopyToClipboard", Field::Permission, 8},
           {11, "ExportToTextFile", Field::Permission, 9},
           {12, "ExportToPdfFile", Field::Permission, 10},
           {13, "Print", Field::Permission, 11},
           {14, "Search", Field::Permission, 6}}},
         {15, 1, "Days",
          {{16, "Monday", Field::Active, 14},
           {17, "Tuesday", Field::Active, 15},
           {18, "Wednesday", Field::Active, 16},
           {19, "Thursday", Field::Active, 17},
           {20, "Friday", Field::Active, 18},
           {21, "Saturday", Field::Active, 19},
           {22, "Sunday", Field::Active, 13}}},
         {23, 1, "Months",
          {{24, "January", Field::Active, 1},
           {25, "February", Field::Active, 2},
           {26, "March", Field::Active, 3},
           {27, "April", Field::Active, 4},
           {28, "May", Field::Active, 5},
           {29, "June", Field::Active, 6},
           {30, "July", Field::Active, 7},
           {31, "August", Field::Active, 8},
           {32, "September", Field::Active, 9},
           {33, "October", Field::Active, 10},
           {34, "November", Field::Active, 11},
           {35, "December", Field::Active, 12}}}}};
    return table;
}

DocumentKeyringPaneTreeWidget::DocumentKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTreeWidget(parent, layout(), documentKeyringKind())
{
    DORVANEL_TRACE();
}

DocumentKeyringPaneTreeWidget::~DocumentKeyringPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void DocumentKeyringPaneTreeWidget::addDocumentKey(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    addKey(QVariant::fromValue(documentKey));
}

void DocumentKeyringPaneTreeWidget::updateDocumentKey(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(documentKey));
}

void DocumentKeyringPaneTreeWidget::revertDocumentKey(const yvex::data::DocumentKey &documentKeyBase)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(documentKeyBase));
}

void DocumentKeyringPaneTreeWidget::deleteDocumentKey(int userId)
{
    DORVANEL_TRACE();
    removeKey(userId);
}

void DocumentKeyringPaneTreeWidget::documentKeyChanged(QTreeWidgetItem *item, int column)
{
    DORVANEL_TRACE();
    keyChanged(item, column);
}
