#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include <QCoreApplication>

#include "library/common/trace.h"
#include "library/log/auditedoperation.h"
#include "library/log/replylogevent.h"
#include "library/log/requestlogevent.h"

// The event of one audited operation, over ReplyLogEvent (a server reply) or RequestLogEvent (a
// local action). The constructor names the line after the operation's row (signature id,
// translated name, severity) and counts the event in the operation's own process-wide counters,
// adding the new count as "cnt"; handleEvent reads the record the row describes.
template <typename Base, AuditedOperation audited> class AuditedOperationLogEvent : public Base
{
    static_assert(std::is_same_v<Base, ReplyLogEvent> || std::is_same_v<Base, RequestLogEvent>);

public:
    static constexpr AuditedOperation operation = audited;

    // The reply constructor (for an event over ReplyLogEvent).
    AuditedOperationLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             std::string request, common::Ercode majorErcode,
                             common::Ercode minorErcode, std::string reply,
                             QObject *parent = nullptr)
        : Base(majorOpcode, minorOpcode, std::move(request), majorErcode, minorErcode,
               std::move(reply), parent)
    {
        DORVANEL_TRACE();
        identify();
    }

    // The request constructor (for an event over RequestLogEvent).
    AuditedOperationLogEvent(common::Opcode majorOpcode, common::Opcode minorOpcode,
                             std::string request, QObject *parent = nullptr)
        : Base(majorOpcode, minorOpcode, std::move(request), parent)
    {
        DORVANEL_TRACE();
        identify();
    }

    ~AuditedOperationLogEvent() override { DORVANEL_TRACE(); }

    // The operation's counters: events built since the program started.
    static const typename Base::Counters &counters()
    {
        DORVANEL_TRACE();
        return s_counters;
    }

protected:
    bool handleEvent() override
    {
        DORVANEL_TRACE();
        if constexpr (std::is_same_v<Base, ReplyLogEvent>)
            return readAuditedRecord(auditedOperation(audited), *this, this->request(),
                                     this->reply());
        else
            return readAuditedRecord(auditedOperation(audited), *this, this->request(),
                                     std::string());
    }

private:
    void identify()
    {
        DORVANEL_TRACE();
        const AuditedOperationRow &row = auditedOperation(audited);
        this->setSignatureId(row.signatureId);
        this->setName(QCoreApplication::translate(row.className, "Name").toStdString());
        this->setSeverity(row.severity);
        this->addCountPair(s_counters);
    }

    inline static typename Base::Counters s_counters;
};
