// The message editor, its recipient key check, the message reader and their managers, against the
// loopback test server over real TLS, with the application component's bus and service router.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatemessagerequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documenteditorview.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/keyrules.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messageviewer.h"
#include "client/messages/messagewindowparts.h"
#include "client/messages/messagereaderview.h"
#include "client/messages/recipientkeycheck.h"
#include "library/common/abstractviewmanager.h"
#include "library/common/evcode.h"
#include "library/gui/gonerecords.h"
#include "library/gui/passcodedialog.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/network/servertransaction.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"
#include "tests/client/messages/queuedmessageread.h"
#include "tests/support/cefreader.h"
#include "tests/support/loopbackguard.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/settle.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using testsupport::ModalAnswerer;
using testsupport::topLevelWindows;
using testsupport::PeerBehaviour;
using Editor = MessageEditorView;
using Reader = MessageReaderView;

constexpr int ownId = 501;
constexpr int receivedId = 601;
constexpr int homeFolder = 100;
// View, reply, reply to all and forward.
constexpr int answerBits = 0x1 | 0x100 | 0x200 | 0x400;
constexpr int allMonthsAndDays = 0xFFFFF;

// Records the requests the bus hands to the managers (the local ones, -41 and the audits).
class RequestProbe final : public AbstractViewManager
{
public:
    using AbstractViewManager::AbstractViewManager;
    std::vector<std::pair<common::Opcode, std::string>> requests;
    void receiveRequest(common::Opcode major, common::Opcode, const std::string &request) override
    {
        requests.emplace_back(major, request);
    }
    std::vector<std::string> requestsOf(common::Opcode major) const
    {
        std::vector<std::string> found;
        for (const auto &[code, bytes] : requests)
            if (code == major)
                found.push_back(bytes);
        return found;
    }
};

// Deletes the document editors that opening an attachment opened (they open before the opening
// returns).
void closeDocumentEditors()
{
    testsupport::deleteTopLevelWindows<DocumentEditorView>();
}

// A window on the bus that sends the test's requests and records the audit lines the service
// router hands to the windows (-32, its minor code the kind, its text the line's extension).
class SenderWindow final : public AbstractViewWindow
{
public:
    std::vector<std::pair<common::Evcode, std::string>> auditLines;
    void receiveEvent(common::Evcode major, common::Evcode minor, const std::string &event) override
    {
        if (major == common::evcode::LogEventLine)
            auditLines.emplace_back(minor, event);
    }
};


QJsonObject user(int id, const char *first, const char *last, int messageFolder)
{
    return QJsonObject{{"user_id", id}, {"user_first_name", first}, {"user_last_name", last},
                       {"user_message_folder_id", messageFolder}};
}

class MessageWindowsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        testsupport::LoopbackGuard::install(guard);
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", homeFolder},
                             {"user_message_folder_id", 200},
                             {"user_security_descriptor", QJsonObject{{"audits", 0x1FFFFE}}}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"},
                             {"user_last_name", "Brown"},
                             {"user_message_folder_id", 300}}},
                {"cy", "secret", "",
                 QJsonObject{{"user_first_name", "Cy"},
                             {"user_last_name", "Cruz"},
                             {"user_message_folder_id", 400}}}});
        bob = userId(1);
        cy = userId(2);
    }
    static void TearDownTestSuite()
    {
        SignedInSuite::TearDownTestSuite();
        testsupport::LoopbackGuard::uninstall();
    }

    void SetUp() override
    {
        for (const char *table : {"messages", "received_messages", "message_users", "message_documents",
                                  "documents", "document_keys", "message_refusals", "group_keys", "group_members"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("documents",
                   QJsonArray{QJsonObject{{"document_id", 70}, {"document_name", "Report"},
                                          {"document_folder_id", homeFolder}, {"document_user_id", me}},
                              QJsonObject{{"document_id", 71}, {"document_name", "Budget"},
                                          {"document_folder_id", homeFolder}, {"document_user_id", me}}});
        peer->seed("messages", QJsonArray{QJsonObject{{"message_id", ownId},
                                                      {"message_user_id", me},
                                                      {"message_folder_id", 200},
                                                      {"message_subject", "Plan"},
                                                      {"message_body", "<p>Draft</p>"}}});
        Settings().remove(QStringLiteral("MessageEditorView"));
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        probe = new RequestProbe(application.get());
        application->connectAbstractViewManager(probe);
        sender = new SenderWindow;
        application->connectAbstractViewWindow(sender.data());
        peer->clearReceived();
    }
    void TearDown() override
    {
        answerer.dropPending();
        for (Editor *editor : topLevelWindows<Editor>())
            editor->textDocument()->setModified(false);
        // The editors' closing key check reads nothing once their attachments are gone.
        for (Editor *editor : topLevelWindows<Editor>())
            editor->documentsListWidget()->clear();
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_TRUE(guard.blocked().empty());
    }

    static yvex::data::Message ownMessage()
    {
        yvex::data::Message message;
        message.set_message_id(ownId);
        message.set_message_user_id(me);
        message.set_message_folder_id(200);
        message.set_message_subject("Plan");
        message.set_message_body("<p>Draft</p>");
        return message;
    }
    static yvex::data::Message receivedMessage(int permissions = answerBits)
    {
        yvex::data::Message message;
        message.set_message_id(receivedId);
        message.set_message_user_id(bob);
        message.set_message_folder_id(300);
        message.set_message_subject("Lunch");
        message.set_message_body("<p>Lunch on Thursday?</p>");
        message.set_message_user_is_recipient(true);
        message.set_message_user_message_folder_id(200);
        message.mutable_message_security_descriptor()->set_permissions(permissions);
        yvex::data::User *from = message.mutable_message_sender();
        from->set_user_id(bob);
        from->set_user_first_name("Bob");
        from->set_user_last_name("Brown");
        from->set_user_message_folder_id(300);
        return message;
    }
    void open(common::Opcode code, const yvex::data::Message &message)
    {
        yvex::data::OpenMessageRequest request;
        *request.mutable_message() = message;
        emit sender->deliverRequest(code, 1, request.SerializeAsString());
        // Its text shown, as a user sees it before acting.
        EXPECT_TRUE(testsupport::trialsDecided());
    }
    Editor *openEditor(const yvex::data::Message &message = ownMessage())
    {
        open(-41, message);
        for (Editor *editor : topLevelWindows<Editor>())
            if (editor->message().message_id() == message.message_id())
                return editor;
        return nullptr;
    }
    Reader *openReader(const yvex::data::Message &message = receivedMessage())
    {
        open(-43, message);
        for (Reader *reader : topLevelWindows<Reader>())
            if (reader->message().message_id() == message.message_id())
                return reader;
        return nullptr;
    }
    static void addressees(int messageId, const std::vector<std::pair<int, int>> &rows)
    {
        QJsonArray seeded;
        for (const auto &[userId, field] : rows)
            seeded.append(QJsonObject{{"message_id", messageId}, {"user_id", userId}, {"field", field}});
        peer->seed("message_users", seeded);
    }
    static void attach(int messageId, const std::vector<int> &documents)
    {
        QJsonArray seeded;
        for (const int document : documents)
            seeded.append(QJsonObject{{"message_id", messageId}, {"document_id", document}});
        peer->seed("message_documents", seeded);
    }
    static void refuse(const char *which)
    {
        peer->command(QJsonObject{{"cmd", "message_refusals"}, {which, true}});
    }
    template <class Request> std::vector<Request> sent(int code, std::optional<int> minor = std::nullopt)
    {
        return testsupport::receivedRequests<Request>(*peer, code, minor);
    }
    // The server's addressee rows of the message become these, as another client's changes
    // leave them.
    static void replaceAddressees(int messageId, const std::vector<std::pair<int, int>> &rows)
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
        addressees(messageId, rows);
    }
    // The same for the attachments.
    static void replaceAttachments(int messageId, const std::vector<int> &documents)
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_documents"}});
        attach(messageId, documents);
    }
    // Opens the editor on the message while the server holds these attachments; then another
    // client's attaches and detaches leave it holding those of later.
    Editor *openEditorAttachedThen(const std::vector<int> &opened, const std::vector<int> &later)
    {
        replaceAttachments(ownId, opened);
        Editor *editor = openEditor();
        replaceAttachments(ownId, later);
        return editor;
    }
    // The next read of that code fails with an error pair.
    static PeerBehaviour failedRead(int code)
    {
        return PeerBehaviour().status(4, 1).payload(std::string()).major(code).count(1);
    }
    // Answers the next user selection with exactly these users, after running meanwhile (what
    // happens while the dialog is open) when given.
    void chooseUsers(const std::vector<int> &ids, const std::function<void()> &meanwhile = {})
    {
        answerer.answer([ids, meanwhile](QWidget *modal) {
            auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (meanwhile)
                meanwhile();
            dialog->widget()->removeAll();
            for (const int id : ids) {
                const QJsonObject record = id == bob   ? user(bob, "Bob", "Brown", 300)
                                           : id == cy ? user(cy, "Cy", "Cruz", 400)
                                                      : user(me, "Ada", "Lovelace", 200);
                yvex::data::User chosen;
                chosen.set_user_id(record["user_id"].toInt());
                chosen.set_user_first_name(record["user_first_name"].toString().toStdString());
                chosen.set_user_last_name(record["user_last_name"].toString().toStdString());
                chosen.set_user_message_folder_id(record["user_message_folder_id"].toInt());
                dialog->widget()->addUser(chosen);
            }
            dialog->accept();
        });
    }

    static testsupport::LoopbackGuard guard;
    static int bob;
    static int cy;
    std::unique_ptr<ApplicationComponent> application;
    RequestProbe *probe = nullptr;
    QPointer<SenderWindow> sender;
    ModalAnswerer answerer;
};
testsupport::LoopbackGuard MessageWindowsTest::guard;
int MessageWindowsTest::bob = 0;
int MessageWindowsTest::cy = 0;

// ---------------------------------------------------------------------------------------------
// Managers.

TEST_F(MessageWindowsTest, ManagersOpenRaiseAndCloseTheWindowsOfAMessage)
{
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Plan [127.0.0.1]"));
    openEditor();
    EXPECT_EQ(topLevelWindows<Editor>().size(), 1u);
    // The wrong kind of message for each manager, and bytes that do not parse, open nothing.
    open(-43, ownMessage());
    open(-41, receivedMessage());
    emit sender->deliverRequest(-41, 1, std::string("\xff\xff\xff", 3));
    emit sender->deliverRequest(-43, 1, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(topLevelWindows<Editor>().size(), 1u);
    EXPECT_TRUE(topLevelWindows<Reader>().empty());
    Reader *reader = openReader();
    ASSERT_NE(reader, nullptr);
    openReader();
    EXPECT_EQ(topLevelWindows<Reader>().size(), 1u);

    // Another message of Ada's, in an editor of its own.
    yvex::data::Message other = ownMessage();
    other.set_message_id(ownId + 1);
    other.set_message_subject("Notes");
    ASSERT_NE(openEditor(other), nullptr);

    // A failed delete closes nothing; a successful one closes the windows of that id and no other.
    const auto shown = [] {
        QStringList windows;
        for (Editor *open : topLevelWindows<Editor>())
            if (open->isVisible())
                windows << QStringLiteral("editor %1").arg(open->message().message_id());
        for (Reader *open : topLevelWindows<Reader>())
            if (open->isVisible())
                windows << QStringLiteral("reader %1").arg(open->message().message_id());
        windows.sort();
        return windows.join(QStringLiteral(", ")).toStdString();
    };
    const QString ownEditor = QStringLiteral("editor %1").arg(ownId);
    const QString otherEditor = QStringLiteral("editor %1").arg(ownId + 1);
    const QString receivedReader = QStringLiteral("reader %1").arg(receivedId);
    const struct
    {
        const char *name;
        int deleted;
        bool refused;
        std::function<void()> prepare;
        int questions; // the boxes the closing windows ask
        QStringList shownAfter;
    } deletes[] = {
        {"a delete the server refused", ownId, true, [] {}, 0,
         {ownEditor, otherEditor, receivedReader}},
        // A modified editor asks its save question as it closes.
        {"the message of a modified editor", ownId, false,
         [this, editor] {
             editor->editor()->insertPlainText(QStringLiteral("x"));
             answerer.answerMessageBox(QMessageBox::Discard);
         },
         1, {otherEditor, receivedReader}},
        {"the message of a reader", receivedId, false, [] {}, 0, {otherEditor}},
    };
    for (const auto &row : deletes) {
        SCOPED_TRACE(row.name);
        if (row.refused)
            refuse("delete_message");
        else
            peer->command(QJsonObject{{"cmd", "message_refusals"}});
        row.prepare();
        const std::size_t boxes = answerer.messageBoxes().size();
        yvex::data::DeleteMessageRequest request;
        request.set_message_id(row.deleted);
        emit sender->deliverRequest(15, 1, request.SerializeAsString());
        QCoreApplication::processEvents();
        EXPECT_EQ(answerer.messageBoxes().size(), boxes + static_cast<std::size_t>(row.questions));
        const std::string stillShown = row.shownAfter.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(shown(), stillShown);
    }
    testsupport::waitUntil("the closed windows to go", [] {
        return topLevelWindows<Editor>().size() == 1u && topLevelWindows<Reader>().empty();
    });
    EXPECT_EQ(topLevelWindows<Editor>().size(), 1u);
    EXPECT_TRUE(topLevelWindows<Reader>().empty());
}

// ---------------------------------------------------------------------------------------------
// Addressees.

TEST_F(MessageWindowsTest, AddresseeChangesSendOneRequestPerUserAndFollowTheServer)
{
    addressees(ownId, {{bob, 0}});
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toLineEdit()->text(), "Bob Brown");
    EXPECT_TRUE(editor->sendButton()->isEnabled());

    // Bob out, Cy in: one 16 and one 31, the line last name first.
    chooseUsers({cy});
    editor->toButton()->click();
    const auto removed = sent<yvex::data::DeleteMessageUserRequest>(16);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].message_user_message_id(), ownId);
    EXPECT_EQ(removed[0].message_user_user_id(), bob);
    const auto added = sent<yvex::data::InsertMessageUserRequest>(31);
    ASSERT_EQ(added.size(), 1u);
    const yvex::data::Message &row = added[0].message();
    EXPECT_EQ(row.message_user_message_id(), ownId);
    EXPECT_EQ(row.message_user_user_id(), cy);
    EXPECT_EQ(row.message_user_message_folder_id(), 400);
    EXPECT_EQ(row.message_user_field(), 0);
    EXPECT_EQ(row.message_user_properties(), 0);
    EXPECT_NO_THROW(parseTimestamp(row.message_user_creation_date()));
    EXPECT_EQ(editor->toLineEdit()->text(), "Cruz, Cy");

    // The same set sends nothing and rewrites the line; Cc offers no user of To.
    peer->clearReceived();
    chooseUsers({cy});
    editor->toButton()->click();
    EXPECT_TRUE(sent<yvex::data::InsertMessageUserRequest>(31).empty());
    EXPECT_TRUE(sent<yvex::data::DeleteMessageUserRequest>(16).empty());
    // The Cc dialog does not offer Cy, who is in To: including a group of Bob and Cy lists Bob.
    peer->seed("group_keys", QJsonArray{QJsonObject{
                                 {"user_id", me},
                                 {"group_key", QJsonObject{{"group_key_group",
                                                            QJsonObject{{"group_id", 901}, {"group_name", "Team"}}}}}}});
    peer->seed("group_members", QJsonArray{QJsonObject{{"group_id", 901}, {"user_id", bob}},
                                           QJsonObject{{"group_id", 901}, {"user_id", cy}}});
    QStringList offered;
    answerer.answer([&offered](QWidget *modal) {
        auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedUsers().user_size(), 0); // Cc holds nobody yet
        QListWidget *groups = dialog->widget()->sourceList();
        for (int row = 0; row < groups->count(); ++row)
            groups->item(row)->setSelected(groups->item(row)->text() == "Team");
        dialog->widget()->include();
        for (int row = 0; row < dialog->widget()->unselectedList()->count(); ++row)
            offered << dialog->widget()->unselectedList()->item(row)->text();
        dialog->reject();
    });
    editor->ccButton()->click();
    EXPECT_EQ(offered, QStringList{"Brown, Bob"});
    for (const char *table : {"group_keys", "group_members"})
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});

    // A refused 31 leaves the server's set in the line; so does a refused 16. Each is said.
    refuse("insert_message_user");
    chooseUsers({cy, bob});
    answerer.answerMessageBox();
    editor->toButton()->click();
    EXPECT_EQ(editor->toLineEdit()->text(), "Cy Cruz");
    refuse("delete_message_user_row");
    chooseUsers({});
    answerer.answerMessageBox();
    editor->toButton()->click();
    EXPECT_EQ(editor->toLineEdit()->text(), "Cy Cruz");
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[1].text, "The server refused to change the addressees of the message.");
    EXPECT_TRUE(editor->sendButton()->isEnabled());
    peer->command(QJsonObject{{"cmd", "message_refusals"}});
    chooseUsers({});
    editor->toButton()->click();
    EXPECT_EQ(editor->toLineEdit()->text(), "");
    EXPECT_FALSE(editor->sendButton()->isEnabled());

    // A failed read of the current addressees: said, no dialog, nothing sent.
    peer->clearReceived();
    peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).count(1));
    answerer.answerMessageBox();
    editor->bccButton()->click();
    EXPECT_EQ(answerer.messageBoxes().back().text,
              "Could not change the addressees of the message: the server refused a read it "
              "depends on.");
    EXPECT_EQ(editor->readFailureNotice(), "Part of the message could not be read from the server.");
    EXPECT_TRUE(sent<yvex::data::InsertMessageUserRequest>(31).empty());
    EXPECT_TRUE(sent<yvex::data::DeleteMessageUserRequest>(16).empty());
}

