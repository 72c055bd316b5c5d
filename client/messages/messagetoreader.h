#pragma once

#include <cstdint>
#include <vector>

#include <QObject>
#include <QString>

#include "library/network/backgroundreads.h"

// Reads the To names of messages off the GUI thread, for the message list: one direct read (47)
// per message. The reads asked for wait in one queue that at most maxInFlight workers of a pool
// shared by all readers work through, so that a listing of any length costs the pool a few
// tasks, not one a message. The answers are gathered and handed over on the reader's thread in
// batches, through namesRead, each with the ticket and message id it was asked with, in the order
// they came.
//
// cancel() makes the reads asked for so far deliver nothing: those not started do not read at
// all, those in flight finish unheard. A reader that is destroyed cancels; nothing waits for the
// reads in flight, and none of them reaches a reader that is gone.
class MessageToReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageToReader)

public:
    static constexpr int maxInFlight = 4;

    // A read asked for: the ticket its answer carries back, and the message.
    struct Read
    {
        quint64 ticket;
        std::int32_t messageId;
    };
    // The full names of the To addressees joined by "; " (what parsed, empty when nothing did);
    // failed when the read failed: no answer, a reply that does not parse, or a status pair
    // neither (0, 0) nor no-data.
    struct Answer
    {
        quint64 ticket;
        int messageId;
        QString names;
        bool failed;
    };

    explicit MessageToReader(QObject *parent = nullptr);
    ~MessageToReader() override;

    // Queues the reads of the To names of these messages, after those already queued.
    void read(const std::vector<Read> &reads);
    void cancel();

    // Waits until the shared pool runs no read (for tests and benchmarks).
    static void waitForIdle();

signals:
    // The answers that came since the last batch, in the order they came; delivered directly on
    // the reader's thread.
    void namesRead(const std::vector<MessageToReader::Answer> &answers);

private:
    network::BackgroundReads<Read, Answer> m_reads;
};
