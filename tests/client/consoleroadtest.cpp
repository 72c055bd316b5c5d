// The main road, end to end: the real program runs in this process, offscreen, against the
// loopback test server. A person's part is played through the log-on dialog and the message
// boxes: three log-ons that fail (wrong password, nothing listening on the port, a certificate
// for another host), each told by its message box with the console left logged off; then a
// log-on that succeeds, a session in which two new words are added to the user's dictionary,
// and the log-off. Afterwards the server must have received exactly: the log-on under the
// all-zero key, the dictionary load under the session key, one insert per new word, and the end
// of the session.

#include "client/mainbody.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>

#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "client/consoleview.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/services/dictionaryentry.h"
#include "library/services/spellchecker.h"
#include "tests/client/closedport.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"

using testsupport::LogOnEntry;
using testsupport::ModalAnswerer;
using testsupport::PeerConnection;

namespace {

constexpr char userName[] = "ada";
constexpr char password[] = "correct horse battery";
// Every audit severity and its details.
constexpr int allAudits = 0x1FFFFE;

// What the console looked like after one attempt.
struct Attempt
{
    std::string name;
    bool loggedOn = false;
    bool logOnEnabled = false;
    QString caption;
    std::vector<testsupport::SeenMessageBox> boxes;
    std::vector<PeerConnection> received;
};

struct Road
{
    bool consoleShown = false;
    QString firstCaption;
    std::vector<Attempt> failures;
    Attempt success;
    QString statusMessage;
    bool launchersEnabled = false;
    bool seededWordKnown = false;
    std::vector<testsupport::SeenMessageBox> logOffBoxes;
    QString paneAfterLogOff;
    QString captionAfterLogOff;
    bool keyClearedAfterLogOff = false;
    bool userClearedAfterLogOff = false;
    std::vector<QString> unexpectedModals;
};

Road road;
std::unique_ptr<testsupport::TestPeer> peer;
std::int32_t userId = 0;
std::vector<std::string> messages;

void noteMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages.push_back(message.toStdString());
}

bool keyIsZero()
{
    const unsigned char *key = Cryptographer::instance().key();
    return std::all_of(key, key + Cryptographer::keyLength, [](unsigned char b) { return b == 0; });
}

LogOnEntry entry(const std::string &withPassword, int port)
{
    return {QString::fromLatin1(userName), QString::fromStdString(withPassword),
            QStringLiteral("127.0.0.1"), port};
}

Attempt attempt(ConsoleView &console, ModalAnswerer &answerer, const std::string &name,
                const LogOnEntry &typed)
{
    Attempt result;
    result.name = name;
    peer->clearReceived();
    const std::size_t boxesBefore = answerer.messageBoxes().size();
    result.loggedOn = testsupport::logOnThroughTheDialog(console, answerer, typed);
    result.logOnEnabled = console.logOnAction()->isEnabled();
    result.caption = console.windowTitle();
    result.boxes.assign(answerer.messageBoxes().begin() + static_cast<long>(boxesBefore),
                        answerer.messageBoxes().end());
    result.received = peer->received();
    return result;
}

