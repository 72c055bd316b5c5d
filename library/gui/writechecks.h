#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

namespace google::protobuf {
class Descriptor;
}

namespace network {
class ExchangeStop;
}

// The one road from a read of the server to a write that the read decides, for every window: a
// rename or a move that writes the record as the server holds it then, with only the user's change
// applied; a folder's move, sent only when the folders above its target show it would not go below
// itself; a save that goes onto the record as it is now. What a window listed may be stale, since
// another client may have changed it, so the reads are made when the write is.
//
// A check is a function that makes its reads and returns the verdict: a function that runs on the
// GUI thread with what the reads found and sends the write, if at all. It runs either
//   - queued (check): its reads on a worker thread, while the windows keep answering; or
//   - now (now): reads and verdict on the GUI thread under the wait cursor, for a flow that must
//     know the outcome before it goes on (a save before a close).
//
// Writes of this client to one record never interleave. Queued checks run one at a time in the
// order asked for: the next starts only once the verdict on the one before it has run, so that the
// write that verdict sent was already made (two writes decided side by side on one state of the
// server could each be allowed and together do what neither may: two moves that put a folder
// below itself). A check made now for a record whose queued check is reading meanwhile overtakes
// it: the queued check's reads are thrown away when they come and made again once the check made
// now has ended (its boxes included), so that the queued write is built on what the other wrote.
// While a check made now runs, no queued check starts.
//
// The reads touch nothing of the window (they capture values); the verdict may, since it runs only
// while the window exists and its close was not accepted (windowteardown::closed): otherwise it is
// dropped, and nothing is sent or shown for a window that went. A queued check whose window closes
// or goes makes no further exchange: the exchange in flight is cut, the next is not made.
//
//     WriteChecks::instance().check(this, {WriteChecks::record<Folder>(id)}, [id] {
//         const auto folder = documentreads::readFolder(id);  // on a worker
//         return [this, folder] { ...send or warn... };       // on the GUI thread
//     });
class WriteChecks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WriteChecks)

public:
    // Runs on the GUI thread. It must send its write, if at all, before it opens any event loop of
    // its own (a box), since the next check may start there.
    using Verdict = std::function<void()>;
    // Runs on a worker thread (queued) or on the GUI thread (now).
    using Check = std::function<Verdict()>;

    // A record that a check reads in order to write it (the record written, or the folder a
    // record is placed in): its type and id.
    struct Record
    {
        const google::protobuf::Descriptor *type = nullptr;
        std::int32_t id = 0;

        bool operator==(const Record &other) const
        {
            return type == other.type && id == other.id;
        }
    };
    using Records = std::vector<Record>;

    template <class Type> static Record record(std::int32_t id)
    {
        return {Type::descriptor(), id};
    }

    // The checker of the process, made on first use and owned by the application object.
    static WriteChecks &instance();

    ~WriteChecks() override;

    // Queues a check for a window; records are those its write goes to or places a record in.
    void check(QObject *window, Records records, Check check);
    // Runs a check for a window at once, on the GUI thread under the wait cursor, its verdict
    // included; records are those its write goes to. False when the window went or was closed
    // before the verdict could run (nothing was sent for it).
    bool now(QObject *window, const Records &records, const Check &check);

    // Whether a queued check of the window waits for its verdict.
    bool pending(const QObject *window) const;

    // Waits until no check's reads run or wait to run on the worker (for tests): a check started
    // before has read by then.
    void waitForReads();

signals:
    // A queued check of the window ended: its verdict ran, or was dropped with its window.
    void checked(QObject *window);

protected:
    // Stops the exchanges of the checks of a window whose close was accepted.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WriteChecks(QObject *parent);

    struct Queued;
    class Reads;

    // Starts the check at the front of the queue, when none runs and no check made now runs;
    // drops the checks of windows that went or were closed.
    void startNext();
    void take(std::vector<Verdict> &verdicts);
    // Watches the window, so that its checks stop reading when it closes or goes.
    void watch(QObject *window);
    // Stops the exchanges of the queued checks of windows that closed or went, or that the object
    // being destroyed holds (a widget says it is destroyed while pointers to it still stand).
    void stopGoneWindows(const QObject *destroyed);
    static bool heldBy(const QObject *object, const QObject *ancestor);

    // The checks asked for; while one runs, it is the front.
    std::deque<Queued> m_queue;
    bool m_running = false;
    // Checks made now that run (they may nest, through a box of one of them).
    int m_nowDepth = 0;
    std::unique_ptr<Reads> m_reads;
};
