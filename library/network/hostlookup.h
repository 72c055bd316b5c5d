#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <sys/socket.h>

namespace network {

class StoppableWait;

// The address of the server for one connection: the first address the name service gives for the
// host and port, IPv4 or IPv6 as the host resolves. A numeric host is read at once; a name is
// looked up on a thread of its own, so that a stop ends the wait for it at once however long the
// name service takes (the lookup then finishes unheard, and what it found is dropped).
//
//     HostLookup lookup(host, port);
//     if (lookup.wait(waits, deadline))
//         ::connect(socket, lookup.address(), lookup.length());
class HostLookup final
{
public:
    // Starts the lookup.
    HostLookup(const std::string &host, std::uint16_t port);
    ~HostLookup();
    HostLookup(const HostLookup &) = delete;
    HostLookup &operator=(const HostLookup &) = delete;

    // Waits until the address is known, the host is found to have none, a stop over the exchange is
    // stopped or the deadline passes; whether the address is known.
    bool wait(const StoppableWait &waits, std::chrono::steady_clock::time_point deadline);

    // The address, once wait returned true.
    const sockaddr *address() const;
    socklen_t length() const;

    // Runs on the thread of every lookup of a name, with the name, before the name service is
    // asked: a test holds lookups with it. An empty function: none (the default).
    static void setNameHook(std::function<void(const std::string &name)> hook);

private:
    struct Pending;

    sockaddr_storage m_address{};
    socklen_t m_length = 0;
    // The lookup of a name under way, until wait took its outcome.
    std::shared_ptr<Pending> m_pending;
};

} // namespace network
