// The console on its own, with a recorder in place of the bus: its actions, menus, tool bar and
// modes, the log-on request and the outcome of every kind of log-on reply, the log pane, and the
// log-off with its question, the other windows and what it clears. A console gone inside its own
// loops is on the program's bus instead, where the loopback test server counts what it sends.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHostInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/documents/documenteditorview.h"
#include "client/mainbody.h"
#include "client/messages/messageeditorview.h"
#include "client/users/passwordsecrets.h"
#include "library/common/ercode.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/textpanes/texteditor.h"
#include "library/network/networksettings.h"
#include "library/network/servertransaction.h"
#include "library/services/settings.h"
#include "library/services/timezonedatabase.h"
#include "tests/client/closedport.h"
#include "tests/support/checkedreads.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/settle.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

using network::ServerTransaction;
using testsupport::ModalAnswerer;

namespace {

using Request = std::tuple<int, int, std::string>;

// A console whose requests are recorded instead of travelling the bus.
struct Console
{
    // The view gets no parent, so this struct owns it and the destructor below has to delete it.
    Console() : view(new ConsoleView)
    {
        // The view is also the context object, so the connection ends with it and the captured
        // this is not used by a view that is gone. Both live in one thread, which makes the call
        // direct: a request is in the list before the emitting method goes on, and a test can read
        // the list right after the call it makes.
        QObject::connect(view, &ConsoleView::deliverRequest, view,
                         [this](int major, int minor, const std::string &bytes) {
                             requests.emplace_back(major, minor, bytes);
                         });
    }
    // Several tests delete the view themselves. The QPointer is null by then and deleting null
    // does nothing, so the view is not freed twice. The list of requests is still alive while the
    // view's destructor runs, since members go after this body.
    ~Console() { delete view.data(); }

    // Becomes null by itself when the view is deleted elsewhere, which is how the tests see that a
    // console has gone.
    QPointer<ConsoleView> view;
    std::vector<Request> requests;
};

// A field of a dialog by its object name; a failure, read as an empty stand-in, where the dialog
// has none.
template <class Field> Field *field(const QDialog &dialog, const char *name)
{
    // findChild searches the whole tree below the dialog, so a field is found however deeply the
    // layouts nest it. The object name and the widget class must both match.
    return testsupport::present(dialog.findChild<Field *>(QString::fromLatin1(name)), name);
}

// Turns a menu or tool bar into a list that one comparison can check for content, order and
// grouping. A separator becomes "|", so a missing or misplaced one fails the test just as a wrong
// action does.
std::vector<QString> texts(const QList<QAction *> &actions)
{
    std::vector<QString> result;
    for (const QAction *action : actions)
        result.push_back(action->isSeparator() ? QStringLiteral("|") : action->text());
    return result;
}

// Puts a user and a key where an accepted log-on would leave them, without any server. With userId
// 0 the user has a name but no id, which the console must not take for somebody signed on.
void signOn(int userId)
{
    yvex::data::User user;
    // The id is left unset rather than set to 0, because after set_user_id(0) has_user_id() would
    // answer true.
    if (userId != 0)
        user.set_user_id(userId);
    user.set_user_first_name("Ada");
    user.set_user_last_name("Lovelace");
    Registry::instance().setUser(user);
    // Writes straight into the live key. Any byte other than zero would serve: the tests need a
    // key that keyIsZero() can tell from a cleared one.
    std::fill_n(Cryptographer::instance().key(), Cryptographer::keyLength, 0x5A);
}

// Reads the key over its full length, so a key that was only partly cleared still counts as not
// zero.
bool keyIsZero()
{
    const unsigned char *key = Cryptographer::instance().key();
    return std::all_of(key, key + Cryptographer::keyLength, [](unsigned char b) { return b == 0; });
}

class ConsoleViewTest : public ::testing::Test
{
protected:
    // Runs once before the first test. An ASSERT that fails here leaves the function at once, so
    // the steps after it do not run.
    static void SetUpTestSuite()
    {
        // The peer goes first: it points the trust store at its own CA before any TLS context.
        peer = std::make_unique<testsupport::TestPeer>();
        ASSERT_TRUE(loadTimeZoneTable(QStringLiteral(":resources/resource.tmz")));
        // The tests compare captions and messages with their English wording, so the catalogue has
        // to be in place before a console is built. The caller owns the translator, and a
        // QTranslator leaves the application when it is destroyed, hence the static that keeps it
        // for the whole suite.
        translator = testsupport::installEnglishCatalogue();
        ASSERT_NE(translator, nullptr);
    }
    // Releases both in the reverse order of their making. Left to the static destructors they
    // would go only after main() had returned.
    static void TearDownTestSuite()
    {
        translator.reset();
        peer.reset();
    }

    // The registry, the key, the server link and the settings are shared by the whole process and
    // outlive a test. Each test therefore starts by resetting them, and the expectations of no
    // user, a zero key or an empty server name depend on it.
    void SetUp() override
    {
        Registry::instance().clear();
        Cryptographer::instance().clearKey();
        // Nothing listens there: a dictionary transaction fails at once.
        ServerTransaction::setServerName("127.0.0.1");
        ServerTransaction::setServerPort(closedLoopbackPort());
        // Without this a server name saved by the network settings test could reach the log-on
        // test, which expects none to be stored.
        Settings().clear();
    }

    // Delivers a log-on reply to the console as the bus does.
    static void replyToLogOn(ConsoleView &view, int majorErcode, int minorErcode,
                             const std::string &reply)
    {
        // The leading 3 and 1 are the codes of the request that logOn() sends, so the console
        // takes this for the answer to it. The error codes come after them: replyToLogOn(view, 88,
        // 1, "") is a log-on refused with major code 88 and minor code 1.
        view.receiveReply(3, 1, "request", majorErcode, minorErcode, reply);
    }

