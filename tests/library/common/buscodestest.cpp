/*
 * Holds the library's operation, local request, event and status tables to expected rows given as
 * plain numbers and strings. Each table test compares the row counts and then looks up each
 * expected code, so an extra row fails as surely as a missing or altered one. minorsOf() splits an
 * operation's minor codes by route for these comparisons, and schemaDeclares() looks up message
 * names in the schema files, for which DORVANEL_SOURCE_DIR must be set in the environment. The
 * remaining tests pin which codes reach the server, the status pairs and the numeric values of
 * named minor codes. The tests share only constant data and do not depend on their order.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/common/ercode.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"

// The bus code tables checked row by row against the protocol's own tables, written out here
// independently of the code under test.

namespace {

using common::Evcode;
using common::Opcode;
using common::Route;

// One expected row of common::serverOperations. A change to the protocol has to be made both there
// and in the table below, otherwise the test for it fails.
struct ServerOperationCase
{
    // The major code, by which the row is looked up.
    Opcode code;
    const char *name;
    const char *request; // "" when there is none
    const char *reply;
    // Minor codes sent over the bus, in the order of the variants in the library's row: the lists
    // are compared element by element, so {1, -48} and {-48, 1} differ.
    std::vector<Opcode> busMinors;
    // Minor codes of the direct route, also in order. A number may stand in both lists, as 1 does
    // for SelectUser.
    std::vector<Opcode> directMinors;
    // Expected from replyAuditKind(), where a missing value is read as 0. That works only as long
    // as 0 is no audit kind itself.
    Evcode auditKind; // 0: not audited
};

// clang-format off
const ServerOperationCase serverOperationCases[] = {
    {3, "AuthenticateUser", "AuthenticateUserRequest", "AuthenticateUserReply", {1}, {}, -2},
    {4, "TerminateUserSession", "", "", {1}, {}, -45},
    {6, "DeleteDocumentKey", "DeleteDocumentKeyRequest", "DeleteDocumentKeyReply", {1}, {}, 0},
    {7, "DeleteDocument", "DeleteDocumentRequest", "DeleteDocumentReply", {1}, {}, -8},
    {8, "DeleteDocumentWebpage", "DeleteDocumentWebpageRequest", "DeleteDocumentWebpageReply", {1}, {}, 0},
    {9, "DeleteFolderKey", "DeleteFolderKeyRequest", "", {1}, {}, 0},
    {10, "DeleteFolder", "DeleteFolderRequest", "DeleteFolderReply", {1}, {}, -11},
    {13, "DeleteMessageDocument", "DeleteMessageDocumentRequest", "DeleteMessageDocumentReply", {1}, {}, -14},
    {14, "DeleteMessageFolder", "DeleteMessageFolderRequest", "DeleteMessageFolderReply", {1}, {}, 0},
    {15, "DeleteMessage", "DeleteMessageRequest", "DeleteMessageReply", {1}, {}, -15},
    {16, "DeleteMessageUser", "DeleteMessageUserRequest", "DeleteMessageUserReply", {1}, {}, -16},
    {17, "DeleteUserGroup", "DeleteUserGroupRequest", "DeleteUserGroupReply", {1}, {}, 0},
    {18, "DeleteUserGroupUser", "DeleteUserGroupUserRequest", "DeleteUserGroupUserReply", {1}, {}, 0},
    {20, "InsertDictionary", "InsertDictionaryRequest", "", {}, {1}, 0},
    {21, "InsertDocumentKey", "InsertDocumentKeyRequest", "InsertDocumentKeyReply", {1}, {}, -23},
    {22, "InsertDocument", "InsertDocumentRequest", "InsertDocumentReply", {1, -48}, {}, -22},
    {23, "InsertDocumentWebpage", "InsertDocumentWebpageRequest", "", {1}, {}, 0},
    {24, "InsertFolderKey", "InsertFolderKeyRequest", "InsertFolderKeyReply", {1}, {}, -25},
    {25, "InsertFolder", "InsertFolderRequest", "InsertFolderReply", {1}, {}, -24},
    {28, "InsertMessageDocument", "InsertMessageDocumentRequest", "InsertMessageDocumentReply", {1}, {}, -28},
    {29, "InsertMessageFolder", "InsertMessageFolderRequest", "InsertMessageFolderReply", {1}, {}, 0},
    {30, "InsertMessage", "InsertMessageRequest", "InsertMessageReply", {1}, {}, -29},
    {31, "InsertMessageUser", "InsertMessageUserRequest", "InsertMessageUserReply", {1}, {}, -30},
    {32, "InsertUserGroup", "InsertUserGroupRequest", "InsertUserGroupReply", {1}, {}, 0},
    {33, "InsertUserGroupUser", "InsertUserGroupUserRequest", "InsertUserGroupUserReply", {1}, {}, 0},
    {35, "SelectDictionary", "SelectDictionaryRequest", "SelectDictionaryReply", {}, {1}, 0},
    {36, "SelectDocumentKey", "SelectDocumentKeyRequest", "SelectDocumentKeyReply", {-35, -34, -5}, {-27, 1}, 0},
    {37, "SelectDocument", "SelectDocumentRequest", "SelectDocumentReply", {-38, -35}, {-49, -4, 1}, -37},
    {38, "SelectDocumentWebpage", "SelectDocumentWebpageRequest", "SelectDocumentWebpageReply", {}, {1}, 0},
    {39, "SelectFolderKey", "SelectFolderKeyRequest", "SelectFolderKeyReply", {-37, -6}, {-28, 1}, 0},
    {40, "SelectFolder", "SelectFolderRequest", "SelectFolderReply", {-38}, {1}, -39},
    {41, "SelectGroupKey", "SelectGroupKeyRequest", "SelectGroupKeyReply", {1}, {1}, 0},
    {44, "SelectMessageDocument", "SelectMessageDocumentRequest", "SelectMessageDocumentReply", {}, {1}, 0},
    {45, "SelectMessageFolder", "SelectMessageFolderRequest", "SelectMessageFolderReply", {1}, {}, 0},
    {46, "SelectMessage", "SelectMessageRequest", "SelectMessageReply", {1}, {1}, -43},
    {47, "SelectMessageUser", "SelectMessageUserRequest", "SelectMessageUserReply", {1}, {1}, 0},
    {48, "SelectUserGroup", "SelectUserGroupRequest", "SelectUserGroupReply", {}, {1}, 0},
    {49, "SelectUserGroupUser", "SelectUserGroupUserRequest", "SelectUserGroupUserReply", {}, {1}, 0},
    {50, "SelectUser", "SelectUserRequest", "SelectUserReply", {1}, {1}, -44},
    {52, "UpdateDocumentKey", "UpdateDocumentKeyRequest", "UpdateDocumentKeyReply", {1, -33}, {}, 0},
    {53, "UpdateDocument", "UpdateDocumentRequest", "UpdateDocumentReply", {1, -1, -45, -22}, {}, -48},
    {54, "UpdateDocumentWebpage", "UpdateDocumentWebpageRequest", "UpdateDocumentWebpageReply", {1}, {}, 0},
    {55, "UpdateFolderKey", "UpdateFolderKeyRequest", "UpdateFolderKeyReply", {1}, {}, 0},
    {56, "UpdateFolder", "UpdateFolderRequest", "UpdateFolderReply", {-46, -23}, {}, -52},
    {60, "UpdateMessageFolder", "UpdateMessageFolderRequest", "UpdateMessageFolderReply", {1}, {}, 0},
    {61, "UpdateMessage", "UpdateMessageRequest", "UpdateMessageReply", {1, -25}, {}, -60},
    {62, "UpdateMessageUser", "UpdateMessageUserRequest", "UpdateMessageUserReply", {-25}, {}, 0},
    {63, "UpdateUserGroup", "UpdateUserGroupRequest", "UpdateUserGroupReply", {1}, {}, 0},
    {65, "UpdateUser", "UpdateUserRequest", "UpdateUserReply", {}, {1}, 0},
};

// One expected row of common::localRequests. There are no minor codes here, and the audit kind
// belongs to the request instead of a reply.
struct LocalRequestCase
{
    Opcode code;
    const char *name;
    // For example -12 is audited as -6, while -9 has no audit kind and is written as 0.
    Evcode auditKind; // 0: not audited
};

// All codes here are negative and those of the server operations above are positive, so the two
// tables cannot share a code.
const LocalRequestCase localRequestCases[] = {
    {-9, "LoadUrl", 0},
    {-12, "LogEventCopyDocumentToClipboard", -6},
    {-13, "LogEventCopyMessageToClipboard", -7},
    {-14, "LogEventExportDocumentToPdfFile", -18},
    {-15, "LogEventExportDocumentToTextFile", -19},
    {-16, "LogEventExportMessageToPdfFile", -20},
    {-17, "LogEventExportMessageToTextFile", -21},
    {-18, "LogEventPasteDocumentFromClipboard", -33},
    {-19, "LogEventPasteMessageFromClipboard", -34},
    {-20, "LogEventPrintDocument", -35},
    {-21, "LogEventPrintMessage", -36},
    {-26, "NewDocumentBrowser", 0},
    {-27, "NewDocumentKeys", 0},
    {-28, "NewFolderKeys", 0},
    {-29, "NewMessageBrowser", 0},
    {-31, "NewUserGroupBrowser", 0},
    {-32, "NewWebBrowser", 0},
    {-41, "OpenMessageEditor", 0},
    {-43, "OpenMessageReader", 0},
    {-50, "StartClock", 0},
    {-51, "StopClock", 0},
    {-54, "DocumentEditorOptions", 0},
    {-63, "WebBrowserOptions", 0},
};

// One expected row of common::eventCodes. The minorIsKind flag has no column because the test
// derives it from the code.
struct EventCase
{
    Evcode code;
    const char *name;
};

const EventCase eventCases[] = {
    {-1, "OpenConsole"},
    {-3, "Timeout"},
    {-32, "LogEventLine"},
    {-47, "UpdateDocumentEditorOptions"},
    {-64, "UpdateWebBrowserOptions"},
};

// One expected row of common::statusCodes, along with what the console and audit lookups should
// answer for its code.
struct StatusCase
{
    common::Ercode code;
    const char *name;
    // Independent of the audit columns: code 3 has a console message but no audit text of its own,
    // and code 8 is the other way round.
    bool console;
    // Also decides whether auditText is used at all: when this is empty, the test expects the
    // fallback id and text and ignores the next column.
    const char *auditId; // "" when the audit line uses the unknown-error text
    // Compared exactly, including case and punctuation. The text of code 8 starts with a capital
    // and ends with a full stop, unlike its neighbours.
    const char *auditText;
};

// Five rows have no audit id: -1, 0, 3, 5 and 6. They are known codes with a name, yet their audit
// line reads the same as that of an unknown code.
const StatusCase statusCases[] = {
    {-1, "ServiceNoReplyEr", true, "", ""},
    {0, "NoEr", true, "", ""},
    {3, "DatabaseConnectionEr", true, "", ""},
    {4, "DatabaseExecuteStatementEr", true, "DatabaseExecuteStatementErMsg", "database execute statement error"},
    {5, "DatabaseInvalidArgumentEr", true, "", ""},
    {6, "DatabaseNullPointerEr", true, "", ""},
    {7, "DatabasePrepareStatementEr", true, "DatabasePrepareStatementErMsg", "database prepare statement error"},
    {8, "DatabaseRuntimeEr", false, "DatabaseRuntimeErMsg", "Database runtime error message."},
    {9, "ProtoParseFromStringEr", false, "ProtoParseFromStringErMsg", "proto parse from string error"},
    {10, "ProtoSerializeToStringEr", false, "ProtoSerializeToStringErMsg", "proto serialize to string error"},
    {15, "ServiceBadDocumentIdEr", false, "ServiceBadDocumentIdErMsg", "service bad document id error"},
    {19, "ServiceBadDocumentKeyIdEr", false, "ServiceBadDocumentKeyIdErMsg", "service bad document key id error"},
    {22, "ServiceBadDocumentSysEndEr", false, "ServiceBadDocumentSysEndErMsg", "service bad document sys end error"},
    {26, "ServiceBadFolderIdEr", false, "ServiceBadFolderIdErMsg", "service bad folder id error"},
    {30, "ServiceBadFolderKeyIdEr", false, "ServiceBadFolderKeyIdErMsg", "service bad folder key id error"},
    {35, "ServiceBadGroupIdEr", false, "ServiceBadGroupIdErMsg", "service bad group id error"},
    {39, "ServiceBadGroupKeyIdEr", false, "ServiceBadGroupKeyIdErMsg", "service bad group key id error"},
    {44, "ServiceBadIdEr", false, "ServiceBadIdErMsg", "service bad id error"},
    {45, "ServiceBadMessageDocumentDocumentIdEr", false, "ServiceBadMessageDocumentDocumentIdErMsg", "service bad message document document id error"},
    {46, "ServiceBadMessageDocumentMessageIdEr", false, "ServiceBadMessageDocumentMessageIdErMsg", "service bad message document message id error"},
    {49, "ServiceBadMessageFolderIdEr", false, "ServiceBadMessageFolderIdErMsg", "service bad message folder id error"},
    {50, "ServiceBadMessageFolderNameEr", false, "ServiceBadMessageFolderNameErMsg", "service bad message folder name error"},
    {51, "ServiceBadMessageFolderParentIdEr", false, "ServiceBadMessageFolderParentIdErMsg", "service bad message folder parent id error"},
    {52, "ServiceBadMessageFolderUserIdEr", false, "ServiceBadMessageFolderUserIdErMsg", "service bad message folder user id error"},
    {53, "ServiceBadMessageIdEr", false, "ServiceBadMessageIdErMsg", "service bad message id error"},
    {54, "ServiceBadMessageSubjectEr", false, "ServiceBadMessageSubjectErMsg", "service bad message subject error"},
    {55, "ServiceBadMessageTimeDifferentialEr", false, "ServiceBadMessageTimeDifferentialErMsg", "service bad message time differential error"},
    {57, "ServiceBadMessageUserIdEr", false, "ServiceBadMessageUserIdErMsg", "service bad message user id error"},
    {58, "ServiceBadMessageUserMessageIdEr", false, "ServiceBadMessageUserMessageIdErMsg", "service bad message user message id error"},
    {59, "ServiceBadMessageUserUserIdEr", false, "ServiceBadMessageUserUserIdErMsg", "service bad message user user id error"},
    {60, "ServiceBadNameEr", false, "ServiceBadNameErMsg", "service bad name error"},
    {61, "ServiceBadPasswordEr", true, "ServiceBadPasswordErMsg", "service bad password error"},
    {62, "ServiceBadSequenceValueEr", true, "ServiceBadSequenceValueErMsg", "service bad sequence value error"},
    {63, "ServiceBadServerTimezoneEr", false, "ServiceBadServerTimezoneErMsg", "service bad server time zone error"},
    {64, "ServiceBadSessionIdEr", false, "ServiceBadSessionIdErMsg", "service bad session id error"},
    {70, "ServiceBadUserGroupGroupIdEr", false, "ServiceBadUserGroupGroupIdErMsg", "service bad user group group id error"},
    {71, "ServiceBadUserGroupIdEr", false, "ServiceBadUserGroupIdErMsg", "service bad user group id error"},
    {72, "ServiceBadUserIdEr", false, "ServiceBadUserIdErMsg", "service bad user id error"},
    {77, "ServiceCannotAllocateMessageBlockEr", false, "ServiceCannotAllocateMessageBlockErMsg", "service cannot allocate message block error"},
    {78, "ServiceDecryptionAuthenticationEr", true, "ServiceDecryptionAuthenticationErMsg", "service decryption authentication error"},
    {79, "ServiceEncryptionAuthenticationEr", true, "ServiceEncryptionAuthenticationErMsg", "service encryption authentication error"},
    {80, "ServiceInsertSessionRecordEr", true, "ServiceInsertSessionRecordErMsg", "service insert session record error"},
    {82, "ServiceInvalidMajorProtocolEr", true, "ServiceInvalidMajorProtocolErMsg", "service invalid major protocol error"},
    {83, "ServiceInvalidMinorProtocolEr", true, "ServiceInvalidMinorProtocolErMsg", "service invalid minor protocol error"},
    {86, "ServiceNoDataFoundEr", false, "ServiceNoDataFoundErMsg", "service no data found error"},
    {88, "ServiceNoUserFoundEr", true, "ServiceNoUserFoundErMsg", "service no user found error"},
    {90, "ServiceVerifyMessageDatabaseEr", false, "ServiceVerifyMessageDatabaseErMsg", "service verify message database error"},
};
// clang-format on

std::vector<Opcode> minorsOf(const common::ServerOperation &row, Route route)
{
    // Keeps the order of the row and skips variants whose minor code is 0. For SelectDocument the
    // bus route gives {-38, -35} and the direct route {-49, -4, 1}; a route without variants gives
    // an empty list, which the tests read as "not sent this way".
    std::vector<Opcode> minors;
    for (const common::VariantUse &use : row.variants)
        if (use.minorOpcode != 0 && use.route == route)
            minors.push_back(use.minorOpcode);
    return minors;
}

// True when the schema directory holds the message under its file name.
bool schemaDeclares(const std::string &message)
{
    // The file name is the message name in lower case with "3.proto" added: AuthenticateUserReply
    // is looked for in authenticateuserreply3.proto.
    std::string file = message;
    // std::tolower() is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(file.begin(), file.end(), file.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The environment variable must be set, because a std::string cannot be made from the null
    // pointer that getenv() returns otherwise.
    std::ifstream in(std::string(std::getenv("DORVANEL_SOURCE_DIR")) + "/schema/" + file +
                     "3.proto");
    // A file that cannot be opened leaves the text empty, so a missing schema file gives false
    // just like a missing declaration.
    std::stringstream text;
    text << in.rdbuf();
    // The space and brace after the name make it match as a whole: "message SelectUser {" is not
    // found in "message SelectUserGroup {". The declaration must be laid out with exactly these
    // single spaces.
    return text.str().find("message " + message + " {") != std::string::npos;
}

// Checks each operation in both directions: its row has the expected content, and the codes that
// belong to no operation are refused.
TEST(BusCodes, ServerOperationsMatchTheProtocolTable)
{
    // Together with the lookups below this rules out surplus rows, which a search for the expected
    // codes alone would not notice.
    EXPECT_EQ(std::size(common::serverOperations), std::size(serverOperationCases));
    for (const ServerOperationCase &expected : serverOperationCases) {
        SCOPED_TRACE(expected.name);
        const common::ServerOperation *row = common::serverOperation(expected.code);
        // Must be an ASSERT, since the row is dereferenced from here on.
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(common::isServerOperation(expected.code));
        // The expected side is a C string, but the row's side is a string class, so the characters
        // are compared and not the pointers.
        EXPECT_EQ(row->name, expected.name);
        EXPECT_EQ(row->requestMessage, expected.request);
        EXPECT_EQ(row->replyMessage, expected.reply);
        EXPECT_EQ(minorsOf(*row, Route::Bus), expected.busMinors);
        EXPECT_EQ(minorsOf(*row, Route::Direct), expected.directMinors);
        // value_or(0) turns "no audit kind" into the 0 of the table: DeleteDocument, code 7, must
        // give -8, and DeleteDocumentKey, code 6, must give nothing.
        EXPECT_EQ(common::replyAuditKind(expected.code).value_or(0), expected.auditKind);
        // Server operations are audited by their reply. A kind on the request side as well would
        // give one operation two audit kinds.
        EXPECT_FALSE(common::requestAuditKind(expected.code).has_value());
        // An empty name means there is no such message and passes; TerminateUserSession has
        // neither. Any other name must be declared in the schema, which catches a spelling mistake
        // made in both tables.
        for (const std::string_view message : {row->requestMessage, row->replyMessage})
            EXPECT_TRUE(message.empty() || schemaDeclares(std::string(message))) << message;
    }
    // Lists each gap in the expected codes between 3 and 65, and a few numbers on either side. A
    // new operation that takes one of these codes must be removed from the list.
    for (const Opcode unused :
         {-3, 0, 1, 2, 5, 11, 12, 19, 26, 27, 34, 42, 43, 51, 57, 58, 59, 64, 66})
        EXPECT_FALSE(common::isServerOperation(unused)) << unused;
}

// The counterpart for requests that are not server operations: an audit kind may come from the
// request but not from a reply, and isServerOperation() must refuse the code.
TEST(BusCodes, LocalRequestsMatchTheProtocolTable)
{
    EXPECT_EQ(std::size(common::localRequests), std::size(localRequestCases));
    for (const LocalRequestCase &expected : localRequestCases) {
        SCOPED_TRACE(expected.name);
        const common::LocalRequest *row = common::localRequest(expected.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, expected.name);
        // For example LogEventPrintDocument, code -20, must give -35, and StartClock, code -50,
        // must give no kind.
        EXPECT_EQ(common::requestAuditKind(expected.code).value_or(0), expected.auditKind);
        EXPECT_FALSE(common::replyAuditKind(expected.code).has_value());
        EXPECT_FALSE(common::isServerOperation(expected.code));
        // The expected table has no column for the request message, so this checks only that a
        // name, where there is one, is declared in the schema.
        EXPECT_TRUE(row->requestMessage.empty() || schemaDeclares(std::string(row->requestMessage)))
            << row->requestMessage;
    }
}

// Being a server operation and reaching the server are different questions. Codes 5, 42, 51 and 64
// have no operation row but are let through, while 38 and 44 have rows and are dropped. The upper
// end lies between 64 and 65, and UpdateUser, code 65, has only a direct minor. The first loop is
// an implication: an operation with no bus minor, such as InsertDictionary, passes whatever
// reachesServer() says.
TEST(BusCodes, ServerComponentCarriesOnlyBusServerCodes)
{
    // Every operation sent over the bus reaches the server...
    for (const common::ServerOperation &row : common::serverOperations)
        EXPECT_TRUE(minorsOf(row, Route::Bus).empty() || common::reachesServer(row.code))
            << row.name;
    // ...codes without a sender in the range are taken like any other...
    for (const Opcode taken : {5, 42, 51, 64})
        EXPECT_TRUE(common::reachesServer(taken)) << taken;
    // ...and these never do: local codes, codes below and above the range, the direct-only
    // SelectDocumentWebpage and SelectMessageDocument, and the unsent codes that are dropped.
    for (const Opcode dropped :
         {-50, -12, 0, 1, 2, 38, 44, 65, 66, 11, 12, 19, 26, 27, 34, 43, 57, 58, 59})
        EXPECT_FALSE(common::reachesServer(dropped)) << dropped;
}

// Events are looked up by code as in the other tables, with one extra rule about how the minor
// code is read.
TEST(BusCodes, EventsMatchTheProtocolTable)
{
    EXPECT_EQ(std::size(common::eventCodes), std::size(eventCases));
    for (const EventCase &expected : eventCases) {
        const common::EventCode *row = common::eventCode(expected.code);
        ASSERT_NE(row, nullptr) << expected.name;
        EXPECT_EQ(row->name, expected.name);
        // Only LogEventLine, code -32, carries an audit kind as its minor code; for the other four
        // events the flag must be false.
        EXPECT_EQ(row->minorIsKind, expected.code == common::evcode::LogEventLine);
    }
    // The number -2 does occur as the audit kind of AuthenticateUser, but a kind is not an event
    // of its own, so the lookup finds nothing.
    EXPECT_EQ(common::eventCode(-2), nullptr);
}

// Covers the row itself and the three lookups built on the code: console message, audit id and
// audit text.
TEST(BusCodes, StatusCodesMatchTheProtocolTable)
{
    EXPECT_EQ(std::size(common::statusCodes), std::size(statusCases));
    for (const StatusCase &expected : statusCases) {
        SCOPED_TRACE(expected.name);
        const common::StatusCode *row = common::statusCode(expected.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, expected.name);
        EXPECT_EQ(common::hasConsoleMessage(expected.code), expected.console);
        // Code 3 has an empty audit id, so "UnknownErMsg" and "unknown error" are expected. Code 4
        // has one, so its own id and text are.
        const bool own = *expected.auditId != '\0';
        EXPECT_EQ(common::auditMessageId(expected.code), own ? expected.auditId : "UnknownErMsg");
        EXPECT_EQ(common::auditMessageText(expected.code),
                  own ? expected.auditText : "unknown error");
    }
    // Codes without a row get the same fallback text as rows without an audit message, so a caller
    // need not check a code before asking for its text.
    for (const common::Ercode other : {1, 2, 11, 91, -2})
        EXPECT_EQ(common::auditMessageText(other), "unknown error") << other;
    EXPECT_FALSE(common::hasConsoleMessage(1));
}

// Success takes both halves: a major code of 0 with a minor of 5 is still a failure.
TEST(BusCodes, StatusPairs)
{
    EXPECT_TRUE(common::succeeded(0, 0));
    EXPECT_FALSE(common::succeeded(0, 5));
    EXPECT_FALSE(common::succeeded(1, 1));
    EXPECT_FALSE(common::succeeded(-1, 1));
    EXPECT_FALSE(common::succeeded(-1, 2));
    // An ASSERT because the loop below reads statusPairs by index and would run past the end of a
    // shorter table.
    ASSERT_EQ(std::size(common::statusPairs), 4U);
    // Compared position by position, so the order of the pairs is fixed too, with the successful
    // pair first.
    const std::pair<int, int> pairs[] = {{0, 0}, {1, 1}, {-1, 1}, {-1, 2}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        EXPECT_EQ(common::statusPairs[i].majorErcode, pairs[i].first);
        EXPECT_EQ(common::statusPairs[i].minorErcode, pairs[i].second);
    }
}

// A minor code means nothing without its major, so code that handles one must look at the major
// first. The named constants are checked against literal numbers here because the table tests
// compare only numbers and would not notice two names being swapped.
TEST(BusCodes, MinorCodesAreScopedByTheirMajor)
{
    namespace v = common::opcode::variant;
    // The same number under two majors, and two numbers under one major.
    EXPECT_EQ(v::SelectDocumentKey::OpenDocumentEditor, -35);
    // Same number as in the line above, but under major 37 instead of 36; the expected rows of
    // both operations list it as a bus minor.
    EXPECT_EQ(v::SelectDocument::OpenDocumentEditors, -35);
    // Shared by majors 61 and 62, where moving is -25 in both.
    EXPECT_EQ(v::UpdateMessage::Move, -25);
    EXPECT_EQ(v::UpdateMessageUser::Move, -25);
    // These three and the 1 in its expected row make up the bus minors of UpdateDocument, major
    // 53. Swapping Rename and Move would leave that row unchanged and fail only here.
    EXPECT_EQ(v::UpdateDocument::Rename, -45);
    EXPECT_EQ(v::UpdateDocument::Move, -22);
    EXPECT_EQ(v::UpdateDocument::SaveOnClose, -1);
    // UpdateFolder has its own numbers for the same two actions: -46 and -23, against -45 and -22
    // for a document.
    EXPECT_EQ(v::UpdateFolder::Rename, -46);
    EXPECT_EQ(v::UpdateFolder::Move, -23);
    EXPECT_EQ(v::InsertDocument::Restore, -48);
    // Belongs to a local request, whose expected table has no minor codes, so its value is pinned
    // only here.
    EXPECT_EQ(v::NewDocumentBrowser::OpenFolderKeys, -36);
    // An event code, so it does not clash with the -36 above. It is the audit kind expected for
    // the local request LogEventPrintMessage, code -21.
    EXPECT_EQ(common::evcode::variant::LogEventLine::PrintMessage, -36);
}

} // namespace
