// "My Groups" on the real bus, logged on to the loopback test server over real TLS: the manager,
// the modes, what each operation sends (decoded at the peer), the replies in every open window,
// failed reads, the panes and the dialogs.

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "updateusergrouprequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/users/creategroupdialog.h"
#include "client/users/editgroupdialog.h"
#include "client/users/usergroupbrowserview.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/writechecks.h"
#include "schema/recordmetatypes.h"
#include "tests/client/users/groupedits.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using View = UserGroupBrowserView;
using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;

constexpr int falcon = 401;
constexpr int club = 402;

QStringList groupNames(const View &view)
{
    QStringList names;
    for (int index = 0; index < view.sidePane()->topLevelItemCount(); ++index)
        names << view.sidePane()->topLevelItem(index)->text(0);
    return names;
}

QStringList selectedGroups(const View &view)
{
    QStringList names;
    for (const QTreeWidgetItem *item : view.sidePane()->selectedItems())
        names << item->text(0);
    return names;
}

QStringList memberNames(const View &view)
{
    QStringList names;
    for (int index = 0; index < view.mainPane()->count(); ++index)
        names << view.mainPane()->item(index)->text();
    return names;
}

std::string enabledActions(const View &view)
{
    std::string states;
    for (int action = 0; action < View::ActionCount; ++action)
        states += view.action(static_cast<View::Action>(action))->isEnabled() ? '1' : '0';
    return states;
}

class UserGroupsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        std::vector<testsupport::PeerUser> users{
            {"ada", "secret", "",
             QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}}};
        for (const auto &[name, first, last] :
             std::vector<std::tuple<const char *, const char *, const char *>>{
                 {"bob", "Bob", "Brown"}, {"cy", "Cy", "Cruz"}, {"eve", "<b>Eve</b>", "Evans & Co"}})
            users.push_back({name, "secret", "",
                             QJsonObject{{"user_first_name", first}, {"user_last_name", last}}});
        signIn(users);
        for (std::size_t index = 1; index < users.size(); ++index)
            others.push_back(userId(index));
    }

    void SetUp() override
    {
        for (const char *table : {"user_group_members", "user_group_refusals"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        seedGroups(true);
        seedMembers();
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
        peer->clearReceived();
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // The user's groups: Falcon (its name and description as given), and Club after it when
    // clubToo.
    static void seedGroups(bool clubToo, const char *falconName = "Falcon",
                           const char *falconDescription = "about it")
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "user_groups"}});
        const auto group = [](int id, const char *name, const char *description) {
            return QJsonObject{
                {"user_id", me},
                {"user_group", QJsonObject{{"user_group_group_id", id},
                                           {"user_group_user_id", me},
                                           {"user_group_name", name},
                                           {"user_group_description", description}}}};
        };
        QJsonArray groups{group(falcon, falconName, falconDescription)};
        if (clubToo)
            groups.append(group(club, "Club", "about it"));
        peer->seed("user_groups", groups);
    }
    // Another client deletes the group: the server holds the others alone.
    static void deleteElsewhere(int groupId)
    {
        QJsonArray kept;
        for (const QJsonValue row : peer->dump("user_groups"))
            if (row[QStringLiteral("user_group")][QStringLiteral("user_group_group_id")].toInt() != groupId)
                kept.append(row);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "user_groups"}});
        peer->seed("user_groups", kept);
    }
    // Falcon holds Bob and Eve; Club has no members.
    void seedMembers()
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "user_group_members"}});
        peer->seed("user_group_members",
                   QJsonArray{QJsonObject{{"user_group_id", falcon}, {"user_id", others[0]}},
                              QJsonObject{{"user_group_id", falcon}, {"user_id", others[2]}}});
    }
    View *open()
    {
        const std::vector<View *> before = testsupport::topLevelWindows<View>();
        emit sender->deliverRequest(-31, 1, std::string());
        for (View *view : testsupport::topLevelWindows<View>())
            if (std::find(before.begin(), before.end(), view) == before.end())
                return view;
        ADD_FAILURE() << "no window opened";
        return nullptr;
    }
    static void select(View &view, int row)
    {
        view.sidePane()->clearSelection();
        ASSERT_NE(view.sidePane()->topLevelItem(row), nullptr) << "group row " << row;
        view.sidePane()->topLevelItem(row)->setSelected(true);
        view.sidePane()->setCurrentItem(view.sidePane()->topLevelItem(row));
    }
    // Ctrl+click on a group: lets the selected one go, or selects another.
    static void ctrlClick(View &view, int row)
    {
        QTreeWidget *tree = view.sidePane();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          tree->visualItemRect(tree->topLevelItem(row)).center());
    }
    // The request that adds the user to the group.
    static std::string joins(int groupId, std::int32_t userId, const char *firstName,
                             const char *lastName)
    {
        yvex::data::InsertUserGroupUserRequest member;
        member.mutable_user_group_user()->mutable_user_group()->set_user_group_group_id(groupId);
        member.mutable_user_group_user()->mutable_user()->set_user_id(userId);
        member.mutable_user_group_user()->mutable_user()->set_user_first_name(firstName);
        member.mutable_user_group_user()->mutable_user()->set_user_last_name(lastName);
        return member.SerializeAsString();
    }
    void answerText(const QString &name, const QString &description)
    {
        answerer.answer([name, description](QWidget *modal) {
            auto *dialog = qobject_cast<CreateGroupDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->nameEdit()->setText(name);
            dialog->descriptionEdit()->setText(description);
            dialog->okButton()->click();
        });
    }
    // Waits until the window's writes that wait for a read of the server were sent or given
    // up (an edit of a group reads the group first).
    static bool checked(const View &view)
    {
        return testsupport::waitUntil("the window's writes checked",
                                      [&view] { return !WriteChecks::instance().pending(&view); });
    }
    template <class Request> std::vector<Request> sent(int code)
    {
        return testsupport::receivedRequests<Request>(*peer, code);
    }

    static std::vector<std::int32_t> others;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
    ModalAnswerer answerer;
};
std::vector<std::int32_t> UserGroupsTest::others;

