#pragma once

#include <string>

#include <boost/date_time/local_time/local_time_types.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

// Conversion between the server's timestamp texts and time points.
//
// Every date and time in the records travels as UTC text. The accepted forms are the ISO forms
// with or without separators: "2024-03-05 14:07:09", "2024-03-05T14:07:09.250Z",
// "20240305T140709", "20240305140709", "2024-03-05" (midnight), and so on; a fraction of up to
// twelve digits is cut to microseconds and a trailing "Z" changes nothing. Anything else is not a
// timestamp and reads as not-a-date-time.
//
// A time point is valid from 1400-01-01 00:00:00 to 9999-12-31 23:59:59.999999. The two end dates
// stand for "no limit" in the records: the program writes "1400-01-01 00:00:00" for an open lower
// bound and "9999-12-31 00:00:00" for an open upper bound.
//
// Regional display takes a zone of the time-zone table; an empty zone pointer means the machine's
// own local time. Display formatters never throw: a time point that cannot be shown (invalid, or
// outside what the local-time conversion handles) gives the empty text.

// The UTC time point of an accepted text, or not-a-date-time. An impossible date (month 13,
// February 30, year 1399) also gives not-a-date-time and logs a warning.
boost::posix_time::ptime PosixTimeDefaultValue(const std::string &text);

// Same as PosixTimeDefaultValue.
boost::posix_time::ptime parseTimestamp(const std::string &text);

// "%Y-%m-%d %H:%M:%S", followed by "." and six digits only when the fraction is not zero.
std::string toTimestampText(const boost::posix_time::ptime &time);

// "%Y-%m-%d %H:%M:%S%F%Q": for a plain time point the same text as toTimestampText.
std::string toIsoTimestampText(const boost::posix_time::ptime &time);

// "%Y-%m-%d %H:%M:%S", never a fraction.
std::string toTimestampSecondsText(const boost::posix_time::ptime &time);

// True from 1400-01-01 00:00:00 to 9999-12-31 23:59:59.999999, both included.
bool isValidTimestamp(const boost::posix_time::ptime &time);

// True when the date is 1400-01-01 or 9999-12-31 respectively (time of day ignored).
bool isMinimumDate(const boost::posix_time::ptime &time);
bool isMaximumDate(const boost::posix_time::ptime &time);

// toTimestampText of a valid time point, else the empty text: the form written into requests.
std::string formatTimestamp(const boost::posix_time::ptime &time);

// "2024-03-05T14:07:09Z" or "2024-03-05T14:07:09.250000Z" for a valid time point, else empty.
std::string formatIsoUtcTimestamp(const boost::posix_time::ptime &time);

// The wall-clock time of a UTC time point in the zone (the time point itself for an empty
// zone). Daylight saving is decided by comparing the instant with the year's two changes taken
// back to UTC, which is exact also where a change falls within the first hour after midnight
// (America/Nuuk, Asia/Beirut, America/Santiago): Boost's own day-by-day rule test is an hour
// late there. Throws std::out_of_range for a time point outside Boost's years.
boost::posix_time::ptime utcToLocal(const boost::posix_time::ptime &time,
                                    const boost::local_time::time_zone_ptr &zone);

// The UTC instant of a wall-clock time in the zone (the wall-clock time itself for an empty
// zone); not-a-date-time when that wall-clock time does not exist there (spring forward) or
// exists twice (fall back).
boost::posix_time::ptime localToUtc(const boost::posix_time::ptime &localTime,
                                    const boost::local_time::time_zone_ptr &zone);

// The UTC time point placed in the zone (UTC itself for an empty zone pointer), as Boost's
// local_date_time. For the wall-clock time prefer utcToLocal (see there).
boost::local_time::local_date_time toLocalDateTime(const boost::posix_time::ptime &time,
                                                   const boost::local_time::time_zone_ptr &zone);

// The wall-clock time of a valid time point in the zone (the machine's local time when the zone
// is empty), written as toTimestampText, toIsoTimestampText or toTimestampSecondsText. Empty
// for an invalid time point and for one the machine's local-time conversion cannot handle
// (before 1970, or beyond the C library's range).
std::string formatLocalTimestamp(const boost::posix_time::ptime &time,
                                 const boost::local_time::time_zone_ptr &zone = {});
std::string formatLocalIsoTimestamp(const boost::posix_time::ptime &time,
                                    const boost::local_time::time_zone_ptr &zone = {});
std::string formatLocalTimestampSeconds(const boost::posix_time::ptime &time,
                                        const boost::local_time::time_zone_ptr &zone = {});

// Empty for an invalid time point and for the open-bound dates 1400-01-01 and 9999-12-31;
// otherwise formatLocalTimestampSeconds.
std::string formatLocalTimestampOrBlank(const boost::posix_time::ptime &time,
                                        const boost::local_time::time_zone_ptr &zone = {});
