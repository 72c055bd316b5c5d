/*
 * Builds protobuf requests and replies by hand, turns them into audit events and compares the text
 * an event returns with an expected CEF line. The helpers serialize small records to bytes,
 * cases() pairs those bytes with opcodes, a result code and an audit mask, and one test walks that
 * table from top to bottom. For a row it signs in with the mask, clears the captured output, gets
 * the line through lineOf and checks line, warnings and system log. Row order matters, because the
 * server's port and the event counts carry over between rows.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "authenticateuserrequest3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectuserreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"

#include "library/common/opcode.h"
#include "library/log/auditlogevents.h"
#include "tests/library/log/auditlogfixture.h"

// The 31 audited operations: their identity, and for each a reply or local request in and the
// exact line out (or the empty line and the warning when the record cannot be read). Counters are
// checked against a count kept by this test, so this program builds no other audit events.

namespace {

namespace data = yvex::data;
using auditlog::everything;

// Request and reply bytes, built from records.
constexpr std::int32_t nullId = -2147483647 - 1;
// A marker planted in the password, verifier and digest fields of the records below. The test
// searches the finished lines for it, so no expected name or subject may contain this text.
const std::string secret = "5EC2E7";

// The id is set even when it is 0, unlike in document() and message(). A null name part leaves its
// field unset, which is how a row asks for a user without a first or a middle name.
data::User user(std::int32_t id, const char *last, const char *first, const char *middle)
{
    data::User record;
    record.set_user_id(id);
    if (last != nullptr)
        record.set_user_last_name(last);
    if (first != nullptr)
        record.set_user_first_name(first);
    if (middle != nullptr)
        record.set_user_middle_name(middle);
    // The marker goes into the user name and the password verifier whatever the caller asked for,
    // so a key request that embeds this user also tests that neither field reaches the line.
    record.set_user_name(secret + "-user-name-digest");
    record.mutable_user_security_descriptor()->set_password(secret + "-password-verifier");
    return record;
}

// An id of 0 or a null name leaves the field unset, so one helper serves new documents, which have
// no id yet, and records with a missing name. The null id is not 0 and is therefore written.
data::Document document(std::int32_t id, const char *name)
{
    data::Document record;
    if (id != 0)
        record.set_document_id(id);
    if (name != nullptr)
        record.set_document_name(name);
    record.mutable_document_security_descriptor()->set_password(secret + "-passcode-verifier");
    return record;
}

// Follows document() in treating id 0 and a null subject as absent, but plants no marker, since it
// sets no security descriptor.
data::Message message(std::int32_t id, const char *subject)
{
    data::Message record;
    if (id != 0)
        record.set_message_id(id);
    if (subject != nullptr)
        record.set_message_subject(subject);
    return record;
}

// The document's id is fixed at 12 and the holder varies, so the rows can test a missing first
// name and the null user id against an otherwise complete key.
std::string documentKey(const data::User &holder, const char *name = "Budget 2024")
{
    data::InsertDocumentKeyRequest request;
    *request.mutable_document_key()->mutable_document_key_document() = document(12, name);
    *request.mutable_document_key()->mutable_document_key_user() = holder;
    // The key has a password of its own beside those copied in with the document and the holder,
    // so the marker sits in the request at three levels.
    request.mutable_document_key()->mutable_document_key_security_descriptor()->set_password(
        secret);
    return request.SerializeAsString();
}

// Its row passes a holder with a middle name and expects it as cs4. The document key rows that
// give a line pass none, and their lines simply end the names at cs3 or earlier.
std::string folderKey(const data::User &holder)
{
    data::InsertFolderKeyRequest request;
    data::Folder *folder = request.mutable_folder_key()->mutable_folder_key_folder();
    folder->set_folder_id(40);
    folder->set_folder_name("Projects");
    *request.mutable_folder_key()->mutable_folder_key_user() = holder;
    return request.SerializeAsString();
}

// Works for any request type that has a document and a size. With details on, the size comes back
// as out= for copy, export and print and as in= for paste; a mask without details drops it, so the
// 900 of the PDF export appears nowhere in that line.
template <typename Request>
std::string documentAction(const data::Document &record, std::int32_t size)
{
    Request request;
    *request.mutable_document() = record;
    request.set_size(size);
    return request.SerializeAsString();
}

// The counterpart for requests that carry a message. A size of 0 is a real value here: the paste
// row passes 0 and expects in=0 in its line.
template <typename Request>
std::string messageAction(const data::Message &record, std::int32_t size)
{
    Request request;
    *request.mutable_message() = record;
    request.set_size(size);
    return request.SerializeAsString();
}

// Accepts any message type with SerializeAsString, requests and replies alike, so that helpers can
// end in one call.
template <typename Record> std::string bytes(const Record &record)
{
    return record.SerializeAsString();
}

// A null name leaves the field out, and the row that does so expects the warning about the name in
// place of a line. The id is set without a test, so the null id reaches the event as it is.
std::string deleteDocument(std::int32_t id, const char *name)
{
    data::DeleteDocumentRequest request;
    request.set_document_id(id);
    if (name != nullptr)
        request.set_document_name(name);
    return bytes(request);
}

// The name goes to the setter unchecked, so it must not be null, unlike in deleteDocument.
std::string deleteFolder(std::int32_t id, const char *name)
{
    data::DeleteFolderRequest request;
    request.set_folder_id(id);
    request.set_folder_name(name);
    return bytes(request);
}

// The subject must not be null. Its row passes a=b\c and expects a\=b\\c, which shows that an
// equals sign and a backslash are each escaped by one backslash in a value.
std::string deleteMessage(std::int32_t id, const char *subject)
{
    data::DeleteMessageRequest request;
    request.set_message_id(id);
    request.set_message_subject(subject);
    return bytes(request);
}

// Both ids are plain fields of the request, with no nested record. They appear in the line as cn1
// for the message and cn2 for the document, and a null message id is enough to suppress the line.
std::string deleteMessageDocument(std::int32_t messageId, std::int32_t documentId)
{
    data::DeleteMessageDocumentRequest request;
    request.set_message_document_message_id(messageId);
    request.set_message_document_document_id(documentId);
    return bytes(request);
}

// Takes the message first and the user second, the order in which the line lists them. Swapped
// arguments would still compile, as both are 32-bit integers.
std::string deleteMessageUser(std::int32_t messageId, std::int32_t userId)
{
    data::DeleteMessageUserRequest request;
    request.set_message_user_message_id(messageId);
    request.set_message_user_user_id(userId);
    return bytes(request);
}

// The request has no document id, because a new document gets its id from the reply. The line of
// an insert thus joins two sources: the name from here and the id from newId().
std::string insertDocument(const char *name)
{
    data::InsertDocumentRequest request;
    *request.mutable_document() = document(0, name);
    return bytes(request);
}

// Builds the reply of an insert. The reply types name their id field differently, so the caller
// passes the setter: newId<R>(88, &R::set_document_id) yields a reply from which the restore row
// expects cn1=88.
template <typename Reply> std::string newId(std::int32_t id, void (Reply::*set)(std::int32_t))
{
    Reply reply;
    // The parentheses around reply.*set are required, since a call binds tighter than the member
    // pointer operator.
    if (id != 0)
        (reply.*set)(id);
    reply.set_return_code(0);
    return bytes(reply);
}

// Used with a reply that holds id 41 and, in the refused row, with an empty reply. Without an id
// from the server there is no line even for a failure, just the warning about the folder id.
std::string insertFolder(const char *name)
{
    data::InsertFolderRequest request;
    request.mutable_folder()->set_folder_name(name);
    return bytes(request);
}

// Passes id 0 so that message() leaves the id unset; the 72 in the expected line comes from the
// reply.
std::string insertMessage(const char *subject)
{
    data::InsertMessageRequest request;
    *request.mutable_message() = message(0, subject);
    return bytes(request);
}

// Here the two ids sit in a nested record, while the matching delete request holds them directly.
std::string insertMessageDocument(std::int32_t messageId, std::int32_t documentId)
{
    data::InsertMessageDocumentRequest request;
    request.mutable_message_document()->set_message_document_message_id(messageId);
    request.mutable_message_document()->set_message_document_document_id(documentId);
    return bytes(request);
}

std::string insertMessageUser(std::int32_t messageId, std::int32_t userId)
{
    data::InsertMessageUserRequest request;
    // The nested link between message and user is reached through a field called message, not
    // message_user, so the accessor differs from the one in insertMessageDocument.
    request.mutable_message()->set_message_user_message_id(messageId);
    request.mutable_message()->set_message_user_user_id(userId);
    return bytes(request);
}

// Each id gets a record of its own, in the given order, and the line lists them in that order. The
// ids 7, 12 and 0 give "7, 12, 0": the last record has its id unset and is still listed, as 0. An
// empty list gives a line without cs1.
std::string selectDocuments(const std::vector<std::int32_t> &ids)
{
    data::SelectDocumentReply reply;
    for (const std::int32_t id : ids)
        *reply.add_document() = document(id, "d");
    return bytes(reply);
}

// Serves two rows, one before the server's port is set and one after, which differ in dpt= and in
// their count.
std::string selectFolders()
{
    data::SelectFolderReply reply;
    reply.add_folder()->set_folder_id(3);
    reply.add_folder()->set_folder_id(4);
    return bytes(reply);
}

// One record alone, to show that a list of one id has no separator.
std::string selectMessages()
{
    data::SelectMessageReply reply;
    reply.add_message()->set_message_id(70);
    return bytes(reply);
}

// The users carry names and the marker, yet the line shows just "5, 6". Its row runs without
// details, so the list of ids must not depend on the detail bits.
std::string selectUsers()
{
    data::SelectUserReply reply;
    *reply.add_user() = user(5, "Ng", "Ann", nullptr);
    *reply.add_user() = user(6, "Li", "Bo", nullptr);
    return bytes(reply);
}

// Takes a whole record because the id of an update comes from the request. That is why the refused
// rename still gives a line, with reason=61, where a refused insert cannot.
std::string updateDocument(const data::Document &record)
{
    data::UpdateDocumentRequest request;
    *request.mutable_document() = record;
    return bytes(request);
}

// Id and name both come from the request, so the row needs no reply bytes.
std::string updateFolder()
{
    data::UpdateFolderRequest request;
    request.mutable_folder()->set_folder_id(41);
    request.mutable_folder()->set_folder_name("Archive");
    return bytes(request);
}

// The subject contains a colon and a space, which the expected line shows unescaped.
std::string updateMessage()
{
    data::UpdateMessageRequest request;
    *request.mutable_message() = message(71, "Re: plans");
    return bytes(request);
}

// Both fields hold the marker. The expected line names nothing from this request, so a line that
// quoted either field would fail twice, on the comparison and on the search for the marker.
std::string logOn()
{
    data::AuthenticateUserRequest request;
    request.set_user_name(secret + "-digest");
    request.set_user_password(secret + "-digest");
    return bytes(request);
}

// One reply or local request in, one line out. "$..." in the expected line: $cnt is the count
// this test expects for the class, $pid and $host this process's id and host name.
struct Case
{
    // Shown by SCOPED_TRACE when a check fails, so it should tell the row apart from others with
    // the same opcode.
    const char *what;
    // The sign chooses the path in lineOf: above 0 is a reply from the server, the negative codes
    // are local actions.
    common::Opcode majorOpcode;
    // Handed on to the event but not visible in the line. Restore passes -48 and is still expected
    // as "insert document", and rename passes -45 and gives "update document".
    common::Opcode minorOpcode;
    std::string request;
    // 0 is success and -1 is no answer; other values are refusals, expected as reason= with a
    // matching msg=. Local actions leave it at 0, since lineOf does not pass it on for them.
    common::Ercode majorErcode;
    // Matters for inserts, which take the new id from it, and for selects, which take their list
    // from it. Other rows leave it empty.
    std::string reply;
    // The mask given to signIn. It joins one bit per severity with the detail bits, and the
    // severity to match is the third field of the line, such as the 5 in "7|delete document|5|".
    std::uint32_t audits;
    std::string line;    // the expected line without the prefix below; empty: no line
    const char *warning; // the warning when no line is made for an unreadable record
    std::int32_t serverPort = 4433; // the server's port; 0: none set yet
};

// Ends in a blank because more keys follow it, and the port must match the default of
// Case::serverPort. In the expected lines the keys stand in alphabetical order, so this piece
// comes after cnt, cs1 and deviceDirection and before in, msg, out and outcome.
const std::string server = "dpt=4433 dst=127.0.0.1 ";
// Starts with a blank, since it closes a line after some other key. Local actions append it
// directly, as their lines have no outcome.
const std::string source = " shost=$host spid=$pid suser=ann";
// Must stay below source: strings at namespace scope in one source file are initialized from top
// to bottom.
const std::string success = "outcome=success" + source;
// Opens the gate for all severities but leaves out the details: names, subjects and sizes vanish
// from the line while the ids stay. A field that is then not needed is not missed either, so the
// user without a first name gives a line under this mask.
const std::uint32_t noDetails = auditlog::allSeverities;

// Returns the rows in the order they must run. A new row needs no change to the counts of later
// ones, because the lines hold $cnt and the test fills it in while it walks.
std::vector<Case> cases()
{
    using R = data::InsertDocumentReply;
    return {
        // Before the server's port is set, the line names its address alone. A port once set
        // stays set: this row comes first.
        {"select folders, no server port yet", 40, -38, "", 0, selectFolders(), everything,
         "43|select folder|1|cnt=$cnt cs1=3, 4 cs1Label=folderIdList dst=127.0.0.1 " + success, "",
         0},

        // Server replies.
        {"log-on", 3, 1, logOn(), 0, "", everything,
         "1|authenticate user|4|cnt=$cnt " + server + success, ""},
        {"log-off", 4, 1, "", 0, "", everything,
         "54|terminate user session|4|cnt=$cnt " + server + success, ""},
        {"delete document", 7, 1, deleteDocument(12, "Budget 2024"), 0, "", everything,
         "7|delete document|5|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget 2024 "
         "cs1Label=documentName " +
             server + success,
         ""},
        {"delete document refused", 7, 1, deleteDocument(12, "Budget"), 86, "", everything,
         "7|delete document|5|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget "
         "cs1Label=documentName " +
             server + "msg=service no data found error outcome=failure reason=86" + source,
         ""},
        {"delete document without a name", 7, 1, deleteDocument(12, nullptr), 0, "", everything, "",
         "Bad document name!"},
        {"delete document with the null id", 7, 1, deleteDocument(nullId, "x"), 0, "", everything,
         "", "Invalid document id!"},
        {"unreadable delete document", 7, 1, "\xff\xff", 0, "", everything, "",
         "ParseFromString failed!"},
        {"delete folder without details", 10, 1, deleteFolder(40, "Projects"), 0, "", noDetails,
         "9|delete folder|5|cn1=40 cn1Label=folderId cnt=$cnt " + server + success, ""},
        {"delete folder without an answer", 10, 1, deleteFolder(40, "Projects"), -1, "", everything,
         "9|delete folder|5|cn1=40 cn1Label=folderId cnt=$cnt cs1=Projects cs1Label=folderName " +
             server + "msg=unknown error outcome=failure reason=-1" + source,
         ""},
        {"delete message", 15, 1, deleteMessage(70, "a=b\\c"), 0, "", everything,
         "13|delete message|5|cn1=70 cn1Label=messageId cnt=$cnt cs1=a\\=b\\\\c "
         "cs1Label=messageSubject " +
             server + success,
         ""},
        {"delete message document", 13, 1, deleteMessageDocument(70, 12), 0, "", everything,
         "14|delete message document|5|cn1=70 cn1Label=messageId cn2=12 cn2Label=documentId "
         "cnt=$cnt " +
             server + success,
         ""},
        {"delete message document of the null message", 13, 1, deleteMessageDocument(nullId, 12), 0,
         "", everything, "", "Invalid message id!"},
        {"delete message user", 16, 1, deleteMessageUser(70, 6), 0, "", everything,
         "16|delete message user|5|cn1=70 cn1Label=messageId cn2=6 cn2Label=userId cnt=$cnt " +
             server + success,
         ""},
        {"insert document key", 21, 1, documentKey(user(6, "Li", "Bo", nullptr)), 0, "", everything,
         "25|insert document key|4|cn1=12 cn1Label=documentId cn2=6 cn2Label=userId cnt=$cnt "
         "cs1=Budget 2024 "
         "cs1Label=documentName cs2=Li cs2Label=userLastName cs3=Bo cs3Label=userFirstName " +
             server + success,
         ""},
        {"insert document key for a user without a first name", 21, 1,
         documentKey(user(6, "Li", nullptr, nullptr)), 0, "", everything, "",
         "Bad user first name!"},
        {"the same without details", 21, 1, documentKey(user(6, "Li", nullptr, nullptr)), 0, "",
         noDetails,
         "25|insert document key|4|cn1=12 cn1Label=documentId cn2=6 cn2Label=userId cnt=$cnt " +
             server + success,
         ""},
        {"insert document key for the null user", 21, 1,
         documentKey(user(nullId, "Li", "Bo", nullptr)), 0, "", everything, "", "Invalid user id!"},
        {"restore document", 22, -48, insertDocument("Old notes"), 0,
         newId<R>(88, &R::set_document_id), everything,
         "24|insert document|4|cn1=88 cn1Label=documentId cnt=$cnt cs1=Old notes "
         "cs1Label=documentName " +
             server + success,
         ""},
        {"insert document with an unreadable reply", 22, 1, insertDocument("x"), 0, "\x0a\xff",
         everything, "", "ParseFromString failed!"},
        {"insert folder key", 24, 1, folderKey(user(7, "Ng", "Ann", "Mae")), 0, "", everything,
         "27|insert folder key|4|cn1=40 cn1Label=folderId cn2=7 cn2Label=userId cnt=$cnt "
         "cs1=Projects "
         "cs1Label=folderName cs2=Ng cs2Label=userLastName cs3=Ann cs3Label=userFirstName cs4=Mae "
         "cs4Label=userMiddleName " +
             server + success,
         ""},
        {"insert folder", 25, 1, insertFolder("New"), 0,
         newId<data::InsertFolderReply>(41, &data::InsertFolderReply::set_folder_id), everything,
         "26|insert folder|4|cn1=41 cn1Label=folderId cnt=$cnt cs1=New cs1Label=folderName " +
             server + success,
         ""},
        {"refused folder insert", 25, 1, insertFolder("New"), 60, "", everything, "",
         "Bad folder id!"},
        {"insert message document", 28, 1, insertMessageDocument(70, 12), 0, "", everything,
         "31|insert message document|4|cn1=70 cn1Label=messageId cn2=12 cn2Label=documentId "
         "cnt=$cnt " +
             server + success,
         ""},
        {"insert message", 30, 1, insertMessage("Hello"), 0,
         newId<data::InsertMessageReply>(72, &data::InsertMessageReply::set_message_id), everything,
         "30|insert message|4|cn1=72 cn1Label=messageId cnt=$cnt cs1=Hello "
         "cs1Label=messageSubject " +
             server + success,
         ""},
        {"insert message user", 31, 1, insertMessageUser(72, 6), 0, "", everything,
         "33|insert message user|4|cn1=72 cn1Label=messageId cn2=6 cn2Label=userId cnt=$cnt " +
             server + success,
         ""},
        {"select documents", 37, -35, "", 0, selectDocuments({7, 12, 0}), everything,
         "41|select document|1|cnt=$cnt cs1=7, 12, 0 cs1Label=documentIdList " + server + success,
         ""},
        {"select no documents", 37, -38, "", 0, selectDocuments({}), everything,
         "41|select document|1|cnt=$cnt " + server + success, ""},
        {"select folders", 40, -38, "", 0, selectFolders(), everything,
         "43|select folder|1|cnt=$cnt cs1=3, 4 cs1Label=folderIdList " + server + success, ""},

        {"select messages", 46, 1, "", 0, selectMessages(), everything,
         "48|select message|1|cnt=$cnt cs1=70 cs1Label=messageIdList " + server + success, ""},
        {"select users", 50, 1, "", 0, selectUsers(), noDetails,
         "52|select user|1|cnt=$cnt cs1=5, 6 cs1Label=userIdList " + server + success, ""},
        {"rename document", 53, -45, updateDocument(document(12, "Budget 2025")), 61, "",
         everything,
         "56|update document|4|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget 2025 "
         "cs1Label=documentName " +
             server + "msg=service bad password error outcome=failure reason=61" + source,
         ""},
        {"update document without its record", 53, 1, "", 0, "", everything, "", "Bad document!"},
        {"move folder", 56, -23, updateFolder(), 0, "", everything,
         "58|update folder|4|cn1=41 cn1Label=folderId cnt=$cnt cs1=Archive cs1Label=folderName " +
             server + success,
         ""},
        {"update message", 61, 1, updateMessage(), 0, "", everything,
         "62|update message|4|cn1=71 cn1Label=messageId cnt=$cnt cs1=Re: plans "
         "cs1Label=messageSubject " +
             server + success,
         ""},

        // Local actions.
        {"copy a document without a name", -12, 1,
         documentAction<data::LogEventCopyDocumentToClipboardRequest>(document(12, nullptr), 40), 0,
         "", everything,
         "4|copy document to clipboard|7|cn1=12 cn1Label=documentId cnt=$cnt deviceDirection=1 " +
             server + "out=40" + source,
         ""},
        {"copy message", -13, 1,
         messageAction<data::LogEventCopyMessageToClipboardRequest>(message(70, "Hi"), 2), 0, "",
         everything,
         "5|copy message to clipboard|7|cn1=70 cn1Label=messageId cnt=$cnt cs1=Hi "
         "cs1Label=messageSubject "
         "deviceDirection=1 " +
             server + "out=2" + source,
         ""},
        {"export document to pdf", -14, 1,
         documentAction<data::LogEventExportDocumentToPdfFileRequest>(document(12, "Budget"), 900),
         0, "", noDetails,
         "19|export document to pdf file|7|cn1=12 cn1Label=documentId cnt=$cnt dpt=4433 "
         "dst=127.0.0.1" +
             source,
         ""},
        {"export document with the null id", -14, 1,
         documentAction<data::LogEventExportDocumentToPdfFileRequest>(document(nullId, "x"), 1), 0,
         "", everything, "", "Invalid document id!"},
        {"export document to text", -15, 1,
         documentAction<data::LogEventExportDocumentToTextFileRequest>(document(12, "Budget"), 900),
         0, "", everything,
         "20|export document to text file|7|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget "
         "cs1Label=documentName "
         "deviceDirection=1 " +
             server + "out=900" + source,
         ""},
        {"export message to pdf", -16, 1,
         messageAction<data::LogEventExportMessageToPdfFileRequest>(message(70, "Hi"), 3), 0, "",
         everything,
         "21|export message to pdf file|7|cn1=70 cn1Label=messageId cnt=$cnt cs1=Hi "
         "cs1Label=messageSubject "
         "deviceDirection=1 " +
             server + "out=3" + source,
         ""},
        {"export message without a subject", -17, 1,
         messageAction<data::LogEventExportMessageToTextFileRequest>(message(70, nullptr), 3), 0,
         "", everything, "", "Bad message subject!"},
        {"export message to text", -17, 1,
         messageAction<data::LogEventExportMessageToTextFileRequest>(message(70, "Hi"), 3), 0, "",
         everything,
         "22|export message to text file|7|cn1=70 cn1Label=messageId cnt=$cnt cs1=Hi "
         "cs1Label=messageSubject "
         "deviceDirection=1 " +
             server + "out=3" + source,
         ""},
        {"paste into a document", -18, 1,
         documentAction<data::LogEventPasteDocumentFromClipboardRequest>(document(12, "Budget"),
                                                                         25),
         0, "", everything,
         "36|paste document from clipboard|2|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget "
         "cs1Label=documentName "
         "deviceDirection=0 " +
             server + "in=25" + source,
         ""},
        {"paste into a message", -19, 1,
         messageAction<data::LogEventPasteMessageFromClipboardRequest>(message(70, "Hi"), 0), 0, "",
         everything,
         "37|paste message from clipboard|2|cn1=70 cn1Label=messageId cnt=$cnt cs1=Hi "
         "cs1Label=messageSubject "
         "deviceDirection=0 " +
             server + "in=0" + source,
         ""},
        {"print document", -20, 1,
         documentAction<data::LogEventPrintDocumentRequest>(document(12, "Budget"), 5), 0, "",
         everything,
         "38|print document|7|cn1=12 cn1Label=documentId cnt=$cnt cs1=Budget cs1Label=documentName "
         "deviceDirection=1 " +
             server + "out=5" + source,
         ""},
        {"print message", -21, 1,
         messageAction<data::LogEventPrintMessageRequest>(message(70, "Hi"), 5), 0, "", everything,
         "39|print message|7|cn1=70 cn1Label=messageId cnt=$cnt cs1=Hi cs1Label=messageSubject "
         "deviceDirection=1 " +
             server + "out=5" + source,
         ""},
        {"print a message without its record", -21, 1, "", 0, "", everything, "", "Bad message!"},
        {"unreadable print request", -21, 1, "\x0a\x05\x80", 0, "", everything, "",
         "ParseFromString failed!"},

        // A closed gate reads nothing: no line and no warning, whatever the record holds.
        {"gate closed for severity 5", 7, 1, deleteDocument(12, nullptr), 0, "",
         everything & ~(1U << 5), "", ""},
        {"gate closed for severity 7", -20, 1, "", 0, "", auditlog::allDetails, "", ""},
    };
}

// Holds the captures that stand for the program's outputs. They are members, so they exist before
// SetUp runs and until after TearDown.
class AuditedOperations : public ::testing::Test
{
protected:
    // Each row sets the server's port it needs.
    void SetUp() override { auditlog::setUpProgram(0); }
    // The registry is one shared instance, so it is emptied here and not left as it is for
    // whatever runs next in the process.
    void TearDown() override { Registry::instance().clear(); }

    // The line of one case, built as the service router builds it.
    static std::string lineOf(const Case &c)
    {
        // Building the event makes no line yet; calling it does. If a factory returns null, the
        // text "<no event>" also fails the rows that expect an empty line, so a missing event
        // cannot pass for a closed gate.
        if (c.majorOpcode > 0) {
            const std::unique_ptr<ReplyLogEvent> event =
                makeReplyLogEvent(c.majorOpcode, c.minorOpcode, c.request, c.majorErcode,
                                  c.majorErcode == -1 ? 1 : 0, c.reply);
            return event ? (*event)() : "<no event>";
        }
        // A local action has no server result, so the row's result code and reply are not used on
        // this path.
        const std::unique_ptr<RequestLogEvent> event =
            makeRequestLogEvent(c.majorOpcode, c.minorOpcode, c.request);
        return event ? (*event)() : "<no event>";
    }

    auditlog::SystemLogCapture systemLog;
    // Kept for its lifetime; the test reads and clears the list through the class's static
    // warnings() function.
    auditlog::WarningCapture warnings;
};

TEST_F(AuditedOperations, EachCaseGivesItsLine)
{
    // This program's own count of the events of each class, successes and failures apart.
    std::map<std::pair<common::Opcode, bool>, std::uint32_t> counts;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        // Repeated for each row because the mask belongs to the sign-in and differs between rows.
        auditlog::signIn(c.audits);
        systemLog.clear();
        // The list is shared by all rows, so what an earlier row warned of must go before this one
        // is compared.
        auditlog::WarningCapture::warnings().clear();

        // Counted for every row, even one that gives no line, since an event whose record cannot
        // be read still uses up a number. For opcode 21 the first row gives 1, the row with the
        // missing first name takes 2 silently, and the row without details expects cnt=3. The
        // refused delete has a key of its own and expects 1.
        const std::uint32_t count = ++counts[{c.majorOpcode, c.majorErcode != 0}];
        std::string expected;
        if (!c.line.empty()) {
            expected = "CEF:0|Pellidor Works Inc|DorvanelClient|1.0.0|" + c.line;
            // Replaces the first $cnt alone. A row with a line must contain it, as otherwise find
            // returns npos and replace throws std::out_of_range.
            expected.replace(expected.find("$cnt"), 4, std::to_string(count));
            expected = auditlog::withSource(expected);
        }
        if (c.serverPort != 0)
            network::ServerTransaction::setServerPort(c.serverPort);
        // Stops the whole test on a mismatch, because with a wrong port the remaining lines would
        // differ too. It also catches a port-0 row placed after a row that has set one.
        ASSERT_EQ(network::ServerTransaction::serverPort(), c.serverPort);
        const std::string line = lineOf(c);
        EXPECT_EQ(line, expected);
        EXPECT_EQ(line.find(secret), std::string::npos);

        // An empty text means that no warning at all is expected, so a row with a line also fails
        // if the event warns. The pointer is read at once and must not be null.
        const std::vector<std::string> expectedWarnings =
            *c.warning == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(auditlog::WarningCapture::warnings(), expectedWarnings);

        // The returned line and the record in the system log are checked apart: an event could
        // return the right text and write nothing, or write it twice.
        const auto written = systemLog.auditRecords();
        if (expected.empty()) {
            EXPECT_TRUE(written.empty());
        } else {
            // ASSERT rather than EXPECT, since the next check reads written[0], which does not
            // exist if nothing was written.
            ASSERT_EQ(written.size(), 1U);
            EXPECT_EQ(written[0].text, expected);
        }
    }
}

} // namespace
