#pragma once

#include <string>

#include <boost/date_time/local_time/local_time_types.hpp>

// A region id of the time-zone table and its zone, for showing a region's abbreviations and
// daylight-saving period. The zone is looked up in the process-wide TimeZoneDatabase; it is empty
// for a region the table does not hold, and then the operations below give empty texts and false.
class RegionZone
{
public:
    explicit RegionZone(const std::string &region);
    // Uses the given zone instead of looking the region up.
    RegionZone(const std::string &region, const boost::local_time::time_zone_ptr &zone);
    virtual ~RegionZone();

    const std::string &region() const;
    const boost::local_time::time_zone_ptr &zone() const;

    // Standard-time abbreviation ("EST").
    std::string stdAbbreviation() const;

    // Daylight-time abbreviation ("EDT"); empty for a zone without daylight saving.
    std::string dstAbbreviation() const;

    bool hasDst() const;

    // This year's daylight-saving period (year of the machine's own date) as
    // "%m/%d/%y - %m/%d/%y" ("03/10/24 - 11/03/24"); empty without daylight saving and when the
    // period spans the turn of the year (southern hemisphere).
    std::string dstPeriodText() const;

    // The same for a given year.
    std::string dstPeriodText(int year) const;

private:
    std::string m_region;
    boost::local_time::time_zone_ptr m_zone;
};
