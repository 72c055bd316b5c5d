/*
 * Turns the serialized request and reply of an audited operation into key/value pairs on a log
 * event, driven by a table of steps instead of code for each operation. A row of the table names
 * the message types and an ordered list of steps; the runner parses the messages, checks fields by
 * protobuf reflection and adds ids, names and labels. Field names are therefore plain strings
 * resolved at run time, and a wrong one shows up as a warning when its step runs, not as a build
 * error. Step order matters: a source is parsed before it is read, and the details step splits the
 * pairs that are wanted regardless from those added only with details on.
 */
#include "library/log/auditedoperation.h"

#include <climits>
#include <memory>
#include <string_view>
#include <utility>

#include <QCoreApplication>
#include <QtGlobal>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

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

#include "library/common/trace.h"
#include "library/log/logevent.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Action = ReadStep::Action;
using Source = ReadStep::Source;
namespace data = yvex::data;

// A row stores this function, not its result, and the parse step calls it to reach the prototype.
// The default instance lives as long as the program, so New() on it can make an empty message of
// the right type without the runner knowing the type.
template <typename Record> const Message *type()
{
    DORVANEL_TRACE();
    return &Record::default_instance();
}

// The steps, written as they read.
ReadStep parse(Source source)
{
    DORVANEL_TRACE();
    return {Action::Parse, source, "", "", 0};
}
// The warning is kept as a bare pointer, here and in the builders below, so it must be a string
// literal or something else that outlives the static table. The path is an owned string and may be
// put together on the fly. No slot is given, since a check adds no pair.
ReadStep require(Source source, std::string path, const char *warning)
{
    DORVANEL_TRACE();
    return {Action::Require, source, std::move(path), warning};
}
// This looks at the value and not at whether the field is set, so the rows put a require step for
// the same path before it.
ReadStep requireId(Source source, std::string path, const char *warning)
{
    DORVANEL_TRACE();
    return {Action::RequireId, source, std::move(path), warning};
}
// The slot becomes the number in the key: slot 2 with the label "userId" gives the pairs cn2 and
// cn2Label. Two id steps of one row need different slots, or they would write the same key.
ReadStep id(int slot, Source source, std::string path, const char *label)
{
    DORVANEL_TRACE();
    return {Action::Id, source, std::move(path), label, slot};
}
// Works like id() but on string fields and the cs keys, which are numbered apart from the cn keys:
// slot 1 may be used once for each. It does not insist on a value; where a name must be there, a
// require step goes before it.
ReadStep name(int slot, Source source, std::string path, const char *label)
{
    DORVANEL_TRACE();
    return {Action::Name, source, std::move(path), label, slot};
}
// There is no slot because the joined list goes to cs1, so a row that uses this step must not also
// have a name step on slot 1.
ReadStep idList(std::string path, const char *label)
{
    DORVANEL_TRACE();
    return {Action::IdList, Source::Reply, std::move(path), label};
}
ReadStep details()
{
    // Source, path and text are fillers here: run() handles this action itself and looks at none
    // of them.
    DORVANEL_TRACE();
    return {Action::Details, Source::Request, "", "", 0};
}
// The slot carries the direction and not a key number: it is written out as the value of
// deviceDirection and picks the key that receives the request's size.
ReadStep direction(int slot)
{
    DORVANEL_TRACE();
    return {Action::Direction, Source::Request, "size", "", slot};
}

// Short names that keep the table rows readable.
constexpr Source Req = Source::Request;
constexpr Source Rep = Source::Reply;
// These values are written to the event as they stand, and the runner compares the slot with 1 to
// choose between the keys "out" and "in", so they cannot be renumbered here alone.
constexpr int out = 1;
constexpr int in = 0;

// A record deleted by id and name: document, folder or message.
std::vector<ReadStep> deleteSteps(const char *idField, const char *nameField, const char *badId,
                                  const char *badName, const char *invalidId, const char *idLabel,
                                  const char *nameLabel)
{
    // The name is checked before the details step, so a request without one fails even when
    // details are off, although the name itself is added only after that step. All the checks come
    // before the first pair, so a refused request leaves the event without pairs from these steps.
    return {parse(Req),
            require(Req, idField, badId),
            require(Req, nameField, badName),
            requireId(Req, idField, invalidId),
            id(1, Req, idField, idLabel),
            details(),
            name(1, Req, nameField, nameLabel)};
}

