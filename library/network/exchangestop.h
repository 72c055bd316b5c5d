#pragma once

#include <chrono>
#include <memory>
#include <vector>

namespace network {

// What the copies of one stop share (exchangestop.cpp).
struct StopState;

// A stop for the server exchanges of some work that runs off the GUI thread: a read pool's
// threads, a check that reads on a window's behalf. Once stopped, no exchange starts under it
// (ServerTransaction::execute fails at once, without a connection), and the exchanges under way
// end at once, whatever they wait for (the host's address, the connection, the TLS handshake, the
// server taking the request or sending its reply), so that a server that stalls does not keep the
// work waiting out its time limit. Copies share one state; every member may be called from any
// thread.
//
//     const network::ExchangeStop stop;
//     pool.start([stop] {
//         const network::ExchangeScope scope(stop);   // the exchanges below run under it
//         ...reads...
//     });
//     stop.stop();                                     // from the GUI thread: the reads end now
class ExchangeStop final
{
public:
    ExchangeStop();

    // Stops the exchanges under it: those to come and those in flight. Stays stopped.
    void stop() const;
    bool stopped() const;

private:
    friend class ExchangeScope;
    std::shared_ptr<StopState> m_state;
};

// Puts the exchanges that the current thread makes under the stop for as long as the scope lives,
// together with the stops of the scopes around it. Made and destroyed on one thread, innermost
// first.
class ExchangeScope final
{
public:
    explicit ExchangeScope(const ExchangeStop &stop);
    ~ExchangeScope();
    ExchangeScope(const ExchangeScope &) = delete;
    ExchangeScope &operator=(const ExchangeScope &) = delete;

private:
    std::shared_ptr<StopState> m_state;
};

// Whether a stop over the current thread was stopped: no exchange may start.
bool exchangesStopped();

// The waits of one exchange: on a socket (or any descriptor), under the stops over the thread that
// made it, each until a deadline. Every phase of the exchange waits here and nowhere else, so a
// stop ends it at once in each: a wait under way wakes, and no wait starts after the stop.
class StoppableWait final
{
public:
    enum class Outcome
    {
        ready,    // the descriptor is ready for the events asked for, or has failed
        stopped,  // a stop over the exchange was stopped (before the wait or during it)
        timedOut, // the deadline passed
        failed,   // the system could not wait
    };

    // Under the stops over the current thread.
    StoppableWait();

    // Waits until the descriptor is ready for the events (poll's POLLIN, POLLOUT), a stop over the
    // exchange is stopped or the deadline passes. A stop takes precedence over the other two.
    Outcome wait(int descriptor, short events,
                 std::chrono::steady_clock::time_point deadline) const;

    // Whether a stop over the exchange was stopped (before it was made or since).
    bool stopped() const;

private:
    std::vector<std::shared_ptr<StopState>> m_states;
};

} // namespace network
