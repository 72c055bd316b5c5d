/*
 * Runs queued folder move checks one after another: check appends to the queue, startNext hands
 * the front entry to the background read, and take receives the place found, runs the verdict and
 * starts the next. m_running and the front of the queue belong together, so both change in step
 * around each read.
 */
#include "client/documents/foldermovechecks.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

#include "library/common/trace.h"

namespace {

// One check runs at a time, so one thread serves them all.
network::ReadPool &pool()
{
    static network::ReadPool shared(1);
    return shared;
}

folderreads::Placement placeOf(const FolderMoveChecks::Move &move)
{
    return folderreads::placeOf(move.targetId, move.folderId, move.homeFolderId);
}

} // namespace

FolderMoveChecks::FolderMoveChecks(QObject *parent)
    : QObject(parent),
      m_reads(this, pool(), 1, placeOf,
              [this](std::vector<folderreads::Placement> &places) { take(places); })
{
    DORVANEL_TRACE();
}

FolderMoveChecks &FolderMoveChecks::instance()
{
    // The QPointer turns null when the application object deletes the checker, so no dangling
    // pointer is kept here.
    static QPointer<FolderMoveChecks> shared;
    if (shared == nullptr)
        shared = new FolderMoveChecks(QCoreApplication::instance());
    return *shared;
}

void FolderMoveChecks::check(QObject *window, const Move &move, Verdict verdict)
{
    DORVANEL_TRACE();
    m_queue.push_back({window, move, std::move(verdict)});
    startNext();
}

bool FolderMoveChecks::pending(const QObject *window) const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [window](const Queued &queued) { return queued.window == window; });
}

void FolderMoveChecks::startNext()
{
    if (m_running)
        return;
    // Entries of vanished windows are dropped only on reaching the front, which spares their
    // reads.
    while (!m_queue.empty() && m_queue.front().window == nullptr)
        m_queue.pop_front();
    if (m_queue.empty())
        return;
    m_running = true;
    m_reads.read({m_queue.front().move});
}

void FolderMoveChecks::take(std::vector<folderreads::Placement> &places)
{
    DORVANEL_TRACE();
    const QPointer<FolderMoveChecks> self(this);
    for (const folderreads::Placement place : places) {
        if (!m_running || m_queue.empty())
            continue;
        // The entry leaves the queue and m_running is cleared before the verdict runs, so the
        // verdict may call check() itself or open an event loop in which the next check starts.
        // From here on pending() no longer counts this move.
        Queued done = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = false;
        if (done.window != nullptr)
            done.verdict(place);
        // A verdict's box may have run the next check meanwhile; the checker goes only with the
        // application.
        if (self == nullptr)
            return;
    }
    // Does nothing if a check was already started while the verdict ran.
    startNext();
}