void driveTheProgram()
{
    ModalAnswerer answerer;
    ConsoleView *console = testsupport::findConsole();
    road.consoleShown = console != nullptr;
    if (console == nullptr) {
        QCoreApplication::exit(2);
        return;
    }
    road.firstCaption = console->windowTitle();

    road.failures.push_back(
        attempt(*console, answerer, "wrong password", entry("not the password", peer->port())));
    road.failures.push_back(
        attempt(*console, answerer, "closed port", entry(password, closedLoopbackPort())));
    peer->useCertificate({"other.example"});
    road.failures.push_back(
        attempt(*console, answerer, "certificate for another host", entry(password, peer->port())));
    peer->useCertificate({"127.0.0.1", "localhost"});

    road.success = attempt(*console, answerer, "success", entry(password, peer->port()));
    // What the server receives from here on is the session's own traffic, read at the end.
    peer->clearReceived();
    road.statusMessage = console->statusBar()->currentMessage();
    road.launchersEnabled = console->documentBrowserAction()->isEnabled() &&
                            console->messageBrowserAction()->isEnabled() &&
                            console->documentKeysAction()->isEnabled();
    Hunspell *hunspell = SpellChecker::instance()->getHunspell();
    road.seededWordKnown = hunspell != nullptr && hunspell->spell(std::string("Pellidorian"));

    // The session: the log is shown, two new words (one of them added twice) are kept.
    console->viewLogAction()->setChecked(true);
    SpellChecker::instance()->addDictionaryEntry(DictionaryEntry("Dorvanelish", "", "", 0));
    SpellChecker::instance()->addDictionaryEntry(DictionaryEntry("Qwertzuiop", "", "", 0));
    SpellChecker::instance()->addDictionaryEntry(DictionaryEntry("Dorvanelish", "again", "", 0));

    const std::size_t boxesBefore = answerer.messageBoxes().size();
    answerer.answerMessageBox(QMessageBox::Yes);
    console->logOffAction()->trigger();
    road.logOffBoxes.assign(answerer.messageBoxes().begin() + static_cast<long>(boxesBefore),
                            answerer.messageBoxes().end());
    road.paneAfterLogOff = console->logPane()->toPlainText();
    road.captionAfterLogOff = console->windowTitle();
    road.keyClearedAfterLogOff = keyIsZero();
    road.userClearedAfterLogOff = !Registry::instance().user().has_user_id();
    road.unexpectedModals = answerer.unexpected();
    // The log-off has asked the loop to end; it ends once this returns.
}

void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, driveTheProgram);
}

std::string payloadOf(const PeerConnection &connection)
{
    return connection.payload;
}