// A key given to a user: the key's record (`record`) and the key's user (`user`).
std::vector<ReadStep> keySteps(const char *key, const char *badKey, const char *record,
                               const char *badRecord, const char *user, const char *badUser,
                               const char *recordId, const char *badRecordId,
                               const char *invalidRecordId, const char *recordLabel,
                               const char *recordName, const char *badRecordName,
                               const char *recordNameLabel)
{
    // The paths nest three deep. With "document_key", "document_key_document" and "document_id",
    // idPath becomes "document_key.document_key_document.document_id".
    const std::string k(key);
    const std::string recordPath = k + "." + record;
    const std::string userPath = k + "." + user;
    const std::string idPath = recordPath + "." + recordId;
    const std::string userIdPath = userPath + ".user_id";
    const std::string namePath = recordPath + "." + recordName;
    const std::string lastPath = userPath + ".user_last_name";
    const std::string firstPath = userPath + ".user_first_name";
    const std::string middlePath = userPath + ".user_middle_name";
    // Outer fields are required before inner ones, so the warning names the outermost part that is
    // absent. If the key itself is not set, the run stops at badKey and does not go on to complain
    // about the user or the record. The middle name has no require step: a user without one passes
    // and simply gets no cs4 pair.
    return {parse(Req),
            require(Req, key, badKey),
            require(Req, recordPath, badRecord),
            require(Req, userPath, badUser),
            require(Req, idPath, badRecordId),
            require(Req, userIdPath, "Bad user id!"),
            requireId(Req, idPath, invalidRecordId),
            requireId(Req, userIdPath, "Invalid user id!"),
            id(1, Req, idPath, recordLabel),
            id(2, Req, userIdPath, "userId"),
            details(),
            require(Req, namePath, badRecordName),
            require(Req, lastPath, "Bad user last name!"),
            require(Req, firstPath, "Bad user first name!"),
            name(1, Req, namePath, recordNameLabel),
            name(2, Req, lastPath, "userLastName"),
            name(3, Req, firstPath, "userFirstName"),
            name(4, Req, middlePath, "userMiddleName")};
}

// A new record whose id comes back in the reply; with details, its name is read from the request.
std::vector<ReadStep> insertSteps(const char *idField, const char *badId, const char *invalidId,
                                  const char *idLabel, const char *record, const char *badRecord,
                                  const char *namePath, const char *badName, const char *nameLabel)
{
    // The request is parsed only after the details step. With details off, the run ends before it,
    // so a request that cannot be parsed or lacks its record does not fail the operation then.
    // With details on it does, at a point where the id pair is already in the event.
    return {parse(Rep),
            require(Rep, idField, badId),
            requireId(Rep, idField, invalidId),
            id(1, Rep, idField, idLabel),
            details(),
            parse(Req),
            require(Req, record, badRecord),
            require(Req, namePath, badName),
            name(1, Req, namePath, nameLabel)};
}

// A record changed, or acted on locally, by the request's record. `requireName` checks the name
// among the checks that always run; `direction` adds the action pairs of a local action (-1: none).
std::vector<ReadStep> recordSteps(const char *record, const char *badRecord, const char *idPath,
                                  const char *badId, const char *namePath, const char *badName,
                                  bool requireName, const char *invalidId, const char *idLabel,
                                  const char *nameLabel, int action)
{
    // The record is required before its id, so an absent record is reported as such and not as a
    // bad id.
    std::vector<ReadStep> steps = {parse(Req), require(Req, record, badRecord),
                                   require(Req, idPath, badId)};
    // Without this step an absent name is accepted: the name step at the end then adds nothing.
    // The two clipboard copy operations use it that way.
    if (requireName)
        steps.push_back(require(Req, namePath, badName));
    // The id check and the id pair go in after the optional name check, so that the checks that
    // always run are finished before anything is written to the event.
    steps.insert(steps.end(),
                 {requireId(Req, idPath, invalidId), id(1, Req, idPath, idLabel), details()});
    // Zero is a real direction (in), so the test is for a negative value and not for zero. The
    // step lands after details, which means that the direction and size are logged only when
    // details are on.
    if (action >= 0)
        steps.push_back(direction(action));
    steps.push_back(name(1, Req, namePath, nameLabel));
    return steps;
}

