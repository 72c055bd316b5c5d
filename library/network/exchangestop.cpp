#include "library/network/exchangestop.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

#include <sys/socket.h>

namespace network {

// The flag, and the sockets of the connections open under the stop, which a stop shuts down. The
// lock orders a stop against a connection that registers or leaves.
struct StopState
{
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::set<int> sockets;
};

namespace {

// The stops over the current thread, outermost first.
std::vector<std::shared_ptr<StopState>> &threadStops()
{
    thread_local std::vector<std::shared_ptr<StopState>> stops;
    return stops;
}

} // namespace

ExchangeStop::ExchangeStop() : m_state(std::make_shared<StopState>()) {}

void ExchangeStop::stop() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->stopped = true;
    for (const int socket : m_state->sockets)
        ::shutdown(socket, SHUT_RDWR);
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
    const auto &stops = threadStops();
    return std::any_of(stops.begin(), stops.end(),
                       [](const std::shared_ptr<StopState> &state) {
                           return state->stopped.load();
                       });
}

StoppableConnection::StoppableConnection(int socket) : m_socket(socket), m_states(threadStops())
{
    for (const auto &state : m_states) {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->sockets.insert(m_socket);
    }
}

StoppableConnection::~StoppableConnection()
{
    for (const auto &state : m_states) {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->sockets.erase(m_socket);
    }
}

bool StoppableConnection::stopped() const
{
    return std::any_of(m_states.begin(), m_states.end(),
                       [](const std::shared_ptr<StopState> &state) {
                           return state->stopped.load();
                       });
}

} // namespace network
