#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "library/common/changeoutcome.h"

namespace google::protobuf {
class MessageLite;
}

// The direct reads from the server that one user action makes (a search, a listing, an include)
// on the GUI thread, bypassing the bus. A read fails when its exchange fails, its reply does not
// parse, or its status pair is neither (0, 0) nor the no-data status (86, any). Whatever parsed is
// still the caller's to list, unless a row of it contradicts the select or names no record
// (records::takenReply: a row of another id than one asked for, of an id the select excluded, or
// without the id of its record): such a reply is one that could not be read, and nothing of it is
// given. A record a reply repeats is given once. A failure is told once for the whole
// action, in a warning box over the widget ("The list could not be read from the server."), so
// that an unreachable server never reads as "nothing found".
//
//     ServerReads reads(this);
//     if (reads.read(40, request, reply))
//         ... list the reply's records ...
//     reads.tellFailure();
//
// Without a widget nothing is shown: the caller says the failure in its own way (failed()).
class ServerReads final
{
public:
    explicit ServerReads(QWidget *parent);
    ~ServerReads();
    ServerReads(const ServerReads &) = delete;
    ServerReads &operator=(const ServerReads &) = delete;

    // Serializes the request, runs the exchange and parses the reply into reply; true when the
    // reply parsed and no row of it contradicts the request. A reply with a row that does is left
    // empty, and the read fails as unreadable.
    bool read(std::int32_t majorOpcode, const google::protobuf::MessageLite &request,
              google::protobuf::MessageLite &reply, std::int32_t minorOpcode = 1);

    // Whether a read of this action failed.
    bool failed() const { return m_failed; }
    // How the first read of this action that failed did: Unanswered when no answer came (the
    // server was not reached, did not answer, or the connection was cut), Unreadable when an
    // answer came that could not be read (a frame that did not decrypt or authenticate, a reply
    // that does not parse), Refused for an error pair; Made while none failed. An action that a
    // failed read stops says why with it.
    common::ChangeResult result() const { return m_result; }

    // Shows the warning when a read failed, once: the given text, or the shared one when it is
    // empty; nothing when the widget went, or its window was closed, meanwhile.
    void tellFailure(const QString &text = QString());

private:
    void fail(common::ChangeResult result);

    QPointer<QWidget> m_parent;
    bool m_failed = false;
    common::ChangeResult m_result = common::ChangeResult::Made;
    bool m_told = false;
};
