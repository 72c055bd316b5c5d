/*
 * Pairs a region id with a Boost time-zone pointer, both fixed at construction, and turns the
 * zone's rules into short texts. The pointer may be empty, so the text and daylight-saving queries
 * test it before use, while zone() hands it out as it is and leaves the test to its caller.
 */
#include "library/services/regionzone.h"

#include <locale>
#include <sstream>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "library/common/trace.h"
#include "library/services/timezonedatabase.h"

namespace {

std::string monthDayYear(const boost::posix_time::ptime &time)
{
    std::ostringstream stream;
    // The classic locale keeps the text independent of the machine's settings; the locale object
    // owns the facet and deletes it.
    stream.imbue(
        std::locale(std::locale::classic(), new boost::posix_time::time_facet("%m/%d/%y")));
    stream << time;
    return stream.str();
}

} // namespace

RegionZone::RegionZone(const std::string &region)
    : m_region(region),
      m_zone(TimeZoneDatabase::instance()->database().time_zone_from_region(region))
{
    DORVANEL_TRACE();
}

RegionZone::RegionZone(const std::string &region, const boost::local_time::time_zone_ptr &zone)
    : m_region(region), m_zone(zone)
{
    DORVANEL_TRACE();
}

RegionZone::~RegionZone()
{
    DORVANEL_TRACE();
}

const std::string &RegionZone::region() const
{
    DORVANEL_TRACE();
    return m_region;
}

const boost::local_time::time_zone_ptr &RegionZone::zone() const
{
    DORVANEL_TRACE();
    return m_zone;
}

std::string RegionZone::stdAbbreviation() const
{
    DORVANEL_TRACE();
    return m_zone ? m_zone->std_zone_abbrev() : std::string();
}

std::string RegionZone::dstAbbreviation() const
{
    DORVANEL_TRACE();
    return m_zone ? m_zone->dst_zone_abbrev() : std::string();
}

bool RegionZone::hasDst() const
{
    DORVANEL_TRACE();
    return m_zone && m_zone->has_dst();
}

std::string RegionZone::dstPeriodText() const
{
    DORVANEL_TRACE();
    return dstPeriodText(boost::gregorian::day_clock::local_day().year());
}

std::string RegionZone::dstPeriodText(int year) const
{
    DORVANEL_TRACE();
    if (!hasDst())
        return {};
    // greg_year throws for a year outside Boost's range, such as 1300. A zone without daylight
    // saving has returned before this point.
    const auto boostYear = static_cast<boost::gregorian::greg_year>(year);
    const boost::posix_time::ptime start = m_zone->dst_local_start_time(boostYear);
    const boost::posix_time::ptime end = m_zone->dst_local_end_time(boostYear);
    // With a start in October and an end in April of the same year, start is the later one and the
    // result is empty.
    if (!(start < end))
        return {};
    return monthDayYear(start) + " - " + monthDayYear(end);
}