// Another client changes the addressees while the dialog is open. What is sent follows what the
// user chose and what the server holds once the dialog is accepted, never what it held when the
// dialog opened; the lines show what the server holds.
TEST_F(MessageWindowsTest, AddresseeChangesAreWorkedOutAgainstTheServerOnceChosen)
{
    using Rows = std::vector<std::pair<int, int>>; // user, field (0 To, 1 Cc, 2 Bcc)
    const QString notice = QStringLiteral("Part of the message could not be read from the server.");
    const struct
    {
        const char *name;
        int field;      // the field whose dialog runs
        Rows meanwhile; // the server's rows when the dialog is accepted
        bool readFails; // the read once the dialog was accepted fails
        std::vector<int> chosen;
        Rows inserted;            // the 31s expected: user, field
        std::vector<int> deleted; // the 16s expected
        QString lines[3];
        const char *warning; // the box expected; null: none
    } cases[] = {
        {"removed elsewhere, kept here", 0, {}, false, {bob, cy}, {{bob, 0}, {cy, 0}}, {},
         {"Brown, Bob; Cruz, Cy", "", ""}, nullptr},
        {"added elsewhere, left out here", 0, {{bob, 0}, {cy, 0}}, false, {bob}, {}, {cy},
         {"Brown, Bob", "", ""}, nullptr},
        {"added elsewhere and chosen here", 0, {{bob, 0}, {cy, 0}}, false, {bob, cy}, {}, {},
         {"Brown, Bob; Cruz, Cy", "", ""}, nullptr},
        {"removed elsewhere and here", 0, {}, false, {}, {}, {}, {"", "", ""}, nullptr},
        {"added elsewhere to another field", 1, {{bob, 0}, {cy, 2}}, false, {cy}, {}, {},
         {"Bob Brown", "", "Cy Cruz"},
         "These users were not added, as another field of the message already holds them: "
         "Cruz, Cy"},
        {"the read after the dialog fails", 0, {{bob, 0}}, true, {cy}, {}, {},
         {"Bob Brown", "", ""},
         "Could not change the addressees of the message: the server refused a read it depends "
         "on."},
    };
    for (const auto &change : cases) {
        SCOPED_TRACE(change.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
        addressees(ownId, {{bob, 0}});
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->toLineEdit()->text(), "Bob Brown");
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        chooseUsers(change.chosen, [&change] {
            replaceAddressees(ownId, change.meanwhile);
            if (change.readFails)
                peer->setBehaviour(failedRead(47));
        });
        if (change.warning != nullptr)
            answerer.answerMessageBox();
        QPushButton *const buttons[] = {editor->toButton(), editor->ccButton(),
                                        editor->bccButton()};
        buttons[change.field]->click();
        ASSERT_FALSE(editor.isNull());
        peer->resetBehaviour();
        EXPECT_EQ(answerer.pending(), 0u); // every box expected came
        answerer.dropPending();

        std::set<std::pair<int, int>> inserted;
        for (const auto &request : sent<yvex::data::InsertMessageUserRequest>(31))
            inserted.emplace(request.message().message_user_user_id(),
                             request.message().message_user_field());
        const std::set<std::pair<int, int>> expectedInserted(change.inserted.begin(),
                                                             change.inserted.end());
        EXPECT_EQ(inserted, expectedInserted);
        std::set<int> deleted;
        for (const auto &request : sent<yvex::data::DeleteMessageUserRequest>(16))
            deleted.insert(request.message_user_user_id());
        const std::set<int> expectedDeleted(change.deleted.begin(), change.deleted.end());
        EXPECT_EQ(deleted, expectedDeleted);
        EXPECT_EQ(editor->toLineEdit()->text(), change.lines[0]);
        EXPECT_EQ(editor->ccLineEdit()->text(), change.lines[1]);
        EXPECT_EQ(editor->bccLineEdit()->text(), change.lines[2]);
        EXPECT_EQ(editor->readFailureNotice(), change.readFails ? notice : QString());
        QStringList warnings;
        for (std::size_t box = boxes; box < answerer.messageBoxes().size(); ++box)
            warnings << answerer.messageBoxes()[box].text;
        EXPECT_EQ(warnings,
                  change.warning != nullptr ? QStringList{change.warning} : QStringList());
        EXPECT_TRUE(answerer.unexpected().empty());
        delete editor.data();
    }
}

// ---------------------------------------------------------------------------------------------
// Attachments.

TEST_F(MessageWindowsTest, AttachmentsCountOnceTheServerTookThem)
{
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QListWidget *list = editor->documentsListWidget();
    const auto pickAll = [this] {
        answerer.answer([](QWidget *modal) {
            auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->widget()->addAll();
            dialog->accept();
        });
    };
    // A refused 28 shows no item.
    refuse("insert_message_document");
    pickAll();
    answerer.answerMessageBox();
    editor->attachDocumentAction()->trigger();
    EXPECT_EQ(list->count(), 0);
    // One warning for the whole attachment.
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, "The server refused to attach the document.");
    peer->command(QJsonObject{{"cmd", "message_refusals"}});
    peer->clearReceived();
    pickAll();
    editor->attachToolButton()->click();
    const auto inserted = sent<yvex::data::InsertMessageDocumentRequest>(28);
    ASSERT_EQ(inserted.size(), 2u);
    for (const auto &request : inserted) {
        EXPECT_EQ(request.message_document().message_document_message_id(), ownId);
        EXPECT_EQ(request.message_document().message_document_properties(), 0);
        EXPECT_NO_THROW(parseTimestamp(request.message_document().message_document_creation_date()));
    }
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Budget"); // sorted
    EXPECT_EQ(list->item(0)->type(), 2004);

    // A double-click opens the document through the document editors' request.
    peer->clearReceived();
    emit list->itemDoubleClicked(list->item(0));
    const auto opened = sent<yvex::data::SelectDocumentRequest>(37, -35);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].document_id(), 71);

    // Detach: the item goes on the reply; a refused 13 keeps it.
    refuse("delete_message_document");
    list->item(0)->setSelected(true);
    answerer.answerMessageBox();
    editor->detachToolButton()->click();
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(answerer.messageBoxes().back().text, "The server refused to detach the document.");
    peer->command(QJsonObject{{"cmd", "message_refusals"}});
    ASSERT_NE(list->item(0), nullptr);
    list->item(0)->setSelected(true);
    editor->detachToolButton()->click();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Report");
}

// A document already attached is left out of the selection, whatever its name holds.
TEST_F(MessageWindowsTest, AnAttachedDocumentIsNotOfferedAgain)
{
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 72}, {"document_name", "2024/25 Budget"},
                                                   {"document_folder_id", homeFolder},
                                                   {"document_user_id", me}}});
    attach(ownId, {72});
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->documentsListWidget()->count(), 1);
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->widget()->addAll();
        dialog->accept();
    });
    editor->attachDocumentAction()->trigger();
    std::set<int> attached;
    for (const auto &request : sent<yvex::data::InsertMessageDocumentRequest>(28))
        attached.insert(request.message_document().message_document_document_id());
    EXPECT_EQ(attached, (std::set<int>{70, 71}));
    EXPECT_EQ(editor->documentsListWidget()->count(), 3);
}

// Another client attaches or detaches documents, before Attach is chosen or while its dialog is
// open. The dialog offers what the server does not hold as attached; a document the server holds
// by the time the dialog is accepted is not attached again; the list shows what the server holds.
TEST_F(MessageWindowsTest, AttachmentsAreChosenAgainstTheServersAttachments)
{
    const QString notice = QStringLiteral("Part of the message could not be read from the server.");
    enum class Failing { None, BeforeDialog, AfterDialog };
    const struct
    {
        const char *name;
        std::vector<int> opened;    // attached when the window opens
        std::vector<int> before;    // attached when Attach is chosen
        std::vector<int> meanwhile; // attached when the dialog is accepted
        Failing failing;            // the read that fails
        std::set<int> offered;      // the documents the dialog offers, all of them chosen
        std::set<int> inserted;     // the 28s expected
        QStringList listed;         // the list afterwards
    } cases[] = {
        {"attached elsewhere while the dialog is open", {}, {}, {71}, Failing::None, {70, 71},
         {70}, {"Budget", "Report"}},
        {"attached elsewhere before Attach", {}, {71}, {71}, Failing::None, {70}, {70},
         {"Budget", "Report"}},
        {"detached elsewhere before Attach", {70}, {}, {}, Failing::None, {70, 71}, {70, 71},
         {"Budget", "Report"}},
        {"detached elsewhere while the dialog is open", {70}, {70}, {}, Failing::None, {71}, {71},
         {"Budget"}},
        {"the read before the dialog fails", {}, {}, {}, Failing::BeforeDialog, {}, {}, {}},
        {"the read after the dialog fails", {}, {}, {}, Failing::AfterDialog, {70, 71}, {}, {}},
    };
    for (const auto &change : cases) {
        SCOPED_TRACE(change.name);
        QPointer<Editor> editor = openEditorAttachedThen(change.opened, change.before);
        ASSERT_NE(editor, nullptr);
        peer->clearReceived();
        const std::size_t unexpected = answerer.unexpected().size();
        std::set<int> offered;
        if (change.failing == Failing::BeforeDialog) {
            peer->setBehaviour(failedRead(44));
        } else {
            answerer.answer([&](QWidget *modal) {
                auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->widget()->addAll();
                const yvex::data::Documents all = dialog->selectedDocuments();
                for (const yvex::data::Document &document : all.document())
                    offered.insert(document.document_id());
                replaceAttachments(ownId, change.meanwhile);
                if (change.failing == Failing::AfterDialog)
                    peer->setBehaviour(failedRead(44));
                dialog->accept();
            });
        }
        // A failed read stops the attach, and says so.
        if (change.failing != Failing::None)
            answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        editor->attachDocumentAction()->trigger();
        ASSERT_FALSE(editor.isNull());
        peer->resetBehaviour();
        EXPECT_EQ(answerer.unexpected().size(), unexpected); // no dialog where none should open
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        QStringList warnings;
        for (std::size_t box = boxes; box < answerer.messageBoxes().size(); ++box)
            warnings << answerer.messageBoxes()[box].text;
        EXPECT_EQ(warnings, change.failing == Failing::None
                                ? QStringList()
                                : QStringList{"Could not attach the document: the server refused a "
                                              "read it depends on."});

        EXPECT_EQ(offered, change.offered);
        std::set<int> inserted;
        for (const auto &request : sent<yvex::data::InsertMessageDocumentRequest>(28))
            inserted.insert(request.message_document().message_document_document_id());
        EXPECT_EQ(inserted, change.inserted);
        QStringList listed;
        for (int row = 0; row < editor->documentsListWidget()->count(); ++row)
            listed << editor->documentsListWidget()->item(row)->text();
        EXPECT_EQ(listed, change.listed);
        EXPECT_EQ(editor->readFailureNotice(),
                  change.failing == Failing::None ? QString() : notice);
        editor->documentsListWidget()->clear();
        delete editor.data();
    }
}

// Another client detaches documents after the editor listed them: a detach sends nothing for a
// document the server no longer holds as attached, and the list shows what it holds.
TEST_F(MessageWindowsTest, ADetachFollowsTheServersAttachments)
{
    const QString notice = QStringLiteral("Part of the message could not be read from the server.");
    const struct
    {
        const char *name;
        std::vector<int> opened; // attached when the window opens
        std::vector<int> later;  // attached when Report is detached here
        bool readFails;
        std::set<int> detached;  // the 13s expected
        QStringList listed;      // the list afterwards
    } cases[] = {
        {"detached elsewhere too", {70, 71}, {71}, false, {}, {"Budget"}},
        {"another detached elsewhere", {70, 71}, {70}, false, {70}, {}},
        {"the read fails", {70}, {70}, true, {}, {"Report"}},
    };
    for (const auto &change : cases) {
        SCOPED_TRACE(change.name);
        QPointer<Editor> editor = openEditorAttachedThen(change.opened, change.later);
        ASSERT_NE(editor, nullptr);
        QListWidget *list = editor->documentsListWidget();
        const QList<QListWidgetItem *> report = list->findItems("Report", Qt::MatchExactly);
        ASSERT_EQ(report.size(), 1);
        report[0]->setSelected(true);
        if (change.readFails) {
            peer->setBehaviour(failedRead(44));
            answerer.answerMessageBox();
        }
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        editor->detachToolButton()->click();
        peer->resetBehaviour();
        std::set<int> detached;
        for (const auto &request : sent<yvex::data::DeleteMessageDocumentRequest>(13))
            detached.insert(request.message_document_document_id());
        EXPECT_EQ(detached, change.detached);
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        EXPECT_EQ(listed, change.listed);
        EXPECT_EQ(editor->readFailureNotice(), change.readFails ? notice : QString());
        QStringList warnings;
        for (std::size_t box = boxes; box < answerer.messageBoxes().size(); ++box)
            warnings << answerer.messageBoxes()[box].text;
        EXPECT_EQ(warnings, change.readFails ? QStringList{"Could not detach the document: the "
                                                           "server refused a read it depends on."}
                                             : QStringList());
        list->clear();
        delete editor.data();
    }
}

// A document that any window learned gone leaves the attachments of the editor and the reader
// that list it, as its delete would take it; the other attachments stay and nothing is sent.
TEST_F(MessageWindowsTest, AnAttachmentLearnedGoneLeavesTheWindowsThatListIt)
{
    replaceAttachments(ownId, {70, 71});
    attach(receivedId, {70, 71});
    QPointer<Editor> editor = openEditor();
    QPointer<Reader> reader = openReader();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(reader, nullptr);
    const auto listed = [](const QListWidget &list) {
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            names << list.item(row)->text();
        names.sort();
        return names;
    };
    ASSERT_EQ(listed(*editor->documentsListWidget()), (QStringList{"Budget", "Report"}));
    ASSERT_EQ(listed(*reader->documentsListWidget()), (QStringList{"Budget", "Report"}));
    peer->clearReceived();

    gonerecords::tell<yvex::data::Document>(70);

    EXPECT_EQ(listed(*editor->documentsListWidget()), QStringList{"Budget"});
    EXPECT_EQ(listed(*reader->documentsListWidget()), QStringList{"Budget"});
    EXPECT_TRUE(peer->received().empty());
    delete editor.data();
    delete reader.data();
}

