#include "library/database/lib/dbtimestamp.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include <ace/Log_Msg.h>
#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>
#include <boost/regex.hpp>

#include "library/common/trace.h"

namespace {

using boost::posix_time::ptime;

// The accepted texts: date with optional hyphens, an optional separator, then an optional time
// block of hour, minute and second with optional ":" or "." between them, an optional fraction
// and an optional zone mark. The whole text must match.
const boost::regex timestampPattern(
    R"re((\d{4})-?(\d{2})-?(\d{2})(?:[T|t|\-| ])?(?:(\d{2})[:|\.]?(\d{2})[:|\.]?(\d{2})(?:\.(\d{1,12}))?[Z|z]?)?)re");

constexpr std::size_t microsecondDigits = 6;

const ptime &firstValid()
{
    static const ptime first(boost::gregorian::date(1400, 1, 1));
    return first;
}

const ptime &lastValid()
{
    static const ptime last(boost::gregorian::date(9999, 12, 31),
                            boost::posix_time::hours(24) - boost::posix_time::microseconds(1));
    return last;
}

// Writes the time point through a time facet in the classic locale, so that the decimal point of
// the fraction is always ".".
std::string writeWithFacet(const ptime &time, const char *format)
{
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(format)));
    stream << time;
    return stream.str();
}

// The wall-clock time of the UTC time point in the zone, or in the machine's local time when the
// zone is empty. The machine conversion throws for times it cannot handle.
ptime wallClock(const ptime &time, const boost::local_time::time_zone_ptr &zone)
{
    if (zone)
        return utcToLocal(time, zone);
    return boost::date_time::c_local_adjustor<ptime>::utc_to_local(time);
}

// True when daylight saving is in force in the zone at the UTC instant. The year's start is a
// standard wall-clock time and its end a daylight wall-clock time; both are taken back to UTC.
bool daylightSavingAt(const ptime &utc, const boost::local_time::time_zone_ptr &zone)
{
    if (!zone->has_dst())
        return false;
    const auto year = (utc + zone->base_utc_offset()).date().year();
    const ptime start = zone->dst_local_start_time(year) - zone->base_utc_offset();
    const ptime end = zone->dst_local_end_time(year) - zone->base_utc_offset() - zone->dst_offset();
    if (start < end)
        return utc >= start && utc < end;
    // Southern hemisphere: the period runs over the turn of the year.
    return utc >= start || utc < end;
}

