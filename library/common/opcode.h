#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "library/common/evcode.h"

// Request codes of the component bus. A request is (majorOpcode, minorOpcode, request bytes).
//
// A positive major code is a server operation: its request bytes are the schema message named
// after the code followed by "Request", its reply the one followed by "Reply" (the table says
// where none exists). A negative major code is a local request that never reaches the server and
// gets no reply. The minor code is 1 for the plain operation; other values mark a variant (which
// window acts on the reply, or what the operation does) and mean something only under their major
// code: the same number stands for different things under different majors.

namespace common {

using Opcode = int;

namespace opcode {

// Server operations.
inline constexpr Opcode AuthenticateUser = 3;
inline constexpr Opcode TerminateUserSession = 4;
inline constexpr Opcode DeleteDocumentKey = 6;
inline constexpr Opcode DeleteDocument = 7;
inline constexpr Opcode DeleteDocumentWebpage = 8;
inline constexpr Opcode DeleteFolderKey = 9;
inline constexpr Opcode DeleteFolder = 10;
inline constexpr Opcode DeleteMessageDocument = 13;
inline constexpr Opcode DeleteMessageFolder = 14;
inline constexpr Opcode DeleteMessage = 15;
inline constexpr Opcode DeleteMessageUser = 16;
inline constexpr Opcode DeleteUserGroup = 17;
inline constexpr Opcode DeleteUserGroupUser = 18;
inline constexpr Opcode InsertDictionary = 20;
inline constexpr Opcode InsertDocumentKey = 21;
inline constexpr Opcode InsertDocument = 22;
inline constexpr Opcode InsertDocumentWebpage = 23;
inline constexpr Opcode InsertFolderKey = 24;
inline constexpr Opcode InsertFolder = 25;
inline constexpr Opcode InsertMessageDocument = 28;
inline constexpr Opcode InsertMessageFolder = 29;
inline constexpr Opcode InsertMessage = 30;
inline constexpr Opcode InsertMessageUser = 31;
inline constexpr Opcode InsertUserGroup = 32;
inline constexpr Opcode InsertUserGroupUser = 33;
inline constexpr Opcode SelectDictionary = 35;
inline constexpr Opcode SelectDocumentKey = 36;
inline constexpr Opcode SelectDocument = 37;
inline constexpr Opcode SelectDocumentWebpage = 38;
inline constexpr Opcode SelectFolderKey = 39;
inline constexpr Opcode SelectFolder = 40;
inline constexpr Opcode SelectGroupKey = 41;
inline constexpr Opcode SelectMessageDocument = 44;
inline constexpr Opcode SelectMessageFolder = 45;
inline constexpr Opcode SelectMessage = 46;
inline constexpr Opcode SelectMessageUser = 47;
inline constexpr Opcode SelectUserGroup = 48;
inline constexpr Opcode SelectUserGroupUser = 49;
inline constexpr Opcode SelectUser = 50;
inline constexpr Opcode UpdateDocumentKey = 52;
inline constexpr Opcode UpdateDocument = 53;
inline constexpr Opcode UpdateDocumentWebpage = 54;
inline constexpr Opcode UpdateFolderKey = 55;
inline constexpr Opcode UpdateFolder = 56;
inline constexpr Opcode UpdateMessageFolder = 60;
inline constexpr Opcode UpdateMessage = 61;
inline constexpr Opcode UpdateMessageUser = 62;
inline constexpr Opcode UpdateUserGroup = 63;
inline constexpr Opcode UpdateUser = 65;

// Local requests.
inline constexpr Opcode LoadUrl = -9;
inline constexpr Opcode LogEventCopyDocumentToClipboard = -12;
inline constexpr Opcode LogEventCopyMessageToClipboard = -13;
inline constexpr Opcode LogEventExportDocumentToPdfFile = -14;
inline constexpr Opcode LogEventExportDocumentToTextFile = -15;
inline constexpr Opcode LogEventExportMessageToPdfFile = -16;
inline constexpr Opcode LogEventExportMessageToTextFile = -17;
inline constexpr Opcode LogEventPasteDocumentFromClipboard = -18;
inline constexpr Opcode LogEventPasteMessageFromClipboard = -19;
inline constexpr Opcode LogEventPrintDocument = -20;
inline constexpr Opcode LogEventPrintMessage = -21;
inline constexpr Opcode NewDocumentBrowser = -26;
inline constexpr Opcode NewDocumentKeys = -27;
inline constexpr Opcode NewFolderKeys = -28;
inline constexpr Opcode NewMessageBrowser = -29;
inline constexpr Opcode NewUserGroupBrowser = -31;
inline constexpr Opcode NewWebBrowser = -32;
inline constexpr Opcode OpenMessageEditor = -41;
inline constexpr Opcode OpenMessageReader = -43;
inline constexpr Opcode StartClock = -50;
inline constexpr Opcode StopClock = -51;
inline constexpr Opcode DocumentEditorOptions = -54;
inline constexpr Opcode WebBrowserOptions = -63;

// Minor codes, each under the major code it belongs to.
namespace variant {

// The plain operation; the minor code of every request not listed below.
inline constexpr Opcode Plain = 1;

namespace InsertDocument {
inline constexpr Opcode Restore = -48; // restore a deleted document
} // namespace InsertDocument

namespace SelectDocumentKey {
inline constexpr Opcode OpenDocumentEditor = -35;   // open the key's document in an editor
inline constexpr Opcode OpenDocumentKeyring = -34;  // open the document keyring of the document
inline constexpr Opcode ListInDocumentBrowser = -5; // list document keys in the sending browser
inline constexpr Opcode DocumentKeysWindow = -27;   // direct: the document keys window
} // namespace SelectDocumentKey

namespace SelectDocument {
inline constexpr Opcode FillDocumentBrowserFolder = -38; // fill a folder in the sending browser
inline constexpr Opcode OpenDocumentEditors = -35;       // open the documents in editors
inline constexpr Opcode RevisionHistory = -49;           // direct: revision history list
inline constexpr Opcode RevisionText = -4;               // direct: text of one revision
} // namespace SelectDocument

namespace SelectFolderKey {
inline constexpr Opcode OpenFolderKeyring = -37;    // open the folder keyring of the folder
inline constexpr Opcode ListInDocumentBrowser = -6; // list folder keys in the sending browser
inline constexpr Opcode FolderKeysWindow = -28;     // direct: the folder keys window
} // namespace SelectFolderKey

namespace SelectFolder {
inline constexpr Opcode FillDocumentBrowserFolder = -38; // fill a folder in the sending browser
} // namespace SelectFolder

namespace UpdateDocumentKey {
inline constexpr Opcode ClearNewKeyBit =
    -33; // the opened key again with bit 0 of its properties cleared
} // namespace UpdateDocumentKey

namespace UpdateDocument {
inline constexpr Opcode SaveOnClose = -1; // save while the editor closes
inline constexpr Opcode Rename = -45;
inline constexpr Opcode Move = -22;
} // namespace UpdateDocument

namespace UpdateFolder {
inline constexpr Opcode Rename = -46;
inline constexpr Opcode Move = -23;
} // namespace UpdateFolder

namespace UpdateMessage {
inline constexpr Opcode Move = -25;
} // namespace UpdateMessage

namespace UpdateMessageUser {
inline constexpr Opcode Move = -25;
} // namespace UpdateMessageUser

namespace NewDocumentBrowser {
inline constexpr Opcode OpenFolderKeys = -36; // one browser per folder key of the request
} // namespace NewDocumentBrowser

} // namespace variant
} // namespace opcode

// How a server operation travels: over the bus through the server component (its reply comes back
// over the bus and may be audited), or as a direct transaction of a window, dialog or wizard that
// reads the reply in place (no bus, no audit).
enum class Route : unsigned char
{
    Bus,
    Direct
};

// One minor code a server operation is sent with, and its route. Unused slots hold minor code 0.
struct VariantUse
{
    Opcode minorOpcode = 0;
    Route route = Route::Bus;
};

// One row of the server operation table.
struct ServerOperation
{
    Opcode code;
    std::string_view name;
    std::string_view requestMessage; // empty: the request bytes are empty
    std::string_view replyMessage;   // empty: there is no reply message
    std::array<VariantUse, 5> variants;
    std::optional<Evcode> auditKind; // the minor of the LogEventLine event made from the reply
};

// One row of the local request table.
struct LocalRequest
{
    Opcode code;
    std::string_view name;
    // The schema message of the request bytes; empty when the bytes are empty or plain text (the
    // URL of LoadUrl). NewDocumentBrowser carries it only with its OpenFolderKeys variant.
    std::string_view requestMessage;
    std::optional<Evcode> auditKind; // set: the service router audits it and it goes no further
};

// The tables are written with short names: the codes' own names, "v" for the minor codes, "kind"
// for the audit kinds.
namespace opcodetables {
using namespace opcode;
namespace v = opcode::variant;
namespace kind = evcode::variant::LogEventLine;
using v::Plain;
inline constexpr Route Bus = Route::Bus;
inline constexpr Route Direct = Route::Direct;
#define DORVANEL_CODE(name) name, #name

// clang-format off
inline constexpr ServerOperation serverOperations[] = {
    {DORVANEL_CODE(AuthenticateUser), "AuthenticateUserRequest", "AuthenticateUserReply",
     {{{Plain, Bus}}}, kind::AuthenticateUser},
    {DORVANEL_CODE(TerminateUserSession), "", "",
     {{{Plain, Bus}}}, kind::TerminateUserSession},
    {DORVANEL_CODE(DeleteDocumentKey), "DeleteDocumentKeyRequest", "DeleteDocumentKeyReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(DeleteDocument), "DeleteDocumentRequest", "DeleteDocumentReply",
     {{{Plain, Bus}}}, kind::DeleteDocument},
    {DORVANEL_CODE(DeleteDocumentWebpage), "DeleteDocumentWebpageRequest", "DeleteDocumentWebpageReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(DeleteFolderKey), "DeleteFolderKeyRequest", "",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(DeleteFolder), "DeleteFolderRequest", "DeleteFolderReply",
     {{{Plain, Bus}}}, kind::DeleteFolder},
    {DORVANEL_CODE(DeleteMessageDocument), "DeleteMessageDocumentRequest", "DeleteMessageDocumentReply",
     {{{Plain, Bus}}}, kind::DeleteMessageDocument},
    {DORVANEL_CODE(DeleteMessageFolder), "DeleteMessageFolderRequest", "DeleteMessageFolderReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(DeleteMessage), "DeleteMessageRequest", "DeleteMessageReply",
     {{{Plain, Bus}}}, kind::DeleteMessage},
    {DORVANEL_CODE(DeleteMessageUser), "DeleteMessageUserRequest", "DeleteMessageUserReply",
     {{{Plain, Bus}}}, kind::DeleteMessageUser},
    {DORVANEL_CODE(DeleteUserGroup), "DeleteUserGroupRequest", "DeleteUserGroupReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(DeleteUserGroupUser), "DeleteUserGroupUserRequest", "DeleteUserGroupUserReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(InsertDictionary), "InsertDictionaryRequest", "",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(InsertDocumentKey), "InsertDocumentKeyRequest", "InsertDocumentKeyReply",
     {{{Plain, Bus}}}, kind::InsertDocumentKey},
    {DORVANEL_CODE(InsertDocument), "InsertDocumentRequest", "InsertDocumentReply",
     {{{Plain, Bus}, {v::InsertDocument::Restore, Bus}}}, kind::InsertDocument},
    {DORVANEL_CODE(InsertDocumentWebpage), "InsertDocumentWebpageRequest", "",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(InsertFolderKey), "InsertFolderKeyRequest", "InsertFolderKeyReply",
     {{{Plain, Bus}}}, kind::InsertFolderKey},
    {DORVANEL_CODE(InsertFolder), "InsertFolderRequest", "InsertFolderReply",
     {{{Plain, Bus}}}, kind::InsertFolder},
    {DORVANEL_CODE(InsertMessageDocument), "InsertMessageDocumentRequest", "InsertMessageDocumentReply",
     {{{Plain, Bus}}}, kind::InsertMessageDocument},
    {DORVANEL_CODE(InsertMessageFolder), "InsertMessageFolderRequest", "InsertMessageFolderReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(InsertMessage), "InsertMessageRequest", "InsertMessageReply",
     {{{Plain, Bus}}}, kind::InsertMessage},
    {DORVANEL_CODE(InsertMessageUser), "InsertMessageUserRequest", "InsertMessageUserReply",
     {{{Plain, Bus}}}, kind::InsertMessageUser},
    {DORVANEL_CODE(InsertUserGroup), "InsertUserGroupRequest", "InsertUserGroupReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(InsertUserGroupUser), "InsertUserGroupUserRequest", "InsertUserGroupUserReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(SelectDictionary), "SelectDictionaryRequest", "SelectDictionaryReply",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectDocumentKey), "SelectDocumentKeyRequest", "SelectDocumentKeyReply",
     {{{v::SelectDocumentKey::OpenDocumentEditor, Bus},
       {v::SelectDocumentKey::OpenDocumentKeyring, Bus},
       {v::SelectDocumentKey::ListInDocumentBrowser, Bus},
       {v::SelectDocumentKey::DocumentKeysWindow, Direct},
       {Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectDocument), "SelectDocumentRequest", "SelectDocumentReply",
     {{{v::SelectDocument::FillDocumentBrowserFolder, Bus},
       {v::SelectDocument::OpenDocumentEditors, Bus},
       {v::SelectDocument::RevisionHistory, Direct},
       {v::SelectDocument::RevisionText, Direct},
       {Plain, Direct}}}, kind::SelectDocument},
    {DORVANEL_CODE(SelectDocumentWebpage), "SelectDocumentWebpageRequest", "SelectDocumentWebpageReply",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectFolderKey), "SelectFolderKeyRequest", "SelectFolderKeyReply",
     {{{v::SelectFolderKey::OpenFolderKeyring, Bus},
       {v::SelectFolderKey::ListInDocumentBrowser, Bus},
       {v::SelectFolderKey::FolderKeysWindow, Direct},
       {Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectFolder), "SelectFolderRequest", "SelectFolderReply",
     {{{v::SelectFolder::FillDocumentBrowserFolder, Bus},
       {Plain, Direct}}}, kind::SelectFolder},
    {DORVANEL_CODE(SelectGroupKey), "SelectGroupKeyRequest", "SelectGroupKeyReply",
     {{{Plain, Bus}, {Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectMessageDocument), "SelectMessageDocumentRequest", "SelectMessageDocumentReply",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectMessageFolder), "SelectMessageFolderRequest", "SelectMessageFolderReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(SelectMessage), "SelectMessageRequest", "SelectMessageReply",
     {{{Plain, Bus}, {Plain, Direct}}}, kind::SelectMessage},
    {DORVANEL_CODE(SelectMessageUser), "SelectMessageUserRequest", "SelectMessageUserReply",
     {{{Plain, Bus}, {Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectUserGroup), "SelectUserGroupRequest", "SelectUserGroupReply",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectUserGroupUser), "SelectUserGroupUserRequest", "SelectUserGroupUserReply",
     {{{Plain, Direct}}}, std::nullopt},
    {DORVANEL_CODE(SelectUser), "SelectUserRequest", "SelectUserReply",
     {{{Plain, Bus}, {Plain, Direct}}}, kind::SelectUser},
    {DORVANEL_CODE(UpdateDocumentKey), "UpdateDocumentKeyRequest", "UpdateDocumentKeyReply",
     {{{Plain, Bus}, {v::UpdateDocumentKey::ClearNewKeyBit, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateDocument), "UpdateDocumentRequest", "UpdateDocumentReply",
     {{{Plain, Bus},
       {v::UpdateDocument::SaveOnClose, Bus},
       {v::UpdateDocument::Rename, Bus},
       {v::UpdateDocument::Move, Bus}}}, kind::UpdateDocument},
    {DORVANEL_CODE(UpdateDocumentWebpage), "UpdateDocumentWebpageRequest", "UpdateDocumentWebpageReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateFolderKey), "UpdateFolderKeyRequest", "UpdateFolderKeyReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateFolder), "UpdateFolderRequest", "UpdateFolderReply",
     {{{v::UpdateFolder::Rename, Bus}, {v::UpdateFolder::Move, Bus}}},
     kind::UpdateFolder},
    {DORVANEL_CODE(UpdateMessageFolder), "UpdateMessageFolderRequest", "UpdateMessageFolderReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateMessage), "UpdateMessageRequest", "UpdateMessageReply",
     {{{Plain, Bus}, {v::UpdateMessage::Move, Bus}}}, kind::UpdateMessage},
    {DORVANEL_CODE(UpdateMessageUser), "UpdateMessageUserRequest", "UpdateMessageUserReply",
     {{{v::UpdateMessageUser::Move, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateUserGroup), "UpdateUserGroupRequest", "UpdateUserGroupReply",
     {{{Plain, Bus}}}, std::nullopt},
    {DORVANEL_CODE(UpdateUser), "UpdateUserRequest", "UpdateUserReply",
     {{{Plain, Direct}}}, std::nullopt},
};

inline constexpr LocalRequest localRequests[] = {
    {DORVANEL_CODE(LoadUrl), "", std::nullopt},
    {DORVANEL_CODE(LogEventCopyDocumentToClipboard),
     "LogEventCopyDocumentToClipboardRequest", kind::CopyDocumentToClipboard},
    {DORVANEL_CODE(LogEventCopyMessageToClipboard),
     "LogEventCopyMessageToClipboardRequest", kind::CopyMessageToClipboard},
    {DORVANEL_CODE(LogEventExportDocumentToPdfFile),
     "LogEventExportDocumentToPdfFileRequest", kind::ExportDocumentToPdfFile},
    {DORVANEL_CODE(LogEventExportDocumentToTextFile),
     "LogEventExportDocumentToTextFileRequest", kind::ExportDocumentToTextFile},
    {DORVANEL_CODE(LogEventExportMessageToPdfFile),
     "LogEventExportMessageToPdfFileRequest", kind::ExportMessageToPdfFile},
    {DORVANEL_CODE(LogEventExportMessageToTextFile),
     "LogEventExportMessageToTextFileRequest", kind::ExportMessageToTextFile},
    {DORVANEL_CODE(LogEventPasteDocumentFromClipboard),
     "LogEventPasteDocumentFromClipboardRequest", kind::PasteDocumentFromClipboard},
    {DORVANEL_CODE(LogEventPasteMessageFromClipboard),
     "LogEventPasteMessageFromClipboardRequest", kind::PasteMessageFromClipboard},
    {DORVANEL_CODE(LogEventPrintDocument), "LogEventPrintDocumentRequest",
     kind::PrintDocument},
    {DORVANEL_CODE(LogEventPrintMessage), "LogEventPrintMessageRequest",
     kind::PrintMessage},
    {DORVANEL_CODE(NewDocumentBrowser), "OpenFolderKeyRequest", std::nullopt},
    {DORVANEL_CODE(NewDocumentKeys), "", std::nullopt},
    {DORVANEL_CODE(NewFolderKeys), "", std::nullopt},
    {DORVANEL_CODE(NewMessageBrowser), "", std::nullopt},
    {DORVANEL_CODE(NewUserGroupBrowser), "", std::nullopt},
    {DORVANEL_CODE(NewWebBrowser), "", std::nullopt},
    {DORVANEL_CODE(OpenMessageEditor), "OpenMessageRequest", std::nullopt},
    {DORVANEL_CODE(OpenMessageReader), "OpenMessageRequest", std::nullopt},
    {DORVANEL_CODE(StartClock), "", std::nullopt},
    {DORVANEL_CODE(StopClock), "", std::nullopt},
    {DORVANEL_CODE(DocumentEditorOptions), "", std::nullopt},
    {DORVANEL_CODE(WebBrowserOptions), "", std::nullopt},
};
// clang-format on
#undef DORVANEL_CODE
} // namespace opcodetables

using opcodetables::localRequests;
using opcodetables::serverOperations;

// The server component carries bus requests with major codes in this range to the server...
inline constexpr Opcode firstBusServerCode = 3;
inline constexpr Opcode lastBusServerCode = 64;
// ...except these, which it drops without a reply: codes no part of the program sends, and the
// two that travel only as direct transactions (SelectDocumentWebpage, SelectMessageDocument).
inline constexpr Opcode droppedBusServerCodes[] = {11, 12, 19, 26, 27, 34, 38, 43, 44, 57, 58, 59};

// The row of a server operation, or nullptr when the code is not one.
const ServerOperation *serverOperation(Opcode majorOpcode) noexcept;

// The row of a local request, or nullptr when the code is not one.
const LocalRequest *localRequest(Opcode majorOpcode) noexcept;

// True for the codes of the server operation table.
bool isServerOperation(Opcode majorOpcode) noexcept;

// True when the server component sends a bus request with this code to the server (and delivers a
// reply); false when it ignores or drops it.
bool reachesServer(Opcode majorOpcode) noexcept;

// The audit kind of the reply to a server operation; empty when such replies are not audited.
std::optional<Evcode> replyAuditKind(Opcode majorOpcode) noexcept;

// The audit kind of a local request; empty when the request is not an audit report.
std::optional<Evcode> requestAuditKind(Opcode majorOpcode) noexcept;

} // namespace common
