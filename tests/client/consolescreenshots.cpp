// Takes the README's screenshots of the running program: the log-on dialog as a person fills it
// in, the console logged on, with its log shown, and the document browser as the console opens
// it. The program runs in process against the
// loopback test server with a demo account; the windows are grabbed as they are drawn (run it
// under Xvfb, as scripts/screenshots.sh does). Not a test: a tool.
//
//     console_screenshots DIRECTORY   (writes logon-dialog.png, console.png and
//                                      document-browser.png)

#include "client/mainbody.h"

#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPixmap>
#include <QTimer>

#include "client/consoleview.h"
#include "client/documents/documentbrowserview.h"
#include "client/logondialog.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"

namespace {

std::unique_ptr<testsupport::TestPeer> peer;
QString directory;
bool saved = false;

bool save(QWidget &widget, const char *name)
{
    const QString path = QDir(directory).filePath(QString::fromLatin1(name));
    const bool ok = widget.grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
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
            saved = saved && browser != nullptr && save(*browser, "document-browser.png");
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
    peer->addUser({"demo", "demo password", "",
                   QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}});
    qAddPreRoutine(takeScreenshots);
    char *programArguments[] = {argv[0], nullptr};
    const int status = runMainBody(1, programArguments);
    peer.reset();
    return status == 0 && saved ? 0 : 1;
}
