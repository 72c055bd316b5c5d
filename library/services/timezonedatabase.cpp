#include "library/services/timezonedatabase.h"

#include <mutex>
#include <utility>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "library/common/trace.h"

namespace {

// The load registered for the process-wide database and not yet run. The mutex is held while it
// runs, so that a caller on another thread waits for the whole table; it is recursive because
// the load may itself ask for the database.
std::recursive_mutex firstUseMutex;
std::function<void(TimeZoneDatabase &)> firstUseLoad;

} // namespace

TimeZoneDatabase::TimeZoneDatabase()
{
    DORVANEL_TRACE();
}

TimeZoneDatabase::~TimeZoneDatabase()
{
    DORVANEL_TRACE();
}

TimeZoneDatabase *TimeZoneDatabase::instance()
{
    DORVANEL_TRACE();
    TimeZoneDatabase *database = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
    const std::lock_guard<std::recursive_mutex> lock(firstUseMutex);
    if (firstUseLoad) {
        // Taken out before it runs: it runs once, also when it throws or asks for the database.
        const std::function<void(TimeZoneDatabase &)> load = std::exchange(firstUseLoad, nullptr);
        load(*database);
    }
    return database;
}

void TimeZoneDatabase::loadOnFirstUse(std::function<void(TimeZoneDatabase &)> load)
{
    DORVANEL_TRACE();
    const std::lock_guard<std::recursive_mutex> lock(firstUseMutex);
    firstUseLoad = std::move(load);
}

void TimeZoneDatabase::load(const std::string &path)
{
    DORVANEL_TRACE();
    if (path.empty())
        return;
    // The map follows the database also when a bad line stops the load: the rows before it
    // are in the database.
    const auto refreshMap = [this] {
        for (const std::string &region : m_database.region_list())
            m_zoneMap.emplace(region, m_database.time_zone_from_region(region));
    };
    try {
        m_database.load_from_file(path);
    } catch (...) {
        refreshMap();
        throw;
    }
    refreshMap();
}

void TimeZoneDatabase::add(const TimeZoneDatabase &other)
{
    DORVANEL_TRACE();
    for (const auto &[region, zone] : other.m_zoneMap)
        if (m_database.add_record(region, zone))
            m_zoneMap.emplace(region, zone);
}

bool TimeZoneDatabase::setRegion(const std::string &region)
{
    DORVANEL_TRACE();
    m_region = region;
    m_zone = m_database.time_zone_from_region(region);
    return static_cast<bool>(m_zone);
}

const boost::local_time::tz_database &TimeZoneDatabase::database() const
{
    DORVANEL_TRACE();
    return m_database;
}

std::string TimeZoneDatabase::region() const
{
    DORVANEL_TRACE();
    return m_region;
}

boost::local_time::time_zone_ptr TimeZoneDatabase::zone() const
{
    DORVANEL_TRACE();
    return m_zone;
}

std::vector<std::string> TimeZoneDatabase::regionList() const
{
    DORVANEL_TRACE();
    return m_database.region_list();
}

const TimeZoneDatabase::ZoneMap &TimeZoneDatabase::zoneMap() const
{
    DORVANEL_TRACE();
    return m_zoneMap;
}
