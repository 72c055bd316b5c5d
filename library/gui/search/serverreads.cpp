/*
 * Sends protobuf requests to the server, each in its own transaction, and remembers whether one
 * went wrong. read returns true whenever the reply parsed, even under a failing status, so callers
 * can use what arrived and call tellFailure afterwards, which warns at most once per object.
 */
#include "library/gui/search/serverreads.h"

#include <string>

#include <google/protobuf/message_lite.h>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/warningbox.h"
#include "library/network/servertransaction.h"

namespace {

constexpr std::int32_t noDataStatus = 86;

} // namespace

ServerReads::ServerReads(QWidget *parent) : m_parent(parent)
{
    DORVANEL_TRACE();
}

ServerReads::~ServerReads()
{
    DORVANEL_TRACE();
}

bool ServerReads::read(std::int32_t majorOpcode, const google::protobuf::MessageLite &request,
                       google::protobuf::MessageLite &reply, std::int32_t minorOpcode)
{
    DORVANEL_TRACE();
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        m_failed = true;
        return false;
    }
    network::ServerTransaction transaction(majorOpcode, minorOpcode, bytes);
    if (!transaction.execute()) {
        m_failed = true;
        return false;
    }
    // Major code 86 counts as answered whatever the minor code. Codes 0 and 5, by contrast, mark a
    // failure, yet the reply is still parsed below.
    const bool statusAnswered = (transaction.majorErcode() == 0 && transaction.minorErcode() == 0) ||
                                transaction.majorErcode() == noDataStatus;
    if (!statusAnswered)
        m_failed = true;
    if (!reply.ParseFromString(transaction.reply())) {
        m_failed = true;
        return false;
    }
    return true;
}

void ServerReads::tellFailure(const QString &text)
{
    DORVANEL_TRACE();
    if (!m_failed || m_told || m_parent == nullptr)
        return;
    m_told = true;
    showWarningBox(m_parent, text.isEmpty() ? Linguist::tr("ServerReadFailed") : text);
}
