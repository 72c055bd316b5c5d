#pragma once

#include <functional>

#include <boost/date_time/posix_time/ptime.hpp>

// The one reading of the current UTC time behind the key rules, the defaults of new records and
// the session countdown. The source is the system clock; tests replace it to fix "now".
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

    // Replaces the source for the whole process; an empty source restores the system clock.
    static void setSource(Source source);
};