// ---------------------------------------------------------------------------------------------
// Body, save, send, discard and subject.

TEST_F(MessageWindowsTest, TheBodyLimitIsOneMebibyte)
{
    EXPECT_EQ(Editor::excessBytes(1048576), 0);
    EXPECT_EQ(Editor::excessBytes(1048577), 1);
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Many short paragraphs: the markup of each counts too.
    QString text;
    for (int line = 0; line < 12000; ++line)
        text += QString(80, QLatin1Char('x')) + QLatin1Char('\n');
    editor->editor()->setPlainText(text);
    editor->textDocument()->setModified(true);
    answerer.answerMessageBox();
    peer->clearReceived();
    editor->saveAction()->trigger();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, "Message contains excess characters.");
    EXPECT_EQ(answerer.messageBoxes()[0].window.data(), static_cast<QWidget *>(editor));
    EXPECT_TRUE(sent<yvex::data::UpdateMessageRequest>(61).empty());
    EXPECT_TRUE(editor->textDocument()->isModified());
}

// A reader of a message whose body is longer than a pane keeps shows the body cut, and says so.
TEST_F(MessageWindowsTest, AReaderOfABodyCutSaysSo)
{
    // The limits the program ships with, as long again as a sanitizer build needs.
    const testsupport::TrialLimits limits(testsupport::shippedLimits());
    yvex::data::Message longer = receivedMessage();
    std::string body;
    while (body.size() < 1048576)
        body += "<p>the minutes of the meeting</p>";
    longer.set_message_body(body + "<p>LAST WORDS</p>");
    QPointer<Reader> reader = openReader(longer);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(
        reader->pane()->toPlainText().contains(QStringLiteral("the minutes of the meeting")));
    EXPECT_FALSE(reader->pane()->toPlainText().contains(QStringLiteral("LAST WORDS")));
    EXPECT_TRUE(testsupport::saysComposedCut(reader->pane()->notice()))
        << reader->pane()->notice().toStdString();
}

TEST_F(MessageWindowsTest, SaveSendDiscardAndTheSubject)
{
    // Send with an unchanged body saves and closes, even when the server refuses; the refusal
    // is said.
    {
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(61).count(1));
        editor->sendButton()->setEnabled(true);
        answerer.answerMessageBox();
        editor->sendButton()->click();
        ASSERT_EQ(answerer.messageBoxes().size(), 1u);
        EXPECT_EQ(answerer.messageBoxes()[0].text, "The server refused to save the message.");
        EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61).size(), 1u);
        testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); });
        EXPECT_TRUE(editor.isNull());
    }
    // A changed body refused stays open and modified; accepted, it is saved and the "*" goes.
    {
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->editor()->moveCursor(QTextCursor::End);
        editor->editor()->insertPlainText(QStringLiteral(" more"));
        EXPECT_EQ(editor->windowTitle(), "Plan* [127.0.0.1]");
        peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(61).count(1));
        editor->sendButton()->setEnabled(true);
        answerer.answerMessageBox();
        editor->sendButton()->click();
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(answerer.messageBoxes().back().text, "The server refused to save the message.");
        EXPECT_TRUE(editor->textDocument()->isModified());
        peer->clearReceived();
        editor->saveAction()->trigger();
        EXPECT_FALSE(editor->textDocument()->isModified());
        EXPECT_EQ(editor->windowTitle(), "Plan [127.0.0.1]");
        const auto saved = sent<yvex::data::UpdateMessageRequest>(61);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].message().message_body().find("Draft more"), std::string::npos);

        // The subject: trimmed, sent with the body, shown on the reply.
        answerer.answer([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(QStringLiteral("  New plan  "));
            dialog->accept();
        });
        peer->clearReceived();
        editor->subjectButton()->click();
        const auto renamed = sent<yvex::data::UpdateMessageRequest>(61);
        ASSERT_EQ(renamed.size(), 1u);
        EXPECT_EQ(renamed[0].message().message_subject(), "New plan");
        EXPECT_EQ(editor->subjectLineEdit()->text(), "New plan");

        // Another window's 61 for this message keeps the flag and brings its folder.
        editor->editor()->insertPlainText(QStringLiteral("!"));
        yvex::data::UpdateMessageRequest moved;
        *moved.mutable_message() = editor->message();
        moved.mutable_message()->set_message_folder_id(222);
        emit sender->deliverRequest(61, -25, moved.SerializeAsString());
        EXPECT_TRUE(editor->textDocument()->isModified());
        EXPECT_EQ(editor->message().message_folder_id(), 222);
        editor->textDocument()->setModified(false);
    }
    // Discard of an empty editor sends 15 without asking, and the manager closes it.
    {
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->editor()->clear();
        peer->clearReceived();
        const std::size_t boxesBefore = answerer.messageBoxes().size();
        editor->discardButton()->click();
        const auto deleted = sent<yvex::data::DeleteMessageRequest>(15);
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].message_id(), ownId);
        testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); });
        EXPECT_TRUE(editor.isNull());
        EXPECT_EQ(answerer.messageBoxes().size(), boxesBefore);
    }
    // Discard of typed text, once the server deleted the message, closes without the save
    // question: the text has nowhere left to go.
    {
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->editor()->insertPlainText(QStringLiteral("typed"));
        peer->clearReceived();
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t boxesBefore = answerer.messageBoxes().size();
        editor->discardButton()->click();
        EXPECT_EQ(sent<yvex::data::DeleteMessageRequest>(15).size(), 1u);
        testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); });
        EXPECT_TRUE(editor.isNull());
        ASSERT_EQ(answerer.messageBoxes().size(), boxesBefore + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, "Are you sure you want to delete this message?");
    }
}

// A message deleted is never sent: the close of its editor, after its own Discard or a delete
// another window made, reads nothing more of it and offers its addressees no key to its
// attachments (Bob holds none to the attached Budget).
TEST_F(MessageWindowsTest, AMessageDeletedOffersNoKeyAtItsEditorsClose)
{
    const struct
    {
        const char *name;
        std::function<void(Editor &)> remove;
        bool asked; // the delete question first
    } roads[] = {
        {"its own discard", [](Editor &editor) { editor.discardButton()->click(); }, true},
        {"a delete another window made",
         [this](Editor &) {
             yvex::data::DeleteMessageRequest request;
             request.set_message_id(ownId);
             request.set_message_subject("Plan");
             emit sender->deliverRequest(15, 1, request.SerializeAsString());
         },
         false},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        // The message again, with its addressee and attachment, as the server held it before
        // the delete.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
        peer->seed("messages", QJsonArray{QJsonObject{{"message_id", ownId},
                                                      {"message_user_id", me},
                                                      {"message_folder_id", 200},
                                                      {"message_subject", "Plan"}}});
        replaceAddressees(ownId, {{bob, 0}});
        replaceAttachments(ownId, {70});
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->documentsListWidget()->count(), 1);
        if (road.asked)
            answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        road.remove(*editor);
        testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); });
        EXPECT_TRUE(editor.isNull());
        // The delete question alone: no "Create Document Keys".
        EXPECT_EQ(answerer.messageBoxes().size(), boxes + (road.asked ? 1 : 0));
        EXPECT_EQ(answerer.pending(), 0u);
        std::vector<int> read;
        for (const testsupport::PeerConnection &connection : peer->received())
            if (connection.majorOpcode != 15)
                read.push_back(connection.majorOpcode);
        EXPECT_EQ(read, std::vector<int>{}) << "read or written after the delete";
        EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
    }
}

// Another client changes the message's folder and permissions, and the field the user leaves
// alone, while the editor holds it: a save of the body, or of the subject, writes the message as
// the server holds it then, with only the user's change. When the message cannot be read again,
// or is gone, nothing is sent, the change stays unsaved, and a box says why.
TEST_F(MessageWindowsTest, AnEditorSaveWritesOnlyWhatTheUserChanged)
{
    const auto store = [](int folder, int permissions, const char *subject, const char *body) {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
        peer->seed("messages",
                   QJsonArray{QJsonObject{{"message_id", ownId},
                                          {"message_user_id", me},
                                          {"message_folder_id", folder},
                                          {"message_subject", subject},
                                          {"message_body", body},
                                          {"message_security_descriptor",
                                           QJsonObject{{"permissions", permissions}}}}});
    };
    const struct
    {
        const char *name;
        bool subject; // the subject is changed; else the body is
        const char *action;
    } roads[] = {{"the body saved", false, "save the message"},
                 {"the subject changed", true, "change the subject of the message"}};
    enum class Server
    {
        ChangedElsewhere,
        Unreadable,
        Unanswered,
        Gone
    };
    const struct
    {
        const char *name;
        Server server;
        const char *said; // the warning; null: the save is made
    } servers[] = {
        {"changed elsewhere", Server::ChangedElsewhere, nullptr},
        {"unreadable", Server::Unreadable, "Could not %1: the server's answer could not be read."},
        {"unanswered", Server::Unanswered,
         "Could not %1: the server was not reached or did not answer."},
        {"gone", Server::Gone, "Could not %1: the message is no longer on the server."},
    };
    for (const auto &road : roads) {
        for (const auto &server : servers) {
            SCOPED_TRACE(std::string(road.name) + ", " + server.name);
            store(200, 0x1, "Plan", "<p>Draft</p>");
            QPointer<Editor> editor = openEditor();
            ASSERT_NE(editor, nullptr);
            if (!road.subject) {
                editor->editor()->moveCursor(QTextCursor::End);
                editor->editor()->insertPlainText(QStringLiteral(" more"));
            }
            // The other client: another folder and permissions, and the other text field.
            store(222, 0x781, road.subject ? "Plan" : "Plan B",
                  road.subject ? "<p>Elsewhere</p>" : "<p>Draft</p>");
            if (server.server == Server::Unreadable)
                peer->setBehaviour(PeerBehaviour().tamperTag().major(46).count(1));
            else if (server.server == Server::Unanswered)
                peer->setBehaviour(PeerBehaviour().cutAfter(0).major(46).count(1));
            else if (server.server == Server::Gone)
                peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
            if (road.subject) {
                answerer.answer([](QWidget *modal) {
                    auto *dialog = qobject_cast<QInputDialog *>(modal);
                    ASSERT_NE(dialog, nullptr);
                    dialog->setTextValue(QStringLiteral("Renamed"));
                    dialog->accept();
                });
            }
            if (server.said != nullptr)
                answerer.answerMessageBox();
            const std::size_t boxes = answerer.messageBoxes().size();
            peer->clearReceived();
            if (road.subject)
                editor->subjectButton()->click();
            else
                editor->saveAction()->trigger();
            peer->resetBehaviour();
            ASSERT_FALSE(editor.isNull());
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            const auto saved = sent<yvex::data::UpdateMessageRequest>(61);
            if (server.said != nullptr) {
                EXPECT_TRUE(saved.empty());
                ASSERT_GT(answerer.messageBoxes().size(), boxes);
                EXPECT_EQ(answerer.messageBoxes().back().text,
                          QString::fromLatin1(server.said).arg(road.action));
                EXPECT_EQ(editor->textDocument()->isModified(), !road.subject);
                EXPECT_EQ(editor->subjectLineEdit()->text(), "Plan");
                EXPECT_EQ(editor->message().message_folder_id(), 200);
            } else {
                ASSERT_EQ(saved.size(), 1u);
                const yvex::data::Message &written = saved[0].message();
                EXPECT_EQ(written.message_id(), ownId);
                EXPECT_EQ(written.message_folder_id(), 222);
                EXPECT_EQ(written.message_security_descriptor().permissions(), 0x781);
                if (road.subject) {
                    EXPECT_EQ(written.message_subject(), "Renamed");
                    EXPECT_EQ(written.message_body(), "<p>Elsewhere</p>");
                } else {
                    EXPECT_EQ(written.message_subject(), "Plan B");
                    EXPECT_NE(written.message_body().find("Draft more"), std::string::npos);
                }
                EXPECT_EQ(answerer.messageBoxes().size(), boxes);
                EXPECT_FALSE(editor->textDocument()->isModified());
                // The window's copy is what was written.
                EXPECT_EQ(editor->message().message_folder_id(), 222);
                EXPECT_EQ(editor->message().message_security_descriptor().permissions(), 0x781);
                EXPECT_EQ(editor->subjectLineEdit()->text(), road.subject ? "Renamed" : "Plan B");
            }
            editor->textDocument()->setModified(false);
            delete editor.data();
        }
    }
}

TEST_F(MessageWindowsTest, TheCloseQuestionSavesDiscardsOrStays)
{
    const struct
    {
        QMessageBox::StandardButton answer;
        bool closes;
        std::size_t saves;
    } rows[] = {{QMessageBox::Save, true, 1}, {QMessageBox::Discard, true, 0}, {QMessageBox::Cancel, false, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.answer);
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->editor()->insertPlainText(QStringLiteral("x"));
        peer->clearReceived();
        answerer.answerMessageBox(row.answer);
        editor->close();
        // A closed window goes at the next turn of the event loop.
        if (row.closes)
            testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); });
        else
            testsupport::settle();
        EXPECT_EQ(editor.isNull(), row.closes);
        EXPECT_EQ(sent<yvex::data::UpdateMessageRequest>(61).size(), row.saves);
        EXPECT_EQ(answerer.messageBoxes().back().text, "Do you want to save changes you made to Plan?");
        if (editor != nullptr) {
            editor->textDocument()->setModified(false);
            delete editor.data();
        }
    }
}

TEST_F(MessageWindowsTest, AChainedMessageRefusesDeletionInTheActiveEditorOnly)
{
    Editor *first = openEditor();
    yvex::data::Message second = ownMessage();
    second.set_message_id(ownId + 1);
    Editor *other = openEditor(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    refuse("delete_message_chain");
    first->editor()->insertPlainText(QStringLiteral("typed"));
    answerer.answerMessageBox(QMessageBox::Ok);
    first->discardButton()->click();
    EXPECT_EQ(first->statusBar()->currentMessage(),
              "This message is part of a message chain and cannot be deleted at this time.");
    // The status bar says why, and the typed text stays unsaved.
    EXPECT_EQ(answerer.messageBoxes().back().text, "Are you sure you want to delete this message?");
    EXPECT_TRUE(first->textDocument()->isModified());
    EXPECT_EQ(first->windowTitle(), "Plan* [127.0.0.1]");
    first->textDocument()->setModified(false);
    EXPECT_TRUE(other->statusBar()->currentMessage().isEmpty());
    // The editor spoke for its own delete alone: another window's delete of the same message,
    // refused later, is not its to report.
    EXPECT_FALSE(first->isActiveView());
    first->statusBar()->clearMessage();
    yvex::data::DeleteMessageRequest elsewhere;
    elsewhere.set_message_id(ownId);
    elsewhere.set_message_subject("Plan");
    emit sender->deliverRequest(15, 1, elsewhere.SerializeAsString());
    EXPECT_TRUE(first->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(other->statusBar()->currentMessage().isEmpty());
    EXPECT_FALSE(other->isActiveView());
}

TEST_F(MessageWindowsTest, ADeclaredEncodingDoesNotChangeTheText)
{
    for (const char *charset : {"iso-8859-1", "utf-16"}) {
        SCOPED_TRACE(charset);
        yvex::data::Message message = ownMessage();
        message.set_message_body(std::string("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                                 charset + "\"></head><body><p>Grüße, señor</p></body></html>");
        QPointer<Editor> editor = openEditor(message);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->editor()->toPlainText(), QStringLiteral("Grüße, señor"));
        peer->clearReceived();
        editor->editor()->insertPlainText(QString());
        editor->textDocument()->setModified(true);
        editor->saveAction()->trigger();
        const auto saved = sent<yvex::data::UpdateMessageRequest>(61);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].message().message_body().find("Grüße, señor"), std::string::npos);
        delete editor.data();
    }
}

// ---------------------------------------------------------------------------------------------
// Focus routing and audit.

