// Every window, wizard and dialog of the program, made with the English catalogue installed and
// logged on to the loopback test server: none shows a raw catalogue id where its text belongs.
// An id is a <source> text of the program's .ts files that is no English text of any message (an
// id such as "Save" whose text is "Save" reads right wherever it ends up). Looked at: menu titles,
// action texts, tool tips and status tips, and the titles, buttons, labels, group boxes, tabs,
// headers and wizard page titles that the window shows.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWizard>
#include <QWizardPage>

#include <gtest/gtest.h>

#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "message3.pb.h"

#include "client/documents/addurldialog.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/documentrevisiondialog.h"
#include "client/documents/restoredocumentwizard.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/createfolderkeywizard.h"
#include "client/keys/setactivehourswizard.h"
#include "client/keys/setexpirationdatewizard.h"
#include "client/keys/setpasscodewizard.h"
#include "client/keys/setrevisionwizard.h"
#include "client/keys/setsessiondurationwizard.h"
#include "client/logondialog.h"
#include "client/messages/createmessagedialog.h"
#include "client/messages/messagebrowseroptionsdialog.h"
#include "client/networksettingsdialog.h"
#include "client/users/creategroupdialog.h"
#include "client/users/editgroupdialog.h"
#include "client/users/resetpasswordwizard.h"
#include "client/web/findtextdialog.h"
#include "client/web/webbrowseroptionsdialog.h"
#include "library/gui/textpanes/documenteditoroptionsdialog.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/inserttabledialog.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/gui/passcodedialog.h"
#include "library/gui/textpanes/picturedirectoriesdialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/spellcheckerdialog.h"
#include "tests/support/loopbackguard.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/programwindows.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/sourcecatalogue.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

// Has to stay the folder id that the signed-in user gets in SetUpTestSuite, because the program
// windows, the folder key wizard and the sample folder below all use it as that user's home
// folder.
constexpr int homeFolder = 10;

// The ids that must never be shown: every <source> that is no English text anywhere.
std::set<QString> rawIds()
{
    const testsupport::SourceCatalogue catalogue = testsupport::readSourceCatalogue();
    // An EXPECT rather than an ASSERT, since gtest's ASSERT macros only compile in functions that
    // return void. A catalogue with problems marks the test as failed, but the set is still built
    // from what could be read.
    EXPECT_TRUE(catalogue.problems.isEmpty()) << catalogue.problems.join('\n').toStdString();
    std::set<QString> texts;
    // Iterating the map directly yields its values, the English texts. They must all be collected
    // before the first id is judged, because a source counts as harmless when it equals the text
    // of any message, not just its own.
    for (const QString &text : catalogue.texts)
        texts.insert(text);
    std::set<QString> ids;
    // The keys are pairs whose second half is the <source> text. The same source under two keys
    // ends up in the set once.
    for (auto it = catalogue.texts.keyBegin(); it != catalogue.texts.keyEnd(); ++it)
        if (texts.count(it->second) == 0)
            ids.insert(it->second);
    return ids;
}

