// The user group browser gone inside one of its own loops of dialogs and sends, on the real bus
// against the loopback test server: from inside one of its dialogs or from the reply to one of its
// requests, or while the group it edits is read again, it crashes nothing and sends nothing after
// it went.

#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QEventLoop>
#include <QJsonObject>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "updateusergrouprequest3.pb.h"
#include "user3.pb.h"

#include "client/applicationcomponent.h"
#include "client/users/usergroupbrowserview.h"
#include "client/users/usergroupmainpanelistwidget.h"
#include "client/users/usergroupsidepanetreewidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "tests/client/users/groupedits.h"
#include "tests/support/deleteonreply.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using View = UserGroupBrowserView;

constexpr int falcon = 501;

class UserGroupRulesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "", QJsonObject{{"user_first_name", "Ada"}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}}});
    }

    void SetUp() override
    {
        for (const char *table : {"user_groups", "user_group_members"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("user_groups", QJsonArray{QJsonObject{
                                      {"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", falcon},
                                                                 {"user_group_user_id", me},
                                                                 {"user_group_name", "Falcon"}}}}});
        peer->seed("user_group_members",
                   QJsonArray{QJsonObject{{"user_group_id", falcon}, {"user_id", userId(1)}}});
        application = std::make_unique<ApplicationComponent>();
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // A browser as the console opens it, its group and the group's member selected.
    View *openBrowser()
    {
        auto *sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender);
        emit sender->deliverRequest(-31, 1, std::string());
        delete sender;
        const std::vector<View *> open = testsupport::topLevelWindows<View>();
        if (open.size() != 1) {
            ADD_FAILURE() << "no one browser open";
            return nullptr;
        }
        View *view = open.front();
        QTreeWidget *groups = view->findChild<UserGroupSidePaneTreeWidget *>();
        groups->setCurrentItem(groups->topLevelItem(0));
        QListWidget *members = view->findChild<UserGroupMainPaneListWidget *>();
        if (members->count() > 0)
            members->setCurrentItem(members->item(0));
        return view;
    }

    std::unique_ptr<ApplicationComponent> application;
    testsupport::ModalAnswerer answerer;
};

TEST_F(UserGroupRulesTest, ABrowserGoneInsideItsOwnLoopSendsNothingMore)
{
    const auto chooseTwo = [this] {
        answerer.answer(
            [](QWidget *modal) {
                auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                for (const std::int32_t id : {41, 42}) {
                    yvex::data::User user;
                    user.set_user_id(id);
                    user.set_user_first_name(std::to_string(id));
                    dialog->addUser(user);
                }
                dialog->accept();
            },
            QStringLiteral("the users dialog"));
    };
    const auto nothing = [] {};
    // The users dialog's own read of the group keys fails: it says so before it is run.
    const auto groupReadFails = [this] {
        peer->setBehaviour(testsupport::PeerBehaviour().status(5, 1).major(41));
    };
    const auto run = [](View::Action action) {
        return [action](View &view) { view.action(action)->trigger(); };
    };
    using Road = testsupport::GoneRoad<View>;
    using testsupport::Goes;
    const std::vector<Road> roads = {
        {"two members added, gone with the first", 33, chooseTwo, Goes::WithTheFirstReply,
         run(View::NewUserAction), 1},
        {"the users dialog", 33, nothing, Goes::InADialog, run(View::NewUserAction), 0},
        {"the users dialog's read failure", 33, groupReadFails, Goes::InADialog,
         run(View::NewUserAction), 0},
        {"the users dialog's read failure, closed in its box", 33, groupReadFails,
         Goes::ClosedInADialog, run(View::NewUserAction), 0},
        {"the new group dialog", 32, nothing, Goes::InADialog, run(View::NewUserGroupAction), 0},
        {"the edit group dialog", 63, nothing, Goes::InADialog, run(View::EditUserGroupAction), 0},
        {"the group's delete question", 17, nothing, Goes::InADialog,
         run(View::DeleteUserGroupAction), 0},
        {"the member's delete question", 18, nothing, Goes::InADialog, run(View::DeleteUserAction),
         0},
    };
    for (const Road &road : roads) {
        View *view = openBrowser();
        ASSERT_NE(view, nullptr);
        testsupport::runGoneRoad(*application, *peer, answerer, view, road);
        peer->resetBehaviour();
    }
}

// A browser closed after its edit dialog was accepted, while the group is read again before the
// edit is written, shows and sends nothing, though it still waits for its deletion (as it does
// while a drag from it runs): the edit was for a window that went. Whether the read then succeeds
// (nothing is sent) or fails (no box says so over the hidden window).
TEST_F(UserGroupRulesTest, ABrowserClosedWhileItsEditIsCheckedShowsAndSendsNothing)
{
    for (const bool readFails : {false, true}) {
        SCOPED_TRACE(readFails ? "the read fails" : "the read succeeds");
        QPointer<View> view = openBrowser();
        ASSERT_NE(view, nullptr);
        peer->clearReceived();
        if (readFails)
            peer->setBehaviour(testsupport::PeerBehaviour().cutAfter(0).major(48));
        answerGroupEdit(answerer, "Eagle");
        bool waitedClosed = false;
        {
            // A drag from the window runs its loop; the window is closed inside it (as a clock
            // tick closes it) and waits for its deletion until the drag's code returns.
            const windowteardown::NestedLoopGuard dragRuns(*view->sidePane());
            view->action(View::EditUserGroupAction)->trigger();
            ASSERT_TRUE(WriteChecks::instance().pending(view));
            QEventLoop drag;
            QTimer::singleShot(0, &drag, [&view, &drag, &waitedClosed] {
                view->close();
                // Checks run in the order asked for: once one asked after the edit's has ended,
                // so has the edit's.
                QObject later;
                WriteChecks::instance().check(&later, {}, [] { return [] {}; });
                EXPECT_TRUE(testsupport::waitUntil("the checks to end", [&later] {
                    return !WriteChecks::instance().pending(&later);
                }));
                waitedClosed = !view.isNull() && view->isHidden();
                drag.quit();
            });
            drag.exec();
        }
        EXPECT_TRUE(waitedClosed);
        peer->resetBehaviour();
        EXPECT_TRUE(
            testsupport::receivedRequests<yvex::data::UpdateUserGroupRequest>(*peer, 63).empty());
        EXPECT_TRUE(answerer.messageBoxes().empty());
        EXPECT_TRUE(testsupport::waitUntil("the browser to go", [&view] { return view.isNull(); }));
    }
}

} // namespace