TEST_F(MessageWindowsTest, FocusRoutesTheActionsAndEveryCopyIsAudited)
{
    yvex::data::Message message = ownMessage();
    message.set_message_parent_chain_cache("<p>Earlier message</p>");
    Editor *editor = openEditor(message);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->message().message_parent_chain_cache().empty());
    EXPECT_EQ(editor->pane()->toPlainText(), "Earlier message");

    editor->focusInMessageReader();
    EXPECT_FALSE(editor->pasteAction()->isEnabled());
    EXPECT_FALSE(editor->copyAction()->isEnabled());
    EXPECT_FALSE(editor->selectAllAction()->isEnabled());
    EXPECT_FALSE(editor->exportToTextFileAction()->isEnabled());
    EXPECT_FALSE(editor->printAction()->isEnabled());
    EXPECT_TRUE(editor->findAction()->isEnabled());
    EXPECT_TRUE(editor->copyCheckBox()->isEnabled());
    EXPECT_EQ(editor->pane()->textInteractionFlags(), Qt::NoTextInteraction);
    editor->copyCheckBox()->setChecked(true);
    EXPECT_TRUE(editor->copyAction()->isEnabled());
    EXPECT_TRUE(editor->selectAllAction()->isEnabled());
    EXPECT_EQ(editor->pane()->textInteractionFlags(),
              Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Copy from the pane: one -13 with the window's message and the count.
    editor->selectAllAction()->trigger();
    editor->copyAction()->trigger();
    auto copies = probe->requestsOf(-13);
    ASSERT_EQ(copies.size(), 1u);
    yvex::data::LogEventCopyMessageToClipboardRequest copy;
    ASSERT_TRUE(copy.ParseFromString(copies[0]));
    EXPECT_EQ(copy.message().message_id(), ownId);
    EXPECT_EQ(copy.size(), QStringLiteral("Earlier message").size());
    // The service router makes it one audit line, whose "out" is the count.
    int lines = 0;
    for (const auto &[kind, extension] : sender->auditLines) {
        if (kind != common::evcode::variant::LogEventLine::CopyMessageToClipboard)
            continue;
        ++lines;
        // The event carries the line's extension: the reader takes it behind an empty header.
        const testsupport::CefLine cef = testsupport::readCef(std::string(7, '|') + extension);
        EXPECT_EQ(cef.pairs.count("out") ? cef.pairs.at("out") : std::string(), std::to_string(copy.size()));
        EXPECT_EQ(cef.pairs.count("cn1") ? cef.pairs.at("cn1") : std::string(), std::to_string(ownId));
    }
    EXPECT_EQ(lines, 1);

    // Back in the editor: its editing state returns, the filter widgets go off.
    editor->focusInTextEditor();
    EXPECT_TRUE(editor->pasteAction()->isEnabled());
    EXPECT_FALSE(editor->copyCheckBox()->isEnabled());
    editor->editor()->selectAll();
    editor->copyAction()->trigger();
    copies = probe->requestsOf(-13);
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_TRUE(copy.ParseFromString(copies[1]));
    EXPECT_EQ(copy.size(), QStringLiteral("Draft").size());
    editor->pasteAction()->trigger();
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(probe->requestsOf(-19).size(), 1u);
    // Exports and prints of either pane count against the window's message.
    editor->exportBytesToTextFile(21);
    editor->exportBytesToPdfFile(22);
    editor->printBytes(23);
    for (const auto &[code, count] : std::vector<std::pair<int, int>>{{-17, 21}, {-16, 22}, {-21, 23}}) {
        const auto found = probe->requestsOf(code);
        ASSERT_EQ(found.size(), 1u) << code;
        yvex::data::LogEventCopyMessageToClipboardRequest same; // the audit records share their fields
        ASSERT_TRUE(same.ParseFromString(found[0]));
        EXPECT_EQ(same.message().message_id(), ownId);
        EXPECT_EQ(same.size(), count);
    }
}

// Focus given as a user gives it, by a click into a pane of the shown and active window: the
// window's actions and the filter boxes follow the pane that has it, and Copy copies from it.
TEST_F(MessageWindowsTest, TheClickedPaneTakesTheWindowsActions)
{
    yvex::data::Message message = ownMessage();
    message.set_message_parent_chain_cache("<p>Earlier message</p>");
    Editor *editor = openEditor(message);
    ASSERT_NE(editor, nullptr);
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));

    const auto clickInto = [](QTextEdit *pane) {
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(pane->hasFocus());
    };
    // Select All and Copy from the window's menu: what reached the clipboard, and the count the
    // copy was audited with.
    const auto copied = [this, editor]() -> std::pair<QString, int> {
        QApplication::clipboard()->clear();
        probe->requests.clear();
        editor->selectAllAction()->trigger();
        editor->copyAction()->trigger();
        const auto copies = probe->requestsOf(-13);
        yvex::data::LogEventCopyMessageToClipboardRequest copy;
        if (copies.size() != 1u || !copy.ParseFromString(copies[0]))
            return {QApplication::clipboard()->text(), -1};
        return {QApplication::clipboard()->text(), static_cast<int>(copy.size())};
    };
    const auto boxesEnabled = [editor] {
        for (QCheckBox *box : {editor->copyCheckBox(), editor->exportTextCheckBox(),
                               editor->exportPdfCheckBox(), editor->printCheckBox()})
            if (!box->isEnabled())
                return false;
        return true;
    };

    // Copying from the earlier messages is allowed by its box, which the click there enabled.
    clickInto(editor->pane());
    EXPECT_FALSE(editor->copyAction()->isEnabled());
    editor->copyCheckBox()->click();
    // Each pane in turn: the filter boxes decide in the earlier messages, where only copying is
    // allowed; the editor has its own actions, the boxes off.
    const struct
    {
        const char *name;
        bool chain;
        const char *copied;
        int count;
    } steps[] = {{"the earlier messages", true, "Earlier message", 15},
                 {"the editor", false, "Draft", 5},
                 {"the earlier messages again", true, "Earlier message", 15}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        clickInto(step.chain ? static_cast<QTextEdit *>(editor->pane()) : editor->editor());
        EXPECT_EQ(boxesEnabled(), step.chain);
        EXPECT_TRUE(editor->copyCheckBox()->isChecked());
        EXPECT_EQ(editor->pasteAction()->isEnabled(), !step.chain);
        EXPECT_EQ(editor->exportToTextFileAction()->isEnabled(), !step.chain);
        EXPECT_EQ(editor->exportToPdfFileAction()->isEnabled(), !step.chain);
        EXPECT_EQ(editor->printAction()->isEnabled(), !step.chain);
        EXPECT_TRUE(editor->copyAction()->isEnabled());
        EXPECT_EQ(copied(), std::make_pair(QString::fromLatin1(step.copied), step.count));
    }
}

TEST_F(MessageWindowsTest, AFailedReadIsSaidAndShowsWhatParsed)
{
    attach(ownId, {70});
    attach(receivedId, {70});
    const QString said = QStringLiteral("Part of the message could not be read from the server.");
    const struct
    {
        const char *name;
        PeerBehaviour failure;
        const char *why; // why the attachment did not open
    } modes[] = {{"error pair", PeerBehaviour().status(4, 1).payload(std::string()).count(1),
                  "the server refused a read it depends on"},
                 {"unparsable payload",
                  PeerBehaviour().payload(std::string("\xff\xff\xff", 3)).count(1),
                  "the server's answer could not be read"},
                 {"closed connection", PeerBehaviour().cutAfter(0).count(1),
                  "the server was not reached or did not answer"}};
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.name);
        // The first read of an opening window (its To line) fails: said once, the rest shown.
        peer->setBehaviour(mode.failure);
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->readFailureNotice(), said);
        EXPECT_EQ(editor->documentsListWidget()->count(), 1);
        delete editor.data();
        peer->setBehaviour(mode.failure);
        QPointer<Reader> reader = openReader();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->readFailureNotice(), said);
        EXPECT_EQ(reader->documentsListWidget()->count(), 1);
        EXPECT_EQ(reader->senderLineEdit()->text(), "Brown, Bob");
        // The reader's own key read fails: said, and nothing is sent on its account. The
        // attachment that did not open is said in a box too.
        reader->statusBar()->clearMessage();
        peer->clearReceived();
        peer->setBehaviour(mode.failure);
        answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        ASSERT_NE(reader->documentsListWidget()->item(0), nullptr);
        emit reader->documentsListWidget()->itemDoubleClicked(reader->documentsListWidget()->item(0));
        EXPECT_EQ(reader->readFailureNotice(), said);
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text,
                  QStringLiteral("Could not open the document: %1.").arg(mode.why));
        EXPECT_TRUE(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).empty());
        delete reader.data();
    }
}

// ---------------------------------------------------------------------------------------------
// The recipient key check.

TEST_F(MessageWindowsTest, UsersWithoutAKeyAreTheAddresseesNoKeyHolderMatches)
{
    addressees(ownId, {{bob, 0}, {cy, 1}, {bob, 2}});
    peer->seed("document_keys",
               QJsonArray{QJsonObject{{"document_key_document", QJsonObject{{"document_id", 70}}},
                                      {"document_key_user", QJsonObject{{"user_id", cy}}}}});
    const auto ids = [](const yvex::data::Users &users) {
        std::vector<int> found;
        for (const auto &u : users.user())
            found.push_back(u.user_id());
        return found;
    };
    bool failed = true;
    EXPECT_EQ(ids(selectMessageUsersWithoutDocumentKey(ownId, 70, &failed)), (std::vector<int>{bob, bob}));
    EXPECT_FALSE(failed);
    EXPECT_EQ(ids(selectMessageUsersWithoutDocumentKey(ownId, 71, &failed)), (std::vector<int>{bob, cy, bob}));
    // A failed addressee read gives nobody, a failed key read everyone; the caller is told.
    peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(47).count(1));
    EXPECT_TRUE(selectMessageUsersWithoutDocumentKey(ownId, 70, &failed).user().empty());
    EXPECT_TRUE(failed);
    peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(36).count(1));
    failed = false;
    EXPECT_EQ(ids(selectMessageUsersWithoutDocumentKey(ownId, 70, &failed)), (std::vector<int>{bob, cy, bob}));
    EXPECT_TRUE(failed);
    // An error pair whose reply parsed: what parsed counts, and the caller is told.
    peer->setBehaviour(PeerBehaviour().status(4, 1).major(47).count(1));
    failed = false;
    EXPECT_EQ(ids(selectMessageUsersWithoutDocumentKey(ownId, 70, &failed)), (std::vector<int>{bob, bob}));
    EXPECT_TRUE(failed);
    peer->setBehaviour(PeerBehaviour().status(4, 1).major(36).count(1));
    failed = false;
    EXPECT_EQ(ids(selectMessageUsersWithoutDocumentKey(ownId, 70, &failed)), (std::vector<int>{bob, bob}));
    EXPECT_TRUE(failed);
}

TEST_F(MessageWindowsTest, TheKeyCheckOffersKeysDocumentByDocument)
{
    // No attachment: nothing at all.
    Editor *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->verifyDocumentKeysAction()->trigger();
    EXPECT_TRUE(answerer.messageBoxes().empty());
    delete editor;

    addressees(ownId, {{bob, 0}, {bob, 1}});
    attach(ownId, {70, 71});
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->documentsListWidget()->count(), 2);
    // Budget first (sorted): No; Report: Yes, with Bob listed once, then one 21 per key.
    answerer.answerMessageBox(QMessageBox::No);
    answerer.answerMessageBox(QMessageBox::Yes);
    int listed = -1;
    answerer.answer([&listed](QWidget *modal) {
        auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
        ASSERT_NE(wizard, nullptr);
        listed = wizard->selectDocumentKeyUserWizardPage()->selectUsersWidget()->selectedUsers().user_size();
        wizard->accept();
    });
    peer->clearReceived();
    editor->verifyToolButton()->click();
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[0].title, "Create Document Keys");
    EXPECT_EQ(answerer.messageBoxes()[0].informativeShown, "Budget");
    EXPECT_EQ(answerer.messageBoxes()[1].informativeShown, "Report");
    EXPECT_EQ(listed, 1);
    const auto keys = sent<yvex::data::InsertDocumentKeyRequest>(21);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].document_key().document_key_user().user_id(), bob);
    EXPECT_EQ(keys[0].document_key().document_key_document().document_id(), 70);

    // Give Bob a key to Budget too: the check passes, the final box after the action only.
    peer->seed("document_keys",
               QJsonArray{QJsonObject{{"document_key_document", QJsonObject{{"document_id", 71}}},
                                      {"document_key_user", QJsonObject{{"user_id", bob}}}}});
    answerer.answerMessageBox();
    editor->verifyDocumentKeysAction()->trigger();
    ASSERT_EQ(answerer.messageBoxes().size(), 3u);
    EXPECT_EQ(answerer.messageBoxes()[2].text, "All document keys have been verified.");
    editor->verifyDocumentKeys(true);
    EXPECT_EQ(answerer.messageBoxes().size(), 3u);

    // A read that failed is said, never reported as passed, and asks nothing: here the key read,
    // which alone would offer keys to everyone.
    peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(36).count(1));
    answerer.answerMessageBox();
    editor->verifyDocumentKeysAction()->trigger();
    ASSERT_EQ(answerer.messageBoxes().size(), 4u);
    EXPECT_EQ(answerer.messageBoxes()[3].title, "Warning");
    EXPECT_TRUE(answerer.messageBoxes()[3].text.startsWith("The document keys could not be verified"))
        << answerer.messageBoxes()[3].text.toStdString();
    EXPECT_TRUE(topLevelWindows<CreateDocumentKeyWizard>().empty());
}

// The message is deleted elsewhere while the key check asks about its first document, or while a
// box says that the key wizard could not read who holds a key: the editor closes, asks about no
// further document, runs no wizard and sends no key.
TEST_F(MessageWindowsTest, AKeyCheckWhoseEditorClosesAsksNothingMore)
{
    addressees(ownId, {{bob, 0}});
    attach(ownId, {70, 71});
    const auto closedAsDeleted = [this](const QPointer<Editor> &editor) {
        answerer.answer(
            [editor](QWidget *) {
                if (editor != nullptr)
                    editor->closeDeleted();
            },
            QStringLiteral("a box of an editor whose message is deleted"));
    };
    const struct
    {
        const char *name;
        std::function<void(const QPointer<Editor> &)> answers;
    } rows[] = {
        {"closed in the first question", closedAsDeleted},
        {"closed in the box of the wizard's failed read",
         [this, closedAsDeleted](const QPointer<Editor> &editor) {
             answerer.answerMessageBox(QMessageBox::Yes,
                                       [] { peer->setBehaviour(failedRead(36)); });
             closedAsDeleted(editor);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->documentsListWidget()->count(), 2);
        row.answers(editor);
        const std::size_t unexpected = answerer.unexpected().size();
        peer->clearReceived();
        editor->verifyDocumentKeysAction()->trigger();
        EXPECT_TRUE(testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); }));
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_EQ(answerer.unexpected().size(), unexpected) << "asked after the editor closed";
        EXPECT_TRUE(topLevelWindows<CreateDocumentKeyWizard>().empty());
        EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
        answerer.dropPending();
        peer->resetBehaviour();
    }
}

