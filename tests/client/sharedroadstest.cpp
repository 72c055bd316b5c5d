// What one user writes through the client reaches another user as a server would hand it over,
// on the real bus against the loopback test server over real TLS: each road is driven through the
// windows as Ada, then read back through the windows as Bob. The server stores only what the
// requests carry, so a road works only when the client and the server's joins agree.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "openmessagerequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagebrowsersidepanetreewidget.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "schema/recordmetatypes.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using testsupport::topLevelWindows;

// The ids are all different, so a folder, document or message number that ends up in the wrong
// field cannot match by chance.
constexpr int adaHome = 100;
constexpr int adaMessages = 200;
constexpr int bobHome = 600;
constexpr int bobMessages = 700;
constexpr int budget = 30;
constexpr int plan = 501;
// Every month, weekday and hour; view, reply, reply to all and forward.
constexpr int allMonthsAndDays = 0xFFFFF;
constexpr int readable = 0x1 | 0x100 | 0x200 | 0x400;

class SharedRoadsTest : public testsupport::SignedInSuite
{
protected:
    // Runs once for the suite, before any fixture object exists, which is why the two user ids are
    // kept in static members. Both accounts are set up here, and the tests switch between them by
    // logging on again.
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", adaHome},
                             {"user_message_folder_id", adaMessages}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"},
                             {"user_last_name", "Brown"},
                             {"user_folder_id", bobHome},
                             {"user_message_folder_id", bobMessages}}}});
        // Ada is first in the list and is the user signed in; Bob is found by his position, 1.
        ada = me;
        bob = userId(1);
    }

    void SetUp() override
    {
        // Each test logs on as Ada: the one before it logged off at its end, some as Bob.
        ASSERT_TRUE(testsupport::logOn(*peer, "ada", "secret"));
        // Built anew for each test and kept through becomeBob(), so both users' windows are served
        // by the same component.
        application = std::make_unique<ApplicationComponent>();
        // A bare window through which the tests emit deliverRequest(), as any connected window
        // could, to have a message editor or browser opened.
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    void TearDown() override
    {
        // The order matters: pending answers go first, editors are marked unmodified before they
        // are destroyed, and the windows go while the component they are connected to still
        // exists.
        answerer.dropPending();
        for (MessageEditorView *editor : topLevelWindows<MessageEditorView>())
            editor->textDocument()->setModified(false);
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        testsupport::logOff();
        // Checked last, so that a dialog raised during the teardown itself counts too.
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // Ends Ada's session and every window of it, and starts Bob's.
    void becomeBob()
    {
        // The same steps as in TearDown(), except that the component stays.
        answerer.dropPending();
        for (MessageEditorView *editor : topLevelWindows<MessageEditorView>())
            editor->textDocument()->setModified(false);
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        testsupport::logOff();
        ASSERT_TRUE(testsupport::logOn(*peer, "bob", "secret"));
        // The old sender belonged to Ada's session; a new one must be connected before the test
        // can emit requests as Bob.
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }

    // Builds the record that a search would otherwise supply. Its values must agree with the
    // accounts given to signIn(), since the server side knows the users by those ids and folders.
    static yvex::data::User user(int id, const char *first, const char *last, int home, int messages)
    {
        yvex::data::User record;
        record.set_user_id(id);
        record.set_user_first_name(first);
        record.set_user_last_name(last);
        record.set_user_folder_id(home);
        record.set_user_message_folder_id(messages);
        return record;
    }

    static int ada;
    static int bob;
    std::unique_ptr<ApplicationComponent> application;
    // A QPointer turns null when its window is deleted, so it does not dangle between two
    // sessions.
    QPointer<AbstractViewWindow> sender;
    testsupport::ModalAnswerer answerer;
};
// Zero until SetUpTestSuite() fills both in, so neither may be used in a static initializer.
int SharedRoadsTest::ada = 0;
int SharedRoadsTest::bob = 0;

// Ada grants Bob a key to her document with the key wizard; Bob finds it under Ada and opens the
// document's text.
TEST_F(SharedRoadsTest, AKeyFromTheWizardOpensForItsGrantee)
{
    // The server outlives a single test, and the counts of exactly one below hold only if no
    // earlier rows are left.
    for (const char *table : {"documents", "document_keys"})
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", budget}, {"document_name", "Budget"},
                                                   {"document_folder_id", adaHome},
                                                   {"document_user_id", ada},
                                                   {"document_body", "<p>Figures for May</p>"}}});
    auto *browser = new DocumentBrowserView;
    application->connectAbstractViewWindow(browser);
    browser->show();
    // Opens the first side-pane entry, which must list the one document seeded in Ada's home
    // folder.
    browser->sidePane()->setCurrentItem(browser->sidePane()->item(0));
    browser->sidePane()->open(browser->sidePane()->item(0));
    ASSERT_EQ(browser->mainPane()->count(), 1);
    browser->mainPane()->openItemKeyring(browser->mainPane()->item(0));
    const auto keyrings = topLevelWindows<DocumentKeyringView>();
    ASSERT_EQ(keyrings.size(), 1u);
    const yvex::data::User grantee = user(bob, "Bob", "Brown", bobHome, bobMessages);
    // The answer is queued before the action is triggered, because the modal wizard holds up
    // trigger() until it closes. The grantee is captured by reference and lives until the test
    // ends.
    answerer.answer([&grantee](QWidget *modal) {
        auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal);
        ASSERT_NE(wizard, nullptr);
        wizard->setField(QStringLiteral("permissionViewDocumentContents"), true);
        // Puts Bob straight into the page's list, with no search, and accept() then ends the
        // wizard without stepping through its pages.
        wizard->selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(grantee);
        wizard->accept();
    });
    keyrings[0]->newAction()->trigger();
    // Exactly one key request must have reached the server; otherwise Bob's half of the test would
    // have nothing to read.
    ASSERT_EQ(testsupport::receivedRequests<yvex::data::InsertDocumentKeyRequest>(*peer, 21).size(), 1u);

    becomeBob();
    auto *bobsBrowser = new DocumentBrowserView;
    application->connectAbstractViewWindow(bobsBrowser);
    bobsBrowser->show();
    // Bob's browser is pointed at Ada rather than at his own folder, so the row found there has to
    // come from the key.
    bobsBrowser->openUser(user(ada, "Ada", "Lovelace", adaHome, adaMessages));
    MainPaneListWidget *pane = bobsBrowser->mainPane();
    ASSERT_EQ(pane->count(), 1);
    EXPECT_EQ(pane->item(0)->text(), QStringLiteral("Budget"));
    // Being listed is not enough: the row must also be enabled before the test goes on to open it.
    ASSERT_TRUE(pane->item(0)->flags() & Qt::ItemIsEnabled);
    pane->openItem(pane->item(0));
    const auto editors = topLevelWindows<DocumentEditorView>();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->getDocument().document_id(), budget);
    ASSERT_TRUE(testsupport::trialsDecided());
    // The seeded body was "<p>Figures for May</p>"; toPlainText() drops the markup.
    EXPECT_EQ(editors[0]->editor()->toPlainText(), QStringLiteral("Figures for May"));
}