TEST_F(UserGroupsTest, EachRequestOpensAWindowWithTheFirstGroupSelected)
{
    // A user with a single group has it selected too, its members listed.
    seedGroups(false);
    View *only = open();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(groupNames(*only), (QStringList{"Falcon"}));
    ASSERT_NE(only->sidePane()->topLevelItem(0), nullptr);
    EXPECT_TRUE(only->sidePane()->topLevelItem(0)->isSelected());
    EXPECT_EQ(memberNames(*only), (QStringList{"Brown, Bob", "Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(only->getMode(), only->modeNumber(View::ModeUserSelected));
    EXPECT_EQ(enabledActions(*only), "11111");
    delete only;
    seedGroups(true);
    peer->clearReceived();

    View *first = open();
    View *second = open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), "My Groups [127.0.0.1]");
    EXPECT_EQ(groupNames(*first), (QStringList{"Falcon", "Club"}));
    // The default selection lists the first group's members; one member makes it a user mode.
    EXPECT_EQ(memberNames(*first), (QStringList{"Brown, Bob", "Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(first->getMode(), first->modeNumber(View::ModeUserSelected));
    EXPECT_EQ(enabledActions(*first), "11111");
    const auto members = sent<yvex::data::SelectUserGroupUserRequest>(49);
    ASSERT_FALSE(members.empty());
    yvex::data::SelectUserGroupUserRequest expected;
    expected.set_user_group_user_user_group_group_id(falcon);
    EXPECT_EQ(members[0].SerializeAsString(), expected.SerializeAsString());
    // A group without members stays selected with DeleteUser off.
    select(*first, 1);
    EXPECT_TRUE(memberNames(*first).isEmpty());
    EXPECT_EQ(first->getMode(), first->modeNumber(View::ModeUserGroupSelected));
    EXPECT_EQ(enabledActions(*first), "11110");
    // A group's members are listed in one batch, reported once.
    QSignalSpy reports(first->mainPane(), &UserGroupMainPaneListWidget::userSelected);
    select(*first, 0);
    EXPECT_EQ(memberNames(*first), (QStringList{"Brown, Bob", "Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(first->getMode(), first->modeNumber(View::ModeUserSelected));
}

TEST_F(UserGroupsTest, EachModeSetsTheFiveActions)
{
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "user_groups"}});
    View *view = open();
    ASSERT_NE(view, nullptr);
    // A user without groups: only NewUserGroup.
    EXPECT_EQ(view->getMode(), view->modeNumber(View::ModeStart));
    EXPECT_EQ(enabledActions(*view), "10000");
    // NewUserGroup, NewUser, EditUserGroup, DeleteUserGroup, DeleteUser.
    const struct
    {
        View::ModeName mode;
        const char *before;
        const char *after;
    } rows[] = {
        {View::ModeStart, "11111", "10000"},
        {View::ModeUserGroupNotInserted, "11111", "10000"},
        {View::ModeUserGroupNotSelected, "11111", "10000"},
        {View::ModeUserGroupSelected, "00000", "11110"},
        {View::ModeUserGroupDeleted, "11111", "10000"},
        {View::ModeUserNotSelected, "11111", "11110"},
        {View::ModeUserSelected, "00000", "00001"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(View::modeName(row.mode));
        for (int action = 0; action < View::ActionCount; ++action)
            view->action(static_cast<View::Action>(action))->setEnabled(row.before[action] == '1');
        view->setMode(view->modeNumber(row.mode));
        EXPECT_EQ(enabledActions(*view), row.after);
    }
}

TEST_F(UserGroupsTest, EachOperationSendsItsRequest)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    // A new group: the trimmed texts, the owner and a creation date; blanks send nothing.
    answerText(QStringLiteral("  Team  "), QStringLiteral("  the team  "));
    view->action(View::NewUserGroupAction)->trigger();
    answerText(QStringLiteral("   "), QStringLiteral("x"));
    view->action(View::NewUserGroupAction)->trigger();
    const auto inserted = sent<yvex::data::InsertUserGroupRequest>(32);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].user_group().user_group_name(), "Team");
    EXPECT_EQ(inserted[0].user_group().user_group_description(), "the team");
    EXPECT_EQ(inserted[0].user_group().user_group_user_id(), me);
    EXPECT_FALSE(inserted[0].user_group().user_group_creation_date().empty());
    EXPECT_FALSE(inserted[0].user_group().has_user_group_group_id());

    // An edit: id, name and description alone, from a preset dialog.
    select(*view, 0);
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<EditGroupDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameEdit()->text(), "Falcon");
        EXPECT_EQ(dialog->descriptionEdit()->text(), "about it");
        EXPECT_EQ(dialog->windowTitle(), "Edit Group");
        dialog->nameEdit()->setText(QStringLiteral(" Falcon 2 "));
        dialog->okButton()->click();
    });
    view->action(View::EditUserGroupAction)->trigger();
    ASSERT_TRUE(checked(*view));
    const auto updated = sent<yvex::data::UpdateUserGroupRequest>(63);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].user_group().SerializeAsString(),
              editedGroupRecord(falcon, "Falcon 2", "about it").SerializeAsString());
    EXPECT_EQ(updated[0].insert_user_id_size(), 0);
    // No dialog for a group without id or name.
    yvex::data::UserGroup unnamed;
    unnamed.set_user_group_group_id(falcon);
    view->editUserGroup(unnamed);
    view->editUserGroup(yvex::data::UserGroup());

    // Members: one 33 per chosen user with one creation time and the whole group as the tree
    // holds it; the dialog leaves out the group itself.
    peer->clearReceived();
    select(*view, 1);
    answerer.answer([this](QWidget *modal) {
        auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->widget()->userGroupsRadioButton()->click();
        for (const std::int32_t id : {others[0], others[1]}) {
            yvex::data::User user;
            user.set_user_id(id);
            user.set_user_last_name("Member");
            user.set_user_first_name(std::to_string(id));
            dialog->addUser(user);
        }
        dialog->accept();
    });
    view->action(View::NewUserAction)->trigger();
    const auto added = sent<yvex::data::InsertUserGroupUserRequest>(33);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].user_group_user().user().user_id(), others[0]);
    EXPECT_EQ(added[1].user_group_user().user().user_id(), others[1]);
    EXPECT_EQ(added[0].user_group_user().user_group_user_creation_date(),
              added[1].user_group_user().user_group_user_creation_date());
    EXPECT_EQ(added[0].user_group_user().user_group().user_group_name(), "Club");
    EXPECT_EQ(added[0].user_group_user().user_group().user_group_user_id(), me);
    bool groupExcluded = false;
    for (const auto &request : sent<yvex::data::SelectUserGroupRequest>(48))
        for (const std::int32_t id : request.exclude_group_id())
            groupExcluded |= id == club;
    EXPECT_TRUE(groupExcluded);
    EXPECT_EQ(memberNames(*view).size(), 2);

    // Deletes only after OK.
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Cancel);
    view->action(View::DeleteUserGroupAction)->trigger();
    ASSERT_NE(view->mainPane()->item(0), nullptr);
    view->mainPane()->item(0)->setSelected(true);
    answerer.answerMessageBox(QMessageBox::Cancel);
    view->action(View::DeleteUserAction)->trigger();
    EXPECT_TRUE(sent<yvex::data::DeleteUserGroupRequest>(17).empty());
    EXPECT_TRUE(sent<yvex::data::DeleteUserGroupUserRequest>(18).empty());
    answerer.answerMessageBox(QMessageBox::Ok);
    view->action(View::DeleteUserAction)->trigger();
    const auto removed = sent<yvex::data::DeleteUserGroupUserRequest>(18);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].user_group_user_user_group_group_id(), club);
    EXPECT_EQ(removed[0].user_group_user_user_id(), others[0]);
    answerer.answerMessageBox(QMessageBox::Ok);
    view->action(View::DeleteUserGroupAction)->trigger();
    const auto deleted = sent<yvex::data::DeleteUserGroupRequest>(17);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].user_group_group_id(), club);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              "Are you sure you want to delete this user group?\nClub");
}

