/*
 * Turns a bus code into the event object that reports it. Two constant tables, one for server
 * replies and one for local requests, pair each operation with a function that builds its event
 * class. Both public functions take the same path: findEntry compares the major code with the code
 * in each operation's row, then the maker of the matching entry creates the event on the heap. The
 * opcodes stay in the rows, so the tables follow when a row's code changes. A code without an
 * entry gives a null pointer, which the caller must test for.
 */
#include "library/log/auditlogevents.h"

#include <algorithm>
#include <iterator>

#include "library/common/trace.h"

namespace {

using ReplyMaker = std::unique_ptr<ReplyLogEvent> (*)(common::Opcode, common::Opcode,
                                                      const std::string &, common::Ercode,
                                                      common::Ercode, const std::string &);
using RequestMaker = std::unique_ptr<RequestLogEvent> (*)(common::Opcode, common::Opcode,
                                                          const std::string &);

// Gives each reply class the one signature of ReplyMaker, so that different classes fit in one
// table. The event constructor takes its strings by value, so they are copied here and the
// caller's buffers need not outlive the call.
template <typename Event>
std::unique_ptr<ReplyLogEvent> makeReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                         const std::string &request, common::Ercode majorErcode,
                                         common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // Building the event already raises its operation's counters, even if its line is never asked
    // for. No parent is passed, so the unique_ptr is the sole owner; deleting through the base
    // type works because the base destructor is virtual.
    return std::make_unique<Event>(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                   reply);
}

// Uses the shorter constructor of the event template, since a local action has neither a reply nor
// error codes.
template <typename Event>
std::unique_ptr<RequestLogEvent> makeRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                             const std::string &request)
{
    DORVANEL_TRACE();
    return std::make_unique<Event>(majorOpcode, minorOpcode, request);
}

// One maker per event class, found by the bus code of the class's operation.
struct ReplyEntry
{
    AuditedOperation operation;
    ReplyMaker make;
};

// Separate from ReplyEntry because its maker takes other arguments and returns another base type;
// findEntry serves both, as it reads only the operation.
struct RequestEntry
{
    AuditedOperation operation;
    RequestMaker make;
};

// An event class left out here still compiles, but makeReplyLogEvent then returns nullptr for its
// code. Each line must name the same class twice, or the lookup would build the wrong event.
const ReplyEntry replyEntries[] = {
    {AuthenticateUserLogEvent::operation, makeReply<AuthenticateUserLogEvent>},
    {TerminateUserSessionLogEvent::operation, makeReply<TerminateUserSessionLogEvent>},
    {DeleteDocumentLogEvent::operation, makeReply<DeleteDocumentLogEvent>},
    {DeleteFolderLogEvent::operation, makeReply<DeleteFolderLogEvent>},
    {DeleteMessageDocumentLogEvent::operation, makeReply<DeleteMessageDocumentLogEvent>},
    {DeleteMessageLogEvent::operation, makeReply<DeleteMessageLogEvent>},
    {DeleteMessageUserLogEvent::operation, makeReply<DeleteMessageUserLogEvent>},
    {InsertDocumentKeyLogEvent::operation, makeReply<InsertDocumentKeyLogEvent>},
    {InsertDocumentLogEvent::operation, makeReply<InsertDocumentLogEvent>},
    {InsertFolderKeyLogEvent::operation, makeReply<InsertFolderKeyLogEvent>},
    {InsertFolderLogEvent::operation, makeReply<InsertFolderLogEvent>},
    {InsertMessageDocumentLogEvent::operation, makeReply<InsertMessageDocumentLogEvent>},
    {InsertMessageLogEvent::operation, makeReply<InsertMessageLogEvent>},
    {InsertMessageUserLogEvent::operation, makeReply<InsertMessageUserLogEvent>},
    {SelectDocumentLogEvent::operation, makeReply<SelectDocumentLogEvent>},
    {SelectFolderLogEvent::operation, makeReply<SelectFolderLogEvent>},
    {SelectMessageLogEvent::operation, makeReply<SelectMessageLogEvent>},
    {SelectUserLogEvent::operation, makeReply<SelectUserLogEvent>},
    {UpdateDocumentLogEvent::operation, makeReply<UpdateDocumentLogEvent>},
    {UpdateFolderLogEvent::operation, makeReply<UpdateFolderLogEvent>},
    {UpdateMessageLogEvent::operation, makeReply<UpdateMessageLogEvent>},
};

const RequestEntry requestEntries[] = {
    {CopyDocumentToClipboardLogEvent::operation, makeRequest<CopyDocumentToClipboardLogEvent>},
    {CopyMessageToClipboardLogEvent::operation, makeRequest<CopyMessageToClipboardLogEvent>},
    {ExportDocumentToPdfFileLogEvent::operation, makeRequest<ExportDocumentToPdfFileLogEvent>},
    {ExportDocumentToTextFileLogEvent::operation, makeRequest<ExportDocumentToTextFileLogEvent>},
    {ExportMessageToPdfFileLogEvent::operation, makeRequest<ExportMessageToPdfFileLogEvent>},
    {ExportMessageToTextFileLogEvent::operation, makeRequest<ExportMessageToTextFileLogEvent>},
    {PasteDocumentFromClipboardLogEvent::operation,
     makeRequest<PasteDocumentFromClipboardLogEvent>},
    {PasteMessageFromClipboardLogEvent::operation, makeRequest<PasteMessageFromClipboardLogEvent>},
    {PrintDocumentLogEvent::operation, makeRequest<PrintDocumentLogEvent>},
    {PrintMessageLogEvent::operation, makeRequest<PrintMessageLogEvent>},
};

// Linear search that deduces the table's length, so entries can be added without changing a count.
// The first match wins, so codes must differ within a table. The result points into the static
// table and is not to be freed.
template <typename Entry, std::size_t size>
const Entry *findEntry(const Entry (&entries)[size], common::Opcode majorOpcode)
{
    DORVANEL_TRACE();
    const auto entry =
        std::find_if(std::begin(entries), std::end(entries), [majorOpcode](const Entry &candidate) {
            return auditedOperation(candidate.operation).code == majorOpcode;
        });
    return entry == std::end(entries) ? nullptr : entry;
}

} // namespace

// Only the major code selects the class. The minor code and both error codes are just handed on,
// so a reply that carries an error gets an event too.
std::unique_ptr<ReplyLogEvent>
makeReplyLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                  const std::string &request, common::Ercode majorErcode,
                  common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    const ReplyEntry *entry = findEntry(replyEntries, majorOpcode);
    return entry == nullptr
               ? nullptr
               : entry->make(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Searches the local actions only: the code of a server reply finds its class through
// makeReplyLogEvent, not here.
std::unique_ptr<RequestLogEvent> makeRequestLogEvent(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     const std::string &request)
{
    DORVANEL_TRACE();
    const RequestEntry *entry = findEntry(requestEntries, majorOpcode);
    return entry == nullptr ? nullptr : entry->make(majorOpcode, minorOpcode, request);
}
