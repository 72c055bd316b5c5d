#pragma once

namespace network {

// A descriptor that becomes readable once signalled and stays readable, for a wait to poll beside
// its socket (see StoppableWait). Signalled from any thread.
class WakeUp final
{
public:
    WakeUp();
    ~WakeUp();
    WakeUp(const WakeUp &) = delete;
    WakeUp &operator=(const WakeUp &) = delete;

    // -1 when the system gave none: a wait then cannot be woken by it.
    int descriptor() const { return m_descriptor; }
    void signal() const;

private:
    const int m_descriptor;
};

} // namespace network