// Each text a window shows in the places this test looks, named by where it is shown.
std::vector<std::pair<QString, QString>> shownTexts(QWidget &window)
{
    // Texts are listed as found, empty ones included and without regard to visibility, so wizard
    // pages and tabs that are not in front are covered too.
    std::vector<std::pair<QString, QString>> shown;
    const auto add = [&shown](const QObject &owner, const char *what, const QString &text) {
        // Falls back to the class name for objects without an object name, so a failure still
        // points somewhere: an unnamed push button is reported as "QPushButton button text".
        const QString name = owner.objectName().isEmpty() ? QString::fromLatin1(owner.metaObject()->className())
                                                          : owner.objectName();
        shown.emplace_back(QStringLiteral("%1 %2").arg(name, QLatin1String(what)), text);
    };
    add(window, "window title", window.windowTitle());
    // findChildren() searches the whole tree below the window but leaves out the window itself,
    // which is therefore appended for its own tips and actions.
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets << &window;
    // Two sources are joined here: actions that are children of the window, and actions that were
    // only added to one of its widgets and may belong to an object outside it.
    QList<QAction *> actions = window.findChildren<QAction *>();
    for (const QWidget *widget : widgets)
        actions += widget->actions();
    // One action can sit in a menu and a tool bar and also be a child of the window. The set
    // reduces it to one visit, so a raw id is not reported several times.
    for (const QAction *action : QSet<QAction *>(actions.begin(), actions.end())) {
        add(*action, "action text", action->text());
        // An action without a tool tip of its own shows its text without "&" and "...": only a
        // tool tip that was set is looked at.
        QString fromText = action->text();
        // Rebuilds the tip that Qt derives from the text: "Save &As..." becomes "Save As". Should
        // the two differ in some detail, the tip is merely checked as well, and a skipped tip
        // loses nothing because the action text was added above.
        fromText.remove(QLatin1Char('&'));
        if (fromText.endsWith(QLatin1String("...")))
            fromText.chop(3);
        if (action->toolTip() != fromText.trimmed())
            add(*action, "action tool tip", action->toolTip());
        // Unlike the tool tip, the status tip has no fallback to the action text, so it can be
        // added without a comparison.
        add(*action, "action status tip", action->statusTip());
    }
    for (QWidget *widget : widgets) {
        // Tips belong to QWidget and are read for each widget. The chain after them picks the text
        // that depends on the class, and a widget of none of these classes adds nothing more.
        add(*widget, "tool tip", widget->toolTip());
        add(*widget, "status tip", widget->statusTip());
        if (const auto *menu = qobject_cast<QMenu *>(widget))
            add(*menu, "menu title", menu->title());
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            add(*button, "button text", button->text());
        else if (const auto *label = qobject_cast<QLabel *>(widget))
            add(*label, "label", label->text());
        else if (const auto *box = qobject_cast<QGroupBox *>(widget))
            add(*box, "group box title", box->title());
        else if (const auto *page = qobject_cast<QWizardPage *>(widget)) {
            // A wizard shows the titles of its current page only. Reading them from the page
            // objects covers the later pages without stepping through the wizard.
            add(*page, "page title", page->title());
            add(*page, "page subtitle", page->subTitle());
        } else if (const auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(*tabs, "tab", tabs->tabText(tab));
        } else if (const auto *tree = qobject_cast<QTreeWidget *>(widget)) {
            // Only the header texts are read; the rows of a tree are data and may hold any text.
            for (int column = 0; column < tree->columnCount(); ++column)
                add(*tree, "column header", tree->headerItem()->text(column));
        }
    }
    return shown;
}

// Signs in once for the whole suite and keeps the guard installed around it. Both static functions
// hide those of the base class, so the base teardown has to be called by name.
class WindowTextsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The guard comes first so that it is already in place while signing in.
        testsupport::LoopbackGuard::install(guard);
        // The folder ids 10 and 200 come back in the test body as the home folder and the message
        // folder. Change them together.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", homeFolder},
                             {"user_message_folder_id", 200}}}});
        // The browser's home page stays on the loopback.
        Settings settings;
        // Stored before the test body makes its first window.
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"),
                          QStringLiteral("https://127.0.0.1:9/home"));
    }
    static void TearDownTestSuite()
    {
        // The reverse of the setup order: the signed-in session ends while the guard is still
        // installed.
        SignedInSuite::TearDownTestSuite();
        testsupport::LoopbackGuard::uninstall();
    }

    // Static because the suite functions run without a fixture object, and because the test body
    // reads blocked() from the very object that was installed.
    static testsupport::LoopbackGuard guard;
};
testsupport::LoopbackGuard WindowTextsTest::guard;