// Converts a valid time point and writes it with the formatter; empty text when the time point is
// not valid or the conversion fails, so that a display routine never throws.
template <typename Formatter>
std::string formatLocal(const ptime &time, const boost::local_time::time_zone_ptr &zone,
                        Formatter formatter)
{
    if (!isValidTimestamp(time))
        return {};
    try {
        return formatter(wallClock(time, zone));
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

ptime PosixTimeDefaultValue(const std::string &text)
{
    DORVANEL_TRACE();
    boost::smatch match;
    if (!boost::regex_match(text, match, timestampPattern))
        return ptime(boost::posix_time::not_a_date_time);

    const std::string year = match[1], month = match[2], day = match[3];
    const std::string hour = match[4], minute = match[5], second = match[6];
    const std::string fraction = match[7];
    if (year.empty() || month.empty() || day.empty())
        return ptime(boost::posix_time::not_a_date_time);

    const bool anyTime = !hour.empty() || !minute.empty() || !second.empty();
    const bool wholeTime = !hour.empty() && !minute.empty() && !second.empty();
    if (anyTime && !wholeTime)
        return ptime(boost::posix_time::not_a_date_time);

    std::string iso;
    if (wholeTime && !fraction.empty())
        iso = boost::str(boost::format("%1%%2%%3%T%4%%5%%6%.%7%") % year % month % day % hour %
                         minute % second % fraction.substr(0, microsecondDigits));
    else if (wholeTime)
        iso = boost::str(boost::format("%1%%2%%3%T%4%%5%%6%") % year % month % day % hour % minute %
                         second);
    else
        iso = boost::str(boost::format("%1%%2%%3%T000000") % year % month % day);

    try {
        return boost::posix_time::from_iso_string(iso);
    } catch (const std::out_of_range &error) {
        ACE_DEBUG((LM_WARNING, ACE_TEXT("PosixTimeDefaultValue: %C\n"), error.what()));
    } catch (const std::exception &error) {
        // The pattern admits only digits, so nothing else is expected; a reader must still never
        // throw on a server text.
        ACE_DEBUG((LM_WARNING, ACE_TEXT("PosixTimeDefaultValue: %C\n"), error.what()));
    }
    return ptime(boost::posix_time::not_a_date_time);
}

ptime parseTimestamp(const std::string &text)
{
    DORVANEL_TRACE();
    return PosixTimeDefaultValue(text);
}

std::string toTimestampText(const ptime &time)
{
    DORVANEL_TRACE();
    return writeWithFacet(time, "%Y-%m-%d %H:%M:%S%F");
}

std::string toIsoTimestampText(const ptime &time)
{
    DORVANEL_TRACE();
    return writeWithFacet(time, "%Y-%m-%d %H:%M:%S%F%Q");
}

std::string toTimestampSecondsText(const ptime &time)
{
    DORVANEL_TRACE();
    return writeWithFacet(time, "%Y-%m-%d %H:%M:%S");
}

bool isValidTimestamp(const ptime &time)
{
    DORVANEL_TRACE();
    return !time.is_special() && time >= firstValid() && time <= lastValid();
}

bool isMinimumDate(const ptime &time)
{
    DORVANEL_TRACE();
    return !time.is_special() && time.date() == firstValid().date();
}

bool isMaximumDate(const ptime &time)
{
    DORVANEL_TRACE();
    return !time.is_special() && time.date() == lastValid().date();
}

std::string formatTimestamp(const ptime &time)
{
    DORVANEL_TRACE();
    return isValidTimestamp(time) ? toTimestampText(time) : std::string();
}

std::string formatIsoUtcTimestamp(const ptime &time)
{
    DORVANEL_TRACE();
    return isValidTimestamp(time) ? boost::posix_time::to_iso_extended_string(time) + "Z"
                                  : std::string();
}

ptime utcToLocal(const ptime &time, const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    if (!zone || time.is_special())
        return time;
    const ptime standard = time + zone->base_utc_offset();
    return daylightSavingAt(time, zone) ? standard + zone->dst_offset() : standard;
}

ptime localToUtc(const ptime &localTime, const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    if (!zone || localTime.is_special())
        return localTime;
    // The wall-clock time read as standard time and as daylight time: exactly one of the two
    // readings must be consistent with the rule.
    const ptime asStandard = localTime - zone->base_utc_offset();
    const bool standardHolds = !daylightSavingAt(asStandard, zone);
    bool daylightHolds = false;
    ptime asDaylight;
    if (zone->has_dst()) {
        asDaylight = asStandard - zone->dst_offset();
        daylightHolds = daylightSavingAt(asDaylight, zone);
    }
    if (standardHolds == daylightHolds)
        return ptime(boost::posix_time::not_a_date_time);
    return standardHolds ? asStandard : asDaylight;
}

boost::local_time::local_date_time toLocalDateTime(const ptime &time,
                                                   const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    return boost::local_time::local_date_time(time, zone);
}

std::string formatLocalTimestamp(const ptime &time, const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    return formatLocal(time, zone, toTimestampText);
}

std::string formatLocalIsoTimestamp(const ptime &time, const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    return formatLocal(time, zone, toIsoTimestampText);
}

std::string formatLocalTimestampSeconds(const ptime &time,
                                        const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    return formatLocal(time, zone, toTimestampSecondsText);
}

std::string formatLocalTimestampOrBlank(const ptime &time,
                                        const boost::local_time::time_zone_ptr &zone)
{
    DORVANEL_TRACE();
    if (!isValidTimestamp(time) || isMinimumDate(time) || isMaximumDate(time))
        return {};
    return formatLocalTimestampSeconds(time, zone);
}