// Fits any request that holds its record in a field named document; the update, copy, export,
// paste and print requests share it. Pass noAction for a change on the server, and in or out for a
// local action, whose request must also have an int32 field named size.
std::vector<ReadStep> documentSteps(bool requireName, int action)
{
    DORVANEL_TRACE();
    return recordSteps("document", "Bad document!", "document.document_id", "Bad document id!",
                       "document.document_name", "Bad document name!", requireName,
                       "Invalid document id!", "documentId", "documentName", action);
}

// The same for requests with a message field. The subject takes the place of the name and lands in
// cs1 as well.
std::vector<ReadStep> messageSteps(bool requireName, int action)
{
    DORVANEL_TRACE();
    return recordSteps("message", "Bad message!", "message.message_id", "Bad message id!",
                       "message.message_subject", "Bad message subject!", requireName,
                       "Invalid message id!", "messageId", "messageSubject", action);
}

// Any negative value would do; recordSteps() tests only the sign.
constexpr int noAction = -1;

// Rows must stand in the order of the AuditedOperation values, starting from zero, because
// auditedOperation() uses the value as an index. A row inserted in the wrong place shifts the ones
// after it, and operations would then be read with the steps of another.
std::vector<AuditedOperationRow> makeTable()
{
    DORVANEL_TRACE();
    using Op = AuditedOperation;
    namespace code = common::opcode;
    // A row gives a message type for each side that its steps parse, and nullptr for a side they
    // leave alone; a parse step for a side without a type fails the run. A row with an empty step
    // list succeeds without looking at either string. Unlike the other inserts, InsertDocument
    // parses request and reply at the start, so a request without its document fails there even
    // when details are off.
    return {
        {Op::AuthenticateUser,
         "AuthenticateUserLogEvent",
         code::AuthenticateUser,
         1,
         4,
         nullptr,
         nullptr,
         {}},
        {Op::TerminateUserSession,
         "TerminateUserSessionLogEvent",
         code::TerminateUserSession,
         54,
         4,
         nullptr,
         nullptr,
         {}},
        {Op::DeleteDocument, "DeleteDocumentLogEvent", code::DeleteDocument, 7, 5,
         type<data::DeleteDocumentRequest>, nullptr,
         deleteSteps("document_id", "document_name", "Bad document id!", "Bad document name!",
                     "Invalid document id!", "documentId", "documentName")},
        {Op::DeleteFolder, "DeleteFolderLogEvent", code::DeleteFolder, 9, 5,
         type<data::DeleteFolderRequest>, nullptr,
         deleteSteps("folder_id", "folder_name", "Bad folder id!", "Bad folder name!",
                     "Invalid folder id!", "folderId", "folderName")},
        {Op::DeleteMessageDocument,
         "DeleteMessageDocumentLogEvent",
         code::DeleteMessageDocument,
         14,
         5,
         type<data::DeleteMessageDocumentRequest>,
         nullptr,
         {parse(Req),
          require(Req, "message_document_message_id", "Bad message document message id!"),
          require(Req, "message_document_document_id", "Bad message document document id!"),
          requireId(Req, "message_document_message_id", "Invalid message id!"),
          requireId(Req, "message_document_document_id", "Invalid document id!"),
          id(1, Req, "message_document_message_id", "messageId"),
          id(2, Req, "message_document_document_id", "documentId")}},
        {Op::DeleteMessage, "DeleteMessageLogEvent", code::DeleteMessage, 13, 5,
         type<data::DeleteMessageRequest>, nullptr,
         deleteSteps("message_id", "message_subject", "Bad message id!", "Bad message subject!",
                     "Invalid message id!", "messageId", "messageSubject")},
        {Op::DeleteMessageUser,
         "DeleteMessageUserLogEvent",
         code::DeleteMessageUser,
         16,
         5,
         type<data::DeleteMessageUserRequest>,
         nullptr,
         {parse(Req), require(Req, "message_user_message_id", "Bad message user message id!"),
          require(Req, "message_user_user_id", "Bad message user user id!"),
          requireId(Req, "message_user_message_id", "Invalid message id!"),
          requireId(Req, "message_user_user_id", "Invalid user id!"),
          id(1, Req, "message_user_message_id", "messageId"),
          id(2, Req, "message_user_user_id", "userId")}},
        {Op::InsertDocumentKey, "InsertDocumentKeyLogEvent", code::InsertDocumentKey, 25, 4,
         type<data::InsertDocumentKeyRequest>, nullptr,
         keySteps("document_key", "Bad document key!", "document_key_document",
                  "Bad document key document!", "document_key_user", "Bad document key user!",
                  "document_id", "Bad document id!", "Invalid document id!", "documentId",
                  "document_name", "Bad document name!", "documentName")},
        {Op::InsertDocument,
         "InsertDocumentLogEvent",
         code::InsertDocument,
         24,
         4,
         type<data::InsertDocumentRequest>,
         type<data::InsertDocumentReply>,
         {parse(Req), parse(Rep), require(Req, "document", "Bad document!"),
          require(Rep, "document_id", "Bad document id!"),
          requireId(Rep, "document_id", "Invalid document id!"),
          id(1, Rep, "document_id", "documentId"), details(),
          require(Req, "document.document_name", "Bad document name!"),
          name(1, Req, "document.document_name", "documentName")}},
        {Op::InsertFolderKey, "InsertFolderKeyLogEvent", code::InsertFolderKey, 27, 4,
         type<data::InsertFolderKeyRequest>, nullptr,
         keySteps("folder_key", "Bad folder key!", "folder_key_folder", "Bad folder key folder!",
                  "folder_key_user", "Bad folder key user!", "folder_id", "Bad folder id!",
                  "Invalid folder id!", "folderId", "folder_name", "Bad folder name!",
                  "folderName")},
        {Op::InsertFolder, "InsertFolderLogEvent", code::InsertFolder, 26, 4,
         type<data::InsertFolderRequest>, type<data::InsertFolderReply>,
         insertSteps("folder_id", "Bad folder id!", "Invalid folder id!", "folderId", "folder",
                     "Bad folder!", "folder.folder_name", "Bad folder name!", "folderName")},
        {Op::InsertMessageDocument,
         "InsertMessageDocumentLogEvent",
         code::InsertMessageDocument,
         31,
         4,
         type<data::InsertMessageDocumentRequest>,
         nullptr,
         {parse(Req), require(Req, "message_document", "Bad message document!"),
          require(Req, "message_document.message_document_message_id",
                  "Bad message document message id!"),
          require(Req, "message_document.message_document_document_id",
                  "Bad message document document id!"),
          requireId(Req, "message_document.message_document_message_id", "Invalid message id!"),
          requireId(Req, "message_document.message_document_document_id", "Invalid document id!"),
          id(1, Req, "message_document.message_document_message_id", "messageId"),
          id(2, Req, "message_document.message_document_document_id", "documentId")}},
        {Op::InsertMessage, "InsertMessageLogEvent", code::InsertMessage, 30, 4,
         type<data::InsertMessageRequest>, type<data::InsertMessageReply>,
         insertSteps("message_id", "Bad message id!", "Invalid message id!", "messageId", "message",
                     "Bad message!", "message.message_subject", "Bad message subject!",
                     "messageSubject")},
        {Op::InsertMessageUser,
         "InsertMessageUserLogEvent",
         code::InsertMessageUser,
         33,
         4,
         type<data::InsertMessageUserRequest>,
         nullptr,
         {parse(Req), require(Req, "message", "Bad message user!"),
          require(Req, "message.message_user_message_id", "Bad message user message id!"),
          require(Req, "message.message_user_user_id", "Bad message user user id!"),
          requireId(Req, "message.message_user_message_id", "Invalid message id!"),
          requireId(Req, "message.message_user_user_id", "Invalid user id!"),
          id(1, Req, "message.message_user_message_id", "messageId"),
          id(2, Req, "message.message_user_user_id", "userId")}},
        {Op::SelectDocument,
         "SelectDocumentLogEvent",
         code::SelectDocument,
         41,
         1,
         nullptr,
         type<data::SelectDocumentReply>,
         {parse(Rep), idList("document.document_id", "documentIdList")}},
        {Op::SelectFolder,
         "SelectFolderLogEvent",
         code::SelectFolder,
         43,
         1,
         nullptr,
         type<data::SelectFolderReply>,
         {parse(Rep), idList("folder.folder_id", "folderIdList")}},
        {Op::SelectMessage,
         "SelectMessageLogEvent",
         code::SelectMessage,
         48,
         1,
         nullptr,
         type<data::SelectMessageReply>,
         {parse(Rep), idList("message.message_id", "messageIdList")}},
        {Op::SelectUser,
         "SelectUserLogEvent",
         code::SelectUser,
         52,
         1,
         nullptr,
         type<data::SelectUserReply>,
         {parse(Rep), idList("user.user_id", "userIdList")}},
        {Op::UpdateDocument, "UpdateDocumentLogEvent", code::UpdateDocument, 56, 4,
         type<data::UpdateDocumentRequest>, nullptr, documentSteps(true, noAction)},
        {Op::UpdateFolder, "UpdateFolderLogEvent", code::UpdateFolder, 58, 4,
         type<data::UpdateFolderRequest>, nullptr,
         recordSteps("folder", "Bad folder!", "folder.folder_id", "Bad folder id!",
                     "folder.folder_name", "Bad folder name!", true, "Invalid folder id!",
                     "folderId", "folderName", noAction)},
        {Op::UpdateMessage, "UpdateMessageLogEvent", code::UpdateMessage, 62, 4,
         type<data::UpdateMessageRequest>, nullptr, messageSteps(true, noAction)},
        {Op::CopyDocumentToClipboard, "CopyDocumentToClipboardLogEvent",
         code::LogEventCopyDocumentToClipboard, 4, 7,
         type<data::LogEventCopyDocumentToClipboardRequest>, nullptr, documentSteps(false, out)},
        {Op::CopyMessageToClipboard, "CopyMessageToClipboardLogEvent",
         code::LogEventCopyMessageToClipboard, 5, 7,
         type<data::LogEventCopyMessageToClipboardRequest>, nullptr, messageSteps(false, out)},
        {Op::ExportDocumentToPdfFile, "ExportDocumentToPdfFileLogEvent",
         code::LogEventExportDocumentToPdfFile, 19, 7,
         type<data::LogEventExportDocumentToPdfFileRequest>, nullptr, documentSteps(true, out)},
        {Op::ExportDocumentToTextFile, "ExportDocumentToTextFileLogEvent",
         code::LogEventExportDocumentToTextFile, 20, 7,
         type<data::LogEventExportDocumentToTextFileRequest>, nullptr, documentSteps(true, out)},
        {Op::ExportMessageToPdfFile, "ExportMessageToPdfFileLogEvent",
         code::LogEventExportMessageToPdfFile, 21, 7,
         type<data::LogEventExportMessageToPdfFileRequest>, nullptr, messageSteps(true, out)},
        {Op::ExportMessageToTextFile, "ExportMessageToTextFileLogEvent",
         code::LogEventExportMessageToTextFile, 22, 7,
         type<data::LogEventExportMessageToTextFileRequest>, nullptr, messageSteps(true, out)},
        {Op::PasteDocumentFromClipboard, "PasteDocumentFromClipboardLogEvent",
         code::LogEventPasteDocumentFromClipboard, 36, 2,
         type<data::LogEventPasteDocumentFromClipboardRequest>, nullptr, documentSteps(true, in)},
        {Op::PasteMessageFromClipboard, "PasteMessageFromClipboardLogEvent",
         code::LogEventPasteMessageFromClipboard, 37, 2,
         type<data::LogEventPasteMessageFromClipboardRequest>, nullptr, messageSteps(true, in)},
        {Op::PrintDocument, "PrintDocumentLogEvent", code::LogEventPrintDocument, 38, 7,
         type<data::LogEventPrintDocumentRequest>, nullptr, documentSteps(true, out)},
        {Op::PrintMessage, "PrintMessageLogEvent", code::LogEventPrintMessage, 39, 7,
         type<data::LogEventPrintMessageRequest>, nullptr, messageSteps(true, out)},
    };
}

