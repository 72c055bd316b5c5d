/*
 * Looks up the To names of messages through a thread pool shared by the readers and emits them in
 * namesRead. Each reader has its own m_reads, which takes the requests and is what cancel() acts
 * on.
 */
#include "client/messages/messagetoreader.h"

#include "message3.pb.h"

#include "client/messages/messageviewer.h"
#include "library/common/trace.h"

namespace {

constexpr int toField = 0;

// The pool that every message list's To reads share.
network::ReadPool &pool()
{
    // Built on the first call, which the language makes safe from several threads.
    static network::ReadPool shared(MessageToReader::maxInFlight);
    return shared;
}

MessageToReader::Answer readNames(const MessageToReader::Read &read)
{
    yvex::data::Message message;
    message.set_message_id(read.messageId);
    // Travels with the answer, so empty names from a failed read can be told from a message
    // without To addressees.
    bool failed = false;
    QString names = getUserNames(selectMessageUsers(message, toField, &failed));
    return {read.ticket, read.messageId, std::move(names), failed};
}

} // namespace

MessageToReader::MessageToReader(QObject *parent)
    : QObject(parent),
      m_reads(this, pool(), maxInFlight, readNames,
              [this](std::vector<Answer> &answers) { emit namesRead(answers); })
{
    DORVANEL_TRACE();
}

MessageToReader::~MessageToReader()
{
    DORVANEL_TRACE();
}

void MessageToReader::read(const std::vector<Read> &reads)
{
    m_reads.read(reads);
}

void MessageToReader::cancel()
{
    DORVANEL_TRACE();
    m_reads.cancel();
}

void MessageToReader::waitForIdle()
{
    // Waits on the shared pool, so the reads of other readers hold this up too.
    pool().waitForDone();
}