    // Shows the console and logs it on as an accepted log-on reply does.
    static void logOn(ConsoleView &view)
    {
        view.show();
        // The user must be there before the reply arrives. A 0/0 reply with no user id in the
        // registry is treated as a failure, which would also clear the user and the key.
        signOn(42);
        replyToLogOn(view, 0, 0, std::string());
    }

    // The program's bus with the server link pointed at the loopback test server, for a console
    // whose requests are counted where they arrive; the server has seen nothing yet. The console
    // the application component opens goes at once: a test wires its own to the bus.
    static std::unique_ptr<ApplicationComponent> busToThePeer()
    {
        ServerTransaction::setServerName(peer->host());
        // The setter can refuse a port and keep the previous one. The link would then still point
        // at the closed port from SetUp(), and a test expecting no requests would pass for the
        // wrong reason, so the result is checked.
        EXPECT_TRUE(ServerTransaction::setServerPort(peer->port()));
        auto application = std::make_unique<ApplicationComponent>();
        testsupport::deleteTopLevelWindows<ConsoleView>();
        // Comes last, so that whatever making the component and dropping its console sent is not
        // counted against the test.
        peer->clearReceived();
        return application;
    }

    // One translator and one peer serve the whole suite. What the peer has received therefore
    // carries over from test to test until clearReceived() is called.
    static std::unique_ptr<QTranslator> translator;
    static std::unique_ptr<testsupport::TestPeer> peer;
};
std::unique_ptr<QTranslator> ConsoleViewTest::translator;
std::unique_ptr<testsupport::TestPeer> ConsoleViewTest::peer;

TEST_F(ConsoleViewTest, StartsLoggedOffWithItsCaptionPaneAndGreeting)
{
    Console console;
    ConsoleView &view = *console.view;
    EXPECT_EQ(view.windowTitle(), "Console");
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_EQ(view.getMode(), view.loggedOffMode());
    EXPECT_EQ(view.loggedOffMode(), 0);
    EXPECT_EQ(view.loggedOnMode(), 1);
    EXPECT_EQ(view.statusBar()->currentMessage(), "Log on to access your account.");
    // The log pane is itself the central widget and not a child of one, and it is there from the
    // start, before anybody has logged on.
    EXPECT_EQ(view.centralWidget(), view.logPane());
    EXPECT_TRUE(view.logPane()->isReadOnly());
    EXPECT_EQ(view.logPane()->lineWrapMode(), QTextEdit::NoWrap);
    // Grey stands for a log that is switched off. The pane turns white while View Log is checked
    // and takes this same grey again afterwards.
    EXPECT_EQ(view.logPane()->palette().color(QPalette::Active, QPalette::Base),
              QColor(211, 211, 211));
    EXPECT_FALSE(view.viewLogAction()->isChecked());
    EXPECT_TRUE(view.viewLogAction()->isCheckable());
    EXPECT_TRUE(console.requests.empty());
}

TEST_F(ConsoleViewTest, MenusAndToolBarHoldTheActionsInTheirOrder)
{
    Console console;
    ConsoleView &view = *console.view;
    const QList<QAction *> menus = view.menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    // The lines below follow menu() without a test of their own. The assertion ends the test here
    // if an entry has no menu, before a null pointer can be used.
    for (const QAction *menu : menus)
        ASSERT_NE(menu->menu(), nullptr) << menu->text().toStdString();
    const std::vector<QString> file = texts(menus[0]->menu()->actions());
    ASSERT_EQ(file, (std::vector<QString>{"Log on...", "Log off...", "|", "New"}));
    // Index 3 is "New" because separators count as actions: "Log on..." is 0, "Log off..." is 1,
    // the separator 2. The comparison before this one has to be an ASSERT, as at(3) needs four
    // entries.
    ASSERT_NE(menus[0]->menu()->actions().at(3)->menu(), nullptr);
    EXPECT_EQ(texts(menus[0]->menu()->actions().at(3)->menu()->actions()),
              (std::vector<QString>{"My User Groups...", "|", "Message Browser...",
                                    "Document Browser...", "|", "Web Browser", "|",
                                    "My Document Keyring...", "My Folder Keyring..."}));
    EXPECT_EQ(texts(menus[1]->menu()->actions()),
              (std::vector<QString>{"Network settings...", "Picture Directories..."}));
    EXPECT_EQ(texts(menus[2]->menu()->actions()), (std::vector<QString>{"View Log"}));
    EXPECT_EQ(texts(menus[3]->menu()->actions()),
              (std::vector<QString>{"Restore Document...", "|", "Reset Password..."}));
    EXPECT_EQ(texts(menus[4]->menu()->actions()), (std::vector<QString>{"About Dorvanel..."}));

    const auto *toolBar = view.findChild<QToolBar *>("StandardToolBar");
    ASSERT_NE(toolBar, nullptr);
    // The tool bar ends with a separator, so the last "|" is part of what is expected. An action
    // added at the end belongs after it, in this list too.
    EXPECT_EQ(texts(toolBar->actions()), (std::vector<QString>{"Log on...",
                                                               "Log off...",
                                                               "|",
                                                               "Network settings...",
                                                               "|",
                                                               "View Log",
                                                               "|",
                                                               "My User Groups...",
                                                               "|",
                                                               "Message Browser...",
                                                               "Document Browser...",
                                                               "|",
                                                               "Web Browser",
                                                               "|",
                                                               "My Document Keyring...",
                                                               "My Folder Keyring...",
                                                               "|",
                                                               "Restore Document...",
                                                               "|",
                                                               "Reset Password...",
                                                               "|"}));

    // Tips and icons, as two samples of the table.
    EXPECT_EQ(view.logOnAction()->statusTip(), "Log on to access your account.");
    EXPECT_EQ(view.documentKeysAction()->toolTip(),
              "My Document Keyring<p><small>Create a window to view document keys created for you "
              "by others.</small></p>");
    // No tool tip of its own: Qt's default, the text.
    EXPECT_EQ(view.pictureDirectoriesAction()->toolTip(), "Picture Directories");
    // Separators carry no icon and are passed over. The tool bar's own actions are walked rather
    // than a fixed list, so an action added later without an icon fails here.
    for (QAction *action : toolBar->actions())
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
            // An action without a setting of its own answers from the application-wide attribute
            // for menu icons, so this holds for the setting in force, wherever it was made.
            EXPECT_TRUE(action->isIconVisibleInMenu());
        }
}

