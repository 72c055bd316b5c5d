#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

#include "client/users/usergroupmainpanelistwidget.h"
#include "client/users/usergroupsidepanetreewidget.h"
#include "library/common/changeoutcome.h"
#include "library/gui/abstractbrowserview.h"
#include "library/gui/reads/recordread.h"

class EditGroupDialog;
class QAction;
class QListWidgetItem;
class QMenu;

// "My Groups": the signed-in user's named groups of other users in a tree, the selected group's
// members in a list. The user creates, edits and deletes groups and adds and removes members;
// every change goes to the server on the bus, and every open window follows the successful
// replies, whichever window sent the request: a member added or removed only where his group is
// the one whose members the list holds, selected or let go (Ctrl+click clears the selection and
// leaves the list as it was); a deleted group's row goes everywhere, and only the window that
// shows the group lets its selection and its list go. The actions follow seven modes, one table.
// An edit of a group is written onto the group as the server holds it then, read again off the
// GUI thread: what another client changed in the field the user left alone stays. New users are
// offered only once the group was read and its present members were read, to be left out, and
// join the group as it is read again when they are added. When a read of the group fails or
// finds no group, nothing is sent and a box says why (the group was not changed), and a group
// found gone leaves every window that lists it (gonerecords); a failed read of the members
// offers nothing and a box says why. A delete of a group or of a member goes to the group at
// once, so that an edit of it whose read runs meanwhile reads it again afterwards and writes
// nothing onto a deleted group. A failed read of groups or members listed is
// said in the status bar until the next good one; a change of the window's own that the server
// refused, or whose exchange brought no answer or an answer that cannot be read, is said in one
// warning of that window, and no window shows it as done.
class UserGroupBrowserView final
    : public AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserGroupBrowserView)

public:
    enum Action
    {
        NewUserGroupAction,
        NewUserAction,
        EditUserGroupAction,
        DeleteUserGroupAction,
        DeleteUserAction,
        ActionCount
    };
    enum ModeName
    {
        ModeStart,
        ModeUserGroupNotInserted,
        ModeUserGroupNotSelected,
        ModeUserGroupSelected,
        ModeUserGroupDeleted,
        ModeUserNotSelected,
        ModeUserSelected,
        ModeCount
    };

    explicit UserGroupBrowserView(QWidget *parent = nullptr);
    ~UserGroupBrowserView() override;

    QAction *action(Action action) const { return m_actions[action]; }
    QAction *aboutAction() const { return m_aboutAction; }
    int modeNumber(ModeName mode) const { return m_modeNumbers[mode]; }
    static const char *modeName(ModeName mode);

signals:
    void addUserGroupItem(const yvex::data::UserGroup &userGroup);
    void updateUserGroup(const yvex::data::UserGroup &userGroup);
    void removeUserGroupItem(int userGroupId);
    void addUserItem(const yvex::data::User &user);
    void removeUserItem(int userId);

public slots:
    void newUserGroup();
    void newUser(const yvex::data::UserGroup &userGroup);
    void editUserGroup(const yvex::data::UserGroup &userGroup);
    void deleteUserGroup(int userGroupId);
    void deleteUser(int userId);
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(const yvex::data::UserGroup &userGroup);
    void userSelected(QListWidgetItem *item);

    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override;
    void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;
    void enterMode(int mode) override;
    void leaveMode(int mode) override;

private:
    // Sends one change; false when the window went meanwhile. Its failure is recorded in
    // m_changes.
    bool send(common::Opcode major, const google::protobuf::MessageLite &request);
    // Sends one change and says once when it failed.
    void sendChange(common::Opcode major, const google::protobuf::MessageLite &request,
                    const common::FailureTexts &texts);
    // Says the failure of the changes sent since m_changes was reset, if any.
    void tellFailedChanges(const common::FailureTexts &texts);
    // Records that a reply to a change this window is sending did not take effect.
    void changeFailed(common::Ercode majorErcode, common::Ercode minorErcode);
    // Whether a change answered (0, 0) took effect: its reply parses with a diagnostic of 0 and
    // its request parses. How a change of this window's own ended is recorded (a reply that does
    // not parse could not be read: the change could not be made).
    template <class Request, class Reply>
    bool tookEffect(const std::string &requestBytes, const std::string &replyBytes,
                    Request &request, Reply &reply);
    // Sends a delete that goes to the group at once (WriteChecks::now), ahead of a queued edit
    // of it, and says once when it failed.
    void sendGroupChange(std::int32_t userGroupId, common::Opcode major,
                         const google::protobuf::MessageLite &request,
                         const common::FailureTexts &texts);
    // The group's id with the name and description that the dialog gives back.
    static yvex::data::UserGroup editedGroup(std::int32_t groupId, const EditGroupDialog &dialog);
    // Whether the group read right before a change of it (an edit, new members) is there to take
    // the change: a read that failed, or found the group gone, is said in a box (the group was
    // not changed), and a group gone leaves every window that lists it.
    bool groupHeld(std::int32_t userGroupId, const RecordRead<yvex::data::UserGroup> &fresh);
    // Adds the users chosen to the group as just read, one insert each with one creation time,
    // and says once when one failed.
    void addMembers(const yvex::data::UserGroup &group, const yvex::data::Users &chosen);
    // Writes the user's edit (what differs between shown and edited) onto the group as just read,
    // and sends it; says instead why it could not be read, or that it is gone (and lets it go).
    void takeEditCheck(const yvex::data::UserGroup &shown, const yvex::data::UserGroup &edited,
                       const RecordRead<yvex::data::UserGroup> &fresh);
    // A group that the server no longer holds leaves the window: its row goes; where it was the
    // group listed, its members go too, and no group stays selected, with the group actions off.
    void dropGroup(std::int32_t userGroupId);
    // Whether the members listed are that group's: the group last listed, selected or not.
    bool showsGroup(std::int32_t userGroupId) const;
    // The status bar after a read of groups or members.
    void showReadState(bool failed);

    // The actions of Action in their menus (File: New: new user group, new user; Edit: edit user
    // group | delete user group, delete user), About in the Help menu; no View or Tools menu.
    void initializeActions();
    void initializeMode();
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeDefaultSelection();

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    QAction *m_aboutAction = nullptr;
    std::array<int, ModeCount> m_modeNumbers{};
    // The group whose members the list holds, recorded when it listed them; none while the list
    // holds no group's members (before the first listing, and once it was cleared).
    std::optional<std::int32_t> m_listedGroupId;
    // While the window sends a change of its own, and what came of the changes of one action.
    bool m_sending = false;
    common::ChangeOutcome m_changes;
};
