/*
 * Lists groups and their members, and lets the user create, edit and delete groups and add or
 * remove members. Actions on an existing group or member go to the panes, whose signals return
 * here with the group or id; writes to that group pass through WriteChecks and leave by
 * deliverRequest. The lists change in processReply, once the server has confirmed, not when a
 * request is sent. m_sending and m_changes tie answers to this window's own requests for one
 * failure box. m_listedGroupId names the group whose members are shown.
 */
#include "client/users/usergroupbrowserview.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"

#include "client/users/creategroupdialog.h"
#include "client/users/editgroupdialog.h"
#include "client/users/usergroupreads.h"
#include "library/common/opcode.h"
#include "library/common/replyreading.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/reads/recordread.h"
#include "library/gui/reads/serverreads.h"
#include "library/services/settings.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "library/records/recordchanges.h"
#include "library/records/recordchecks.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"

namespace {

using View = UserGroupBrowserView;
namespace opcode = common::opcode;

// What a mode does to an action. Keep registers nothing for that pair, so the two user modes
// decide about DeleteUser and say nothing of the group actions.
enum class Enabled
{
    On,
    Off,
    Keep
};
constexpr Enabled on = Enabled::On;
constexpr Enabled off = Enabled::Off;
constexpr Enabled keep = Enabled::Keep;

struct ModeRow
{
    const char *name;
    // NewUserGroup, NewUser, EditUserGroup, DeleteUserGroup, DeleteUser (the action order).
    std::array<Enabled, View::ActionCount> enabled;
};

// Indexed by ModeName, so the rows must keep the order of that enum, and the five columns the
// order of Action.
const std::array<ModeRow, View::ModeCount> modeRows = {{
    {"modeStart", {on, off, off, off, off}},
    {"modeUserGroupNotInserted", {on, off, off, off, off}},
    {"modeUserGroupNotSelected", {on, off, off, off, off}},
    {"modeUserGroupSelected", {on, on, on, on, off}},
    {"modeUserGroupDeleted", {on, off, off, off, off}},
    {"modeUserNotSelected", {keep, keep, keep, keep, off}},
    {"modeUserSelected", {keep, keep, keep, keep, on}},
}};

// A group change's reply says the change was made when its diagnostic is 0 (an absent one reads
// 0).
template <class Reply> bool diagnosticClear(const Reply &reply)
{
    return reply.sql_diag_rec().sqlc() == 0;
}

// What each change says when it failed (ids of context UserGroupBrowserView).
constexpr common::FailureTexts insertUserGroupFailed{
    "InsertUserGroupRefused", "InsertUserGroupUnanswered", "InsertUserGroupUnreadable"};
// Shared by all the inserts of one addMembers run, which ends in a single box.
constexpr common::FailureTexts insertUserGroupUserFailed{
    "InsertUserGroupUserRefused", "InsertUserGroupUserUnanswered", "InsertUserGroupUserUnreadable"};
constexpr common::FailureTexts updateUserGroupFailed{
    "UpdateUserGroupRefused", "UpdateUserGroupUnanswered", "UpdateUserGroupUnreadable"};
// The read of a group before its edit is written or members are added to it, when it failed:
// nothing was sent.
constexpr common::FailureTexts userGroupNotRead{
    "UserGroupNotReadRefused", "UserGroupNotReadUnanswered", "UserGroupNotReadUnreadable"};
// The read of a group's members before new users are offered, when it failed: none was added.
constexpr common::FailureTexts membersNotRead{
    "MembersNotReadRefused", "MembersNotReadUnanswered", "MembersNotReadUnreadable"};
constexpr common::FailureTexts deleteUserGroupFailed{
    "DeleteUserGroupRefused", "DeleteUserGroupUnanswered", "DeleteUserGroupUnreadable"};
constexpr common::FailureTexts deleteUserGroupUserFailed{
    "DeleteUserGroupUserRefused", "DeleteUserGroupUserUnanswered", "DeleteUserGroupUserUnreadable"};

} // namespace

