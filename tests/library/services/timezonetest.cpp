// The time-zone table loaded from the compiled-in resource, checked against Python's zoneinfo
// over the same system tzdata: offsets around every change, daylight-saving periods and the
// regional times the key windows show.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "library/database/lib/dbtimestamp.h"
#include "library/services/helpers.h"
#include "library/services/regionlocaltime.h"
#include "library/services/regionzone.h"
#include "library/services/timezonedatabase.h"
#include "tests/support/pythonlocaltime.h"

namespace {

// US, EU, half-hour and unusual rules: negative daylight saving (Dublin), a change at -1:00
// (Nuuk), at 26:00 (Jerusalem), a 30-minute shift (Lord Howe), southern hemisphere.
const std::vector<std::string> comparedZones = {
    "America/New_York",   "America/Los_Angeles", "America/St_Johns",
    "America/Nuuk",       "Europe/London",       "Europe/Berlin",
    "Europe/Dublin",      "Asia/Kolkata",        "Asia/Jerusalem",
    "Australia/Adelaide", "Australia/Lord_Howe", "Australia/Sydney",
    "Pacific/Auckland",   "America/Sao_Paulo",   "Asia/Kathmandu",
    "America/Santiago",   "Asia/Beirut",         "Africa/Cairo",
    "Asia/Gaza"};

int tableRows()
{
    QFile file(QStringLiteral(":resources/resource.tmz"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    int rows = -1; // the heading line
    while (!stream.atEnd()) {
        stream.readLine();
        ++rows;
    }
    return rows;
}

// The process-wide database, loaded once from the resource as the start-up does it.
class TimeZones : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QTemporaryFile file;
        const QString path = copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file);
        ASSERT_FALSE(path.isEmpty());
        TimeZoneDatabase::instance()->load(path.toStdString());
    }

    static const TimeZoneDatabase &database() { return *TimeZoneDatabase::instance(); }

    // The lines of zoneinfoexpect.py for the compared zones.
    static std::vector<std::vector<std::string>> expectations(int firstYear, int lastYear)
    {
        QStringList arguments{QString::number(firstYear), QString::number(lastYear)};
        for (const std::string &zone : comparedZones)
            arguments.append(QString::fromStdString(zone));
        std::vector<std::vector<std::string>> lines = zoneinfoFacts(arguments);
        EXPECT_FALSE(lines.empty()) << "zoneinfoexpect.py failed";
        return lines;
    }
};

TEST_F(TimeZones, RegionListComesFromTheEmbeddedTable)
{
    const std::vector<std::string> regions = database().regionList();
    EXPECT_EQ(static_cast<int>(regions.size()), tableRows());
    EXPECT_GT(regions.size(), 500u);
    EXPECT_TRUE(std::is_sorted(regions.begin(), regions.end()));
    EXPECT_EQ(std::adjacent_find(regions.begin(), regions.end()), regions.end());
    for (const std::string &zone : comparedZones)
        EXPECT_TRUE(std::binary_search(regions.begin(), regions.end(), zone)) << zone;
    EXPECT_TRUE(std::binary_search(regions.begin(), regions.end(), "Etc/UTC"));

    // The zone map is the same table.
    const TimeZoneDatabase::ZoneMap &map = database().zoneMap();
    ASSERT_EQ(map.size(), regions.size());
    EXPECT_EQ(map.begin()->first, regions.front());
    EXPECT_EQ(map.at("Asia/Kolkata"), database().database().time_zone_from_region("Asia/Kolkata"));
}

TEST_F(TimeZones, SetRegionTakesExactIds)
{
    struct Case
    {
        const char *region;
        bool found;
    };
    TimeZoneDatabase &db = *TimeZoneDatabase::instance();
    for (const Case c : {Case{"America/New_York", true}, Case{"america/new_york", false},
                         Case{"", false}, Case{"Europe/Dublin ", false}, Case{"Etc/UTC", true}}) {
        EXPECT_EQ(db.setRegion(c.region), c.found) << c.region;
        EXPECT_EQ(db.region(), c.region);
        EXPECT_EQ(static_cast<bool>(db.zone()), c.found) << c.region;
    }
    db.setRegion("America/New_York");
    EXPECT_EQ(db.zone()->std_zone_abbrev(), "EST");
}

TEST_F(TimeZones, RegionZoneAbbreviationsAndPeriods)
{
    const RegionZone kolkata("Asia/Kolkata");
    EXPECT_FALSE(kolkata.hasDst());
    EXPECT_EQ(kolkata.stdAbbreviation(), "IST");
    EXPECT_EQ(kolkata.dstAbbreviation(), "");
    EXPECT_EQ(kolkata.dstPeriodText(), "");

    const RegionZone newYork("America/New_York");
    EXPECT_TRUE(newYork.hasDst());
    EXPECT_EQ(newYork.dstAbbreviation(), "EDT");
    EXPECT_EQ(newYork.dstPeriodText(2024), "03/10/24 - 11/03/24");

    const RegionZone sydney("Australia/Sydney");
    EXPECT_TRUE(sydney.hasDst());
    EXPECT_EQ(sydney.dstPeriodText(), "");

    const RegionZone unknown("Nowhere/Atlantis");
    EXPECT_FALSE(unknown.zone());
    EXPECT_FALSE(unknown.hasDst());
    EXPECT_EQ(unknown.stdAbbreviation(), "");
    EXPECT_EQ(unknown.dstPeriodText(), "");
}

