#pragma once

#include <cstdint>
#include <memory>

#include <QObject>
#include <QString>

class QThreadPool;

// Reads the To names of messages off the GUI thread, for the message list: one direct read (47)
// per message on a pool shared by all readers, with at most maxInFlight reads at a time; each
// answer is delivered on the reader's thread through namesRead with the ticket and message id it
// was asked with.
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

    explicit MessageToReader(QObject *parent = nullptr);
    ~MessageToReader() override;

    // Queues the read of the To names of the message of that id.
    void read(quint64 ticket, std::int32_t messageId);
    void cancel();

    // Waits until the shared pool runs no read (for tests and benchmarks).
    static void waitForIdle();

signals:
    // The full names of the To addressees joined by "; " (what parsed, empty when nothing did);
    // failed when the read failed: no answer, a reply that does not parse, or a status pair
    // neither (0, 0) nor no-data.
    void namesRead(quint64 ticket, int messageId, const QString &names, bool failed);

private:
    struct Mailbox;
    static QThreadPool *pool();

    // Shared with the reads: where their answers go, and which of them still count.
    std::shared_ptr<Mailbox> m_mailbox;
};