// The user asks for keys to an attachment for several addressees: every key of the wizard is
// sent, and a key the server did not make (refused, by an error pair or a return code of 0,
// unanswered, or answered unreadably) is said over the editor, naming the document and why. The
// check then has not passed: the check before a close keeps the editor open.
TEST_F(MessageWindowsTest, EveryKeyOfTheCheckIsSentAndOneNotMadeIsSaid)
{
    addressees(ownId, {{bob, 0}, {cy, 1}});
    attach(ownId, {70});
    yvex::data::InsertDocumentKeyReply unmade;
    unmade.mutable_sql_diag_rec();
    unmade.set_return_code(0);
    const struct
    {
        const char *name;
        std::optional<PeerBehaviour> failure; // the first key's insert; none: every key is made
        const char *said;                     // the warning; null: none
    } cases[] = {
        {"every key made", std::nullopt, nullptr},
        {"an error pair", PeerBehaviour().status(5, 1).payload(std::string()),
         "The server refused to create a document key for Report."},
        {"return code 0", testsupport::refuseNext(21, unmade.SerializeAsString()),
         "The server refused to create a document key for Report."},
        {"no answer", PeerBehaviour().cutAfter(0),
         "Could not create a document key for Report: the server was not reached or did not "
         "answer."},
        {"an unreadable answer", PeerBehaviour().tamperTag(),
         "Could not create a document key for Report: the server's answer could not be read."},
    };
    // Yes to the question, the wizard accepted with the addressees it lists, the failure set for
    // the first key; the warning answered when one is expected.
    const auto answerCheck = [this](const std::optional<PeerBehaviour> &failure, bool warned) {
        answerer.answerMessageBox(QMessageBox::Yes);
        answerer.answer([failure](QWidget *modal) {
            auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
            ASSERT_NE(wizard, nullptr);
            if (failure)
                peer->setBehaviour(PeerBehaviour(*failure).major(21).count(1));
            wizard->accept();
        });
        if (warned)
            answerer.answerMessageBox();
    };
    for (const auto &check : cases) {
        SCOPED_TRACE(check.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        peer->clearReceived();
        answerCheck(check.failure, check.said != nullptr);
        const std::size_t boxes = answerer.messageBoxes().size();
        editor->verifyToolButton()->click();
        peer->resetBehaviour();
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        std::multiset<int> keyed;
        for (const auto &request : sent<yvex::data::InsertDocumentKeyRequest>(21)) {
            EXPECT_EQ(request.document_key().document_key_document().document_id(), 70);
            keyed.insert(request.document_key().document_key_user().user_id());
        }
        EXPECT_EQ(keyed, (std::multiset<int>{bob, cy}));
        ASSERT_GT(answerer.messageBoxes().size(), boxes);
        EXPECT_EQ(answerer.messageBoxes()[boxes].title, "Create Document Keys");
        QStringList after; // the boxes after the question
        for (std::size_t box = boxes + 1; box < answerer.messageBoxes().size(); ++box)
            after << answerer.messageBoxes()[box].text;
        EXPECT_EQ(after, check.said != nullptr ? QStringList{check.said} : QStringList());
        if (check.said != nullptr) {
            EXPECT_EQ(answerer.messageBoxes().back().window, editor.data());
        }

        // The check before a close: a key not made keeps the editor; every key made lets it go.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        answerCheck(check.failure, check.said != nullptr);
        editor->close();
        peer->resetBehaviour();
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        if (check.said == nullptr) {
            EXPECT_TRUE(
                testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); }));
            continue;
        }
        testsupport::settle();
        ASSERT_FALSE(editor.isNull());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(answerer.messageBoxes().back().text, check.said);
        editor->documentsListWidget()->clear();
        delete editor.data();
    }
}

// Another client attaches or detaches documents after the editor listed them: the check offers
// keys for the documents the server holds as attached when it runs, and for no other.
TEST_F(MessageWindowsTest, TheKeyCheckOffersKeysForWhatTheServerHoldsAttached)
{
    const struct
    {
        const char *name;
        std::vector<int> opened;    // attached when the window opens
        std::vector<int> meanwhile; // attached when the check runs
        bool readFails;             // the check's read of the attachments fails
        QStringList boxes;          // title and informative text of each box (answered No or Ok)
    } cases[] = {
        {"one detached elsewhere", {70, 71}, {70}, false, {"Create Document Keys: Report"}},
        {"all detached elsewhere", {70, 71}, {}, false, {}},
        {"another attached elsewhere", {70}, {70, 71}, false,
         {"Create Document Keys: Budget", "Create Document Keys: Report"}},
        {"the attachments cannot be read", {70}, {70}, true,
         {"Warning: The document keys could not be verified: the attachments, the addressees or "
          "the document keys could not be read from the server."}},
    };
    addressees(ownId, {{bob, 0}});
    for (const auto &check : cases) {
        SCOPED_TRACE(check.name);
        QPointer<Editor> editor = openEditorAttachedThen(check.opened, check.meanwhile);
        ASSERT_NE(editor, nullptr);
        if (check.readFails)
            peer->setBehaviour(failedRead(44));
        for (const QString &box : check.boxes)
            answerer.answerMessageBox(box.startsWith("Warning") ? QMessageBox::Ok
                                                                : QMessageBox::No);
        const std::size_t before = answerer.messageBoxes().size();
        peer->clearReceived();
        editor->verifyDocumentKeysAction()->trigger();
        ASSERT_FALSE(editor.isNull());
        peer->resetBehaviour();
        QStringList shown;
        for (std::size_t box = before; box < answerer.messageBoxes().size(); ++box) {
            const auto &seen = answerer.messageBoxes()[box];
            shown << seen.title + ": " +
                         (seen.informativeShown.isEmpty() ? seen.text : seen.informativeShown);
        }
        EXPECT_EQ(shown, check.boxes);
        EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        editor->documentsListWidget()->clear();
        delete editor.data();
    }
}

// ---------------------------------------------------------------------------------------------
// The reader.

TEST_F(MessageWindowsTest, TheReaderOffersTheAnswersItsMessageAllows)
{
    const struct
    {
        int permissions;
        bool reply, replyAll, forward;
    } rows[] = {{0x1, false, false, false},
                {0x1 | 0x100, true, false, false},
                {0x1 | 0x200, false, true, false},
                {0x1 | 0x400, false, false, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.permissions);
        QPointer<Reader> reader = openReader(receivedMessage(row.permissions));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->replyToButton()->isEnabled(), row.reply);
        EXPECT_EQ(reader->replyToAllButton()->isEnabled(), row.replyAll);
        EXPECT_EQ(reader->forwardToButton()->isEnabled(), row.forward);
        delete reader.data();
    }
    // Everyone: the sender, then To and Cc but me, never Bcc; the actions wait for their boxes.
    addressees(receivedId, {{me, 0}, {cy, 1}, {bob, 2}});
    yvex::data::Message message = receivedMessage(answerBits | 0x8); // and copy
    message.set_message_chain_cache("<p>Lunch on Thursday?</p>");
    peer->clearReceived();
    Reader *reader = openReader(message);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->senderLineEdit()->text(), "Brown, Bob");
    EXPECT_EQ(reader->everyoneLineEdit()->text(), "Bob Brown; Cy Cruz");
    EXPECT_TRUE(sent<yvex::data::SelectMessageRequest>(46).empty());
    for (QAction *action : {reader->exportToTextFileAction(), reader->exportToPdfFileAction(), reader->printAction(),
                            reader->printPreviewAction(), reader->copyAction(), reader->selectAllAction()})
        EXPECT_FALSE(action->isEnabled());
    EXPECT_TRUE(reader->findAction()->isEnabled());
    reader->copyCheckBox()->setChecked(true);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(reader->copyAction()->isEnabled());
    EXPECT_EQ(reader->pane()->textInteractionFlags(), Qt::TextSelectableByMouse);
    reader->selectAllAction()->trigger();
    reader->copyAction()->trigger();
    const auto copies = probe->requestsOf(-13);
    ASSERT_EQ(copies.size(), 1u);
    yvex::data::LogEventCopyMessageToClipboardRequest copy;
    ASSERT_TRUE(copy.ParseFromString(copies[0]));
    EXPECT_EQ(copy.message().message_id(), receivedId);
    EXPECT_GT(copy.size(), 0);
    // One word of it counts as that word.
    const std::string word = "Thursday";
    const QTextCursor found = reader->pane()->document()->find(QString::fromStdString(word));
    ASSERT_TRUE(found.hasSelection());
    reader->pane()->setTextCursor(found);
    reader->copyAction()->trigger();
    ASSERT_EQ(probe->requestsOf(-13).size(), 2u);
    ASSERT_TRUE(copy.ParseFromString(probe->requestsOf(-13)[1]));
    EXPECT_EQ(copy.size(), static_cast<int>(word.size()));
    // What leaves the pane otherwise is audited too, each with the message and the count.
    reader->exportBytesToTextFile(11);
    reader->exportBytesToPdfFile(12);
    reader->printBytes(13);
    const struct
    {
        int code;
        int count;
    } audits[] = {{-17, 11}, {-16, 12}, {-21, 13}};
    for (const auto &audit : audits) {
        const auto found = probe->requestsOf(audit.code);
        ASSERT_EQ(found.size(), 1u) << audit.code;
        yvex::data::LogEventCopyMessageToClipboardRequest same; // the audit records share their fields
        ASSERT_TRUE(same.ParseFromString(found[0]));
        EXPECT_EQ(same.message().message_id(), receivedId);
        EXPECT_EQ(same.size(), audit.count);
    }
}

TEST_F(MessageWindowsTest, AnAnswerIsInsertedAndOpensInTheEditor)
{
    addressees(receivedId, {{me, 0}, {cy, 0}, {bob, 1}, {cy, 2}});
    const struct
    {
        void (Reader::*action)();
        int relation;
        std::vector<std::tuple<int, int, int>> rows; // user, field, folder
    } answers[] = {{&Reader::replyTo, 1, {{bob, 0, 300}}},
                   {&Reader::replyToAll, 2, {{bob, 0, 300}, {cy, 1, 400}, {bob, 1, 300}}},
                   {&Reader::forwardTo, 3, {}}};
    std::vector<int> made; // the ids the server gave the answers so far
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.relation);
        peer->clearReceived();
        QPointer<Reader> reader = openReader(receivedMessage(answerBits | 0x800 | 0x1000));
        ASSERT_NE(reader, nullptr);
        (reader->*answer.action)();
        testsupport::waitUntil("the reader to go", [&reader] { return reader.isNull(); });
        EXPECT_TRUE(reader.isNull());
        const auto inserted = sent<yvex::data::InsertMessageRequest>(30);
        ASSERT_EQ(inserted.size(), 1u);
        const yvex::data::Message &created = inserted[0].message();
        EXPECT_EQ(created.message_parent_id(), receivedId);
        EXPECT_EQ(created.message_parent_relation(), answer.relation);
        EXPECT_EQ(created.message_subject(), "RE: Lunch");
        EXPECT_EQ(created.message_security_descriptor().permissions(), answerBits);
        EXPECT_EQ(created.message_user_id(), me);
        EXPECT_EQ(created.message_folder_id(), 200); // the folder of the user's copy
        EXPECT_EQ(created.message_sender().user_id(), me);
        EXPECT_TRUE(created.message_sender().user_security_descriptor().password().empty());
        ASSERT_EQ(inserted[0].message_user_size(), static_cast<int>(answer.rows.size()));
        for (std::size_t index = 0; index < answer.rows.size(); ++index) {
            const yvex::data::Message &row = inserted[0].message_user(static_cast<int>(index));
            EXPECT_EQ(row.message_user_user_id(), std::get<0>(answer.rows[index]));
            EXPECT_EQ(row.message_user_field(), std::get<1>(answer.rows[index]));
            EXPECT_EQ(row.message_user_message_folder_id(), std::get<2>(answer.rows[index]));
            EXPECT_EQ(row.message_user_properties(), 0);
            EXPECT_NO_THROW(parseTimestamp(row.message_user_creation_date()));
        }
        // The new message opens in an editor of its own (the editors of the answers before stay
        // open), under the id the server gave it: the id of the message its store added.
        const QJsonArray stored = peer->dump("messages");
        ASSERT_FALSE(stored.isEmpty());
        ASSERT_EQ(stored.last()[QStringLiteral("message_parent_id")].toInt(), receivedId);
        made.push_back(stored.last()[QStringLiteral("message_id")].toInt());
        std::vector<int> open;
        Editor *opened = nullptr;
        for (Editor *editor : topLevelWindows<Editor>()) {
            open.push_back(editor->message().message_id());
            if (open.back() == made.back())
                opened = editor;
        }
        std::sort(open.begin(), open.end());
        EXPECT_EQ(open, made); // the server's ids grow
        if (opened != nullptr) {
            EXPECT_EQ(opened->message().message_subject(), "RE: Lunch");
            EXPECT_EQ(opened->message().message_parent_relation(), answer.relation);
        }
    }
    for (Editor *editor : topLevelWindows<Editor>())
        delete editor;
    // Only the reader that sent the answer opens it: another open reader sends nothing.
    yvex::data::Message second = receivedMessage();
    second.set_message_id(receivedId + 1);
    QPointer<Reader> bystander = openReader(second);
    QPointer<Reader> answering = openReader();
    ASSERT_NE(bystander, nullptr);
    ASSERT_NE(answering, nullptr);
    probe->requests.clear();
    answering->forwardTo();
    EXPECT_EQ(probe->requestsOf(-41).size(), 1u);
    EXPECT_EQ(topLevelWindows<Editor>().size(), 1u);
    ASSERT_FALSE(bystander.isNull());
    delete bystander.data();
    for (Editor *editor : topLevelWindows<Editor>())
        delete editor;

    // A failed 30 opens nothing; the reader says so and stays for another try. (The reader that
    // answered last goes first, so that a new one opens.)
    testsupport::waitUntil("the answering reader to go", [] { return topLevelWindows<Reader>().empty(); });
    QPointer<Reader> reader = openReader();
    ASSERT_NE(reader, nullptr);
    peer->setBehaviour(PeerBehaviour().status(4, 1).payload(std::string()).major(30).count(1));
    answerer.answerMessageBox();
    const std::size_t boxes = answerer.messageBoxes().size();
    reader->forwardTo();
    ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
    EXPECT_EQ(answerer.messageBoxes().back().text, "The server refused to forward the message.");
    testsupport::settle();
    ASSERT_FALSE(reader.isNull());
    EXPECT_TRUE(reader->isVisible());
    EXPECT_TRUE(topLevelWindows<Editor>().empty());
}

