// The message browser on the real bus, logged on to the loopback test server over real TLS: the
// manager, the modes, what listing, clicking and each operation send (decoded at the peer), what
// the replies do in every open browser, the boxes they show, and the windows a probe sees
// opened.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/messages/createmessagedialog.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messagedrag.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "client/messages/messagetoreader.h"
#include "library/common/abstractviewmanager.h"
#include "library/common/registry.h"
#include "library/gui/itemtypes.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/records/messagereader.h"
#include "library/services/settings.h"
#include "schema/recordmetatypes.h"
#include "tests/client/messages/peermessages.h"
#include "tests/client/messages/queuedmessageread.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using View = MessageBrowserView;
using testsupport::ModalAnswerer;

constexpr int root = 200;
constexpr int projects = 201;
constexpr int travel = 202;
using peermessages::readable;
constexpr int referenced = 0x30050C2;

// Records the local requests that open messages (-41 editor, -43 reader) as the bus hands them
// to the managers.
class OpenProbe final : public AbstractViewManager
{
public:
    using AbstractViewManager::AbstractViewManager;

    struct Open
    {
        common::Opcode major;
        yvex::data::Message message;
    };
    std::vector<Open> opens;

    void receiveRequest(common::Opcode majorOpcode, common::Opcode, const std::string &request) override
    {
        if (majorOpcode != -41 && majorOpcode != -43)
            return;
        yvex::data::OpenMessageRequest open;
        EXPECT_TRUE(open.ParseFromString(request));
        opens.push_back({majorOpcode, open.message()});
    }
};

// The subjects listed, sorted.
QStringList subjects(const View &view)
{
    QStringList result;
    for (int index = 0; index < view.mainPane()->topLevelItemCount(); ++index)
        result << view.mainPane()->topLevelItem(index)->text(2);
    result.sort();
    return result;
}

QStringList folderNames(const View &view)
{
    QStringList names;
    QTreeWidgetItem *top = view.sidePane()->rootMessageFolderItem();
    for (int index = 0; index < top->childCount(); ++index)
        names << top->child(index)->text(0);
    return names;
}

// The message a row holds under a role: a failure, read as an empty message, where there is no row
// or the row holds none.
yvex::data::Message messageOf(const QTreeWidgetItem *row, int role)
{
    const std::optional<yvex::data::Message> message =
        row != nullptr ? itemtype::recordOf<yvex::data::Message>(row->data(0, role)) : std::nullopt;
    if (!message.has_value()) {
        ADD_FAILURE() << (row == nullptr ? "no row" : "a row without its message");
        return {};
    }
    return *message;
}

yvex::data::Message editedOf(const QTreeWidgetItem *row)
{
    return messageOf(row, messagelist::EditedMessageRole);
}

yvex::data::Message savedOf(const QTreeWidgetItem *row)
{
    return messageOf(row, messagelist::SavedMessageRole);
}

// The ids among the given ones, in the order their rows are listed.
std::vector<int> listOrder(const View &view, const std::set<int> &ids)
{
    std::vector<int> order;
    for (int index = 0; index < view.mainPane()->topLevelItemCount(); ++index) {
        const int id = editedOf(view.mainPane()->topLevelItem(index)).message_id();
        if (ids.count(id) != 0)
            order.push_back(id);
    }
    return order;
}

class MessageBrowserTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_message_folder_id", root}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}}});
        bob = userId(1);
    }

    static QJsonObject message(int id, std::int32_t author, int folder, const char *subject, int day)
    {
        return peermessages::message(id, author, me, folder, subject, day);
    }
    static QJsonObject copy(const QJsonObject &row, int folder)
    {
        return peermessages::receivedCopy(row, me, folder);
    }

    void SetUp() override
    {
        seedStore();
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        probe = new OpenProbe(application.get());
        application->connectAbstractViewManager(probe);
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
        peer->clearReceived();
    }
    // The peer's tables as every test starts with them.
    void seedStore()
    {
        for (const char *table : {"message_folders", "messages", "received_messages", "message_users",
                                  "message_refusals"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        Settings().remove(QStringLiteral("MessageBrowser"));
        const auto folder = [](int id, const char *name) {
            return QJsonObject{{"message_folder_id", id}, {"message_folder_user_id", me},
                               {"message_folder_parent_id", root}, {"message_folder_name", name}};
        };
        peer->seed("message_folders", QJsonArray{folder(projects, "Projects"), folder(travel, "Travel")});
        // Own 1 (root) and 2 (Projects); Bob's 11 answers 1, and Ada's copies of 11 (root) and 12
        // (Projects).
        QJsonObject answer = message(11, bob, root, "RE: Budget", 11);
        answer.insert("message_parent_id", 1);
        const QJsonObject other = message(12, bob, root, "Figures", 12);
        peer->seed("messages", QJsonArray{message(1, me, root, "Budget", 1),
                                          message(2, me, projects, "Plan", 2), answer, other});
        peer->seed("received_messages", QJsonArray{copy(answer, root), copy(other, projects)});
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    static std::vector<View *> browsers() { return testsupport::topLevelWindows<View>(); }

    // Opens a browser as the console's launcher does.
    View *open()
    {
        const std::vector<View *> before = browsers();
        emit sender->deliverRequest(-29, 1, std::string());
        for (View *view : browsers())
            if (std::find(before.begin(), before.end(), view) == before.end())
                return view;
        ADD_FAILURE() << "no browser opened";
        return nullptr;
    }

    static void clickRoot(View &view)
    {
        QTreeWidgetItem *top = view.sidePane()->rootMessageFolderItem();
        view.sidePane()->setCurrentItem(top);
        view.sidePane()->itemClicked(top);
    }
    static QTreeWidgetItem *folderItem(View &view, int folderId)
    {
        QTreeWidgetItem *top = view.sidePane()->rootMessageFolderItem();
        for (int index = 0; index < top->childCount(); ++index) {
            const auto folder = itemtype::recordOf<yvex::data::MessageFolder>(
                top->child(index)->data(0, itemtype::MessageFolderRecordRole));
            if (folder && folder->message_folder_id() == folderId)
                return top->child(index);
        }
        return nullptr;
    }
    // Drops the message, as a drag from a list carries it, on the folder's item of the tree.
    static void dropOnFolder(View &view, int folderId, const yvex::data::Message &message)
    {
        QTreeWidgetItem *item = folderItem(view, folderId);
        ASSERT_NE(item, nullptr);
        const std::unique_ptr<QMimeData> data(messageDragData(message));
        const QPoint at = view.sidePane()->visualItemRect(item).center();
        // A drop goes where the drag entered.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.sidePane()->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.sidePane()->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    static void clickFolder(View &view, int folderId)
    {
        QTreeWidgetItem *item = folderItem(view, folderId);
        ASSERT_NE(item, nullptr);
        view.sidePane()->setCurrentItem(item);
        view.sidePane()->itemClicked(item);
    }
    static QTreeWidgetItem *row(const View &view, int messageId)
    {
        for (int index = 0; index < view.mainPane()->topLevelItemCount(); ++index) {
            QTreeWidgetItem *item = view.mainPane()->topLevelItem(index);
            if (editedOf(item).message_id() == messageId)
                return item;
        }
        return nullptr;
    }
    static void click(View &view, QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        view.mainPane()->setCurrentItem(item);
        emit view.mainPane()->itemClicked(item, 0);
    }
    // Toggles a permission box of the row (0 view ... 8 forward) and clicks it, as the user does.
    static void toggle(View &view, int messageId, int box)
    {
        QTreeWidgetItem *item = testsupport::treeItem(row(view, messageId), {0, box});
        ASSERT_NE(item, nullptr) << "message " << messageId << ", box " << box;
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        click(view, item);
    }

    template <class Request> std::vector<Request> sent(int code, std::optional<int> minor = std::nullopt)
    {
        return testsupport::receivedRequests<Request>(*peer, code, minor);
    }
    // The listing requests in the order they reached the peer (the list's own addressee reads
    // and the preview's chain reads left out).
    std::vector<int> listingOrder()
    {
        std::vector<int> order;
        for (const testsupport::PeerConnection &connection : peer->received()) {
            if (!connection.decrypted)
                continue;
            if (connection.majorOpcode == 45) {
                order.push_back(45);
            } else if (connection.majorOpcode == 46) {
                yvex::data::SelectMessageRequest request;
                if (request.ParseFromString(connection.payload) && !request.has_message_chain_id())
                    order.push_back(46);
            } else if (connection.majorOpcode == 47) {
                yvex::data::SelectMessageUserRequest request;
                if (request.ParseFromString(connection.payload) &&
                    !request.has_message_user_message_id())
                    order.push_back(47);
            }
        }
        return order;
    }
    int mode(const View &view, View::ModeName name) const { return view.modeNumber(name); }
    // Answers the next input dialog with this text.
    void answerText(const QString &text)
    {
        answerer.answer([text](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(text);
            dialog->accept();
        });
    }

    static std::int32_t bob;
    std::unique_ptr<ApplicationComponent> application;
    OpenProbe *probe = nullptr;
    QPointer<AbstractViewWindow> sender;
    ModalAnswerer answerer;
};
std::int32_t MessageBrowserTest::bob = 0;

TEST_F(MessageBrowserTest, EachRequestOpensOneMoreEmptyBrowser)
{
    View *first = open();
    View *second = open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(browsers().size(), 2u);
    EXPECT_EQ(first->windowTitle(), "Message Browser [127.0.0.1]");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->mainPane()->topLevelItemCount(), 0);
    EXPECT_EQ(first->sidePane()->topLevelItemCount(), 1);
    EXPECT_EQ(first->sidePane()->rootMessageFolderItem()->childCount(), 0);
    EXPECT_EQ(first->getMode(), mode(*first, View::ModeStart));
    std::vector<int> enabled;
    for (int action = 0; action < View::ActionCount; ++action)
        if (first->action(static_cast<View::Action>(action))->isEnabled())
            enabled.push_back(action);
    EXPECT_EQ(enabled, (std::vector<int>{View::RefreshAction, View::ViewPermissionsAction,
                                         View::OptionsAction, View::CloseAction, View::AboutAction}));
    EXPECT_TRUE(listingOrder().empty());
    // The bus reaches each: a reply to a request of the first fills only the first.
    clickRoot(*first);
    EXPECT_EQ(first->mainPane()->topLevelItemCount(), 4);
    EXPECT_EQ(second->mainPane()->topLevelItemCount(), 0);
}

TEST_F(MessageBrowserTest, EachModeSetsTheActionsAsItsChainSays)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    // NewMessageFolder, NewMessage, Save, SaveAll, EditMessageFolder, EditMessage,
    // DeleteMessageFolder, DeleteMessage, SearchMessages, Refresh, ViewPermissions.
    const struct
    {
        View::ModeName mode;
        const char *states;
    } modes[] = {
        {View::ModeStart, "00000000011"},
        {View::ModeMessagesSelected, "11000000111"},
        {View::ModeMessageFolderSelected, "11001010111"},
        {View::ModeMessageFolderDeleted, "11000000011"},
        {View::ModeMessageSelected, "11000101101"},
        {View::ModeMessageModified, "11110101101"},
        {View::ModeMessageReverted, "11110101101"},
        {View::ModeMessageDeleted, "11000000101"},
        {View::ModeMessageSaved, "11010101101"},
        {View::ModeMessagesSaved, "11000101111"},
    };
    for (const auto &row : modes) {
        SCOPED_TRACE(View::modeName(row.mode));
        // From the most permissive state, so that a value a mode fails to set shows.
        for (int action = 0; action < View::ModalActionCount; ++action)
            view->action(static_cast<View::Action>(action))->setEnabled(true);
        view->setMode(mode(*view, row.mode));
        EXPECT_EQ(view->getMode(), mode(*view, row.mode));
        std::string states;
        for (int action = 0; action < View::ModalActionCount; ++action)
            states += view->action(static_cast<View::Action>(action))->isEnabled() ? '1' : '0';
        EXPECT_EQ(states, row.states);
        for (const View::Action always : {View::OptionsAction, View::CloseAction, View::AboutAction})
            EXPECT_TRUE(view->action(always)->isEnabled());
    }
}

TEST_F(MessageBrowserTest, ListingSendsTheSelectsOfTheActivationMode)
{
    const struct
    {
        const char *name;
        std::optional<int> stored;
        bool rootOnly;
        QStringList listed;
    } cases[] = {
        {"nothing stored", std::nullopt, false, {"Budget", "Figures", "Plan", "RE: Budget"}},
        {"all messages", 0, false, {"Budget", "Figures", "Plan", "RE: Budget"}},
        {"only those in no folder", 1, true, {"Budget", "RE: Budget"}},
        {"an unknown mode", 7, false, {"Budget", "Figures", "Plan", "RE: Budget"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Settings().remove(QStringLiteral("MessageBrowser"));
        if (c.stored)
            Settings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), *c.stored);
        View *view = open();
        ASSERT_NE(view, nullptr);
        peer->clearReceived();
        clickRoot(*view);
        EXPECT_EQ(listingOrder(), (std::vector<int>{45, 46, 47}));
        const auto folders = sent<yvex::data::SelectMessageFolderRequest>(45);
        ASSERT_EQ(folders.size(), 1u);
        EXPECT_EQ(folders[0].message_folder_user_id(), me);
        EXPECT_EQ(folders[0].message_folder_parent_id(), root);
        std::vector<yvex::data::SelectMessageRequest> own;
        for (const auto &request : sent<yvex::data::SelectMessageRequest>(46))
            if (!request.has_message_chain_id())
                own.push_back(request);
        std::vector<yvex::data::SelectMessageUserRequest> received;
        for (const auto &request : sent<yvex::data::SelectMessageUserRequest>(47))
            if (!request.has_message_user_message_id())
                received.push_back(request);
        ASSERT_EQ(own.size(), 1u);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(own[0].message_user_id(), me);
        EXPECT_EQ(received[0].message_user_user_id(), me);
        EXPECT_EQ(own[0].has_message_folder_id(), c.rootOnly);
        EXPECT_EQ(received[0].has_message_user_message_folder_id(), c.rootOnly);
        if (c.rootOnly) {
            EXPECT_EQ(own[0].message_folder_id(), root);
            EXPECT_EQ(received[0].message_user_message_folder_id(), root);
        }
        EXPECT_EQ(subjects(*view), c.listed);
        EXPECT_EQ(folderNames(*view), (QStringList{"Projects", "Travel"}));
        EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSelected));
        // The received rows are the user's copies.
        EXPECT_TRUE(editedOf(row(*view, 11)).message_user_is_recipient());
        EXPECT_FALSE(editedOf(row(*view, 1)).message_user_is_recipient());
        delete view;
    }
}

