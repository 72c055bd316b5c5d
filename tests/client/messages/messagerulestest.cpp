// The message windows' guarantees on every road, on the real bus against the loopback test
// server: the reader's answers each follow their own permission bit; other users' text is shown
// as typed in the message windows' captions and questions; a message window destroyed inside one
// of its own dialogs or sends sends nothing after it went.

#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "openmessagerequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/passcodedialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "tests/support/deleteonreply.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using Editor = MessageEditorView;
using Reader = MessageReaderView;

constexpr int ownId = 900;
constexpr int receivedId = 901;
constexpr int allActive = (1 << 20) - 1;
// The answer bits of a message's descriptor.
constexpr int replyBit = 8;
constexpr int replyAllBit = 9;
constexpr int forwardBit = 10;

// A subject or name as another user may write it: markup, an entity and a line break.
const QString name = QStringLiteral("<b>Bob</b> &amp; <i>x</i>\nline two");

class MessageRulesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_message_folder_id", 200}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_message_folder_id", 300}}}});
        bob = userId(1);
    }

    void SetUp() override
    {
        for (const char *table : {"messages", "received_messages", "message_users",
                                  "message_documents", "documents", "document_keys"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("messages", QJsonArray{QJsonObject{{"message_id", ownId},
                                                      {"message_user_id", me},
                                                      {"message_folder_id", 200},
                                                      {"message_subject", name},
                                                      {"message_body", "<p>Draft</p>"}}});
        application = std::make_unique<ApplicationComponent>();
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    void TearDown() override
    {
        for (Editor *editor : testsupport::topLevelWindows<Editor>()) {
            editor->textDocument()->setModified(false);
            editor->documentsListWidget()->clear();
        }
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    static yvex::data::Message ownMessage()
    {
        yvex::data::Message message;
        message.set_message_id(ownId);
        message.set_message_user_id(me);
        message.set_message_folder_id(200);
        message.set_message_subject(name.toStdString());
        message.set_message_body("<p>Draft</p>");
        return message;
    }
    static yvex::data::Message receivedMessage(int permissions)
    {
        yvex::data::Message message;
        message.set_message_id(receivedId);
        message.set_message_user_id(bob);
        message.set_message_folder_id(300);
        message.set_message_subject(name.toStdString());
        message.set_message_body("<p>Lunch?</p>");
        message.set_message_user_is_recipient(true);
        message.set_message_user_message_folder_id(200);
        message.mutable_message_security_descriptor()->set_permissions(permissions);
        message.mutable_message_sender()->set_user_id(bob);
        message.mutable_message_sender()->set_user_first_name("Bob");
        return message;
    }
    // The window its manager opens for a message (-41 the editor, -43 the reader).
    template <class Window> Window *open(common::Opcode code, const yvex::data::Message &message)
    {
        yvex::data::OpenMessageRequest request;
        *request.mutable_message() = message;
        emit sender->deliverRequest(code, 1, request.SerializeAsString());
        // Its text shown, as a user sees it before acting.
        EXPECT_TRUE(testsupport::trialsDecided());
        for (Window *window : testsupport::topLevelWindows<Window>())
            if (window->message().message_id() == message.message_id())
                return window;
        ADD_FAILURE() << "no window opened";
        return nullptr;
    }

    static std::int32_t bob;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
    testsupport::ModalAnswerer answerer;
};
std::int32_t MessageRulesTest::bob = 0;

// One row per answer bit of a received message, granted alone and refused alone: each of Reply,
// Reply to All and Forward is offered exactly when its own bit is set.
TEST_F(MessageRulesTest, EachAnswerOfTheReaderFollowsItsOwnBit)
{
    std::vector<std::pair<std::string, int>> rows;
    for (const int bit : {replyBit, replyAllBit, forwardBit}) {
        rows.emplace_back("bit " + std::to_string(bit) + " granted alone", 1 | 1 << bit);
        rows.emplace_back("bit " + std::to_string(bit) + " refused alone", 0x7FF & ~(1 << bit));
    }
    for (const auto &[rowName, permissions] : rows) {
        SCOPED_TRACE(rowName);
        Reader *reader = open<Reader>(-43, receivedMessage(permissions));
        ASSERT_NE(reader, nullptr);
        const auto granted = [permissions = permissions](int bit) {
            return (permissions >> bit & 1) != 0;
        };
        EXPECT_EQ(reader->replyToButton()->isEnabled(), granted(replyBit));
        EXPECT_EQ(reader->replyToAllButton()->isEnabled(), granted(replyAllBit));
        EXPECT_EQ(reader->forwardToButton()->isEnabled(), granted(forwardBit));
        delete reader;
    }
}

// Every place of the message windows that shows a subject or a name in a caption or a question:
// what it shows is the text as typed (rich text folds the line break into a space).
TEST_F(MessageRulesTest, ASubjectOrNameIsShownAsTyped)
{
    yvex::data::MessageFolder folder;
    folder.set_message_folder_id(201);
    folder.set_message_folder_name(name.toStdString());
    const struct
    {
        const char *place;
        std::function<QString()> shows;
    } rows[] = {
        {"the reader's caption",
         [this] { return open<Reader>(-43, receivedMessage(0x7FF))->windowTitle(); }},
        {"the editor's caption", [this] { return open<Editor>(-41, ownMessage())->windowTitle(); }},
        {"the editor's close question",
         [this] {
             Editor *editor = open<Editor>(-41, ownMessage());
             editor->textDocument()->setModified(true);
             return answerer.boxShownBy([editor] { editor->close(); }, QMessageBox::Cancel);
         }},
        {"the editor's delete question",
         [this] {
             Editor *editor = open<Editor>(-41, ownMessage());
             return answerer.boxShownBy([editor] { editor->discardButton()->click(); },
                                        QMessageBox::Cancel);
         }},
        {"the browser's message delete question",
         [this] {
             auto *browser = new MessageBrowserView;
             return answerer.boxShownBy([browser] { browser->deleteMessage(ownMessage()); },
                                        QMessageBox::Cancel);
         }},
        {"the browser's folder delete question",
         [this, folder] {
             auto *browser = new MessageBrowserView;
             return answerer.boxShownBy([browser, folder] { browser->deleteMessageFolder(folder); },
                                        QMessageBox::Cancel);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.place);
        const QString text = row.shows();
        EXPECT_TRUE(text.simplified().contains(name.simplified()))
            << "shows: " << text.toStdString() << "\nnot: " << name.toStdString();
        for (Editor *editor : testsupport::topLevelWindows<Editor>())
            editor->textDocument()->setModified(false);
        testsupport::deleteTopLevelWindows<MessageEditorView>();
        testsupport::deleteTopLevelWindows<MessageReaderView>();
        testsupport::deleteTopLevelWindows<MessageBrowserView>();
    }
}

// A message window destroyed inside one of its own dialogs, or with the reply to its own
// request, or closed inside one of its boxes: no crash, its dialogs go with it, and nothing is
// sent or shown after it went.
TEST_F(MessageRulesTest, AMessageWindowGoneInsideItsOwnLoopSendsNothingMore)
{
    // An attachment of the received message, opened through a key with a passcode.
    peer->seed("documents",
               QJsonArray{QJsonObject{{"document_id", 70}, {"document_name", "Report"}}});
    peer->seed("message_documents",
               QJsonArray{QJsonObject{{"message_id", receivedId}, {"document_id", 70}}});
    const std::string verifier =
        Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("1"));
    peer->seed("document_keys", QJsonArray{QJsonObject{
                                    {"document_key_document",
                                     QJsonObject{{"document_id", 70}, {"document_name", "Report"}}},
                                    {"document_key_user", QJsonObject{{"user_id", me}}},
                                    {"document_key_security_descriptor",
                                     QJsonObject{{"active", allActive},
                                                 {"permissions", 1},
                                                 {"password", QString::fromStdString(verifier)},
                                                 {"expiration_date", "9999-12-31 00:00:00"}}}}});
    const auto nothing = [] {};
    const auto modifiedClose = [](Editor &editor) {
        editor.textDocument()->setModified(true);
        editor.close();
    };
    const auto openAttachment = [](Reader &reader) {
        ASSERT_NE(reader.documentsListWidget()->item(0), nullptr);
        emit reader.documentsListWidget()->itemDoubleClicked(reader.documentsListWidget()->item(0));
    };

    using testsupport::Goes;
    const std::vector<testsupport::GoneRoad<Reader>> readerRoads = {
        {"an attachment's keypad", 36, nothing, Goes::InADialog, openAttachment, 0, -35},
    };
    for (const auto &road : readerRoads) {
        Reader *reader = open<Reader>(-43, receivedMessage(0x7FF));
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->documentsListWidget()->count(), 1);
        testsupport::runGoneRoad(*application, *peer, answerer, reader, road);
    }
    // A dialog's own read fails: it says so before it is run.
    const auto readFails = [this](common::Opcode code) {
        return [this, code] { peer->setBehaviour(testsupport::PeerBehaviour().status(5, 1).major(code)); };
    };
    const std::vector<testsupport::GoneRoad<Editor>> editorRoads = {
        {"the To dialog's read failure", 31, readFails(41), Goes::InADialog,
         [](Editor &editor) { editor.toButton()->click(); }, 0},
        {"the attach dialog's read failure", 28, readFails(40), Goes::InADialog,
         [](Editor &editor) { editor.attachDocumentAction()->trigger(); }, 0},
        {"the To dialog's read failure, closed in its box", 31, readFails(41),
         Goes::ClosedInADialog, [](Editor &editor) { editor.toButton()->click(); }, 0},
        {"the attach dialog's read failure, closed in its box", 28, readFails(40),
         Goes::ClosedInADialog, [](Editor &editor) { editor.attachDocumentAction()->trigger(); },
         0},
        {"the close question", 61, nothing, Goes::InADialog, modifiedClose, 0},
        {"the delete question", 15, nothing, Goes::InADialog,
         [](Editor &editor) { editor.discardButton()->click(); }, 0},
        {"Save from the close question, gone with the save", 61,
         [this] { answerer.answerMessageBox(QMessageBox::Save); }, Goes::WithTheFirstReply,
         modifiedClose, 1},
    };
    for (const auto &road : editorRoads) {
        Editor *editor = open<Editor>(-41, ownMessage());
        ASSERT_NE(editor, nullptr);
        testsupport::runGoneRoad(*application, *peer, answerer, editor, road);
        peer->resetBehaviour();
    }
}

} // namespace