// Remove User takes the group whose members are listed: straight after the window opens (the
// default selection), and when the keyboard has left another row current without selecting it.
// The group shown first is also the current one, from which the keyboard moves on.
TEST_F(UserGroupsTest, RemoveUserActsOnTheGroupShown)
{
    View *first = open();
    ASSERT_NE(first, nullptr);
    QTest::keyClick(first->sidePane(), Qt::Key_Down);
    EXPECT_EQ(first->sidePane()->selectedItems().value(0), first->sidePane()->topLevelItem(1));
    EXPECT_TRUE(memberNames(*first).isEmpty()); // Club's

    const QString bob = QStringLiteral("Brown, Bob");
    const QString eve = QStringLiteral("Evans & Co, <b>Eve</b>");
    const struct
    {
        const char *name;
        std::function<void(View &)> prepare;
        QStringList listed; // Falcon's members as the list holds them; Bob, the first, is removed
    } rows[] = {
        // The focus goes to the member list before the group tree ever has it (a member clicked
        // at once), so the tree makes no row current of its own.
        {"straight after opening", [](View &view) { view.mainPane()->setFocus(); }, {bob, eve}},
        {"another row current but not selected",
         [](View &view) {
             QTreeWidget *tree = view.sidePane();
             tree->selectionModel()->setCurrentIndex(tree->model()->index(1, 0),
                                                     QItemSelectionModel::NoUpdate);
         },
         {bob, eve}},
        // Falcon let go, its list kept; a member who joins since turns Remove on.
        {"the group let go, a member joined since",
         [this](View &view) {
             ctrlClick(view, 0);
             emit sender->deliverRequest(33, 1, joins(falcon, others[1], "Cy", "Cruz"));
         },
         {bob, eve, QStringLiteral("Cruz, Cy")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        View *view = open();
        ASSERT_NE(view, nullptr);
        row.prepare(*view);
        ASSERT_EQ(memberNames(*view), row.listed);
        ASSERT_TRUE(view->action(View::DeleteUserAction)->isEnabled());
        view->mainPane()->item(0)->setSelected(true);
        peer->clearReceived();
        answerer.answerMessageBox(QMessageBox::Ok);
        view->action(View::DeleteUserAction)->trigger();
        const auto removed = sent<yvex::data::DeleteUserGroupUserRequest>(18);
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].user_group_user_user_group_group_id(), falcon);
        EXPECT_EQ(removed[0].user_group_user_user_id(), others[0]);
        EXPECT_EQ(memberNames(*view), row.listed.mid(1));
        // Falcon's members as they were for the next row.
        seedMembers();
    }
}

// New members of a group that has members already: the dialog leaves out the group's members
// and the group itself, so another group's listing offers only the others.
TEST_F(UserGroupsTest, NewMembersOfAGroupWithMembersLeaveOutThoseItHas)
{
    // Club holds Bob (a member of Falcon too) and Cy.
    peer->seed("user_group_members",
               QJsonArray{QJsonObject{{"user_group_id", club}, {"user_id", others[0]}},
                          QJsonObject{{"user_group_id", club}, {"user_id", others[1]}}});
    View *view = open();
    ASSERT_NE(view, nullptr);
    select(*view, 0);
    ASSERT_EQ(memberNames(*view).size(), 2); // Falcon: Bob and Eve
    peer->clearReceived();
    QStringList offered;
    QStringList sources;
    answerer.answer([&offered, &sources](QWidget *modal) {
        auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        SelectUsersWidget *widget = dialog->widget();
        widget->userGroupsRadioButton()->click();
        for (QListWidgetItem *item : SelectionWidget::allItems(widget->sourceList()))
            sources << item->text();
        ASSERT_EQ(sources, QStringList{QStringLiteral("Club")});
        widget->sourceList()->item(0)->setSelected(true);
        widget->includeButton()->click();
        for (QListWidgetItem *item : SelectionWidget::allItems(widget->unselectedList()))
            offered << item->text();
        ASSERT_NE(widget->unselectedList()->item(0), nullptr);
        widget->unselectedList()->item(0)->setSelected(true);
        widget->addButton()->click();
        dialog->accept();
    });
    view->action(View::NewUserAction)->trigger();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Cruz, Cy")});
    std::vector<std::int32_t> leftOut;
    for (const auto &request : sent<yvex::data::SelectUserGroupUserRequest>(49))
        if (request.user_group_user_user_group_group_id() == club)
            leftOut.assign(request.exclude_user_id().begin(), request.exclude_user_id().end());
    EXPECT_EQ(leftOut, (std::vector<std::int32_t>{me, others[0], others[2]}));
    const auto added = sent<yvex::data::InsertUserGroupUserRequest>(33);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].user_group_user().user().user_id(), others[1]);
    EXPECT_EQ(added[0].user_group_user().user_group().user_group_group_id(), falcon);
    // The membership carries the user as the dialog listed him, names and all, and the list
    // shows him by name.
    EXPECT_EQ(added[0].user_group_user().user().user_first_name(), "Cy");
    EXPECT_EQ(added[0].user_group_user().user().user_last_name(), "Cruz");
    EXPECT_EQ(memberNames(*view),
              (QStringList{"Brown, Bob", "Evans & Co, <b>Eve</b>", "Cruz, Cy"}));
}

