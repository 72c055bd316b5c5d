#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

// Writes that reads from the server decide: a folder's move, sent only when the folders above its
// target, read at the time of the move, show it would not go below itself; a rename or a move
// that writes the record as the server holds it then, with only the user's change applied. What a
// window listed may be stale, since another client may have changed it, so the reads are made
// when the write is, off the GUI thread, while the windows keep answering.
//
// Every check of the process runs one at a time, in the order asked for: the next starts only
// once the verdict on the one before it has run, so that the write that verdict sent was already
// made. Two writes decided side by side on one state of the server could each be allowed and
// together do what neither may (two moves that put a folder below itself).
//
// A check is a function that runs on a worker thread, makes its reads and returns the verdict: a
// function that runs on the GUI thread with what the reads found and sends the write, if at all.
// The reads touch nothing of the window (they capture values); the verdict may, since it runs
// only while the window exists and its close was not accepted (windowteardown::closed):
// otherwise it is dropped, and nothing is sent or shown for a window that went.
//
//     WriteChecks::instance().check(this, [id] {
//         const auto folder = folderreads::readFolder(id);    // on a worker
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
    // Runs on a worker thread.
    using Check = std::function<Verdict()>;

    // The checker of the process, made on first use and owned by the application object.
    static WriteChecks &instance();

    ~WriteChecks() override;

    // Queues a check for a window.
    void check(QObject *window, Check check);
    // Whether a check of the window waits for its verdict.
    bool pending(const QObject *window) const;

signals:
    // A check of the window ended: its verdict ran, or was dropped with its window.
    void checked(QObject *window);

private:
    explicit WriteChecks(QObject *parent);

    struct Queued
    {
        QPointer<QObject> window;
        Check check;
    };
    class Reads;

    // Starts the check at the front of the queue, when none runs; drops the checks of windows
    // that went or were closed.
    void startNext();
    void take(std::vector<Verdict> &verdicts);
    static bool gone(const QPointer<QObject> &window);

    // The checks asked for; while one runs, it is the front.
    std::deque<Queued> m_queue;
    bool m_running = false;
    std::unique_ptr<Reads> m_reads;
};
