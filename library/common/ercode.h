#pragma once

#include <string_view>

// Status codes of a reply. A reply carries the pair (majorErcode, minorErcode): (0, 0) is success;
// any other pair the server sent is its status and reason. The minor code is tested only within
// the pairs of the status pair table.

namespace common {

using Ercode = int;

namespace ercode {

inline constexpr Ercode ServiceNoReplyEr = -1;
inline constexpr Ercode NoEr = 0;
inline constexpr Ercode NotExecutedEr = 1;
inline constexpr Ercode DatabaseConnectionEr = 3;
inline constexpr Ercode DatabaseExecuteStatementEr = 4;
inline constexpr Ercode DatabaseInvalidArgumentEr = 5;
inline constexpr Ercode DatabaseNullPointerEr = 6;
inline constexpr Ercode DatabasePrepareStatementEr = 7;
inline constexpr Ercode DatabaseRuntimeEr = 8;
inline constexpr Ercode ProtoParseFromStringEr = 9;
inline constexpr Ercode ProtoSerializeToStringEr = 10;
inline constexpr Ercode ServiceBadDocumentIdEr = 15;
inline constexpr Ercode ServiceBadDocumentKeyIdEr = 19;
inline constexpr Ercode ServiceBadDocumentSysEndEr = 22;
inline constexpr Ercode ServiceBadFolderIdEr = 26;
inline constexpr Ercode ServiceBadFolderKeyIdEr = 30;
inline constexpr Ercode ServiceBadGroupIdEr = 35;
inline constexpr Ercode ServiceBadGroupKeyIdEr = 39;
inline constexpr Ercode ServiceBadIdEr = 44;
inline constexpr Ercode ServiceBadMessageDocumentDocumentIdEr = 45;
inline constexpr Ercode ServiceBadMessageDocumentMessageIdEr = 46;
inline constexpr Ercode ServiceBadMessageFolderIdEr = 49;
inline constexpr Ercode ServiceBadMessageFolderNameEr = 50;
inline constexpr Ercode ServiceBadMessageFolderParentIdEr = 51;
inline constexpr Ercode ServiceBadMessageFolderUserIdEr = 52;
inline constexpr Ercode ServiceBadMessageIdEr = 53;
inline constexpr Ercode ServiceBadMessageSubjectEr = 54;
inline constexpr Ercode ServiceBadMessageTimeDifferentialEr = 55;
inline constexpr Ercode ServiceBadMessageUserIdEr = 57;
inline constexpr Ercode ServiceBadMessageUserMessageIdEr = 58;
inline constexpr Ercode ServiceBadMessageUserUserIdEr = 59;
inline constexpr Ercode ServiceBadNameEr = 60;
inline constexpr Ercode ServiceBadPasswordEr = 61;
inline constexpr Ercode ServiceBadSequenceValueEr = 62;
inline constexpr Ercode ServiceBadServerTimezoneEr = 63;
inline constexpr Ercode ServiceBadSessionIdEr = 64;
inline constexpr Ercode ServiceBadUserGroupGroupIdEr = 70;
inline constexpr Ercode ServiceBadUserGroupIdEr = 71;
inline constexpr Ercode ServiceBadUserIdEr = 72;
inline constexpr Ercode ServiceCannotAllocateMessageBlockEr = 77;
inline constexpr Ercode ServiceDecryptionAuthenticationEr = 78;
inline constexpr Ercode ServiceEncryptionAuthenticationEr = 79;
inline constexpr Ercode ServiceInsertSessionRecordEr = 80;
inline constexpr Ercode ServiceInvalidMajorProtocolEr = 82;
inline constexpr Ercode ServiceInvalidMinorProtocolEr = 83;
inline constexpr Ercode ServiceNoDataFoundEr = 86;
inline constexpr Ercode ServiceNoUserFoundEr = 88;
inline constexpr Ercode ServiceVerifyMessageDatabaseEr = 90;

// The minor codes that mean something, each under its major code.
namespace variant {
namespace NoEr {
inline constexpr Ercode Success = 0;
} // namespace NoEr
namespace NotExecutedEr {
inline constexpr Ercode NotExecuted = 1;
} // namespace NotExecutedEr
namespace ServiceNoReplyEr {
inline constexpr Ercode NoReply = 1;
inline constexpr Ercode Unreadable = 2;
} // namespace ServiceNoReplyEr
} // namespace variant

} // namespace ercode

// True for the success pair (0, 0).
constexpr bool succeeded(Ercode majorErcode, Ercode minorErcode) noexcept
{
    return majorErcode == ercode::NoEr && minorErcode == ercode::variant::NoEr::Success;
}

// True for the pair (-1, 1) that the server component delivers when no answer came (server not
// reached, connection cut or timed out before a whole reply arrived): the request may never have
// reached the server, as opposed to a status pair the server sent.
constexpr bool unanswered(Ercode majorErcode, Ercode minorErcode) noexcept
{
    return majorErcode == ercode::ServiceNoReplyEr &&
           minorErcode == ercode::variant::ServiceNoReplyEr::NoReply;
}

// True for the pair (-1, 2) that the server component delivers when an answer came but could not
// be read: its frame did not decrypt or authenticate, or its lengths were refused (and, for the
// log-on, a reply that did not sign a user on). The server may have acted on the request.
constexpr bool unreadable(Ercode majorErcode, Ercode minorErcode) noexcept
{
    return majorErcode == ercode::ServiceNoReplyEr &&
           minorErcode == ercode::variant::ServiceNoReplyEr::Unreadable;
}

// One row of the status pair table.
struct StatusPair
{
    Ercode majorErcode;
    Ercode minorErcode;
    std::string_view name;
    std::string_view meaning;
};

// One row of the major status table. The console names the major codes it has a log-on message
// for; the audit line's "msg" pair is the translation of auditMessageId in the context
// "ReplyLogEvent", whose English text is auditMessageText.
struct StatusCode
{
    Ercode code;
    std::string_view name;
    bool consoleMessage;
    std::string_view auditMessageId; // empty: the audit line uses the unknown-error text
    std::string_view auditMessageText;
};

namespace ercodetables {
using namespace ercode;
#define DORVANEL_CODE(name) name, #name

// clang-format off
inline constexpr StatusPair statusPairs[] = {
    {NoEr, variant::NoEr::Success, "NoEr", "success; the reply bytes are the reply message"},
    {NotExecutedEr, variant::NotExecutedEr::NotExecuted, "NotExecutedEr",
     "the initial pair of a server transaction: no usable answer came; never delivered on the bus"},
    {ServiceNoReplyEr, variant::ServiceNoReplyEr::NoReply, "ServiceNoReplyEr",
     "the server was unreachable, or its answer was cut short or did not come in time; empty reply bytes"},
    {ServiceNoReplyEr, variant::ServiceNoReplyEr::Unreadable, "ServiceNoReplyEr",
     "an answer came but could not be read (a frame that did not decrypt or authenticate, or whose "
     "lengths were refused; a log-on reply that signed nobody on); empty reply bytes"},
};

inline constexpr StatusCode statusCodes[] = {
    {DORVANEL_CODE(ServiceNoReplyEr), true, "", ""},
    {DORVANEL_CODE(NoEr), true, "", ""},
    {DORVANEL_CODE(DatabaseConnectionEr), true, "", ""},
    {DORVANEL_CODE(DatabaseExecuteStatementEr), true, "DatabaseExecuteStatementErMsg", "database execute statement error"},
    {DORVANEL_CODE(DatabaseInvalidArgumentEr), true, "", ""},
    {DORVANEL_CODE(DatabaseNullPointerEr), true, "", ""},
    {DORVANEL_CODE(DatabasePrepareStatementEr), true, "DatabasePrepareStatementErMsg", "database prepare statement error"},
    {DORVANEL_CODE(DatabaseRuntimeEr), false, "DatabaseRuntimeErMsg", "Database runtime error message."},
    {DORVANEL_CODE(ProtoParseFromStringEr), false, "ProtoParseFromStringErMsg", "proto parse from string error"},
    {DORVANEL_CODE(ProtoSerializeToStringEr), false, "ProtoSerializeToStringErMsg", "proto serialize to string error"},
    {DORVANEL_CODE(ServiceBadDocumentIdEr), false, "ServiceBadDocumentIdErMsg", "service bad document id error"},
    {DORVANEL_CODE(ServiceBadDocumentKeyIdEr), false, "ServiceBadDocumentKeyIdErMsg", "service bad document key id error"},
    {DORVANEL_CODE(ServiceBadDocumentSysEndEr), false, "ServiceBadDocumentSysEndErMsg", "service bad document sys end error"},
    {DORVANEL_CODE(ServiceBadFolderIdEr), false, "ServiceBadFolderIdErMsg", "service bad folder id error"},
    {DORVANEL_CODE(ServiceBadFolderKeyIdEr), false, "ServiceBadFolderKeyIdErMsg", "service bad folder key id error"},
    {DORVANEL_CODE(ServiceBadGroupIdEr), false, "ServiceBadGroupIdErMsg", "service bad group id error"},
    {DORVANEL_CODE(ServiceBadGroupKeyIdEr), false, "ServiceBadGroupKeyIdErMsg", "service bad group key id error"},
    {DORVANEL_CODE(ServiceBadIdEr), false, "ServiceBadIdErMsg", "service bad id error"},
    {DORVANEL_CODE(ServiceBadMessageDocumentDocumentIdEr), false, "ServiceBadMessageDocumentDocumentIdErMsg", "service bad message document document id error"},
    {DORVANEL_CODE(ServiceBadMessageDocumentMessageIdEr), false, "ServiceBadMessageDocumentMessageIdErMsg", "service bad message document message id error"},
    {DORVANEL_CODE(ServiceBadMessageFolderIdEr), false, "ServiceBadMessageFolderIdErMsg", "service bad message folder id error"},
    {DORVANEL_CODE(ServiceBadMessageFolderNameEr), false, "ServiceBadMessageFolderNameErMsg", "service bad message folder name error"},
    {DORVANEL_CODE(ServiceBadMessageFolderParentIdEr), false, "ServiceBadMessageFolderParentIdErMsg", "service bad message folder parent id error"},
    {DORVANEL_CODE(ServiceBadMessageFolderUserIdEr), false, "ServiceBadMessageFolderUserIdErMsg", "service bad message folder user id error"},
    {DORVANEL_CODE(ServiceBadMessageIdEr), false, "ServiceBadMessageIdErMsg", "service bad message id error"},
    {DORVANEL_CODE(ServiceBadMessageSubjectEr), false, "ServiceBadMessageSubjectErMsg", "service bad message subject error"},
    {DORVANEL_CODE(ServiceBadMessageTimeDifferentialEr), false, "ServiceBadMessageTimeDifferentialErMsg", "service bad message time differential error"},
    {DORVANEL_CODE(ServiceBadMessageUserIdEr), false, "ServiceBadMessageUserIdErMsg", "service bad message user id error"},
    {DORVANEL_CODE(ServiceBadMessageUserMessageIdEr), false, "ServiceBadMessageUserMessageIdErMsg", "service bad message user message id error"},
    {DORVANEL_CODE(ServiceBadMessageUserUserIdEr), false, "ServiceBadMessageUserUserIdErMsg", "service bad message user user id error"},
    {DORVANEL_CODE(ServiceBadNameEr), false, "ServiceBadNameErMsg", "service bad name error"},
    {DORVANEL_CODE(ServiceBadPasswordEr), true, "ServiceBadPasswordErMsg", "service bad password error"},
    {DORVANEL_CODE(ServiceBadSequenceValueEr), true, "ServiceBadSequenceValueErMsg", "service bad sequence value error"},
    {DORVANEL_CODE(ServiceBadServerTimezoneEr), false, "ServiceBadServerTimezoneErMsg", "service bad server time zone error"},
    {DORVANEL_CODE(ServiceBadSessionIdEr), false, "ServiceBadSessionIdErMsg", "service bad session id error"},
    {DORVANEL_CODE(ServiceBadUserGroupGroupIdEr), false, "ServiceBadUserGroupGroupIdErMsg", "service bad user group group id error"},
    {DORVANEL_CODE(ServiceBadUserGroupIdEr), false, "ServiceBadUserGroupIdErMsg", "service bad user group id error"},
    {DORVANEL_CODE(ServiceBadUserIdEr), false, "ServiceBadUserIdErMsg", "service bad user id error"},
    {DORVANEL_CODE(ServiceCannotAllocateMessageBlockEr), false, "ServiceCannotAllocateMessageBlockErMsg", "service cannot allocate message block error"},
    {DORVANEL_CODE(ServiceDecryptionAuthenticationEr), true, "ServiceDecryptionAuthenticationErMsg", "service decryption authentication error"},
    {DORVANEL_CODE(ServiceEncryptionAuthenticationEr), true, "ServiceEncryptionAuthenticationErMsg", "service encryption authentication error"},
    {DORVANEL_CODE(ServiceInsertSessionRecordEr), true, "ServiceInsertSessionRecordErMsg", "service insert session record error"},
    {DORVANEL_CODE(ServiceInvalidMajorProtocolEr), true, "ServiceInvalidMajorProtocolErMsg", "service invalid major protocol error"},
    {DORVANEL_CODE(ServiceInvalidMinorProtocolEr), true, "ServiceInvalidMinorProtocolErMsg", "service invalid minor protocol error"},
    {DORVANEL_CODE(ServiceNoDataFoundEr), false, "ServiceNoDataFoundErMsg", "service no data found error"},
    {DORVANEL_CODE(ServiceNoUserFoundEr), true, "ServiceNoUserFoundErMsg", "service no user found error"},
    {DORVANEL_CODE(ServiceVerifyMessageDatabaseEr), false, "ServiceVerifyMessageDatabaseErMsg", "service verify message database error"},
};
// clang-format on

#undef DORVANEL_CODE
} // namespace ercodetables

using ercodetables::statusCodes;
using ercodetables::statusPairs;

// The audit message id and English text of a major status code without one of its own.
inline constexpr std::string_view unknownAuditMessageId = "UnknownErMsg";
inline constexpr std::string_view unknownAuditMessageText = "unknown error";

// The row of a major status code, or nullptr for a code the program does not tell apart.
const StatusCode *statusCode(Ercode majorErcode) noexcept;

// The id of the audit line's "msg" text for a failed reply with this major status code, and its
// English text; the unknown-error id and text for every code without a text of its own.
std::string_view auditMessageId(Ercode majorErcode) noexcept;
std::string_view auditMessageText(Ercode majorErcode) noexcept;

// True when the console has a log-on message of its own for this major status code (any other
// code gets its default message).
bool hasConsoleMessage(Ercode majorErcode) noexcept;

} // namespace common
