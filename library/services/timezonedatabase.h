#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/date_time/local_time/local_time_types.hpp>
#include <boost/date_time/local_time/tz_database.hpp>

// The time-zone table of the process and the current region.
//
// The table is Boost's tz_database, loaded once from the compiled-in table
// ":resources/resource.tmz" (Boost's time-zone CSV, one row per IANA region id). The program
// does not read it at start-up, where nothing shown needs it yet: it registers the load with
// loadOnFirstUse(), and the first instance() call runs it. The current region is the user's
// default time zone, set at every log-on; its zone is what display texts use. One instance per
// process (instance()); a separate instance may be built for tests.
class TimeZoneDatabase
{
public:
    // Region id -> zone, ordered by byte comparison of the ids.
    using ZoneMap = std::map<std::string, boost::local_time::time_zone_ptr>;

    TimeZoneDatabase();
    virtual ~TimeZoneDatabase();

    TimeZoneDatabase(const TimeZoneDatabase &) = delete;
    TimeZoneDatabase &operator=(const TimeZoneDatabase &) = delete;

    // The process-wide database (an ACE singleton, made on first use). The first call after
    // loadOnFirstUse() runs the registered load into it before returning; a call from another
    // thread meanwhile waits for that load to end, and a call from within the load returns the
    // database as it is.
    static TimeZoneDatabase *instance();

    // Registers what fills the process-wide database: it runs once, at the next instance() call,
    // with the database as its argument. A later registration replaces one not yet run.
    static void loadOnFirstUse(std::function<void(TimeZoneDatabase &)> load);

    // Loads every zone of a table file. An empty path does nothing. Throws Boost's
    // data_not_accessible when the file cannot be opened and bad_field_count for a malformed
    // line (zones read before the bad line stay loaded). A region id already present keeps its
    // first zone.
    void load(const std::string &path);

    // Adds every zone of another database; a region id already present keeps its first zone.
    void add(const TimeZoneDatabase &other);

    // Stores the region (also when unknown) and looks its zone up by exact, case-sensitive id;
    // true when a zone was found. An unknown region leaves the current zone empty.
    bool setRegion(const std::string &region);

    // The Boost database, for region_list and time_zone_from_region.
    const boost::local_time::tz_database &database() const;

    // The current region id; empty before the first log-on.
    std::string region() const;

    // The current region's zone; empty before the first log-on and for an unknown region.
    boost::local_time::time_zone_ptr zone() const;

    // The region ids of the table in ascending byte order; empty when nothing was loaded.
    std::vector<std::string> regionList() const;

    // The map from region id to zone (exact-text lookup). The reference stays valid for the
    // life of the database; a later load adds to it.
    const ZoneMap &zoneMap() const;

private:
    boost::local_time::tz_database m_database;
    ZoneMap m_zoneMap;
    std::string m_region;
    boost::local_time::time_zone_ptr m_zone;
};