TEST_F(MessageBrowserTest, AFolderListsItsOwnAndReceivedMessagesInTheSenderAlone)
{
    View *first = open();
    ASSERT_NE(first, nullptr);
    View *second = open();
    ASSERT_NE(second, nullptr);
    clickRoot(*first);
    clickRoot(*second);
    peer->clearReceived();
    clickFolder(*first, projects);
    EXPECT_EQ(listingOrder(), (std::vector<int>{46, 47}));
    const auto own = sent<yvex::data::SelectMessageRequest>(46);
    const auto received = sent<yvex::data::SelectMessageUserRequest>(47);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own[0].message_folder_id(), projects);
    bool folderRead = false;
    for (const auto &request : received)
        folderRead |= request.has_message_user_message_folder_id() &&
                      request.message_user_message_folder_id() == projects;
    EXPECT_TRUE(folderRead);
    EXPECT_EQ(subjects(*first), (QStringList{"Figures", "Plan"}));
    EXPECT_EQ(folderNames(*first), (QStringList{"Projects", "Travel"})); // the tree keeps its items
    EXPECT_EQ(first->getMode(), mode(*first, View::ModeMessageFolderSelected));
    // The other browser still shows the root.
    EXPECT_EQ(subjects(*second), (QStringList{"Budget", "Figures", "Plan", "RE: Budget"}));
}

TEST_F(MessageBrowserTest, AFirstClickPreviewsAndASecondOneOpens)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    // A second click follows the preview's trial, however long a slower build takes.
    view->setClickInterval(600000);
    clickRoot(*view);
    ASSERT_NE(row(*view, 11), nullptr);

    // A received message: the preview shows it with the message it answers; the copy keeps the
    // whole chain.
    click(*view, row(*view, 11));
    ASSERT_TRUE(testsupport::trialsDecided());
    const QString preview = view->pane()->toPlainText();
    EXPECT_TRUE(preview.contains("Body of RE: Budget")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("Body of Budget")) << preview.toStdString();
    EXPECT_EQ(view->clickedMessage().message_id(), 11);
    EXPECT_FALSE(view->clickedMessage().message_chain_cache().empty());
    EXPECT_TRUE(probe->opens.empty());
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSaved));
    click(*view, row(*view, 11));
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(probe->opens[0].major, -43);
    EXPECT_EQ(probe->opens[0].message.message_id(), 11);
    EXPECT_EQ(probe->opens[0].message.message_chain_cache(), view->clickedMessage().message_chain_cache());

    // An own message: the copy keeps the chain it answers (none here); A, B, B opens B.
    probe->opens.clear();
    click(*view, row(*view, 2));
    click(*view, row(*view, 1));
    EXPECT_TRUE(view->clickedMessage().has_message_parent_chain_cache());
    EXPECT_TRUE(probe->opens.empty());
    click(*view, row(*view, 1));
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(probe->opens[0].major, -41);
    EXPECT_EQ(probe->opens[0].message.message_id(), 1);
    EXPECT_EQ(probe->opens[0].message.message_subject(), "Budget");

    // A second click on one of its permission rows opens nothing.
    probe->opens.clear();
    click(*view, row(*view, 2));
    click(*view, testsupport::treeItem(row(*view, 2), {0}));
    click(*view, testsupport::treeItem(row(*view, 2), {0, 3}));
    EXPECT_TRUE(probe->opens.empty());

    // After the interval a click previews again and opens nothing.
    view->setClickInterval(1);
    click(*view, row(*view, 12));
    EXPECT_TRUE(testsupport::waitUntil(
        "the click to be forgotten", [view] { return !view->clickedMessage().has_message_id(); }));
    view->pane()->clear();
    click(*view, row(*view, 12));
    EXPECT_TRUE(probe->opens.empty());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(view->pane()->toPlainText().contains("Body of Figures"));

    // Moving through the list clears the preview.
    view->mainPane()->setCurrentItem(row(*view, 1));
    EXPECT_TRUE(view->pane()->toPlainText().isEmpty());
}

// A received message whose body is longer than a pane keeps: the preview shows it cut and says
// so, and the copy a second click opens carries no chain as if whole, so that the reader reads it
// again and knows what was cut.
TEST_F(MessageBrowserTest, APreviewOfABodyCutSaysSoAndKeepsNoChainAsWhole)
{
    // The limits the program ships with, as long again as a sanitizer build needs.
    const testsupport::TrialLimits limits(testsupport::shippedLimits());
    QJsonObject longer = message(14, bob, root, "Minutes", 14);
    QString body;
    while (body.size() < BodyLayout::maximumCharacters)
        body += QStringLiteral("<p>the minutes of the meeting</p>");
    longer.insert("message_body", body + QStringLiteral("<p>LAST WORDS</p>"));
    peer->seed("messages", QJsonArray{longer});
    peer->seed("received_messages", QJsonArray{copy(longer, root)});
    View *view = open();
    ASSERT_NE(view, nullptr);
    view->setClickInterval(600000);
    clickRoot(*view);
    click(*view, row(*view, 14));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(view->pane()->toPlainText().contains(QStringLiteral("the minutes of the meeting")));
    EXPECT_FALSE(view->pane()->toPlainText().contains(QStringLiteral("LAST WORDS")));
    EXPECT_TRUE(testsupport::saysComposedCut(view->pane()->notice()))
        << view->pane()->notice().toStdString();
    EXPECT_FALSE(view->clickedMessage().has_message_chain_cache());
    click(*view, row(*view, 14));
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(probe->opens[0].major, -43);
    EXPECT_FALSE(probe->opens[0].message.has_message_chain_cache());
}

TEST_F(MessageBrowserTest, RefreshAndViewPermissions)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    view->sidePane()->clearSelection();
    view->viewRefresh();
    EXPECT_TRUE(listingOrder().empty());
    EXPECT_TRUE(view->sidePane()->rootMessageFolderItem()->isSelected());
    EXPECT_TRUE(view->mainPane()->isVisible());

    // Refresh lists what the tree has selected.
    view->viewRefresh();
    EXPECT_EQ(listingOrder(), (std::vector<int>{45, 46, 47}));
    const auto expanded = [view] {
        int open = 0;
        for (int index = 0; index < view->mainPane()->topLevelItemCount(); ++index)
            open += view->mainPane()->topLevelItem(index)->isExpanded() ? 1 : 0;
        return open;
    };
    EXPECT_EQ(expanded(), 0);
    view->action(View::ViewPermissionsAction)->trigger();
    EXPECT_EQ(expanded(), 4);
    QTreeWidgetItem *permissions = testsupport::treeItem(*view->mainPane(), {0, 0});
    ASSERT_NE(permissions, nullptr);
    EXPECT_TRUE(permissions->isExpanded());
    clickFolder(*view, projects);
    EXPECT_EQ(expanded(), 1); // the own row follows the action; the received row comes after
    view->action(View::ViewPermissionsAction)->trigger();
    EXPECT_EQ(expanded(), 0);
}