// Checks the full table in both modes, so an action that is left enabled by mistake is found as
// surely as one left disabled.
TEST_F(ConsoleViewTest, EachModeEnablesItsActions)
{
    Console console;
    ConsoleView &view = *console.view;
    // Each row gives the expected state when logged off, then when logged on. About is the one
    // action that is enabled in both; log on and network settings belong to the logged-off mode
    // and the rest to the logged-on mode.
    const struct
    {
        QAction *action;
        bool loggedOff, loggedOn;
    } table[] = {
        {view.logOnAction(), true, false},
        {view.networkSettingsAction(), true, false},
        {view.logOffAction(), false, true},
        {view.viewLogAction(), false, true},
        {view.userGroupBrowserAction(), false, true},
        {view.messageBrowserAction(), false, true},
        {view.documentBrowserAction(), false, true},
        {view.webBrowserAction(), false, true},
        {view.documentKeysAction(), false, true},
        {view.folderKeysAction(), false, true},
        {view.aboutAction(), true, true},
        {view.pictureDirectoriesAction(), false, true},
        {view.restoreDocumentAction(), false, true},
        {view.resetPasswordAction(), false, true},
    };
    // Logged on comes first because a new console is already logged off. In this order both passes
    // are real changes, and the second one shows that what logging on enabled is taken back.
    for (const int mode : {view.loggedOnMode(), view.loggedOffMode()}) {
        view.setMode(mode);
        for (const auto &row : table)
            EXPECT_EQ(row.action->isEnabled(),
                      mode == view.loggedOnMode() ? row.loggedOn : row.loggedOff)
                << row.action->text().toStdString() << " in mode " << mode;
    }
}

TEST_F(ConsoleViewTest, LaunchersSendTheirLocalRequests)
{
    Console console;
    ConsoleView &view = *console.view;
    // The launchers are enabled in this mode only, so it has to be set before they are triggered.
    view.setMode(view.loggedOnMode());
    view.userGroupBrowserAction()->trigger();
    view.messageBrowserAction()->trigger();
    view.documentBrowserAction()->trigger();
    view.webBrowserAction()->trigger();
    view.folderKeysAction()->trigger();
    view.documentKeysAction()->trigger();
    // The list follows the order of the triggers: user groups -31, messages -29, documents -26,
    // web browser -32, folder keys -28, document keys -27. All have minor code 1 and an empty
    // body. The folder and document keys are easily swapped, as they are triggered in the opposite
    // order to the menu's.
    EXPECT_EQ(
        console.requests,
        (std::vector<Request>{
            {-31, 1, ""}, {-29, 1, ""}, {-26, 1, ""}, {-32, 1, ""}, {-28, 1, ""}, {-27, 1, ""}}));
}

