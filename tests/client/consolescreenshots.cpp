// Takes the README's screenshots of the running program: the log-on dialog as a person fills it
// in, the console logged on, with its log shown, the document and message browsers as the
// console opens them, and document editors opened from the browser. The program runs in process against the
// loopback test server with a demo account; the windows are grabbed as they are drawn (run it
// under Xvfb, as scripts/screenshots.sh does). Not a test: a tool.
//
//     console_screenshots DIRECTORY   (writes logon-dialog.png, console.png,
//                                      document-browser.png, document-browser-keys.png,
//                                      message-browser.png, document-editor-read-only.png,
//                                      document-editor-attachments.png,
//                                      restore-document-select.png,
//                                      restore-document-confirmation.png, user-groups.png,
//                                      reset-password.png, web-browser.png, message-editor.png and
//                                      message-reader.png)
//
// The web browser shows a demo page of the test server's loopback https server, whose CA the
// tool adds to the NSS database under $HOME: run it with a throwaway HOME.

#include "client/mainbody.h"

#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonObject>
#include <QListWidget>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <QtPlugin>

#include "client/consoleview.h"
#include "client/users/resetpasswordauthenticatewizardpage.h"
#include "client/users/resetpasswordreinitializewizardpage.h"
#include "client/users/resetpasswordwizard.h"
#include "client/users/usergroupbrowserview.h"
#include "client/web/webbrowserview.h"
#include "client/web/webenginepage.h"
#include "library/services/settings.h"
#include "library/common/registry.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/restoredocumentselectdocumentwizardpage.h"
#include "client/documents/restoredocumentwizard.h"
#include "client/documents/urldockwidget.h"
#include "client/documents/urllistwidget.h"
#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "library/gui/passcodedialog.h"
#include "client/logondialog.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"
#include "tests/support/testwebpages.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

// The web browser is linked in: the manager takes it instead of loading its module.
Q_IMPORT_PLUGIN(WebBrowserPlugin)

namespace {

std::unique_ptr<testsupport::TestPeer> peer;
std::unique_ptr<testsupport::TestWebPages> webPages;
QString directory;
bool saved = false;

bool save(QWidget &widget, const char *name)
{
    // The panes show their bodies once their layout trials passed.
    testsupport::trialsDecided();
    const QString path = QDir(directory).filePath(QString::fromLatin1(name));
    const bool ok = widget.grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// The document browser on the home folder, then on a folder key with a key that may not be used,
// its tool tip shown.
bool showBrowser(DocumentBrowserView &browser, testsupport::ModalAnswerer &answerer)
{
    browser.resize(900, 560);
    SidePaneListWidget &side = *browser.sidePane();
    side.setCurrentItem(side.item(0));
    side.open(side.item(0));
    QCoreApplication::processEvents();
    bool ok = save(browser, "document-browser.png");

    // Ed's "Team share" through the Home Groups: his group, then Ed, then the key.
    yvex::data::FolderKey teamShare;
    teamShare.mutable_folder_key_folder()->set_folder_id(501);
    teamShare.mutable_folder_key_folder()->set_folder_name("Team share");
    teamShare.mutable_folder_key_folder()->set_folder_parent_id(603);
    MainPaneListWidget &main = *browser.mainPane();
    side.setCurrentItem(side.item(1));
    side.open(side.item(1));
    main.openItem(main.item(main.count() - 1)); // Legal: Cy, Di, Ed
    QListWidgetItem *ed = main.findItems(QStringLiteral("Evans, Ed"), Qt::MatchExactly).value(0);
    if (ed == nullptr)
        return false;
    main.openItem(ed);
    QListWidgetItem *key = main.findItems(QStringLiteral("Team share"), Qt::MatchExactly).value(0);
    if (key == nullptr)
        return false;
    answerer.answer([](QWidget *modal) {
        auto *keypad = qobject_cast<PasscodeDialog *>(modal);
        if (keypad == nullptr) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        for (const char digit : std::string("2468"))
            keypad->enterPasscodeDigit(QLatin1Char(digit));
        keypad->passcode10ButtonClicked(false);
    });
    main.openItem(key);
    QListWidgetItem *old = main.findItems(QStringLiteral("Old draft"), Qt::MatchExactly).value(0);
    if (old == nullptr)
        return false;
    browser.raise();
    QCoreApplication::processEvents();
    const QPoint at = main.viewport()->mapToGlobal(main.visualItemRect(old).center());
    QToolTip::showText(at, old->toolTip(), &main);
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    const QRect frame = browser.frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = QDir(directory).filePath(QStringLiteral("document-browser-keys.png"));
    const bool keysSaved = shot.save(path, "PNG");
    std::printf("%s %s\n", keysSaved ? "wrote" : "could not write", qPrintable(path));
    return ok && keysSaved;
}

// The message browser on the demo root folder, with a colleague's answer previewed under the
// message it answers.
bool showMessageBrowser(MessageBrowserView &browser)
{
    browser.resize(1100, 560);
    MessageBrowserSidePaneTreeWidget &side = *browser.sidePane();
    side.setCurrentItem(side.rootMessageFolderItem());
    side.itemClicked(side.rootMessageFolderItem());
    MessageBrowserMainPaneTreeWidget &list = *browser.mainPane();
    // The To names come from reads off the GUI thread; the shot waits until every row has them.
    const bool toNamesRead = testsupport::waitUntil("the To names of the listed messages", [&list] {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.topLevelItem(row)->text(0).isEmpty())
                return false;
        return list.topLevelItemCount() > 0;
    });
    if (!toNamesRead)
        return false;
    const QList<QTreeWidgetItem *> found =
        list.findItems(QStringLiteral("RE: Budget review"), Qt::MatchExactly, 2);
    if (found.isEmpty())
        return false;
    list.setCurrentItem(found.front());
    emit list.itemClicked(found.front(), 2);
    browser.splitter()->setSizes({180, 520, 400});
    browser.raise();
    QCoreApplication::processEvents();
    return save(browser, "message-browser.png");
}

DocumentEditorView *findEditor(int documentId)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<DocumentEditorView *>(widget))
            if (editor->getDocument().document_id() == documentId)
                return editor;
    return nullptr;
}

