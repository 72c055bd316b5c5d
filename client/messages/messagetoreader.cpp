#include "client/messages/messagetoreader.h"

#include <algorithm>
#include <deque>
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

// What the reader and its workers share, under one lock: the reads not yet started, the workers
// at them, the answers not yet handed over, the reader they go to (null once it is gone) and the
// generation of reads that still count. A worker keeps an answer while it holds the lock, so the
// reader cannot go in between.
struct MessageToReader::Mailbox
{
    std::mutex mutex;
    MessageToReader *reader = nullptr;
    quint64 generation = 0;
    std::deque<Read> queue;
    int workers = 0;
    std::vector<Answer> answers;
    // A handing over of the answers is on its way to the reader's thread.
    bool delivering = false;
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
    m_mailbox->queue.clear();
    m_mailbox->answers.clear();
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

void MessageToReader::read(const std::vector<Read> &reads)
{
    if (reads.empty())
        return;
    int started = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        m_mailbox->queue.insert(m_mailbox->queue.end(), reads.begin(), reads.end());
        started = std::min<int>(maxInFlight - m_mailbox->workers,
                                static_cast<int>(m_mailbox->queue.size()));
        m_mailbox->workers += std::max(started, 0);
    }
    for (int worker = 0; worker < started; ++worker)
        pool()->start([mailbox = m_mailbox] { work(mailbox); });
}

void MessageToReader::work(const std::shared_ptr<Mailbox> &mailbox)
{
    const network::WorkerThreadScope scope;
    for (;;) {
        Read next{};
        quint64 generation = 0;
        {
            const std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (mailbox->queue.empty()) {
                --mailbox->workers;
                return;
            }
            next = mailbox->queue.front();
            mailbox->queue.pop_front();
            generation = mailbox->generation;
        }
        yvex::data::Message message;
        message.set_message_id(next.messageId);
        bool failed = false;
        QString names = getUserNames(selectMessageUsers(message, toField, &failed));
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (mailbox->reader == nullptr || mailbox->generation != generation)
            continue;
        mailbox->answers.push_back({next.ticket, next.messageId, std::move(names), failed});
        if (mailbox->delivering)
            continue;
        mailbox->delivering = true;
        QMetaObject::invokeMethod(
            mailbox->reader, [mailbox] { deliver(mailbox); }, Qt::QueuedConnection);
    }
}

void MessageToReader::deliver(const std::shared_ptr<Mailbox> &mailbox)
{
    std::vector<Answer> answers;
    MessageToReader *reader = nullptr;
    {
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        mailbox->delivering = false;
        answers.swap(mailbox->answers);
        reader = mailbox->reader;
    }
    // Runs on the reader's thread, so the reader cannot go meanwhile.
    if (reader != nullptr && !answers.empty())
        emit reader->namesRead(answers);
}

void MessageToReader::cancel()
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    ++m_mailbox->generation;
    m_mailbox->queue.clear();
    m_mailbox->answers.clear();
}

void MessageToReader::waitForIdle()
{
    pool()->waitForDone();
}