TEST_F(ConsoleViewTest, CancellingTheLogOnDialogSendsNothing)
{
    Console console;
    ModalAnswerer answerer;
    // The answer is queued before the call, since logOn() runs the dialog in a loop of its own and
    // does not return until the dialog has been closed.
    answerer.answer([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(console.view->logOn());
    // Shows that the dialog did open and took its answer. Without this check a logOn() that
    // returned false before showing anything would pass as well.
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_TRUE(console.requests.empty());
}

// Fills in the dialog as a user would, then checks three things: what was sent, what is left of
// the password in memory, and where the server link and the time zone now point.
TEST_F(ConsoleViewTest, LogOnSendsTheDigestsAndPointsTheLinkAtTheServer)
{
    Console console;
    signOn(7); // a user left over is forgotten
    ModalAnswerer answerer;
    // QString shares its characters between copies until one of them is written to. This copy
    // looks at the same memory as the field, so overwriting that memory in place shows here, while
    // clearing the field or giving it a new string would leave the password readable in this copy.
    QString typed; // shares the characters the password field holds
    answerer.answer([&typed](QWidget *modal) {
        auto *dialog = static_cast<QDialog *>(modal);
        // The blanks around the name are typed on purpose. The request must hold the hash of
        // "ada", so the console has to trim the name before hashing it; otherwise the digest would
        // differ.
        QTest::keyClicks(field<QLineEdit>(*dialog, "userName"), " ada ");
        QTest::keyClicks(field<QLineEdit>(*dialog, "userPassword"), "correct horse");
        typed = field<QLineEdit>(*dialog, "userPassword")->text();
        auto *server = field<QLineEdit>(*dialog, "serverName");
        // keyClicks adds to the text that is already in the field, so the field is emptied to make
        // the name exactly "server.example".
        server->clear();
        QTest::keyClicks(server, "server.example");
        field<QSpinBox>(*dialog, "serverPort")->setValue(8443);
        auto *zones = field<QComboBox>(*dialog, "defaultTimeZone");
        // findText gives -1 for a zone that is not in the list, and the combo box then has no
        // selection. The check of the region below would fail in that case.
        zones->setCurrentIndex(zones->findText("Europe/Paris"));
        dialog->accept();
    });
    EXPECT_TRUE(console.view->logOn());

    // Has to be an ASSERT: front() on an empty vector is undefined.
    ASSERT_EQ(console.requests.size(), 1u);
    // These names refer to the recorded request itself, so the list must not change while they are
    // in use.
    const auto &[major, minor, bytes] = console.requests.front();
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 1);
    yvex::data::AuthenticateUserRequest request;
    ASSERT_TRUE(request.ParseFromString(bytes));
    EXPECT_EQ(request.user_name(), Cryptographer::instance().hashUserName("ada"));
    EXPECT_EQ(request.user_password(), Cryptographer::instance().hashSecret("correct horse"));
    // Searches the whole message and not only the password field, so the plain text may not travel
    // in any other field either.
    EXPECT_EQ(bytes.find("correct horse"), std::string::npos);
    // The characters the dialog's field held were overwritten before it went.
    EXPECT_EQ(typed.toStdString(), std::string(13, '\0'));
    // signOn(7) had set an id. It is gone after the request was sent, so until a reply is accepted
    // nobody counts as signed on.
    EXPECT_FALSE(Registry::instance().user().has_user_id());
    EXPECT_EQ(ServerTransaction::serverName(), "server.example");
    EXPECT_EQ(ServerTransaction::serverPort(), 8443);
    EXPECT_EQ(TimeZoneDatabase::instance()->region(), "Europe/Paris");
    // The dialog's network values serve this log-on only.
    EXPECT_TRUE(network::NetworkSettings().getServerName().isEmpty());
}

// The port is refused but the log-on is not: it goes on with the port set before.
TEST_F(ConsoleViewTest, APortOutsideTheRangeKeepsThePreviousOne)
{
    Console console;
    // Sets a known port first, so that the check below can tell a port that was kept from one that
    // was replaced. Port 80 is turned down, 4433 stays, and the one request is still sent.
    ServerTransaction::setServerPort(4433);
    EXPECT_TRUE(console.view->logOnWithNamePassword(
        "ada", passwordsecrets::Secret(QStringLiteral("pw")), "127.0.0.1", 80, "UTC"));
    EXPECT_EQ(ServerTransaction::serverPort(), 4433);
    EXPECT_EQ(console.requests.size(), 1u);
}

// One kind of log-on reply and what the console makes of it.
struct LogOnCase
{
    // Named in the trace of each failure, since all rows share the same lines of test code.
    const char *name;
    int majorErcode, minorErcode;
    int userId; // the signed-in user's id (0: none) when the reply arrives
    bool loggedOn;
    QMessageBox::Icon icon; // NoIcon: no box, the status bar tells
    // Compared whole when it is in the status bar, but only as the beginning of what a box shows.
    // A row for a box may therefore stop early, as the one for 0/0 without a user id does.
    const char *text;       // the start of the text shown, as the user reads it
};

// The major code mostly picks the message, but not alone: -1 has one text for minor code 1 and
// another for 2, and 0 means success only with minor code 0 and a user id. A pair that fits no
// message of its own, such as 999/7, gets the general text with both numbers in it.
const LogOnCase logOnCases[] = {
    {"accepted", 0, 0, 42, true, QMessageBox::NoIcon, "You have been successfully authenticated."},
    {"bad password", 61, 1, 0, false, QMessageBox::Warning,
     "Incorrect password; please try again."},
    {"unknown user", 88, 1, 0, false, QMessageBox::Warning,
     "Incorrect user name; please try again."},
    {"no reply", -1, 1, 0, false, QMessageBox::Warning,
     "No reply was received from the server; please verify the following:\nYour computer has "
     "network and Internet access\nYour computer has the correct date and time settings\n"},
    {"a reply that could not be read", -1, 2, 0, false, QMessageBox::Warning,
     "Authentication failed: the server's answer could not be read. Please try again; if it "
     "happens again, please contact your Dorvanel Administrator."},
    {"database connection", 3, 0, 0, false, QMessageBox::Critical,
     "Authenticate user database connection error."},
    {"prepare statement", 7, 0, 0, false, QMessageBox::Critical,
     "Cannot prepare a database statement; please contact your Dorvanel Administrator."},
    {"decryption", 78, 1, 0, false, QMessageBox::Critical,
     "Decryption error: please contact your Dorvanel Administrator."},
    {"old major protocol", 82, 1, 0, false, QMessageBox::Warning,
     "Please uninstall this version of the program and install the latest version "
     "(https://www.pellidor.example/dorvanel/download)."},
    {"old minor protocol", 83, 1, 0, false, QMessageBox::Warning,
     "Please uninstall this version of the program and install the latest version "
     "(https://www.pellidor.example/dorvanel/download)."},
    {"unknown code", 999, 7, 0, false, QMessageBox::Critical,
     "Authentication failed (with major error code 999 and minor error code 7); please contact "
     "your Dorvanel Administrator."},
    // A success pair is not enough: somebody must have been signed on.
    {"success pair without user id", 0, 0, 0, false, QMessageBox::Critical,
     "Authentication failed (with major error code 0 and minor error code 0)"},
    {"success code with a reason", 0, 5, 42, false, QMessageBox::Critical,
     "Authentication failed (with major error code 0 and minor error code 5)"},
};

TEST_F(ConsoleViewTest, EveryLogOnOutcomeIsToldAndOnlyASignedOnUserLogsOn)
{
    // Every row gets a new console, so the mode and caption left by one outcome cannot help the
    // next one pass.
    for (const LogOnCase &c : logOnCases) {
        SCOPED_TRACE(c.name);
        Console console;
        ConsoleView &view = *console.view;
        // Removes the greeting a new console shows, so the text read later must have come from the
        // reply.
        view.statusBar()->clearMessage();
        if (c.userId != 0)
            signOn(c.userId);
        else
            Registry::instance().clear();
        ServerTransaction::setServerName("127.0.0.1");

        ModalAnswerer answerer;
        // An answer is queued only where a box is expected. The accepted row queues none, so a box
        // that opened there would have no answer waiting for it.
        if (c.icon != QMessageBox::NoIcon)
            answerer.answerMessageBox(QMessageBox::Ok);
        replyToLogOn(view, c.majorErcode, c.minorErcode, std::string());

        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty());
        if (c.icon == QMessageBox::NoIcon) {
            EXPECT_EQ(view.statusBar()->currentMessage(), c.text);
        } else {
            // Guards the front() that follows. A failure ends the whole test, so the rows after it
            // are not run.
            ASSERT_EQ(answerer.messageBoxes().size(), 1u);
            const auto &box = answerer.messageBoxes().front();
            EXPECT_EQ(box.title, "Authenticate User");
            EXPECT_EQ(box.icon, c.icon);
            EXPECT_EQ(box.buttons, QMessageBox::Ok);
            // As the box shows it: the list and the link rendered, no tag to be read.
            EXPECT_TRUE(box.textShown.startsWith(c.text)) << box.textShown.toStdString();
        }
        EXPECT_EQ(view.getMode(), c.loggedOn ? view.loggedOnMode() : view.loggedOffMode());
        EXPECT_EQ(view.logOnAction()->isEnabled(), !c.loggedOn);
        if (c.loggedOn) {
            EXPECT_EQ(view.windowTitle(), "Console [Ada Lovelace @ 127.0.0.1]");
            EXPECT_FALSE(keyIsZero());
        } else {
            EXPECT_EQ(view.windowTitle(), "Console");
            EXPECT_FALSE(Registry::instance().user().has_user_id());
            // Matters most in the row for 0/5: signOn(42) filled the key just before the reply, so
            // a key of zeros shows that the console wiped it. A failed log-on must leave neither a
            // user nor a key behind.
            EXPECT_TRUE(keyIsZero());
        }
    }
}

