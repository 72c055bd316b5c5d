#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "client/documents/folderreads.h"
#include "library/network/backgroundreads.h"

// Checks folder moves against the tree as the server holds it at the time of the move: the chain
// above each move's target is read level by level (folderreads::placeOf) off the GUI thread,
// while the windows keep answering. What a window holds of the tree (the folders it listed, its
// shortcuts) may be stale, since another client may have moved folders, so it never decides.
//
// The moves of every browser of the process are checked one at a time, in the order they were
// asked for: the next check starts only once the verdict on the one before it has run, so that
// the move that verdict sent was already made. Two moves checked side by side against one state
// of the tree could each be allowed and together put a folder below itself.
//
// A verdict runs on the GUI thread; when its window went before the check ended, nothing runs.
class FolderMoveChecks final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderMoveChecks)

public:
    // A move to check: the folder moved, the folder it goes into, and the signed-in user's home
    // folder, where the chain ends.
    struct Move
    {
        std::int32_t folderId;
        std::int32_t targetId;
        std::int32_t homeFolderId;
    };
    // What is done with the place found; it must send the move, if at all, before it opens any
    // event loop of its own (a box), since the next check may start there.
    using Verdict = std::function<void(folderreads::Placement)>;

    // The checker of the process, made on first use and owned by the application object.
    static FolderMoveChecks &instance();

    // Queues the check of a move for a window.
    void check(QObject *window, const Move &move, Verdict verdict);
    // Whether a move of the window waits for its verdict.
    bool pending(const QObject *window) const;

private:
    explicit FolderMoveChecks(QObject *parent);

    struct Queued
    {
        QPointer<QObject> window;
        Move move;
        Verdict verdict;
    };

    // Starts the check at the front of the queue, when none runs; drops the checks of windows
    // that went.
    void startNext();
    void take(std::vector<folderreads::Placement> &places);

    // The checks asked for; while one runs, it is the front.
    std::deque<Queued> m_queue;
    bool m_running = false;
    network::BackgroundReads<Move, folderreads::Placement> m_reads;
};
