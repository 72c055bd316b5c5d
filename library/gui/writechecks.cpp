#include "library/gui/writechecks.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

#include "library/common/trace.h"
#include "library/gui/windowteardown.h"
#include "library/network/backgroundreads.h"

namespace {

// One check runs at a time, so one thread serves them all.
network::ReadPool &pool()
{
    static network::ReadPool shared(1);
    return shared;
}

} // namespace

class WriteChecks::Reads final
{
public:
    explicit Reads(WriteChecks *receiver)
        : m_reads(receiver, pool(), 1, [](const Check &check) { return check(); },
                  [receiver](std::vector<Verdict> &verdicts) { receiver->take(verdicts); })
    {
    }

    void read(const Check &check) { m_reads.read({check}); }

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
}

WriteChecks &WriteChecks::instance()
{
    static QPointer<WriteChecks> shared;
    if (shared == nullptr)
        shared = new WriteChecks(QCoreApplication::instance());
    return *shared;
}

void WriteChecks::check(QObject *window, Check check)
{
    DORVANEL_TRACE();
    m_queue.push_back({window, std::move(check)});
    startNext();
}

bool WriteChecks::pending(const QObject *window) const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [window](const Queued &queued) { return queued.window == window; });
}

bool WriteChecks::gone(const QPointer<QObject> &window)
{
    return window == nullptr || windowteardown::closed(window.data());
}

void WriteChecks::startNext()
{
    if (m_running)
        return;
    while (!m_queue.empty() && gone(m_queue.front().window))
        m_queue.pop_front();
    if (m_queue.empty())
        return;
    m_running = true;
    m_reads->read(m_queue.front().check);
}

void WriteChecks::take(std::vector<Verdict> &verdicts)
{
    DORVANEL_TRACE();
    const QPointer<WriteChecks> self(this);
    for (const Verdict &verdict : verdicts) {
        if (!m_running || m_queue.empty())
            continue;
        const Queued done = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = false;
        // A window closed while its check ran is not written for, nor shown anything, even while
        // it still waits for its deletion.
        if (!gone(done.window)) {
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
