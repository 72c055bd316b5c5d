/*
 * Shows the user's groups as rows that carry their whole record, so selection, editing, deletion
 * and updates work from the rows without a second list. The constructor reads the groups while the
 * caller waits; afterwards the slots turn the selected row into signals with its record or id.
 * Rows change only through the add, update and remove slots, so confirming a deletion here does
 * not yet remove the row.
 */
#include "client/users/usergroupsidepanetreewidget.h"

#include <optional>

#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/sharedicon.h"
#include "library/gui/warningbox.h"
#include "schema/recordmetatypes.h"

namespace {

// Reads back the record that addUserGroupItem or updateUserGroup stored on the row. A null item
// gives no record, so callers need no check of their own.
std::optional<yvex::data::UserGroup> groupOf(const QTreeWidgetItem *item)
{
    if (item == nullptr)
        return std::nullopt;
    return itemtype::recordOf<yvex::data::UserGroup>(item->data(0, itemtype::UserGroupRecordRole));
}

} // namespace

UserGroupSidePaneTreeWidget::UserGroupSidePaneTreeWidget(QWidget *parent)
    : AbstractSidePaneTreeWidget(parent)
{
    DORVANEL_TRACE();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(1);
    header()->hide();
    // Loading comes before the connection, so filling the tree never runs the selection slot.
    loadUserGroups();
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged);
}

UserGroupSidePaneTreeWidget::~UserGroupSidePaneTreeWidget()
{
    DORVANEL_TRACE();
}

void UserGroupSidePaneTreeWidget::loadUserGroups()
{
    yvex::data::SelectUserGroupRequest request;
    // The opcode is the one readUserGroup uses, but asked by user id instead of group id, so the
    // reply may hold many groups.
    request.set_user_group_user_id(Registry::instance().user().user_id());
    ServerReads reads(nullptr);
    yvex::data::SelectUserGroupReply reply;
    if (reads.read(common::opcode::SelectUserGroup, request, reply))
        for (const yvex::data::UserGroup &group : reply.user_group())
            addUserGroupItem(group);
    // Kept for the window, which otherwise could not tell a failed load from a user without
    // groups.
    m_loadFailed = reads.failed();
}

// An item of another type counts as no selection, so editing and deleting do nothing on it.
QTreeWidgetItem *UserGroupSidePaneTreeWidget::selectedGroupItem() const
{
    QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    return item != nullptr && item->type() == itemtype::UserGroupItemType ? item : nullptr;
}

// Reports one of three states: no rows, rows but none selected, or a selected group. The empty
// tree is tested first because it has no selected item either and would otherwise be reported as
// userGroupNotSelected.
void UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged()
{
    DORVANEL_TRACE();
    if (topLevelItemCount() == 0) {
        emit userGroupNotInserted();
        return;
    }
    QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    if (item == nullptr) {
        emit userGroupNotSelected();
        return;
    }
    if (item->type() != itemtype::UserGroupItemType)
        return;
    if (const auto group = groupOf(item))
        emit userGroupSelected(*group);
}

// Unlike editing and deleting, which silently do nothing without a selected group, this tells the
// user to create one.
void UserGroupSidePaneTreeWidget::newUser()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    if (item == nullptr) {
        showWarningBox(this, tr("NoUserGroupWarning"), tr("CreateUserGroupRequest"));
        return;
    }
    if (item->type() != itemtype::UserGroupItemType)
        return;
    if (const auto group = groupOf(item))
        emit newUser(*group);
}

void UserGroupSidePaneTreeWidget::editUserGroup()
{
    DORVANEL_TRACE();
    if (QTreeWidgetItem *item = selectedGroupItem())
        emit editUserGroup(groupOf(item).value_or(yvex::data::UserGroup()));
}

void UserGroupSidePaneTreeWidget::deleteUserGroup()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *item = selectedGroupItem();
    if (item == nullptr)
        return;
    // The record is copied before the box opens, because the box runs an event loop in which the
    // row may be changed or removed. The id emitted at the end is the one the user was asked
    // about.
    const yvex::data::UserGroup group = groupOf(item).value_or(yvex::data::UserGroup());
    // This widget may be deleted while the box is open, and the box, its child, goes with it. Both
    // pointers are then null: deleting the box does nothing and no signal is emitted.
    const QPointer<UserGroupSidePaneTreeWidget> self(this);
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, tr("DeleteUserGroupWindowTitle"),
                        tr("DeleteUserGroupConfirmation") + QLatin1Char('\n') +
                            QString::fromStdString(group.user_group_name()),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    // The text contains the group's name; with automatic format detection a name such as <b>x</b>
    // would be shown as markup instead of as typed.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Cancel);
    const int answer = box->exec();
    delete box.data();
    if (self != nullptr && answer == QMessageBox::Ok)
        emit deleteUserGroup(group.user_group_group_id());
}

void UserGroupSidePaneTreeWidget::addUserGroupItem(const yvex::data::UserGroup &userGroup)
{
    // Passing the tree as parent appends the row at the top level and makes the tree its owner.
    auto *item = new QTreeWidgetItem(this, itemtype::UserGroupItemType);
    item->setText(0, QString::fromStdString(userGroup.user_group_name()));
    item->setIcon(0, sharedIcon(":icons/32x32/users_star.png"));
    item->setData(0, itemtype::UserGroupRecordRole, QVariant::fromValue(userGroup));
}

// Finds the row by the id in its record and stops at the first match; an unlisted group changes
// nothing. Text and record must change together, since later signals carry the record, not the
// text.
void UserGroupSidePaneTreeWidget::updateUserGroup(const yvex::data::UserGroup &userGroup)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        const auto group = groupOf(*it);
        if (group && group->user_group_group_id() == userGroup.user_group_group_id()) {
            (*it)->setText(0, QString::fromStdString(userGroup.user_group_name()));
            (*it)->setData(0, itemtype::UserGroupRecordRole, QVariant::fromValue(userGroup));
            return;
        }
    }
}

void UserGroupSidePaneTreeWidget::clearGroupSelection()
{
    // Qt keeps the current item and the selection apart: clearSelection alone would leave the row
    // current.
    setCurrentItem(nullptr);
    clearSelection();
}

// Removes the first row with that id; an unlisted id does nothing. With groups A, B and C and B
// selected, removing B leaves A and C with neither selected and ends in userGroupNotSelected.
// Removing A instead leaves B selected and reports nothing.
void UserGroupSidePaneTreeWidget::removeUserGroupItem(int userGroupId)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        const auto group = groupOf(*it);
        if (group && group->user_group_group_id() == userGroupId) {
            // A deleted item leaves the selection without a signal of the view's: say it here.
            const bool wasSelected = (*it)->isSelected();
            // Deleting the current row would make its neighbour current and selected, shown
            // without its actions. A selected row goes with its selection and leaves no row
            // current; a row only current hands that to the selected row, if any, and the
            // selection of another group stays as it is.
            if (wasSelected)
                clearGroupSelection();
            else if (currentItem() == *it)
                setCurrentItem(getSelectedTreeWidgetItem(), 0, QItemSelectionModel::NoUpdate);
            // The item's destructor takes the row out of the tree. The slot must run after it, so
            // that removing the only group finds a count of 0 and reports userGroupNotInserted.
            delete *it;
            if (wasSelected)
                userGroupsTreeWidgetItemSelectionChanged();
            return;
        }
    }
}