TEST_F(UserGroupsTest, RepliesReachEveryWindowAndRefusalsChangeNothing)
{
    View *first = open();
    ASSERT_NE(first, nullptr);
    View *second = open();
    ASSERT_NE(second, nullptr);
    select(*second, 1); // Club, no members
    answerText(QStringLiteral("Team"), QString());
    first->newUserGroup();
    for (View *view : {first, second})
        EXPECT_EQ(groupNames(*view), (QStringList{"Falcon", "Club", "Team"}));
    // The new row is the group the server made, under the id its reply gave (the store's).
    int team = 0;
    for (const QJsonValue row : peer->dump("user_groups"))
        if (row[QStringLiteral("user_group")][QStringLiteral("user_group_name")].toString() == "Team")
            team = row[QStringLiteral("user_group")][QStringLiteral("user_group_group_id")].toInt();
    ASSERT_NE(team, 0);
    for (View *view : {first, second}) {
        ASSERT_NE(view->sidePane()->topLevelItem(2), nullptr);
        const auto made = itemtype::recordOf<yvex::data::UserGroup>(
            view->sidePane()->topLevelItem(2)->data(0, itemtype::UserGroupRecordRole));
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->user_group_group_id(), team);
    }
    // A member added to or removed from a group changes only the lists that show that group:
    // Bob, in Falcon (which the first window shows), joins Club (which the second shows), then
    // Cy joins Club too.
    const QStringList falconMembers{"Brown, Bob", "Evans & Co, <b>Eve</b>"};
    emit sender->deliverRequest(33, 1, joins(club, others[0], "Bob", "Brown"));
    emit sender->deliverRequest(33, 1, joins(club, others[1], "Cy", "Cruz"));
    EXPECT_EQ(memberNames(*first), falconMembers);
    EXPECT_EQ(memberNames(*second), (QStringList{"Brown, Bob", "Cruz, Cy"}));
    const int firstMode = first->getMode();
    yvex::data::DeleteUserGroupUserRequest removeBob;
    removeBob.set_user_group_user_user_group_group_id(club);
    removeBob.set_user_group_user_user_id(others[0]);
    emit sender->deliverRequest(18, 1, removeBob.SerializeAsString());
    EXPECT_EQ(memberNames(*first), falconMembers);
    EXPECT_EQ(first->getMode(), firstMode);
    EXPECT_EQ(memberNames(*second), (QStringList{"Cruz, Cy"}));
    // Refused by the server: nothing changes anywhere.
    peer->command(QJsonObject{{"cmd", "user_group_refusals"}, {"sqlc", 5}});
    yvex::data::DeleteUserGroupRequest deleteClub;
    deleteClub.set_user_group_group_id(club);
    emit sender->deliverRequest(17, 1, deleteClub.SerializeAsString());
    yvex::data::DeleteUserGroupUserRequest removeCy;
    removeCy.set_user_group_user_user_group_group_id(club);
    removeCy.set_user_group_user_user_id(others[1]);
    emit sender->deliverRequest(18, 1, removeCy.SerializeAsString());
    for (View *view : {first, second})
        EXPECT_EQ(groupNames(*view), (QStringList{"Falcon", "Club", "Team"}));
    EXPECT_EQ(memberNames(*second), (QStringList{"Cruz, Cy"}));
    // Accepted: a rename and a delete reach both, a removal from Club the window that shows it.
    peer->command(QJsonObject{{"cmd", "user_group_refusals"}});
    yvex::data::UpdateUserGroupRequest rename;
    rename.mutable_user_group()->set_user_group_group_id(club);
    rename.mutable_user_group()->set_user_group_name("Readers");
    emit sender->deliverRequest(63, 1, rename.SerializeAsString());
    // The renamed group's row shows its new name in both windows, in its place.
    for (View *view : {first, second})
        EXPECT_EQ(groupNames(*view), (QStringList{"Falcon", "Readers", "Team"}));
    emit sender->deliverRequest(18, 1, removeCy.SerializeAsString());
    EXPECT_TRUE(memberNames(*second).isEmpty());
    EXPECT_EQ(second->getMode(), second->modeNumber(View::ModeUserNotSelected));
    emit sender->deliverRequest(17, 1, deleteClub.SerializeAsString());
    for (View *view : {first, second})
        EXPECT_EQ(groupNames(*view), (QStringList{"Falcon", "Team"}));
    // The list of the window that showed Club goes with it; Falcon's stays.
    EXPECT_EQ(memberNames(*first), falconMembers);
    EXPECT_TRUE(memberNames(*second).isEmpty());
    // The renamed record is what the tree holds (id, name and description only).
    ASSERT_NE(first->sidePane()->topLevelItem(0), nullptr);
    const auto record = itemtype::recordOf<yvex::data::UserGroup>(
        first->sidePane()->topLevelItem(0)->data(0, itemtype::UserGroupRecordRole));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->user_group_name(), "Falcon");

    // The new group deleted from its row: the server's group goes, and its row from both windows.
    select(*first, 1);
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Ok);
    first->action(View::DeleteUserGroupAction)->trigger();
    const auto deleted = sent<yvex::data::DeleteUserGroupRequest>(17);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].user_group_group_id(), team);
    QStringList stored;
    for (const QJsonValue row : peer->dump("user_groups"))
        stored << row[QStringLiteral("user_group")][QStringLiteral("user_group_name")].toString();
    EXPECT_EQ(stored, QStringList{"Falcon"});
    for (View *view : {first, second})
        EXPECT_EQ(groupNames(*view), QStringList{"Falcon"});
}

