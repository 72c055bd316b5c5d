/*
 * Runs a Python peer as a child process and steers it over two pipes, one JSON object per line
 * each way. The constructor forks the child and waits for its ready line, which gives the host,
 * port and CA file. After that nearly all public methods go through command, which writes one line
 * and blocks until the answer is read, so requests and answers stay paired. PeerBehaviour only
 * collects settings in a JSON object; they reach the peer when setBehaviour sends them. Failures
 * on the control channel surface as std::runtime_error.
 */
#include "tests/support/testpeer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

// How long the peer may take to start, or to answer a control command: a peer that has not
// answered by then is not going to, and the test fails saying what it waited for.
constexpr int answerTimeoutMs = 10000;

std::string environment(const char *name, const char *fallback)
{
    // A variable that is set but empty counts as unset: with TMPDIR="" the fallback "/tmp" is
    // used. The null test must come first, as getenv returns null for an unset name.
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The directory of the test CAs, made once per process so that every peer shares them.
const std::string &caDirectory()
{
    // The initialiser of a local static runs once, even with several threads calling; if it
    // throws, the next call tries again.
    static const std::string directory = [] {
        std::string pattern = environment("TMPDIR", "/tmp") + "/dorvanel-peer-XXXXXX";
        // mkdtemp replaces the six X characters in place, so the pattern itself becomes the
        // directory's name and needs a writable buffer.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("TestPeer: cannot make a directory for the test CA");
        return pattern;
    }();
    return directory;
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

// JSON strings hold text, not arbitrary bytes, so binary values cross the control channel as
// hexadecimal: the bytes "AB" travel as "4142".
std::string hex(const std::string &bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toUpper().toStdString();
}

// The reverse of hex. A value that is absent or not a string yields an empty result, not an error.
std::string unhex(const QJsonValue &value)
{
    return QByteArray::fromHex(value.toString().toLatin1()).toStdString();
}

void writeAll(int fd, const std::string &data)
{
    // A pipe may take only part of the data in one write, so the loop goes on from the first
    // unwritten byte; a write interrupted by a signal is repeated.
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::runtime_error("TestPeer: the peer's control channel is closed");
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

// Like the other setters, this stores one entry and returns the object itself, so that calls can
// be chained. Setting the same entry again replaces the earlier value, except where a setter says
// that it collects.
PeerBehaviour &PeerBehaviour::status(std::int32_t major, std::int32_t minor)
{
    m_settings.insert(QStringLiteral("status"), QJsonArray{major, minor});
    return *this;
}

PeerBehaviour &PeerBehaviour::sessionId(std::int32_t sessionId)
{
    m_settings.insert(QStringLiteral("session_id"), sessionId);
    return *this;
}

PeerBehaviour &PeerBehaviour::tamperTag()
{
    m_settings.insert(QStringLiteral("tamper_tag"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::cutAfter(int bytes)
{
    m_settings.insert(QStringLiteral("cut_after"), bytes);
    return *this;
}

PeerBehaviour &PeerBehaviour::length(const std::string &part, std::uint32_t length)
{
    // Lengths for different parts collect in one object; a repeated part replaces its earlier
    // length. value() returns a copy, so the extended object has to be inserted again. The first
    // call starts from an empty object, which toObject gives for a missing entry.
    QJsonObject lengths = m_settings.value(QStringLiteral("lengths")).toObject();
    // Widened to 64 bits so that large lengths keep their value: 4294967295 would not fit a 32-bit
    // signed integer.
    lengths.insert(text(part), static_cast<qint64>(length));
    m_settings.insert(QStringLiteral("lengths"), lengths);
    return *this;
}

PeerBehaviour &PeerBehaviour::silent()
{
    m_settings.insert(QStringLiteral("silent"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::hold()
{
    m_settings.insert(QStringLiteral("hold"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::delay(int milliseconds)
{
    m_settings.insert(QStringLiteral("delay"), milliseconds);
    return *this;
}

PeerBehaviour &PeerBehaviour::trickle(int bytes, int milliseconds)
{
    m_settings.insert(QStringLiteral("trickle"), QJsonArray{bytes, milliseconds});
    return *this;
}

PeerBehaviour &PeerBehaviour::bigEndian()
{
    m_settings.insert(QStringLiteral("big_endian"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::plainBody()
{
    m_settings.insert(QStringLiteral("plain_body"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::payload(const std::string &bytes)
{
    m_settings.insert(QStringLiteral("payload"), text(hex(bytes)));
    return *this;
}

PeerBehaviour &PeerBehaviour::hmac(const std::string &bytes)
{
    m_settings.insert(QStringLiteral("hmac"), text(hex(bytes)));
    return *this;
}

PeerBehaviour &PeerBehaviour::rowsTwice()
{
    m_settings.insert(QStringLiteral("rows_twice"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::rowsVaried(const QString &path, const QJsonValue &value)
{
    // Collects as length does: each path keeps one value, and a repeated path takes the newer one.
    QJsonObject varied = m_settings.value(QStringLiteral("rows_varied")).toObject();
    varied.insert(path, value);
    m_settings.insert(QStringLiteral("rows_varied"), varied);
    return *this;
}

PeerBehaviour &PeerBehaviour::rowsWithout(const QString &path)
{
    // Collects paths in an array, in the order of the calls; a path given twice stands in it
    // twice.
    QJsonArray without = m_settings.value(QStringLiteral("rows_without")).toArray();
    without.append(path);
    m_settings.insert(QStringLiteral("rows_without"), without);
    return *this;
}

PeerBehaviour &PeerBehaviour::refused()
{
    m_settings.insert(QStringLiteral("refused"), true);
    return *this;
}

PeerBehaviour &PeerBehaviour::major(std::int32_t majorOpcode)
{
    m_settings.insert(QStringLiteral("major"), majorOpcode);
    return *this;
}

PeerBehaviour &PeerBehaviour::minor(std::int32_t minorOpcode)
{
    m_settings.insert(QStringLiteral("minor"), minorOpcode);
    return *this;
}

PeerBehaviour &PeerBehaviour::count(int replies)
{
    m_settings.insert(QStringLiteral("count"), replies);
    return *this;
}

PeerBehaviour refuseNext(std::int32_t majorOpcode, const std::optional<std::string> &refusingReply)
{
    PeerBehaviour behaviour;
    // The optional tells a missing reply from an empty one: a reply that is given, even one
    // without bytes, takes the first branch.
    if (refusingReply)
        behaviour.payload(*refusingReply).refused();
    else
        behaviour.status(5, 1).payload(std::string());
    // The chain ends in a reference to the local object; returning by value copies the settings
    // out before that object goes.
    return behaviour.major(majorOpcode).count(1);
}

TestPeer::TestPeer()
{
    int toPeer[2];
    int fromPeer[2];
    // Index 0 of each pair is the reading end, index 1 the writing end. O_CLOEXEC closes these
    // descriptors in a program started by exec. Without it the peer would inherit the writing end
    // of its own input and would not see the end of input when stop closes this side.
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0)
        throw std::runtime_error("TestPeer: pipe failed");

    const std::string python = environment("DORVANEL_PYTHON", DORVANEL_DEFAULT_PYTHON);
    const std::string peerDir = DORVANEL_PEER_DIR;
    const std::string config = DORVANEL_PEER_CONFIG;
    const std::string schemaDir =
        environment("DORVANEL_SCHEMA_PY_DIR", DORVANEL_DEFAULT_SCHEMA_PY_DIR);
    // Called before the fork so that the directory is remembered in this process. Made in the
    // child, it would be known only there, and the next peer would get another one.
    const std::string caDir = caDirectory();

    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("TestPeer: fork failed");
    if (m_pid == 0) {
        // The peer ends with the test process, whatever way that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The copies that dup2 makes do not carry the close-on-exec flag, so standard input and
        // output survive the exec while the original pipe ends close.
        dup2(toPeer[0], STDIN_FILENO);
        dup2(fromPeer[1], STDOUT_FILENO);
        setenv("PYTHONPATH", peerDir.c_str(), 1);
        setenv("PYTHONDONTWRITEBYTECODE", "1", 1);
        const char *argv[] = {python.c_str(),    "-m",       "dorvanelpeer", "--config",
                              config.c_str(),    "--ca-dir", caDir.c_str(),  "--schema-dir",
                              schemaDir.c_str(), nullptr};
        execv(python.c_str(), const_cast<char *const *>(argv));
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which would otherwise run or be flushed a second time.
        _exit(127);
    }
    ::close(toPeer[0]);
    ::close(fromPeer[1]);
    // The child's ends are closed here by now. If this process kept the writing end of fromPeer, a
    // read after the peer's death would wait instead of reporting the end.
    m_toPeer = toPeer[1];
    m_fromPeer = fromPeer[0];

    try {
        // The peer sends this line unasked, so it is read directly and not through command, which
        // would write a request first and look for "ok".
        const QJsonObject ready = readAnswer("its start");
        if (!ready.value(QStringLiteral("ready")).toBool())
            throw std::runtime_error("TestPeer: the peer did not start");
        m_host = ready.value(QStringLiteral("host")).toString().toStdString();
        m_port = static_cast<std::uint16_t>(ready.value(QStringLiteral("port")).toInt());
        m_caFile = ready.value(QStringLiteral("ca_file")).toString().toStdString();
    } catch (...) {
        // No destructor runs for a peer that did not start: it is stopped here, at once.
        stop(std::chrono::milliseconds(0));
        throw;
    }
    // OpenSSL takes its default CA file from this variable, so a client in this process that loads
    // the default paths from now on finds the peer's CA. A peer started later overwrites the
    // value.
    setenv("SSL_CERT_FILE", m_caFile.c_str(), 1);
}

TestPeer::~TestPeer()
{
    stop(std::chrono::seconds(10));
}

// Used by the destructor with ten seconds and by a failed start with none. Closed descriptors and
// the ended process are marked with -1, so a second call does nothing.
void TestPeer::stop(std::chrono::milliseconds grace)
{
    // End of input tells the peer to stop; a peer that does not within the grace is killed.
    if (m_toPeer >= 0)
        ::close(m_toPeer);
    m_toPeer = -1;
    if (m_pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + grace;
        // waitpid returns 0 only while the child still runs; its process id once it has ended, or
        // -1 on an error, leaves the loop. With a grace of zero, a child still running at the
        // first look is killed at once.
        while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(m_pid, SIGKILL);
                // SIGKILL cannot be caught, so this wait without WNOHANG is short; it collects the
                // child so that no zombie remains.
                waitpid(m_pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    m_pid = -1;
    // Closed only after the peer has ended, so that a last line it writes while stopping does not
    // meet a closed pipe.
    if (m_fromPeer >= 0)
        ::close(m_fromPeer);
    m_fromPeer = -1;
}

QJsonObject TestPeer::readAnswer(const std::string &waitingFor)
{
    for (;;) {
        // Looks in the buffer before reading, because one read can bring more than one line. What
        // follows the newline stays in m_buffer for the next call; a line that is still incomplete
        // stays there until more arrives.
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            const std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            QJsonParseError error{};
            const QJsonDocument document =
                QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
            if (error.error != QJsonParseError::NoError || !document.isObject())
                throw std::runtime_error("TestPeer: unreadable answer: " + line);
            return document.object();
        }
        pollfd input{m_fromPeer, POLLIN, 0};
        // The timeout covers each wait for input, not the whole answer: a peer that keeps sending
        // parts of a line starts it afresh with every part. waitingFor serves only the message of
        // the error.
        const int ready = poll(&input, 1, answerTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            throw std::runtime_error("TestPeer: no answer from the peer within " +
                                     std::to_string(answerTimeoutMs) + " ms to " + waitingFor);
        char chunk[4096];
        const ssize_t count = ::read(m_fromPeer, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 is the end of the pipe: nobody holds its writing end any more. This is also
        // how a failed execv shows itself to the constructor.
        if (count <= 0)
            throw std::runtime_error("TestPeer: the peer ended");
        m_buffer.append(chunk, static_cast<std::size_t>(count));
    }
}

QJsonObject TestPeer::command(const QJsonObject &arguments)
{
    // The compact form has no line breaks, and line breaks inside strings are escaped, so the
    // added newline is the only one and marks the end of the command.
    writeAll(m_toPeer,
             QJsonDocument(arguments).toJson(QJsonDocument::Compact).toStdString() + "\n");
    QJsonObject answer = readAnswer(
        "the command " + arguments.value(QStringLiteral("cmd")).toString().toStdString());
    // An answer without "ok" counts as a refusal too, since a missing value converts to false.
    // Callers that ignore the returned object still get the peer's error as an exception.
    if (!answer.value(QStringLiteral("ok")).toBool())
        throw std::runtime_error("TestPeer: " +
                                 answer.value(QStringLiteral("error")).toString().toStdString());
    return answer;
}

PeerUserAdded TestPeer::addUser(const PeerUser &user)
{
    QJsonObject arguments{{QStringLiteral("cmd"), QStringLiteral("add_user")},
                          {QStringLiteral("name"), text(user.name)},
                          {QStringLiteral("record"), user.record}};
    // An empty password or verifier is left out of the command, so the peer can tell "not given"
    // from a value.
    if (!user.password.empty())
        arguments.insert(QStringLiteral("password"), text(user.password));
    if (!user.verifier.empty())
        arguments.insert(QStringLiteral("verifier"), text(user.verifier));
    const QJsonObject answer = command(arguments);
    return {answer.value(QStringLiteral("user_id")).toInt(),
            answer.value(QStringLiteral("name_digest")).toString().toStdString(),
            answer.value(QStringLiteral("verifier")).toString().toStdString()};
}

void TestPeer::setBehaviour(const PeerBehaviour &behaviour)
{
    // Sends the complete set of entries, not a change to what was sent before. The call returns
    // after the peer has answered, so a request made next comes after the command.
    command({{QStringLiteral("cmd"), QStringLiteral("behave")},
             {QStringLiteral("behaviour"), behaviour.settings()}});
}

void TestPeer::resetBehaviour()
{
    setBehaviour(PeerBehaviour{});
}

int TestPeer::heldReplies()
{
    return command({{QStringLiteral("cmd"), QStringLiteral("held")}})
        .value(QStringLiteral("held"))
        .toInt();
}

void TestPeer::releaseHeld()
{
    command({{QStringLiteral("cmd"), QStringLiteral("release")}});
}

void TestPeer::useCertificate(const std::vector<std::string> &hosts, PeerIssuer issuer)
{
    QJsonArray names;
    for (const std::string &host : hosts)
        names.append(text(host));
    command(
        {{QStringLiteral("cmd"), QStringLiteral("certificate")},
         {QStringLiteral("hosts"), names},
         {QStringLiteral("issuer"),
          issuer == PeerIssuer::Trusted ? QStringLiteral("trusted") : QStringLiteral("unknown")}});
}

// Uses the same command as useCertificate, but always with the two loopback names as hosts and
// without an issuer; hosts given to an earlier useCertificate are not repeated.
void TestPeer::useProtocol(const std::string &protocol, const std::string &ciphers)
{
    QJsonObject arguments{{QStringLiteral("cmd"), QStringLiteral("certificate")},
                          {QStringLiteral("hosts"),
                           QJsonArray{QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}},
                          {QStringLiteral("protocol"), text(protocol)}};
    if (!ciphers.empty())
        arguments.insert(QStringLiteral("ciphers"), text(ciphers));
    command(arguments);
}

std::vector<PeerConnection> TestPeer::received()
{
    const QJsonArray connections = command({{QStringLiteral("cmd"), QStringLiteral("received")}})
                                       .value(QStringLiteral("connections"))
                                       .toArray();
    std::vector<PeerConnection> result;
    for (const QJsonValue &value : connections) {
        const QJsonObject item = value.toObject();
        PeerConnection connection;
        connection.handshake = item.value(QStringLiteral("handshake")).toBool();
        connection.complete = item.value(QStringLiteral("complete")).toBool();
        connection.sni = item.value(QStringLiteral("sni")).toString().toStdString();
        // Read as 64-bit numbers and then narrowed, so that a word above the signed 32-bit range
        // keeps its bits: 4294967295 becomes -1, where toInt would give 0. The session id below is
        // read the same way.
        for (const QJsonValue &word : item.value(QStringLiteral("header")).toArray())
            connection.header.push_back(static_cast<std::int32_t>(word.toInteger()));
        connection.majorOpcode = item.value(QStringLiteral("major")).toInt();
        connection.minorOpcode = item.value(QStringLiteral("minor")).toInt();
        connection.sessionId =
            static_cast<std::int32_t>(item.value(QStringLiteral("session_id")).toInteger());
        connection.frameLength = item.value(QStringLiteral("frame_length")).toInteger();
        // These byte fields come as hexadecimal and are turned back into raw bytes, as the payload
        // is; key stays the text that the peer sent.
        connection.ivec = unhex(item.value(QStringLiteral("ivec")));
        connection.atag = unhex(item.value(QStringLiteral("atag")));
        connection.hmacLength = item.value(QStringLiteral("hmac_length")).toInt();
        connection.codeLength = item.value(QStringLiteral("code_length")).toInt();
        connection.bodyLength = item.value(QStringLiteral("body_length")).toInt();
        connection.decrypted = item.value(QStringLiteral("decrypted")).toBool();
        connection.payload = unhex(item.value(QStringLiteral("payload")));
        connection.key = item.value(QStringLiteral("key")).toString().toStdString();
        result.push_back(std::move(connection));
    }
    return result;
}

void TestPeer::clearReceived()
{
    command({{QStringLiteral("cmd"), QStringLiteral("clear_received")}});
}

void TestPeer::seed(const std::string &table, const QJsonArray &rows)
{
    command({{QStringLiteral("cmd"), QStringLiteral("seed")},
             {QStringLiteral("table"), text(table)},
             {QStringLiteral("rows"), rows}});
}

QJsonArray TestPeer::dump(const std::string &table)
{
    // Returns the rows as the peer answers them; an answer without "rows" gives an empty array.
    return command({{QStringLiteral("cmd"), QStringLiteral("dump")},
                    {QStringLiteral("table"), text(table)}})
        .value(QStringLiteral("rows"))
        .toArray();
}

RequestCodes receivedCodes(TestPeer &peer)
{
    // One pair per connection, in the order in which the peer lists them. A connection reported
    // without opcodes adds the pair 0, 0 and is not skipped, so it still shows in a comparison.
    // The peer's list is left as it is; clearReceived is a separate command.
    RequestCodes codes;
    for (const PeerConnection &connection : peer.received())
        codes.emplace_back(connection.majorOpcode, connection.minorOpcode);
    return codes;
}

} // namespace testsupport