// Ada adds Bob to her saved message, then changes its subject and text; Bob finds it in his
// message folder as it stands now.
TEST_F(SharedRoadsTest, AnAddresseeAddedToASavedMessageReceivesIt)
{
    // Besides the messages themselves, the addressee and delivery tables must be empty, or Bob's
    // folder could show more than one row.
    for (const char *table : {"messages", "received_messages", "message_users", "message_documents"})
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
    // The message as the server stores it, and as the editor is handed it.
    const QJsonObject descriptor{{"active", allMonthsAndDays}, {"permissions", readable},
                                 {"expiration_date", "9999-12-31 00:00:00"}};
    const QJsonObject author{{"user_id", ada}, {"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}};
    // The stored row and the record built below describe the same message and must be changed
    // together, or the editor would start from something the server does not hold.
    peer->seed("messages", QJsonArray{QJsonObject{
                               {"message_id", plan}, {"message_user_id", ada},
                               {"message_folder_id", adaMessages}, {"message_subject", "Plan"},
                               {"message_body", "<p>Draft</p>"}, {"message_sender", author},
                               {"message_security_descriptor", descriptor},
                               {"message_creation_date", "2024-06-03 09:00:00"}}});
    yvex::data::OpenMessageRequest open;
    // A reference into the request: everything set on it goes out with open when that is
    // serialized.
    yvex::data::Message &message = *open.mutable_message();
    message.set_message_id(plan);
    message.set_message_user_id(ada);
    message.set_message_folder_id(adaMessages);
    message.set_message_subject("Plan");
    message.set_message_body("<p>Draft</p>");
    message.set_message_creation_date("2024-06-03 09:00:00");
    message.mutable_message_sender()->set_user_id(ada);
    message.mutable_message_sender()->set_user_first_name("Ada");
    message.mutable_message_sender()->set_user_last_name("Lovelace");
    message.mutable_message_security_descriptor()->set_active(allMonthsAndDays);
    message.mutable_message_security_descriptor()->set_permissions(readable);
    message.mutable_message_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
    // Asks for the editor as another window would, with the whole message in the payload.
    emit sender->deliverRequest(-41, 1, open.SerializeAsString());
    const auto editors = topLevelWindows<MessageEditorView>();
    ASSERT_EQ(editors.size(), 1u);
    MessageEditorView *editor = editors[0];
    const yvex::data::User addressee = user(bob, "Bob", "Brown", bobHome, bobMessages);
    // Queued before the click for the same reason as the wizard's answer in the test above.
    answerer.answer([&addressee](QWidget *modal) {
        auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->widget()->addUser(addressee);
        dialog->accept();
    });
    editor->toButton()->click();
    // Checked before anything is saved: on a message that already exists, adding an addressee
    // sends its own request at once.
    ASSERT_EQ(testsupport::receivedRequests<yvex::data::InsertMessageUserRequest>(*peer, 31).size(), 1u);
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(QStringLiteral("Final plan"));
        dialog->accept();
    });
    editor->subjectButton()->click();
    // Inserting over a full selection replaces it, so "Draft" is gone from the text and not merely
    // followed by the new words.
    editor->editor()->selectAll();
    editor->editor()->insertPlainText(QStringLiteral("Final text"));
    editor->saveAction()->trigger();
    // Must be checked here, since becomeBob() clears the flag itself and would hide a save that
    // did not go through.
    ASSERT_FALSE(editor->textDocument()->isModified());

    becomeBob();
    // Counted beforehand, so the check below shows that the request opened one more browser,
    // whatever was there already.
    const std::vector<MessageBrowserView *> before = topLevelWindows<MessageBrowserView>();
    emit sender->deliverRequest(-29, 1, std::string());
    const auto browsers = topLevelWindows<MessageBrowserView>();
    ASSERT_EQ(browsers.size(), before.size() + 1);
    MessageBrowserView *browser = browsers.back();
    QTreeWidgetItem *root = browser->sidePane()->rootMessageFolderItem();
    // Setting the current item from code emits no itemClicked, so the click that fills the main
    // pane has to be given separately.
    browser->sidePane()->setCurrentItem(root);
    browser->sidePane()->itemClicked(root);
    ASSERT_EQ(browser->mainPane()->topLevelItemCount(), 1);
    QTreeWidgetItem *row = browser->mainPane()->topLevelItem(0);
    // Column 2 shows the subject. "Plan" here would mean that Bob got the message as it stood when
    // he was added, not as it was saved later.
    EXPECT_EQ(row->text(2), QStringLiteral("Final plan"));
    browser->mainPane()->setCurrentItem(row);
    emit browser->mainPane()->itemClicked(row, 0);
    ASSERT_TRUE(testsupport::trialsDecided());
    // Looks for the new text anywhere in the pane, so other content shown around it does not
    // matter.
    EXPECT_TRUE(browser->pane()->toPlainText().contains(QStringLiteral("Final text")))
        << browser->pane()->toPlainText().toStdString();
}

} // namespace