TEST_F(MessageBrowserTest, EachOperationSendsItsRequest)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    const auto cancelDialog = [this] {
        answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    };
    yvex::data::MessageFolder plans;
    plans.set_message_folder_id(projects);
    plans.set_message_folder_name("Projects");
    yvex::data::MessageFolder trips;
    trips.set_message_folder_id(travel);
    trips.set_message_folder_name("Travel");

    // A new folder: the whole record, the name as typed.
    peer->clearReceived();
    answerText(" New folder ");
    view->newMessageFolder(root);
    const auto inserted = sent<yvex::data::InsertMessageFolderRequest>(29, 1);
    ASSERT_EQ(inserted.size(), 1u);
    const yvex::data::MessageFolder &folder = inserted[0].message_folder();
    EXPECT_FALSE(folder.has_message_folder_id());
    EXPECT_EQ(folder.message_folder_user_id(), me);
    EXPECT_EQ(folder.message_folder_parent_id(), root);
    EXPECT_EQ(folder.message_folder_name(), " New folder ");
    EXPECT_TRUE(folder.has_message_folder_description());
    EXPECT_EQ(folder.message_folder_properties(), 0);
    EXPECT_GE(folder.message_folder_creation_date().size(), 19u); // timestamp text, UTC
    const yvex::data::SecurityDescriptor &descriptor = folder.message_folder_security_descriptor();
    EXPECT_EQ(descriptor.active(), 1);
    EXPECT_TRUE(descriptor.has_active_region());
    EXPECT_EQ(descriptor.active_from(), "00:00:00");
    EXPECT_EQ(descriptor.active_to(), "00:00:00");
    EXPECT_TRUE(descriptor.has_password());
    EXPECT_EQ(descriptor.password(), "");
    EXPECT_EQ(descriptor.permissions(), 0);
    EXPECT_EQ(descriptor.session_duration(), 0);
    EXPECT_EQ(descriptor.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_EQ(descriptor.expiration_action(), 0);

    // A rename: the id and the name alone.
    peer->clearReceived();
    answerText("Ventures");
    view->editMessageFolder(plans);
    const auto renamed = sent<yvex::data::UpdateMessageFolderRequest>(60, 1);
    ASSERT_EQ(renamed.size(), 1u);
    yvex::data::MessageFolder expected;
    expected.set_message_folder_id(projects);
    expected.set_message_folder_name("Ventures");
    EXPECT_EQ(renamed[0].message_folder().SerializeAsString(), expected.SerializeAsString());

    // Cancelled or empty dialogs and cancelled questions send nothing.
    peer->clearReceived();
    cancelDialog();
    view->newMessageFolder(root);
    answerText("");
    view->newMessageFolder(root);
    answerText("");
    view->editMessageFolder(plans);
    answerer.answerMessageBox(QMessageBox::Cancel);
    view->deleteMessageFolder(plans);
    answerer.answerMessageBox(QMessageBox::Cancel);
    view->deleteMessage(editedOf(row(*view, 1)));
    cancelDialog();
    view->newMessage(root);
    EXPECT_TRUE(peer->received().empty());
    EXPECT_EQ(answerer.pending(), 0u);

    // A folder is deleted only on Ok to the question that names it, Cancel being the default.
    answerer.answerMessageBox(QMessageBox::Ok);
    view->deleteMessageFolder(trips);
    const auto deletedFolders = sent<yvex::data::DeleteMessageFolderRequest>(14, 1);
    ASSERT_EQ(deletedFolders.size(), 1u);
    EXPECT_EQ(deletedFolders[0].message_folder_id(), travel);
    const testsupport::SeenMessageBox &question = answerer.messageBoxes().back();
    EXPECT_EQ(question.text, "Are you sure you want to delete this folder?");
    EXPECT_EQ(question.informativeShown, "Travel");
    EXPECT_EQ(question.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(question.icon, QMessageBox::Question);

    // Deleting an own message sends 15 without the user; a received one 16 for the user's copy.
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Ok);
    view->deleteMessage(editedOf(row(*view, 1)));
    answerer.answerMessageBox(QMessageBox::Ok);
    view->deleteMessage(editedOf(row(*view, 11)));
    const auto deleted = sent<yvex::data::DeleteMessageRequest>(15, 1);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].message_id(), 1);
    EXPECT_EQ(deleted[0].message_subject(), "Budget");
    EXPECT_FALSE(deleted[0].has_message_user_id());
    const auto deletedCopies = sent<yvex::data::DeleteMessageUserRequest>(16, 1);
    ASSERT_EQ(deletedCopies.size(), 1u);
    EXPECT_EQ(deletedCopies[0].message_user_message_id(), 11);
    EXPECT_EQ(deletedCopies[0].message_user_user_id(), me);
    EXPECT_EQ(answerer.messageBoxes().back().text, "Are you sure you want to delete this message?");
    EXPECT_EQ(answerer.messageBoxes().back().title, "Delete Message");

    // Moves: 61/-25 with the id and the folder alone; 62/-25 with the three copy fields. (Travel
    // is gone by now: they go into the root folder.)
    peer->clearReceived();
    view->moveMessage(editedOf(row(*view, 2)), root);
    view->moveMessage(editedOf(row(*view, 12)), root);
    const auto moved = sent<yvex::data::UpdateMessageRequest>(61, -25);
    ASSERT_EQ(moved.size(), 1u);
    yvex::data::Message move;
    move.set_message_id(2);
    move.set_message_folder_id(root);
    // The server component stamps the modification date into every 61.
    yvex::data::Message movedRecord = moved[0].message();
    EXPECT_TRUE(movedRecord.has_message_modification_date());
    movedRecord.clear_message_modification_date();
    EXPECT_EQ(movedRecord.SerializeAsString(), move.SerializeAsString());
    const auto movedCopies = sent<yvex::data::UpdateMessageUserRequest>(62, -25);
    ASSERT_EQ(movedCopies.size(), 1u);
    yvex::data::Message copyMove;
    copyMove.set_message_user_message_id(12);
    copyMove.set_message_user_user_id(me);
    copyMove.set_message_user_message_folder_id(root);
    EXPECT_EQ(movedCopies[0].message().SerializeAsString(), copyMove.SerializeAsString());

    // A save sends the row's whole edited message (the server stamps the modification date).
    clickRoot(*view);
    peer->clearReceived();
    toggle(*view, 2, 8);
    EXPECT_TRUE(view->action(View::SaveAction)->isEnabled());
    view->action(View::SaveAction)->trigger();
    const auto saved = sent<yvex::data::UpdateMessageRequest>(61, 1);
    ASSERT_EQ(saved.size(), 1u);
    yvex::data::Message whole = editedOf(row(*view, 2));
    EXPECT_EQ(saved[0].message().message_id(), 2);
    EXPECT_EQ(saved[0].message().message_subject(), "Plan");
    EXPECT_EQ(saved[0].message().message_body(), "<p>Body of Plan</p>");
    const int changed = readable ^ (1 << messagelist::permissionRows[8].bit);
    EXPECT_EQ(saved[0].message().message_security_descriptor().permissions(), changed);
    EXPECT_EQ(whole.message_security_descriptor().permissions(), changed);
    EXPECT_FALSE(saved[0].message().message_modification_date().empty());
    EXPECT_FALSE(view->mainPane()->isMessageModified());
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSaved));
}

TEST_F(MessageBrowserTest, ANewMessageReachesEveryBrowserAndOpensInTheSenderAlone)
{
    ASSERT_TRUE(Registry::instance().user().user_security_descriptor().has_password());
    View *atFolder = open();
    ASSERT_NE(atFolder, nullptr);
    View *atOther = open();
    ASSERT_NE(atOther, nullptr);
    View *atRoot = open();
    ASSERT_NE(atRoot, nullptr);
    clickRoot(*atFolder);
    clickFolder(*atFolder, projects);
    clickRoot(*atOther);
    clickFolder(*atOther, travel);
    clickRoot(*atRoot);
    peer->clearReceived();
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<CreateMessageDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->generalTab()->subjectEdit(), "  Launch  ");
        dialog->userTab()->checkBoxes().at(2)->click(); // forward
        dialog->okButton()->click();
    });
    atFolder->newMessage(projects);

    const auto inserted = sent<yvex::data::InsertMessageRequest>(30, 1);
    ASSERT_EQ(inserted.size(), 1u);
    const yvex::data::Message &message = inserted[0].message();
    EXPECT_EQ(message.message_subject(), "Launch");
    EXPECT_EQ(message.message_folder_id(), projects);
    EXPECT_EQ(message.message_user_id(), me);
    EXPECT_EQ(message.message_sender().user_id(), me);
    EXPECT_EQ(message.message_sender().user_first_name(), "Ada");
    EXPECT_EQ(message.message_sender().user_last_name(), "Lovelace");
    // The sender's record goes without his password verifier.
    EXPECT_FALSE(message.message_sender().user_security_descriptor().has_password());
    EXPECT_EQ(message.message_security_descriptor().permissions(), readable | (1 << 10));
    // The writer's defaults.
    EXPECT_EQ(message.message_parent_id(), -2147483647);
    EXPECT_EQ(message.message_security_descriptor().expiration_date(), "9999-12-31 00:00:00");
    EXPECT_GE(message.message_creation_date().size(), 19u);
    EXPECT_FALSE(message.has_message_user_is_recipient());

    for (View *view : {atFolder, atOther, atRoot})
        EXPECT_TRUE(subjects(*view).contains("Launch"));
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(probe->opens[0].major, -41);
    EXPECT_EQ(probe->opens[0].message.message_subject(), "Launch");
    EXPECT_GT(probe->opens[0].message.message_id(), 0);
    // The sender let go of the pointer when its reply handling ended.
    EXPECT_EQ(View::activeView(), nullptr);
}

TEST_F(MessageBrowserTest, SavingAsksOnceAndSavesTheChangedOwnRowsInOrder)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    toggle(*view, 1, 8); // changed
    toggle(*view, 2, 8); // changed
    toggle(*view, 2, 3);
    toggle(*view, 2, 3); // changed and changed back: still changed by box 8
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageModified));
    EXPECT_TRUE(view->action(View::SaveAllAction)->isEnabled());

    // No keeps the changes.
    answerer.answerMessageBox(QMessageBox::No);
    view->saveAllMessages();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].title, "Save Permissions");
    EXPECT_EQ(answerer.messageBoxes()[0].text, "Save permissions?");
    EXPECT_EQ(answerer.messageBoxes()[0].defaultButton, QMessageBox::No);
    const QStringList listed = answerer.messageBoxes()[0].informativeShown.split('\n');
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains("Budget"));
    EXPECT_TRUE(listed.contains("Plan"));
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageReverted));
    EXPECT_TRUE(view->mainPane()->isMessageModified());
    EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());

    // Yes saves both, in list order.
    const std::vector<int> order = listOrder(*view, {1, 2});
    ASSERT_EQ(order.size(), 2u);
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Yes);
    view->saveAllMessages();
    const auto saved = sent<yvex::data::UpdateMessageRequest>(61, 1);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].message().message_id(), order[0]);
    EXPECT_EQ(saved[1].message().message_id(), order[1]);
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSaved));
    EXPECT_FALSE(view->mainPane()->isMessageModified());
    // The preview shows the last saved message, its chain read once for the whole save.
    std::size_t chainReads = 0;
    for (const auto &read : sent<yvex::data::SelectMessageRequest>(46))
        chainReads += read.has_message_chain_id() ? 1 : 0;
    EXPECT_EQ(chainReads, 1u);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(
        view->pane()->toPlainText().contains(order[1] == 1 ? "Body of Budget" : "Body of Plan"));

    // A row changed and changed back is neither listed nor saved: nothing is asked.
    peer->clearReceived();
    toggle(*view, 1, 3);
    toggle(*view, 1, 3);
    view->saveAllMessages();
    EXPECT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());

    // A received row is never saved, even when its edited message differs.
    toggle(*view, 12, 8);
    view->saveMessage();
    EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
}

// Save, Edit and Delete take the highlighted message row: the highlighted one when the keyboard
// left another row current without selecting it, and none when the highlight was let go
// (Ctrl+Space). The Save state after a save, this window's or another's, follows the highlighted
// row too: with both rows changed, the highlighted one saved and the current one not, Save is off.
TEST_F(MessageBrowserTest, TheMessageActionsTakeTheHighlightedRow)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    toggle(*view, 1, 8); // changed
    toggle(*view, 2, 8); // changed
    MessageBrowserMainPaneTreeWidget *list = view->mainPane();
    const auto highlightTwoWithOneCurrent = [&] {
        list->setCurrentItem(row(*view, 2));
        list->selectionModel()->setCurrentIndex(list->indexFromItem(row(*view, 1)),
                                                QItemSelectionModel::NoUpdate);
    };
    highlightTwoWithOneCurrent();
    ASSERT_TRUE(view->action(View::SaveAction)->isEnabled());
    view->action(View::SaveAction)->trigger();
    const auto saved = sent<yvex::data::UpdateMessageRequest>(61, 1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].message().message_id(), 2);
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageSaved));
    EXPECT_FALSE(view->action(View::SaveAction)->isEnabled());
    EXPECT_TRUE(view->action(View::SaveAllAction)->isEnabled());

    // Another window saves the highlighted row's message while this window has it changed again.
    toggle(*view, 2, 3);
    highlightTwoWithOneCurrent();
    ASSERT_TRUE(view->mainPane()->isMessageModified(row(*view, 2)));
    yvex::data::UpdateMessageRequest elsewhere;
    *elsewhere.mutable_message() = savedOf(row(*view, 2));
    emit sender->deliverRequest(61, 1, elsewhere.SerializeAsString());
    EXPECT_FALSE(view->mainPane()->isMessageModified(row(*view, 2)));
    EXPECT_TRUE(view->mainPane()->isMessageModified(row(*view, 1)));
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageSaved));
    EXPECT_FALSE(view->action(View::SaveAction)->isEnabled());

    highlightTwoWithOneCurrent();
    probe->opens.clear();
    ASSERT_TRUE(view->action(View::EditMessageAction)->isEnabled());
    view->action(View::EditMessageAction)->trigger();
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(probe->opens[0].message.message_id(), 2);

    list->setCurrentItem(row(*view, 2));
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(list->selectedItems().isEmpty());
    probe->opens.clear();
    peer->clearReceived();
    const std::size_t boxes = answerer.messageBoxes().size();
    view->action(View::EditMessageAction)->trigger();
    view->action(View::DeleteMessageAction)->trigger();
    EXPECT_TRUE(probe->opens.empty());
    EXPECT_EQ(answerer.messageBoxes().size(), boxes);
    EXPECT_TRUE(sent<yvex::data::DeleteMessageRequest>(15).empty());
}

