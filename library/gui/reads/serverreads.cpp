/*
 * Runs one request and reply exchange per read and remembers, across the reads made through one
 * object, whether one failed and how the first failure came about. The request's bytes go through
 * the transaction, the reply's through the check against the request, and only then into the
 * caller's message. The failing steps meet in fail, whose state tellFailure turns into at most one
 * warning.
 */
#include "library/gui/reads/serverreads.h"

#include <optional>
#include <string>

#include <google/protobuf/message_lite.h>

#include "library/common/replyreading.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/network/servertransaction.h"
#include "library/records/selectanswers.h"

ServerReads::ServerReads(QWidget *parent) : m_parent(parent)
{
    DORVANEL_TRACE();
}

ServerReads::~ServerReads()
{
    DORVANEL_TRACE();
}

// The result says that the reply parsed, not that the read succeeded: an error pair on a reply
// that parses gives true and still sets failed(). When serializing or the exchange fails, reply
// keeps what it held before.
bool ServerReads::read(std::int32_t majorOpcode, const google::protobuf::MessageLite &request,
                       google::protobuf::MessageLite &reply, std::int32_t minorOpcode)
{
    DORVANEL_TRACE();
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        fail(common::ChangeResult::Unanswered);
        return false;
    }
    network::ServerTransaction transaction(majorOpcode, minorOpcode, bytes);
    if (!transaction.execute()) {
        fail(transaction.unreadable() ? common::ChangeResult::Unreadable
                                      : common::ChangeResult::Unanswered);
        return false;
    }
    // A row of another folder, group, user or message than the one asked for, one the request
    // excluded, or one that names no record: none of it is the caller's to list. Each record is
    // given once.
    const std::optional<std::string> taken =
        records::takenReply(majorOpcode, bytes, transaction.reply());
    if (!taken) {
        reply.Clear();
        fail(common::ChangeResult::Unreadable);
        return false;
    }
    const bool parsed = reply.ParseFromString(*taken);
    if (!parsed)
        fail(common::ChangeResult::Unreadable);
    else if (common::readFailed(transaction.majorErcode(), transaction.minorErcode(), parsed))
        fail(common::resultOfPair(transaction.majorErcode(), transaction.minorErcode()));
    return parsed;
}

// The first failure wins: Unanswered followed by Refused stays Unanswered.
void ServerReads::fail(common::ChangeResult result)
{
    if (!m_failed)
        m_result = result;
    m_failed = true;
}

void ServerReads::tellFailure(const QString &text)
{
    DORVANEL_TRACE();
    if (!m_failed || m_told || windowteardown::gone(m_parent))
        return;
    // Set before the box is shown, so a call made while it is open returns above.
    m_told = true;
    showWarningBox(m_parent, text.isEmpty() ? Linguist::tr("ServerReadFailed") : text);
}
