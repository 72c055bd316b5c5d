#include "library/network/hostlookup.h"

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <netdb.h>
#include <poll.h>

#include "library/common/trace.h"
#include "library/network/exchangestop.h"
#include "library/network/wakeup.h"

namespace network {

// What a lookup's thread hands over: the outcome, and a descriptor that becomes readable once it
// is there. Shared by the thread and the lookup, so that either may be the last to go.
struct HostLookup::Pending
{
    const WakeUp ended;
    std::mutex mutex;
    bool found = false;
    sockaddr_storage address{};
    socklen_t length = 0;
};

namespace {

std::mutex &hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string &)> &nameHook()
{
    static std::function<void(const std::string &)> hook;
    return hook;
}

// Asks the name service for the host's first stream address; whether it gave one.
bool resolve(const std::string &host, std::uint16_t port, int flags, sockaddr_storage &address,
             socklen_t &length)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    const bool fits = found != nullptr && found->ai_addrlen <= sizeof address;
    if (fits) {
        std::memcpy(&address, found->ai_addr, found->ai_addrlen);
        length = found->ai_addrlen;
    }
    ::freeaddrinfo(found);
    return fits;
}

} // namespace

HostLookup::HostLookup(const std::string &host, std::uint16_t port)
{
    DORVANEL_TRACE();
    if (resolve(host, port, AI_NUMERICHOST, m_address, m_length))
        return;
    auto pending = std::make_shared<Pending>();
    if (pending->ended.descriptor() < 0)
        return;
    // Taken here: the thread touches nothing but its own, so that it may still run while the
    // program ends.
    std::function<void(const std::string &)> hook;
    {
        const std::lock_guard<std::mutex> lock(hookMutex());
        hook = nameHook();
    }
    try {
        std::thread([pending, host, port, hook = std::move(hook)] {
            if (hook)
                hook(host);
            sockaddr_storage address{};
            socklen_t length = 0;
            const bool found = resolve(host, port, 0, address, length);
            {
                const std::lock_guard<std::mutex> lock(pending->mutex);
                pending->found = found;
                pending->address = address;
                pending->length = length;
            }
            pending->ended.signal();
        }).detach();
        m_pending = std::move(pending);
    } catch (const std::system_error &) {
        // No thread to look the name up on: the host has no address for this connection.
    }
}

HostLookup::~HostLookup() = default;

bool HostLookup::wait(const StoppableWait &waits, std::chrono::steady_clock::time_point deadline)
{
    DORVANEL_TRACE();
    if (m_length > 0)
        return true;
    if (m_pending == nullptr)
        return false;
    if (waits.wait(m_pending->ended.descriptor(), POLLIN, deadline) !=
        StoppableWait::Outcome::ready)
        return false;
    const std::lock_guard<std::mutex> lock(m_pending->mutex);
    if (!m_pending->found)
        return false;
    m_address = m_pending->address;
    m_length = m_pending->length;
    return true;
}

const sockaddr *HostLookup::address() const
{
    return reinterpret_cast<const sockaddr *>(&m_address);
}

socklen_t HostLookup::length() const
{
    return m_length;
}

void HostLookup::setNameHook(std::function<void(const std::string &name)> hook)
{
    const std::lock_guard<std::mutex> lock(hookMutex());
    nameHook() = std::move(hook);
}

} // namespace network