// Ties the table of status codes to the console's messages. Marking a code as having a console
// message without giving it a text fails here, and so does giving it a text without marking it.
TEST_F(ConsoleViewTest, TheCodesWithAConsoleMessageAreExactlyThoseWithATextOfTheirOwn)
{
    Console console;
    for (const common::StatusCode &code : common::statusCodes) {
        if (code.code == common::ercode::NoEr)
            continue;
        // A new answerer for each code starts with no boxes seen, so the size of 1 below counts
        // this reply's box alone.
        ModalAnswerer answerer;
        answerer.answerMessageBox();
        replyToLogOn(*console.view, code.code, 1, std::string());
        ASSERT_EQ(answerer.messageBoxes().size(), 1u) << code.name;
        // The prefix has to reach as far as the bracket. "Authentication failed:" also begins a
        // text with its own wording, the one for an answer that could not be read, and a shorter
        // prefix would mistake it for the general text.
        const bool defaultText =
            answerer.messageBoxes().front().text.startsWith("Authentication failed (with major");
        EXPECT_EQ(defaultText, !code.consoleMessage) << code.name;
    }
}

TEST_F(ConsoleViewTest, ARejectedLogOnCanBeTriedAgainAtOnce)
{
    Console console;
    ConsoleView &view = *console.view;
    ModalAnswerer answerer;
    answerer.answerMessageBox();
    replyToLogOn(view, 88, 1, std::string());
    EXPECT_TRUE(view.logOnAction()->isEnabled());
    // The refused reply has cleared the user, so one must be signed on again before the second
    // reply can be accepted. The console itself is the same one: a refusal leaves it ready for
    // another try.
    signOn(9);
    replyToLogOn(view, 0, 0, std::string());
    EXPECT_EQ(view.getMode(), view.loggedOnMode());
}

TEST_F(ConsoleViewTest, AnUnreadableLogOnIsSaidAsSuchAndOtherRepliesAreIgnored)
{
    Console console;
    ConsoleView &view = *console.view;
    ModalAnswerer answerer;
    // A success pair whose reply is not an AuthenticateUserReply brought no usable answer: it is
    // told as an answer that could not be read, and nobody stays signed on.
    signOn(42);
    answerer.answerMessageBox();
    // Three bytes of 0xff can't be parsed as a protobuf message: each has its continuation bit
    // set, so the number that should open the first field never ends. The empty string used in
    // other tests is accepted as a reply.
    replyToLogOn(view, 0, 0, std::string("\xff\xff\xff", 3));
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_TRUE(answerer.messageBoxes()[0].text.startsWith(
        "Authentication failed: the server's answer could not be read."));
    EXPECT_FALSE(Registry::instance().user().has_user_id());
    EXPECT_TRUE(keyIsZero());
    // Neither reply is for request 3/1. The second carries 61/1, which in answer to a log-on would
    // open the warning about the password, so it shows that the console looks at the request codes
    // before the error codes.
    view.receiveReply(40, -38, "", 0, 0, "");
    view.receiveReply(4, 1, "", 61, 1, "");
    // A box that these replies opened would have come once what they posted has run.
    testsupport::runPostedEvents();
    EXPECT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(view.getMode(), view.loggedOffMode());
    EXPECT_EQ(view.windowTitle(), "Console");
}