// Where a path ends: the message holding the last field, and that field.
struct Field
{
    // Both stay null when a path leads nowhere, and callers test the descriptor for that.
    // Otherwise the message is borrowed from the tree under the root, or is a default instance,
    // and must not be used once the root is gone.
    const Message *message = nullptr;
    const FieldDescriptor *descriptor = nullptr;
};

// Runs the steps of one operation over one request and reply.
class StepRunner final
{
public:
    // Nothing is copied: the row, event and both strings must outlive the runner. Nothing is
    // parsed yet either; that waits for the parse steps.
    StepRunner(const AuditedOperationRow &row, LogEvent &event, const std::string &request,
               const std::string &reply)
        : m_row(row), m_event(event), m_request(request), m_reply(reply)
    {
        DORVANEL_TRACE();
    }

    // Stops at the first step that fails, so at most one warning comes from a run. A false result
    // does not take back the pairs added by earlier steps; the caller has to decide what to do
    // with an event that is half filled.
    bool run()
    {
        DORVANEL_TRACE();
        for (const ReadStep &step : m_row.steps) {
            if (step.action == Action::Details) {
                // Details being off is a normal end and not a failure. The steps so far have done
                // their checks and added their pairs, and the rest, checks included, are skipped.
                if (!m_event.addEventDetails())
                    return true;
            } else if (!runStep(step)) {
                return false;
            }
        }
        return true;
    }

private:
    // Returns false when the data fails a check or when the step does not fit the message; the
    // first gives the step's own warning, the second the one from broken().
    bool runStep(const ReadStep &step)
    {
        DORVANEL_TRACE();
        // Inside the class this name means the member function, which hides the builder of the
        // same name above. It comes first because it is what creates the root that the other
        // actions need.
        if (step.action == Action::Parse)
            return parse(step.source);
        // The pointer is only borrowed; the runner keeps ownership of both messages, so the root
        // stays valid through the step.
        const Message *root =
            (step.source == Source::Request ? m_requestMessage : m_replyMessage).get();
        // Reached when a row reads from a source that no earlier step of it has parsed.
        if (root == nullptr)
            return broken(step);
        // This must branch off before resolve(), which refuses repeated fields, while the list
        // path starts with one.
        if (step.action == Action::IdList)
            return addIdList(*root, step);
        bool present = false;
        const Field field = resolve(*root, step.path, present);
        // The path does not exist in the message type, which is a mistake in the table. A field
        // that exists but is not set gets past this point with present false.
        if (field.descriptor == nullptr)
            return broken(step);
        const Reflection &reflection = *field.message->GetReflection();
        // A lambda, so that the value is read only where it is called. GetInt32 on a field of
        // another type is a fatal error in protobuf, which is why each case that calls it checks
        // isInt() first.
        const auto number = [&]() { return reflection.GetInt32(*field.message, field.descriptor); };
        switch (step.action) {
        case Action::Require:
            // warn() returns false, so one expression both logs the text and fails the step.
            return present || warn(step.text);
        case Action::RequireId:
            if (!isInt(field))
                return broken(step);
            // INT_MIN is the one value treated as no id. An id of 0 or -1 passes; -2147483648 is
            // refused.
            return number() != INT_MIN || warn(step.text);
        case Action::Id:
            if (!isInt(field))
                return broken(step);
            // Slot 1 with the value 42 and the label "documentId" adds cn1 = 42, then cn1Label
            // with the translated label.
            m_event.addKeyValuePair(pairKey("cn", step.slot), number());
            m_event.addKeyValuePair(pairKey("cn", step.slot) + "Label", label(step.text));
            return true;
        case Action::Name: {
            // GetString has the same demand on the field's type as GetInt32, so a field of another
            // kind is turned away first.
            if (field.descriptor->cpp_type() != FieldDescriptor::CPPTYPE_STRING)
                return broken(step);
            const std::string text =
                present ? reflection.GetString(*field.message, field.descriptor) : "";
            // An absent name and an empty one are treated alike: neither the value nor its label
            // is added, so no label stands without a value, and the step still succeeds.
            if (!text.empty()) {
                m_event.addKeyValuePair(pairKey("cs", step.slot), text);
                m_event.addKeyValuePair(pairKey("cs", step.slot) + "Label", label(step.text));
            }
            return true;
        }
        case Action::Direction:
            if (!isInt(field))
                return broken(step);
            // For an export with a size of 2048 this adds deviceDirection = 1 and out = 2048; for
            // a paste, deviceDirection = 0 and in = 2048. An unset size does not fail the step:
            // the field's default is logged.
            m_event.addKeyValuePair("deviceDirection", static_cast<std::int32_t>(step.slot));
            m_event.addKeyValuePair(step.slot == 1 ? "out" : "in", number());
            return true;
        // These do not get this far: the first two return above and Details is handled in run().
        // Should one arrive after a change there, it ends as a broken step and is not silently
        // passed over.
        case Action::Parse:
        case Action::IdList:
        case Action::Details:
            break;
        }
        return broken(step);
    }

