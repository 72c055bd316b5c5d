/*
 * Turns stored record values into text for display: times of day, active hours, session durations
 * and full names. Times go through parseTimeOfDay, which reports bad text as an empty optional
 * instead of throwing, and then through twelveHourTime. The name functions that take plain strings
 * check them and hand over to the join functions, which check nothing but the middle name's
 * pointer.
 */
#include "library/records/recordtext.h"

#include <locale>
#include <sstream>

#include <QCoreApplication>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"

namespace {

constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;

// Either name empty: no name at all.
bool hasFirstAndLast(const std::string &first, const std::string &last)
{
    return !first.empty() && !last.empty();
}

// "01:05 PM": the time is written on a fixed date in the classic locale, so that the day period
// is always AM or PM; the date is dropped by the format.
std::string twelveHourTime(const boost::posix_time::time_duration &time)
{
    const boost::posix_time::ptime onFixedDate(boost::gregorian::date(2001, 1, 1), time);
    std::ostringstream stream;
    // The locale owns the facet and deletes it with the last locale that uses it, so there is no
    // delete here.
    stream.imbue(
        std::locale(std::locale::classic(), new boost::posix_time::time_facet("%I:%M %p")));
    stream << onFixedDate;
    return stream.str();
}

} // namespace

std::string formatTimeOfDay(const std::string &text)
{
    DORVANEL_TRACE();
    const auto time = records::parseTimeOfDay(text);
    return time ? twelveHourTime(*time) : std::string();
}

std::string formatFullNameLastFirst(const std::string &last, const std::string &first,
                                    const std::string &middle)
{
    DORVANEL_TRACE();
    if (!hasFirstAndLast(first, last))
        return {};
    // An empty middle name is passed as null because the join tests the pointer, not the text; an
    // empty string would leave a trailing blank.
    return records::joinFullNameLastFirst(last, first, middle.empty() ? nullptr : &middle);
}

namespace records {

std::optional<boost::posix_time::time_duration> parseTimeOfDay(const std::string &text)
{
    DORVANEL_TRACE();
    if (text.empty())
        return std::nullopt;
    boost::posix_time::time_duration time;
    try {
        time = boost::posix_time::duration_from_string(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // 24:00:00 is refused too: added to a date it is midnight of the next day and would print as
    // "12:00 AM", just like 00:00:00.
    if (time.is_special() || time.is_negative() || time >= boost::posix_time::hours(24))
        return std::nullopt;
    return time;
}

ActiveHours readActiveHours(const std::string &from, const std::string &to)
{
    DORVANEL_TRACE();
    // Compares text, not time, and before parsing, so two equal texts are never Unreadable. "8:00"
    // and "08:00:00" differ here and give a window whose ends are equal.
    if (from == to)
        return {};
    const auto start = parseTimeOfDay(from);
    const auto end = parseTimeOfDay(to);
    if (!start || !end)
        return {ActiveHours::Reading::Unreadable, {}, {}};
    return {ActiveHours::Reading::Window, *start, *end};
}

std::string activeHoursText(const std::string &from, const std::string &to)
{
    DORVANEL_TRACE();
    const ActiveHours hours = readActiveHours(from, to);
    switch (hours.reading) {
    case ActiveHours::Reading::Unrestricted:
        return {};
    case ActiveHours::Reading::Unreadable:
        return QCoreApplication::translate("Linguist", "ActiveHoursNotReadable").toStdString();
    case ActiveHours::Reading::Window:
        // The ends are not put in order: "22:00:00" to "06:00:00" gives "10:00 PM - 06:00 AM".
        break;
    }
    return boost::str(boost::format("%1% - %2%") % twelveHourTime(hours.from) %
                      twelveHourTime(hours.to));
}

std::string sessionDurationText(int seconds)
{
    DORVANEL_TRACE();
    if (seconds <= 0)
        return {};
    // Hours are used only when they come out even: 7200 gives "2 hours", while 5400 leaves 1800
    // over and gives "90 minutes". Odd seconds are dropped, so 90 gives "1 minute".
    if (seconds % secondsPerHour != 0) {
        const int minutes = seconds / secondsPerMinute;
        return boost::str(boost::format(minutes == 1 ? "%1% minute" : "%1% minutes") % minutes);
    }
    const int hours = seconds / secondsPerHour;
    return boost::str(boost::format(hours == 1 ? "%1% hour" : "%1% hours") % hours);
}

std::string formatFullName(const std::string &first, const std::string &middle,
                           const std::string &last)
{
    DORVANEL_TRACE();
    if (!hasFirstAndLast(first, last))
        return {};
    // Null again stands for no middle name; an empty string would put two blanks between first and
    // last.
    return joinFullName(first, middle.empty() ? nullptr : &middle, last);
}

std::string joinFullName(const std::string &first, const std::string *middle,
                         const std::string &last)
{
    DORVANEL_TRACE();
    if (!middle)
        return boost::str(boost::format("%1% %2%") % first % last);
    return boost::str(boost::format("%1% %2% %3%") % first % *middle % last);
}

std::string joinFullNameLastFirst(const std::string &last, const std::string &first,
                                  const std::string *middle)
{
    DORVANEL_TRACE();
    if (!middle)
        return boost::str(boost::format("%1%, %2%") % last % first);
    return boost::str(boost::format("%1%, %2% %3%") % last % first % *middle);
}

std::string normalizedTimestamp(const std::string &text)
{
    DORVANEL_TRACE();
    // Reading the text and writing it back gives it the one form that formatTimestamp produces.
    return formatTimestamp(parseTimestamp(text));
}

} // namespace records