// A colleague's document opened through a key that grants viewing only, and the user's own
// quarterly report with its attached web pages, both opened as the browser opens them.
bool showEditors(DocumentBrowserView &browser)
{
    yvex::data::SelectDocumentKeyRequest key;
    key.set_document_key_document_id(3002);
    key.set_document_key_user_id(Registry::instance().user().user_id());
    emit browser.deliverRequest(36, -35, key.SerializeAsString());
    DocumentEditorView *readOnly = findEditor(3002);
    if (readOnly == nullptr)
        return false;
    readOnly->resize(820, 520);
    readOnly->raise();
    QCoreApplication::processEvents();
    bool ok = save(*readOnly, "document-editor-read-only.png");

    yvex::data::SelectDocumentRequest own;
    own.set_document_id(1001);
    emit browser.deliverRequest(37, -35, own.SerializeAsString());
    DocumentEditorView *report = findEditor(1001);
    if (report == nullptr)
        return false;
    report->resize(900, 640);
    report->urlDockWidget()->show();
    QListWidgetItem *first = report->urlDockWidget()->listWidget()->item(0);
    if (first != nullptr)
        first->setSelected(true);
    report->raise();
    QCoreApplication::processEvents();
    return save(*report, "document-editor-attachments.png") && ok;
}

// The restore wizard as the console runs it: the demo's deleted document found and clicked,
// then the confirmation.
bool showRestoreWizard(ConsoleView &console, testsupport::ModalAnswerer &answerer)
{
    bool ok = false;
    answerer.answer([&ok](QWidget *modal) {
        auto *wizard = qobject_cast<RestoreDocumentWizard *>(modal);
        if (wizard == nullptr) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        wizard->next();
        QTableWidget *table = wizard->selectDocumentPage()->documentsTableWidget();
        if (table->rowCount() > 0)
            table->setCurrentItem(table->item(0, 0)); // its revisions follow the selection
        QCoreApplication::processEvents();
        ok = save(*wizard, "restore-document-select.png");
        wizard->next();
        QCoreApplication::processEvents();
        ok = save(*wizard, "restore-document-confirmation.png") && ok;
        wizard->reject();
    });
    console.restoreDocumentAction()->trigger();
    return ok;
}

// My Groups with the demo groups, the first one's members listed.
bool showUserGroups(ConsoleView &console)
{
    console.userGroupBrowserAction()->trigger();
    QCoreApplication::processEvents();
    UserGroupBrowserView *groups = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<UserGroupBrowserView *>(widget))
            groups = window;
    if (groups == nullptr)
        return false;
    groups->resize(820, 480);
    groups->raise();
    QCoreApplication::processEvents();
    return save(*groups, "user-groups.png");
}

// The password-reset wizard's new-password page with a strong password typed.
bool showResetPassword(ConsoleView &console, testsupport::ModalAnswerer &answerer)
{
    bool ok = false;
    answerer.answer([&ok](QWidget *modal) {
        auto *wizard = qobject_cast<ResetPasswordWizard *>(modal);
        if (wizard == nullptr) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        wizard->next();
        wizard->authenticatePage()->userNameEdit()->setText(QStringLiteral("demo"));
        wizard->authenticatePage()->currentPasswordEdit()->setText(QStringLiteral("demo password"));
        wizard->next();
        wizard->reinitializePage()->newPasswordEdit()->setText(QStringLiteral("Blue-sky7"));
        QCoreApplication::processEvents();
        ok = wizard->currentId() == ResetPasswordWizard::ReinitializePage &&
             save(*wizard, "reset-password.png");
        wizard->reject();
    });
    console.resetPasswordAction()->trigger();
    return ok;
}