const char *UserGroupBrowserView::modeName(ModeName mode)
{
    return modeRows[mode].name;
}

// The order of the calls matters. The actions must exist before they are connected and before
// initializeMode registers properties on them, and the modes need their numbers first. The default
// selection comes last, because its signal has to find the side pane's connections in place to
// load the first group's members.
UserGroupBrowserView::UserGroupBrowserView(QWidget *parent)
    : AbstractBrowserView(parent), m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    DORVANEL_TRACE();
    initializeActions();
    connect(m_actions[NewUserAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::newUser));
    connect(m_actions[EditUserGroupAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::editUserGroup));
    connect(m_actions[DeleteUserGroupAction], &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::deleteUserGroup));
    connect(m_actions[DeleteUserAction], &QAction::triggered, m_mainPane,
            qOverload<>(&UserGroupMainPaneListWidget::deleteUser));

    // registerMode hands out the number by which setMode and enterMode know a mode; the enum value
    // is just the index into m_modeNumbers.
    for (std::size_t index = 0; index < modeRows.size(); ++index)
        m_modeNumbers[index] = registerMode(modeRows[index].name, -1);
    initializeMode();
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeStandardToolBar();
    ActionBuilder::addInOrder(standardToolBar(),
                              {m_actions[NewUserGroupAction], m_actions[NewUserAction], nullptr,
                               m_actions[EditUserGroupAction], nullptr,
                               m_actions[DeleteUserGroupAction], m_actions[DeleteUserAction]});
    showReadState(m_sidePane->loadFailed());
    initializeDefaultSelection();
}

