/*
 * Declares one concrete class per audited operation and the two functions that build the right one
 * from a bus code. The classes add no behaviour of their own: each picks a base, for a reply or a
 * local request, and an enumerator, and the template does the rest. Its constructor fills in the
 * line's header from the operation's row and counts the event; handleEvent later reads the record
 * by the steps of that row. A new operation therefore needs an enumerator, a row at the same
 * position, a class here and an entry in the matching table of auditlogevents.cpp.
 */
#pragma once

#include <memory>
#include <string>

#include "library/common/ercode.h"
#include "library/common/opcode.h"
#include "library/log/auditedoperationlogevent.h"

// The event classes of the audited operations. Each is built on the stack for one reply or local
// request, asked once for its line with operator() and destroyed:
//
//     DeleteDocumentLogEvent event(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
//                                  reply);
//     const std::string line = event(); // empty when not logged
//
// The line is then also in the system log. What each class reads and writes is told by its row
// in auditedoperation.cpp; makeReplyLogEvent and makeRequestLogEvent pick the class of a bus code.

// Server replies.

class AuthenticateUserLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::AuthenticateUser>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Q_OBJECT stands in a concrete class such as this one because Qt's moc does not support class
// templates, so the shared template cannot carry the macro itself.
class TerminateUserSessionLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::TerminateUserSession>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// The using line inherits both constructors of the template. For a class over ReplyLogEvent the
// one with the error codes and the reply is meant, and it is the one makeReply calls.
class DeleteDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::DeleteDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class DeleteFolderLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::DeleteFolder>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Counters belong to the template instantiation, so each operation counts alone: after two of
// these events and one DeleteMessageLogEvent, the counts are 2 and 1.
class DeleteMessageDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::DeleteMessageDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class DeleteMessageLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::DeleteMessage>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class DeleteMessageUserLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::DeleteMessageUser>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// The enumerator must fit the class name. With InsertDocument here the code would still compile,
// but the event would take its header and steps from that row and share the counters of
// InsertDocumentLogEvent.
class InsertDocumentKeyLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertDocumentKey>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class InsertDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class InsertFolderKeyLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertFolderKey>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// As the base is ReplyLogEvent, handleEvent passes both the request and the reply bytes on, so the
// steps of the row may draw on either.
class InsertFolderLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertFolder>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class InsertMessageDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertMessageDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class InsertMessageLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertMessage>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class InsertMessageUserLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::InsertMessageUser>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// The line's name is translated in the context given by the row's className string, not by the C++
// class. When this class is renamed, the row and the translation files have to be changed along
// with it.
class SelectDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::SelectDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class SelectFolderLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::SelectFolder>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class SelectMessageLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::SelectMessage>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Counting happens in the constructor, before the record is read. If the third event of this class
// cannot be read, the next one still counts as the fourth, so the counts in the written lines can
// have gaps.
class SelectUserLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::SelectUser>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class UpdateDocumentLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::UpdateDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class UpdateFolderLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::UpdateFolder>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class UpdateMessageLogEvent final
    : public AuditedOperationLogEvent<ReplyLogEvent, AuditedOperation::UpdateMessage>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Local actions on document and message text.

class CopyDocumentToClipboardLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::CopyDocumentToClipboard>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Over RequestLogEvent, handleEvent passes an empty string in place of the reply, so the steps of
// a local action's row must take their values from the request bytes.
class CopyMessageToClipboardLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::CopyMessageToClipboard>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class ExportDocumentToPdfFileLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::ExportDocumentToPdfFile>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class ExportDocumentToTextFileLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::ExportDocumentToTextFile>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Document or message, PDF or text: the four exports are four operations, so each combination has
// its own row and its own counters.
class ExportMessageToPdfFileLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::ExportMessageToPdfFile>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class ExportMessageToTextFileLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::ExportMessageToTextFile>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// The inherited constant operation lets requestEntries take the enumerator from the class itself
// instead of repeating it by hand.
class PasteDocumentFromClipboardLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::PasteDocumentFromClipboard>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class PasteMessageFromClipboardLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::PasteMessageFromClipboard>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

class PrintDocumentLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::PrintDocument>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// Its enumerator is the last one, with the value 30 counted from 0, which matches the 31st row.
class PrintMessageLogEvent final
    : public AuditedOperationLogEvent<RequestLogEvent, AuditedOperation::PrintMessage>
{
    Q_OBJECT

public:
    using AuditedOperationLogEvent::AuditedOperationLogEvent;
};

// The event of an audited reply, or nullptr when replies with this code are not audited.
std::unique_ptr<ReplyLogEvent>
makeReplyLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                  const std::string &request, common::Ercode majorErcode,
                  common::Ercode minorErcode, const std::string &reply);

// The event of an audited local request, or nullptr when the request is not an audit report.
std::unique_ptr<RequestLogEvent> makeRequestLogEvent(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     const std::string &request);
