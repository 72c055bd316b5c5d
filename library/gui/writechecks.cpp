#include "library/gui/writechecks.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QEvent>

#include "library/common/trace.h"
#include "library/gui/waitcursor.h"
#include "library/gui/windowteardown.h"
#include "library/network/backgroundreads.h"
#include "library/network/exchangestop.h"

namespace {

// One check runs at a time, so one thread serves them all.
network::ReadPool &pool()
{
    static network::ReadPool shared(1);
    return shared;
}

bool overlap(const WriteChecks::Records &a, const WriteChecks::Records &b)
{
    return std::any_of(a.begin(), a.end(), [&b](const WriteChecks::Record &record) {
        return std::find(b.begin(), b.end(), record) != b.end();
    });
}

} // namespace

struct WriteChecks::Queued
{
    QPointer<QObject> window;
    Records records;
    Check check;
    // The exchanges of the check's reads, stopped when its window closes or goes.
    network::ExchangeStop exchanges;
    // A check made now wrote a record of this one while its reads ran: they are made again.
    bool overtaken = false;
};

class WriteChecks::Reads final
{
public:
    explicit Reads(WriteChecks *receiver)
        : m_reads(receiver, pool(), 1, [](const Check &check) { return check(); },
                  [receiver](std::vector<Verdict> &verdicts) { receiver->take(verdicts); })
    {
    }

    // Runs the check's reads under its stop.
    void read(const Queued &queued)
    {
        m_reads.read({[check = queued.check, exchanges = queued.exchanges] {
            const network::ExchangeScope scope(exchanges);
            return check();
        }});
    }

private:
    network::BackgroundReads<Check, Verdict> m_reads;
};

WriteChecks::WriteChecks(QObject *parent) : QObject(parent), m_reads(std::make_unique<Reads>(this))
{
    DORVANEL_TRACE();
}

WriteChecks::~WriteChecks()
{
    DORVANEL_TRACE();
    for (const Queued &queued : m_queue)
        queued.exchanges.stop();
}

WriteChecks &WriteChecks::instance()
{
    static QPointer<WriteChecks> shared;
    if (shared == nullptr)
        shared = new WriteChecks(QCoreApplication::instance());
    return *shared;
}

void WriteChecks::check(QObject *window, Records records, Check check)
{
    DORVANEL_TRACE();
    watch(window);
    Queued queued;
    queued.window = window;
    queued.records = std::move(records);
    queued.check = std::move(check);
    m_queue.push_back(std::move(queued));
    startNext();
}

bool WriteChecks::now(QObject *window, const Records &records, const Check &check)
{
    DORVANEL_TRACE();
    const QPointer<QObject> asking(window);
    const QPointer<WriteChecks> self(this);
    // The queued check reading one of these records meanwhile would write what it read before
    // this write: its reads are made again once this check has ended.
    if (m_running && !m_queue.empty() && overlap(m_queue.front().records, records))
        m_queue.front().overtaken = true;
    ++m_nowDepth;
    Verdict verdict;
    {
        const WaitCursor wait(true);
        verdict = check();
    }
    const bool run = !windowteardown::gone(asking);
    if (run)
        verdict();
    if (self == nullptr)
        return run;
    --m_nowDepth;
    startNext();
    return run;
}

bool WriteChecks::pending(const QObject *window) const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [window](const Queued &queued) { return queued.window == window; });
}

void WriteChecks::waitForReads()
{
    pool().waitForDone();
}

void WriteChecks::watch(QObject *window)
{
    // A close is marked on the top-level window (windowteardown::markClosed), which may hold the
    // object the check was asked for: every object up the chain is watched.
    for (QObject *object = window; object != nullptr && object != QCoreApplication::instance();
         object = object->parent()) {
        object->installEventFilter(this);
        connect(object, &QObject::destroyed, this, &WriteChecks::stopGoneWindows,
                Qt::UniqueConnection);
    }
}

bool WriteChecks::eventFilter(QObject *watched, QEvent *event)
{
    // A window that leaves the bus as its close is accepted is marked by a dynamic property.
    if (event->type() == QEvent::DynamicPropertyChange && windowteardown::closed(watched))
        stopGoneWindows(nullptr);
    return QObject::eventFilter(watched, event);
}

void WriteChecks::stopGoneWindows(const QObject *destroyed)
{
    for (const Queued &queued : m_queue) {
        if (windowteardown::gone(queued.window) || heldBy(queued.window.data(), destroyed))
            queued.exchanges.stop();
    }
}

bool WriteChecks::heldBy(const QObject *object, const QObject *ancestor)
{
    for (; object != nullptr && ancestor != nullptr; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

void WriteChecks::startNext()
{
    if (m_running || m_nowDepth > 0)
        return;
    while (!m_queue.empty() && windowteardown::gone(m_queue.front().window))
        m_queue.pop_front();
    if (m_queue.empty())
        return;
    m_running = true;
    m_queue.front().overtaken = false;
    m_reads->read(m_queue.front());
}

void WriteChecks::take(std::vector<Verdict> &verdicts)
{
    DORVANEL_TRACE();
    const QPointer<WriteChecks> self(this);
    for (const Verdict &verdict : verdicts) {
        if (!m_running || m_queue.empty())
            continue;
        m_running = false;
        // Overtaken by a check made now: the verdict rests on reads from before that write, and
        // the check runs again from its reads.
        if (m_queue.front().overtaken && !windowteardown::gone(m_queue.front().window))
            continue;
        const Queued done = std::move(m_queue.front());
        m_queue.pop_front();
        // A window closed while its check ran is not written for, nor shown anything, even while
        // it still waits for its deletion.
        if (!windowteardown::gone(done.window)) {
            verdict();
            if (self == nullptr)
                return;
        }
        // The verdict's box may have run the next check meanwhile; the checker goes only with the
        // application.
        if (done.window != nullptr)
            emit checked(done.window);
        if (self == nullptr)
            return;
    }
    startNext();
}