// Another client changes the subject, body or folder of messages while this browser saves the
// permissions changed in their rows: each update is the message as the server holds it then, with
// only the row's permissions. A message gone is not saved and its row leaves the list; a read that
// fails saves nothing, and the rows keep their changes. Each case saves one row (Save) and three
// (Save All).
TEST_F(MessageBrowserTest, ASavedRowWritesOnlyItsPermissions)
{
    // Budget with a new subject and body, Plan moved to Travel, Agenda as listed.
    QJsonObject budget = message(1, me, root, "Budget (final)", 1);
    budget.insert("message_body", "<p>Final</p>");
    const QJsonArray elsewhere{budget, message(2, me, travel, "Plan", 2),
                               message(3, me, root, "Agenda", 3)};
    enum class Server
    {
        ChangedElsewhere,
        BudgetGone,
        Unreadable,
        Unanswered
    };
    const struct
    {
        const char *name;
        Server server;
        const char *said; // the warning; null: every row saved
    } servers[] = {
        {"changed elsewhere", Server::ChangedElsewhere, nullptr},
        {"Budget deleted elsewhere", Server::BudgetGone,
         "Could not save the permissions of the messages: the message is no longer on the server."},
        {"unreadable", Server::Unreadable,
         "Could not save the permissions of the messages: the server's answer could not be read."},
        {"unanswered", Server::Unanswered,
         "Could not save the permissions of the messages: the server was not reached or did not "
         "answer."},
    };
    const struct
    {
        const char *name;
        std::set<int> changed; // the rows whose permissions change
        bool all;              // Save All; else Save of the highlighted row
    } roads[] = {{"save", {1}, false}, {"save all", {1, 2, 3}, true}};
    for (const auto &road : roads) {
        for (const auto &server : servers) {
            SCOPED_TRACE(std::string(road.name) + ", " + server.name);
            seedStore();
            peer->seed("messages", QJsonArray{message(3, me, root, "Agenda", 3)});
            QPointer<View> view = open();
            ASSERT_NE(view, nullptr);
            clickRoot(*view);
            for (const int id : road.changed)
                toggle(*view, id, 8); // forward: 0x381 becomes 0x781
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
            QJsonArray held = elsewhere;
            if (server.server == Server::BudgetGone)
                held.removeFirst();
            peer->seed("messages", held);
            if (server.server == Server::Unreadable)
                peer->setBehaviour(testsupport::PeerBehaviour().tamperTag().major(46).count(1));
            else if (server.server == Server::Unanswered)
                peer->setBehaviour(testsupport::PeerBehaviour().cutAfter(0).major(46).count(1));
            if (road.all)
                answerer.answerMessageBox(QMessageBox::Yes);
            if (server.said != nullptr)
                answerer.answerMessageBox();
            const std::size_t boxes = answerer.messageBoxes().size();
            peer->clearReceived();
            if (road.all)
                view->saveAllMessages();
            else
                view->saveMessage();
            peer->resetBehaviour();
            ASSERT_FALSE(view.isNull());
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            QStringList warnings; // the boxes after Save All's question
            for (std::size_t box = boxes + (road.all ? 1 : 0); box < answerer.messageBoxes().size();
                 ++box)
                warnings << answerer.messageBoxes()[box].text;
            EXPECT_EQ(warnings, server.said != nullptr ? QStringList{server.said} : QStringList());

            // What was written: the server's message with the row's permissions.
            std::set<int> saved;
            for (const auto &update : sent<yvex::data::UpdateMessageRequest>(61, 1)) {
                const yvex::data::Message &written = update.message();
                saved.insert(written.message_id());
                EXPECT_EQ(written.message_security_descriptor().permissions(), 0x781);
                for (const QJsonValue &value : held) {
                    const QJsonObject server = value.toObject();
                    if (server["message_id"].toInt() != written.message_id())
                        continue;
                    EXPECT_EQ(written.message_subject(),
                              server["message_subject"].toString().toStdString());
                    EXPECT_EQ(written.message_body(),
                              server["message_body"].toString().toStdString());
                    EXPECT_EQ(written.message_folder_id(), server["message_folder_id"].toInt());
                }
            }
            std::set<int> expected;
            if (server.server == Server::ChangedElsewhere)
                expected = road.changed;
            else if (server.server == Server::BudgetGone)
                expected = std::set<int>(road.changed.upper_bound(1), road.changed.end());
            EXPECT_EQ(saved, expected);
            for (const int id : road.changed) {
                const bool gone = server.server == Server::BudgetGone && id == 1;
                ASSERT_EQ(row(*view, id) == nullptr, gone) << id;
                if (!gone) {
                    EXPECT_EQ(view->mainPane()->isMessageModified(row(*view, id)),
                              expected.count(id) == 0)
                        << id;
                }
            }
            testsupport::deleteTopLevelWindows<View>();
        }
    }

    // The rows of one folder are read again in one exchange, however many they are.
    seedStore();
    peer->seed("messages",
               QJsonArray{message(3, me, root, "Agenda", 3), message(4, me, root, "Memo", 4)});
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    for (const int id : {1, 3, 4})
        toggle(*view, id, 8);
    answerer.answerMessageBox(QMessageBox::Yes);
    peer->clearReceived();
    view->saveAllMessages();
    std::size_t reads = 0;
    for (const auto &read : sent<yvex::data::SelectMessageRequest>(46))
        reads += read.has_message_chain_id() ? 0 : 1;
    EXPECT_EQ(reads, 1u);
    EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61, 1).size(), 3u);
    EXPECT_FALSE(view->mainPane()->isMessageModified());
}

TEST_F(MessageBrowserTest, ClosingWithChangedPermissionsAsksToSave)
{
    QPointer<View> view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    toggle(*view, 1, 8);
    answerer.answerMessageBox(QMessageBox::Yes);
    view->close();
    EXPECT_TRUE(
        testsupport::waitUntil("the browser to be deleted", [&view] { return view.isNull(); }));
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].informativeShown, "Budget");
    EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61, 1).size(), 1u);
    // The browser named by the class-wide pointer is gone: no browser is the active view.
    EXPECT_EQ(View::activeView(), nullptr);
}

// A browser with changed permissions asks whether to save them before it lists another folder;
// it goes while it asks (deleted, as a window that holds a dialog can be): nothing of the browser
// or its folder tree is touched afterwards, and nothing is saved or listed.
TEST_F(MessageBrowserTest, ABrowserGoneWhileItAsksBeforeListingIsTouchedNoMore)
{
    const struct
    {
        const char *name;
        std::function<void(View &)> click;
    } roads[] = {
        {"a folder clicked", [](View &view) { clickFolder(view, projects); }},
        {"the messages clicked", [](View &view) { clickRoot(view); }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        QPointer<View> view = open();
        ASSERT_NE(view, nullptr);
        clickRoot(*view);
        toggle(*view, 1, 8);
        ASSERT_TRUE(view->mainPane()->isMessageModified());
        peer->clearReceived();
        answerer.answerByDeleting(view.data());
        road.click(*view);
        EXPECT_TRUE(view.isNull());
        EXPECT_EQ(answerer.pending(), 0u);
        testsupport::runPostedEvents();
        EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
        EXPECT_TRUE(listingOrder().empty());
        delete view.data();
    }
}

// A permission box toggled from the keyboard edits the message as a click does: the row is
// modified, Save is offered, and closing asks to save it; toggled back, nothing is left to save.
// Refreshing the row from the server shows its boxes without taking them for an edit.
TEST_F(MessageBrowserTest, APermissionBoxToggledFromTheKeyboardIsAnEdit)
{
    QPointer<View> view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    const int forward = 8;
    QTreeWidgetItem *box = testsupport::treeItem(row(*view, 1), {0, forward});
    ASSERT_NE(box, nullptr);
    const int bit = 1 << messagelist::permissionRows[forward].bit;
    const int before = editedOf(row(*view, 1)).message_security_descriptor().permissions();
    view->mainPane()->expandAll();
    view->mainPane()->setCurrentItem(box);

    QTest::keyClick(view->mainPane(), Qt::Key_Space);
    EXPECT_NE(box->checkState(0), (before & bit) != 0 ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(editedOf(row(*view, 1)).message_security_descriptor().permissions(), before ^ bit);
    EXPECT_TRUE(view->mainPane()->isMessageModified());
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageModified));
    EXPECT_TRUE(view->action(View::SaveAction)->isEnabled());

    QTest::keyClick(view->mainPane(), Qt::Key_Space);
    EXPECT_EQ(editedOf(row(*view, 1)).message_security_descriptor().permissions(), before);
    EXPECT_FALSE(view->mainPane()->isMessageModified());
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSaved));

    // Another window's save of two other bits reaches the row: shown, not edited.
    yvex::data::Message stored = savedOf(row(*view, 1));
    const int others = (1 << messagelist::permissionRows[1].bit) | (1 << messagelist::permissionRows[2].bit);
    stored.mutable_message_security_descriptor()->set_permissions(before ^ others);
    view->mainPane()->updateMessageItem(stored);
    EXPECT_EQ(editedOf(row(*view, 1)).message_security_descriptor().permissions(), before ^ others);
    EXPECT_FALSE(view->mainPane()->isMessageModified());
    EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessagesSaved));

    QTest::keyClick(view->mainPane(), Qt::Key_Space);
    answerer.answerMessageBox(QMessageBox::No);
    view->close();
    EXPECT_TRUE(
        testsupport::waitUntil("the browser to be deleted", [&view] { return view.isNull(); }));
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].informativeShown, "Budget");
}

// A browser is the sender only while its own request is answered: after it opened a message (a
// local request that no reply answers), another window's new message is listed but not opened
// by it. A pointer left on a browser goes with the browser.
TEST_F(MessageBrowserTest, ABrowserIsTheSenderOnlyWhileItsRequestIsAnswered)
{
    QPointer<View> view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    click(*view, row(*view, 1));
    click(*view, row(*view, 1));
    ASSERT_EQ(probe->opens.size(), 1u);
    EXPECT_EQ(View::activeView(), nullptr);

    yvex::data::InsertMessageRequest insert;
    yvex::data::Message *elsewhere = insert.mutable_message();
    elsewhere->set_message_user_id(me);
    elsewhere->set_message_folder_id(root);
    elsewhere->set_message_subject("Elsewhere");
    emit sender->deliverRequest(30, 1, insert.SerializeAsString());
    EXPECT_TRUE(subjects(*view).contains("Elsewhere"));
    EXPECT_EQ(probe->opens.size(), 1u);

    View::setActiveView(view);
    delete view.data();
    EXPECT_EQ(View::activeView(), nullptr);
    View *later = open();
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(View::isActiveView(later));
}