// A member added to or removed from a group reaches a list exactly when the list holds that
// group's members, whether the group is still selected or was let go (Ctrl+click clears the
// selection and leaves the list as it was); a list of another group's members, or of none, takes
// nothing. Cy joins Falcon, then Bob leaves it, both sent by another window.
TEST_F(UserGroupsTest, AMemberChangeReachesTheListThatHoldsItsGroupSelectedOrLetGo)
{
    const std::string cyJoins = joins(falcon, others[1], "Cy", "Cruz");
    yvex::data::DeleteUserGroupUserRequest bobLeaves;
    bobLeaves.set_user_group_user_user_group_group_id(falcon);
    bobLeaves.set_user_group_user_user_id(others[0]);
    yvex::data::DeleteUserGroupRequest clubDeleted;
    clubDeleted.set_user_group_group_id(club);
    yvex::data::DeleteUserGroupRequest falconDeleted;
    falconDeleted.set_user_group_group_id(falcon);

    const QString bob = QStringLiteral("Brown, Bob");
    const QString cy = QStringLiteral("Cruz, Cy");
    const QString eve = QStringLiteral("Evans & Co, <b>Eve</b>");
    const struct
    {
        const char *name;
        // From a window that lists Falcon's members, its first group selected as it opens.
        std::function<void(View &)> prepare;
        QStringList listed; // the members listed before the changes
        QStringList afterJoin;
        QStringList afterLeave;
    } rows[] = {
        {"Falcon selected", [](View &) {}, {bob, eve}, {bob, eve, cy}, {eve, cy}},
        {"Falcon let go", [](View &view) { ctrlClick(view, 0); }, {bob, eve}, {bob, eve, cy},
         {eve, cy}},
        {"Falcon let go, then selected and let go again",
         [](View &view) {
             ctrlClick(view, 0);
             ctrlClick(view, 0);
             ctrlClick(view, 0);
         },
         {bob, eve}, {bob, eve, cy}, {eve, cy}},
        {"Club listed", [](View &view) { select(view, 1); }, {}, {}, {}},
        {"Club listed, then let go",
         [](View &view) {
             select(view, 1);
             ctrlClick(view, 1);
         },
         {}, {}, {}},
        {"Falcon selected, another group deleted",
         [this, &clubDeleted](View &) {
             emit sender->deliverRequest(17, 1, clubDeleted.SerializeAsString());
         },
         {bob, eve}, {bob, eve, cy}, {eve, cy}},
        {"no members listed once the listed group was deleted",
         [this, &falconDeleted](View &) {
             emit sender->deliverRequest(17, 1, falconDeleted.SerializeAsString());
         },
         {}, {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        seedMembers();
        View *view = open();
        ASSERT_NE(view, nullptr);
        row.prepare(*view);
        ASSERT_EQ(memberNames(*view), row.listed);
        const bool letGo = view->sidePane()->selectedItems().isEmpty();
        emit sender->deliverRequest(33, 1, cyJoins);
        EXPECT_EQ(memberNames(*view), row.afterJoin);
        emit sender->deliverRequest(18, 1, bobLeaves.SerializeAsString());
        EXPECT_EQ(memberNames(*view), row.afterLeave);
        // The member changes leave the group tree's selection as it was.
        EXPECT_EQ(view->sidePane()->selectedItems().isEmpty(), letGo);
        delete view;
    }
}

// A group deleted by another window takes its row from every window, and only a window that shows
// it (selected, or listed and let go) lets its selection and its list go. A window that shows
// another group keeps that group selected, listed and current, with its actions; also when the
// deleted group's row was current there without being selected (as the keyboard leaves it).
TEST_F(UserGroupsTest, ADeletedGroupTakesFromAWindowOnlyWhatShowedIt)
{
    yvex::data::DeleteUserGroupRequest clubDeleted;
    clubDeleted.set_user_group_group_id(club);
    const QStringList falconMembers{"Brown, Bob", "Evans & Co, <b>Eve</b>"};
    const struct
    {
        const char *name;
        // From a window that lists Falcon's members, its first group selected as it opens.
        std::function<void(View &)> prepare;
        QStringList selected; // the groups selected after Club's deletion
        QString current;      // the current group then, empty for none
        QStringList listed;
        const char *actions;
    } rows[] = {
        {"Falcon selected", [](View &) {}, {"Falcon"}, "Falcon", falconMembers, "11111"},
        {"Falcon selected, Club current but not selected",
         [](View &view) {
             QTreeWidget *tree = view.sidePane();
             tree->selectionModel()->setCurrentIndex(tree->model()->index(1, 0),
                                                     QItemSelectionModel::NoUpdate);
         },
         {"Falcon"}, "Falcon", falconMembers, "11111"},
        {"Falcon let go", [](View &view) { ctrlClick(view, 0); }, {}, "Falcon", falconMembers,
         "10000"},
        {"Club selected", [](View &view) { select(view, 1); }, {}, "", {}, "10000"},
        {"Club listed, then let go",
         [](View &view) {
             select(view, 1);
             ctrlClick(view, 1);
         },
         {}, "", {}, "10000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        View *view = open();
        ASSERT_NE(view, nullptr);
        row.prepare(*view);
        emit sender->deliverRequest(17, 1, clubDeleted.SerializeAsString());
        UserGroupSidePaneTreeWidget *tree = view->sidePane();
        EXPECT_EQ(groupNames(*view), QStringList{"Falcon"});
        EXPECT_EQ(selectedGroups(*view), row.selected);
        EXPECT_EQ(tree->currentItem() != nullptr ? tree->currentItem()->text(0) : QString(),
                  row.current);
        EXPECT_EQ(memberNames(*view), row.listed);
        EXPECT_EQ(enabledActions(*view), row.actions);
        delete view;
    }
}

// An edit is written onto the group as the server holds it when the edit is sent. Another client
// renamed the group, or changed its description, while this window's edit dialog was open: the
// field the user left alone stays as the server holds it, the one he changed is his. A
// description that the dialog shows without the blanks around it is left alone too.
TEST_F(UserGroupsTest, AnEditWritesOnlyWhatTheUserChanged)
{
    const struct
    {
        const char *name;
        const char *listedDescription;
        // The group as another client leaves it while the dialog is open.
        const char *elsewhereName;
        const char *elsewhereDescription;
        // What the user types in the dialog; null: left as shown.
        const char *typedName;
        const char *typedDescription;
        // What the update carries.
        const char *sentName;
        const char *sentDescription;
    } rows[] = {
        {"renamed elsewhere, description changed here", "about it", "Hawk", "about it", nullptr,
         "new text", "Hawk", "new text"},
        {"description changed elsewhere, renamed here", "about it", "Falcon", "changed elsewhere",
         "Eagle", nullptr, "Eagle", "changed elsewhere"},
        {"both changed elsewhere and here", "about it", "Hawk", "changed elsewhere", "Eagle",
         "new text", "Eagle", "new text"},
        {"a description with blanks around it left alone, renamed here", "  about it  ", "Falcon",
         "  about it  ", "Eagle", nullptr, "Eagle", "  about it  "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true, "Falcon", row.listedDescription);
        View *view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 0);
        peer->clearReceived();
        answerGroupEdit(answerer, row.typedName, row.typedDescription, [&row] {
            seedGroups(true, row.elsewhereName, row.elsewhereDescription);
        });
        view->action(View::EditUserGroupAction)->trigger();
        ASSERT_TRUE(checked(*view));
        const auto updated = sent<yvex::data::UpdateUserGroupRequest>(63);
        ASSERT_EQ(updated.size(), 1u);
        EXPECT_EQ(updated[0].user_group().SerializeAsString(),
                  editedGroupRecord(falcon, row.sentName, row.sentDescription).SerializeAsString())
            << updated[0].user_group().ShortDebugString();
        EXPECT_EQ(groupNames(*view), (QStringList{row.sentName, "Club"}));
        delete view;
    }
}

// A reply to the read of groups by their ids: each group named, with the name given.
std::string groupsReply(const std::vector<int> &groupIds, const char *name = "Falcon")
{
    yvex::data::SelectUserGroupReply reply;
    for (const int groupId : groupIds) {
        yvex::data::UserGroup *group = reply.add_user_group();
        group->set_user_group_group_id(groupId);
        group->set_user_group_name(name);
        group->set_user_group_description("about it");
    }
    return reply.SerializeAsString();
}

// An edit whose read of the group fails is not sent: a box over the window says that the group
// was not changed and why, and the tree keeps the group as it was listed. An answer that names
// another group, several, or a group without a name could not be read. A group that the server
// no longer holds is said as gone, and leaves the tree.
TEST_F(UserGroupsTest, AnEditWhoseGroupCannotBeReadIsNotSent)
{
    const QString notChanged = QStringLiteral("The group was not changed: ");
    const QString unreadable = notChanged + "the server's answer could not be read.";
    const struct
    {
        const char *name;
        std::function<void()> spoil; // what happens to the read of the group
        QString said;
        bool gone = false; // the read finds no group
    } rows[] = {
        {"no answer", [] { peer->setBehaviour(PeerBehaviour().cutAfter(0).major(48)); },
         notChanged + "the server was not reached or did not answer."},
        {"an answer that does not parse",
         [] { peer->setBehaviour(PeerBehaviour().payload(std::string("\xff\xff", 2)).major(48)); },
         unreadable},
        {"an answer that fails to authenticate",
         [] { peer->setBehaviour(PeerBehaviour().tamperTag().major(48)); }, unreadable},
        {"refused",
         [] { peer->setBehaviour(PeerBehaviour().status(5, 1).payload(std::string()).major(48)); },
         notChanged + "the server refused to read it."},
        {"an answer that names another group",
         [answering = groupsReply({club})] {
             peer->setBehaviour(PeerBehaviour().payload(answering).major(48));
         },
         unreadable},
        {"an answer of the group and another",
         [answering = groupsReply({falcon, club})] {
             peer->setBehaviour(PeerBehaviour().payload(answering).major(48));
         },
         unreadable},
        {"an answer of the group without a name",
         [answering = groupsReply({falcon}, "")] {
             peer->setBehaviour(PeerBehaviour().payload(answering).major(48));
         },
         unreadable},
        {"the group deleted elsewhere",
         [] { peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "user_groups"}}); },
         notChanged + "it no longer exists on the server.", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        View *view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 0);
        peer->clearReceived();
        answerGroupEdit(answerer, "Eagle");
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t before = answerer.messageBoxes().size();
        row.spoil();
        view->action(View::EditUserGroupAction)->trigger();
        ASSERT_TRUE(checked(*view));
        peer->resetBehaviour();
        EXPECT_TRUE(sent<yvex::data::UpdateUserGroupRequest>(63).empty());
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, row.said);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(view));
        EXPECT_EQ(groupNames(*view), row.gone ? QStringList{"Club"} : (QStringList{"Falcon", "Club"}));
        delete view;
    }
}