// The author changes the message's permissions after the reader opened: whether an answer is sent,
// and the permissions it takes, follow the message as the server holds it when the answer is
// asked for.
TEST_F(MessageWindowsTest, AnAnswerFollowsThePermissionsTheServerHolds)
{
    const QString notice = QStringLiteral("Part of the message could not be read from the server.");
    const struct
    {
        const char *name;
        std::optional<int> held; // the permissions of the message on the server; none: deleted
        bool readFails;
        QPushButton *(Reader::*button)() const;
        std::optional<int> answered; // the permissions of the answer sent; none: nothing sent
        bool replyAfter;             // Reply enabled afterwards
    } cases[] = {
        {"reply withdrawn", 0x1, false, &Reader::replyToButton, std::nullopt, false},
        {"reply withdrawn, forward kept", 0x1 | 0x400, false, &Reader::forwardToButton, 0x1 | 0x400,
         false},
        {"the author deleted the message", std::nullopt, false, &Reader::replyToButton, answerBits,
         true},
        {"the read fails", answerBits, true, &Reader::replyToButton, std::nullopt, true},
    };
    for (const auto &answer : cases) {
        SCOPED_TRACE(answer.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
        QPointer<Reader> reader = openReader(receivedMessage(answerBits));
        ASSERT_NE(reader, nullptr);
        if (answer.held)
            peer->seed("messages",
                       QJsonArray{QJsonObject{{"message_id", receivedId},
                                              {"message_user_id", bob},
                                              {"message_folder_id", 300},
                                              {"message_subject", "Lunch"},
                                              {"message_security_descriptor",
                                               QJsonObject{{"permissions", *answer.held}}}}});
        if (answer.readFails)
            peer->setBehaviour(failedRead(46));
        if (!answer.answered)
            answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        ((*reader).*answer.button)()->click();
        peer->resetBehaviour();

        const auto inserted = sent<yvex::data::InsertMessageRequest>(30);
        EXPECT_LE(inserted.size(), 1u);
        std::optional<int> answered;
        if (!inserted.empty())
            answered = inserted[0].message().message_security_descriptor().permissions();
        EXPECT_EQ(answered, answer.answered);
        if (answered) {
            testsupport::waitUntil("the reader to go", [&reader] { return reader.isNull(); });
            testsupport::deleteTopLevelWindows<Editor>();
            continue;
        }
        ASSERT_FALSE(reader.isNull());
        EXPECT_EQ(reader->replyToButton()->isEnabled(), answer.replyAfter);
        EXPECT_EQ(reader->readFailureNotice(), answer.readFails ? notice : QString());
        QStringList warnings;
        for (std::size_t box = boxes; box < answerer.messageBoxes().size(); ++box)
            warnings << answerer.messageBoxes()[box].text;
        EXPECT_EQ(warnings, answer.readFails
                                ? QStringList{"Could not reply to the message: the server refused "
                                              "a read it depends on."}
                                : QStringList{"The message no longer allows this answer: its "
                                              "permissions were changed."});
        delete reader.data();
    }
}

// The reads that decide what an action sends (an answer's permissions and addressees, the
// addressees or documents a dialog changes) go unanswered or bring an answer that cannot be read:
// nothing is sent, the window stays, and a box over it says that the action was not made and why,
// beside the status-bar notice.
TEST_F(MessageWindowsTest, AnActionWhoseDecidingReadFailedIsNotMadeAndSaysWhy)
{
    addressees(receivedId, {{me, 0}, {cy, 0}, {bob, 1}});
    addressees(ownId, {{bob, 0}});
    attach(ownId, {70});
    // A road opens the window, makes the read fail (at once, or while the action's dialog runs),
    // queues the answer to the warning and runs the action.
    using Failing = std::function<void()>; // makes the next read of the code fail
    const auto readerRoad = [this](QPushButton *(Reader::*button)() const) {
        return [this, button](const PeerBehaviour &failure) -> QPointer<QWidget> {
            QPointer<Reader> reader = openReader(receivedMessage(answerBits));
            if (reader == nullptr)
                return nullptr;
            peer->setBehaviour(failure);
            answerer.answerMessageBox();
            ((*reader).*button)()->click();
            return reader.data();
        };
    };
    const auto editorRoad = [this](std::function<void(Editor &, const Failing &)> fail,
                                   std::function<void(Editor &)> act) {
        return [this, fail, act](const PeerBehaviour &failure) -> QPointer<QWidget> {
            Editor *editor = openEditor();
            if (editor == nullptr)
                return nullptr;
            fail(*editor, [failure] { peer->setBehaviour(failure); });
            answerer.answerMessageBox();
            act(*editor);
            return editor;
        };
    };
    const auto atOnce = [](Editor &, const Failing &failing) { failing(); };
    const auto onceUsersChosen = [this](Editor &, const Failing &failing) {
        chooseUsers({bob, cy}, failing);
    };
    const auto onceDocumentsChosen = [this](Editor &, const Failing &failing) {
        answerer.answer([failing](QWidget *modal) {
            auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->widget()->addAll();
            failing();
            dialog->accept();
        });
    };
    const auto changeTo = [](Editor &editor) { editor.toButton()->click(); };
    const auto attachOne = [](Editor &editor) { editor.attachDocumentAction()->trigger(); };
    const auto detachReport = [](Editor &editor) {
        ASSERT_NE(editor.documentsListWidget()->item(0), nullptr);
        editor.documentsListWidget()->item(0)->setSelected(true);
        editor.detachToolButton()->click();
    };
    const struct
    {
        const char *name;
        int failing; // the code of the read that fails, the next one of that code
        std::function<QPointer<QWidget>(const PeerBehaviour &failure)> road;
        const char *action;
    } roads[] = {
        {"reply to all, the permissions", 46, readerRoad(&Reader::replyToAllButton),
         "reply to the message"},
        {"reply to all, the To addressees", 47, readerRoad(&Reader::replyToAllButton),
         "reply to the message"},
        {"forward, the permissions", 46, readerRoad(&Reader::forwardToButton),
         "forward the message"},
        {"addressees, the read before the dialog", 47, editorRoad(atOnce, changeTo),
         "change the addressees of the message"},
        {"addressees, the read once chosen", 47, editorRoad(onceUsersChosen, changeTo),
         "change the addressees of the message"},
        {"attach, the read before the dialog", 44, editorRoad(atOnce, attachOne),
         "attach the document"},
        {"attach, the read once chosen", 44, editorRoad(onceDocumentsChosen, attachOne),
         "attach the document"},
        {"detach", 44, editorRoad(atOnce, detachReport), "detach the document"},
    };
    const struct
    {
        const char *name;
        PeerBehaviour failure;
        const char *said;
    } kinds[] = {
        {"unreadable", PeerBehaviour().tamperTag(),
         "Could not %1: the server's answer could not be read."},
        {"unanswered", PeerBehaviour().cutAfter(0),
         "Could not %1: the server was not reached or did not answer."},
    };
    for (const auto &road : roads) {
        for (const auto &kind : kinds) {
            SCOPED_TRACE(std::string(road.name) + ", " + kind.name);
            peer->clearReceived();
            const std::size_t boxes = answerer.messageBoxes().size();
            const std::size_t unexpected = answerer.unexpected().size();
            const QPointer<QWidget> window =
                road.road(PeerBehaviour(kind.failure).major(road.failing).count(1));
            peer->resetBehaviour();
            ASSERT_FALSE(window.isNull());
            testsupport::settle();
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            EXPECT_EQ(answerer.unexpected().size(), unexpected); // no dialog after the failure
            ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      QString::fromLatin1(kind.said).arg(road.action));
            EXPECT_EQ(answerer.messageBoxes().back().window, window);
            EXPECT_EQ(qobject_cast<AbstractViewWindow *>(window.data())->readFailureNotice(),
                      "Part of the message could not be read from the server.");
            // No change of any kind: answer, addressee, attachment.
            for (const testsupport::PeerConnection &connection : peer->received())
                EXPECT_TRUE(std::set<int>({30, 31, 16, 28, 13}).count(connection.majorOpcode) == 0)
                    << connection.majorOpcode;
            if (auto *editor = qobject_cast<Editor *>(window.data()))
                editor->documentsListWidget()->clear();
            delete window.data();
        }
    }
}

TEST_F(MessageWindowsTest, AnAttachmentOpensThroughTheReadersOwnKey)
{
    attach(receivedId, {70});
    const auto key = [this](int active, int properties, const std::string &verifier) {
        QJsonObject descriptor{{"active", active}, {"permissions", 1}, {"expiration_date", "9999-12-31 00:00:00"}};
        if (!verifier.empty())
            descriptor.insert("password", QString::fromStdString(verifier));
        return QJsonObject{{"document_key_document", QJsonObject{{"document_id", 70}, {"document_name", "Report"}}},
                           {"document_key_user", QJsonObject{{"user_id", me}}},
                           {"document_key_properties", properties},
                           {"document_key_security_descriptor", descriptor}};
    };
    const auto openAttachment = [this] {
        peer->clearReceived();
        QPointer<Reader> reader = openReader();
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->documentsListWidget()->item(0), nullptr);
        emit reader->documentsListWidget()->itemDoubleClicked(reader->documentsListWidget()->item(0));
        delete reader.data();
    };
    // A key not opened before: 36 with -35, then 52 with -33, which clears the new mark alone.
    peer->seed("document_keys", QJsonArray{key(allMonthsAndDays, 3, std::string())});
    openAttachment();
    EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).size(), 1u);
    const auto cleared = sent<yvex::data::UpdateDocumentKeyRequest>(52, -33);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].document_key().document_key_properties(), 2);
    closeDocumentEditors();

    // A key active in no month: Access Denied with the month text; nothing sent.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
    peer->seed("document_keys", QJsonArray{key(1, 0, std::string())});
    answerer.answerMessageBox();
    openAttachment();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].title, "Access Denied");
    EXPECT_TRUE(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).empty());

    // A passcode: right opens, wrong and malformed verifiers are a wrong passcode.
    const struct
    {
        std::string verifier;
        bool opens;
    } passcodes[] = {{keyrules::passcodeVerifier(QStringLiteral("2468")), true},
                     {keyrules::passcodeVerifier(QStringLiteral("1357")), false},
                     {std::string("short"), false}};
    for (const auto &row : passcodes) {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", QJsonArray{key(allMonthsAndDays, 0, row.verifier)});
        answerer.answer([](QWidget *modal) {
            auto *dialog = qobject_cast<PasscodeDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            for (const QChar digit : QStringLiteral("2468"))
                dialog->enterPasscodeDigit(digit);
            dialog->passcode10ButtonClicked(false); // Enter
        }, QStringLiteral("the passcode of the attachment's key"));
        if (!row.opens)
            answerer.answerMessageBox();
        openAttachment();
        EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).size(), row.opens ? 1u : 0u);
        if (!row.opens) {
            EXPECT_TRUE(answerer.messageBoxes().back().text.startsWith("The user name or password"));
        }
        closeDocumentEditors();
    }

    // On a fixed clock: a key whose session ran out still opens, after its passcode; with
    // hours that exclude now as well, it is refused with the hours text.
    UtcClock::setSource([] {
        return boost::posix_time::ptime(boost::gregorian::date(2024, 6, 12), boost::posix_time::hours(12));
    });
    network::ServerTransaction::setSessionCreationDate("2024-06-12 10:00:00");
    for (const bool outsideHours : {false, true}) {
        SCOPED_TRACE(outsideHours);
        QJsonObject expired = key(allMonthsAndDays, 0, keyrules::passcodeVerifier(QStringLiteral("2468")));
        QJsonObject descriptor = expired["document_key_security_descriptor"].toObject();
        descriptor.insert("session_duration", 60);
        if (outsideHours) {
            descriptor.insert("active_from", "13:00:00");
            descriptor.insert("active_to", "14:00:00");
            descriptor.insert("active_region", "Etc/UTC");
        }
        expired.insert("document_key_security_descriptor", descriptor);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", QJsonArray{expired});
        if (outsideHours) {
            answerer.answerMessageBox();
        } else {
            answerer.answer([](QWidget *modal) {
                auto *dialog = qobject_cast<PasscodeDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                for (const QChar digit : QStringLiteral("2468"))
                    dialog->enterPasscodeDigit(digit);
                dialog->passcode10ButtonClicked(false);
            }, QStringLiteral("the passcode of the attachment's key"));
        }
        openAttachment();
        EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).size(), outsideHours ? 0u : 1u);
        if (outsideHours) {
            EXPECT_EQ(answerer.messageBoxes().back().title, "Access Denied");
            EXPECT_EQ(answerer.messageBoxes().back().text, "The key is not active at this time.");
        }
        closeDocumentEditors();
    }
    UtcClock::setSource(nullptr);
    network::ServerTransaction::setSessionCreationDate("");

    // Two rows of the reader's key to the document that differ are one key read two ways: an
    // answer that could not be read. No key: the no-key box names the document literally.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}});
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 70}, {"document_name", "<b>R&D</b> %2"}}});
    for (const int keys : {2, 0}) {
        SCOPED_TRACE(keys);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        for (int held = 0; held < keys; ++held)
            peer->seed("document_keys", QJsonArray{key(allMonthsAndDays, held, std::string())});
        answerer.answerMessageBox();
        openAttachment();
        if (keys == 2) {
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      "Could not open the document: the server's answer could not be read.");
        } else {
            EXPECT_EQ(answerer.messageBoxes().back().text, "Access denied: <b>R&D</b> %2");
            EXPECT_TRUE(
                answerer.messageBoxes().back().informativeShown.contains("('<b>R&D</b> %2')"));
        }
        EXPECT_TRUE(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).empty());
    }

    // The open answered with a key to another document, or another user's key: no editor opens,
    // and the read is said as one that could not be read.
    const auto keyReply = [](int documentId, int userId) {
        yvex::data::SelectDocumentKeyReply reply;
        reply.mutable_sql_diag_rec();
        yvex::data::DocumentKey *other = reply.add_document_key();
        other->mutable_document_key_document()->set_document_id(documentId);
        other->mutable_document_key_user()->set_user_id(userId);
        other->mutable_document_key_security_descriptor()->set_permissions(0xFFF);
        return reply.SerializeAsString();
    };
    for (const std::string &answer : {keyReply(71, me), keyReply(70, me + 1)}) {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", QJsonArray{key(allMonthsAndDays, 0, std::string())});
        peer->setBehaviour(PeerBehaviour().payload(answer).major(36).minor(-35).count(1));
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox();
        openAttachment();
        peer->resetBehaviour();
        EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).size(), 1u);
        EXPECT_TRUE(testsupport::topLevelWindows<DocumentEditorView>().empty());
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text,
                  "The document could not be read from the server.");
        closeDocumentEditors();
    }
    answerer.dropPending();
}

TEST_F(MessageWindowsTest, AChangeNotMadeIsSaidOnceAndTheEditorKeepsItsState)
{
    const auto none = [](Editor &) {};
    const auto toNames = [](Editor &editor) {
        // What the server holds, read as the window reads it.
        return getUserNames(selectMessageUsers(editor.message(), 0));
    };
    const struct
    {
        const char *name;
        int code;
        const char *errorSwitch; // the peer's switch for its error pair; null: a status behaviour
        const char *action;
        std::function<void(Editor &)> answers;
        std::function<void(Editor &)> change;
        std::function<void(Editor &)> unchanged;
    } changes[] = {
        {"an addressee added", 31, "insert_message_user", "change the addressees of the message",
         [this](Editor &) { chooseUsers({bob, cy}); }, [](Editor &editor) { editor.toButton()->click(); },
         [&](Editor &editor) { EXPECT_EQ(editor.toLineEdit()->text(), toNames(editor)); }},
        {"an addressee removed", 16, "delete_message_user_row", "change the addressees of the message",
         [this](Editor &) { chooseUsers({}); }, [](Editor &editor) { editor.toButton()->click(); },
         [&](Editor &editor) { EXPECT_EQ(editor.toLineEdit()->text(), toNames(editor)); }},
        {"a document attached", 28, "insert_message_document", "attach the document",
         [this](Editor &) {
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->widget()->addAll();
                 dialog->accept();
             });
         },
         [](Editor &editor) { editor.attachDocumentAction()->trigger(); },
         [](Editor &editor) { EXPECT_EQ(editor.documentsListWidget()->count(), 1); }},
        {"a document detached", 13, "delete_message_document", "detach the document", none,
         [](Editor &editor) {
             ASSERT_NE(editor.documentsListWidget()->item(0), nullptr);
             editor.documentsListWidget()->item(0)->setSelected(true);
             editor.detachToolButton()->click();
         },
         [](Editor &editor) { EXPECT_EQ(editor.documentsListWidget()->count(), 1); }},
        {"the message saved", 61, nullptr, "save the message", none,
         [](Editor &editor) {
             editor.editor()->insertPlainText(QStringLiteral("x"));
             editor.saveAction()->trigger();
         },
         [](Editor &editor) {
             EXPECT_TRUE(editor.textDocument()->isModified());
             EXPECT_EQ(editor.windowTitle(), "Plan* [127.0.0.1]");
         }},
        {"the message discarded", 15, nullptr, "delete the message",
         [this](Editor &) {
             // The delete question, answered without being counted among the warnings.
             answerer.answer([](QWidget *modal) {
                 auto *box = qobject_cast<QMessageBox *>(modal);
                 ASSERT_NE(box, nullptr);
                 ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
                 box->button(QMessageBox::Ok)->click();
             }, QStringLiteral("the delete question"));
         },
         [](Editor &editor) {
             editor.editor()->insertPlainText(QStringLiteral("typed"));
             editor.discardButton()->click();
         },
         // The typed text is kept, marked unsaved, and closing asks about it.
         [this](Editor &editor) {
             EXPECT_TRUE(editor.isVisible());
             EXPECT_TRUE(editor.textDocument()->isModified());
             EXPECT_EQ(editor.windowTitle(), "Plan* [127.0.0.1]");
             // The closing key check asks nothing once the attachments are gone.
             editor.documentsListWidget()->clear();
             const std::size_t boxes = answerer.messageBoxes().size();
             answerer.answerMessageBox(QMessageBox::Cancel);
             editor.close();
             ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
             EXPECT_EQ(answerer.messageBoxes().back().text, "Do you want to save changes you made to Plan?");
             EXPECT_TRUE(editor.isVisible());
         }},
    };
    const struct
    {
        const char *name;
        const char *warning;
    } refusals[] = {
        {"an error pair", "The server refused to %1."},
        {"return code 0", "The server refused to %1."},
        {"no answer", "Could not %1: the server was not reached or did not answer."},
        {"an unreadable reply", "Could not %1: the server's answer could not be read."},
    };
    for (const auto &change : changes) {
        for (const auto &refusal : refusals) {
            SCOPED_TRACE(std::string(change.name) + ", " + refusal.name);
            for (const char *table : {"message_users", "message_documents", "message_refusals"})
                peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
            addressees(ownId, {{bob, 0}});
            attach(ownId, {70});
            QPointer<Editor> editor = openEditor();
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->documentsListWidget()->count(), 1);
            const std::string name = refusal.name;
            if (name == "return code 0")
                peer->command(QJsonObject{{"cmd", "message_refusals"}, {"unmade", QJsonArray{change.code}}});
            else if (name == "no answer")
                peer->setBehaviour(PeerBehaviour().cutAfter(0).major(change.code));
            else if (name == "an unreadable reply")
                peer->setBehaviour(PeerBehaviour().payload("\xff\xff\xff").major(change.code));
            else if (change.errorSwitch != nullptr)
                refuse(change.errorSwitch);
            else
                peer->setBehaviour(PeerBehaviour().status(4, 1).major(change.code));
            const std::size_t boxes = answerer.messageBoxes().size();
            change.answers(*editor);
            answerer.answerMessageBox();
            change.change(*editor);
            QCoreApplication::processEvents();
            ASSERT_FALSE(editor.isNull());
            peer->resetBehaviour();
            peer->command(QJsonObject{{"cmd", "message_refusals"}});
            ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      QString::fromLatin1(refusal.warning).arg(change.action));
            EXPECT_EQ(answerer.messageBoxes().back().icon, QMessageBox::Warning);
            change.unchanged(*editor);
            editor->textDocument()->setModified(false);
            editor->documentsListWidget()->clear();
            delete editor.data();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// One write of a message at a time, and replies checked before they are used.