// Leaving the list (another folder, the root item, Refresh, closing) saves the changed rows first.
// When one of them is not saved, the rows keep their changes, the list and the highlighted folder
// stay and the window stays open; the rows that were saved are saved. Answering No goes on and
// drops the changes. The list left is the root's or that of a folder under the root.
TEST_F(MessageBrowserTest, ASaveAllNotMadeKeepsTheRowsTheFolderAndTheWindow)
{
    const struct
    {
        const char *name;
        int shown; // the folder listed before the list is left
        std::function<void(View &)> leave;
    } roads[] = {
        {"another folder", root, [](View &view) { clickFolder(view, projects); }},
        {"the root item", root, [](View &view) { clickRoot(view); }},
        {"Refresh", root, [](View &view) { view.viewRefresh(); }},
        {"closing", root, [](View &view) { view.close(); }},
        {"another folder, from a folder under the root", projects,
         [](View &view) { clickFolder(view, travel); }},
        {"the root item, from a folder under the root", projects,
         [](View &view) { clickRoot(view); }},
    };
    const struct
    {
        const char *name;
        testsupport::PeerBehaviour behaviour;
        const char *warning;
        bool secondSaved;
    } failures[] = {
        {"both refused", testsupport::PeerBehaviour().status(4, 1).major(61),
         "The server refused to save the permissions of the messages.", false},
        {"both unanswered", testsupport::PeerBehaviour().cutAfter(0).major(61),
         "Could not save the permissions of the messages: the server was not reached or did not "
         "answer.",
         false},
        {"the first refused", testsupport::PeerBehaviour().status(4, 1).major(61).count(1),
         "The server refused to save the permissions of the messages.", true},
    };
    for (const auto &road : roads) {
        for (const auto &failure : failures) {
            SCOPED_TRACE(std::string(road.name) + ", " + failure.name);
            seedStore();
            // A second message of Ada's in Projects, beside Plan, for the rows that start there.
            if (road.shown == projects)
                peer->seed("messages", QJsonArray{message(3, me, projects, "Agenda", 3)});
            QPointer<View> view = open();
            ASSERT_NE(view, nullptr);
            clickRoot(*view);
            if (road.shown != root)
                clickFolder(*view, road.shown);
            QTreeWidgetItem *shownItem = road.shown == root
                                             ? view->sidePane()->rootMessageFolderItem()
                                             : folderItem(*view, road.shown);
            ASSERT_NE(shownItem, nullptr);
            const QStringList listed = road.shown == root
                                           ? QStringList{"Budget", "Figures", "Plan", "RE: Budget"}
                                           : QStringList{"Agenda", "Figures", "Plan"};
            const std::set<int> changed = road.shown == root ? std::set<int>{1, 2}
                                                             : std::set<int>{2, 3};
            ASSERT_EQ(subjects(*view), listed);
            for (const int id : changed)
                toggle(*view, id, 8);
            // The rows in list order: the first one is saved first.
            const std::vector<int> order = listOrder(*view, changed);
            ASSERT_EQ(order.size(), 2u);
            peer->clearReceived();
            peer->setBehaviour(failure.behaviour);
            answerer.answerMessageBox(QMessageBox::Yes);
            answerer.answerMessageBox(QMessageBox::Ok);
            const std::size_t boxes = answerer.messageBoxes().size();
            road.leave(*view);
            peer->resetBehaviour();
            QCoreApplication::processEvents();
            ASSERT_FALSE(view.isNull());
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(answerer.pending(), 0u);
            ASSERT_EQ(answerer.messageBoxes().size(), boxes + 2);
            EXPECT_EQ(answerer.messageBoxes().back().text, failure.warning);
            EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61, 1).size(), 2u);
            // Nothing was listed: the saves read their messages (46) first, but a listing also
            // reads the received messages (47), and the root's the folders (45).
            const std::vector<int> listing = listingOrder();
            EXPECT_EQ(std::count(listing.begin(), listing.end(), 45), 0);
            EXPECT_EQ(std::count(listing.begin(), listing.end(), 47), 0);
            EXPECT_EQ(subjects(*view), listed);
            EXPECT_EQ(view->mainPane()->currentMessageFolderId(), road.shown);
            // The folder listed is the one highlighted, not the one clicked.
            const auto highlighted = [&view] {
                QStringList names;
                for (const QTreeWidgetItem *item : view->sidePane()->selectedItems())
                    names << item->text(0);
                const QTreeWidgetItem *current = view->sidePane()->currentItem();
                return QStringLiteral("current %1, selected %2")
                    .arg(current != nullptr ? current->text(0) : QStringLiteral("none"),
                         names.join(QStringLiteral(", ")))
                    .toStdString();
            };
            EXPECT_EQ(highlighted(), QStringLiteral("current %1, selected %1")
                                         .arg(shownItem->text(0))
                                         .toStdString());
            EXPECT_TRUE(view->mainPane()->isMessageModified(row(*view, order[0])));
            EXPECT_EQ(view->mainPane()->isMessageModified(row(*view, order[1])),
                      !failure.secondSaved);
            EXPECT_TRUE(view->action(View::SaveAllAction)->isEnabled());

            // No goes on: the changes are dropped with the rows.
            peer->clearReceived();
            answerer.answerMessageBox(QMessageBox::No);
            road.leave(*view);
            EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
            if (std::string(road.name) == "closing") {
                EXPECT_TRUE(testsupport::waitUntil("the browser to be deleted",
                                                   [&view] { return view.isNull(); }));
            } else {
                EXPECT_FALSE(listingOrder().empty());
                EXPECT_FALSE(view->mainPane()->isMessageModified());
            }
            testsupport::deleteTopLevelWindows<AbstractViewWindow>();
            sender = new AbstractViewWindow;
            application->connectAbstractViewWindow(sender.data());
        }
    }
}

TEST_F(MessageBrowserTest, DeletesLeaveEveryBrowserAndRefusalsKeepTheRows)
{
    View *first = open();
    ASSERT_NE(first, nullptr);
    View *second = open();
    ASSERT_NE(second, nullptr);
    clickRoot(*first);
    clickRoot(*second);

    // An own message and a received copy leave both lists.
    answerer.answerMessageBox(QMessageBox::Ok);
    first->deleteMessage(editedOf(row(*first, 1)));
    answerer.answerMessageBox(QMessageBox::Ok);
    first->deleteMessage(editedOf(row(*first, 12)));
    for (View *view : {first, second}) {
        EXPECT_EQ(subjects(*view), (QStringList{"Plan", "RE: Budget"}));
        EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageDeleted));
    }

    // Refused as referenced: the browser that asked shows its box once; both keep the row.
    peer->command(QJsonObject{{"cmd", "message_refusals"}, {"delete_message", true},
                              {"delete_message_user", true}});
    answerer.answerMessageBox(QMessageBox::Ok); // the question
    answerer.answerMessageBox(QMessageBox::Ok); // the sender's box
    first->deleteMessage(editedOf(row(*first, 2)));
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox(QMessageBox::Ok);
    first->deleteMessage(editedOf(row(*first, 11)));
    const std::vector<testsupport::SeenMessageBox> &boxes = answerer.messageBoxes();
    ASSERT_EQ(boxes.size(), 6u);
    for (const std::size_t index : {3u, 5u}) {
        EXPECT_EQ(boxes[index].text, "You cannot delete a referenced message.");
        EXPECT_EQ(boxes[index].icon, QMessageBox::Information);
        EXPECT_EQ(boxes[index].window.data(), first);
    }
    for (View *view : {first, second})
        EXPECT_EQ(subjects(*view), (QStringList{"Plan", "RE: Budget"}));
    EXPECT_EQ(View::activeView(), nullptr);

    // A 16 for another user's copy of a listed own message (an addressee taken off in the
    // editor) leaves the rows, the modes and the boxes alone.
    peer->command(QJsonObject{{"cmd", "message_refusals"}});
    const int modeBefore = second->getMode();
    yvex::data::DeleteMessageUserRequest other;
    other.set_message_user_message_id(2);
    other.set_message_user_user_id(bob);
    emit sender->deliverRequest(16, 1, other.SerializeAsString());
    EXPECT_EQ(subjects(*second), (QStringList{"Plan", "RE: Budget"}));
    EXPECT_EQ(second->getMode(), modeBefore);
    EXPECT_EQ(answerer.messageBoxes().size(), 6u);
}

TEST_F(MessageBrowserTest, ASubjectWithMarkupShowsAsTypedInTheDeleteQuestion)
{
    const QString subjects[] = {"<b>Bold</b> & <a href=\"https://example.invalid\">link</a>",
                                "Tom & Jerry", "<i>x"};
    int id = 30;
    QJsonArray received;
    for (const QString &subject : subjects)
        received.append(copy(message(++id, bob, root, subject.toUtf8().constData(), 20), root));
    peer->seed("received_messages", received);
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    id = 30;
    for (const QString &subject : subjects) {
        SCOPED_TRACE(subject.toStdString());
        answerer.answerMessageBox(QMessageBox::Cancel);
        view->deleteMessage(editedOf(row(*view, ++id)));
        EXPECT_EQ(answerer.messageBoxes().back().informativeShown, subject);
    }
}

TEST_F(MessageBrowserTest, FoldersFollowInEveryBrowser)
{
    View *first = open();
    ASSERT_NE(first, nullptr);
    View *second = open();
    ASSERT_NE(second, nullptr);
    clickRoot(*first);
    clickRoot(*second);
    clickFolder(*second, projects);

    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        dialog->setTextValue("Archive");
        dialog->accept();
    });
    first->action(View::NewMessageFolderAction)->trigger();
    for (View *view : {first, second})
        EXPECT_EQ(folderNames(*view), (QStringList{"Projects", "Travel", "Archive"}));

    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        EXPECT_EQ(dialog->textValue(), "Travel");
        dialog->setTextValue("Trips");
        dialog->accept();
    });
    clickFolder(*first, travel);
    first->action(View::EditMessageFolderAction)->trigger();
    for (View *view : {first, second})
        EXPECT_EQ(folderNames(*view), (QStringList{"Projects", "Trips", "Archive"}));

    // A folder that holds messages stays, with a box in the browser that asked.
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox(QMessageBox::Ok);
    clickFolder(*first, projects);
    first->action(View::DeleteMessageFolderAction)->trigger();
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[1].text, "You cannot delete a non-empty message folder.");
    EXPECT_EQ(answerer.messageBoxes()[1].window.data(), first);
    EXPECT_EQ(folderNames(*second), (QStringList{"Projects", "Trips", "Archive"}));
    EXPECT_EQ(subjects(*second), (QStringList{"Figures", "Plan"}));

    // An empty one goes from both trees and empties the list that shows it.
    clickFolder(*second, travel);
    answerer.answerMessageBox(QMessageBox::Ok);
    clickFolder(*first, travel);
    first->action(View::DeleteMessageFolderAction)->trigger();
    for (View *view : {first, second}) {
        EXPECT_EQ(folderNames(*view), (QStringList{"Projects", "Archive"}));
        EXPECT_EQ(view->getMode(), mode(*view, View::ModeMessageFolderDeleted));
    }
    EXPECT_EQ(second->mainPane()->topLevelItemCount(), 0);
}