TEST(ConsoleRoad, FailedLogOnsThenASessionAndALogOff)
{
    peer = std::make_unique<testsupport::TestPeer>();
    const auto added = peer->addUser(
        {userName, password, "",
         QJsonObject{{"user_first_name", "Ada"},
                     {"user_last_name", "Lovelace"},
                     {"user_security_descriptor", QJsonObject{{"audits", allAudits}}}}});
    userId = added.userId;
    peer->seed("dictionary", QJsonArray{QJsonObject{{"dictionary_user_id", userId},
                                                    {"dictionary_word", "Pellidorian"}}});

    qInstallMessageHandler(noteMessage);
    qAddPreRoutine(whenTheApplicationIsMade);
    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);
    qInstallMessageHandler(nullptr);
    const std::vector<PeerConnection> session = peer->received();

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(road.consoleShown);
    EXPECT_EQ(road.firstCaption, "Console");
    EXPECT_TRUE(road.unexpectedModals.empty());

    // Each failure was told by its box and left the console logged off, ready to try again.
    const std::string noReply = "No reply was received from the server; please verify";
    const struct
    {
        const char *name;
        QMessageBox::Icon icon;
        std::string text;
    } failures[] = {
        {"wrong password", QMessageBox::Warning, "Incorrect password; please try again."},
        {"closed port", QMessageBox::Warning, noReply},
        {"certificate for another host", QMessageBox::Warning, noReply},
    };
    ASSERT_EQ(road.failures.size(), std::size(failures));
    for (std::size_t i = 0; i < road.failures.size(); ++i) {
        const Attempt &seen = road.failures[i];
        SCOPED_TRACE(seen.name);
        EXPECT_FALSE(seen.loggedOn);
        EXPECT_TRUE(seen.logOnEnabled);
        EXPECT_EQ(seen.caption, "Console");
        ASSERT_EQ(seen.boxes.size(), 1u);
        EXPECT_EQ(seen.boxes[0].title, "Authenticate User");
        EXPECT_EQ(seen.boxes[0].icon, failures[i].icon);
        EXPECT_EQ(seen.boxes[0].text.toStdString().rfind(failures[i].text, 0), 0u)
            << seen.boxes[0].text.toStdString();
    }
    // The wrong password reached the server; the closed port nothing; the other host's
    // certificate was refused in the handshake, before any frame.
    ASSERT_EQ(road.failures[0].received.size(), 1u);
    EXPECT_EQ(road.failures[0].received[0].majorOpcode, 3);
    EXPECT_TRUE(road.failures[1].received.empty());
    ASSERT_FALSE(road.failures[2].received.empty());
    for (const PeerConnection &connection : road.failures[2].received) {
        EXPECT_FALSE(connection.handshake);
        EXPECT_FALSE(connection.complete);
    }

    // The log-on that worked: under the all-zero key, then the caption and the status bar.
    const Attempt &success = road.success;
    EXPECT_TRUE(success.loggedOn);
    EXPECT_FALSE(success.logOnEnabled);
    EXPECT_TRUE(success.boxes.empty());
    EXPECT_EQ(success.caption, "Console [Ada Lovelace @ 127.0.0.1]");
    EXPECT_EQ(road.statusMessage, "You have been successfully authenticated.");
    EXPECT_TRUE(road.launchersEnabled);
    EXPECT_TRUE(road.seededWordKnown);
    ASSERT_EQ(success.received.size(), 2u);
    EXPECT_EQ(success.received[0].majorOpcode, 3);
    EXPECT_EQ(success.received[0].key, "zero");
    EXPECT_TRUE(success.received[0].decrypted);
    // The dictionary load follows at once, under the session key, for the signed-in user.
    EXPECT_EQ(success.received[1].majorOpcode, 35);
    EXPECT_EQ(success.received[1].key, "session");
    yvex::data::SelectDictionaryRequest select;
    ASSERT_TRUE(select.ParseFromString(payloadOf(success.received[1])));
    EXPECT_EQ(select.dictionary_user_id(), userId);

    // The log-off asked first, then: one insert per new word, the end of the session, nothing
    // more, everything under the session key.
    ASSERT_EQ(road.logOffBoxes.size(), 1u);
    EXPECT_EQ(road.logOffBoxes[0].text, "Do you want to log off and exit the application?");
    EXPECT_EQ(road.logOffBoxes[0].title, "Console [Ada Lovelace @ 127.0.0.1]");
    ASSERT_EQ(session.size(), 3u);
    std::set<std::string> inserted;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(session[i].majorOpcode, 20);
        EXPECT_EQ(session[i].key, "session");
        yvex::data::InsertDictionaryRequest insert;
        ASSERT_TRUE(insert.ParseFromString(payloadOf(session[i])));
        EXPECT_EQ(insert.dictionary().dictionary_user_id(), userId);
        inserted.insert(insert.dictionary().dictionary_word());
    }
    EXPECT_EQ(inserted, (std::set<std::string>{"Dorvanelish", "Qwertzuiop"}));
    EXPECT_EQ(session[2].majorOpcode, 4);
    EXPECT_EQ(session[2].key, "session");
    EXPECT_TRUE(session[2].decrypted);
    EXPECT_EQ(peer->command(QJsonObject{{"cmd", "sessions"}}).value("sessions").toArray().size(),
              0);

    EXPECT_EQ(road.captionAfterLogOff, "Console");
    EXPECT_TRUE(road.keyClearedAfterLogOff);
    EXPECT_TRUE(road.userClearedAfterLogOff);

    // The log pane, on since the log-on, shows the end of the session as text.
    const QStringList lines = road.paneAfterLogOff.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << road.paneAfterLogOff.toStdString();
    EXPECT_TRUE(lines[0].contains(" " + QHostInfo::localHostName() + " CEF:0|"));
    EXPECT_TRUE(lines[0].contains("terminate user session")) << lines[0].toStdString();

    // No secret in any message the program wrote, nor in the pane.
    const std::vector<std::string> secrets = {
        password, Cryptographer::instance().hashSecret(password),
        Cryptographer::instance().hashUserName(userName), added.verifier};
    for (const std::string &secret : secrets) {
        EXPECT_EQ(road.paneAfterLogOff.toStdString().find(secret), std::string::npos);
        for (const std::string &message : messages)
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
    peer.reset();
}

} // namespace