// Each write of the message that the editor builds on a fresh read (a save of the body or the
// subject, Send, an addressee or attachment change) is made at once, naming the message: a queued
// check of the message whose read is out meanwhile (held at the server) is overtaken, and reads
// the message again after the write.
TEST_F(MessageWindowsTest, AWriteOfTheMessageOvertakesAQueuedCheckOfIt)
{
    const auto typed = [](Editor &editor) {
        editor.editor()->moveCursor(QTextCursor::End);
        editor.editor()->insertPlainText(QStringLiteral(" more"));
    };
    const auto bodySaved = [](const yvex::data::Message &fresh) {
        EXPECT_NE(fresh.message_body().find("Draft more"), std::string::npos);
    };
    const auto unchanged = [](const yvex::data::Message &fresh) {
        EXPECT_EQ(fresh.message_body(), "<p>Draft</p>");
    };
    const struct
    {
        const char *name;
        std::function<void(Editor &)> write;
        int code;                                                 // the write's request code
        std::function<void(const yvex::data::Message &)> written; // what the check read again
    } roads[] = {
        {"save",
         [typed](Editor &editor) {
             typed(editor);
             editor.saveAction()->trigger();
         },
         61, bodySaved},
        {"send",
         [typed](Editor &editor) {
             typed(editor);
             editor.sendButton()->setEnabled(true);
             editor.sendButton()->click();
         },
         61, bodySaved},
        {"subject",
         [this](Editor &editor) {
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<QInputDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->setTextValue(QStringLiteral("Renamed"));
                 dialog->accept();
             });
             editor.subjectButton()->click();
         },
         61,
         [](const yvex::data::Message &fresh) { EXPECT_EQ(fresh.message_subject(), "Renamed"); }},
        {"addressees",
         [this](Editor &editor) {
             chooseUsers({bob});
             editor.toButton()->click();
         },
         31, unchanged},
        {"attach",
         [this](Editor &editor) {
             answerer.answer([](QWidget *modal) {
                 auto *dialog = qobject_cast<SelectDocumentsDialog *>(modal);
                 ASSERT_NE(dialog, nullptr);
                 dialog->widget()->addAll();
                 dialog->accept();
             });
             editor.attachDocumentAction()->trigger();
         },
         28, unchanged},
        {"detach",
         [](Editor &editor) {
             ASSERT_NE(editor.documentsListWidget()->item(0), nullptr);
             editor.documentsListWidget()->item(0)->setSelected(true);
             editor.detachToolButton()->click();
         },
         13, unchanged},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        replaceAttachments(ownId, road.code == 13 ? std::vector<int>{70} : std::vector<int>{});
        QPointer<Editor> editor = openEditor();
        ASSERT_NE(editor, nullptr);
        const QueuedMessageRead queued =
            readQueuedAround(*peer, sender.data(), ownId, [this, &road, &editor] {
                peer->clearReceived();
                road.write(*editor);
                EXPECT_EQ(answerer.pending(), 0u);
                bool wrote = false;
                for (const testsupport::PeerConnection &connection : peer->received())
                    wrote = wrote || connection.majorOpcode == road.code;
                EXPECT_TRUE(wrote);
            });
        EXPECT_EQ(queued.reads, 2);
        ASSERT_TRUE(queued.last.has_value());
        road.written(*queued.last);
        if (editor != nullptr) {
            editor->textDocument()->setModified(false);
            editor->documentsListWidget()->clear();
            delete editor.data();
        }
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
        peer->seed("messages", QJsonArray{QJsonObject{{"message_id", ownId},
                                                      {"message_user_id", me},
                                                      {"message_folder_id", 200},
                                                      {"message_subject", "Plan"},
                                                      {"message_body", "<p>Draft</p>"}}});
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
    }
}

// An answer goes into the folder that holds the user's copy, as the server holds it when the
// answer is sent: another client may have deleted that folder since. A folder gone stops the
// answer and is said; so does a read of it that failed.
TEST_F(MessageWindowsTest, AnAnswerGoesOnlyIntoAFolderTheServerStillHolds)
{
    constexpr int lunches = 250;
    const struct
    {
        const char *name;
        bool held;        // the server holds the folder
        bool readFails;   // its read goes unanswered
        const char *said; // null: the answer is sent
    } cases[] = {
        {"the folder is there", true, false, nullptr},
        {"the folder was deleted", false, false,
         "Could not reply to the message: the message folder is no longer on the server."},
        {"the folder's read is unanswered", true, true,
         "Could not reply to the message: the server was not reached or did not answer."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_folders"}});
        if (c.held)
            peer->seed("message_folders",
                       QJsonArray{QJsonObject{{"message_folder_id", lunches},
                                              {"message_folder_user_id", me},
                                              {"message_folder_parent_id", 200},
                                              {"message_folder_name", "Lunches"}}});
        yvex::data::Message filed = receivedMessage();
        filed.set_message_user_message_folder_id(lunches);
        QPointer<Reader> reader = openReader(filed);
        ASSERT_NE(reader, nullptr);
        if (c.readFails)
            peer->setBehaviour(PeerBehaviour().cutAfter(0).major(45).count(1));
        if (c.said != nullptr)
            answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        reader->replyToButton()->click();
        peer->resetBehaviour();
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        const auto reads = sent<yvex::data::SelectMessageFolderRequest>(45);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].message_folder_id(), lunches);
        const auto inserted = sent<yvex::data::InsertMessageRequest>(30);
        if (c.said == nullptr) {
            ASSERT_EQ(inserted.size(), 1u);
            EXPECT_EQ(inserted[0].message().message_folder_id(), lunches);
            testsupport::waitUntil("the reader to go", [&reader] { return reader.isNull(); });
            testsupport::deleteTopLevelWindows<Editor>();
            continue;
        }
        EXPECT_TRUE(inserted.empty());
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, c.said);
        ASSERT_FALSE(reader.isNull());
        delete reader.data();
    }
}

// The reads of one record by its id, answered with another record (another message, a row of
// another message's attachments, a key to another document): each is an answer that could not be
// read. Nothing is built on it, nothing is sent, and it is said: in a box naming the action, or
// in the status bar where the read only shows what it found.
TEST_F(MessageWindowsTest, AReadAnsweredForAnotherRecordIsNotTaken)
{
    constexpr int asked = 2102;
    constexpr int other = 2103;
    const auto messageReply = [](int id, int permissions) {
        yvex::data::SelectMessageReply reply;
        yvex::data::Message *message = reply.add_message();
        message->set_message_id(id);
        message->set_message_user_id(bob);
        message->set_message_subject("Elsewhere");
        message->mutable_message_security_descriptor()->set_permissions(permissions);
        return reply.SerializeAsString();
    };
    yvex::data::SelectMessageDocumentReply attachmentReply;
    yvex::data::MessageDocument *row = attachmentReply.add_message_document();
    row->set_message_document_message_id(other);
    row->set_message_document_document_id(71);
    row->mutable_message_document_document()->set_document_id(71);
    row->mutable_message_document_document()->set_document_name("Budget");
    yvex::data::SelectDocumentKeyReply keyReply;
    yvex::data::DocumentKey *key = keyReply.add_document_key();
    key->mutable_document_key_document()->set_document_id(71);
    key->mutable_document_key_user()->set_user_id(me);
    key->mutable_document_key_security_descriptor()->set_active(allMonthsAndDays);
    key->mutable_document_key_security_descriptor()->set_permissions(1);
    key->mutable_document_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
    // An addressee whose recipient names no user: Reply to All would write to user 0.
    yvex::data::SelectMessageUserReply namelessAddressee;
    namelessAddressee.add_message()->mutable_message_recipient()->set_user_first_name("Cy");
    yvex::data::SelectDocumentKeyReply bobsOtherKey = keyReply;
    bobsOtherKey.mutable_document_key(0)->mutable_document_key_user()->set_user_id(bob);

    // The message 2102 that Ada received, whose author lets her answer it (1921); the server
    // answers with message 2103, which would let her do more (2047).
    peer->seed("messages", QJsonArray{QJsonObject{{"message_id", asked},
                                                  {"message_user_id", bob},
                                                  {"message_folder_id", 300},
                                                  {"message_subject", "Lunch"},
                                                  {"message_security_descriptor",
                                                   QJsonObject{{"permissions", 1921}}}}});
    yvex::data::Message received = receivedMessage(1921);
    received.set_message_id(asked);
    attach(asked, {70});
    attach(ownId, {70});
    addressees(ownId, {{bob, 0}});
    peer->seed("document_keys",
               QJsonArray{QJsonObject{{"document_key_document", QJsonObject{{"document_id", 70}}},
                                      {"document_key_user", QJsonObject{{"user_id", me}}}}});
    yvex::data::Message answering = ownMessage();
    answering.set_message_parent_id(asked);
    answering.set_message_parent_relation(1);

    using Arm = std::function<void()>; // makes the next read of the row's code answer so
    const auto reader = [this, received](QPushButton *(Reader::*button)() const) {
        return [this, received, button](const Arm &arm) -> QPointer<QWidget> {
            QPointer<Reader> window = openReader(received);
            if (window == nullptr)
                return nullptr;
            arm();
            ((*window).*button)()->click();
            return window.data();
        };
    };
    const auto editor = [this](std::function<void(Editor &)> act) {
        return [this, act](const Arm &arm) -> QPointer<QWidget> {
            QPointer<Editor> window = openEditor();
            if (window == nullptr)
                return nullptr;
            arm();
            act(*window);
            return window.data();
        };
    };
    const struct
    {
        const char *name;
        int code; // the read answered so
        std::string answer;
        std::function<QPointer<QWidget>(const Arm &)> road;
        const char *said;      // the last box; null: none
        bool notice;           // the status bar says that part of the message could not be read
        bool question = false; // a question comes first, answered No
    } cases[] = {
        {"reply, another message's permissions", 46, messageReply(other, 2047),
         reader(&Reader::replyToButton),
         "Could not reply to the message: the server's answer could not be read.", true},
        {"reply to all, another message's permissions", 46, messageReply(other, 2047),
         reader(&Reader::replyToAllButton),
         "Could not reply to the message: the server's answer could not be read.", true},
        {"forward, another message's permissions", 46, messageReply(other, 2047),
         reader(&Reader::forwardToButton),
         "Could not forward the message: the server's answer could not be read.", true},
        {"reply to all, an addressee naming no user", 47, namelessAddressee.SerializeAsString(),
         reader(&Reader::replyToAllButton),
         "Could not reply to the message: the server's answer could not be read.", true},
        {"save, another message", 46, messageReply(other, 2047), editor([](Editor &window) {
             window.editor()->insertPlainText(QStringLiteral("typed"));
             window.saveAction()->trigger();
         }),
         "Could not save the message: the server's answer could not be read.", false},
        {"attach, another message's attachments", 44, attachmentReply.SerializeAsString(),
         editor([](Editor &window) { window.attachDocumentAction()->trigger(); }),
         "Could not attach the document: the server's answer could not be read.", true},
        {"detach, another message's attachments", 44, attachmentReply.SerializeAsString(),
         editor([](Editor &window) {
             ASSERT_NE(window.documentsListWidget()->item(0), nullptr);
             window.documentsListWidget()->item(0)->setSelected(true);
             window.detachToolButton()->click();
         }),
         "Could not detach the document: the server's answer could not be read.", true},
        {"open an attachment, a key to another document", 36, keyReply.SerializeAsString(),
         [this, received](const Arm &arm) -> QPointer<QWidget> {
             QPointer<Reader> window = openReader(received);
             if (window == nullptr || window->documentsListWidget()->item(0) == nullptr)
                 return nullptr;
             arm();
             window->documentItemDoubleClicked(window->documentsListWidget()->item(0));
             return window.data();
         },
         "Could not open the document: the server's answer could not be read.", true},
        {"the key check, a key to another document", 36, bobsOtherKey.SerializeAsString(),
         editor([](Editor &window) { window.verifyDocumentKeysAction()->trigger(); }),
         "The document keys could not be verified: the attachments, the addressees or the "
         "document keys could not be read from the server.",
         false},
        {"the parent of the message, another message", 46, messageReply(other, 2047),
         [this, answering](const Arm &arm) -> QPointer<QWidget> {
             arm();
             return openEditor(answering);
         },
         nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.question)
            answerer.answerMessageBox(QMessageBox::No); // keys for Bob, who holds none
        if (c.said != nullptr)
            answerer.answerMessageBox();
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();
        const QPointer<QWidget> window = c.road([&c] {
            peer->clearReceived();
            peer->setBehaviour(PeerBehaviour().payload(c.answer).major(c.code).count(1));
        });
        peer->resetBehaviour();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        // Nothing built on the answer: no answer, save, attachment, key or opening.
        for (const auto &inserted : sent<yvex::data::InsertMessageRequest>(30))
            ADD_FAILURE() << "an answer inserted with the permissions "
                          << inserted.message().message_security_descriptor().permissions();
        for (const testsupport::PeerConnection &connection : peer->received()) {
            EXPECT_TRUE(std::set<int>({61, 28, 13, 21, 52}).count(connection.majorOpcode) == 0)
                << connection.majorOpcode;
            EXPECT_FALSE(connection.majorOpcode == 36 && connection.minorOpcode == -35);
        }
        if (c.said != nullptr) {
            EXPECT_GT(answerer.messageBoxes().size(), boxes);
            EXPECT_EQ(answerer.messageBoxes().back().text, QString::fromLatin1(c.said));
            EXPECT_EQ(answerer.messageBoxes().back().window, window);
        } else {
            EXPECT_EQ(answerer.messageBoxes().size(), boxes);
        }
        auto *shown = qobject_cast<AbstractViewWindow *>(window.data());
        EXPECT_EQ(shown->readFailureNotice().isEmpty(), !c.notice);
        if (auto *editorWindow = qobject_cast<Editor *>(window.data())) {
            EXPECT_FALSE(editorWindow->pane()->toPlainText().contains("Elsewhere"));
            editorWindow->textDocument()->setModified(false);
            editorWindow->documentsListWidget()->clear();
        }
        EXPECT_TRUE(topLevelWindows<DocumentEditorView>().empty());
        delete window.data();
    }
}

