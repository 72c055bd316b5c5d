#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// The machine's time zone (TZ), which the program's local-time display and Python's expectations
// (pythonlocaltime.h) both follow.
namespace testsupport {

inline void setMachineZone(const char *zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

// Sets the machine's zone for its lifetime and puts back the one before.
class MachineZone final
{
public:
    explicit MachineZone(const char *zone)
    {
        if (const char *before = std::getenv("TZ"))
            m_before = before;
        setMachineZone(zone);
    }
    ~MachineZone()
    {
        if (m_before)
            setMachineZone(m_before->c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    MachineZone(const MachineZone &) = delete;
    MachineZone &operator=(const MachineZone &) = delete;

private:
    std::optional<std::string> m_before;
};

} // namespace testsupport
