/*
 * Gives the current time in UTC or local form. Each reading goes through now(), which asks the
 * replaceable source, or the system clock when none is set, so replacing the source shifts the
 * local time and date too.
 */
#include "library/records/utcclock.h"

#include <stdexcept>
#include <utility>

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "library/common/trace.h"

namespace {

// The static is built on first use, so the source can be set even during static initialization.
UtcClock::Source &source()
{
    static UtcClock::Source current;
    return current;
}

} // namespace

boost::posix_time::ptime UtcClock::now()
{
    DORVANEL_TRACE();
    const boost::posix_time::ptime time =
        source() ? source()() : boost::posix_time::microsec_clock::universal_time();
    // Not-a-date-time and the infinities have no calendar fields for callers to take apart.
    if (time.is_special())
        throw std::runtime_error("could not convert calendar time to UTC time");
    return time;
}

boost::posix_time::ptime UtcClock::nowSeconds()
{
    DORVANEL_TRACE();
    const boost::posix_time::ptime time = now();
    const boost::posix_time::time_duration day = time.time_of_day();
    // Cuts rather than rounds: 10:15:59.900 becomes 10:15:59.
    return {time.date(),
            boost::posix_time::time_duration(day.hours(), day.minutes(), day.seconds())};
}

boost::posix_time::ptime UtcClock::localNow()
{
    DORVANEL_TRACE();
    const boost::posix_time::ptime utc = now();
    try {
        return boost::date_time::c_local_adjustor<boost::posix_time::ptime>::utc_to_local(utc);
    } catch (const std::exception &) {
        throw std::runtime_error("could not convert calendar time to local time");
    }
}

boost::gregorian::date UtcClock::localToday()
{
    DORVANEL_TRACE();
    // Can differ from the UTC date: 23:30 UTC is already tomorrow at UTC+2.
    return localNow().date();
}

void UtcClock::setSource(Source source)
{
    DORVANEL_TRACE();
    ::source() = std::move(source);
}
