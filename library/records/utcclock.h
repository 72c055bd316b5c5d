#pragma once

#include <functional>

#include <boost/date_time/gregorian/greg_date.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

// The one reading of the current UTC time behind the key rules, the defaults of new records, the
// session countdown and the dates the key wizards count from. The source is the system clock; tests replace it to fix "now".
class UtcClock final
{
public:
    using Source = std::function<boost::posix_time::ptime()>;

    UtcClock() = delete;

    // The current UTC time with microsecond resolution. Throws std::runtime_error "could not
    // convert calendar time to UTC time" when the source gives no time.
    static boost::posix_time::ptime now();

    // The current UTC time cut to the whole second; the same failure.
    static boost::posix_time::ptime nowSeconds();

    // The current time in the machine's local zone. Throws std::runtime_error "could not convert
    // calendar time to local time" when the zone conversion fails, besides the failure above.
    static boost::posix_time::ptime localNow();

    // Today's date on the machine's local calendar; the same failures.
    static boost::gregorian::date localToday();

    // Replaces the source for the whole process; an empty source restores the system clock.
    static void setSource(Source source);
};
