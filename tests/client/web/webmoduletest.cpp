// The web browser module, loaded by the real program (its main body, in process, offscreen) when
// the first web browser opens. This test program is built as the program is, without the web
// engine: after a log-on no web engine library is in the process; a module file that cannot be
// loaded is said in a warning box naming the file, and the program goes on; the module found
// where the build put it then opens the browser, and only then is the engine in the process.

#include "client/mainbody.h"

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "client/consoleview.h"
#include "client/web/webbrowsermodule.h"
#include "library/services/settings.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

std::unique_ptr<testsupport::TestPeer> peer;
std::unique_ptr<QTemporaryDir> scratch;

// Whether a library whose file name contains the text is mapped into this process.
bool mapped(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

std::vector<QWidget *> browsers()
{
    std::vector<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("WebBrowserView") && widget->isVisible())
            found.push_back(widget);
    return found;
}

struct Road
{
    bool loggedOn = false;
    bool engineAfterLogOn = true;
    QString brokenModule;
    std::vector<testsupport::SeenMessageBox> boxes;
    std::size_t browsersAfterTheFailure = 1;
    bool engineAfterTheFailure = true;
    bool browserOpened = false;
    QString browserUrl;
    bool engineWithTheBrowser = false;
};
Road road;

void driveTheProgram()
{
    testsupport::ModalAnswerer answerer;
    ConsoleView *console = testsupport::findConsole();
    if (console == nullptr) {
        QCoreApplication::exit(2);
        return;
    }
    // The browser's home page: a loopback address where nothing answers.
    Settings settings;
    settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
    settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"),
                      QStringLiteral("https://127.0.0.1:9/home"));

    road.loggedOn = testsupport::logOnThroughTheDialog(
        *console, answerer, {"ada", "correct horse", "127.0.0.1", peer->port()});
    road.engineAfterLogOn = mapped("libQt6WebEngine");

    // A file that is no module.
    road.brokenModule = scratch->filePath(QStringLiteral("libdorvanel_webbrowser.so"));
    QFile broken(road.brokenModule);
    if (broken.open(QIODevice::WriteOnly))
        broken.write("not a module");
    broken.close();
    WebBrowserModule::setFileName(road.brokenModule);
    answerer.answerMessageBox(QMessageBox::Ok);
    console->webBrowserAction()->trigger();
    road.boxes = answerer.messageBoxes();
    answerer.dropPending(); // a box that did not come
    road.browsersAfterTheFailure = browsers().size();
    road.engineAfterTheFailure = mapped("libQt6WebEngine");

    // The module where the build put it.
    WebBrowserModule::setFileName(QString());
    console->webBrowserAction()->trigger();
    road.browserOpened = testsupport::waitUntil("a web browser window", [] { return browsers().size() == 1; });
    if (road.browserOpened) {
        road.browserUrl = browsers().front()->property("url").toUrl().toString();
        road.engineWithTheBrowser = mapped("libQt6WebEngine");
        browsers().front()->close();
    }
    answerer.answerMessageBox(QMessageBox::Yes);
    console->logOffAction()->trigger();
}

void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, driveTheProgram);
}

TEST(WebModule, TheEngineLoadsWithTheFirstBrowserAndAModuleThatFailsIsSaid)
{
    scratch = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(scratch->isValid());
    peer = std::make_unique<testsupport::TestPeer>();
    peer->addUser({"ada", "correct horse", "",
                   QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}});
    ASSERT_FALSE(mapped("libQt6WebEngine")); // this program does not link the engine

    qAddPreRoutine(whenTheApplicationIsMade);
    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);
    peer.reset();

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(road.loggedOn);
    EXPECT_FALSE(road.engineAfterLogOn);

    ASSERT_EQ(road.boxes.size(), 1u);
    EXPECT_EQ(road.boxes[0].title, QStringLiteral("Warning"));
    EXPECT_TRUE(road.boxes[0].text.contains(road.brokenModule)) << road.boxes[0].text.toStdString();
    EXPECT_EQ(road.browsersAfterTheFailure, 0u);
    EXPECT_FALSE(road.engineAfterTheFailure);

    ASSERT_TRUE(road.browserOpened);
    EXPECT_EQ(road.browserUrl, QStringLiteral("https://127.0.0.1:9/home"));
    EXPECT_TRUE(road.engineWithTheBrowser);
}

} // namespace