TEST_F(MessageBrowserTest, MovesBetweenBrowsersLeaveNoEmptyRow)
{
    View *atProjects = open();
    ASSERT_NE(atProjects, nullptr);
    View *atRoot = open();
    ASSERT_NE(atRoot, nullptr);
    clickRoot(*atProjects);
    clickFolder(*atProjects, projects);
    clickRoot(*atRoot);
    const auto noEmptyRow = [](const View &view) {
        for (int index = 0; index < view.mainPane()->topLevelItemCount(); ++index)
            if (view.mainPane()->topLevelItem(index)->text(2).isEmpty())
                return false;
        return true;
    };

    // An own message dragged from the root list onto the other browser's list.
    const std::unique_ptr<QMimeData> own(messageDragData(editedOf(row(*atRoot, 1))));
    emit atProjects->mainPane()->moveMessage(*draggedMessage(own.get()), projects);
    EXPECT_EQ(row(*atRoot, 1), nullptr);
    EXPECT_EQ(row(*atProjects, 1), nullptr); // not built from the move record
    // A received copy dropped on a folder item of the tree.
    const std::unique_ptr<QMimeData> copy(messageDragData(editedOf(row(*atRoot, 11))));
    emit atRoot->sidePane()->moveMessage(*draggedMessage(copy.get()), projects);
    EXPECT_EQ(row(*atRoot, 11), nullptr);
    for (View *view : {atProjects, atRoot})
        EXPECT_TRUE(noEmptyRow(*view));

    // Listed again, both open with their whole records.
    atProjects->viewRefresh();
    EXPECT_EQ(subjects(*atProjects), (QStringList{"Budget", "Figures", "Plan", "RE: Budget"}));
    EXPECT_TRUE(noEmptyRow(*atProjects));
    for (const int id : {1, 11}) {
        click(*atProjects, row(*atProjects, id));
        click(*atProjects, row(*atProjects, id));
    }
    ASSERT_EQ(probe->opens.size(), 2u);
    EXPECT_EQ(probe->opens[0].major, -41);
    EXPECT_EQ(probe->opens[0].message.message_subject(), "Budget");
    EXPECT_EQ(probe->opens[0].message.message_body(), "<p>Body of Budget</p>");
    EXPECT_EQ(probe->opens[1].major, -43);
    EXPECT_EQ(probe->opens[1].message.message_subject(), "RE: Budget");
    EXPECT_EQ(probe->opens[1].message.message_body(), "<p>Body of RE: Budget</p>");
}

// A user on two address lines of one message (To and Bcc) holds a copy on each. His folder lists
// the message once, as the message it is, and so does the root; a move takes both copies, and the
// message is then listed once where it went, and no longer where it was.
TEST_F(MessageBrowserTest, ACopyOnEachOfTwoAddressLinesIsListedAsOneMessage)
{
    const QJsonObject lunch = message(13, bob, root, "Lunch", 13);
    peer->seed("messages", QJsonArray{lunch});
    QJsonArray copies;
    for (const int field : {0, 2}) {
        QJsonObject held = copy(lunch, travel);
        held.insert("message_user_field", field);
        copies.append(held);
    }
    peer->seed("received_messages", copies);
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    EXPECT_EQ(view->readFailureNotice(), "");
    EXPECT_EQ(subjects(*view), (QStringList{"Budget", "Figures", "Lunch", "Plan", "RE: Budget"}));
    clickFolder(*view, travel);
    EXPECT_EQ(view->readFailureNotice(), "");
    EXPECT_EQ(subjects(*view), QStringList{"Lunch"});

    QTreeWidgetItem *held = row(*view, 13);
    ASSERT_NE(held, nullptr);
    peer->clearReceived();
    emit view->sidePane()->moveMessage(editedOf(held), projects);
    const auto moved = sent<yvex::data::UpdateMessageUserRequest>(62);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].message().message_user_message_id(), 13);
    EXPECT_EQ(row(*view, 13), nullptr);
    EXPECT_TRUE(answerer.messageBoxes().empty());

    view->viewRefresh();
    EXPECT_EQ(subjects(*view), QStringList{});
    clickFolder(*view, projects);
    EXPECT_EQ(view->readFailureNotice(), "");
    EXPECT_EQ(subjects(*view), (QStringList{"Figures", "Lunch", "Plan"}));
}

TEST_F(MessageBrowserTest, AFailedListingReadIsSaidUntilTheNextGoodListing)
{
    const struct
    {
        const char *name;
        int code;
        testsupport::PeerBehaviour behaviour;
        bool listed; // what parsed is listed all the same
    } failures[] = {
        {"folders, an error pair", 45, testsupport::PeerBehaviour().status(4, 1).major(45), true},
        {"folders, no answer", 45, testsupport::PeerBehaviour().cutAfter(0).major(45), false},
        {"own messages, an error pair", 46, testsupport::PeerBehaviour().status(4, 1).major(46), true},
        {"own messages, a reply that does not parse", 46,
         testsupport::PeerBehaviour().payload("\x0a\xff").major(46), false},
        {"received messages, no answer", 47, testsupport::PeerBehaviour().cutAfter(0).major(47), false},
        {"received messages, a reply that does not parse", 47,
         testsupport::PeerBehaviour().payload("\x0a\xff").major(47), false},
    };
    View *view = open();
    ASSERT_NE(view, nullptr);
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        peer->setBehaviour(failure.behaviour);
        clickRoot(*view);
        EXPECT_EQ(view->readFailureNotice(), "The list could not be read from the server.");
        // Ada's folders, then her own messages 1 and 2, then her copies of 11 and 12.
        const int folders = failure.code == 45 && !failure.listed ? 0 : 2;
        const int rows = failure.code == 46 && !failure.listed   ? 2
                         : failure.code == 47 && !failure.listed ? 2
                                                                 : 4;
        EXPECT_EQ(folderNames(*view).size(), folders);
        EXPECT_EQ(view->mainPane()->topLevelItemCount(), rows);
        MessageToReader::waitForIdle();
        peer->resetBehaviour();
        clickRoot(*view);
        EXPECT_EQ(view->readFailureNotice(), "");
        EXPECT_EQ(view->mainPane()->topLevelItemCount(), 4);
    }
    // A folder's listing the same way; and the To names said in their own words.
    peer->setBehaviour(testsupport::PeerBehaviour().status(4, 1).major(46));
    clickFolder(*view, projects);
    EXPECT_EQ(view->readFailureNotice(), "The list could not be read from the server.");
    MessageToReader::waitForIdle();
    peer->resetBehaviour();
    clickFolder(*view, projects);
    EXPECT_EQ(view->readFailureNotice(), "");
    emit view->mainPane()->toReadFailed();
    EXPECT_EQ(view->readFailureNotice(), "The To names of some messages could not be read from the server.");
    clickRoot(*view);
    EXPECT_EQ(view->readFailureNotice(), "");
}

TEST_F(MessageBrowserTest, APreviewWhoseChainWasNotReadSaysSoAndKeepsNoChain)
{
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    MessageToReader::waitForIdle();
    const struct
    {
        const char *name;
        int messageId;
        testsupport::PeerBehaviour behaviour;
        bool failed;
    } clicks[] = {
        {"the chain read refused", 11, testsupport::PeerBehaviour().status(4, 1).major(46), true},
        {"an addressee read unanswered", 1, testsupport::PeerBehaviour().cutAfter(0).major(47), true},
        {"every read answered", 11, testsupport::PeerBehaviour(), false},
        {"every read answered, an own message", 1, testsupport::PeerBehaviour(), false},
    };
    for (const auto &preview : clicks) {
        SCOPED_TRACE(preview.name);
        peer->setBehaviour(preview.behaviour);
        // A first click again: the interval of the previous one is over (its timer runs the
        // whole default interval).
        view->setClickInterval(1);
        ASSERT_TRUE(testsupport::waitUntil(
            "the clicked message cleared", [view] { return view->clickedMessage().ByteSizeLong() == 0; },
            View::defaultClickInterval + testsupport::defaultWaitMs));
        view->setClickInterval(View::defaultClickInterval);
        click(*view, row(*view, preview.messageId));
        const yvex::data::Message &clicked = view->clickedMessage();
        EXPECT_EQ(clicked.message_id(), preview.messageId);
        EXPECT_EQ(view->readFailureNotice(),
                  preview.failed ? "Part of the message could not be read from the server." : "");
        EXPECT_EQ(clicked.has_message_chain_cache() || clicked.has_message_parent_chain_cache(),
                  !preview.failed);
        peer->resetBehaviour();
    }
}

TEST_F(MessageBrowserTest, AClosedBrowserCancelsTheToReadsLeft)
{
    QJsonArray many;
    for (int id = 1000; id < 1300; ++id)
        many.append(message(id, me, root, "Many", 20));
    peer->seed("messages", many);
    View *view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    ASSERT_EQ(view->mainPane()->topLevelItemCount(), 304);
    view->close();
    MessageToReader::waitForIdle();
    std::size_t toReads = 0;
    for (const auto &read : sent<yvex::data::SelectMessageUserRequest>(47))
        if (read.has_message_user_message_id())
            ++toReads;
    EXPECT_LT(toReads, 300u);
    // What was in flight reaches no window.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A browser closed while one of its dialogs runs waits, hidden, for its deletion. The To names
// the server held back until then, and another window's change of a listed message, reach it
// meanwhile: it takes none of them and reads nothing for them.
TEST_F(MessageBrowserTest, AClosedBrowserWaitingForItsDeletionTakesNothing)
{
    QPointer<View> view = open();
    ASSERT_NE(view, nullptr);
    clickRoot(*view);
    MessageToReader::waitForIdle();
    QCoreApplication::processEvents();
    ASSERT_NE(row(*view, 1), nullptr);
    ASSERT_EQ(row(*view, 1)->text(0), "");
    // Budget gets an addressee; the list reads its To names again, and the server holds them.
    peer->seed("message_users",
               QJsonArray{QJsonObject{{"message_id", 1}, {"user_id", bob}, {"field", 0}}});
    peer->setBehaviour(testsupport::PeerBehaviour().hold().major(47));
    yvex::data::SelectMessageReply listing;
    listing.add_message()->CopyFrom(savedOf(row(*view, 1)));
    view->mainPane()->addMessageItems(listing.message());
    EXPECT_TRUE(
        testsupport::waitUntil("the To read to be held", [] { return peer->heldReplies() == 1; }));

    answerer.answer(
        [&](QWidget *) {
            view->close(); // the dialog goes; the window waits until its loop has returned
            ASSERT_FALSE(view.isNull());
            peer->resetBehaviour();
            peer->clearReceived();
            peer->releaseHeld();
            MessageToReader::waitForIdle();
            // Another window saves Budget: every open browser that lists it follows.
            yvex::data::UpdateMessageRequest saved;
            ASSERT_NE(row(*view, 1), nullptr);
            *saved.mutable_message() = savedOf(row(*view, 1));
            emit sender->deliverRequest(61, 1, saved.SerializeAsString());
            // Neither the names held back nor the save bring Bob's name into the row: a read the
            // save started has ended, and every answer has been handed over.
            MessageToReader::waitForIdle();
            testsupport::runPostedEvents();
            ASSERT_FALSE(view.isNull());
            EXPECT_TRUE(testsupport::present(row(*view, 1), "the row of message 1")->text(0).isEmpty());
        },
        "the options dialog");
    view->action(View::OptionsAction)->trigger();
    EXPECT_TRUE(
        testsupport::waitUntil("the browser to be deleted", [&view] { return view.isNull(); }));
    // Only the other window's save reached the server: no To names, no preview's chain.
    std::vector<int> codes;
    for (const testsupport::PeerConnection &connection : peer->received())
        codes.push_back(connection.majorOpcode);
    EXPECT_EQ(codes, std::vector<int>{61});
}

TEST_F(MessageBrowserTest, AChangeNotMadeIsSaidOnceAndLeavesTheRows)
{
    yvex::data::MessageFolder plans;
    plans.set_message_folder_id(projects);
    plans.set_message_folder_name("Projects");
    const auto none = [](View &) {};
    const auto confirm = [this](View &) { answerer.answerMessageBox(QMessageBox::Ok); };
    const struct
    {
        const char *name;
        int code;
        const char *action;
        std::function<void(View &)> answers; // the answers to the change's own dialogs
        std::function<void(View &)> change;
    } changes[] = {
        {"a new folder", 29, "create the message folder", [&](View &) { answerText("New"); },
         [](View &view) { view.newMessageFolder(root); }},
        {"a renamed folder", 60, "rename the message folder", [&](View &) { answerText("Renamed"); },
         [&](View &view) { view.editMessageFolder(plans); }},
        {"a deleted folder", 14, "delete the message folder", confirm,
         [&](View &view) { view.deleteMessageFolder(plans); }},
        {"a new message", 30, "create the message",
         [this](View &) {
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<CreateMessageDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 QTest::keyClicks(dialog->generalTab()->subjectEdit(), "Launch");
                 dialog->okButton()->click();
             });
         },
         [](View &view) { view.newMessage(root); }},
        {"an own message moved", 61, "move the message", none,
         [](View &view) { view.moveMessage(editedOf(row(view, 1)), projects); }},
        {"a received message moved", 62, "move the message", none,
         [](View &view) { view.moveMessage(editedOf(row(view, 11)), projects); }},
        {"an own message deleted", 15, "delete the message", confirm,
         [](View &view) { view.deleteMessage(editedOf(row(view, 1))); }},
        {"a received message deleted", 16, "delete the message", confirm,
         [](View &view) { view.deleteMessage(editedOf(row(view, 11))); }},
        {"changed permissions saved", 61, "save the permissions of the messages", none,
         [](View &view) {
             toggle(view, 1, 8);
             view.saveMessage();
         }},
    };
    const struct
    {
        const char *name;
        std::function<void(int code)> refuse;
        const char *warning;
    } refusals[] = {
        {"an error pair",
         [](int code) { peer->setBehaviour(testsupport::PeerBehaviour().status(4, 1).major(code)); },
         "The server refused to %1."},
        {"return code 0",
         [](int code) {
             peer->command(QJsonObject{{"cmd", "message_refusals"}, {"unmade", QJsonArray{code}}});
         },
         "The server refused to %1."},
        {"no answer",
         [](int code) { peer->setBehaviour(testsupport::PeerBehaviour().cutAfter(0).major(code)); },
         "Could not %1: the server was not reached or did not answer."},
    };
    for (const auto &change : changes) {
        for (const auto &refusal : refusals) {
            SCOPED_TRACE(std::string(change.name) + ", " + refusal.name);
            // The store as it was: a change the peer made before its answer was lost is undone.
            seedStore();
            View *first = open();
            ASSERT_NE(first, nullptr);
            View *second = open();
            ASSERT_NE(second, nullptr);
            clickRoot(*first);
            clickRoot(*second);
            MessageToReader::waitForIdle();
            const QStringList folders = folderNames(*first);
            const QStringList rows = subjects(*first);
            const std::size_t boxes = answerer.messageBoxes().size();
            const std::size_t opens = probe->opens.size();
            refusal.refuse(change.code);
            change.answers(*first);
            answerer.answerMessageBox(QMessageBox::Ok);
            change.change(*first);
            peer->resetBehaviour();
            peer->command(QJsonObject{{"cmd", "message_refusals"}});
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            // One warning, in the browser that sent the change.
            const auto &seen = answerer.messageBoxes();
            ASSERT_GE(seen.size(), boxes + 1);
            EXPECT_EQ(seen.back().text, QString::fromLatin1(refusal.warning).arg(change.action));
            EXPECT_EQ(seen.back().icon, QMessageBox::Warning);
            std::size_t warnings = 0;
            for (std::size_t index = boxes; index < seen.size(); ++index)
                warnings += seen[index].icon == QMessageBox::Warning ? 1 : 0;
            EXPECT_EQ(warnings, 1u);
            for (View *view : {first, second}) {
                EXPECT_EQ(folderNames(*view), folders);
                EXPECT_EQ(subjects(*view), rows);
            }
            EXPECT_EQ(probe->opens.size(), opens);
            if (change.code == 61 && std::string(change.action).find("permissions") != std::string::npos) {
                EXPECT_TRUE(first->mainPane()->isMessageModified(row(*first, 1)));
            }
            testsupport::deleteTopLevelWindows<AbstractViewWindow>();
            sender = new AbstractViewWindow;
            application->connectAbstractViewWindow(sender.data());
        }
    }
}

