/*
 * Follows audit events from construction to the record that reaches the system log. A test builds
 * a bare TestEvent or a concrete event class, the latter mostly from a serialized request, and
 * then takes one of two paths: logEvent renders and writes the line whatever the user's mask says,
 * while the call operator asks the audit gate first and returns an empty string when it is closed.
 * Pairs and returned text are then compared with what SystemLogCapture collected. The signed-in
 * user, server name, environment, trace switch and event counters are shared by the whole process,
 * so the fixture sets user and server before each test, and the tests put back or measure against
 * the rest.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtGlobal>

#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>

#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/log/auditlogevents.h"
#include "library/log/logevent.h"
#include "tests/support/cefreader.h"
#include "tests/library/log/auditlogfixture.h"

// The audit record and its line, the audit gate, the reply and request bases, the counters and the
// identity of each audited operation.

namespace {

using testsupport::CefLine;
using testsupport::readCef;

using auditlog::SystemLogCapture;

// A bare record whose header the test sets.
class TestEvent final : public LogEvent
{
public:
    // The severity goes in unchecked, so tests can also pass values outside 1 to 10. An empty name
    // makes the header incomplete on purpose. The event starts out with the pairs shost, spid and
    // suser, which come from the base constructor, not from here.
    TestEvent(std::int32_t severity, const std::string &name = "copy document to clipboard")
    {
        // These three values match the identity that setUpProgram gives the application, so a bare
        // record and a concrete event begin with the same header text.
        setDeviceVendor("Pellidor Works Inc");
        setDeviceProduct("DorvanelClient");
        setDeviceVersion("1.0.0");
        setSignatureId(4);
        setName(name);
        setSeverity(severity);
    }
};

// Opens every gate before a test and signs the user out afterwards. A test that needs a narrower
// mask calls signIn again, which replaces the user as a whole.
class LogEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auditlog::setUpProgram();
        auditlog::signIn(auditlog::everything);
    }
    void TearDown() override { Registry::instance().clear(); }

    // Being a member, the capture is new for each test and installed before SetUp runs, so a count
    // of one record means one record from this test. It gives ACE its former callback and flags
    // back when the fixture is destroyed.
    SystemLogCapture systemLog;
};

// Gives the request body as the bytes an event takes. The fixed id 31 comes out in the line as cn1
// and the name as cs1, so a test steers cs1 through the argument.
std::string deleteFolderRequest(const std::string &name)
{
    yvex::data::DeleteFolderRequest request;
    request.set_folder_id(31);
    request.set_folder_name(name);
    return request.SerializeAsString();
}

TEST_F(LogEventTest, RendersTheReferenceLine)
{
    // Three of the pairs added below are already present, so 77 and ws1 must not show up: spid
    // stays the process id and shost the machine's name. cn1 and cnt are new and sort in front of
    // them. Severity 7 is written as a warning.
    TestEvent event(7);
    event.addKeyValuePair("suser", std::string("ann"));
    event.addKeyValuePair("spid", std::int32_t{77});
    event.addKeyValuePair("shost", std::string("ws1"));
    event.addKeyValuePair("cnt", std::uint32_t{3});
    event.addKeyValuePair("cn1", std::int32_t{42});

    // The source pairs were added first by the constructor and keep their values; USER is "ann".
    const std::string expected = auditlog::withSource(
        "CEF:0|Pellidor Works Inc|DorvanelClient|1.0.0|4|copy document to clipboard|7|"
        "cn1=42 cnt=3 shost=$host spid=$pid suser=ann");
    EXPECT_EQ(event.logEvent(2), expected);
    ASSERT_EQ(systemLog.auditRecords().size(), 1U);
    EXPECT_EQ(systemLog.auditRecords()[0].priority, LM_WARNING);
    EXPECT_EQ(systemLog.auditRecords()[0].text, expected);
}

// A raw value and the text it must become in the extension part of a line.
struct EscapeCase
{
    const char *value;
    const char *stored;
};

class EscapeExtensionValue : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapeExtensionValue, KeepsOneRecordPerLine)
{
    // The escaping is a static function of the value alone, so these cases need neither the
    // fixture nor a signed-in user.
    EXPECT_EQ(LogEvent::escapeExtensionValue(GetParam().value), GetParam().stored);
}

// Backslash and equals sign get a backslash in front, so a\=b becomes a\\\=b: two for the
// backslash, one for the sign. Line breaks turn into the two characters \n or \r, other control
// characters vanish, and a bar stays. Dropping must go by code point, not by byte: the dash e2 80
// 94 holds bytes between 80 and 9f and still has to survive. The literals are split after a hex
// escape because a following a or b would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    LogEvent, EscapeExtensionValue,
    ::testing::Values(EscapeCase{"C:\\dir=x", "C:\\\\dir\\=x"}, EscapeCase{"a\\=b", "a\\\\\\=b"},
                      EscapeCase{"x==\\\\", "x\\=\\=\\\\\\\\"},
                      EscapeCase{"bar | and blank", "bar | and blank"},
                      EscapeCase{"two\nlines", "two\\nlines"}, EscapeCase{"cr\r\nlf", "cr\\r\\nlf"},
                      EscapeCase{"tab\tbell\a del\x7f esc\x1b[31m", "tabbell del esc[31m"},
                      EscapeCase{"next\xc2\x85line\xc2\x9f", "nextline"},
                      EscapeCase{"caf\xc3\xa9 \xe2\x80\x94 \xc2\xa0",
                                 "caf\xc3\xa9 \xe2\x80\x94 \xc2\xa0"},
                      EscapeCase{"", ""},
                      // The edges of the dropped ranges: U+001F and U+0020, U+0080/U+009F and
                      // U+00A0, each at the start, in the middle and at the end of a value.
                      EscapeCase{"\x1f" "a\x1f" "b\x1f", "ab"},
                      EscapeCase{" a b ", " a b "},
                      EscapeCase{"\xc2\x80" "a\xc2\x80" "b\xc2\x80", "ab"},
                      EscapeCase{"\xc2\x9f" "a\xc2\x9f" "b\xc2\x9f", "ab"},
                      EscapeCase{"\xc2\xa0" "a\xc2\xa0" "b\xc2\xa0",
                                 "\xc2\xa0" "a\xc2\xa0" "b\xc2\xa0"}));

TEST_F(LogEventTest, ForgedRecordStaysInsideItsValue)
{
    // A folder name written by another user that tries to start a record of its own.
    const std::string forged =
        "x\nCEF:0|Pellidor Works Inc|DorvanelClient|1.0.0|1|authenticate user|4|suser=root";
    DeleteFolderLogEvent event(10, 1, deleteFolderRequest(forged), 0, 0, "");
    const std::string line = event();
    // With no real line break left, the forged text cannot begin a line. The bars inside it stay
    // as they are, since they separate fields only in the header, and its suser= loses its meaning
    // as a key through the backslash.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("cs1=x\\nCEF:0|Pellidor Works Inc|DorvanelClient|1.0.0|1|authenticate "
                        "user|4|suser\\=root"),
              std::string::npos)
        << line;
    ASSERT_EQ(systemLog.auditRecords().size(), 1U);
    EXPECT_EQ(systemLog.auditRecords()[0].text, line);
}

TEST_F(LogEventTest, KeysSortByteWiseAndFirstValueStays)
{
    TestEvent event(7);
    const std::vector<std::string> sorted = {
        "cn1",    "cn1Label", "cn2",        "cn2Label", "cnt", "cs1",      "cs1Label",
        "cs2",    "cs2Label", "cs3",        "cs3Label", "cs4", "cs4Label", "deviceDirection",
        "dpt",    "dst",      "externalId", "in",       "msg", "out",      "outcome",
        "reason", "shost",    "spid",       "suser"};
    // Adding in reverse shows that the order comes from the container and not from the calls.
    // shost, spid and suser exist already, so they keep their constructor values; only the keys
    // are compared, and the exact match also proves that a bare event brings no further key.
    for (auto key = sorted.rbegin(); key != sorted.rend(); ++key)
        event.addKeyValuePair(*key, std::string("first"));
    event.addKeyValuePair("outcome", std::string("second"));
    std::vector<std::string> keys;
    for (const auto &pair : event.keyValuePairs())
        keys.push_back(pair.first);
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(event.keyValuePairs().at("outcome"), "first");
    // Rendering must not add an outcome of its own over the one already stored.
    EXPECT_EQ(event.logEvent(1).find("outcome=success"), std::string::npos);
}

TEST_F(LogEventTest, NumbersAreDecimal)
{
    TestEvent event(7);
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit a
    // 32-bit int. The unsigned maximum below would come out as -1 if it passed through a signed
    // type.
    event.addKeyValuePair("cn1", std::int32_t{-2147483647 - 1});
    event.addKeyValuePair("cn2", std::int32_t{0});
    event.addKeyValuePair("cnt", std::uint32_t{4294967295U});
    EXPECT_EQ(event.keyValuePairs().at("cn1"), "-2147483648");
    EXPECT_EQ(event.keyValuePairs().at("cn2"), "0");
    EXPECT_EQ(event.keyValuePairs().at("cnt"), "4294967295");
}

TEST_F(LogEventTest, SeverityOutsideTheRangeIsNeverWritten)
{
    // With every bit set, a plain bit test would let 0 and 11 through: bit 11 is set too, although
    // it stands for the details of severity 1. So the range has to be checked apart from the mask.
    auditlog::signIn(0xFFFFFFFFU);
    for (const std::int32_t severity : {0, 11, -1}) {
        TestEvent event(severity);
        EXPECT_FALSE(event.auditEvent()) << severity;
        EXPECT_FALSE(event.addEventDetails()) << severity;
        // The line is still rendered and returned with the odd number in its header; just the
        // writing is left out. The check after the loop looks at records of any priority, not only
        // the audit ones.
        const std::string line = event.logEvent(1);
        EXPECT_NE(line.find("|copy document to clipboard|" + std::to_string(severity) + "|"),
                  std::string::npos);
    }
    EXPECT_TRUE(systemLog.records().empty());
}

TEST_F(LogEventTest, EmptyHeaderFieldLeavesThePairsAlone)
{
    TestEvent event(1, "");
    // One empty field drops the whole header rather than leaving a gap between bars. The line is
    // then the extension alone, and it starts with shost because that is the lowest of the three
    // keys a bare event has.
    EXPECT_EQ(event.header(), "");
    const std::string line = event.logEvent(2);
    EXPECT_EQ(line, event.extension());
    EXPECT_EQ(line.rfind("shost=", 0), 0U) << line;
    ASSERT_EQ(systemLog.auditRecords().size(), 1U);
    EXPECT_EQ(systemLog.auditRecords()[0].priority, LM_INFO);
}

TEST_F(LogEventTest, GateFollowsTheMaskBitOfTheSeverity)
{
    // Indexed by severity - 1. The priority does not rise steadily with the severity: 3 is an
    // error, 4 is information again, and 9 is a warning between two errors.
    const ACE_Log_Priority priorities[] = {LM_INFO,  LM_WARNING, LM_ERROR, LM_INFO,    LM_WARNING,
                                           LM_ERROR, LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR};
    for (std::int32_t severity = 1; severity <= 10; ++severity) {
        SCOPED_TRACE(severity);
        // For severity 4 these are 0x10 and 0x4000. Each bit is tried alone, then every bit except
        // the two, so neither gate may lean on the other or on a neighbour's bit.
        const std::uint32_t logs = 1U << severity;
        const std::uint32_t details = 1U << (severity + 10);
        auditlog::signIn(logs);
        EXPECT_TRUE(TestEvent(severity).auditEvent());
        EXPECT_FALSE(TestEvent(severity).addEventDetails());
        auditlog::signIn(details);
        EXPECT_FALSE(TestEvent(severity).auditEvent());
        EXPECT_TRUE(TestEvent(severity).addEventDetails());
        auditlog::signIn(~(logs | details));
        EXPECT_FALSE(TestEvent(severity).auditEvent());
        EXPECT_FALSE(TestEvent(severity).addEventDetails());

        systemLog.clear();
        // The mask in force here closes the gate for this severity, and a record is expected all
        // the same: logEvent does not ask the mask. Clearing first keeps the count at one per
        // round.
        TestEvent(severity).logEvent(1);
        ASSERT_EQ(systemLog.auditRecords().size(), 1U);
        EXPECT_EQ(systemLog.auditRecords()[0].priority, priorities[severity - 1]);
    }
    // Nobody signed in, or a user without a security descriptor: every gate is closed.
    Registry::instance().clear();
    // Without a user there is no mask to read, and the answer must be a closed gate. The concrete
    // event below has to return an empty line for the same reason.
    EXPECT_FALSE(LogEvent::auditSeverity(4));
    DeleteFolderLogEvent event(10, 1, deleteFolderRequest("f"), 0, 0, "");
    EXPECT_EQ(event(), "");
}

TEST_F(LogEventTest, OperatingSystemUserFallsBack)
{
    // The old values are kept because the environment outlives this test and others expect suser
    // to be ann. The checks use EXPECT, so a value that does not match still lets the restoring
    // lines run.
    const QByteArray user = qgetenv("USER");
    const QByteArray userName = qgetenv("USERNAME");
    qputenv("USER", "");
    qputenv("USERNAME", "bea=x");
    // An empty USER counts as missing, so USERNAME is taken. The value is already escaped when it
    // is stored in the pairs, not only when the line is rendered. With both empty the name is
    // "unknown".
    EXPECT_EQ(TestEvent(7).keyValuePairs().at("suser"), "bea\\=x");
    qputenv("USERNAME", "");
    EXPECT_EQ(TestEvent(7).keyValuePairs().at("suser"), "unknown");
    qputenv("USER", user);
    qputenv("USERNAME", userName);
}

TEST_F(LogEventTest, FailureCarriesReasonAndWithDetailsItsText)
{
    struct Case
    {
        common::Ercode majorErcode;
        common::Ercode minorErcode;
        std::uint32_t audits;
        const char *outcome;
        const char *reason; // nullptr: no pair
        const char *msg;    // nullptr: no pair
    };
    // The major code alone decides the outcome: {0, 5} is a success despite its minor code and
    // carries neither reason nor msg. The reason is the major code in decimal. The second row has
    // the same error as the first but a mask without detail bits, so the reason stays and the text
    // goes. Codes 3 and -1 fall back to "unknown error".
    const Case cases[] = {
        {61, 1, auditlog::everything, "failure", "61", "service bad password error"},
        {61, 1, auditlog::allSeverities, "failure", "61", nullptr},
        {8, 0, auditlog::everything, "failure", "8", "Database runtime error message."},
        {63, 0, auditlog::everything, "failure", "63", "service bad server time zone error"},
        {3, 0, auditlog::everything, "failure", "3", "unknown error"},
        {-1, 1, auditlog::everything, "failure", "-1", "unknown error"},
        {0, 5, auditlog::everything, "success", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.majorErcode) + " " + std::to_string(c.audits));
        auditlog::signIn(c.audits);
        DeleteFolderLogEvent event(10, 1, deleteFolderRequest("Plans"), c.majorErcode,
                                   c.minorErcode, "");
        ASSERT_FALSE(event().empty());
        const auto &pairs = event.keyValuePairs();
        EXPECT_EQ(pairs.at("outcome"), c.outcome);
        for (const auto &[key, value] : {std::pair{"reason", c.reason}, std::pair{"msg", c.msg}}) {
            if (value == nullptr)
                EXPECT_EQ(pairs.count(key), 0U) << key;
            else
                EXPECT_EQ(pairs.count(key) ? pairs.at(key) : "<none>", value) << key;
        }
    }
}

TEST_F(LogEventTest, RequestLineHasNoOutcome)
{
    yvex::data::LogEventPrintMessageRequest request;
    request.mutable_message()->set_message_id(9);
    request.mutable_message()->set_message_subject("Minutes");
    request.set_size(120);
    // A negative code marks an operation reported by a local request. There is no reply and so no
    // error codes to pass, hence no outcome to state.
    PrintMessageLogEvent event(-21, 1, request.SerializeAsString());
    const std::string line = event();
    ASSERT_FALSE(line.empty());
    for (const char *key : {"outcome=", "reason=", "msg="})
        EXPECT_EQ(line.find(key), std::string::npos) << key;
}

TEST_F(LogEventTest, CountersArePerClassAndOutcome)
{
    // Cuts out the digits between "cnt=" and the next blank: in "cnt=12 cs1=f" the blank is at 6,
    // so 6 - 0 - 4 gives two characters. An empty line gives an empty string, which matches no
    // number.
    const auto count = [](const std::string &line) {
        const std::size_t at = line.find("cnt=");
        return at == std::string::npos ? std::string()
                                       : line.substr(at + 4, line.find(' ', at) - at - 4);
    };
    const auto deleteFolder = [](common::Ercode majorErcode) {
        return DeleteFolderLogEvent(10, 1, deleteFolderRequest("f"), majorErcode, 0, "")();
    };
    // The counters are static and other tests in the same process raise them as well, so every
    // expectation is relative to these starting values.
    const std::uint32_t successes = DeleteFolderLogEvent::counters().successCount;
    const std::uint32_t failures = DeleteFolderLogEvent::counters().failureCount;
    EXPECT_EQ(count(deleteFolder(0)), std::to_string(successes + 1));
    EXPECT_EQ(count(deleteFolder(0)), std::to_string(successes + 2));
    EXPECT_EQ(count(deleteFolder(86)), std::to_string(failures + 1));
    // A closed gate gives no line, but the event still counts.
    auditlog::signIn(0);
    EXPECT_EQ(deleteFolder(0), "");
    auditlog::signIn(auditlog::everything);
    // Two successes were counted before the failure and a third behind the closed gate, so this
    // one is the fourth. The failure in between raised only its own counter.
    EXPECT_EQ(count(deleteFolder(0)), std::to_string(successes + 4));
    EXPECT_EQ(DeleteFolderLogEvent::counters().successCount, successes + 4);
    EXPECT_EQ(DeleteFolderLogEvent::counters().failureCount, failures + 1);

    // Another class keeps counts of its own.
    yvex::data::DeleteDocumentRequest request;
    request.set_document_id(1);
    request.set_document_name("d");
    const std::uint32_t documents = DeleteDocumentLogEvent::counters().successCount;
    EXPECT_EQ(count(DeleteDocumentLogEvent(7, 1, request.SerializeAsString(), 0, 0, "")()),
              std::to_string(documents + 1));
}

TEST_F(LogEventTest, ServerPairsNameTheResolvedAddress)
{
    const auto pairs = [] {
        // The event is never called here: the server pairs are in place as soon as it is
        // constructed. They reflect the server name at that moment, so a later change needs a new
        // event.
        return DeleteFolderLogEvent(10, 1, deleteFolderRequest("f"), 0, 0, "").keyValuePairs();
    };
    auto withServer = pairs();
    EXPECT_EQ(withServer["dst"], "127.0.0.1");
    EXPECT_EQ(withServer["dpt"], "4433");
    // Before the first completed exchange there is no session id.
    EXPECT_EQ(withServer.count("externalId"), 0U);

    // Without an address the port says nothing, so dpt disappears together with dst even though
    // the port is still set to 4433.
    network::ServerTransaction::setServerName("");
    const auto withoutServer = pairs();
    EXPECT_EQ(withoutServer.count("dst"), 0U);
    EXPECT_EQ(withoutServer.count("dpt"), 0U);
}

// The numeric texts of the addresses a name resolves to, each in its own family's form.
std::vector<std::string> addressesOf(const char *name, int family)
{
    addrinfo hints{};
    hints.ai_family = family;
    // Asking for one socket type avoids getting the same address once for each type. The remaining
    // hints must be zero, which the braces above take care of.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    std::vector<std::string> texts;
    // A name that does not resolve gives an empty list, not a failed check; the caller decides
    // what that means. Nothing has to be freed on this path.
    if (getaddrinfo(name, nullptr, &hints, &found) != 0)
        return texts;
    for (const addrinfo *entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[NI_MAXHOST] = {};
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0,
                        NI_NUMERICHOST) == 0)
            texts.emplace_back(text);
    }
    freeaddrinfo(found);
    return texts;
}

// "dst" holds the server's address as its own family writes it: dotted for IPv4, also when
// the resolver hands it back IPv4-mapped, the standard text for IPv6, never "::ffff:".
TEST_F(LogEventTest, ServerAddressIsInItsOwnFamilysForm)
{
    struct AddressCase
    {
        const char *serverName;
        std::vector<std::string> expected; // any one of these
    };
    const AddressCase cases[] = {
        {"127.0.0.1", {"127.0.0.1"}},
        {"::ffff:127.0.0.1", {"127.0.0.1"}},
        {"::1", {"::1"}},
        {"localhost", [] {
             // What localhost means depends on the machine, so the allowed texts are asked from
             // its resolver. Mapped addresses are left out of the IPv6 part, since dst must never
             // have that form.
             std::vector<std::string> texts = addressesOf("localhost", AF_INET);
             for (const std::string &text : addressesOf("localhost", AF_INET6))
                 if (text.rfind("::ffff:", 0) != 0)
                     texts.push_back(text);
             return texts;
         }()},
    };
    std::string skipped;
    for (const AddressCase &row : cases) {
        SCOPED_TRACE(row.serverName);
        // A name this machine cannot resolve is noted and passed over. The skip is announced only
        // after the loop, because GTEST_SKIP leaves the test at once and the other rows would go
        // unchecked.
        if (addressesOf(row.serverName, AF_UNSPEC).empty()) {
            skipped += std::string(" ") + row.serverName;
            continue;
        }
        network::ServerTransaction::setServerName(row.serverName);
        const auto pairs =
            DeleteFolderLogEvent(10, 1, deleteFolderRequest("f"), 0, 0, "").keyValuePairs();
        // A missing pair becomes an empty text, which is in no list of expected addresses and
        // therefore fails the check below.
        const std::string dst = pairs.count("dst") != 0 ? pairs.at("dst") : std::string();
        EXPECT_NE(std::find(row.expected.begin(), row.expected.end(), dst), row.expected.end())
            << "dst=" << dst;
        EXPECT_EQ(dst.find("::ffff:"), std::string::npos) << "dst=" << dst;
    }
    if (!skipped.empty())
        GTEST_SKIP() << "this machine cannot resolve:" << skipped;
}

TEST_F(LogEventTest, TracesStayBelowTheAuditPriorities)
{
    common::trace::setEnabled(true);
    const std::string line = DeleteFolderLogEvent(10, 1, deleteFolderRequest("f"), 0, 0, "")();
    // Switched off before the first ASSERT, which would leave the function on failure and keep
    // tracing on for the tests that follow.
    common::trace::setEnabled(false);
    ASSERT_FALSE(line.empty());
    std::size_t traces = 0;
    for (const SystemLogCapture::Record &record : systemLog.records()) {
        // The audit line is recognised by its text; anything else must be at trace priority.
        // Requiring at least one trace afterwards keeps the test from passing when tracing wrote
        // nothing.
        if (record.text == line)
            EXPECT_EQ(record.priority, LM_WARNING);
        else
            EXPECT_EQ(record.priority, LM_TRACE) << record.text;
        traces += record.priority == LM_TRACE ? 1 : 0;
    }
    EXPECT_GT(traces, 0U);
    EXPECT_EQ(systemLog.auditRecords().size(), 1U);
}

TEST_F(LogEventTest, LongLineIsReturnedWhole)
{
    const std::string name(10000, 'n');
    const std::string line = DeleteFolderLogEvent(10, 1, deleteFolderRequest(name), 0, 0, "")();
    // The blank after the name shows that the value ended in full and that another pair follows
    // it.
    EXPECT_NE(line.find("cs1=" + name + " "), std::string::npos);
    // The system log takes what fits into one record of the log facility.
    ASSERT_EQ(systemLog.auditRecords().size(), 1U);
    const std::string written = systemLog.auditRecords()[0].text;
    EXPECT_FALSE(written.empty());
    // The written record may be shorter, but it has to be an exact beginning of the returned line.
    EXPECT_EQ(line.compare(0, written.size(), written), 0);
}

TEST_F(LogEventTest, IdentityOfEachAuditedOperation)
{
    struct Identity
    {
        const char *className;
        common::Opcode code;
        common::Evcode kind;
        std::int32_t signatureId;
        std::int32_t severity;
        const char *name;
    };
    // A positive code belongs to a server reply, a negative one to a local request, and the loop
    // picks the factory by that sign. The sizes are compared first, so an audited operation added
    // elsewhere fails this test until it has a row here.
    const Identity identities[] = {
        {"AuthenticateUserLogEvent", 3, -2, 1, 4, "authenticate user"},
        {"CopyDocumentToClipboardLogEvent", -12, -6, 4, 7, "copy document to clipboard"},
        {"CopyMessageToClipboardLogEvent", -13, -7, 5, 7, "copy message to clipboard"},
        {"DeleteDocumentLogEvent", 7, -8, 7, 5, "delete document"},
        {"DeleteFolderLogEvent", 10, -11, 9, 5, "delete folder"},
        {"DeleteMessageLogEvent", 15, -15, 13, 5, "delete message"},
        {"DeleteMessageDocumentLogEvent", 13, -14, 14, 5, "delete message document"},
        {"DeleteMessageUserLogEvent", 16, -16, 16, 5, "delete message user"},
        {"ExportDocumentToPdfFileLogEvent", -14, -18, 19, 7, "export document to pdf file"},
        {"ExportDocumentToTextFileLogEvent", -15, -19, 20, 7, "export document to text file"},
        {"ExportMessageToPdfFileLogEvent", -16, -20, 21, 7, "export message to pdf file"},
        {"ExportMessageToTextFileLogEvent", -17, -21, 22, 7, "export message to text file"},
        {"InsertDocumentLogEvent", 22, -22, 24, 4, "insert document"},
        {"InsertDocumentKeyLogEvent", 21, -23, 25, 4, "insert document key"},
        {"InsertFolderLogEvent", 25, -24, 26, 4, "insert folder"},
        {"InsertFolderKeyLogEvent", 24, -25, 27, 4, "insert folder key"},
        {"InsertMessageLogEvent", 30, -29, 30, 4, "insert message"},
        {"InsertMessageDocumentLogEvent", 28, -28, 31, 4, "insert message document"},
        {"InsertMessageUserLogEvent", 31, -30, 33, 4, "insert message user"},
        {"PasteDocumentFromClipboardLogEvent", -18, -33, 36, 2, "paste document from clipboard"},
        {"PasteMessageFromClipboardLogEvent", -19, -34, 37, 2, "paste message from clipboard"},
        {"PrintDocumentLogEvent", -20, -35, 38, 7, "print document"},
        {"PrintMessageLogEvent", -21, -36, 39, 7, "print message"},
        {"SelectDocumentLogEvent", 37, -37, 41, 1, "select document"},
        {"SelectFolderLogEvent", 40, -39, 43, 1, "select folder"},
        {"SelectMessageLogEvent", 46, -43, 48, 1, "select message"},
        {"SelectUserLogEvent", 50, -44, 52, 1, "select user"},
        {"TerminateUserSessionLogEvent", 4, -45, 54, 4, "terminate user session"},
        {"UpdateDocumentLogEvent", 53, -48, 56, 4, "update document"},
        {"UpdateFolderLogEvent", 56, -52, 58, 4, "update folder"},
        {"UpdateMessageLogEvent", 61, -60, 62, 4, "update message"},
    };
    EXPECT_EQ(auditedOperations().size(), std::size(identities));
    std::size_t replies = 0;
    for (const Identity &identity : identities) {
        SCOPED_TRACE(identity.className);
        std::unique_ptr<LogEvent> event;
        if (identity.code > 0) {
            // The body is empty on purpose: identity must not depend on the content of the
            // request.
            event = makeReplyLogEvent(identity.code, 1, "", 0, 0, "");
            EXPECT_EQ(common::replyAuditKind(identity.code), identity.kind);
            ++replies;
        } else {
            event = makeRequestLogEvent(identity.code, 1, "");
            EXPECT_EQ(common::requestAuditKind(identity.code), identity.kind);
        }
        // Stops here when a factory returns nothing, because the checks below dereference the
        // event.
        ASSERT_TRUE(event);
        // The name comes from Qt's meta-object through the base pointer. A class without a
        // Q_OBJECT of its own would report the name of its base.
        EXPECT_STREQ(event->metaObject()->className(), identity.className);
        EXPECT_EQ(event->signatureId(), identity.signatureId);
        EXPECT_EQ(event->severity(), identity.severity);
        EXPECT_EQ(event->header(), "CEF:0|Pellidor Works Inc|DorvanelClient|1.0.0|" +
                                       std::to_string(identity.signatureId) + "|" + identity.name +
                                       "|" + std::to_string(identity.severity) + "|");
    }
    EXPECT_EQ(replies, 21U);
    // No event for codes that are not audited, nor for a reply code sent as a local request.
    EXPECT_FALSE(makeReplyLogEvent(36, 1, "", 0, 0, ""));
    EXPECT_FALSE(makeRequestLogEvent(-26, 1, ""));
    // 7 and -12 are both audited, but each is handed to the factory of the other kind. Neither may
    // fall through to the other's table.
    EXPECT_FALSE(makeRequestLogEvent(7, 1, ""));
    EXPECT_FALSE(makeReplyLogEvent(-12, 1, "", 0, 0, ""));
}

TEST_F(LogEventTest, IndependentReadingGivesTheValuesBack)
{
    // Each name holds something that could break the line for a reader: separators, an escape at
    // the very end, text shaped like another pair, line breaks or outer blanks.
    const std::string names[] = {
        "plain",
        "C:\\dir=x",
        "a\\=b",
        "ends in \\",
        "trailing =",
        "key=value other=x",
        "two\nlines\r\nand CRLF",
        " blank first and last ",
        "bar | pipe",
        "caf\xc3\xa9",
        // What the log facility would read as directives, were the line its format: the last
        // one takes an argument that is not there.
        "%P %N %l %%",
        "50%s off",
    };
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        systemLog.clear();
        const std::string line =
            DeleteFolderLogEvent(10, 1, deleteFolderRequest(name), 61, 1, "")();
        // The system log receives the line as it stands.
        ASSERT_EQ(systemLog.auditRecords().size(), 1U);
        EXPECT_EQ(systemLog.auditRecords()[0].text, line);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        // The reader undoes the escaping, so the name with line breaks must come back with them
        // although the line itself holds none.
        const CefLine cef = readCef(line);
        ASSERT_EQ(cef.header.size(), 7U) << line;
        EXPECT_EQ(cef.header[0], "CEF:0");
        EXPECT_EQ(cef.header[5], "delete folder");
        EXPECT_EQ(cef.header[6], "5");
        EXPECT_EQ(cef.pairs.at("cs1"), name);
        EXPECT_EQ(cef.pairs.at("cn1"), "31");
        EXPECT_EQ(cef.pairs.at("msg"), "service bad password error");
        EXPECT_EQ(cef.pairs.at("reason"), "61");
        EXPECT_EQ(cef.pairs.at("suser"), "ann");
        // The exact number catches a value that spills over: an unescaped sign in "key=value
        // other=x" would be read as a further pair named other.
        EXPECT_EQ(cef.pairs.size(), 13U) << line;
    }
    // Control characters other than line breaks are dropped, not carried.
    const std::string line =
        DeleteFolderLogEvent(10, 1, deleteFolderRequest("tab\there\x1b"), 0, 0, "")();
    // Here the value does not come back as it went in: the tab and the escape character are gone
    // for good, and the letters around the tab join up.
    EXPECT_EQ(readCef(line).pairs.at("cs1"), "tabhere");
}

} // namespace
