#pragma once

#include <memory>
#include <vector>

namespace network {

// What the copies of one stop share (exchangestop.cpp).
struct StopState;

// A stop for the server exchanges of some work that runs off the GUI thread: a read pool's
// threads, a check that reads on a window's behalf. Once stopped, no exchange starts under it
// (ServerTransaction::execute fails at once, without a connection), and the connections open under
// it are shut, so that a reply the server holds back does not keep the work waiting out its time
// limit. Copies share one state; every member may be called from any thread.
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

// The socket of one open connection, under the stops over the thread that opened it while it
// lives: a stop shuts the socket down, which ends a read or a write waiting on it at once. The
// connection is left (destroyed) before its socket is closed, so a stop never touches a socket
// number that has been given to another connection meanwhile.
class StoppableConnection final
{
public:
    explicit StoppableConnection(int socket);
    ~StoppableConnection();
    StoppableConnection(const StoppableConnection &) = delete;
    StoppableConnection &operator=(const StoppableConnection &) = delete;

    // Whether a stop over the connection was stopped (before it was made or since).
    bool stopped() const;

private:
    int m_socket;
    std::vector<std::shared_ptr<StopState>> m_states;
};

} // namespace network
