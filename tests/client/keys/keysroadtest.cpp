// The key list road, end to end: the real program (its main body, in process, offscreen) logs on
// to the loopback test server through the console's log-on dialog, and the console's "My Document
// Keyring..." command opens the window, which lists the keys the server holds for that user.

#include "client/mainbody.h"

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

#include "client/consoleview.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/documentkeysview.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"

namespace {

// Shared by the test body, which makes it before the program runs, and driveTheProgram, which
// needs its port to log on.
std::unique_ptr<testsupport::TestPeer> peer;

struct Road
{
    bool loggedOn = false;
    int windows = 0;
    QStringList documents;
    QString caption;
};
// driveTheProgram takes no arguments and returns nothing, so its findings go here and the test
// reads them after runMainBody has returned.
Road road;

void driveTheProgram()
{
    testsupport::ModalAnswerer answerer;
    ConsoleView *console = testsupport::findConsole();
    if (console == nullptr) {
        // Leaving with 2 fails the test's check of the exit status, which expects 0.
        QCoreApplication::exit(2);
        return;
    }
    road.loggedOn = testsupport::logOnThroughTheDialog(
        *console, answerer, {"ada", "correct horse", "127.0.0.1", peer->port()});
    if (road.loggedOn)
        console->documentKeysAction()->trigger();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<DocumentKeysView *>(widget);
        if (window == nullptr || !window->isVisible())
            continue;
        ++road.windows;
        road.caption = window->windowTitle();
        // Column 1 holds the document's name.
        for (int row = 0; row < window->pane()->topLevelItemCount(); ++row)
            road.documents << window->pane()->topLevelItem(row)->text(1);
        window->close();
    }
    // The answer is queued before the trigger, because a modal box would hold up this function
    // until someone answered it.
    answerer.answerMessageBox(QMessageBox::Yes);
    console->logOffAction()->trigger();
}

void whenTheApplicationIsMade()
{
    // A pre-routine runs while the application object is still being constructed, so the zero
    // timer puts the work off until events are processed.
    QTimer::singleShot(0, driveTheProgram);
}

TEST(KeysRoad, TheConsoleOpensTheDocumentKeyringWithTheUsersKeys)
{
    peer = std::make_unique<testsupport::TestPeer>();
    const auto ada = peer->addUser(
        {"ada", "correct horse", "",
         QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}});
    const auto key = [](int document, int holder, const char *name) {
        return QJsonObject{
            {"document_key_document",
             QJsonObject{{"document_id", document}, {"document_name", name}}},
            {"document_key_user", QJsonObject{{"user_id", holder}}}};
    };
    // The third key belongs to another user id; if the listing ignored the holder, its name would
    // appear beside Budget and Plan.
    peer->seed("document_keys",
               QJsonArray{key(1, ada.userId, "Budget"), key(2, ada.userId, "Plan"),
                          key(3, ada.userId + 1, "Someone else's")});

    // This has to be registered before runMainBody makes the application.
    qAddPreRoutine(whenTheApplicationIsMade);
    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);
    peer.reset();

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(road.loggedOn);
    EXPECT_EQ(road.windows, 1);
    EXPECT_EQ(road.caption, QStringLiteral("My Document Keyring [127.0.0.1]"));
    // Sorted so that the check does not depend on row order.
    road.documents.sort();
    EXPECT_EQ(road.documents, (QStringList{"Budget", "Plan"}));
}

} // namespace