// Each write of a message that this browser builds on a fresh read (a save of permissions, one row
// or all; a move, which reads its target folder) is made at once, naming the message it writes:
// a queued check of that message whose read is out meanwhile (held at the server) is overtaken,
// and reads the message again after the write, so that what it writes is built on what this one
// wrote.
TEST_F(MessageBrowserTest, AWriteOfAMessageOvertakesAQueuedCheckOfIt)
{
    const struct
    {
        const char *name;
        int message;
        std::function<void(View &)> write;
        std::function<void(const yvex::data::Message &)> written; // what the check read again
    } roads[] = {
        {"save", 2,
         [](View &view) {
             toggle(view, 2, 8);
             view.saveMessage();
         },
         [](const yvex::data::Message &fresh) {
             EXPECT_EQ(fresh.message_security_descriptor().permissions(), 0x781);
         }},
        {"save all", 2,
         [this](View &view) {
             toggle(view, 1, 8);
             toggle(view, 2, 8);
             answerer.answerMessageBox(QMessageBox::Yes);
             view.saveAllMessages();
         },
         [](const yvex::data::Message &fresh) {
             EXPECT_EQ(fresh.message_security_descriptor().permissions(), 0x781);
         }},
        {"move onto a folder of the tree", 2,
         [](View &view) { dropOnFolder(view, travel, editedOf(row(view, 2))); },
         [](const yvex::data::Message &fresh) { EXPECT_EQ(fresh.message_folder_id(), travel); }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        seedStore();
        View *view = open();
        ASSERT_NE(view, nullptr);
        clickRoot(*view);
        MessageToReader::waitForIdle();
        const QueuedMessageRead queued =
            readQueuedAround(*peer, sender.data(), road.message, [this, &road, view] {
                peer->clearReceived();
                road.write(*view);
                EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61).size() +
                              sent<yvex::data::UpdateMessageUserRequest>(62).size(),
                          road.name == std::string("save all") ? 2u : 1u);
            });
        EXPECT_EQ(queued.reads, 2);
        ASSERT_TRUE(queued.last.has_value());
        road.written(*queued.last);
        testsupport::deleteTopLevelWindows<View>();
    }
}

// Another client deletes the folder Travel after this browser listed it. A message moved onto it
// (an own one or a received copy, dropped on its item of the tree or on a list that shows it) or
// created in it is not sent: the folder is read at the time of the write, once per action, and a
// folder gone stops it, is said, and leaves the tree (and a list that showed it). A read that
// fails stops it too; a folder still there lets it go.
TEST_F(MessageBrowserTest, AMessageIsPlacedOnlyInAFolderTheServerStillHolds)
{
    const struct
    {
        const char *name;
        // Acts in the browser at the root or in the one showing Travel; the one that acted.
        std::function<View *(View &, View &)> act;
        const char *action;
        int message; // the message's row that stays where it was; 0: a new message
        std::function<void()> dialogs = [] {}; // queues the answers to the action's own dialogs
    } roads[] = {
        {"an own message dropped on the folder's item",
         [](View &view, View &) {
             dropOnFolder(view, travel, editedOf(row(view, 1)));
             return &view;
         },
         "move the message", 1},
        {"a received copy dropped on the folder's item",
         [](View &view, View &) {
             dropOnFolder(view, travel, editedOf(row(view, 11)));
             return &view;
         },
         "move the message", 11},
        {"an own message dropped on a list that shows the folder",
         [](View &view, View &atTravel) {
             const std::unique_ptr<QMimeData> data(messageDragData(editedOf(row(view, 1))));
             emit atTravel.mainPane()->moveMessage(*draggedMessage(data.get()), travel);
             return &atTravel;
         },
         "move the message", 1},
        {"a new message created in the folder",
         [](View &view, View &) {
             view.newMessage(travel);
             return &view;
         },
         "create the message", 0,
         [this] {
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<CreateMessageDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 QTest::keyClicks(dialog->generalTab()->subjectEdit(), "Tickets");
                 dialog->okButton()->click();
             });
         }},
    };
    enum class Travel
    {
        Held,
        Deleted,
        Unanswered
    };
    const struct
    {
        const char *name;
        Travel travel;
        const char *said; // null: the change is sent
    } servers[] = {
        {"the folder is there", Travel::Held, nullptr},
        {"the folder was deleted", Travel::Deleted,
         "Could not %1: the message folder is no longer on the server."},
        {"the folder's read is unanswered", Travel::Unanswered,
         "Could not %1: the server was not reached or did not answer."},
    };
    for (const auto &road : roads) {
        for (const auto &server : servers) {
            SCOPED_TRACE(std::string(road.name) + ", " + server.name);
            seedStore();
            View *atRoot = open();
            View *atTravel = open();
            ASSERT_NE(atRoot, nullptr);
            ASSERT_NE(atTravel, nullptr);
            clickRoot(*atRoot);
            clickRoot(*atTravel);
            clickFolder(*atTravel, travel);
            if (server.travel == Travel::Deleted) {
                peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_folders"}});
                peer->seed("message_folders",
                           QJsonArray{QJsonObject{{"message_folder_id", projects},
                                                  {"message_folder_user_id", me},
                                                  {"message_folder_parent_id", root},
                                                  {"message_folder_name", "Projects"}}});
            } else if (server.travel == Travel::Unanswered) {
                peer->setBehaviour(testsupport::PeerBehaviour().cutAfter(0).major(45).count(1));
            }
            road.dialogs();
            if (server.said != nullptr)
                answerer.answerMessageBox();
            const std::size_t boxes = answerer.messageBoxes().size();
            peer->clearReceived();
            View *acting = road.act(*atRoot, *atTravel);
            peer->resetBehaviour();
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();

            const std::size_t placed = sent<yvex::data::UpdateMessageRequest>(61, -25).size() +
                                       sent<yvex::data::UpdateMessageUserRequest>(62, -25).size() +
                                       sent<yvex::data::InsertMessageRequest>(30).size();
            EXPECT_EQ(placed, server.said != nullptr ? 0u : 1u);
            // One read of the folder, by its id, for the one action.
            const auto reads = sent<yvex::data::SelectMessageFolderRequest>(45);
            EXPECT_EQ(reads.size(), 1u);
            for (const auto &read : reads) {
                EXPECT_EQ(read.message_folder_id(), travel);
                EXPECT_EQ(read.message_folder_user_id(), me);
            }
            QStringList said;
            for (std::size_t box = boxes; box < answerer.messageBoxes().size(); ++box)
                said << answerer.messageBoxes()[box].text;
            EXPECT_EQ(said, server.said != nullptr
                                ? QStringList{QString::fromLatin1(server.said).arg(road.action)}
                                : QStringList());
            if (server.said != nullptr) {
                EXPECT_EQ(answerer.messageBoxes().back().window, acting);
                if (road.message != 0) {
                    EXPECT_NE(row(*atRoot, road.message), nullptr);
                }
            }
            // The folder gone leaves the tree of every browser, and the list that showed it.
            const bool gone = server.travel == Travel::Deleted;
            EXPECT_EQ(folderItem(*atRoot, travel) == nullptr, gone);
            EXPECT_EQ(folderItem(*atTravel, travel) == nullptr, gone);
            EXPECT_EQ(atTravel->mainPane()->currentMessageFolderId() == travel, !gone);
            testsupport::deleteTopLevelWindows<View>();
            testsupport::deleteTopLevelWindows<MessageEditorView>();
            probe->opens.clear();
        }
    }
}

