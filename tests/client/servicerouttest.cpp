// The service router: audited replies give their audit event before the reply, the editors'
// audit reports give the event only, and everything else passes through unchanged. The codes and
// kinds below are the router's documented audit tables, typed in here.

#include "client/servicerouter.h"

#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "user3.pb.h"

#include "library/common/registry.h"

namespace {

// One row of the expected tables below: what goes into the router and the number its audit event
// must carry. The tests walk the tables row by row, so a new audited code needs just a new row.
struct Audited
{
    // The major number handed to receiveReply() or receiveRequest(); the reply table holds
    // positive codes, the report table negative ones.
    int code;
    // The minor number of the expected event, whose major number is -32 throughout: reply 3 must
    // give the event (-32, -2).
    int kind;
};

// Server replies that are audited, with their audit kinds.
const Audited auditedReplies[] = {
    {3, -2},   {4, -45},  {7, -8},   {10, -11}, {13, -14}, {15, -15}, {16, -16},
    {21, -23}, {22, -22}, {24, -25}, {25, -24}, {28, -28}, {30, -29}, {31, -30},
    {37, -37}, {40, -39}, {46, -43}, {50, -44}, {53, -48}, {56, -52}, {61, -60},
};

// The editors' audit reports, with their audit kinds.
const Audited auditReports[] = {
    {-12, -6},  {-13, -7},  {-14, -18}, {-15, -19}, {-16, -20},
    {-17, -21}, {-18, -33}, {-19, -34}, {-20, -35}, {-21, -36},
};

// Everything the router sends, in order.
struct Sent
{
    // Tells the three signals apart, since an event and a request both record two codes and one
    // byte string.
    std::string kind; // "event", "reply" or "request"
    // Major and minor for an event or a request; a reply adds majorEr and minorEr after them.
    std::vector<int> codes;
    // One string for an event or a request; for a reply the request comes first, then the reply.
    std::vector<std::string> bytes;
};

// Lets EXPECT_EQ compare one Sent or a whole vector of them, so a single check covers number,
// order and content.
bool operator==(const Sent &a, const Sent &b)
{
    return a.kind == b.kind && a.codes == b.codes && a.bytes == b.bytes;
}

// GoogleTest prints a failed comparison through this operator.
std::ostream &operator<<(std::ostream &out, const Sent &sent)
{
    out << sent.kind;
    for (int code : sent.codes)
        out << " " << code;
    // Cuts the printout to 40 bytes a string; the comparison above still uses them all. A shorter
    // or empty string is printed whole.
    for (const std::string &bytes : sent.bytes)
        out << " [" << bytes.substr(0, 40) << "]";
    return out;
}

// Replaces the registry's user, so a test can call it again after SetUp() to change the mask for
// the messages that follow.
void signInWithAudits(std::int32_t audits)
{
    yvex::data::User user;
    user.set_user_id(5);
    user.mutable_user_security_descriptor()->set_audits(audits);
    Registry::instance().setUser(user);
}

// Bits 1 to 20 are set and bit 0 is clear.
constexpr std::int32_t everyAudit = 0x1FFFFE; // severities 1 to 10 with their details

class ServiceRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Pellidor Works Inc");
        QCoreApplication::setApplicationName("DorvanelClient");
        QCoreApplication::setApplicationVersion("1.0.0");
        signInWithAudits(everyAudit);
        // Connected without a context object, the lambdas run directly inside the emit, so their
        // entries are in the list as soon as the signal returns.
        QObject::connect(&router, &ServiceRouter::deliverEvent,
                         [this](int major, int minor, const std::string &event) {
                             sent.push_back({"event", {major, minor}, {event}});
                         });
        QObject::connect(
            &router, &ServiceRouter::deliverReply,
            [this](int major, int minor, const std::string &request, int majorEr, int minorEr,
                   const std::string &reply) {
                sent.push_back({"reply", {major, minor, majorEr, minorEr}, {request, reply}});
            });
        QObject::connect(&router, &ServiceRouter::deliverRequest,
                         [this](int major, int minor, const std::string &request) {
                             sent.push_back({"request", {major, minor}, {request}});
                         });
    }
    void TearDown() override { Registry::instance().clear(); }

    ServiceRouter router;
    std::vector<Sent> sent;
};

