// One reading of a reply in every window, on the real bus against the loopback test server: each
// kind of bad reply (an error pair whatever its body, no answer, a success pair whose body does
// not parse, and where it applies the no-data status or a reply that refuses) to each request a
// window sends itself is said once, by the window that sent it, in the words of that reply's
// kind; no other window says anything of it. An error pair is a refusal, no answer or a body
// that cannot be read is a change that could not be made (or a read that failed), and no data
// is no failure.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentwebpagereply3.pb.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deleteusergroupreply3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "openmessagerequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updateusergroupreply3.pb.h"

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/urldockwidget.h"
#include "client/documents/urllistwidget.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/documentkeysview.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringpanetreewidget.h"
#include "client/messages/messagebrowsersidepanetreewidget.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "client/users/creategroupdialog.h"
#include "client/users/editgroupdialog.h"
#include "client/users/passwordsecrets.h"
#include "client/users/usergroupbrowserview.h"
#include "client/users/usergroupmainpanelistwidget.h"
#include "client/users/usergroupsidepanetreewidget.h"
#include "library/common/registry.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "tests/client/closedport.h"
#include "tests/support/checkedreads.h"
#include "tests/support/consoledriver.h"
#include "tests/support/itemclicks.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::PeerBehaviour;
using testsupport::topLevelWindows;

// Drives real client windows against a loopback peer that spoils one chosen reply, and compares
// the message boxes that follow with a table of expected texts. Each table entry opens its windows
// and hands back a Scene: the asking window, the dialog answers to queue, the action and a check.
// Both tests go through the same steps for each cell: tear down and reseed, open the windows while
// the peer still answers well, queue the answers, arm the fault, run the action, then read what
// the answerer saw. The order matters, since a fault armed earlier could be spent on a request
// that merely opens a window.
constexpr int home = 100;
constexpr int messageRoot = 200;
constexpr int projects = 210;
// Budget is the document the actions work on. Plan fills the second window beside it, and its name
// is also the one that the rename row collides with.
constexpr int budget = 20;
constexpr int plan = 21;
constexpr int reports = 7;
// The group and Ada's own message share the number 501. They are seeded into different tables, so
// the ids do not clash, but a search for 501 finds both.
constexpr int falcon = 501;
constexpr int ownMessage = 501;
constexpr int receivedMessage = 601;
// The twenty low bits set: (1 << 20) - 1 = 1048575. The seeded keys and the key built in keyring()
// both carry it, so that the two descriptions of Bob's key agree.
constexpr int allActive = (1 << 20) - 1;
// View, reply, reply to all and forward.
constexpr int answerBits = 0x1 | 0x100 | 0x200 | 0x400;
// The rename row puts this in the sqlc field of a (0, 0) reply, where the expected text names the
// clash instead of giving the general refusal.
constexpr int nameTaken = 0x50050C2;
// Used in two opposite ways: in a (0, 0) reply to the folder deletion it must bring the text about
// a non-empty folder, while in the body of an error pair for the message discard it must change
// nothing in the general refusal.
constexpr int referenced = 0x30050C2;
// Each byte has the varint continuation bit set, so a protobuf parser runs out of input inside the
// first field tag and fails whatever the message type. One body therefore serves for the replies
// of all the rows.
const std::string unreadable("\xff\xff\xff", 3);

// What the console says of a log-on that brought no answer, and of one whose answer could not be
// read.
const QString noReply = QStringLiteral(
    "No reply was received from the server; please verify the following:<ul><li>Your "
    "computer has network and Internet access</li><li>Your computer has the correct date and "
    "time settings</li><li>The correct Server Name is displayed in Network Settings</li><li>"
    "The correct Server Port number is displayed in Network Settings</li></ul>");
const QString unreadableLogOn = QStringLiteral(
    "Authentication failed: the server's answer could not be read. Please try again; if it "
    "happens again, please contact your Dorvanel Administrator.");

// The kinds of reply a request can get besides a good one.
enum class Kind
{
    ErrorPair,     // a status pair the server sent, here with a body that does not parse
    NoAnswer,      // the connection cut before the answer: the pair (-1, 1)
    Unreadable,    // the pair (0, 0) with a body that does not parse
    NoData,        // the no-data status (86, 0): nothing was found
    RefusingReply  // the pair (0, 0) with a reply that says the server did not make the change
};

