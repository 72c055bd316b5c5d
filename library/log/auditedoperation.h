#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/common/opcode.h"

namespace google::protobuf {
class Message;
} // namespace google::protobuf

class LogEvent;

// The audited operations: 21 server replies and 10 local actions. Each has one event class of the
// same name followed by "LogEvent" (auditlogevents.h); the table below says what its line is
// called and what it reads.
enum class AuditedOperation
{
    AuthenticateUser,
    TerminateUserSession,
    DeleteDocument,
    DeleteFolder,
    DeleteMessageDocument,
    DeleteMessage,
    DeleteMessageUser,
    InsertDocumentKey,
    InsertDocument,
    InsertFolderKey,
    InsertFolder,
    InsertMessageDocument,
    InsertMessage,
    InsertMessageUser,
    SelectDocument,
    SelectFolder,
    SelectMessage,
    SelectUser,
    UpdateDocument,
    UpdateFolder,
    UpdateMessage,
    CopyDocumentToClipboard,
    CopyMessageToClipboard,
    ExportDocumentToPdfFile,
    ExportDocumentToTextFile,
    ExportMessageToPdfFile,
    ExportMessageToTextFile,
    PasteDocumentFromClipboard,
    PasteMessageFromClipboard,
    PrintDocument,
    PrintMessage,
};

// One step of reading the record an event reports on. The steps of an operation run in order;
// the first that fails writes its warning and ends the event without a line.
struct ReadStep
{
    enum class Action : unsigned char
    {
        Parse,     // parse the request or reply bytes; "ParseFromString failed!"
        Require,   // the field at `path` is set, else the warning `text`
        RequireId, // the id at `path` is not the null id, else the warning `text`
        Id,        // pair cn<slot> = the id at `path`, cn<slot>Label = label `text`
        Name,    // pair cs<slot> = the text at `path` when not empty, cs<slot>Label = label `text`
        IdList,  // pair cs1 = the ids of the records at `path` ("list.id"), joined by ", "
        Details, // the steps after this one run only when the event adds its details
        Direction, // deviceDirection = `slot`; the request's `size` as "out" (1) or "in" (0)
    };
    enum class Source : unsigned char
    {
        Request,
        Reply
    };

    Action action;
    Source source = Source::Request;
    std::string path; // dotted field names from the message's root
    const char *text = "";
    int slot = 0;
};

// One audited operation: the header of its line and how it reads its record.
struct AuditedOperationRow
{
    AuditedOperation operation;
    const char *className; // the event class, whose context translates the name "Name"
    common::Opcode code;   // the bus code of the reply or local request
    std::int32_t signatureId;
    std::int32_t severity;
    // The schema messages of the request and reply bytes (nullptr: not read).
    const google::protobuf::Message *(*requestType)();
    const google::protobuf::Message *(*replyType)();
    std::vector<ReadStep> steps;
};

// The row of an operation.
const AuditedOperationRow &auditedOperation(AuditedOperation operation);

// All 31 rows, in the order of the enumeration.
const std::vector<AuditedOperationRow> &auditedOperations();

// Runs the operation's steps over the request and reply bytes and adds the pairs they give to the
// event. False, after the failing step's warning, when the record cannot be read.
bool readAuditedRecord(const AuditedOperationRow &row, LogEvent &event, const std::string &request,
                       const std::string &reply);
