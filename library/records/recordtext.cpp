#include "library/records/recordtext.h"

#include <locale>
#include <sstream>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>
#include <boost/regex.hpp>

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

} // namespace

std::string formatTimeOfDay(const std::string &text)
{
    DORVANEL_TRACE();
    const auto time = records::parseTimeOfDay(text);
    if (!time)
        return {};
    // The time is written on a fixed date in the classic locale, so that the day period is
    // always AM or PM; the date is dropped by the format.
    const boost::posix_time::ptime onFixedDate(boost::gregorian::date(2001, 1, 1), *time);
    std::ostringstream stream;
    stream.imbue(
        std::locale(std::locale::classic(), new boost::posix_time::time_facet("%I:%M %p")));
    stream << onFixedDate;
    return stream.str();
}

std::string formatFullNameLastFirst(const std::string &last, const std::string &first,
                                    const std::string &middle)
{
    DORVANEL_TRACE();
    if (!hasFirstAndLast(first, last))
        return {};
    return records::joinFullNameLastFirst(last, first, middle.empty() ? nullptr : &middle);
}

namespace records {

std::optional<boost::posix_time::time_duration> parseTimeOfDay(const std::string &text)
{
    DORVANEL_TRACE();
    static const boost::regex pattern(
        R"re(([0-9]{1,2}):([0-5][0-9]):([0-5][0-9])(\.[0-9]{1,6})?)re");
    boost::smatch match;
    if (!boost::regex_match(text, match, pattern))
        return std::nullopt;
    const int hours = std::stoi(match[1]);
    if (hours > 23)
        return std::nullopt;
    boost::posix_time::time_duration time(hours, std::stoi(match[2]), std::stoi(match[3]));
    if (match[4].matched) {
        std::string digits = std::string(match[4]).substr(1);
        digits.append(6 - digits.size(), '0');
        time += boost::posix_time::microseconds(std::stol(digits));
    }
    return time;
}

std::string activeHoursText(const std::string &from, const std::string &to)
{
    DORVANEL_TRACE();
    if (from.empty() || to.empty() || from == to)
        return {};
    const std::string start = formatTimeOfDay(from);
    const std::string end = formatTimeOfDay(to);
    if (start.empty() || end.empty())
        return {};
    return boost::str(boost::format("%1% - %2%") % start % end);
}

std::string sessionDurationText(int seconds)
{
    DORVANEL_TRACE();
    if (seconds <= 0)
        return {};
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
    return formatTimestamp(parseTimestamp(text));
}

} // namespace records
