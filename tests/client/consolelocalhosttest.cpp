// The audit line of a session opened through a server name rather than an address: the real
// program (its main body, in process, offscreen) logs on to the loopback test server through the
// name "localhost", and the log pane's line for the end of the session names the server by its
// address as that address's own family writes it, never in the IPv4-mapped IPv6 form. Right
// after the log-on, a spell check sees the compiled-in dictionary.

#include "client/mainbody.h"

#include <memory>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QJsonObject>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>
#include <netdb.h>
#include <sys/socket.h>

#include "client/consoleview.h"
#include "library/services/spellchecker.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"

namespace {

constexpr char userName[] = "ada";
constexpr char password[] = "correct horse battery";
// Every audit severity and its details.
constexpr int allAudits = 0x1FFFFE;

std::unique_ptr<testsupport::TestPeer> peer;

struct Session
{
    bool consoleShown = false;
    bool loggedOn = false;
    QString caption;
    bool commonWordKnown = false;
    QString pane;
};
Session session;

// True when the first address "localhost" resolves to is 127.0.0.1, where the peer listens.
bool localhostIsLoopbackV4()
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) != 0)
        return false;
    const bool loopback =
        found->ai_family == AF_INET &&
        reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    freeaddrinfo(found);
    return loopback;
}

void driveTheProgram()
{
    testsupport::ModalAnswerer answerer;
    ConsoleView *console = testsupport::findConsole();
    session.consoleShown = console != nullptr;
    if (console == nullptr) {
        QCoreApplication::exit(2);
        return;
    }
    session.loggedOn = testsupport::logOnThroughTheDialog(
        *console, answerer,
        {QString::fromLatin1(userName), QString::fromLatin1(password), QStringLiteral("localhost"),
         peer->port()});
    session.caption = console->windowTitle();
    Hunspell *hunspell = SpellChecker::instance()->getHunspell();
    session.commonWordKnown = hunspell != nullptr && hunspell->spell(std::string("house"));
    if (!session.loggedOn) {
        QCoreApplication::exit(3);
        return;
    }
    console->viewLogAction()->setChecked(true);
    answerer.answerMessageBox(QMessageBox::Yes);
    console->logOffAction()->trigger();
    session.pane = console->logPane()->toPlainText();
}

void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, driveTheProgram);
}

TEST(ConsoleLocalhost, TheAuditLineNamesTheServerInItsOwnFamilysForm)
{
    if (!localhostIsLoopbackV4())
        GTEST_SKIP() << "\"localhost\" does not resolve to 127.0.0.1 first on this machine";
    peer = std::make_unique<testsupport::TestPeer>();
    peer->addUser({userName, password, "",
                   QJsonObject{{"user_first_name", "Ada"},
                               {"user_last_name", "Lovelace"},
                               {"user_security_descriptor", QJsonObject{{"audits", allAudits}}}}});

    qAddPreRoutine(whenTheApplicationIsMade);
    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);
    peer.reset();

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(session.consoleShown);
    ASSERT_TRUE(session.loggedOn);
    EXPECT_EQ(session.caption, "Console [Ada Lovelace @ localhost]");
    EXPECT_TRUE(session.commonWordKnown);

    const QStringList lines = session.pane.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << session.pane.toStdString();
    EXPECT_TRUE(lines[0].contains("terminate user session")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" dst=127.0.0.1 ")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("::ffff:")) << lines[0].toStdString();
}

} // namespace