// Follows the pane through the log being off, on and off again. Lines that arrive while it is off
// are not shown.
TEST_F(ConsoleViewTest, LogPaneShowsAuditLinesAsTextWhileTheLogIsOn)
{
    Console console;
    ConsoleView &view = *console.view;
    QTextEdit *pane = view.logPane();
    // Holds what an HTML view could spoil: a tag, an ampersand, quotes and two blanks in a row. It
    // also has the words to be highlighted, with more text after them.
    const std::string line = "CEF:0|a <b>bold</b> & \"quoted\"  x|outcome=failure end";

    view.receiveEvent(-32, -37, line); // the log is off
    EXPECT_TRUE(pane->toPlainText().isEmpty());

    view.setMode(view.loggedOnMode());
    // Changing the check mark is enough to switch the log; the action need not be triggered. The
    // white background shows that the console has reacted before the first line comes.
    view.viewLogAction()->setChecked(true);
    EXPECT_EQ(pane->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
    view.receiveEvent(-32, -37, line);
    view.receiveEvent(-32, -37, "");  // empty lines are dropped
    view.receiveEvent(-3, 1, "tick"); // other events too
    view.receiveEvent(-32, -2, "second");

    const QStringList shown = pane->toPlainText().split('\n');
    // Four events leave two lines: the full line and "second". An ASSERT, because both entries are
    // read below. The two lines kept have different minor codes, -37 and -2, under the same major
    // code -32.
    ASSERT_EQ(shown.size(), 2) << pane->toPlainText().toStdString();
    const QString prefix = QStringLiteral(" %1 ").arg(QHostInfo::localHostName());
    // "MMM dd hh:mm:ss", the host, then the line exactly as it came.
    EXPECT_TRUE(shown[0].endsWith(prefix + QString::fromStdString(line))) << shown[0].toStdString();
    // The time stamp takes 15 characters: three for the month, a blank, two for the day, a blank
    // and eight for the time. The prefix, with its leading blank, therefore starts at index 15.
    EXPECT_EQ(shown[0].indexOf(prefix), 15);
    EXPECT_TRUE(shown[1].endsWith(prefix + "second"));

    // Only "outcome=failure" is red; the markup in the line stayed text.
    const QString html = pane->toHtml();
    // The opening bracket right after "failure" is part of the check: the red must stop there and
    // not run on into " end".
    EXPECT_TRUE(html.contains("color:#ff0000;\">outcome=failure<")) << html.toStdString();
    EXPECT_FALSE(html.contains("font-weight:700")) << html.toStdString();

    // Switching the log off empties the pane as well as turning it grey, so lines seen earlier do
    // not come back when it is switched on again.
    view.viewLogAction()->setChecked(false);
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    EXPECT_EQ(pane->palette().color(QPalette::Active, QPalette::Base), QColor(211, 211, 211));
    view.receiveEvent(-32, -37, line);
    EXPECT_TRUE(pane->toPlainText().isEmpty());
}

// The order of the two steps matters. Highlighting first would have its own font tag escaped and
// shown as text; without escaping, the i tag in the line would be taken as markup. The pre style
// keeps runs of blanks, which HTML would otherwise fold into one.
TEST_F(ConsoleViewTest, LogPaneLineEscapesBeforeHighlighting)
{
    EXPECT_EQ(
        AbstractConsoleView::logPaneLine("Jan 02 03:04:05", "host", "<i>outcome=failure</i> a&b"),
        "<span style=\"white-space:pre\">Jan 02 03:04:05 host &lt;i&gt;"
        "<font color=\"red\">outcome=failure</font>&lt;/i&gt; a&amp;b</span>");
}

TEST_F(ConsoleViewTest, ClosingWhileLoggedOffEndsWithoutAQuestion)
{
    auto *view = new ConsoleView;
    // Watches the view without owning it. The view deletes itself after closing, so nothing here
    // deletes it.
    QPointer<ConsoleView> alive(view);
    view->show();
    ModalAnswerer answerer;
    EXPECT_TRUE(view->close());
    EXPECT_TRUE(answerer.messageBoxes().empty());
    // The deletion does not happen inside close() but when the event loop next runs. QTRY_VERIFY
    // keeps the loop running until the pointer is null or its time is up.
    QTRY_VERIFY(alive.isNull()); // deleted on close
}

TEST_F(ConsoleViewTest, AnsweringNoKeepsTheSessionAndTheWindow)
{
    Console console;
    ConsoleView &view = *console.view;
    logOn(view);
    // Kept before the question is asked: the box must carry this caption, with user and server in
    // it, and the console must still have it after the answer No.
    const QString caption = view.windowTitle();

    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::No);
    EXPECT_FALSE(view.close());
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    const auto &box = answerer.messageBoxes().front();
    EXPECT_EQ(box.title, caption);
    EXPECT_EQ(box.text, "Do you want to log off and exit the application?");
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // With No as the default, pressing Enter by accident keeps the session.
    EXPECT_EQ(box.defaultButton, QMessageBox::No);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.getMode(), view.loggedOnMode());
    EXPECT_EQ(view.windowTitle(), caption);
    EXPECT_TRUE(console.requests.empty());
    EXPECT_FALSE(keyIsZero());
}

// A window that asks before it closes, and refuses when told to.
class GuardedWindow final : public QMainWindow
{
public:
    // A test sets this before the log-off. Left false, the window closes when asked.
    bool refuse = false;
    // Counts the close requests, so a test can tell a window that was asked once from one that was
    // skipped or asked twice.
    int asked = 0;

protected:
    // An event that is not accepted makes QWidget::close() return false and leaves the window
    // shown. That is how the console's log-off learns of a refusal.
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->setAccepted(!refuse);
    }
};

TEST_F(ConsoleViewTest, AWindowThatRefusesToCloseStopsTheLogOff)
{
    Console console;
    ConsoleView &view = *console.view;
    logOn(view);
    // A window without a parent, so the application counts it among its top-level windows, where
    // the log-off finds it. It lives on the stack: closing may hide it but must not delete it.
    GuardedWindow other;
    other.refuse = true;
    other.show();

    ModalAnswerer answerer;
    // The answer Yes gets the log-off past its own question, so whatever stops it afterwards must
    // be the other window.
    answerer.answerMessageBox(QMessageBox::Yes);
    EXPECT_FALSE(view.logOff());
    EXPECT_EQ(other.asked, 1);
    EXPECT_TRUE(other.isVisible());
    // The other windows are asked before anything of the session is ended. A refusal therefore
    // finds the mode, the user's key and the server session as they were, with no half-finished
    // log-off to undo.
    EXPECT_EQ(view.getMode(), view.loggedOnMode());
    EXPECT_TRUE(console.requests.empty());
    EXPECT_FALSE(keyIsZero());
}

TEST_F(ConsoleViewTest, LogOffClosesTheOtherWindowsEndsTheSessionAndForgetsIt)
{
    Console console;
    ConsoleView &view = *console.view;
    logOn(view);
    // Gives the console a size chosen here, so that the size read back at the end can be compared
    // with one the test has set.
    view.resize(900, 700);
    GuardedWindow other;
    other.show();

    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(view.logOff());
    EXPECT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(other.asked, 1);
    EXPECT_FALSE(other.isVisible());
    // Exactly one request goes out, 4/1 with an empty body. The mode, caption, user and key are
    // then all back to what a new console has.
    EXPECT_EQ(console.requests, (std::vector<Request>{{4, 1, ""}}));
    EXPECT_EQ(view.getMode(), view.loggedOffMode());
    EXPECT_EQ(view.windowTitle(), "Console");
    EXPECT_FALSE(Registry::instance().user().has_user_id());
    EXPECT_TRUE(keyIsZero());

    // The geometry was saved at log-off.
    const QSize screen = view.screen()->availableGeometry().size();
    // Reads through a new Settings object, so the size must really have been stored. QSize() is -1
    // by -1 and cannot equal the size of the view, so it can't pass for a saved one.
    EXPECT_EQ(Settings().readGeometrySize("ConsoleView", screen, QSize()), view.size());
}

