/*
 * Places a wall-clock time in a region's zone once, at construction, and answers later questions
 * from two stored values: the plain local time and the zoned time that holds the UTC instant.
 * Lengths come from the plain times, so they ignore zone offsets and clock changes. Conversion to
 * another region starts from the UTC instant.
 */
#include "library/services/regionlocaltime.h"

#include <locale>
#include <sstream>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/services/regionzone.h"

namespace {

// The wall-clock time placed in the zone, or not-a-date-time when it has no single instant there.
boost::local_time::local_date_time zoned(const boost::posix_time::ptime &localTime,
                                         const boost::local_time::time_zone_ptr &zone)
{
    const boost::posix_time::ptime utc = localToUtc(localTime, zone);
    if (utc.is_special())
        return boost::local_time::local_date_time(boost::posix_time::not_a_date_time, zone);
    return boost::local_time::local_date_time(utc, zone);
}

} // namespace

RegionLocalTime::RegionLocalTime(int hours, int minutes, int seconds, const RegionZone &regionZone)
    : RegionLocalTime(hours, minutes, seconds, regionZone, boost::gregorian::day_clock::local_day())
{
    DORVANEL_TRACE();
}

// Members are initialized in the order of their declaration, and m_localTime and m_zonedTime each
// read members set before them, so that order in the class must stay.
RegionLocalTime::RegionLocalTime(int hours, int minutes, int seconds, const RegionZone &regionZone,
                                 const boost::gregorian::date &date)
    : m_timeOfDay(hours, minutes, seconds), m_regionZone(&regionZone), m_date(date),
      m_localTime(date, m_timeOfDay), m_zonedTime(zoned(m_localTime, regionZone.zone()))
{
    DORVANEL_TRACE();
}

RegionLocalTime::~RegionLocalTime()
{
    DORVANEL_TRACE();
}

std::string RegionLocalTime::durationText(const RegionLocalTime &other) const
{
    DORVANEL_TRACE();
    // The dates count too: 22:00 to 06:00 on the next day gives "08:00". Seconds are cut off, not
    // rounded.
    boost::posix_time::time_duration span = other.m_localTime - m_localTime;
    if (span.is_negative())
        span = span.invert_sign();
    // The locale made below takes ownership of the facet and deletes it, so there is no delete
    // here.
    auto *facet = new boost::posix_time::time_facet();
    facet->time_duration_format("%H:%M");
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), facet));
    stream << span;
    return stream.str();
}

std::string RegionLocalTime::timeTextInZone(const RegionZone &other) const
{
    DORVANEL_TRACE();
    const boost::posix_time::ptime utc = m_zonedTime.utc_time();
    boost::posix_time::ptime wallClock = utc;
    // A special time skips the conversion and is printed by name. Otherwise 09:00 in New York in
    // winter is 14:00 UTC, which gives "08:00 AM" for Chicago.
    if (!utc.is_special() && other.zone())
        wallClock = utcToLocal(utc, other.zone());
    std::ostringstream stream;
    stream.imbue(
        std::locale(std::locale::classic(), new boost::posix_time::time_facet("%I:%M %p")));
    stream << wallClock;
    return stream.str();
}

const RegionZone &RegionLocalTime::regionZone() const
{
    DORVANEL_TRACE();
    return *m_regionZone;
}

const boost::posix_time::ptime &RegionLocalTime::localTime() const
{
    DORVANEL_TRACE();
    return m_localTime;
}

const boost::local_time::local_date_time &RegionLocalTime::zonedTime() const
{
    DORVANEL_TRACE();
    return m_zonedTime;
}
