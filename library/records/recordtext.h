#pragma once

#include <optional>
#include <string>

#include <boost/date_time/posix_time/posix_time_duration.hpp>

// Display texts shared by the record readers and writers. Texts are UTF-8 byte strings as they
// stand in the records. None of these functions throws on server data: what cannot be converted
// gives the empty text.

// The 12-hour display of a wall-clock time "HH:MM:SS" (24-hour): "13:05:00" gives "01:05 PM",
// always with AM or PM. The empty text when the text is not such a time (see
// records::parseTimeOfDay).
std::string formatTimeOfDay(const std::string &text);

// "last, first middle", or "last, first" when the middle name is empty; the empty text when the
// last or the first name is empty.
std::string formatFullNameLastFirst(const std::string &last, const std::string &first,
                                    const std::string &middle);

namespace records {

// A wall-clock time "H:MM:SS" or "HH:MM:SS" (24-hour, optionally with a fraction of up to six
// digits) as the time since midnight; nothing for any other text, including hours above 23.
std::optional<boost::posix_time::time_duration> parseTimeOfDay(const std::string &text);

// "01:05 PM - 05:00 PM" for a daily window; the empty text when either end is empty, when the two
// texts are equal (no restriction) or when either is not a time of day.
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