// Opens a message of the browser's list as a double-click does, and returns the window of the
// given class that shows it.
template <class Window> Window *openFromList(MessageBrowserView &browser, const QString &subject)
{
    MessageBrowserMainPaneTreeWidget &list = *browser.mainPane();
    const QList<QTreeWidgetItem *> found = list.findItems(subject, Qt::MatchExactly, 2);
    if (found.isEmpty())
        return nullptr;
    list.setCurrentItem(found.front());
    browser.action(MessageBrowserView::EditMessageAction)->trigger();
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    return nullptr;
}

// The message editor on the user's "Budget review", with its addressee and attachment, and the
// reader on Bo's answer with the chain it answers.
bool showMessageWindows(MessageBrowserView &browser)
{
    MessageEditorView *editor = openFromList<MessageEditorView>(browser, QStringLiteral("Budget review"));
    if (editor == nullptr)
        return false;
    editor->resize(900, 640);
    editor->raise();
    QCoreApplication::processEvents();
    const bool editorSaved = save(*editor, "message-editor.png");
    editor->close();
    MessageReaderView *reader = openFromList<MessageReaderView>(browser, QStringLiteral("RE: Budget review"));
    if (reader == nullptr)
        return false;
    reader->resize(900, 560);
    reader->raise();
    QCoreApplication::processEvents();
    const bool readerSaved = save(*reader, "message-reader.png");
    reader->close();
    return editorSaved && readerSaved;
}

// The web browser, opened from the console on its home page: the demo page of the loopback
// https server.
bool showWebBrowser(ConsoleView &console)
{
    Settings settings;
    settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
    settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"), webPages->secureUrl("/markets/2024"));
    console.webBrowserAction()->trigger();
    WebBrowserView *browser = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<WebBrowserView *>(widget))
            browser = window;
    if (browser == nullptr)
        return false;
    browser->resize(900, 560);
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(browser->page(), &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    // Let the engine paint the page before the screen is read.
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    browser->raise();
    browser->activateWindow();
    QCoreApplication::processEvents();
    const QRect frame = browser->frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(),
                                                                      frame.width(), frame.height());
    const QString path = QDir(directory).filePath(QStringLiteral("web-browser.png"));
    const bool written = loaded && shot.save(path, "PNG");
    std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(path));
    delete browser;
    return written;
}

void takeScreenshots()
{
    QTimer::singleShot(0, [] {
        ConsoleView *console = testsupport::findConsole();
        if (console == nullptr) {
            QCoreApplication::exit(1);
            return;
        }
        console->resize(900, 600);
        testsupport::ModalAnswerer answerer;
        bool dialogSaved = false;
        const bool loggedOn = testsupport::logOnThroughTheDialog(
            *console, answerer, {"demo", "demo password", "127.0.0.1", peer->port()},
            [&dialogSaved](LogonDialog &dialog) {
                QCoreApplication::processEvents();
                dialogSaved = save(dialog, "logon-dialog.png");
            });
        if (loggedOn) {
            console->viewLogAction()->setChecked(true);
            QCoreApplication::processEvents();
            saved = dialogSaved && save(*console, "console.png");
            console->documentBrowserAction()->trigger();
            QCoreApplication::processEvents();
            DocumentBrowserView *browser = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<DocumentBrowserView *>(widget))
                    browser = window;
            saved = saved && browser != nullptr && showBrowser(*browser, answerer) &&
                    showEditors(*browser);
            console->messageBrowserAction()->trigger();
            QCoreApplication::processEvents();
            MessageBrowserView *messages = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<MessageBrowserView *>(widget))
                    messages = window;
            saved = saved && messages != nullptr && showMessageBrowser(*messages) &&
                    showMessageWindows(*messages) &&
                    showRestoreWizard(*console, answerer) && showUserGroups(*console) &&
                    showResetPassword(*console, answerer) && showWebBrowser(*console);
            answerer.answerMessageBox(QMessageBox::Yes);
            console->logOffAction()->trigger();
        }
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_screenshots DIRECTORY\n");
        return 2;
    }
    directory = QString::fromLocal8Bit(argv[1]);
    peer = std::make_unique<testsupport::TestPeer>();
    const auto demo = peer->addUser({"demo", "demo password", "",
                                     QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}});
    peer->command(QJsonObject{{"cmd", "seed_demo"}, {"user_id", demo.userId}});
    webPages = std::make_unique<testsupport::TestWebPages>(*peer);
    webPages->trustInBrowser();
    peer->command(QJsonObject{{"cmd", "seed_demo_web"}});
    qAddPreRoutine(takeScreenshots);
    char *programArguments[] = {argv[0], nullptr};
    const int status = runMainBody(1, programArguments);
    webPages.reset();
    peer.reset();
    return status == 0 && saved ? 0 : 1;
}
