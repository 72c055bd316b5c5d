// A message dragged from one message browser's list and dropped on another browser's list, as a
// user does it, logged on to the loopback test server over real TLS: the move the server receives
// names the folder that the list it was dropped on shows, and that list shows the message once
// listed again.
//
// The list tells a drop from another list by the source of the drag that runs, so the drop must
// come while the drag runs. The offscreen platform ends a drag at once; this program runs on the
// minimal platform, whose drag runs a loop of its own until the drop.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/messages/messagebrowserview.h"
#include "library/gui/itemtypes.h"
#include "library/services/settings.h"
#include "schema/recordmetatypes.h"
#include "tests/client/messages/peermessages.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using View = MessageBrowserView;

constexpr int root = 200;
constexpr int projects = 201;
constexpr int bobsFolder = 300;
constexpr int ownMessage = 1;
constexpr int receivedMessage = 11;
// The minor code of a move.
constexpr int moveMinor = -25;

class MessageListDropTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_message_folder_id", root}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"},
                             {"user_last_name", "Brown"},
                             {"user_message_folder_id", bobsFolder}}}});
        bob = userId(1);
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "minimal") << "the drag must run a loop";
        for (const char *table : {"message_folders", "messages", "received_messages", "message_users"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        Settings().remove(QStringLiteral("MessageBrowser"));
        peer->seed("message_folders",
                   QJsonArray{QJsonObject{{"message_folder_id", projects},
                                          {"message_folder_user_id", me},
                                          {"message_folder_parent_id", root},
                                          {"message_folder_name", "Projects"}}});
        // Ada's own message in her root folder; Bob's message, in his folder, and Ada's copy of it
        // in her root folder.
        const QJsonObject lunch = peermessages::message(receivedMessage, bob, me, bobsFolder, "Lunch", 2);
        peer->seed("messages",
                   QJsonArray{peermessages::message(ownMessage, me, me, root, "Budget", 1), lunch});
        peer->seed("received_messages", QJsonArray{peermessages::receivedCopy(lunch, me, root)});
        application = std::make_unique<ApplicationComponent>();
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // Opens a browser as the console's launcher does, shown, on the folder (its root folder, or
    // one of the folders under it).
    View *openOn(int folder)
    {
        const std::vector<View *> before = testsupport::topLevelWindows<View>();
        emit sender->deliverRequest(-29, 1, std::string());
        View *opened = nullptr;
        for (View *view : testsupport::topLevelWindows<View>())
            if (std::find(before.begin(), before.end(), view) == before.end())
                opened = view;
        if (opened == nullptr)
            return nullptr;
        opened->show();
        // The root folder's item, clicked, lists the folders under it.
        const auto click = [opened](QTreeWidgetItem *item) {
            opened->sidePane()->setCurrentItem(item);
            opened->sidePane()->itemClicked(item);
        };
        QTreeWidgetItem *top = opened->sidePane()->rootMessageFolderItem();
        click(top);
        for (int index = 0; index < top->childCount(); ++index) {
            const auto record = itemtype::recordOf<yvex::data::MessageFolder>(
                top->child(index)->data(0, itemtype::MessageFolderRecordRole));
            if (record && record->message_folder_id() == folder)
                click(top->child(index));
        }
        return opened;
    }
    static QTreeWidgetItem *row(const View &view, int messageId)
    {
        for (int index = 0; index < view.mainPane()->topLevelItemCount(); ++index) {
            QTreeWidgetItem *item = view.mainPane()->topLevelItem(index);
            const auto message =
                itemtype::recordOf<yvex::data::Message>(item->data(0, messagelist::EditedMessageRole));
            if (message && message->message_id() == messageId)
                return item;
        }
        return nullptr;
    }

    // Drags the message's row out of one list with the mouse and drops it on the other list while
    // the drag runs: the drag enters the list, then drops there, as the platform delivers them.
    // Whether the drop came while the drag ran.
    static bool dragAndDrop(View &from, int messageId, View &onto)
    {
        MessageBrowserMainPaneTreeWidget &source = *from.mainPane();
        MessageBrowserMainPaneTreeWidget &target = *onto.mainPane();
        QTreeWidgetItem *item = row(from, messageId);
        if (item == nullptr)
            return false;
        const QPoint start = source.visualItemRect(item).center();
        bool droppedInTheDrag = false;
        QTimer inTheDrag;
        inTheDrag.setSingleShot(true);
        QObject::connect(&inTheDrag, &QTimer::timeout, [&] {
            QDrag *drag = source.findChild<QDrag *>();
            if (drag == nullptr)
                return;
            const QPoint at = target.viewport()->rect().center();
            QDragEnterEvent enter(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target.viewport(), &enter);
            QDropEvent drop(at, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target.viewport(), &drop);
            droppedInTheDrag = drop.isAccepted();
            // The drag's own loop ends at Escape; the drop was made.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &escape);
        });
        QTest::mousePress(source.viewport(), Qt::LeftButton, {}, start);
        inTheDrag.start(0);
        const QPointF to(start + QPoint(QApplication::startDragDistance() + 40, 0));
        QMouseEvent move(QEvent::MouseMove, to, source.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(source.viewport(), &move);
        inTheDrag.stop();
        QTest::mouseRelease(source.viewport(), Qt::LeftButton, {}, to.toPoint());
        return droppedInTheDrag;
    }

    static std::int32_t bob;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
    testsupport::ModalAnswerer answerer;
};
std::int32_t MessageListDropTest::bob = 0;

// An own message and a received copy, each dragged from the list of the root folder onto the list
// of Projects in another browser: the one move sent names Projects, the folder that list shows;
// listed again, Projects holds the message.
TEST_F(MessageListDropTest, AMessageDroppedOnAnotherBrowsersListMovesIntoTheFolderItShows)
{
    const struct
    {
        const char *name;
        int message;
        const char *subject;
    } rows[] = {{"an own message", ownMessage, "Budget"}, {"a received copy", receivedMessage, "Lunch"}};
    for (const auto &dragged : rows) {
        SCOPED_TRACE(dragged.name);
        View *atRoot = openOn(root);
        View *atProjects = openOn(projects);
        ASSERT_NE(atRoot, nullptr);
        ASSERT_NE(atProjects, nullptr);
        ASSERT_TRUE(atProjects->mainPane()->currentMessageFolderId() == projects);
        ASSERT_NE(row(*atRoot, dragged.message), nullptr);
        peer->clearReceived();

        ASSERT_TRUE(dragAndDrop(*atRoot, dragged.message, *atProjects));
        const auto moves = testsupport::receivedRequests<yvex::data::UpdateMessageRequest>(*peer, 61, moveMinor);
        const auto copyMoves =
            testsupport::receivedRequests<yvex::data::UpdateMessageUserRequest>(*peer, 62, moveMinor);
        if (dragged.message == ownMessage) {
            EXPECT_EQ(moves.size(), 1u);
            EXPECT_TRUE(copyMoves.empty());
            for (const auto &move : moves) {
                EXPECT_EQ(move.message().message_id(), ownMessage);
                EXPECT_EQ(move.message().message_folder_id(), projects);
            }
        } else {
            EXPECT_EQ(copyMoves.size(), 1u);
            EXPECT_TRUE(moves.empty());
            for (const auto &move : copyMoves) {
                EXPECT_EQ(move.message().message_user_message_id(), receivedMessage);
                EXPECT_EQ(move.message().message_user_user_id(), me);
                EXPECT_EQ(move.message().message_user_message_folder_id(), projects);
            }
        }

        // The server's rows of Projects, listed again.
        atProjects->viewRefresh();
        const QTreeWidgetItem *listed = row(*atProjects, dragged.message);
        EXPECT_NE(listed, nullptr);
        if (listed != nullptr) {
            EXPECT_EQ(listed->text(2), dragged.subject);
        }
        testsupport::deleteTopLevelWindows<View>();
    }
}

} // namespace
