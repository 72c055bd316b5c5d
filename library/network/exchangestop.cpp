#include "library/network/exchangestop.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

#include <poll.h>

#include "library/network/wakeup.h"

namespace network {

// The flag, and a descriptor that becomes readable once the stop is made, for the waits under way
// to wake on.
struct StopState
{
    std::atomic<bool> stopped{false};
    const WakeUp wakeUp;
};

namespace {

// How often a wait looks at the flags of stops without a wake-up descriptor.
constexpr std::chrono::milliseconds flagInterval(20);

// The stops over the current thread, outermost first.
std::vector<std::shared_ptr<StopState>> &threadStops()
{
    thread_local std::vector<std::shared_ptr<StopState>> stops;
    return stops;
}

bool anyStopped(const std::vector<std::shared_ptr<StopState>> &states)
{
    return std::any_of(states.begin(), states.end(), [](const std::shared_ptr<StopState> &state) {
        return state->stopped.load();
    });
}

} // namespace

ExchangeStop::ExchangeStop() : m_state(std::make_shared<StopState>()) {}

void ExchangeStop::stop() const
{
    m_state->stopped = true;
    m_state->wakeUp.signal();
}

bool ExchangeStop::stopped() const
{
    return m_state->stopped;
}

ExchangeScope::ExchangeScope(const ExchangeStop &stop) : m_state(stop.m_state)
{
    threadStops().push_back(m_state);
}

ExchangeScope::~ExchangeScope()
{
    threadStops().pop_back();
}

bool exchangesStopped()
{
    return anyStopped(threadStops());
}

StoppableWait::StoppableWait() : m_states(threadStops()) {}

StoppableWait::Outcome StoppableWait::wait(int descriptor, short events,
                                           std::chrono::steady_clock::time_point deadline) const
{
    std::vector<pollfd> watched{{descriptor, events, 0}};
    bool everyStopWakes = true;
    for (const auto &state : m_states) {
        if (state->wakeUp.descriptor() >= 0)
            watched.push_back({state->wakeUp.descriptor(), POLLIN, 0});
        else
            everyStopWakes = false;
    }
    for (;;) {
        if (stopped())
            return Outcome::stopped;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return Outcome::timedOut;
        // Rounded up, so that the wait does not end a little before the deadline and spin.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (!everyStopWakes)
            left = std::min(left, flagInterval);
        const int timeout = static_cast<int>(std::min<std::chrono::milliseconds::rep>(
            left.count(), std::numeric_limits<int>::max()));
        const int ready = ::poll(watched.data(), watched.size(), timeout);
        if (ready < 0 && errno != EINTR)
            return Outcome::failed;
        if (ready > 0 && !stopped() && watched.front().revents != 0)
            return Outcome::ready;
    }
}

bool StoppableWait::stopped() const
{
    return anyStopped(m_states);
}

} // namespace network