// Every compared zone gives the same wall-clock time as zoneinfo one second before and at every
// change of offset, and twice a month, over three years from now.
TEST_F(TimeZones, OffsetsMatchZoneinfo)
{
    const int year = boost::gregorian::day_clock::universal_day().year();
    int compared = 0;
    for (const auto &line : expectations(year, year + 2)) {
        if (line[0] != "offset")
            continue;
        ASSERT_EQ(line.size(), 4u);
        const auto zone = database().database().time_zone_from_region(line[1]);
        ASSERT_TRUE(zone) << line[1];
        const auto instant = boost::posix_time::time_from_string(line[2]);
        EXPECT_EQ(formatLocalTimestampSeconds(instant, zone), line[3])
            << line[1] << " at " << line[2] << " UTC";
        ++compared;
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(TimeZones, DaylightSavingPeriodsMatchZoneinfo)
{
    const int year = boost::gregorian::day_clock::local_day().year();
    int compared = 0;
    for (const auto &line : expectations(year, year + 1)) {
        if (line[0] != "period")
            continue;
        const RegionZone zone(line[1]);
        const std::string expected = line.size() > 3 ? line[3] : std::string();
        EXPECT_EQ(zone.dstPeriodText(std::stoi(line[2])), expected) << line[1] << " " << line[2];
        if (std::stoi(line[2]) == year) {
            EXPECT_EQ(zone.dstPeriodText(), expected) << line[1];
        }
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(2 * comparedZones.size()));
}

TEST_F(TimeZones, RegionalTimesOfTodayMatchZoneinfo)
{
    int compared = 0;
    for (const auto &line : expectations(2025, 2025)) {
        if (line[0] != "regional")
            continue;
        ASSERT_EQ(line.size(), 5u);
        const RegionZone from(line[1]);
        const RegionZone to(line[3]);
        const int hour = std::stoi(line[2].substr(0, 2));
        const int minute = std::stoi(line[2].substr(3, 2));
        const RegionLocalTime time(hour, minute, 0, from);
        EXPECT_EQ(time.timeTextInZone(to), line[4])
            << line[2] << " in " << line[1] << " shown in " << line[3];
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(2 * comparedZones.size() * comparedZones.size()));
}

TEST_F(TimeZones, RegionLocalTimeOnFixedDates)
{
    const RegionZone newYork("America/New_York");
    const RegionZone london("Europe/London");
    const RegionZone none("Nowhere/Atlantis");
    const boost::gregorian::date winter(2024, 1, 15);

    const RegionLocalTime nine(9, 0, 0, newYork, winter);
    EXPECT_EQ(nine.timeTextInZone(london), "02:00 PM");
    EXPECT_EQ(nine.timeTextInZone(none), "02:00 PM"); // UTC
    const RegionLocalTime halfPastFive(17, 30, 0, newYork, winter);
    EXPECT_EQ(nine.durationText(halfPastFive), "08:30");
    EXPECT_EQ(halfPastFive.durationText(nine), "08:30");

    // A region without a zone reads the time as UTC.
    EXPECT_EQ(RegionLocalTime(9, 0, 0, none, winter).timeTextInZone(newYork), "04:00 AM");

    // On the spring-forward date 02:30 does not exist in New York, and 01:30 on the fall-back
    // date exists twice: no instant, but still a plain wall-clock time.
    const RegionLocalTime gap(2, 30, 0, newYork, boost::gregorian::date(2024, 3, 10));
    EXPECT_TRUE(gap.zonedTime().is_not_a_date_time());
    EXPECT_EQ(gap.timeTextInZone(london), "not-a-date-time");
    EXPECT_EQ(
        gap.durationText(RegionLocalTime(4, 0, 0, newYork, boost::gregorian::date(2024, 3, 10))),
        "01:30");
    const RegionLocalTime twice(1, 30, 0, newYork, boost::gregorian::date(2024, 11, 3));
    EXPECT_EQ(twice.timeTextInZone(london), "not-a-date-time");
}

TEST(TimeZoneDatabaseLoad, FailuresAndEmptyPath)
{
    TimeZoneDatabase db;
    db.load("");
    EXPECT_TRUE(db.regionList().empty());
    EXPECT_FALSE(db.setRegion("America/New_York"));

    EXPECT_THROW(db.load("/nonexistent/table.csv"), boost::local_time::data_not_accessible);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(
        "heading\n"
        "\"Etc/"
        "UTC\",\"UTC\",\"UTC\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n"
        "\"Bad/Row\",\"X\"\n");
    file.flush();
    try {
        db.load(file.fileName().toStdString());
        FAIL() << "a malformed line must throw";
    } catch (const boost::local_time::bad_field_count &error) {
        EXPECT_EQ(std::string(error.what()),
                  "Expecting 11 fields, got 2 fields in line: \"Bad/Row\",\"X\"");
    }
    // The row before the bad line was taken, and the map follows the database.
    EXPECT_EQ(db.regionList(), std::vector<std::string>{"Etc/UTC"});
    EXPECT_EQ(db.zoneMap().size(), 1u);
}

// The program registers the table's load instead of reading it at start-up; the first request
// for the database runs it, once, with the process-wide database.
TEST(TimeZoneFirstUse, TheRegisteredLoadRunsOnceAtTheNextRequest)
{
    int replacedRuns = 0;
    std::vector<TimeZoneDatabase *> runs;
    TimeZoneDatabase::loadOnFirstUse([&replacedRuns](TimeZoneDatabase &) { ++replacedRuns; });
    TimeZoneDatabase::loadOnFirstUse([&runs](TimeZoneDatabase &database) {
        runs.push_back(&database);
        // A request from within the load gets the database as it is.
        EXPECT_EQ(TimeZoneDatabase::instance(), &database);
    });
    EXPECT_TRUE(runs.empty());

    TimeZoneDatabase *const database = TimeZoneDatabase::instance();
    EXPECT_EQ(TimeZoneDatabase::instance(), database);
    EXPECT_EQ(replacedRuns, 0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], database);
}

} // namespace