TEST_F(ServiceRouterTest, AnAuditedReplyGivesItsAuditEventFirstWhateverItsPair)
{
    for (const Audited &audited : auditedReplies) {
        for (const auto &[majorEr, minorEr] : {std::pair{0, 0}, std::pair{86, 0}}) {
            sent.clear();
            // The payloads are no valid protobuf: "r" (0x72) announces field 14 with a length, "e"
            // makes that length 101, and far fewer bytes follow. The event is expected all the
            // same.
            router.receiveReply(audited.code, -35, "request", majorEr, minorEr, "reply");
            ASSERT_EQ(sent.size(), 2u) << audited.code;
            EXPECT_EQ(sent[0].kind, "event") << audited.code;
            // The reply's own minor number, -35, must not leak into the event.
            EXPECT_EQ(sent[0].codes, (std::vector<int>{-32, audited.kind})) << audited.code;
            EXPECT_EQ(sent[1],
                      (Sent{"reply", {audited.code, -35, majorEr, minorEr}, {"request", "reply"}}))
                << audited.code;
        }
    }
}

TEST_F(ServiceRouterTest, OtherRepliesPassWithoutAnEvent)
{
    // The first seven codes each lie one below an audited code, such as 36 below 37, so a table
    // entry that is off by one shows up here.
    for (const int code : {36, 6, 9, 39, 45, 52, 55, 63, 65, -1}) {
        sent.clear();
        router.receiveReply(code, 1, "request", 0, 0, "reply");
        EXPECT_EQ(sent, (std::vector<Sent>{{"reply", {code, 1, 0, 0}, {"request", "reply"}}}))
            << code;
    }
}

TEST_F(ServiceRouterTest, AnAuditReportGivesItsEventAndGoesNoFurther)
{
    for (const Audited &audited : auditReports) {
        sent.clear();
        router.receiveRequest(audited.code, 1, "report");
        ASSERT_EQ(sent.size(), 1u) << audited.code;
        EXPECT_EQ(sent[0].kind, "event") << audited.code;
        EXPECT_EQ(sent[0].codes, (std::vector<int>{-32, audited.kind})) << audited.code;
    }
}

TEST_F(ServiceRouterTest, OtherRequestsPassUnchangedWithoutAnEvent)
{
    // 3, 37, 40 and 61 are audited as replies; as requests they must pass, so the two directions
    // need separate tables.
    for (const int code : {-26, -27, -9, -41, -50, -54, 3, 37, 40, 61}) {
        sent.clear();
        router.receiveRequest(code, -36, "request");
        EXPECT_EQ(sent, (std::vector<Sent>{{"request", {code, -36}, {"request"}}})) << code;
    }
}

TEST_F(ServiceRouterTest, TheEventCarriesTheAuditLine)
{
    yvex::data::LogEventExportDocumentToPdfFileRequest report;
    report.mutable_document()->set_document_id(12);
    report.mutable_document()->set_document_name("Budget");
    report.set_size(345);
    std::string bytes;
    ASSERT_TRUE(report.SerializeToString(&bytes));

    router.receiveRequest(-14, 1, bytes);
    router.receiveReply(3, 1, "", 0, 0, "");
    // One event for the report, then an event and the reply itself for code 3.
    ASSERT_EQ(sent.size(), 3u);
    // rfind() with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(sent[0].bytes[0].rfind("CEF:0|", 0), 0u) << sent[0].bytes[0];
    EXPECT_NE(sent[0].bytes[0].find("12"), std::string::npos) << sent[0].bytes[0];
    EXPECT_EQ(sent[1].bytes[0].rfind("CEF:0|", 0), 0u) << sent[1].bytes[0];
}

TEST_F(ServiceRouterTest, ASuppressedLineStillGivesTheEventWithEmptyBytes)
{
    signInWithAudits(0);
    router.receiveReply(37, -35, "request", 0, 0, "reply");
    router.receiveRequest(-20, 1, "report");
    // Suppression empties the text but not the list: each event still carries one string, of
    // length zero.
    EXPECT_EQ(sent, (std::vector<Sent>{{"event", {-32, -37}, {""}},
                                       {"reply", {37, -35, 0, 0}, {"request", "reply"}},
                                       {"event", {-32, -35}, {""}}}));
}

} // namespace