// The console destroyed inside one of its own dialogs or boxes, as a window can be from inside
// any of its loops: no crash, the dialog goes with it, and nothing more reaches the server, on the
// bus or by any other road. The log-off question answered instead, the console stays and its
// log-off arrives.
TEST_F(ConsoleViewTest, AConsoleGoneInsideItsOwnDialogSendsNothingMore)
{
    // Made before the consoles of the loop and so destroyed after them: a console stays wired to
    // the bus for as long as it lives.
    const std::unique_ptr<ApplicationComponent> application = busToThePeer();
    // The result is part of the check. The console is deleted while its logOff() is still on the
    // call stack, and the method must come back with false without touching the object again.
    const auto logOffStopped = [](ConsoleView &view) { EXPECT_FALSE(view.logOff()); };
    const auto logOff = [](ConsoleView &view) { EXPECT_TRUE(view.logOff()); };
    // Builds a road for one pair of codes. The codes are captured by value because the road is
    // called long after this function has returned.
    const auto logOnReply = [](int majorErcode, int minorErcode) {
        return [majorErcode, minorErcode](ConsoleView &view) {
            replyToLogOn(view, majorErcode, minorErcode, std::string());
        };
    };
    const struct
    {
        const char *name;
        bool loggedOn;
        std::function<void(ConsoleView &)> road;
        bool gone; // deleted inside the first dialog or box, which is answered otherwise
        // Empty in the rows where the console goes. The last row expects 4/1 and is the control:
        // it shows that the wiring and the counting work, without which the empty rows would prove
        // nothing.
        testsupport::RequestCodes received; // what the server saw
    } roads[] = {
        {"the log-on dialog", false, [](ConsoleView &view) { view.logOnAction()->trigger(); },
         true, {}},
        {"the network settings", false,
         [](ConsoleView &view) { view.networkSettingsAction()->trigger(); }, true, {}},
        {"the About box", false, [](ConsoleView &view) { view.aboutAction()->trigger(); }, true,
         {}},
        {"the log-off question", true, logOffStopped, true, {}},
        {"a refused log-on's warning", false, logOnReply(88, 1), true, {}},
        {"a log-on error", false, logOnReply(3, 0), true, {}},
        {"an unknown log-on error", false, logOnReply(999, 7), true, {}},
        {"the log-off question answered Yes", true, logOff, false, {{4, 1}}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        Console console;
        // Adds the bus to the recorder that Console connects. The requests are judged by what
        // arrives at the peer, and the recorded list is not read here.
        application->connectAbstractViewWindow(console.view.data());
        if (road.loggedOn)
            logOn(*console.view);
        else
            console.view->show();
        peer->clearReceived(); // the log-on's read of the dictionary went before
        ModalAnswerer answerer;
        if (road.gone)
            answerer.answerByDeleting(console.view.data());
        else
            answerer.answerMessageBox(QMessageBox::Yes);
        // In the rows where the console goes, the reference handed over is dead when the road's
        // one call returns. A road added to the table must not use its view after that call.
        road.road(*console.view);
        // Holds in both directions: the pointer is null in the rows that delete the console, and
        // still set in the row that only answers the question.
        EXPECT_EQ(console.view.isNull(), road.gone);
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty());
        // A dialog left open after its console had gone would still block the input of the other
        // windows.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // A request on its way by a slower road has arrived once what was set going has run.
        testsupport::settle();
        EXPECT_EQ(testsupport::receivedCodes(*peer), road.received);
    }
}

// A window that asks its own question before it closes.
class AskingWindow final : public QMainWindow
{
protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The box is a child of this window, so it may already be gone when exec() returns. The
        // QPointer is null in that case and the delete below does nothing.
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("Save?"),
                            QMessageBox::Yes | QMessageBox::No, this);
        box->exec();
        delete box.data();
        // Closes whatever the answer was. The window only has to bring a loop of its own into the
        // middle of the log-off.
        event->accept();
    }
};

TEST_F(ConsoleViewTest, AConsoleGoneWhileAnotherWindowAsksEndsItsLogOffThere)
{
    const std::unique_ptr<ApplicationComponent> application = busToThePeer();
    Console console;
    application->connectAbstractViewWindow(console.view.data());
    logOn(*console.view);
    peer->clearReceived(); // the log-on's read of the dictionary went before
    AskingWindow other;
    other.show();
    ModalAnswerer answerer;
    // The answers are used in the order they are queued: Yes goes to the console's question, and
    // the next one to the question of the other window, which opens because of that Yes.
    answerer.answerMessageBox(QMessageBox::Yes);
    // The console goes while the other window asks; the other window then closes.
    answerer.answer([&console](QWidget *modal) {
        // At this moment logOff() is waiting further up the call stack. Rejecting the box ends its
        // loop, closeEvent() accepts, and control returns into the logOff() of a console that no
        // longer exists.
        delete console.view.data();
        static_cast<QDialog *>(modal)->reject();
    }, QStringLiteral("the other window's question"));
    // False although the other window did close: the log-off has to notice that its own console is
    // gone and stop there.
    EXPECT_FALSE(console.view->logOff());
    EXPECT_TRUE(console.view.isNull());
    EXPECT_EQ(answerer.pending(), 0u);
    // Neither the session's end nor anything else of the log-off reaches the server, on the bus
    // or by any other road, then or once what was set going has run.
    testsupport::settle();
    EXPECT_EQ(testsupport::receivedCodes(*peer), testsupport::RequestCodes{});
}