// An edit that finds its group gone lets the group go from the window, as the window learned it:
// the group's row goes; where its members were listed they go too, no group stays selected and
// the group actions are off; where another group was chosen meanwhile, that one stays selected
// and listed, with its actions. The box says the group is gone.
TEST_F(UserGroupsTest, AnEditThatFindsItsGroupGoneLetsTheGroupGo)
{
    const struct
    {
        const char *name;
        std::function<void(View &)> meanwhile; // while the edit's read is held
        QStringList selected;
        QStringList listed;
        const char *actions;
    } rows[] = {
        {"the group still shown", [](View &) {}, {}, {}, "10000"},
        {"another group chosen meanwhile", [](View &view) { select(view, 1); }, {"Club"}, {},
         "11110"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        seedMembers();
        View *view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 0);
        // Another client deletes Falcon before the edit reads it; the read's answer waits.
        deleteElsewhere(falcon);
        peer->setBehaviour(PeerBehaviour().hold().major(48).count(1));
        answerGroupEdit(answerer, "Eagle");
        view->action(View::EditUserGroupAction)->trigger();
        ASSERT_TRUE(testsupport::waitUntil("the edit's read held", [] { return peer->heldReplies() == 1; }));
        row.meanwhile(*view);
        answerer.answerMessageBox(QMessageBox::Ok);
        peer->releaseHeld();
        ASSERT_TRUE(checked(*view));
        EXPECT_EQ(answerer.messageBoxes().back().text,
                  "The group was not changed: it no longer exists on the server.");
        EXPECT_TRUE(sent<yvex::data::UpdateUserGroupRequest>(63).empty());
        EXPECT_EQ(groupNames(*view), QStringList{"Club"});
        EXPECT_EQ(selectedGroups(*view), row.selected);
        EXPECT_EQ(memberNames(*view), row.listed);
        EXPECT_EQ(enabledActions(*view), row.actions);
        delete view;
    }
}

// A delete of a group, or of one of its members, made while an edit of that group waits for its
// read of the group goes to the server ahead of the edit; the edit then reads the group again.
// So an edit writes nothing onto a group this window deleted meanwhile, and says it is gone; after
// a member's removal it writes onto the group as read again.
TEST_F(UserGroupsTest, ADeleteGoesAheadOfAnEditOfItsGroupWhoseReadRuns)
{
    const struct
    {
        const char *name;
        View::Action action;
        int deleteCode;
        bool groupGone;
    } rows[] = {
        {"the group deleted", View::DeleteUserGroupAction, 17, true},
        {"a member removed", View::DeleteUserAction, 18, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        seedMembers();
        View *view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 0);
        ASSERT_NE(view->mainPane()->item(0), nullptr);
        view->mainPane()->item(0)->setSelected(true);
        peer->clearReceived();
        peer->setBehaviour(PeerBehaviour().hold().major(48).count(1));
        answerGroupEdit(answerer, "Eagle");
        view->action(View::EditUserGroupAction)->trigger();
        ASSERT_TRUE(testsupport::waitUntil("the edit's read held", [] { return peer->heldReplies() == 1; }));
        answerer.answerMessageBox(QMessageBox::Ok); // the delete's question
        view->action(row.action)->trigger();
        const testsupport::RequestCodes codes = testsupport::receivedCodes(*peer);
        ASSERT_EQ(std::count(codes.begin(), codes.end(), std::make_pair(row.deleteCode, 1)), 1);
        if (row.groupGone)
            answerer.answerMessageBox(QMessageBox::Ok);
        peer->releaseHeld();
        ASSERT_TRUE(checked(*view));
        // The edit's read, and once more after the delete.
        EXPECT_EQ(sent<yvex::data::SelectUserGroupRequest>(48).size(), 2u);
        const auto updated = sent<yvex::data::UpdateUserGroupRequest>(63);
        if (row.groupGone) {
            EXPECT_TRUE(updated.empty());
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      "The group was not changed: it no longer exists on the server.");
            EXPECT_EQ(groupNames(*view), QStringList{"Club"});
        } else {
            ASSERT_EQ(updated.size(), 1u);
            EXPECT_EQ(updated[0].user_group().SerializeAsString(),
                      editedGroupRecord(falcon, "Eagle", "about it").SerializeAsString());
            EXPECT_EQ(groupNames(*view), (QStringList{"Eagle", "Club"}));
        }
        answerer.dropPending();
        delete view;
    }
}

// New users are offered only once the group's present members were read, to be left out: when
// that read fails, no dialog opens, a box over the window says that no users were added and why,
// and nothing is sent. Members of another group than the one asked are no answer to the read.
TEST_F(UserGroupsTest, NoUserIsOfferedWhenTheGroupsMembersCannotBeRead)
{
    const QString notAdded = QStringLiteral("No users were added to the group, as its members could not be read: ");
    // Falcon's member Bob, answered for Club.
    yvex::data::SelectUserGroupUserReply falconsMembers;
    yvex::data::UserGroupUser *member = falconsMembers.add_user_group_user();
    member->mutable_user_group()->set_user_group_group_id(falcon);
    member->mutable_user()->set_user_id(others[0]);
    const struct
    {
        const char *name;
        PeerBehaviour failure;
        QString said;
    } rows[] = {
        {"no answer", PeerBehaviour().cutAfter(0),
         notAdded + "the server was not reached or did not answer."},
        {"refused", PeerBehaviour().status(5, 1).payload(std::string()),
         QStringLiteral("No users were added to the group: the server refused to read its members.")},
        {"an answer that does not parse", PeerBehaviour().payload(std::string("\xff\xff", 2)),
         notAdded + "the server's answer could not be read."},
        {"the members of another group",
         PeerBehaviour().payload(falconsMembers.SerializeAsString()),
         notAdded + "the server's answer could not be read."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        View *view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 1);
        peer->clearReceived();
        peer->setBehaviour(PeerBehaviour(row.failure).major(49).count(1));
        const std::size_t before = answerer.messageBoxes().size();
        answerer.answerMessageBox(QMessageBox::Ok);
        view->action(View::NewUserAction)->trigger();
        peer->resetBehaviour();
        EXPECT_TRUE(answerer.unexpected().empty());
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, row.said);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(view));
        EXPECT_TRUE(sent<yvex::data::InsertUserGroupUserRequest>(33).empty());
        EXPECT_EQ(sent<yvex::data::SelectUserGroupUserRequest>(49).size(), 1u);
        delete view;
    }
}

