#pragma once

#include <string>

#include <boost/date_time/gregorian/greg_date.hpp>
#include <boost/date_time/local_time/local_date_time.hpp>
#include <boost/date_time/local_time/local_time_types.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

class RegionZone;

// One wall-clock time of a day in a region: "09:00 in America/New_York today". The zoned time
// fixes the UTC instant; it is not-a-date-time when that wall-clock time does not exist (spring
// forward) or exists twice (fall back) in the region on that date. A region without a zone reads
// the time as UTC.
class RegionLocalTime
{
public:
    // Today's date on the machine's own clock and zone.
    RegionLocalTime(int hours, int minutes, int seconds, const RegionZone &regionZone);
    // A given date.
    RegionLocalTime(int hours, int minutes, int seconds, const RegionZone &regionZone,
                    const boost::gregorian::date &date);
    virtual ~RegionLocalTime();

    // The length between the two plain wall-clock times, "%H:%M", without sign (09:00 to 17:30
    // and 17:30 to 09:00 both give "08:30").
    std::string durationText(const RegionLocalTime &other) const;

    // This time's instant as the wall-clock time of another region, "%I:%M %p" in the C locale
    // ("02:00 PM"); the UTC time for a region without a zone; "not-a-date-time" when this time has
    // no instant.
    std::string timeTextInZone(const RegionZone &other) const;

    const RegionZone &regionZone() const;
    const boost::posix_time::ptime &localTime() const;
    const boost::local_time::local_date_time &zonedTime() const;

private:
    boost::posix_time::time_duration m_timeOfDay;
    const RegionZone *m_regionZone; // not owned; must outlive this object
    boost::gregorian::date m_date;
    boost::posix_time::ptime m_localTime;
    boost::local_time::local_date_time m_zonedTime;
};