UserGroupBrowserView::~UserGroupBrowserView()
{
    DORVANEL_TRACE();
    // Saved under the same class name that initializeWindow restores from, so the next window of
    // this kind opens with this geometry.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// NewUserGroup needs no selection and calls this class directly. The other group and user rows
// have no slot here, because the constructor connects them to the pane that knows what is
// selected.
void UserGroupBrowserView::initializeActions()
{
    DORVANEL_TRACE();
    using namespace actionflag;
    constexpr char own[] = "UserGroupBrowserView";
    enum : int { NewMenu = OwnPlace };
    // The actions in the order of Action, then About.
    const ActionRow<View> rows[] = {
        {nullptr,
         {NewMenu, {own, "NewUserGroup"}, "users_add.png", {own, "NewUserGroupStatusTip"},
          {own, "NewUserGroupToolTip"}, IconInMenu},
         &View::newUserGroup},
        {nullptr,
         {NewMenu, {own, "NewUser"}, "user_add.png", {own, "NewUserStatusTip"},
          {own, "NewUserToolTip"}, IconInMenu}},
        {nullptr,
         {EditMenu, {own, "EditUserGroup"}, "users_edit.png", {own, "EditUserGroupStatusTip"},
          {own, "EditUserGroupToolTip"}, IconInMenu}},
        {nullptr,
         {EditMenu, {own, "DeleteUserGroup"}, "users_delete.png", {own, "DeleteUserGroupStatusTip"},
          {own, "DeleteUserGroupToolTip"}, SeparatorBefore | IconInMenu}},
        {nullptr,
         {EditMenu, {own, "DeleteUser"}, "user_delete.png", {own, "DeleteUserStatusTip"},
          {own, "DeleteUserToolTip"}, IconInMenu}},
        {&View::m_aboutAction, {HelpMenu, {"Linguist", "AboutYVEX"}}, &View::helpAbout},
    };
    fileMenu()->addMenu(m_newMenu);
    const auto actions = actionBuilder(this, {m_newMenu}).build(*this, rows);
    // The first rows name no member to store their action in, so the actions are taken by
    // position. The copy stops before About, which has its own member.
    std::copy_n(actions.begin(), ActionCount, m_actions.begin());
    viewMenu()->menuAction()->setVisible(false);
    toolsMenu()->menuAction()->setVisible(false);
}

// Turns the table into registered properties, then enters the start mode. setMode has to come
// after the registration, or the start row would not be applied to the actions.
void UserGroupBrowserView::initializeMode()
{
    DORVANEL_TRACE();
    for (std::size_t mode = 0; mode < modeRows.size(); ++mode)
        for (int action = 0; action < ActionCount; ++action)
            if (modeRows[mode].enabled[action] != keep)
                registerProp(m_modeNumbers[mode], 0, m_actions[action], "enabled",
                             modeRows[mode].enabled[action] == on);
    setMode(m_modeNumbers[ModeStart]);
}

// Connects this view's signals to the pane slots that change rows. processReply and dropGroup emit
// them, so a confirmed change reaches the lists by this way.
void UserGroupBrowserView::initializeWindow()
{
    DORVANEL_TRACE();
    setWindowCaption(tr("UserGroupBrowserWindowTitle"),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/users_star.png")));
    using Side = UserGroupSidePaneTreeWidget;
    using Main = UserGroupMainPaneListWidget;
    connect(this, &View::addUserGroupItem, m_sidePane, &Side::addUserGroupItem);
    connect(this, &View::updateUserGroup, m_sidePane, &Side::updateUserGroup);
    connect(this, &View::removeUserGroupItem, m_sidePane, &Side::removeUserGroupItem);
    connect(this, &View::addUserItem, m_mainPane, &Main::addUserItem);
    connect(this, &View::removeUserItem, m_mainPane, &Main::removeUserItem);
    // A group that any window learned gone leaves this one, as a delete of it would take it.
    gonerecords::follow<yvex::data::UserGroup>(this, [this](std::int32_t id) { dropGroup(id); });
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

// The second half of the way from an action to its handler: the action triggers the pane's
// overload without arguments, and the overload connected here brings the group or its id to this
// class.
void UserGroupBrowserView::initializeSidePane()
{
    using Side = UserGroupSidePaneTreeWidget;
    connect(m_sidePane, qOverload<int>(&Side::deleteUserGroup), this, &View::deleteUserGroup);
    connect(m_sidePane, qOverload<const yvex::data::UserGroup &>(&Side::editUserGroup), this,
            &View::editUserGroup);
    connect(m_sidePane, qOverload<const yvex::data::UserGroup &>(&Side::newUser), this, &View::newUser);
    connect(m_sidePane, &Side::userGroupNotInserted, this, &View::userGroupNotInserted);
    connect(m_sidePane, &Side::userGroupNotSelected, this, &View::userGroupNotSelected);
    connect(m_sidePane, &Side::userGroupSelected, this, &View::userGroupSelected);
}

void UserGroupBrowserView::initializeMainPane()
{
    using Main = UserGroupMainPaneListWidget;
    connect(m_mainPane, qOverload<int>(&Main::deleteUser), this, &View::deleteUser);
    connect(m_mainPane, &Main::userSelected, this, &View::userSelected);
}

void UserGroupBrowserView::initializeDefaultSelection()
{
    // The first group is made current as well as selected, as a click makes it, so that no other
    // row waits behind it as current.
    if (m_sidePane->topLevelItemCount() > 0)
        m_sidePane->setCurrentItem(m_sidePane->topLevelItem(0));
}

// With no group listed the optional is empty and equals no id, so the answer is false for every
// group.
bool UserGroupBrowserView::showsGroup(std::int32_t userGroupId) const
{
    return m_listedGroupId == userGroupId;
}

void UserGroupBrowserView::showReadState(bool failed)
{
    setReadFailureNotice(failed ? tr("UserGroupReadFailed") : QString());
}

// The result tells whether this window still exists, not whether the change was made. The answer
// arrives through processReply or processError while the signal is being delivered, and m_sending
// marks that span, so that answers to requests from elsewhere are not counted as this window's.
bool UserGroupBrowserView::send(common::Opcode major, const google::protobuf::MessageLite &request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return true;
    // Delivery can end with this window destroyed. The pointer is tested before m_sending is
    // written, since that write would otherwise go to freed memory, and callers must likewise
    // touch no member after a false.
    const QPointer<View> self(this);
    m_sending = true;
    emit deliverRequest(major, opcode::variant::Plain, bytes);
    if (self == nullptr)
        return false;
    m_sending = false;
    return true;
}

// For a single request: forgets earlier outcomes, sends, and reports a failure. If the window went
// during the send, nothing more is done, as m_changes went with it.
void UserGroupBrowserView::sendChange(common::Opcode major,
                                      const google::protobuf::MessageLite &request,
                                      const common::FailureTexts &texts)
{
    m_changes.reset();
    if (send(major, request))
        tellFailedChanges(texts);
}

void UserGroupBrowserView::tellFailedChanges(const common::FailureTexts &texts)
{
    if (m_changes.failed())
        showWarningBox(this, tr(m_changes.text(texts)));
}

// Counts an error while this window's own request is under way; other errors are left to whoever
// sent the request.
void UserGroupBrowserView::changeFailed(common::Ercode majorErcode, common::Ercode minorErcode)
{
    if (m_sending)
        m_changes.fail(majorErcode, minorErcode);
}

// Tells whether the answer confirms the change, and if so fills request from the bytes that were
// sent, so that the caller knows which record it concerned. The outcome is recorded just for this
// window's own send, but the result holds for any answer, so changes confirmed elsewhere can
// update these lists too.
template <class Request, class Reply>
bool UserGroupBrowserView::tookEffect(const std::string &requestBytes, const std::string &replyBytes,
                                      Request &request, Reply &reply)
{
    const common::ChangeResult result =
        common::readChangeAnswer(replyBytes, reply, diagnosticClear<Reply>);
    if (m_sending)
        m_changes.record(result);
    return result == common::ChangeResult::Made && request.ParseFromString(requestBytes);
}

// The dialog runs its own event loop, in which both it and this window may be destroyed, hence the
// two QPointers. The texts are copied out before the dialog is deleted, and after an early end no
// member is used.
void UserGroupBrowserView::newUserGroup()
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    const QPointer<CreateGroupDialog> dialog = new CreateGroupDialog(this);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr && self != nullptr;
    const QString name = accepted ? dialog->getGroupName() : QString();
    const QString description = accepted ? dialog->getGroupDescription() : QString();
    delete dialog.data();
    // A cancelled dialog and a name that records::nameAccepted turns down both end here with
    // nothing sent.
    if (!accepted || !records::nameAccepted(records::Named::UserGroup, name))
        return;
    yvex::data::InsertUserGroupRequest request;
    yvex::data::UserGroup *group = request.mutable_user_group();
    group->set_user_group_user_id(Registry::instance().user().user_id());
    group->set_user_group_name(name.toStdString());
    group->set_user_group_description(description.toStdString());
    group->set_user_group_creation_date(formatTimestamp(UtcClock::now()));
    // The new row is not added here: the group has no id until the reply brings one, and
    // processReply adds it then.
    sendChange(opcode::InsertUserGroup, request, insertUserGroupFailed);
}

// Works in three steps: read the group and its members, let the user choose, then read the group
// again and add the chosen users. Each step can end the whole, and nothing is written before the
// last.
void UserGroupBrowserView::newUser(const yvex::data::UserGroup &userGroup)
{
    DORVANEL_TRACE();
    const std::int32_t groupId = userGroup.user_group_group_id();
    const WriteChecks::Records group{WriteChecks::record<yvex::data::UserGroup>(groupId)};
    // The group is read first, as an edit reads it: one that another client deleted takes no
    // members, and nothing is offered for it. Then who is in it decides whom the dialog offers:
    // without its members, a member could be chosen again, so nothing is offered and a box says
    // why.
    std::optional<yvex::data::Users> members;
    // The outer lambda does the reads and returns a second one that touches the window. members is
    // captured by reference, which relies on now having run both by the time it returns.
    WriteChecks::instance().now(this, group, [this, groupId, &members] {
        const RecordRead<yvex::data::UserGroup> fresh = usergroupreads::readUserGroup(groupId);
        ServerReads reads(nullptr);
        yvex::data::Users listed;
        if (fresh.record)
            listed = usergroupreads::readMembers(groupId, reads);
        // When the group could not be read, its members are not asked for and this result says
        // nothing; groupHeld returns first in that case, so it is not looked at.
        const common::ChangeResult membersRead = reads.result();
        return [this, groupId, fresh, membersRead, listed, &members] {
            if (!groupHeld(groupId, fresh))
                return;
            if (membersRead != common::ChangeResult::Made) {
                // A ChangeOutcome with one result in it serves here just to pick the text that
                // fits the failed read.
                common::ChangeOutcome read;
                read.record(membersRead);
                showWarningBox(this, tr(read.text(membersNotRead)));
                return;
            }
            showReadState(false);
            members = listed;
        };
    });
    // No value means that a step above failed and has already said so. A group without members
    // gives a value with an empty list, and the dialog opens as usual.
    if (!members)
        return;
    const QPointer<View> self(this);
    const QPointer<SelectUsersDialog> dialog = new SelectUsersDialog(this);
    // Present members and the group itself are excluded, so the choice cannot add someone twice by
    // way of this dialog.
    for (const yvex::data::User &member : members->user())
        dialog->addExcludedUser(member.user_id());
    dialog->addExcludedUserGroup(groupId);
    // The dialog says a failed read of its own lists in a box, inside which the window may go
    // or be closed: it is not run then.
    dialog->init();
    // The order of the tests matters: the window is checked before the dialog is used, and both
    // are checked again after exec, since either may be destroyed while it runs.
    const bool accepted = !windowteardown::gone(self) && dialog != nullptr &&
                          dialog->exec() == QDialog::Accepted && dialog != nullptr &&
                          self != nullptr;
    const yvex::data::Users chosen = accepted ? dialog->selectedUsers() : yvex::data::Users();
    delete dialog.data();
    if (!accepted || chosen.user_size() == 0)
        return;
    // The members join the group as the server holds it when they are added, read again: another
    // client may have deleted it while the dialog was open.
    WriteChecks::instance().now(this, group, [this, groupId, chosen] {
        const RecordRead<yvex::data::UserGroup> fresh = usergroupreads::readUserGroup(groupId);
        return [this, groupId, fresh, chosen] {
            // The record just read goes into the requests, not the one the pane passed in, which
            // may be older.
            if (groupHeld(groupId, fresh))
                addMembers(*fresh.record, chosen);
        };
    });
}

// Sends one request per user and gathers the outcomes. Of three users, a refusal of the second
// does not stop the third; one box follows after the last. All share one creation time, taken
// before the loop.
void UserGroupBrowserView::addMembers(const yvex::data::UserGroup &group,
                                      const yvex::data::Users &chosen)
{
    const std::string now = formatTimestamp(UtcClock::now());
    m_changes.reset();
    for (const yvex::data::User &user : chosen.user()) {
        yvex::data::InsertUserGroupUserRequest request;
        yvex::data::UserGroupUser *member = request.mutable_user_group_user();
        *member->mutable_user_group() = group;
        *member->mutable_user() = user;
        member->set_user_group_user_description(std::string());
        member->set_user_group_user_creation_date(now);
        // The window is gone, so neither the remaining users nor the closing box can be handled.
        if (!send(opcode::InsertUserGroupUser, request))
            return;
    }
    tellFailedChanges(insertUserGroupUserFailed);
}

// The common gate before a write that depends on a fresh read: true means fresh.record has a value
// and may be dereferenced. Otherwise the user is told which case it was, a group that no longer
// exists or a read that failed.
bool UserGroupBrowserView::groupHeld(std::int32_t userGroupId,
                                     const RecordRead<yvex::data::UserGroup> &fresh)
{
    if (fresh.record)
        return true;
    // Telling of the lost group makes the windows that follow it drop its row, this one included
    // through dropGroup. It comes before the box, so the row is not left standing while the box is
    // open.
    if (fresh.gone())
        gonerecords::tell<yvex::data::UserGroup>(userGroupId);
    showWarningBox(this, tr(fresh.notWritten(userGroupNotRead, "UserGroupGone")));
    return false;
}

// The edit is taken as the difference between two snapshots of the dialog, one before and one
// after the user worked in it. takeEditCheck later puts that difference onto the group as the
// server then holds it.
void UserGroupBrowserView::editUserGroup(const yvex::data::UserGroup &userGroup)
{
    DORVANEL_TRACE();
    // An id of 0 or an empty name does not describe a stored group, so there is nothing to edit.
    if (userGroup.user_group_group_id() == 0 || userGroup.user_group_name().empty())
        return;
    const std::int32_t groupId = userGroup.user_group_group_id();
    const QPointer<View> self(this);
    const QPointer<EditGroupDialog> dialog = new EditGroupDialog(this);
    dialog->setGroupName(QString::fromStdString(userGroup.user_group_name()));
    dialog->setGroupDescription(QString::fromStdString(userGroup.user_group_description()));
    // What the dialog gives back when left alone: the user's change is what differs from it.
    const yvex::data::UserGroup shown = editedGroup(groupId, *dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr && self != nullptr;
    const yvex::data::UserGroup edited = accepted ? editedGroup(groupId, *dialog) : shown;
    delete dialog.data();
    if (!accepted || !records::nameAccepted(records::Named::UserGroup,
                                            QString::fromStdString(edited.user_group_name())))
        return;
    // The group as listed may be stale: another client may have renamed it or changed its
    // description since. It is read again off this thread, and the change goes onto that; a
    // delete of the group from this client meanwhile has it read again.
    WriteChecks::instance().check(
        this, {WriteChecks::record<yvex::data::UserGroup>(groupId)}, [this, groupId, shown, edited] {
            const RecordRead<yvex::data::UserGroup> fresh = usergroupreads::readUserGroup(groupId);
            // shown and edited are captured by value, as this part may run after editUserGroup has
            // returned and its locals are gone.
            return [this, shown, edited, fresh] { takeEditCheck(shown, edited, fresh); };
        });
}

// Used for both snapshots, so that they hold the same three fields in the same form and differ
// just where the user changed something.
yvex::data::UserGroup UserGroupBrowserView::editedGroup(std::int32_t groupId,
                                                        const EditGroupDialog &dialog)
{
    yvex::data::UserGroup group;
    group.set_user_group_group_id(groupId);
    group.set_user_group_name(dialog.getGroupName().toStdString());
    group.set_user_group_description(dialog.getGroupDescription().toStdString());
    return group;
}

void UserGroupBrowserView::takeEditCheck(const yvex::data::UserGroup &shown,
                                         const yvex::data::UserGroup &edited,
                                         const RecordRead<yvex::data::UserGroup> &fresh)
{
    DORVANEL_TRACE();
    if (!groupHeld(shown.user_group_group_id(), fresh))
        return;
    yvex::data::UserGroup written = *fresh.record;
    // If the user changed the description from "A" to "B" while another client renamed the group
    // from "Ops" to "Ops2", the name stays "Ops2" and the description becomes "B". Sending edited
    // as it stands would undo the rename.
    recordchanges::apply(shown, edited, written);
    // The update holds the group's id, name and description alone.
    yvex::data::UpdateUserGroupRequest request;
    yvex::data::UserGroup *group = request.mutable_user_group();
    group->set_user_group_group_id(written.user_group_group_id());
    group->set_user_group_name(written.user_group_name());
    group->set_user_group_description(written.user_group_description());
    sendChange(opcode::UpdateUserGroup, request, updateUserGroupFailed);
}

// Runs a delete of a group or of a member under the group's record. request and texts are captured
// by reference, so now has to finish before the caller's local request goes out of scope.
void UserGroupBrowserView::sendGroupChange(std::int32_t userGroupId, common::Opcode major,
                                           const google::protobuf::MessageLite &request,
                                           const common::FailureTexts &texts)
{
    // No read decides the delete; it goes ahead of a queued edit of the group whose read runs
    // meanwhile, which then reads the group again rather than write what it read before.
    WriteChecks::instance().now(this, {WriteChecks::record<yvex::data::UserGroup>(userGroupId)},
                                [this, major, &request, &texts] {
                                    return [this, major, &request, &texts] {
                                        sendChange(major, request, texts);
                                    };
                                });
}

// Sends the delete and leaves the lists alone; the group's row goes in processReply when the
// server confirms.
void UserGroupBrowserView::deleteUserGroup(int userGroupId)
{
    DORVANEL_TRACE();
    yvex::data::DeleteUserGroupRequest request;
    request.set_user_group_group_id(userGroupId);
    sendGroupChange(userGroupId, opcode::DeleteUserGroup, request, deleteUserGroupFailed);
}

void UserGroupBrowserView::deleteUser(int userId)
{
    DORVANEL_TRACE();
    // The group whose members are listed, selected or let go, whatever row the keyboard left
    // current: the member removed is one of them.
    if (!m_listedGroupId)
        return;
    // A member's removal is a write to his group.
    const std::int32_t groupId = *m_listedGroupId;
    // A membership is named by the pair of group id and user id, so the same user stays in his
    // other groups.
    yvex::data::DeleteUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(groupId);
    request.set_user_group_user_user_id(userId);
    sendGroupChange(groupId, opcode::DeleteUserGroupUser, request, deleteUserGroupUserFailed);
}

// Reached from a confirmed delete and from the news that a group is gone. A second call for the
// same group does no harm to what is shown: the first has reset m_listedGroupId, so the second
// takes the short branch.
void UserGroupBrowserView::dropGroup(std::int32_t userGroupId)
{
    DORVANEL_TRACE();
    // A window that shows another group loses the group's row alone: its selection, its list and
    // its actions stay.
    if (!showsGroup(userGroupId)) {
        emit removeUserGroupItem(userGroupId);
        return;
    }
    // Entering this mode empties the member list and m_listedGroupId through enterMode, before the
    // row itself is removed.
    setMode(m_modeNumbers[ModeUserGroupDeleted]);
    emit removeUserGroupItem(userGroupId);
    // The window that showed it ends with no group selected and its group actions off: no row
    // stays highlighted beside them.
    m_sidePane->clearGroupSelection();
    // Set last, so that a mode set by a selection signal while the row was removed does not
    // remain.
    setMode(m_modeNumbers[ModeUserGroupNotSelected]);
}

void UserGroupBrowserView::userGroupNotInserted()
{
    setMode(m_modeNumbers[ModeUserGroupNotInserted]);
}

void UserGroupBrowserView::userGroupNotSelected()
{
    setMode(m_modeNumbers[ModeUserGroupNotSelected]);
}

// Setting the mode comes first because enterMode empties the list and m_listedGroupId; done after
// the fill, it would wipe the members just read. The id is stored at the end for the same reason.
void UserGroupBrowserView::userGroupSelected(const yvex::data::UserGroup &userGroup)
{
    DORVANEL_TRACE();
    // Copied because the argument is a reference to the sender's data, and the mode change and the
    // read run before its last use.
    const yvex::data::UserGroup group = userGroup;
    setMode(m_modeNumbers[ModeUserGroupSelected]);
    ServerReads reads(nullptr);
    const yvex::data::Users members = usergroupreads::readMembers(group.user_group_group_id(), reads);
    // Sets or clears the notice according to this read, so that a good read removes the notice of
    // an earlier failure.
    showReadState(reads.failed());
    m_mainPane->addUserItems(members);
    // A read that failed lists no member of the group, and its list still follows the group.
    m_listedGroupId = group.user_group_group_id();
}

// Just turns the member action on. Which user is meant comes later, with the id in the pane's
// deleteUser signal.
void UserGroupBrowserView::userSelected(QListWidgetItem *item)
{
    Q_UNUSED(item);
    setMode(m_modeNumbers[ModeUserSelected]);
}

// Keeps the member list and m_listedGroupId in step by clearing them together. Modes not named
// here leave both alone: selecting a member must not empty the list he is in, and a group that is
// merely deselected still has its members listed, so deleteUser still works on it.
void UserGroupBrowserView::enterMode(int mode)
{
    DORVANEL_TRACE();
    if (mode == m_modeNumbers[ModeStart]) {
        m_sidePane->clearSelection();
        m_mainPane->clear();
        m_listedGroupId.reset();
    } else if (mode == m_modeNumbers[ModeUserGroupSelected] || mode == m_modeNumbers[ModeUserGroupDeleted]) {
        m_mainPane->clear();
        m_listedGroupId.reset();
    }
}

void UserGroupBrowserView::leaveMode(int mode)
{
    DORVANEL_TRACE();
    Q_UNUSED(mode);
}

// Passes on the error codes alone. No list is touched, as a failed request changed nothing here,
// and the box is shown later by the function that sent the request.
void UserGroupBrowserView::processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, common::Ercode majorErcode,
                                        common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    Q_UNUSED(majorOpcode);
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    Q_UNUSED(reply);
    changeFailed(majorErcode, minorErcode);
}

// Brings the lists in line with confirmed changes. Each case parses the answer through tookEffect
// and takes the record's data from the original request. A window also handles answers to requests
// it did not send, which is why the member cases test whether their group is shown.
void UserGroupBrowserView::processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, const std::string &reply)
{
    DORVANEL_TRACE();
    Q_UNUSED(minorOpcode);
    switch (majorOpcode) {
    case opcode::DeleteUserGroup: {
        yvex::data::DeleteUserGroupRequest deleted;
        yvex::data::DeleteUserGroupReply answer;
        if (tookEffect(request, reply, deleted, answer))
            dropGroup(deleted.user_group_group_id());
        return;
    }
    case opcode::DeleteUserGroupUser: {
        yvex::data::DeleteUserGroupUserRequest deleted;
        yvex::data::DeleteUserGroupUserReply answer;
        // A member leaves the list only of a window that shows his group.
        if (!tookEffect(request, reply, deleted, answer) ||
            !showsGroup(deleted.user_group_user_user_group_group_id()))
            return;
        // The row is removed first, then the selection is cleared and the mode set, so the window
        // ends with DeleteUser off even if the removal selected a neighbouring row.
        emit removeUserItem(deleted.user_group_user_user_id());
        // Remove is off now, so no member stays highlighted.
        m_mainPane->clearMemberSelection();
        setMode(m_modeNumbers[ModeUserNotSelected]);
        return;
    }
    case opcode::InsertUserGroup: {
        yvex::data::InsertUserGroupRequest inserted;
        yvex::data::InsertUserGroupReply answer;
        if (!tookEffect(request, reply, inserted, answer))
            return;
        // The request holds the group as it was entered but without an id, and the reply supplies
        // that. Without it, later edits of the new row would stop at the test for id 0.
        yvex::data::UserGroup group = inserted.user_group();
        group.set_user_group_group_id(answer.user_group_group_id());
        emit addUserGroupItem(group);
        return;
    }
    case opcode::InsertUserGroupUser: {
        yvex::data::InsertUserGroupUserRequest inserted;
        yvex::data::InsertUserGroupUserReply answer;
        // A new member joins the list only of a window that shows his group.
        if (tookEffect(request, reply, inserted, answer) &&
            showsGroup(inserted.user_group_user().user_group().user_group_group_id()))
            emit addUserItem(inserted.user_group_user().user());
        return;
    }
    case opcode::UpdateUserGroup: {
        yvex::data::UpdateUserGroupRequest updated;
        yvex::data::UpdateUserGroupReply answer;
        // The signal passes on the group from the request, in which takeEditCheck set the id, name
        // and description and nothing else.
        if (tookEffect(request, reply, updated, answer))
            emit updateUserGroup(updated.user_group());
        return;
    }
    // Replies to other requests do not concern these lists.
    default:
        return;
    }
}