// New users join a group only as the server holds it: the group is read before its members are
// read and the users offered, and again right before they are added. When the read finds it gone
// (another client deleted it while both windows listed it, before New User or while the dialog
// was open), or fails, no user is added and a box over the window says that the group was not
// changed and why; a group gone leaves both windows, the other one keeping the group it shows.
// The first read failing offers nothing: no members read, no lists of users, no dialog.
TEST_F(UserGroupsTest, NewUsersJoinOnlyAGroupTheServerHolds)
{
    const QString notChanged = QStringLiteral("The group was not changed: ");
    const QString gone = notChanged + "it no longer exists on the server.";
    const struct
    {
        const char *name;
        std::function<void()> before;    // before New User
        std::function<void()> whileOpen; // while the dialog is open; none: no dialog opens
        QString said;
        bool groupGone;
    } rows[] = {
        {"deleted elsewhere before New User", [] { deleteElsewhere(falcon); }, {}, gone, true},
        {"deleted elsewhere while the dialog is open", [] {}, [] { deleteElsewhere(falcon); }, gone,
         true},
        {"the first read refused",
         [] {
             peer->setBehaviour(
                 PeerBehaviour().status(5, 1).payload(std::string()).major(48).count(1));
         },
         {},
         notChanged + "the server refused to read it.",
         false},
        {"the read before the add unanswered", [] {},
         [] { peer->setBehaviour(PeerBehaviour().cutAfter(0).major(48).count(1)); },
         notChanged + "the server was not reached or did not answer.", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedGroups(true);
        seedMembers();
        View *view = open();
        ASSERT_NE(view, nullptr);
        View *other = open();
        ASSERT_NE(other, nullptr);
        select(*other, 1);
        ASSERT_EQ(selectedGroups(*view), QStringList{"Falcon"});
        peer->clearReceived();
        row.before();
        if (row.whileOpen)
            answerer.answer(
                [this, &row](QWidget *modal) {
                    auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
                    ASSERT_NE(dialog, nullptr);
                    row.whileOpen();
                    yvex::data::User cy;
                    cy.set_user_id(others[1]);
                    cy.set_user_first_name("Cy");
                    cy.set_user_last_name("Cruz");
                    dialog->addUser(cy);
                    dialog->accept();
                },
                QStringLiteral("the select users dialog"));
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t before = answerer.messageBoxes().size();

        view->action(View::NewUserAction)->trigger();
        peer->resetBehaviour();

        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        EXPECT_TRUE(sent<yvex::data::InsertUserGroupUserRequest>(33).empty());
        if (!row.whileOpen) {
            // The group's read alone went out for it: no members read, no users listed.
            const testsupport::RequestCodes codes = testsupport::receivedCodes(*peer);
            ASSERT_FALSE(codes.empty());
            EXPECT_EQ(codes.front(), std::make_pair(48, 1));
            for (const int code : {41, 50})
                EXPECT_EQ(std::count_if(codes.begin(), codes.end(),
                                        [code](const auto &sent) { return sent.first == code; }),
                          0)
                    << code;
            for (const auto &members : sent<yvex::data::SelectUserGroupUserRequest>(49))
                EXPECT_NE(members.user_group_user_user_group_group_id(), falcon);
        }
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, row.said);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(view));
        const QStringList listed =
            row.groupGone ? QStringList{"Club"} : QStringList{"Falcon", "Club"};
        EXPECT_EQ(groupNames(*view), listed);
        EXPECT_EQ(groupNames(*other), listed);
        EXPECT_EQ(selectedGroups(*other), QStringList{"Club"});
        EXPECT_EQ(selectedGroups(*view), row.groupGone ? QStringList{} : QStringList{"Falcon"});
        delete other;
        delete view;
    }
}

// A change of the window's own that did not take effect is said once, by that window alone,
// naming the action: an error pair or a reply whose diagnostic refuses is a refusal, an exchange
// that brought no answer a change not made. No window shows it as done.
TEST_F(UserGroupsTest, AFailedChangeIsSaidOnceByItsSenderAndChangesNothing)
{
    struct Change
    {
        const char *name;
        int code;
        // Selects and queues the answers of the change's own dialogs; then its action runs.
        std::function<void(View &)> prepare;
        View::Action action;
        QString refused;
        QString unanswered;
    };
    const QString notReached = QStringLiteral(": the server was not reached or did not answer.");
    const std::vector<Change> changes = {
        {"new group", 32,
         [this](View &view) {
             Q_UNUSED(view);
             answerText(QStringLiteral("Team"), QString());
         },
         View::NewUserGroupAction,
         "The server refused to create the group.", "The group could not be created" + notReached},
        {"new members", 33,
         [this](View &view) {
             select(view, 1);
             answerer.answer([this](QWidget *modal) {
                 auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 for (const std::int32_t id : {others[0], others[1]}) {
                     yvex::data::User user;
                     user.set_user_id(id);
                     user.set_user_last_name("Member");
                     dialog->addUser(user);
                 }
                 dialog->accept();
             });
         },
         View::NewUserAction,
         "The server refused to add the users to the group.",
         "The users could not be added to the group" + notReached},
        {"edit", 63,
         [this](View &view) {
             select(view, 0);
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<EditGroupDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->nameEdit()->setText(QStringLiteral("Renamed"));
                 dialog->okButton()->click();
             });
         },
         View::EditUserGroupAction,
         "The server refused to change the group.", "The group could not be changed" + notReached},
        {"delete group", 17,
         [this](View &view) {
             select(view, 1);
             answerer.answerMessageBox(QMessageBox::Ok);
         },
         View::DeleteUserGroupAction,
         "The server refused to delete the group.", "The group could not be deleted" + notReached},
        {"remove member", 18,
         [this](View &view) {
             select(view, 0);
             ASSERT_NE(view.mainPane()->item(0), nullptr);
             view.mainPane()->item(0)->setSelected(true);
             answerer.answerMessageBox(QMessageBox::Ok);
         },
         View::DeleteUserAction,
         "The server refused to remove the user from the group.",
         "The user could not be removed from the group" + notReached},
    };
    enum class Failure { ErrorPair, Diagnostic, NoAnswer };
    for (const Change &change : changes) {
        for (const Failure failure : {Failure::ErrorPair, Failure::Diagnostic, Failure::NoAnswer}) {
            SCOPED_TRACE(std::string(change.name) + " " + std::to_string(static_cast<int>(failure)));
            View *view = open();
            ASSERT_NE(view, nullptr);
            View *other = open();
            ASSERT_NE(other, nullptr);
            select(*other, 0);
            // The test server may have made an earlier row's change behind its failed answer.
            const QStringList groupsBefore = groupNames(*view);
            const QStringList membersBefore = memberNames(*other);
            if (failure == Failure::ErrorPair)
                peer->setBehaviour(PeerBehaviour().status(4, 1).major(change.code));
            else if (failure == Failure::NoAnswer)
                peer->setBehaviour(PeerBehaviour().cutAfter(0).major(change.code));
            else
                peer->command(QJsonObject{{"cmd", "user_group_refusals"}, {"sqlc", 5}});
            const std::size_t before = answerer.messageBoxes().size();
            change.prepare(*view);
            answerer.answerMessageBox();
            view->action(change.action)->trigger();
            ASSERT_TRUE(checked(*view));
            peer->resetBehaviour();
            peer->command(QJsonObject{{"cmd", "user_group_refusals"}});
            // One box of the change's own (a delete asks first), then the one warning.
            const std::size_t asked = change.code == 17 || change.code == 18 ? 1 : 0;
            ASSERT_EQ(answerer.messageBoxes().size(), before + asked + 1);
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      failure == Failure::NoAnswer ? change.unanswered : change.refused);
            for (View *shown : {view, other})
                EXPECT_EQ(groupNames(*shown), groupsBefore);
            EXPECT_EQ(memberNames(*other), membersBefore);
            delete view;
            delete other;
        }
    }
}