TEST_F(WindowTextsTest, NoWindowShowsARawCatalogueId)
{
    const std::set<QString> ids = rawIds();
    // Without these two checks a catalogue that was read as empty, or from the wrong half of the
    // key, would give no ids and let each window pass. The first sets a floor for the size, the
    // second asks for one id known to be raw.
    ASSERT_GT(ids.size(), 100u);
    ASSERT_EQ(ids.count(QStringLiteral("UserGroupBrowserWindowTitle")), 1u);

    // The lambdas below capture these samples by reference and the message dialog gets a pointer,
    // so they must outlive the loop that makes the windows.
    yvex::data::Message message;
    message.set_message_id(500);
    message.set_message_user_id(me);
    message.set_message_folder_id(200);
    message.set_message_subject("Plan");
    yvex::data::Folder folder;
    folder.set_folder_id(homeFolder);
    folder.set_folder_name("Home");
    yvex::data::FolderKey folderKey;
    *folderKey.mutable_folder_key_folder() = folder;

    // The parent of the dialogs and the text pane and web view some of them work on.
    QWidget owner;
    auto *textEdit = new QTextEdit(&owner);
    auto *webView = new QWebEngineView(&owner);

    using Make = std::function<QWidget *()>;
    // Holds functions instead of windows, so that each window is made only when its turn comes.
    // The names are kept as plain pointers and must outlast the list they are copied from.
    std::vector<std::pair<const char *, Make>> windows;
    for (const testsupport::ProgramWindow &window : testsupport::programWindows(me, homeFolder, 200))
        windows.emplace_back(window.name, window.make);
    // Dialogs and wizards that need arguments or a parent of their own; a new one has to be added
    // by hand to be looked at. Sample values such as "Report" and "Bob" must not be catalogue ids,
    // or a window that shows them would fail.
    windows.insert(windows.end(), {
        {"reset password wizard", [&] { return new ResetPasswordWizard(&owner); }},
        {"restore document wizard", [&] { return new RestoreDocumentWizard(&owner); }},
        {"create document key wizard",
         [&] { return new CreateDocumentKeyWizard(70, QStringLiteral("Report"), &owner); }},
        {"create folder key wizard",
         [&] { return new CreateFolderKeyWizard(homeFolder, QStringLiteral("Home"), &owner); }},
        {"active hours wizard",
         [&] { return new SetActiveHoursWizard(QStringLiteral("Report"), QStringLiteral("Bob"), &owner); }},
        {"expiration date wizard",
         [&] { return new SetExpirationDateWizard(QStringLiteral("Report"), QStringLiteral("Bob"), &owner); }},
        {"passcode wizard",
         [&] { return new SetPasscodeWizard(QStringLiteral("Report"), QStringLiteral("Bob"), &owner); }},
        {"revision wizard",
         [&] { return new SetRevisionWizard(QStringLiteral("Report"), QStringLiteral("Bob"), &owner, 70); }},
        {"session duration wizard",
         [&] { return new SetSessionDurationWizard(QStringLiteral("Report"), QStringLiteral("Bob"), &owner); }},
        {"log-on dialog", [&] { return new LogonDialog(&owner); }},
        {"network settings dialog", [&] { return new NetworkSettingsDialog(&owner); }},
        {"picture directories dialog", [&] { return new PictureDirectoriesDialog(&owner); }},
        {"create group dialog", [&] { return new CreateGroupDialog(&owner); }},
        {"edit group dialog", [&] { return new EditGroupDialog(&owner); }},
        {"select users dialog", [&] { return new SelectUsersDialog(&owner); }},
        {"select documents dialog", [&] { return new SelectDocumentsDialog(&owner); }},
        {"create folder dialog", [&] { return new CreateFolderDialog(&owner); }},
        {"create document dialog", [&] { return new CreateDocumentDialog(&owner); }},
        {"add web page dialog", [&] { return new AddUrlDialog(&owner); }},
        {"document revision dialog",
         [&] {
             return new DocumentRevisionDialog(QStringLiteral("Report"), QStringLiteral("2024-01-02 03:04:05"),
                                               QStringLiteral("<p>Text</p>"), &owner);
         }},
        {"document editor options dialog", [&] { return new DocumentEditorOptionsDialog(&owner); }},
        {"new message dialog", [&] { return new CreateMessageDialog(&message, &owner); }},
        {"message browser options dialog", [&] { return new MessageBrowserOptionsDialog(&owner); }},
        {"web browser options dialog", [&] { return new WebBrowserOptionsDialog(&owner); }},
        {"web page find dialog", [&] { return new FindTextDialog(webView); }},
        {"folder document search dialog", [&] { return new FolderDocumentSearchDialog(folder, &owner); }},
        {"folder key document search dialog",
         [&] { return new FolderKeyDocumentSearchDialog(folderKey, &owner); }},
        {"message search dialog", [&] { return new MessageSearchDialog(200, me, &owner); }},
        {"passcode dialog", [&] { return new PasscodeDialog(&owner); }},
        {"spell checker", [&] { return new SpellCheckerDialog(textEdit, &owner); }},
        {"insert table dialog", [&] { return new InsertTableDialog(&owner); }},
        {"find dialog", [&] { return new FindDialog(textEdit, &owner); }},
        {"replace dialog", [&] { return new ReplaceDialog(textEdit, &owner); }},
    });
    // Created before the first window and alive until the last is gone, so the check of
    // unexpected() at the end speaks for the whole loop.
    testsupport::ModalAnswerer answerer;
    for (const auto &[name, make] : windows) {
        SCOPED_TRACE(name);
        // The QPointer turns null if the window is destroyed in the meantime, which makes the
        // delete below harmless in that case. A null result from make() ends the test, since there
        // would be nothing to read.
        const QPointer<QWidget> window = make();
        ASSERT_NE(window, nullptr);
        // Whole texts are compared, so a label that is exactly "UserGroupBrowserWindowTitle"
        // fails. EXPECT lets the loop go on, and one run lists the raw ids of all windows.
        for (const auto &[where, text] : shownTexts(*window))
            EXPECT_EQ(ids.count(text), 0u) << where.toStdString() << ": " << text.toStdString();
        // Deleted at once rather than left to the owner, so windows do not pile up as children
        // while the next ones are made and read.
        delete window.data();
    }
    EXPECT_TRUE(answerer.unexpected().empty());
    EXPECT_TRUE(guard.blocked().empty());
}

} // namespace