// An editor asking to save in a log-off keeps its edits through a second close request: the
// window manager's close button clicked again while the question is open is refused, Cancel stops
// the log-off and leaves the editor shown with its text, and the next log-off asks again.
TEST_F(ConsoleViewTest, AnEditorAskingToSaveKeepsItsEditsThroughASecondCloseRequest)
{
    yvex::data::Document document;
    document.set_document_id(70);
    // The same id that logOn() signs on, as in the message below, so each editor opens something
    // that belongs to the signed-on user.
    document.set_document_user_id(42);
    document.set_document_name("Report");
    document.set_document_body("<p>Text</p>");
    document.mutable_document_security_descriptor()->set_permissions(0xFFF);
    yvex::data::Message message;
    message.set_message_id(500);
    message.set_message_user_id(42);
    message.set_message_subject("Plan");
    message.set_message_body("<p>Draft</p>");
    const struct
    {
        const char *name;
        // Makes a new editor for each row from a copy of the message or document, which the lambda
        // captured by value.
        std::function<AbstractTextEditorView *()> make;
        const char *question;
    } editors[] = {
        {"message editor", [message] { return new MessageEditorView(message); },
         "Do you want to save changes you made to Plan?"},
        {"document editor", [document] { return new DocumentEditorView(document); },
         "Do you want to save changes you made to Report?"},
    };
    for (const auto &row : editors) {
        SCOPED_TRACE(row.name);
        Console console;
        logOn(*console.view);
        // The editor deletes itself some time after it has closed. The pointer shows when that has
        // happened and keeps the test from using it afterwards.
        const QPointer<AbstractTextEditorView> editor = row.make();
        editor->show();
        TextEditor *pane = editor->findChild<TextEditor *>();
        ASSERT_NE(pane, nullptr);
        // Puts the cursor at the end so that " typed" becomes the last text in the pane, which is
        // what endsWith looks for after the stopped log-off.
        pane->moveCursor(QTextCursor::End);
        // The insertion marks the document as modified, and that is what makes the editor ask
        // before it closes.
        pane->insertPlainText(QStringLiteral(" typed"));

        ModalAnswerer answerer;
        answerer.answerMessageBox(QMessageBox::Yes);
        // Runs while the editor's question is still open, before Cancel is given. An ASSERT in
        // here leaves only this lambda, not the test.
        answerer.answerMessageBox(QMessageBox::Cancel, [&editor] {
            ASSERT_NE(editor, nullptr);
            EXPECT_FALSE(testsupport::windowManagerClose(*editor));
            EXPECT_TRUE(editor->isVisible());
        });
        // Cancel reaches the console as a refused close, so the log-off stops just as it does for
        // a window that refuses without asking.
        EXPECT_FALSE(console.view->logOff());
        ASSERT_FALSE(editor.isNull());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(pane->document()->isModified());
        EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral(" typed")));
        EXPECT_EQ(console.view->getMode(), console.view->loggedOnMode());
        EXPECT_TRUE(console.requests.empty());

        // The same answerer is used again, so the boxes it has seen add up over both log-offs.
        answerer.answerMessageBox(QMessageBox::Yes);
        answerer.answerMessageBox(QMessageBox::Discard);
        EXPECT_TRUE(console.view->logOff());
        std::vector<std::string> asked;
        for (const testsupport::SeenMessageBox &box : answerer.messageBoxes())
            asked.push_back(box.text.toStdString());
        const std::string logOff = "Do you want to log off and exit the application?";
        // Four boxes in all: the log-off question and the editor's question from the stopped
        // attempt, then the same two again. A fifth would mean that the second close request had
        // opened another question.
        EXPECT_EQ(asked, (std::vector<std::string>{logOff, row.question, logOff, row.question}));
        // A closed editor is deleted only once the event loop runs, so the test waits for it
        // instead of checking at once.
        EXPECT_TRUE(
            testsupport::waitUntil("the editor to go", [&editor] { return editor.isNull(); }));
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty());
        // Usually deletes null. If the wait above failed, this removes the editor so that it does
        // not get in the way of the next row's log-off.
        delete editor.data();
    }
}

TEST_F(ConsoleViewTest, NetworkSettingsAreSavedOnlyWhenAccepted)
{
    Console console;
    ModalAnswerer answerer;
    answerer.answer([](QWidget *modal) {
        auto *dialog = static_cast<QDialog *>(modal);
        QTest::keyClicks(field<QLineEdit>(*dialog, "serverName"), "kept.example");
        // Rejected after a name was typed: the check after the first trigger shows that typing
        // alone stores nothing.
        dialog->reject();
    });
    answerer.answer([](QWidget *modal) {
        auto *dialog = static_cast<QDialog *>(modal);
        // The blanks around the name must be gone from the saved value, as they are from the user
        // name at log-on.
        QTest::keyClicks(field<QLineEdit>(*dialog, "serverName"), " saved.example ");
        field<QSpinBox>(*dialog, "serverPort")->setValue(9443);
        auto *zones = field<QComboBox>(*dialog, "defaultTimeZone");
        zones->setCurrentIndex(zones->findText("Asia/Tokyo"));
        dialog->accept();
    });
    console.view->networkSettingsAction()->trigger();
    EXPECT_TRUE(network::NetworkSettings().getServerName().isEmpty());
    console.view->networkSettingsAction()->trigger();
    // Built only after the dialog has closed, so it reads what was stored and not what the dialog
    // held.
    const network::NetworkSettings settings;
    EXPECT_EQ(settings.getServerName(), "saved.example");
    EXPECT_EQ(settings.getServerPort(), 9443u);
    EXPECT_EQ(settings.getDefaultTimeZone(), "Asia/Tokyo");
    // Changing the network settings is local work: neither the rejected nor the accepted dialog
    // sends a request.
    EXPECT_TRUE(console.requests.empty());
}

} // namespace
