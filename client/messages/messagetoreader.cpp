#include "client/messages/messagetoreader.h"

#include <mutex>

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include "message3.pb.h"

#include "client/messages/messageviewer.h"
#include "library/common/trace.h"
#include "library/network/workerthreadscope.h"

namespace {

constexpr int toField = 0;

} // namespace

// The reader the answers go to (null once it is gone) and the generation of reads that still
// count; a read posts its answer while it holds the lock, so the reader cannot go in between.
struct MessageToReader::Mailbox
{
    std::mutex mutex;
    MessageToReader *reader = nullptr;
    quint64 generation = 0;

    bool counts(quint64 asked)
    {
        return reader != nullptr && generation == asked;
    }
};

MessageToReader::MessageToReader(QObject *parent)
    : QObject(parent), m_mailbox(std::make_shared<Mailbox>())
{
    DORVANEL_TRACE();
    m_mailbox->reader = this;
}

MessageToReader::~MessageToReader()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    m_mailbox->reader = nullptr;
}

QThreadPool *MessageToReader::pool()
{
    // Owned by the application object, which waits for the reads in flight when it goes.
    static QPointer<QThreadPool> shared;
    if (shared == nullptr) {
        shared = new QThreadPool(QCoreApplication::instance());
        shared->setMaxThreadCount(maxInFlight);
    }
    return shared;
}

void MessageToReader::read(quint64 ticket, std::int32_t messageId)
{
    quint64 generation = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        generation = m_mailbox->generation;
    }
    pool()->start([mailbox = m_mailbox, generation, ticket, messageId] {
        const network::WorkerThreadScope scope;
        {
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (!mailbox->counts(generation))
                return;
        }
        yvex::data::Message message;
        message.set_message_id(messageId);
        bool failed = false;
        const QString names = getUserNames(selectMessageUsers(message, toField, &failed));
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (!mailbox->counts(generation))
            return;
        MessageToReader *reader = mailbox->reader;
        QMetaObject::invokeMethod(
            reader,
            [reader, ticket, messageId, names, failed] {
                emit reader->namesRead(ticket, messageId, names, failed);
            },
            Qt::QueuedConnection);
    });
}

void MessageToReader::cancel()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    ++m_mailbox->generation;
}

void MessageToReader::waitForIdle()
{
    pool()->waitForDone();
}