// Gives the part of the trace that tells which kind a failure belongs to. The switch has no
// default, so a compiler that warns about unhandled enumerators points here when a Kind is added.
const char *nameOf(Kind kind)
{
    switch (kind) {
    case Kind::ErrorPair:
        return "an error pair";
    case Kind::NoAnswer:
        return "no answer";
    case Kind::Unreadable:
        return "an unreadable (0, 0) reply";
    case Kind::NoData:
        return "no data";
    case Kind::RefusingReply:
        return "a reply that refuses";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// The windows of one row, opened on the bus, and the action.
struct Scene
{
    // Null when the window could not be opened, and it turns null by itself when the window is
    // destroyed. The loops assert on it before they call prepare and run, whose lambdas use the
    // window without a check of their own.
    QPointer<QWidget> speaker;       // the window that sends the request
    std::function<void()> prepare;   // queues the answers of the action's own dialogs
    // The boxes are read straight after this returns, so it has to wait for any work its action
    // does off the GUI thread, as the group and rename actions do.
    std::function<void()> run;       // takes the action
    // May be left empty for the first test, which looks before it calls. The second test calls it
    // unconditionally, and an empty std::function throws std::bad_function_call, so each of its
    // actions supplies one.
    std::function<void(Kind)> check; // what the windows show afterwards
};

// One line of the table, filled by position. New fields belong at the end with a default, and a
// row that wants its own errorMajor must spell out errorBody before it, as the log-on row does.
struct Row
{
    const char *name;
    std::int32_t code;                 // the request whose reply is bad
    std::optional<std::int32_t> minor; // and its minor code, where another of its code comes first
    std::function<Scene()> open;
    // What the sender says for each kind that applies; a null text: nothing.
    std::vector<std::pair<Kind, QString>> said;
    // Left empty in the rows made with read() and in the log-on row, whose lists hold no
    // RefusingReply.
    std::string refusingReply;      // the body of a reply that refuses
    // The status alone must decide what is said of an error pair, so its body is normally
    // unparsable. The discard row puts a readable reply here instead, to show that a well-formed
    // body does not alter the words either.
    std::string errorBody = unreadable;
    std::int32_t errorMajor = 4;
    bool logsOff = false; // the row ends the session
};

// Builds the body of a reply whose status is good but which carries a diagnostic record. Calling
// mutable_sql_diag_rec() makes the record present even when sqlc is 0, so refusing<Reply>()
// differs from a reply without a record. The rows that pass no number rely on that presence alone
// being taken as a refusal.
template <class Reply> std::string refusing(std::int32_t sqlc = 0)
{
    Reply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    return reply.SerializeAsString();
}

// Turns a kind into the peer's fault for this row. The switch picks what is wrong with the reply,
// and the calls after it pick which request gets it, so a new kind needs only its case here.
PeerBehaviour behaviourOf(const Row &row, Kind kind)
{
    PeerBehaviour behaviour;
    switch (kind) {
    case Kind::ErrorPair:
        behaviour.status(row.errorMajor, 1).payload(row.errorBody);
        break;
    case Kind::NoAnswer:
        behaviour.cutAfter(0);
        break;
    case Kind::Unreadable:
        // No status is set, so the peer's success pair stays and the body is the only thing wrong.
        behaviour.payload(unreadable);
        break;
    case Kind::NoData:
        behaviour.status(86, 0).payload(std::string());
        break;
    case Kind::RefusingReply:
        behaviour.payload(row.refusingReply);
        break;
    }
    // Ties the fault to a single request with the row's code. Other requests that the action
    // sends, such as the second read before an edit or a rename, still get good answers, and so
    // does a later request with the same code.
    behaviour.major(row.code).count(1);
    if (row.minor)
        behaviour.minor(*row.minor);
    return behaviour;
}

// Owns the state of one cell: the application, the hidden sender and the queue of dialog answers,
// with helpers that open windows and build scenes. The signed-in session and the peer belong to
// the suite and are shared, so start() and stop() bring them back to a known state between cells.
class ReplyKindsTest : public testsupport::SignedInSuite
{
protected:
    // Runs once for the suite. The folder ids given to the users here are the ones that seed() and
    // the message records use as parents, so they have to change together.
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", home},
                             {"user_message_folder_id", messageRoot}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"},
                             {"user_last_name", "Brown"},
                             {"user_message_folder_id", 300}}}});
        // Bob is the second user in the list above, hence index 1.
        bob = userId(1);
    }

    // Uses the id of the signed-in user, so it gives a sensible owner only after signIn has run.
    static QJsonObject documentRow(int id, const char *name)
    {
        return QJsonObject{{"document_id", id}, {"document_name", name},
                           {"document_folder_id", home}, {"document_user_id", me}};
    }
    // The store as every cell of the table starts with it: a change that the peer made behind a
    // bad answer is undone.
    static void seed()
    {
        // The tables are emptied first because a row added by an earlier cell would otherwise stay
        // next to the fresh ones. A create whose answer was cut, for example, may have been
        // carried out by the peer and would show up as an extra entry in the next cell's lists.
        for (const char *table :
             {"folders", "documents", "document_keys", "folder_keys", "document_webpages",
              "user_groups", "user_group_members", "message_folders", "messages",
              "received_messages", "message_users", "message_documents", "message_refusals"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("folders", QJsonArray{QJsonObject{{"folder_id", reports},
                                                     {"folder_name", "Reports"},
                                                     {"folder_parent_id", home}}});
        // Together with the Reports folder these are the three names that the document browser
        // checks expect, in that order.
        peer->seed("documents", QJsonArray{documentRow(budget, "Budget"), documentRow(plan, "Plan")});
        // Ada's own key to Budget, which opens it.
        peer->seed("document_keys",
                   QJsonArray{QJsonObject{
                       {"document_key_document", QJsonObject{{"document_id", budget},
                                                             {"document_name", "Budget"}}},
                       {"document_key_user", QJsonObject{{"user_id", me}}},
                       {"document_key_security_descriptor",
                        QJsonObject{{"active", allActive},
                                    {"permissions", 1},
                                    {"expiration_date", "9999-12-31 00:00:00"}}}}});
        // The web page rows select the first entry of the editor's list, so Budget needs at least
        // this one page.
        peer->seed("document_webpages",
                   QJsonArray{QJsonObject{{"document_webpage_document_id", budget},
                                          {"document_webpage_url", "https://b.example/"},
                                          {"document_webpage_description", "Bee"}}});
        // The only group: the group checks expect exactly one top-level item called Falcon after
        // each failed change.
        peer->seed("user_groups", QJsonArray{QJsonObject{
                                      {"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", falcon},
                                                                 {"user_group_user_id", me},
                                                                 {"user_group_name", "Falcon"}}}}});
        // Bob is the member that the remove-member row acts on.
        peer->seed("user_group_members",
                   QJsonArray{QJsonObject{{"user_group_id", falcon}, {"user_id", bob}}});
        // The only child of the message root. The deletion row picks it as child 0 and then
        // expects a child count of 1.
        peer->seed("message_folders",
                   QJsonArray{QJsonObject{{"message_folder_id", projects},
                                          {"message_folder_user_id", me},
                                          {"message_folder_parent_id", messageRoot},
                                          {"message_folder_name", "Projects"}}});
        peer->seed("messages", QJsonArray{QJsonObject{{"message_id", ownMessage},
                                                      {"message_user_id", me},
                                                      {"message_folder_id", messageRoot},
                                                      {"message_subject", "Plan"},
                                                      {"message_body", "<p>Draft</p>"}}});
        // Both messages have Budget attached, so the attachment rows find an item 0 in either
        // window. The received message itself has no row in the store: its record is handed to the
        // reader in the opening request.
        peer->seed("message_documents",
                   QJsonArray{QJsonObject{{"message_id", ownMessage}, {"document_id", budget}},
                              QJsonObject{{"message_id", receivedMessage}, {"document_id", budget}}});
    }

    void SetUp() override { start(); }
    // The expectation comes after stop(), so a dialog that turns up while the windows are being
    // deleted is counted as well.
    void TearDown() override
    {
        stop();
        EXPECT_TRUE(answerer.unexpected().empty());
    }
    // Sets up one cell from nothing. Seeding comes before any window exists, so the first read of
    // each window already finds the fresh rows. The sender is only a source of local requests and
    // is never shown here.
    void start()
    {
        seed();
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        // The QPointer does not own the window. It has no parent either, and goes with the other
        // top-level windows in stop().
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    // Undoes start() and whatever the cell opened. It also runs at the top of each cell, directly
    // after SetUp() the first time, so it has to cope with a state in which no window beyond the
    // sender was opened.
    void stop()
    {
        // Answers left over from a failed cell would otherwise be given to the dialogs of the next
        // one.
        answerer.dropPending();
        peer->resetBehaviour();
        // The editors are emptied and marked unmodified while they still exist, so that none is
        // torn down with unsaved changes at a point where the queue of answers has just been
        // cleared. A new kind of editor in the table needs the same treatment.
        for (MessageEditorView *editor : topLevelWindows<MessageEditorView>()) {
            editor->textDocument()->setModified(false);
            editor->documentsListWidget()->clear();
        }
        for (DocumentEditorView *editor : topLevelWindows<DocumentEditorView>())
            editor->liveTextDocument()->setModified(false);
        // The windows go before the application object they were connected to.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
    }

    // Opens a window through the local request that the console's launchers send.
    template <class Window> Window *launch(common::Opcode code, const std::string &request = {})
    {
        // Remembers the windows of this class that are already open, because the scenes open a
        // second one beside the first and the caller needs the new one, not whichever comes first
        // in the list.
        const std::vector<Window *> before = topLevelWindows<Window>();
        emit sender->deliverRequest(code, 1, request);
        // The search follows the emit at once, so a window counts only if it was opened before the
        // signal's handlers returned.
        for (Window *window : topLevelWindows<Window>())
            if (std::find(before.begin(), before.end(), window) == before.end())
                return window;
        // This failure does not end the test. The caller gets a null pointer and must either look
        // at it or pass it on as the speaker, where the loop's assertion stops the test.
        ADD_FAILURE() << "no window opened by " << code;
        return nullptr;
    }

    // A document browser on the home folder, as a click on its shortcut opens it.
    DocumentBrowserView *documentBrowser()
    {
        // Built directly and not through a launcher request, so the connection to the application
        // has to be made here, and before the entry is opened, since opening it asks the server
        // for the folder.
        auto *browser = new DocumentBrowserView;
        application->connectAbstractViewWindow(browser);
        browser->show();
        testsupport::openEntry(*browser->sidePane(), 0);
        return browser;
    }
    // A group browser with Falcon chosen and its member Bob current.
    UserGroupBrowserView *groupBrowser()
    {
        auto *view = launch<UserGroupBrowserView>(-31);
        if (view == nullptr)
            return nullptr;
        UserGroupSidePaneTreeWidget *groups = view->sidePane();
        // Whatever the view chose when it opened is dropped first, so that Falcon is the only
        // selected group and the actions cannot apply to more than one.
        groups->clearSelection();
        testsupport::present(groups->topLevelItem(0), "My Groups' first group")->setSelected(true);
        groups->setCurrentItem(groups->topLevelItem(0));
        // The add, edit and delete actions on the group do not need a member, so an empty list is
        // tolerated here.
        if (view->mainPane()->count() > 0)
            view->mainPane()->setCurrentItem(view->mainPane()->item(0));
        return view;
    }
    // A message browser listing the root folder.
    MessageBrowserView *messageBrowser()
    {
        auto *view = launch<MessageBrowserView>(-29);
        if (view == nullptr)
            return nullptr;
        QTreeWidgetItem *top = view->sidePane()->rootMessageFolderItem();
        view->sidePane()->setCurrentItem(top);
        // Changing the current item in code does not emit itemClicked in Qt, so the click that
        // makes the browser list the folder is sent by hand.
        view->sidePane()->itemClicked(top);
        return view;
    }
    // The same message as the seeded row 501, field for field. The editor is opened from this
    // record and its later requests reach the peer by id, so the two must be kept alike.
    static yvex::data::Message ownRecord()
    {
        yvex::data::Message message;
        message.set_message_id(ownMessage);
        message.set_message_user_id(me);
        message.set_message_folder_id(messageRoot);
        message.set_message_subject("Plan");
        message.set_message_body("<p>Draft</p>");
        return message;
    }
    // A message from Bob that lies in Ada's root folder. It keeps two folder ids apart: 300 is the
    // sender's, and messageRoot is where the recipient has it.
    static yvex::data::Message receivedRecord()
    {
        yvex::data::Message message;
        message.set_message_id(receivedMessage);
        message.set_message_user_id(bob);
        message.set_message_folder_id(300);
        message.set_message_subject("Lunch");
        message.set_message_body("<p>Lunch on Thursday?</p>");
        message.set_message_user_is_recipient(true);
        message.set_message_user_message_folder_id(messageRoot);
        // answerBits is 0x701 and includes the bit for a reply, which the row that answers this
        // message depends on.
        message.mutable_message_security_descriptor()->set_permissions(answerBits);
        yvex::data::User *from = message.mutable_message_sender();
        from->set_user_id(bob);
        from->set_user_first_name("Bob");
        from->set_user_last_name("Brown");
        from->set_user_message_folder_id(300);
        return message;
    }
    // Wraps the record in the request that the launcher code expects. The window type and the code
    // have to match: in this table -41 goes with the editor and -43 with the reader.
    template <class Window> Window *openMessage(common::Opcode code, const yvex::data::Message &message)
    {
        yvex::data::OpenMessageRequest request;
        *request.mutable_message() = message;
        return launch<Window>(code, request.SerializeAsString());
    }
    // A document editor of a document of Ada's whose key grants everything.
    DocumentEditorView *documentEditor(int id, const char *name)
    {
        yvex::data::Document document;
        document.set_document_id(id);
        document.set_document_user_id(me);
        document.set_document_folder_id(home);
        document.set_document_name(name);
        document.set_document_body("<p>Text</p>");
        // The document's own descriptor and the key below both grant the low sixteen bits, so that
        // no action of the editor is held back by a missing permission and the reply alone decides
        // what is said.
        document.mutable_document_security_descriptor()->set_permissions(0xFFFF);
        yvex::data::SecurityDescriptor key;
        key.set_permissions(0xFFFF);
        auto *view = new DocumentEditorView(document, key);
        application->connectAbstractViewWindow(view);
        view->show();
        return view;
    }
    // A document keyring with Bob's key, as its manager opens it; the server holds the key.
    DocumentKeyringView *keyring(int id, const char *name)
    {
        // Bob's key is described twice, as a row for the peer here and as a record for the pane
        // below. The user, the revision and the descriptor have to agree, or the window would be
        // working on a key that differs from the one the server holds. For Budget the row comes in
        // addition to Ada's own key from seed().
        peer->seed("document_keys",
                   QJsonArray{QJsonObject{
                       {"document_key_document", QJsonObject{{"document_id", id}, {"document_name", name}}},
                       {"document_key_user", QJsonObject{{"user_id", bob},
                                                         {"user_first_name", "Bob"},
                                                         {"user_last_name", "Brown"}}},
                       {"document_key_document_revision", "9999-12-31 00:00:00"},
                       {"document_key_security_descriptor",
                        QJsonObject{{"active", allActive},
                                    {"permissions", 1},
                                    {"expiration_date", "9999-12-31 00:00:00"}}}}});
        auto *view = new DocumentKeyringView(id, QString::fromLatin1(name));
        yvex::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(id);
        key.mutable_document_key_document()->set_document_name(name);
        key.mutable_document_key_user()->set_user_id(bob);
        key.mutable_document_key_user()->set_user_first_name("Bob");
        key.mutable_document_key_user()->set_user_last_name("Brown");
        key.set_document_key_document_revision("9999-12-31 00:00:00");
        key.mutable_document_key_security_descriptor()->set_active(allActive);
        key.mutable_document_key_security_descriptor()->set_permissions(1);
        key.mutable_document_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
        // Puts exactly one key in the pane. The create and delete rows afterwards expect one
        // top-level item, so a second key added here would break both.
        emit view->addDocumentKey(key);
        application->connectAbstractViewWindow(view);
        view->show();
        return view;
    }

    // A group browser with Falcon chosen that takes one of its actions, beside a second one; no
    // change of a row was made, so both still list Falcon alone.
    Scene groupScene(std::function<void()> prepare, UserGroupBrowserView::Action action)
    {
        // The first browser acts and the second only watches. If the watcher also spoke, the
        // joined text would no longer match.
        QPointer<UserGroupBrowserView> asking = groupBrowser();
        groupBrowser();
        return Scene{asking.data(), std::move(prepare),
                     [asking, action] {
                         // Opens the action's own dialog, for which prepare has already queued an
                         // answer.
                         asking->action(action)->trigger();
                         // An edit reads the group again, off the GUI thread, before it is sent.
                         EXPECT_TRUE(testsupport::waitUntil("the window's writes checked", [asking] {
                             return asking.isNull() || !WriteChecks::instance().pending(asking);
                         }));
                     },
                     [](Kind) {
                         // One Falcon in each browser covers all the actions: a create taken as
                         // made would give two items, an edit would show Hawk, and a deletion
                         // would leave none. The ASSERT in the loop leaves only this lambda, not
                         // the test.
                         for (UserGroupBrowserView *view : topLevelWindows<UserGroupBrowserView>()) {
                             ASSERT_EQ(view->sidePane()->topLevelItemCount(), 1);
                             EXPECT_EQ(view->sidePane()->topLevelItem(0)->text(0), "Falcon");
                         }
                     }};
    }
    // Answers the new group dialog with the name Team.
    void answerNewGroup()
    {
        answerDialog<CreateGroupDialog>(QStringLiteral("the new group dialog"),
                                        [](CreateGroupDialog &dialog) {
                                            dialog.nameEdit()->setText(QStringLiteral("Team"));
                                        });
    }
    // A log-on from the console, a document browser open beside it, to the peer's host at the
    // port the server link points at; nobody is logged on afterwards.
    Scene logOnScene()
    {
        // The console is not opened by the scene but looked up, since it outlives the cells. It
        // speaks for the log-on although a browser is open beside it.
        QPointer<ConsoleView> console = testsupport::findConsole();
        documentBrowser();
        return Scene{console.data(), [] {},
                     [console] {
                         // The port is read when the action runs and not when the scene is built.
                         // The second test depends on this: it points the client at a closed port
                         // between the two.
                         console->logOnWithNamePassword(
                             QStringLiteral("ada"),
                             passwordsecrets::Secret(QStringLiteral("secret")),
                             QString::fromStdString(peer->host()),
                             network::ServerTransaction::serverPort(), QStringLiteral("UTC"));
                     },
                     [console](Kind) {
                         // The earlier session is gone after a failed log-on, in the console's
                         // mode and in the registry alike. Rows that use this scene must therefore
                         // set logsOff, or the next cell would run with nobody signed in.
                         EXPECT_EQ(console->getMode(), console->loggedOffMode());
                         EXPECT_FALSE(Registry::instance().user().has_user_id());
                     }};
    }
    // A message browser that deletes the root's first folder, beside a second one; the deletion
    // was not made, so both still show the folder.
    Scene messageFolderDeletion()
    {
        QPointer<MessageBrowserView> asking = messageBrowser();
        messageBrowser();
        // An empty scene has a null speaker, which the loop turns into a failed assertion.
        if (asking == nullptr)
            return Scene{};
        QTreeWidgetItem *top = asking->sidePane()->rootMessageFolderItem();
        return Scene{asking.data(),
                     [this, asking, top] {
                         // The folder is chosen in prepare, before the fault is armed, so the
                         // request that lists its contents gets a good answer.
                         ASSERT_NE(top->child(0), nullptr);
                         asking->sidePane()->setCurrentItem(top->child(0));
                         asking->sidePane()->itemClicked(top->child(0));
                         answerQuestion();
                     },
                     [asking] {
                         asking->action(MessageBrowserView::DeleteMessageFolderAction)->trigger();
                     },
                     [](Kind) {
                         // Projects is the root's only child, so a count of 0 in either browser
                         // would mean that the deletion was shown as made.
                         for (MessageBrowserView *view : topLevelWindows<MessageBrowserView>())
                             EXPECT_EQ(view->sidePane()->rootMessageFolderItem()->childCount(), 1);
                     }};
    }

    // Queues an answer for a modal dialog of the class: done to it, then accepted.
    template <class Dialog> void answerDialog(const QString &meantFor, std::function<void(Dialog &)> done = {})
    {
        // The work is queued now and done when a modal dialog appears, which is why done is
        // captured by value: the caller's lambda is gone by then. Answers are queued in the order
        // in which an action opens its dialogs.
        answerer.answer(
            [done](QWidget *modal) {
                auto *dialog = qobject_cast<Dialog *>(modal);
                // If another dialog turns up, the lambda returns here with a failure and does not
                // accept it.
                ASSERT_NE(dialog, nullptr) << "not the expected dialog";
                if (done)
                    done(*dialog);
                dialog->accept();
            },
            meantFor);
    }
    // For the confirmation that a deletion asks before it sends anything. This box offers Cancel,
    // so saidSince() leaves it out.
    void answerQuestion() { answerer.answerMessageBox(QMessageBox::Ok); }

    // The texts of the boxes shown since the first `before` ones that said something (the
    // action's own questions offer a choice), joined, and the windows that showed them.
    std::string saidSince(std::size_t before, std::vector<QPointer<QWidget>> &windows) const
    {
        QStringList texts;
        for (std::size_t index = before; index < answerer.messageBoxes().size(); ++index) {
            const testsupport::SeenMessageBox &box = answerer.messageBoxes()[index];
            // A box with a Cancel button is a question of the action itself. A failure notice that
            // offered Cancel would be skipped too and would show up as a missing text.
            if (box.buttons.testFlag(QMessageBox::Cancel))
                continue;
            texts << box.text;
            // Pushed together with the text, so the number of windows equals the number of
            // messages, including a window that has since been destroyed and reads as null.
            windows.push_back(box.window);
        }
        // Joining is what enforces that a thing is said once: two boxes with the same text A give
        // "A | A", which does not equal the expected "A".
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // Logs on again after a row whose log-on ended the session.
    void logOnAgain()
    {
        // The windows of the ended session are removed first, then the user signs in, and only
        // then are new ones connected. If the log-on fails, the ASSERT leaves this function and
        // start() is not called.
        stop();
        ASSERT_TRUE(testsupport::logOn(*peer, "ada", "secret"));
        start();
    }

    // Shared by the suite, because SetUpTestSuite is static and runs before any fixture object
    // exists.
    static std::int32_t bob;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
    // Lives as long as the fixture, through each stop() and start(), so its list of seen boxes
    // keeps growing. That is why the loops remember the size of the list before an action.
    testsupport::ModalAnswerer answerer;
};
std::int32_t ReplyKindsTest::bob = 0;

// Builds the table, then runs one cell for each pair of a row and one of its kinds. The lambdas
// before the table each produce a part of a row: read and change the expected texts, and the ones
// ending in Rows the function that opens the scene.
TEST_F(ReplyKindsTest, EachKindOfBadReplyIsSaidOnceByTheWindowThatSentTheRequest)
{
    // Same ids and names as the seeded rows, since the browser's methods take the record itself
    // and not an item of its list.
    yvex::data::Document budgetRecord;
    budgetRecord.set_document_id(budget);
    budgetRecord.set_document_name("Budget");
    budgetRecord.set_document_folder_id(home);
    budgetRecord.set_document_user_id(me);
    yvex::data::Folder reportsRecord;
    reportsRecord.set_folder_id(reports);
    reportsRecord.set_folder_name("Reports");
    reportsRecord.set_folder_parent_id(home);

    const QString keyringNotRead = QStringLiteral("The keyring could not be read from the server.");
    const QString documentNotRead = QStringLiteral("The document could not be read from the server.");
    // A change that could not be made names itself, then the reason: no answer, or an answer
    // that could not be read.
    struct NotMade
    {
        QString unanswered;
        QString unreadable;
    };
    // Builds both texts from the start of the sentence. With "The group could not be created" the
    // unanswered one becomes "The group could not be created: the server was not reached or did
    // not answer." The second argument exists because the document browser words that reason more
    // briefly.
    const auto notMade = [](const char *start,
                            const char *noAnswer = "the server was not reached or did not answer") {
        return NotMade{
            QStringLiteral("%1: %2.").arg(QLatin1String(start), QLatin1String(noAnswer)),
            QStringLiteral("%1: the server's answer could not be read.").arg(QLatin1String(start))};
    };

    // Each read row: its window opens nothing for a failed read and says so once; no data opens
    // what was found (nothing) and says nothing.
    const auto read = [](const QString &text) {
        // The null text for no data means that nothing may be said, and it is tested with
        // isNull(). An empty but non-null string would count as a text to expect.
        return std::vector<std::pair<Kind, QString>>{{Kind::ErrorPair, text},
                                                     {Kind::NoAnswer, text},
                                                     {Kind::Unreadable, text},
                                                     {Kind::NoData, QString()}};
    };
    // Each change row: refused, or could not be made.
    const auto change = [](const QString &refused, const NotMade &notMade,
                           const QString &byReply = QString()) {
        // No data is not among the kinds for a change. The last text defaults to the one for an
        // error pair, and only rows where the reply gives a more precise reason pass byReply.
        return std::vector<std::pair<Kind, QString>>{
            {Kind::ErrorPair, refused},
            {Kind::NoAnswer, notMade.unanswered},
            {Kind::Unreadable, notMade.unreadable},
            {Kind::RefusingReply, byReply.isNull() ? refused : byReply}};
    };
    const auto documentBrowserRows = [this](std::function<void(DocumentBrowserView &)> prepare,
                                            std::function<void(DocumentBrowserView &)> run,
                                            std::function<void(Kind)> check = {}) {
        return [this, prepare, run, check] {
            // The browser that will act is opened first and held by a QPointer, and the second is
            // the bystander. Nothing is prepared or run here: both are wrapped so that the loop
            // can arm the fault between them.
            QPointer<DocumentBrowserView> asking = documentBrowser();
            documentBrowser();
            return Scene{asking.data(), [asking, prepare] { prepare(*asking); },
                         [asking, run] { run(*asking); }, check};
        };
    };
    // Holds for no data as well as for the failures, so it suits only scenes that do not open an
    // editor themselves.
    const auto noEditorOpened = [](Kind) {
        EXPECT_TRUE(topLevelWindows<DocumentEditorView>().empty());
    };
    // Both browsers still list what the home folder holds.
    const auto homeListed = [](Kind) {
        // Goes through both browsers. A deletion or a rename wrongly shown as made in either of
        // them would change the list, as would one that was undone in the wrong place.
        for (DocumentBrowserView *browser : topLevelWindows<DocumentBrowserView>()) {
            QStringList names;
            for (int row = 0; row < browser->mainPane()->count(); ++row)
                names << browser->mainPane()->item(row)->text();
            EXPECT_EQ(names, (QStringList{"Reports", "Budget", "Plan"}));
        }
    };
    const auto groupRows = [this](std::function<void()> prepare, UserGroupBrowserView::Action action) {
        return [this, prepare, action] { return groupScene(prepare, action); };
    };
    const auto editorRows = [this](std::function<void(DocumentEditorView &)> prepare,
                                   std::function<void(DocumentEditorView &)> run) {
        return [this, prepare, run] {
            // Two editors on different documents, so that a message shown by the wrong one is
            // noticed.
            QPointer<DocumentEditorView> asking = documentEditor(budget, "Budget");
            documentEditor(plan, "Plan");
            // The web page rows use the list and the buttons of this dock, so it is shown before
            // they touch them. The scene has no check: for these rows the texts are the whole
            // test.
            asking->urlDockWidget()->show();
            return Scene{asking.data(), [asking, prepare] { prepare(*asking); },
                         [asking, run] { run(*asking); }, {}};
        };
    };
    const auto firstPage = [](DocumentEditorView &view) {
        // Without a page in the list the edit and delete buttons would have nothing to act on, so
        // a missing item is reported here and not later as a missing message.
        ASSERT_NE(view.urlDockWidget()->listWidget()->item(0), nullptr);
        view.urlDockWidget()->listWidget()->item(0)->setSelected(true);
    };

    // The numbers after each name are the request code and, where needed, the minor code. Code 36,
    // for instance, opens a keyring with -34 and a document with -35, and 53 serves both the
    // rename with -45 and the editor's save with 1.
    const std::vector<Row> rows = {
        {"open a document's keyring from the document browser", 36, -34,
         documentBrowserRows([](DocumentBrowserView &) {},
                             [budgetRecord](DocumentBrowserView &browser) {
                                 browser.openDocumentKeyring(budgetRecord);
                             },
                             [](Kind kind) {
                                 // No data still opens a keyring, one without keys, while the
                                 // three failures open none. This is the visible difference
                                 // between having found nothing and not having been able to read.
                                 EXPECT_EQ(topLevelWindows<DocumentKeyringView>().size(),
                                           kind == Kind::NoData ? 1u : 0u);
                             }),
         read(keyringNotRead), {}},
        {"open a folder's keyring from the document browser", 39, -37,
         documentBrowserRows([](DocumentBrowserView &) {},
                             [reportsRecord](DocumentBrowserView &browser) {
                                 browser.openFolderKeyring(reportsRecord);
                             },
                             [](Kind kind) {
                                 EXPECT_EQ(topLevelWindows<FolderKeyringView>().size(),
                                           kind == Kind::NoData ? 1u : 0u);
                             }),
         read(keyringNotRead), {}},
        {"open a document from the document browser", 37, -35,
         documentBrowserRows([](DocumentBrowserView &) {},
                             [budgetRecord](DocumentBrowserView &browser) {
                                 browser.openDocument(budgetRecord);
                             },
                             noEditorOpened),
         read(documentNotRead), {}},
        {"delete a document in the document browser, its editor open", 7, std::nullopt,
         documentBrowserRows(
             [this](DocumentBrowserView &) {
                 // The editor is opened here and not in the scene's opening, so that it exists
                 // only in this row. It shows the document that is about to be deleted.
                 documentEditor(budget, "Budget");
                 answerQuestion();
             },
             [budgetRecord](DocumentBrowserView &browser) { browser.deleteDocument(budgetRecord); },
             [homeListed](Kind kind) {
                 homeListed(kind);
                 const std::vector<DocumentEditorView *> editors =
                     topLevelWindows<DocumentEditorView>();
                 ASSERT_EQ(editors.size(), 1u);
                 // Counting the editors is not enough, because a closed window can still exist as
                 // a hidden widget, so visibility is tested too.
                 EXPECT_TRUE(editors[0]->isVisible()) << "the editor of a document not deleted closed";
             }),
         change("The server refused to delete the item.",
                notMade("The item could not be deleted", "the server did not answer")),
         refusing<yvex::data::DeleteDocumentReply>()},
        {"rename a document in the document browser", 53, -45,
         documentBrowserRows(
             [this](DocumentBrowserView &) {
                 answerDialog<QInputDialog>(QStringLiteral("the rename dialog"),
                                            [](QInputDialog &dialog) {
                                                // Plan is already the name of the second seeded
                                                // document, which fits the refusing reply of this
                                                // row and its expected text about an existing name.
                                                dialog.setTextValue(QStringLiteral("Plan"));
                                            });
             },
             [budgetRecord](DocumentBrowserView &browser) {
                 browser.renameDocument(budgetRecord);
                 // The rename is sent once the document was read again.
                 EXPECT_TRUE(testsupport::waitUntil(
                     "the rename checked", [&browser] { return browser.checkNotice().isEmpty(); }));
             },
             homeListed),
         change("The server refused to rename the item.",
                notMade("The item could not be renamed", "the server did not answer"),
                "A document named 'Plan' already exists."),
         refusing<yvex::data::UpdateDocumentReply>(nameTaken)},
        {"create a group in My Groups", 32, std::nullopt,
         groupRows([this] { answerNewGroup(); }, UserGroupBrowserView::NewUserGroupAction),
         change("The server refused to create the group.", notMade("The group could not be created")),
         refusing<yvex::data::InsertUserGroupReply>(5)},
        {"add a member in My Groups", 33, std::nullopt,
         groupRows(
             [this] {
                 answerDialog<SelectUsersDialog>(QStringLiteral("the users dialog"),
                                                 [](SelectUsersDialog &dialog) {
                                                     // The user needs no account on the peer for this:
                                                     // the record is put straight into the dialog's
                                                     // selection, and the request to add it is the one
                                                     // that fails.
                                                     yvex::data::User user;
                                                     user.set_user_id(77);
                                                     user.set_user_last_name("Member");
                                                     dialog.addUser(user);
                                                 });
             },
             UserGroupBrowserView::NewUserAction),
         change("The server refused to add the users to the group.",
                notMade("The users could not be added to the group")),
         refusing<yvex::data::InsertUserGroupUserReply>(5)},
        {"change a group in My Groups", 63, std::nullopt,
         groupRows(
             [this] {
                 answerDialog<EditGroupDialog>(QStringLiteral("the edit group dialog"),
                                               [](EditGroupDialog &dialog) {
                                                   // The new name differs from Falcon, so an edit that
                                                   // was wrongly shown as made would be visible in
                                                   // either browser.
                                                   dialog.nameEdit()->setText(QStringLiteral("Hawk"));
                                               });
             },
             UserGroupBrowserView::EditUserGroupAction),
         change("The server refused to change the group.", notMade("The group could not be changed")),
         refusing<yvex::data::UpdateUserGroupReply>(5)},
        {"delete a group in My Groups", 17, std::nullopt,
         groupRows([this] { answerQuestion(); }, UserGroupBrowserView::DeleteUserGroupAction),
         change("The server refused to delete the group.", notMade("The group could not be deleted")),
         refusing<yvex::data::DeleteUserGroupReply>(5)},
        {"remove a member in My Groups", 18, std::nullopt,
         groupRows([this] { answerQuestion(); }, UserGroupBrowserView::DeleteUserAction),
         change("The server refused to remove the user from the group.",
                notMade("The user could not be removed from the group")),
         refusing<yvex::data::DeleteUserGroupUserReply>(5)},
        {"change a web page's description in the document editor", 54, std::nullopt,
         editorRows(
             [this, firstPage](DocumentEditorView &view) {
                 // The page has to be selected before the button is clicked, and the click opens
                 // the dialog whose answer is queued next.
                 firstPage(view);
                 answerDialog<QInputDialog>(QStringLiteral("the description dialog"),
                                            [](QInputDialog &dialog) {
                                                dialog.setTextValue(QStringLiteral("Changed"));
                                            });
             },
             [](DocumentEditorView &view) { view.urlDockWidget()->editButton()->click(); }),
         change("The server refused to change the description of the web page.",
                notMade("The description of the web page could not be changed")),
         refusing<yvex::data::UpdateDocumentWebpageReply>()},
        {"delete a web page in the document editor", 8, std::nullopt,
         editorRows(
             [this, firstPage](DocumentEditorView &view) {
                 firstPage(view);
                 answerQuestion();
             },
             [](DocumentEditorView &view) { view.urlDockWidget()->deleteButton()->click(); }),
         change("The server refused to delete the web page.",
                notMade("The web page could not be deleted")),
         refusing<yvex::data::DeleteDocumentWebpageReply>()},
        {"save in the document editor", 53, 1,
         editorRows(
             [](DocumentEditorView &view) {
                 // Typing text through the editor marks the document as modified, so there is
                 // something to save. The change stays unsaved after the failure, and stop()
                 // clears the mark before the window goes.
                 view.editor()->moveCursor(QTextCursor::End);
                 view.editor()->insertPlainText(QStringLiteral(" more"));
             },
             [](DocumentEditorView &view) { view.saveAction()->trigger(); }),
         change("The server refused to save the document.", notMade("The document could not be saved")),
         refusing<yvex::data::UpdateDocumentReply>()},
        {"save a key in a document keyring", 52, std::nullopt,
         [this] {
             QPointer<DocumentKeyringView> asking = keyring(budget, "Budget");
             keyring(plan, "Plan");
             auto *pane = asking->findChild<KeyringPaneTreeWidget *>();
             return Scene{asking.data(),
                          [pane] {
                              ASSERT_NE(pane, nullptr);
                              // The path {0, 0} is the first child of the first key, the branch
                              // that holds the permission boxes. Its last child is taken as the
                              // box to change.
                              QTreeWidgetItem *permissions = testsupport::treeItem(*pane, {0, 0});
                              ASSERT_NE(permissions, nullptr);
                              QTreeWidgetItem *box = permissions->child(permissions->childCount() - 1);
                              ASSERT_NE(box, nullptr);
                              // The box is flipped and not set to a fixed state, so the key
                              // differs from the server's copy whichever state it started in.
                              box->setCheckState(0, box->checkState(0) == Qt::Checked ? Qt::Unchecked
                                                                                       : Qt::Checked);
                              // Setting the check state in code does not emit itemClicked, so the
                              // signal is sent by hand to let the pane take the change as the
                              // user's.
                              emit pane->itemClicked(box, 0);
                              // The key itself is made current again, since the box below it was
                              // only the place of the change.
                              pane->setCurrentItem(pane->topLevelItem(0));
                          },
                          [asking] { asking->saveAction()->trigger(); },
                          [asking](Kind) {
                              ASSERT_FALSE(asking.isNull());
                              // A failed save must leave the change pending, so that the user can
                              // try again. A window that cleared the mark on any reply would fail
                              // here.
                              EXPECT_TRUE(asking->isModified());
                          }};
         },
         change("The server refused to save the key.", notMade("The key could not be saved")),
         refusing<yvex::data::UpdateDocumentKeyReply>()},
        {"create a key in a document keyring", 21, std::nullopt,
         [this] {
             QPointer<DocumentKeyringView> asking = keyring(budget, "Budget");
             keyring(plan, "Plan");
             auto *pane = asking->findChild<KeyringPaneTreeWidget *>();
             return Scene{asking.data(),
                          [this] {
                              answerDialog<CreateDocumentKeyWizard>(
                                  QStringLiteral("the create document key wizard"),
                                  [](CreateDocumentKeyWizard &wizard) {
                                      // Dave is not the holder of the one key in the pane, so a
                                      // key wrongly shown as created would make a second top-level
                                      // item.
                                      yvex::data::User user;
                                      user.set_user_id(41);
                                      user.set_user_first_name("Dave");
                                      user.set_user_last_name("Dunn");
                                      wizard.selectDocumentKeyUserWizardPage()
                                          ->selectUsersWidget()
                                          ->addUser(user);
                                  });
                          },
                          [asking] { asking->newAction()->trigger(); },
                          [pane](Kind) { EXPECT_EQ(pane->topLevelItemCount(), 1); }};
         },
         change("The server refused to create the key.", notMade("The key could not be created")),
         refusing<yvex::data::InsertDocumentKeyReply>()},
        {"delete a key in a document keyring", 6, std::nullopt,
         [this] {
             QPointer<DocumentKeyringView> asking = keyring(budget, "Budget");
             keyring(plan, "Plan");
             auto *pane = asking->findChild<KeyringPaneTreeWidget *>();
             return Scene{asking.data(),
                          [this, pane] {
                              // The deletion applies to the current key, which has to be set
                              // before the action is triggered.
                              pane->setCurrentItem(pane->topLevelItem(0));
                              answerQuestion();
                          },
                          [asking] { asking->deleteAction()->trigger(); },
                          [pane](Kind) { EXPECT_EQ(pane->topLevelItemCount(), 1); }};
         },
         change("The server refused to delete the key.", notMade("The key could not be deleted")),
         refusing<yvex::data::DeleteDocumentKeyReply>()},
        {"open a document from My Document Keyring", 36, -35,
         [this, noEditorOpened] {
             // This window lists the signed-in user's own keys, so it finds the one key to Budget
             // from seed(), and the entry at {0, 0} leads to that document.
             QPointer<DocumentKeysView> asking = launch<DocumentKeysView>(-27);
             documentBrowser();
             return Scene{asking.data(),
                          [asking] {
                              asking->pane()->setCurrentItem(
                                  testsupport::treeItem(*asking->pane(), {0, 0}));
                          },
                          [asking] { asking->openAction()->trigger(); }, noEditorOpened};
         },
         read(documentNotRead), {}},
        {"log on from the console", 3, std::nullopt, [this] { return logOnScene(); },
         {{Kind::ErrorPair, QStringLiteral("Incorrect password; please try again.")},
          {Kind::NoAnswer, noReply},
          {Kind::Unreadable, unreadableLogOn}},
         {}, unreadable, 61, true},
        {"discard in the message editor with a message browser open", 15, std::nullopt,
         [this] {
             // The browser is opened first as the bystander. It lists the message that the editor
             // is about to discard and must stay silent about the failure.
             messageBrowser();
             QPointer<MessageEditorView> asking = openMessage<MessageEditorView>(-41, ownRecord());
             return Scene{asking.data(), [this] { answerQuestion(); },
                          [asking] { asking->discardButton()->click(); },
                          [asking](Kind) { EXPECT_FALSE(asking.isNull()); }};
         },
         change("The server refused to delete the message.",
                notMade("Could not delete the message")),
         refusing<yvex::data::DeleteMessageReply>(),
         refusing<yvex::data::DeleteMessageReply>(referenced)},
        {"delete a message folder with a second message browser open", 14, std::nullopt,
         [this] { return messageFolderDeletion(); },
         change("The server refused to delete the message folder.",
                notMade("Could not delete the message folder"),
                "You cannot delete a non-empty message folder."),
         refusing<yvex::data::DeleteMessageFolderReply>(referenced)},
        {"answer in the message reader", 30, std::nullopt,
         [this] {
             messageBrowser();
             // The reader asks the server to create the reply before an editor can be opened on
             // it, which is why the bad answer belongs to the reader and an editor must not
             // appear.
             QPointer<MessageReaderView> asking = openMessage<MessageReaderView>(-43, receivedRecord());
             return Scene{asking.data(), [] {}, [asking] { asking->replyTo(); },
                          [asking](Kind) {
                              EXPECT_FALSE(asking.isNull());
                              EXPECT_TRUE(topLevelWindows<MessageEditorView>().empty());
                          }};
         },
         change("The server refused to reply to the message.",
                notMade("Could not reply to the message")),
         refusing<yvex::data::InsertMessageReply>()},
        {"open an attachment in the message editor", 37, -35,
         [this, noEditorOpened] {
             documentBrowser();
             QPointer<MessageEditorView> asking = openMessage<MessageEditorView>(-41, ownRecord());
             return Scene{asking.data(), [] {},
                          [asking] {
                              // The attachment list is filled from the seeded message_documents
                              // rows. An empty list would otherwise hand a null item to the
                              // window.
                              ASSERT_NE(asking->documentsListWidget()->item(0), nullptr);
                              asking->openDocument(asking->documentsListWidget()->item(0));
                          },
                          noEditorOpened};
         },
         read(documentNotRead), {}},
        {"open an attachment in the message reader", 36, -35,
         [this, noEditorOpened] {
             documentBrowser();
             QPointer<MessageReaderView> asking = openMessage<MessageReaderView>(-43, receivedRecord());
             return Scene{asking.data(), [] {},
                          [asking] {
                              ASSERT_NE(asking->documentsListWidget()->item(0), nullptr);
                              // The slot is called directly, which spares the test from having to
                              // place a mouse event on the item.
                              asking->documentItemDoubleClicked(asking->documentsListWidget()->item(0));
                          },
                          noEditorOpened};
         },
         read(documentNotRead), {}},
    };

    for (const Row &row : rows) {
        for (const auto &[kind, said] : row.said) {
            SCOPED_TRACE(std::string(row.name) + ", " + nameOf(kind));
            // A full rebuild for each cell, the first included, so that a cell never depends on
            // what the one before it left in the windows or in the store.
            stop();
            start();
            // Opening happens with the peer's normal behaviour, so the lists and keys that the
            // action needs are there.
            const Scene scene = row.open();
            ASSERT_FALSE(scene.speaker.isNull());
            // Boxes from earlier cells stay in the answerer's list, and only those from this index
            // on belong to this cell.
            const std::size_t before = answerer.messageBoxes().size();
            // Queued before the acknowledgement below, because the action's own dialogs appear
            // before the box that reports the failure.
            scene.prepare();
            if (!said.isNull())
                answerer.answerMessageBox();
            // Armed last, after prepare, because prepare may itself send requests, such as listing
            // the folder that is about to be deleted.
            peer->setBehaviour(behaviourOf(row, kind));
            scene.run();
            std::vector<QPointer<QWidget>> windows;
            const std::string saidAll = saidSince(before, windows);
            if (said.isNull()) {
                EXPECT_EQ(saidAll, "");
            } else {
                EXPECT_EQ(saidAll, said.toStdString());
                // With no box or with several, the comparison of texts has already failed. The
                // guard keeps the index in range, and the speaker is compared only when there is
                // exactly one.
                if (windows.size() == 1) {
                    EXPECT_EQ(windows[0].data(), scene.speaker.data()) << "said by another window";
                }
            }
            // A queued answer that was not used means that a dialog or the expected box never
            // appeared.
            EXPECT_EQ(answerer.pending(), 0u);
            // No window says anything in its status bar either.
            for (AbstractViewWindow *window : topLevelWindows<AbstractViewWindow>())
                EXPECT_EQ(window->readFailureNotice(), QString())
                    << window->metaObject()->className();
            if (scene.check)
                scene.check(kind);
            if (row.logsOff)
                logOnAgain();
        }
    }
}

// An answer whose frame cannot be read (it does not authenticate, or its header's lengths are
// refused) is said as an answer that could not be read, by the log-on and by a change alike; an
// exchange that brought no answer (the server not reached, the connection closed before the
// answer or cut after its header) is still said as none. Either way nobody is logged on and no
// window shows the change as made.
TEST_F(ReplyKindsTest, AnAnswerThatCannotBeReadIsSaidAsSuchAndNoAnswerAsNone)
{
    // One way to spoil an exchange. The flag decides which of an action's two texts is expected,
    // and a missing behaviour stands for a server that cannot be reached, which the peer cannot
    // imitate and which is done through the port instead.
    struct Fault
    {
        const char *name;
        std::optional<PeerBehaviour> behaviour; // none: the server is not reached
        bool unreadable;
    };
    // The body length is (64 << 20) + 1 = 67108865, one byte over 64 MiB. In the last entry a
    // success status does arrive, but the connection ends before the reply is complete, so the
    // exchange has to count as unanswered and not as a success.
    const Fault faults[] = {
        {"a tampered tag", PeerBehaviour().tamperTag(), true},
        {"a plaintext Body", PeerBehaviour().plainBody(), true},
        {"an Ivec length of 12", PeerBehaviour().length("ivec", 12), true},
        {"an Atag length of 17", PeerBehaviour().length("atag", 17), true},
        {"a Body length over 64 MiB", PeerBehaviour().length("body", (64u << 20) + 1), true},
        {"the server not reached", std::nullopt, false},
        {"the connection closed before the answer", PeerBehaviour().cutAfter(0), false},
        {"the connection cut after a success header", PeerBehaviour().status(0, 0).cutAfter(80),
         false},
    };
    // Returns the unreadable text first and the unanswered one second, the order that Action::said
    // uses. The struct of the same purpose in the first test has them the other way round.
    const auto notMade = [](const char *start, const char *noAnswer) {
        return std::pair{
            QStringLiteral("%1: the server's answer could not be read.").arg(QLatin1String(start)),
            QStringLiteral("%1: %2.").arg(QLatin1String(start), QLatin1String(noAnswer))};
    };
    // A smaller Row for this test: each action meets all the faults, so it holds two texts instead
    // of a list by kind.
    struct Action
    {
        const char *name;
        std::int32_t code;
        std::function<Scene()> open;
        std::pair<QString, QString> said; // for an unreadable answer, for none
        bool logsOff;
    };
    const std::vector<Action> actions = {
        {"log on from the console", 3, [this] { return logOnScene(); },
         {unreadableLogOn, noReply}, true},
        {"create a document in the document browser", 22,
         [this] {
             QPointer<DocumentBrowserView> asking = documentBrowser();
             documentBrowser();
             return Scene{asking.data(),
                          [this] {
                              // The dialog has no meta-object of its own to cast by.
                              answerer.answer(
                                  [](QWidget *modal) {
                                      // qobject_cast, which answerDialog() uses, needs the class
                                      // to have its own meta-object, so this dialog is queued by
                                      // hand with a dynamic_cast.
                                      auto *dialog = dynamic_cast<CreateDocumentDialog *>(modal);
                                      ASSERT_NE(dialog, nullptr) << "not the new document dialog";
                                      dialog->nameEdit()->setText(QStringLiteral("New"));
                                      dialog->accept();
                                  },
                                  QStringLiteral("the new document dialog"));
                          },
                          [asking] { asking->newDocument(); },
                          [](Kind) {
                              for (DocumentBrowserView *browser :
                                   topLevelWindows<DocumentBrowserView>()) {
                                  QStringList names;
                                  for (int row = 0; row < browser->mainPane()->count(); ++row)
                                      names << browser->mainPane()->item(row)->text();
                                  // The new document would have appeared here as New, in the
                                  // browser that asked or in the one beside it.
                                  EXPECT_EQ(names, (QStringList{"Reports", "Budget", "Plan"}));
                              }
                          }};
         },
         notMade("The document could not be created", "the server did not answer"), false},
        {"create a group in My Groups", 32,
         [this] {
             return groupScene([this] { answerNewGroup(); }, UserGroupBrowserView::NewUserGroupAction);
         },
         notMade("The group could not be created", "the server was not reached or did not answer"),
         false},
        {"delete a message folder in the message browser", 14,
         [this] { return messageFolderDeletion(); },
         notMade("Could not delete the message folder", "the server was not reached or did not answer"),
         false},
    };

    for (const Action &action : actions) {
        for (const Fault &fault : faults) {
            SCOPED_TRACE(std::string(action.name) + ", " + fault.name);
            stop();
            start();
            const Scene scene = action.open();
            ASSERT_FALSE(scene.speaker.isNull());
            const std::size_t before = answerer.messageBoxes().size();
            scene.prepare();
            // Unlike in the first test, there is no silent case, so one acknowledgement is queued
            // for each cell.
            answerer.answerMessageBox();
            // The fault is copied before the request code is added, since the entry in the array
            // is used again for the other actions with their own codes. The port is changed only
            // now, after the scene was opened through the real one.
            if (fault.behaviour)
                peer->setBehaviour(PeerBehaviour(*fault.behaviour).major(action.code).count(1));
            else
                ASSERT_TRUE(network::ServerTransaction::setServerPort(closedLoopbackPort()));
            scene.run();
            // Put back straight after the action, because the checks, the next log-on and the next
            // cell need the peer again. For the other faults this sets the port it already had.
            ASSERT_TRUE(network::ServerTransaction::setServerPort(peer->port()));
            std::vector<QPointer<QWidget>> windows;
            const QString &expected = fault.unreadable ? action.said.first : action.said.second;
            EXPECT_EQ(saidSince(before, windows), expected.toStdString());
            // An assertion, so that the next line does not index an empty list.
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0].data(), scene.speaker.data()) << "said by another window";
            EXPECT_EQ(answerer.pending(), 0u);
            for (AbstractViewWindow *window : topLevelWindows<AbstractViewWindow>())
                EXPECT_EQ(window->readFailureNotice(), QString())
                    << window->metaObject()->className();
            // The checks here ignore the kind, but it is still mapped to the one that the fault
            // corresponds to, so a check that looks at it gets a true value.
            scene.check(fault.unreadable ? Kind::Unreadable : Kind::NoAnswer);
            if (action.logsOff)
                logOnAgain();
        }
    }
}

} // namespace