// After a member's removal or a group's deletion made through the window's own actions, nothing
// stays highlighted beside the greyed actions, in this window or another that showed the group; a
// window that shows another group keeps it; a click on a group then acts.
TEST_F(UserGroupsTest, AfterARemovalNothingStaysHighlightedBesideGreyedActions)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    View *other = open();
    ASSERT_NE(other, nullptr);
    const auto highlighted = [](const View &window) {
        return window.sidePane()->currentItem() != nullptr ||
               !window.sidePane()->selectedItems().isEmpty() ||
               window.mainPane()->currentItem() != nullptr ||
               !window.mainPane()->selectedItems().isEmpty();
    };

    // Bob, the first of Falcon's two members, is removed: Eve stays, unselected, Remove is off.
    select(*view, 0);
    ASSERT_EQ(memberNames(*view), (QStringList{"Brown, Bob", "Evans & Co, <b>Eve</b>"}));
    view->mainPane()->setCurrentItem(view->mainPane()->item(0));
    answerer.answerMessageBox(QMessageBox::Ok);
    view->action(View::DeleteUserAction)->trigger();
    EXPECT_EQ(memberNames(*view), (QStringList{"Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(view->mainPane()->currentItem(), nullptr);
    EXPECT_TRUE(view->mainPane()->selectedItems().isEmpty());
    EXPECT_EQ(enabledActions(*view), "11110");

    // Club is deleted where it is selected, beside Falcon (which has a member); the other window
    // shows Falcon. Afterwards no group or member is highlighted, and none is listed, where Club
    // was shown; the other window still shows Falcon, its member and its actions.
    select(*view, 1);
    select(*other, 0);
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Ok);
    view->action(View::DeleteUserGroupAction)->trigger();
    for (View *window : {view, other})
        EXPECT_EQ(groupNames(*window), (QStringList{"Falcon"}));
    EXPECT_FALSE(highlighted(*view));
    EXPECT_TRUE(memberNames(*view).isEmpty());
    EXPECT_EQ(enabledActions(*view), "10000");
    EXPECT_EQ(other->sidePane()->selectedItems(),
              QList<QTreeWidgetItem *>{other->sidePane()->topLevelItem(0)});
    EXPECT_EQ(memberNames(*other), (QStringList{"Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(enabledActions(*other), "11111");
    EXPECT_TRUE(sent<yvex::data::SelectUserGroupUserRequest>(49).empty());

    // A click on the remaining group selects it, lists its member and gives it its actions.
    QTreeWidget *tree = view->sidePane();
    const QPoint falconRow = tree->visualItemRect(tree->topLevelItem(0)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, falconRow);
    EXPECT_EQ(memberNames(*view), (QStringList{"Evans & Co, <b>Eve</b>"}));
    EXPECT_EQ(enabledActions(*view), "11111");
}

TEST_F(UserGroupsTest, FailedReadsAreSaidInTheStatusBar)
{
    const QString failedText = QStringLiteral("The groups or their members could not be read from the server.");
    for (const PeerBehaviour &failure :
         {PeerBehaviour().cutAfter(0), PeerBehaviour().status(5, 1).payload(std::string()),
          PeerBehaviour().payload(std::string("\xff\xff", 2))}) {
        // The groups (48) while a window opens.
        peer->setBehaviour(PeerBehaviour(failure).count(1));
        View *view = open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->readFailureNotice(), failedText);
        EXPECT_TRUE(groupNames(*view).isEmpty());
        // The status tip of a tool button under the pointer does not erase the notice.
        QStatusTipEvent tip(QStringLiteral("A tool button's status tip"));
        QApplication::sendEvent(view, &tip);
        EXPECT_EQ(view->readFailureNotice(), failedText);
        delete view;
        // The members (49) of a selected group; the next good read clears the text.
        peer->resetBehaviour();
        view = open();
        ASSERT_NE(view, nullptr);
        select(*view, 1);
        peer->setBehaviour(PeerBehaviour(failure).count(1));
        select(*view, 0);
        EXPECT_EQ(view->readFailureNotice(), failedText);
        EXPECT_TRUE(memberNames(*view).isEmpty());
        peer->resetBehaviour();
        select(*view, 1);
        select(*view, 0);
        EXPECT_TRUE(view->readFailureNotice().isEmpty());
        EXPECT_EQ(memberNames(*view).size(), 2);
        delete view;
    }
}

TEST_F(UserGroupsTest, PanesKeepOneItemPerMemberAndNameMembersAsTyped)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    UserGroupMainPaneListWidget *list = view->mainPane();
    int reports = 0;
    QObject::connect(list, &UserGroupMainPaneListWidget::userSelected, [&reports] { ++reports; });
    yvex::data::User cy;
    cy.set_user_id(others[1]);
    cy.set_user_first_name("Cy");
    list->addUserItem(cy); // no last name: an empty text
    list->addUserItem(cy);
    EXPECT_EQ(list->count(), 3);
    ASSERT_NE(list->item(2), nullptr);
    EXPECT_EQ(list->item(2)->text(), QString());
    EXPECT_GE(reports, 1);
    list->removeUserItem(123456);
    EXPECT_EQ(list->count(), 3);
    // The removal question names the member as typed.
    ASSERT_NE(list->item(1), nullptr);
    list->item(1)->setSelected(true);
    answerer.answerMessageBox(QMessageBox::Cancel);
    list->deleteUser();
    EXPECT_EQ(answerer.messageBoxes().back().text, "Delete group user <b>Eve</b> Evans & Co?");
    // Removing the last group reports that none is left.
    UserGroupSidePaneTreeWidget *tree = view->sidePane();
    int none = 0;
    QObject::connect(tree, &UserGroupSidePaneTreeWidget::userGroupNotInserted, [&none] { ++none; });
    tree->removeUserGroupItem(club);
    tree->removeUserGroupItem(falcon);
    EXPECT_EQ(none, 1);
    EXPECT_EQ(view->getMode(), view->modeNumber(View::ModeUserGroupNotInserted));
    // With no group, NewUser warns.
    answerer.answerMessageBox(QMessageBox::Ok);
    tree->newUser();
    EXPECT_EQ(answerer.messageBoxes().back().title, "There are no user groups!");
}

TEST_F(UserGroupsTest, DialogsTrimAndReject)
{
    CreateGroupDialog create(nullptr);
    create.nameEdit()->setText(QStringLiteral("  two  words  "));
    create.descriptionEdit()->setText(QStringLiteral("   "));
    EXPECT_EQ(create.getGroupName(), "two  words");
    EXPECT_EQ(create.getGroupDescription(), "");
    EXPECT_EQ(create.windowTitle(), "Create Group");
    create.show();
    QTest::keyClick(&create, Qt::Key_Escape);
    EXPECT_EQ(create.result(), QDialog::Rejected);
    EditGroupDialog edit(nullptr);
    edit.setGroupName(QStringLiteral(" Name "));
    edit.setGroupDescription(QStringLiteral("Text"));
    EXPECT_EQ(edit.getGroupName(), "Name");
    EXPECT_EQ(edit.getGroupDescription(), "Text");
}

} // namespace