// Another client deleted the folder that files the user's copy of a message, and a reply to it
// from the reader finds the folder gone: nothing is sent, the reader says so, and the folder
// leaves every browser, its rows with it where a browser showed it.
TEST_F(MessageBrowserTest, AMessageFolderFoundGoneByAReplyLeavesEveryBrowser)
{
    View *atProjects = open();
    View *atRoot = open();
    ASSERT_NE(atProjects, nullptr);
    ASSERT_NE(atRoot, nullptr);
    clickRoot(*atRoot);
    clickRoot(*atProjects);
    clickFolder(*atProjects, projects);
    ASSERT_NE(row(*atProjects, 12), nullptr);
    yvex::data::OpenMessageRequest request;
    *request.mutable_message() = editedOf(row(*atProjects, 12));
    emit sender->deliverRequest(-43, 1, request.SerializeAsString());
    const auto readers = testsupport::topLevelWindows<MessageReaderView>();
    ASSERT_EQ(readers.size(), 1u);
    QPointer<MessageReaderView> reader = readers.front();
    // The other client's delete of Projects.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_folders"}});
    peer->seed("message_folders", QJsonArray{QJsonObject{{"message_folder_id", travel},
                                                         {"message_folder_user_id", me},
                                                         {"message_folder_parent_id", root},
                                                         {"message_folder_name", "Travel"}}});
    answerer.answerMessageBox();
    const std::size_t boxes = answerer.messageBoxes().size();
    peer->clearReceived();

    reader->replyToButton()->click();
    EXPECT_EQ(answerer.pending(), 0u);
    answerer.dropPending();

    EXPECT_TRUE(sent<yvex::data::InsertMessageRequest>(30).empty());
    ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              QStringLiteral("Could not reply to the message: the message folder is no longer on "
                             "the server."));
    EXPECT_FALSE(reader.isNull());
    for (View *view : {atProjects, atRoot}) {
        EXPECT_EQ(folderItem(*view, projects), nullptr);
        EXPECT_NE(folderItem(*view, travel), nullptr);
    }
    // The browser that showed the folder shows none of its rows.
    EXPECT_FALSE(atProjects->mainPane()->currentMessageFolderId() == projects);
    EXPECT_EQ(row(*atProjects, 12), nullptr);
    EXPECT_EQ(row(*atProjects, 2), nullptr);
}

// Another client deleted a message (his own, or his received copy) that the browsers list, and
// this client learns it: an editor's save of it, or a move of it, which reads the message as it
// reads its target folder. Nothing is written, the one box says the message is gone, and its row
// leaves every browser and the results of a search open meanwhile; the editor keeps its text.
TEST_F(MessageBrowserTest, AMessageFoundGoneLeavesEveryBrowser)
{
    const struct
    {
        const char *name;
        int message;          // its row, at the root
        bool received;        // the received copy is deleted, else the own message
        bool edited;          // an editor saves it, else it is dropped on Travel
        const char *action;
    } rows[] = {
        {"an own message saved in its editor", 1, false, true, "save the message"},
        {"an own message moved", 1, false, false, "move the message"},
        {"a received copy moved", 11, true, false, "move the message"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        View *acting = open();
        View *other = open();
        ASSERT_NE(acting, nullptr);
        ASSERT_NE(other, nullptr);
        clickRoot(*acting);
        clickRoot(*other);
        ASSERT_NE(MessageBrowserTest::row(*acting, row.message), nullptr);
        const yvex::data::Message listed = editedOf(MessageBrowserTest::row(*acting, row.message));
        const int listedRows = acting->mainPane()->topLevelItemCount();
        ASSERT_EQ(other->mainPane()->topLevelItemCount(), listedRows);
        QPointer<MessageEditorView> editor;
        if (row.edited) {
            yvex::data::OpenMessageRequest request;
            *request.mutable_message() = listed;
            emit sender->deliverRequest(-41, 1, request.SerializeAsString());
            const auto editors = testsupport::topLevelWindows<MessageEditorView>();
            ASSERT_EQ(editors.size(), 1u);
            editor = editors.front();
            editor->editor()->moveCursor(QTextCursor::End);
            editor->editor()->insertPlainText(QStringLiteral(" more"));
        }
        // A search of the root folder, open and filled: the user's own message and his copy.
        const auto found = [](const MessageSearchDialog &dialog) {
            std::vector<int> ids;
            for (int index = 0; index < dialog.resultTable()->rowCount(); ++index)
                ids.push_back(
                    qvariant_cast<yvex::data::Message>(
                        dialog.resultTable()->item(index, 0)->data(itemtype::MessageRecordRole))
                        .message_id());
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        QPointer<MessageSearchDialog> search = new MessageSearchDialog(root, me, other);
        search->show();
        search->searchButton()->click();
        ASSERT_EQ(found(*search), (std::vector<int>{1, 11}));
        // The other client's delete.
        const char *table = row.received ? "received_messages" : "messages";
        QJsonArray kept;
        for (const QJsonValue &stored : peer->dump(table))
            if (stored.toObject().value("message_id").toInt() != row.message)
                kept.append(stored);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed(table, kept);
        answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();

        if (row.edited)
            editor->saveAction()->trigger();
        else
            dropOnFolder(*acting, travel, listed);
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();

        EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
        EXPECT_TRUE(sent<yvex::data::UpdateMessageUserRequest>(62).empty());
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text,
                  QStringLiteral("Could not %1: the message is no longer on the server.")
                      .arg(QString::fromLatin1(row.action)));
        for (View *view : {acting, other}) {
            EXPECT_EQ(MessageBrowserTest::row(*view, row.message), nullptr);
            // The other rows stay.
            EXPECT_EQ(view->mainPane()->topLevelItemCount(), listedRows - 1);
        }
        EXPECT_EQ(found(*search), std::vector<int>{row.message == 1 ? 11 : 1});
        delete search.data();
        if (row.edited) {
            ASSERT_FALSE(editor.isNull());
            EXPECT_TRUE(editor->textDocument()->isModified());
            EXPECT_TRUE(editor->editor()->toPlainText().endsWith(QStringLiteral(" more")));
            editor->textDocument()->setModified(false);
        }
        testsupport::deleteTopLevelWindows<MessageEditorView>();
        testsupport::deleteTopLevelWindows<View>();
    }
}

// A message folder's name is taken as typed, blanks and all: a folder named with blanks alone,
// whether made so or renamed so, takes messages like any other. A message dropped on it is moved
// into it, and one created in it is created there; nothing is said.
TEST_F(MessageBrowserTest, AFolderNamedWithBlanksTakesMessages)
{
    const auto findFolder = [](View &view, const QString &name) {
        QTreeWidgetItem *top = view.sidePane()->rootMessageFolderItem();
        for (int index = 0; index < top->childCount(); ++index) {
            const auto folder = itemtype::recordOf<yvex::data::MessageFolder>(
                top->child(index)->data(0, itemtype::MessageFolderRecordRole));
            if (top->child(index)->text(0) == name && folder)
                return folder->message_folder_id();
        }
        return 0;
    };
    const struct
    {
        const char *name;
        QString blanks;
        std::function<void(View &)> make; // names a folder with the blanks, through its dialog
    } roads[] = {
        {"a new folder", QStringLiteral("   "),
         [](View &view) { view.action(View::NewMessageFolderAction)->trigger(); }},
        {"a folder renamed", QStringLiteral(" \t "),
         [](View &view) {
             clickFolder(view, projects);
             view.action(View::EditMessageFolderAction)->trigger();
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        seedStore();
        View *view = open();
        ASSERT_NE(view, nullptr);
        clickRoot(*view);
        const std::size_t boxes = answerer.messageBoxes().size();
        answerText(road.blanks);
        road.make(*view);
        EXPECT_EQ(answerer.pending(), 0u);
        clickRoot(*view);
        const int blanks = findFolder(*view, road.blanks);
        ASSERT_NE(blanks, 0) << "no folder of that name listed";

        peer->clearReceived();
        dropOnFolder(*view, blanks, editedOf(row(*view, 1)));
        const auto moved = sent<yvex::data::UpdateMessageRequest>(61, -25);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].message().message_id(), 1);
        EXPECT_EQ(moved[0].message().message_folder_id(), blanks);

        peer->clearReceived();
        answerer.answer([](QWidget *modal) {
            auto *dialog = qobject_cast<CreateMessageDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->generalTab()->subjectEdit(), "Tickets");
            dialog->okButton()->click();
        });
        view->newMessage(blanks);
        EXPECT_EQ(answerer.pending(), 0u);
        const auto created = sent<yvex::data::InsertMessageRequest>(30);
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].message().message_folder_id(), blanks);
        EXPECT_EQ(answerer.messageBoxes().size(), boxes) << "something was said";
        answerer.dropPending();
        testsupport::deleteTopLevelWindows<View>();
        testsupport::deleteTopLevelWindows<MessageEditorView>();
    }
}

// A read that a save or a move is built on answers with another record than the one asked (or
// the one asked, of another user), or with a record that fails the checks made on what a user
// types: it is an answer that could not be read. Nothing is sent, the box says so, and the rows
// keep their changes.
TEST_F(MessageBrowserTest, AFreshReadThatAnswersAnotherRecordIsNotWrittenOn)
{
    const auto messages = [](std::vector<yvex::data::Message> records) {
        yvex::data::SelectMessageReply reply;
        for (const yvex::data::Message &record : records)
            *reply.add_message() = record;
        return reply.SerializeAsString();
    };
    const auto record = [](int id, int folder, const char *subject) {
        yvex::data::Message message;
        message.set_message_id(id);
        message.set_message_user_id(me);
        message.set_message_folder_id(folder);
        message.set_message_subject(subject);
        return message;
    };
    // Each road changes the rows first (a click previews, reading the chain), then writes.
    const auto one = [](View &view) { toggle(view, 1, 8); };
    const auto two = [this](View &view) {
        toggle(view, 1, 8);
        toggle(view, 2, 8);
        answerer.answerMessageBox(QMessageBox::Yes); // Save All's question
    };
    const auto none = [](View &) {};
    const auto save = [](View &view) { view.saveMessage(); };
    const auto saveAll = [](View &view) { view.saveAllMessages(); };
    yvex::data::SelectMessageFolderReply otherFolder;
    otherFolder.add_message_folder()->set_message_folder_id(projects);
    otherFolder.mutable_message_folder(0)->set_message_folder_name("Projects");
    otherFolder.mutable_message_folder(0)->set_message_folder_parent_id(root);
    // Bob's folder of the id asked for.
    yvex::data::SelectMessageFolderReply othersFolder;
    othersFolder.add_message_folder()->set_message_folder_id(travel);
    othersFolder.mutable_message_folder(0)->set_message_folder_user_id(bob);
    othersFolder.mutable_message_folder(0)->set_message_folder_name("Travel");
    othersFolder.mutable_message_folder(0)->set_message_folder_parent_id(root);
    const struct
    {
        const char *name;
        int code; // the read answered so
        std::string answer;
        std::function<void(View &)> prepare;
        std::function<void(View &)> act;
        const char *said;
    } cases[] = {
        {"save, another message", 46, messages({record(99, root, "Other")}), one, save,
         "save the permissions of the messages"},
        {"save, the message with no subject", 46, messages({record(1, root, " ")}), one, save,
         "save the permissions of the messages"},
        {"save all, the message outside the folder asked", 46,
         messages({record(1, travel, "Budget")}), two, saveAll,
         "save the permissions of the messages"},
        // (The same row twice is the message once: two that differ answer two ways.)
        {"save all, the message twice, each otherwise", 46,
         messages({record(1, root, "Budget"), record(1, root, "Budget (2)")}), two, saveAll,
         "save the permissions of the messages"},
        {"move, another folder", 45, otherFolder.SerializeAsString(), none,
         [](View &view) { dropOnFolder(view, travel, editedOf(row(view, 1))); },
         "move the message"},
        {"move, the folder of another user", 45, othersFolder.SerializeAsString(), none,
         [](View &view) { dropOnFolder(view, travel, editedOf(row(view, 1))); },
         "move the message"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seedStore();
        View *view = open();
        ASSERT_NE(view, nullptr);
        clickRoot(*view);
        MessageToReader::waitForIdle();
        c.prepare(*view);
        peer->setBehaviour(testsupport::PeerBehaviour().payload(c.answer).major(c.code).count(1));
        answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        c.act(*view);
        peer->resetBehaviour();
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
        ASSERT_GT(answerer.messageBoxes().size(), boxes);
        EXPECT_EQ(
            answerer.messageBoxes().back().text,
            QStringLiteral("Could not %1: the server's answer could not be read.").arg(c.said));
        ASSERT_NE(row(*view, 1), nullptr);
        EXPECT_EQ(view->mainPane()->isMessageModified(row(*view, 1)), c.code == 46);
        EXPECT_NE(folderItem(*view, travel), nullptr);
        testsupport::deleteTopLevelWindows<View>();
    }
}

} // namespace