// A server that sends each addressee row twice, as it stands or with a field the program never
// reads changed: the reader names each addressee once, and Reply to All writes each addressee
// once, on his line, as it does when each row comes once. Sent again with a name changed, the rows
// are an answer that could not be read: the reader says so and Reply to All writes nothing.
TEST_F(MessageWindowsTest, RowsOfOneRecordAreThatRecordOnce)
{
    addressees(receivedId, {{me, 0}, {cy, 0}, {bob, 1}, {cy, 2}});
    const struct
    {
        const char *name;
        PeerBehaviour rows;
        bool read; // the rows are taken
    } cases[] = {
        {"each row twice", PeerBehaviour().rowsTwice(), true},
        {"again with another creation date",
         PeerBehaviour().rowsVaried(QStringLiteral("message_user_creation_date"),
                                    QStringLiteral("2001-02-03 04:05:06")),
         true},
        {"again with the recipient's record made on another day",
         PeerBehaviour().rowsVaried(QStringLiteral("message_recipient.user_creation_date"),
                                    QStringLiteral("2001-02-03 04:05:06")),
         true},
        {"again with other properties",
         PeerBehaviour().rowsVaried(QStringLiteral("message_user_properties"), 4), true},
        {"again with the recipient's description changed",
         PeerBehaviour().rowsVaried(QStringLiteral("message_recipient.user_description"),
                                    QStringLiteral("changed")),
         true},
        {"again with another name",
         PeerBehaviour().rowsVaried(QStringLiteral("message_recipient.user_first_name"),
                                    QStringLiteral("Someone")),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer->setBehaviour(PeerBehaviour(c.rows).major(47));
        QPointer<Reader> reader = openReader(receivedMessage(answerBits | 0x800 | 0x1000));
        ASSERT_NE(reader, nullptr);
        // The sender, then To and Cc but the signed-in user.
        EXPECT_EQ(reader->everyoneLineEdit()->text(),
                  c.read ? "Bob Brown; Cy Cruz; Bob Brown" : "Bob Brown");
        EXPECT_EQ(reader->readFailureNotice().isEmpty(), c.read);
        peer->clearReceived();
        if (!c.read)
            answerer.answerMessageBox();
        reader->replyToAll();
        const auto inserted = sent<yvex::data::InsertMessageRequest>(30);
        if (c.read) {
            testsupport::waitUntil("the reader to go", [&reader] { return reader.isNull(); });
            ASSERT_EQ(inserted.size(), 1u);
            std::vector<std::tuple<int, int, int>> written;
            for (const yvex::data::Message &row : inserted[0].message_user())
                written.emplace_back(row.message_user_user_id(), row.message_user_field(),
                                     row.message_user_message_folder_id());
            EXPECT_EQ(written, (std::vector<std::tuple<int, int, int>>{
                                   {bob, 0, 300}, {cy, 1, 400}, {bob, 1, 300}}));
        } else {
            EXPECT_TRUE(inserted.empty());
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      "Could not reply to the message: the server's answer could not be read.");
            delete reader.data();
        }
        peer->resetBehaviour();
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
        for (Editor *editor : topLevelWindows<Editor>())
            delete editor;
    }
}

// An answer is written to users the message names, each into a message folder of his or, where
// his record names none, into the null one, which the server files. A reply, to one or to all,
// goes to the sender first: a message that names none says so, whichever reply was asked. A
// message whose author names no user, or a sender or addressee named in a folder of 0 or below,
// is an answer that could not be read: nothing is sent.
TEST_F(MessageWindowsTest, NoAnswerIsWrittenToAUserOfId0OrBelow)
{
    addressees(receivedId, {{me, 0}, {cy, 1}});
    const int both = answerBits | 0x800 | 0x1000;
    const auto changed = [both](const std::function<void(yvex::data::Message &)> &change) {
        yvex::data::Message message = receivedMessage(both);
        change(message);
        return message;
    };
    const QString withoutSender =
        QStringLiteral("Could not reply to the message: it does not name its sender.");
    const QString unreadable =
        QStringLiteral("Could not reply to the message: the server's answer could not be read.");
    constexpr int null = -2147483648;
    using Rows = std::vector<std::tuple<int, int, int>>; // user, address line, folder
    const struct
    {
        const char *name;
        yvex::data::Message message;
        void (Reader::*answer)();
        PeerBehaviour rows; // how the server answers the addressees
        QString said;       // when nothing is sent
        Rows written;       // when the answer is sent
    } cases[] = {
        {"reply, no author",
         changed([](yvex::data::Message &message) { message.clear_message_user_id(); }),
         &Reader::replyTo, PeerBehaviour(), unreadable, {}},
        {"reply, no sender",
         changed([](yvex::data::Message &message) { message.clear_message_sender(); }),
         &Reader::replyTo, PeerBehaviour(), withoutSender, {}},
        {"reply to all, no sender",
         changed([](yvex::data::Message &message) { message.clear_message_sender(); }),
         &Reader::replyToAll, PeerBehaviour(), withoutSender, {}},
        {"reply, a sender of id 0",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->set_user_id(0);
         }),
         &Reader::replyTo, PeerBehaviour(), withoutSender, {}},
        {"reply to all, a sender of id -1",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->set_user_id(-1);
         }),
         &Reader::replyToAll, PeerBehaviour(), withoutSender, {}},
        {"reply, a sender in message folder 0",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->set_user_message_folder_id(0);
         }),
         &Reader::replyTo, PeerBehaviour(), unreadable, {}},
        {"reply to all, a sender in message folder -3",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->set_user_message_folder_id(-3);
         }),
         &Reader::replyToAll, PeerBehaviour(), unreadable, {}},
        {"reply, a sender whose record names no message folder",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->clear_user_message_folder_id();
         }),
         &Reader::replyTo, PeerBehaviour(), QString(), Rows{{bob, 0, null}}},
        {"reply to all, a sender whose record names no message folder",
         changed([](yvex::data::Message &message) {
             message.mutable_message_sender()->clear_user_message_folder_id();
         }),
         &Reader::replyToAll, PeerBehaviour(), QString(), Rows{{bob, 0, null}, {cy, 1, 400}}},
        {"reply to all, addressees whose records name no message folder", receivedMessage(both),
         &Reader::replyToAll,
         PeerBehaviour().rowsWithout(QStringLiteral("message_recipient.user_message_folder_id")),
         QString(), Rows{{bob, 0, 300}, {cy, 1, null}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<Reader> reader = openReader(c.message);
        ASSERT_NE(reader, nullptr);
        peer->setBehaviour(PeerBehaviour(c.rows).major(47));
        peer->clearReceived();
        if (c.written.empty())
            answerer.answerMessageBox();
        ((*reader).*c.answer)();
        peer->resetBehaviour();
        const auto inserted = sent<yvex::data::InsertMessageRequest>(30);
        if (c.written.empty()) {
            EXPECT_TRUE(inserted.empty());
            EXPECT_EQ(answerer.messageBoxes().back().text, c.said);
            EXPECT_FALSE(reader.isNull()) << "the reader stays for another try";
        } else {
            ASSERT_EQ(inserted.size(), 1u);
            Rows written;
            for (const yvex::data::Message &row : inserted[0].message_user())
                written.emplace_back(row.message_user_user_id(), row.message_user_field(),
                                     row.message_user_message_folder_id());
            EXPECT_EQ(written, c.written);
        }
        delete reader.data();
        for (Editor *editor : topLevelWindows<Editor>())
            delete editor;
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "received_messages"}});
    }
}

// The key check on answers that could not be read (a key or an attachment without the id of the
// record it names) says so, asks nothing and opens no wizard; an attachment is known by its own
// record, never by an id beside it.
TEST_F(MessageWindowsTest, AKeyCheckOnAnswersThatCouldNotBeReadAsksNothing)
{
    addressees(ownId, {{bob, 0}});
    attach(ownId, {70});
    peer->seed("document_keys",
               QJsonArray{QJsonObject{{"document_key_document", QJsonObject{{"document_id", 70}}},
                                      {"document_key_user", QJsonObject{{"user_id", me}}}}});
    const struct
    {
        const char *name;
        int code;
        const char *without;
    } cases[] = {
        {"a key without its document", 36, "document_key_document.document_id"},
        {"an attachment whose record has no id", 44, "message_document_document.document_id"},
        {"an attachment without its record", 44, "message_document_document"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editor *editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->documentsListWidget()->count(), 1);
        peer->setBehaviour(PeerBehaviour().rowsWithout(QString::fromLatin1(c.without)).major(c.code));
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox();
        editor->verifyDocumentKeysAction()->trigger();
        peer->resetBehaviour();
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_TRUE(answerer.messageBoxes().back().text.startsWith(
            "The document keys could not be verified"))
            << answerer.messageBoxes().back().text.toStdString();
        EXPECT_TRUE(topLevelWindows<CreateDocumentKeyWizard>().empty());
        EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
        for (const auto &read : sent<yvex::data::SelectDocumentKeyRequest>(36))
            EXPECT_GT(read.document_key_document_id(), 0);
        editor->documentsListWidget()->clear();
        delete editor;
    }
}

// A draft another client deleted: the save that finds it gone says so, and the close reads
// nothing of the message, asks about no key and writes none.
TEST_F(MessageWindowsTest, AnEditorThatLearnedItsMessageGoneOffersNoKeyAtClose)
{
    addressees(ownId, {{bob, 0}});
    attach(ownId, {70});
    QPointer<Editor> editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->documentsListWidget()->count(), 1);
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "messages"}});
    editor->editor()->insertPlainText(QStringLiteral("typed"));
    answerer.answerMessageBox();
    editor->saveAction()->trigger();
    EXPECT_TRUE(answerer.messageBoxes().back().text.contains("no longer on the server"))
        << answerer.messageBoxes().back().text.toStdString();
    const std::size_t boxes = answerer.messageBoxes().size();
    peer->clearReceived();
    editor->textDocument()->setModified(false);
    editor->close();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(answerer.messageBoxes().size(), boxes) << "a question at close";
    EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
    for (const testsupport::PeerConnection &connection : peer->received())
        EXPECT_TRUE(std::set<int>({44, 47, 36}).count(connection.majorOpcode) == 0)
            << connection.majorOpcode;
    delete editor.data();
}

// Another client deletes a draft this client's editor holds: the server's delete takes the
// message's addressees and attachments with it, so the editor's close finds no addressee to check
// a key for, asks nothing and writes no key.
TEST_F(MessageWindowsTest, ADraftDeletedInAnotherClientAsksNothingAtItsClose)
{
    addressees(ownId, {{bob, 0}});
    attach(ownId, {70});
    QPointer<Editor> editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->documentsListWidget()->count(), 1);
    // The other client's delete reaches the server alone: nothing of it comes on this bus.
    yvex::data::DeleteMessageRequest request;
    request.set_message_id(ownId);
    network::ServerTransaction deletion(15, 1, request.SerializeAsString());
    ASSERT_TRUE(deletion.execute());
    ASSERT_TRUE(deletion.succeeded());
    // What the server holds of the message now: no addressee on any line, no attachment.
    for (const int field : {0, 1, 2}) {
        bool failed = false;
        EXPECT_EQ(selectMessageUsers(ownMessage(), field, &failed).user_size(), 0) << field;
        EXPECT_FALSE(failed);
    }
    const messagewindow::Attachments attached = messagewindow::attachedDocuments(ownId);
    EXPECT_FALSE(attached.failed());
    EXPECT_TRUE(attached.documents.empty());
    const std::size_t boxes = answerer.messageBoxes().size();
    peer->clearReceived();
    editor->close();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(answerer.messageBoxes().size(), boxes) << "a question at close";
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_TRUE(sent<yvex::data::InsertDocumentKeyRequest>(21).empty());
    delete editor.data();
}

// A user whom the user list names in a message folder of 0 or below is filed no copy: the editor
// adds him nowhere, writes nothing, and says the list could not be read. One whose record names no
// folder is added with the null folder, which the server files.
TEST_F(MessageWindowsTest, AUserListedWithoutAMessageFolderIsNotAddressed)
{
    constexpr int null = -2147483648;
    const struct
    {
        const char *name;
        std::optional<int> folder;
        bool added;
    } cases[] = {{"no folder", std::nullopt, true}, {"folder 0", 0, false}, {"folder -3", -3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editor *editor = openEditor();
        ASSERT_NE(editor, nullptr);
        answerer.answer([this, &c](QWidget *modal) {
            auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->widget()->removeAll();
            yvex::data::User chosen;
            chosen.set_user_id(cy);
            chosen.set_user_first_name("Cy");
            chosen.set_user_last_name("Cruz");
            if (c.folder)
                chosen.set_user_message_folder_id(*c.folder);
            dialog->widget()->addUser(chosen);
            dialog->accept();
        });
        if (!c.added)
            answerer.answerMessageBox();
        peer->clearReceived();
        editor->toButton()->click();
        const auto inserted = sent<yvex::data::InsertMessageUserRequest>(31);
        EXPECT_TRUE(sent<yvex::data::DeleteMessageUserRequest>(16).empty());
        if (c.added) {
            ASSERT_EQ(inserted.size(), 1u);
            EXPECT_EQ(inserted[0].message().message_user_user_id(), cy);
            EXPECT_EQ(inserted[0].message().message_user_field(), 0);
            EXPECT_EQ(inserted[0].message().message_user_message_folder_id(), null);
            EXPECT_EQ(editor->toLineEdit()->text(), "Cruz, Cy");
        } else {
            EXPECT_TRUE(inserted.empty());
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      "Could not change the addressees of the message: the server's answer "
                      "could not be read.");
            EXPECT_EQ(editor->toLineEdit()->text(), "");
        }
        delete editor;
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "received_messages"}});
    }
}

// A key not opened before is marked opened once the document opened through it, by writing the
// key back whole: as the server holds it then. Its owner changes the key while the reader asks
// for its passcode: the mark goes onto the changed key, not onto the one read before the question.
TEST_F(MessageWindowsTest, TheNewMarkIsClearedOnTheKeyAsTheServerHoldsIt)
{
    attach(receivedId, {70});
    const auto key = [](const char *description) {
        return QJsonObject{
            {"document_key_document",
             QJsonObject{{"document_id", 70}, {"document_name", "Report"}}},
            {"document_key_user", QJsonObject{{"user_id", me}}},
            {"document_key_description", description},
            {"document_key_properties", 3},
            {"document_key_security_descriptor",
             QJsonObject{{"active", allMonthsAndDays},
                         {"permissions", 1},
                         {"expiration_date", "9999-12-31 00:00:00"},
                         {"password", QString::fromStdString(
                                          keyrules::passcodeVerifier(QStringLiteral("2468")))}}}};
    };
    peer->seed("document_keys", QJsonArray{key("as opened")});
    QPointer<Reader> reader = openReader();
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->documentsListWidget()->item(0), nullptr);
    answerer.answer(
        [key](QWidget *modal) {
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
            peer->seed("document_keys", QJsonArray{key("changed by its owner")});
            auto *dialog = qobject_cast<PasscodeDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            for (const QChar digit : QStringLiteral("2468"))
                dialog->enterPasscodeDigit(digit);
            dialog->passcode10ButtonClicked(false); // Enter
        },
        QStringLiteral("the passcode of the attachment's key"));
    peer->clearReceived();
    emit reader->documentsListWidget()->itemDoubleClicked(reader->documentsListWidget()->item(0));
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36, -35).size(), 1u);
    const auto cleared = sent<yvex::data::UpdateDocumentKeyRequest>(52, -33);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].document_key().document_key_description(), "changed by its owner");
    EXPECT_EQ(cleared[0].document_key().document_key_properties(), 2);
    closeDocumentEditors();
    delete reader.data();
}

} // namespace