    bool parse(Source source)
    {
        DORVANEL_TRACE();
        const auto type = source == Source::Request ? m_row.requestType : m_row.replyType;
        // The step is put together by hand, as the builder's name is hidden by this function. Its
        // path is empty, so the warning identifies the row by its class name alone.
        if (type == nullptr)
            return broken({Action::Parse, source, "", "", 0});
        std::unique_ptr<Message> message(type()->New());
        // The message is stored only after it parsed, so a failure leaves the member as it was. An
        // empty string parses if the type has no required fields; the result has nothing set, and
        // the require steps that follow catch it.
        if (!message->ParseFromString(source == Source::Request ? m_request : m_reply))
            return warn("ParseFromString failed!");
        (source == Source::Request ? m_requestMessage : m_replyMessage) = std::move(message);
        return true;
    }

    // "list.id": the ids of the records of the repeated field `list`, 0 for a record without one.
    bool addIdList(const Message &root, const ReadStep &step)
    {
        DORVANEL_TRACE();
        const std::string_view path(step.path);
        // The path must have exactly one dot. Without one there is no list, and a second one would
        // become part of the id field's name, which then is not found.
        const std::size_t dot = path.find('.');
        const FieldDescriptor *list =
            dot == std::string_view::npos
                ? nullptr
                : root.GetDescriptor()->FindFieldByName(std::string(path.substr(0, dot)));
        // Checked before any read, since the reflection calls below demand a repeated message
        // field. Past this point the path is also known to contain a dot, so dot + 1 is a valid
        // start for the id's name.
        if (list == nullptr || !list->is_repeated() ||
            list->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
            return broken(step);
        const FieldDescriptor *idField =
            list->message_type()->FindFieldByName(std::string(path.substr(dot + 1)));
        if (idField == nullptr || idField->cpp_type() != FieldDescriptor::CPPTYPE_INT32)
            return broken(step);
        const Reflection &reflection = *root.GetReflection();
        std::string ids;
        // Records keep their order and none is left out: ids 7, unset and 12 give "7, 0, 12", so
        // the number of entries equals the number of records in the reply.
        for (int i = 0; i < reflection.FieldSize(root, list); ++i) {
            const Message &record = reflection.GetRepeatedMessage(root, list, i);
            const Reflection &recordReflection = *record.GetReflection();
            const std::int32_t value = recordReflection.HasField(record, idField)
                                           ? recordReflection.GetInt32(record, idField)
                                           : 0;
            // A number never turns into an empty string, so ids is empty only before the first
            // record; the test puts separators between entries and none at the front.
            if (!ids.empty())
                ids += ", ";
            ids += std::to_string(value);
        }
        // A reply with no records is a valid outcome: no pair is added and the step succeeds.
        if (!ids.empty()) {
            m_event.addKeyValuePair("cs1", ids);
            m_event.addKeyValuePair("cs1Label", label(step.text));
        }
        return true;
    }

    // Follows a dotted path of singular fields from `root`. `present` tells whether every field
    // on the way and the last one are set; the result is empty when the path names no field.
    static Field resolve(const Message &root, std::string_view path, bool &present)
    {
        // With "document.document_id" the first round finds the message field document and steps
        // into it, and the second finds document_id, sees no further dot and returns both. The
        // path shrinks from the front each round, so the loop ends.
        DORVANEL_TRACE();
        const Message *message = &root;
        present = true;
        for (;;) {
            const std::size_t dot = path.find('.');
            // When no dot is left, find() gives npos and substr() takes the whole remainder, so
            // the last part needs no case of its own.
            const FieldDescriptor *descriptor =
                message->GetDescriptor()->FindFieldByName(std::string(path.substr(0, dot)));
            // Must come before HasField, which may not be called for a repeated field.
            if (descriptor == nullptr || descriptor->is_repeated())
                return {};
            // Once a field on the way is unset this stays false, but the walk goes on, so that a
            // wrong name further down is still found even when the data is incomplete.
            present = present && message->GetReflection()->HasField(*message, descriptor);
            if (dot == std::string_view::npos)
                return {message, descriptor};
            if (descriptor->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
                return {};
            // For an unset field GetMessage returns the default instance and not null, which is
            // what lets the walk go on through absent records.
            message = &message->GetReflection()->GetMessage(*message, descriptor);
            path.remove_prefix(dot + 1);
        }
    }

    // The descriptor must not be null; runStep() has checked that before it calls this. Only int32
    // counts: an int64 or enum field is turned away, as GetInt32 could not read it.
    static bool isInt(const Field &field)
    {
        DORVANEL_TRACE();
        return field.descriptor->cpp_type() == FieldDescriptor::CPPTYPE_INT32;
    }

    // The prefix "cs" with slot 3 gives "cs3"; callers append "Label" for the key that describes
    // the value.
    static std::string pairKey(const char *prefix, int slot)
    {
        DORVANEL_TRACE();
        return prefix + std::to_string(slot);
    }

    static std::string label(const char *id)
    {
        DORVANEL_TRACE();
        // The context and the id together are the key to the translation, so changing either one
        // loses it. Where none is found, translate() returns the id itself, and "documentId" is
        // logged as it stands.
        return QCoreApplication::translate("ClientLogEvent", id).toStdString();
    }

    static bool warn(const char *warning)
    {
        DORVANEL_TRACE();
        // The text goes through "%s" so that a percent sign in it is not taken for a format.
        qWarning("%s", warning);
        return false;
    }

    // A step the table got wrong: a path that names no field of the right kind.
    bool broken(const ReadStep &step) const
    {
        DORVANEL_TRACE();
        // The class name tells which row of the table to look at, since many rows share the same
        // paths.
        qWarning("%s: cannot read \"%s\"", m_row.className, step.path.c_str());
        return false;
    }

    const AuditedOperationRow &m_row;
    LogEvent &m_event;
    const std::string &m_request;
    const std::string &m_reply;
    // Null until the parse step for that side has succeeded; runStep() relies on this to notice a
    // step that comes too early.
    std::unique_ptr<Message> m_requestMessage;
    std::unique_ptr<Message> m_replyMessage;
};

} // namespace

// The table is built on the first call and kept until the program ends, so references to its rows
// can be held. C++ makes the initialization of a local static happen once even when threads arrive
// together.
const std::vector<AuditedOperationRow> &auditedOperations()
{
    DORVANEL_TRACE();
    static const std::vector<AuditedOperationRow> table = makeTable();
    return table;
}

// The lookup is by position and does not compare the row's own operation, so a new enum value
// needs its row at the matching place in makeTable().
const AuditedOperationRow &auditedOperation(AuditedOperation operation)
{
    DORVANEL_TRACE();
    return auditedOperations()[static_cast<std::size_t>(operation)];
}

// A string that the row has no parse step for is not looked at: a delete reads only its request, a
// select only its reply. True means that the steps ran through or ended early because details are
// off; false means that a warning was logged and the event may hold only some of its pairs.
bool readAuditedRecord(const AuditedOperationRow &row, LogEvent &event, const std::string &request,
                       const std::string &reply)
{
    DORVANEL_TRACE();
    // The runner is a temporary that lives until run() returns, so the references it holds to the
    // arguments stay valid, and the parsed messages are freed with it.
    return StepRunner(row, event, request, reply).run();
}
