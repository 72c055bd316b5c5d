#pragma once

#include <optional>
#include <string>

#include <boost/date_time/posix_time/posix_time_duration.hpp>

// Display texts shared by the record readers and writers. Texts are UTF-8 byte strings as they
// stand in the records. None of these functions throws on server data: what cannot be converted
// gives the empty text.

// The 12-hour display of a wall-clock time as records::parseTimeOfDay reads it: "13:05:00" gives
// "01:05 PM", "9" gives "09:00 AM", always with AM or PM. The empty text when the text is not a
// time of day.
std::string formatTimeOfDay(const std::string &text);

// "last, first middle", or "last, first" when the middle name is empty; the empty text when the
// last or the first name is empty.
std::string formatFullNameLastFirst(const std::string &last, const std::string &first,
                                    const std::string &middle);

namespace records {

// A key's wall-clock time (24-hour) as the time since midnight, read by Boost's delimited
// time-of-day parser, the one reading that the key's display and its validator share: hours, then
// optionally minutes, seconds and a fraction, separated by ":" (or "-", "," and "."), so "09:00",
// "9" and "09:00:00" are all nine in the morning. Nothing for a text the parser refuses (empty,
// blanks, letters, a leading "-") and for a reading outside one day (24:00:00 or later).
std::optional<boost::posix_time::time_duration> parseTimeOfDay(const std::string &text);

// A key's daily window as its active_from and active_to texts read.
struct ActiveHours
{
    enum class Reading
    {
        Unrestricted, // the two texts are equal (both empty, or both "00:00:00")
        Window,       // both ends are times of day: from and to hold them
        Unreadable,   // the texts differ and an end is not a time of day: the key never opens
    };
    Reading reading = Reading::Unrestricted;
    boost::posix_time::time_duration from;
    boost::posix_time::time_duration to;
};
ActiveHours readActiveHours(const std::string &from, const std::string &to);

// The display of a daily window: "01:05 PM - 05:00 PM"; the empty text when the hours are not
// restricted; the text of "ActiveHoursNotReadable" (context "Linguist", "Not readable") when they
// cannot be read, since such a key is never open and must not look unrestricted.
std::string activeHoursText(const std::string &from, const std::string &to);

// "2 hours" / "1 hour" for a whole number of hours, else "90 minutes" / "1 minute" (whole minutes,
// rounded down); the empty text for 0 or less.
std::string sessionDurationText(int seconds);

// "first middle last", or "first last" when the middle name is empty; the empty text when the
// last or the first name is empty.
std::string formatFullName(const std::string &first, const std::string &middle,
                           const std::string &last);

// The two name forms as they are joined, with no test of the names: "first middle last" and
// "last, first middle", or "first last" and "last, first" when there is no middle name (null).
std::string joinFullName(const std::string &first, const std::string *middle,
                         const std::string &last);
std::string joinFullNameLastFirst(const std::string &last, const std::string &first,
                                  const std::string *middle);

// A timestamp text in the server's form: parsed and written back in UTC, "%Y-%m-%d %H:%M:%S"
// with a fraction only when it is not zero; the empty text when the text is not a valid timestamp.
std::string normalizedTimestamp(const std::string &text);

} // namespace records
