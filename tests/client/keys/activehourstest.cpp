// The active hours page, its table loaded from the compiled-in time-zone table (or, built with
// DORVANEL_NO_TZ_TABLE, with no table at all). Every expected time, period, count and filter
// result comes from Python's zoneinfo and from the generated table in the build tree, never typed
// in. Only zones whose present rule is the one in force are compared.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryFile>
#include <QTimeEdit>
#include <QTranslator>
#include <QWizard>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "client/keys/selectactivehourswizardpage.h"
#include "library/services/helpers.h"
#include "library/services/timezonedatabase.h"
#include "library/records/utcclock.h"
#include "tests/support/checkedreads.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/pythonlocaltime.h"

namespace {

using Page = SelectActiveHoursWizardPage;

// The database's region for the whole suite. The page opens with it selected, and its
// daylight-saving start supplies the skipped hour that one test needs.
const std::string homeRegion = "America/New_York";
// A whole-hour zone with daylight saving, a half-hour and a 45-minute zone, a southern zone, a
// zone without daylight saving, and the home region itself.
const std::vector<std::string> comparedZones = {"Europe/Berlin",    "Asia/Kolkata",
                                                "Asia/Kathmandu",   "Australia/Sydney",
                                                "Asia/Tokyo",       "America/New_York"};

// The facts of one kind ("hours", "region", ...) without their kind.
std::vector<std::vector<std::string>> factsOf(const std::vector<std::vector<std::string>> &facts,
                                              const std::string &kind)
{
    // The kind is dropped from each match, so a caller's index 0 is the first value after it.
    // Order is kept, which lets callers compare facts row by row with the page. No match gives an
    // empty vector, and calling front() on that is undefined.
    std::vector<std::vector<std::string>> found;
    for (const auto &fact : facts)
        if (!fact.empty() && fact[0] == kind)
            found.emplace_back(fact.begin() + 1, fact.end());
    return found;
}

#ifndef DORVANEL_NO_TZ_TABLE

// The extended form has dashes, as in 2026-03-08.
QString isoDate(const boost::gregorian::date &date)
{
    return QString::fromStdString(boost::gregorian::to_iso_extended_string(date));
}

// zoneinfo's active hours, zone by zone, for a day, region and times.
std::vector<std::vector<std::string>> expectedHours(const boost::gregorian::date &day,
                                                    const std::string &region, const char *from,
                                                    const char *to)
{
    // The arguments are positional: kind, day, region, start, end, then any number of zones.
    QStringList arguments{QStringLiteral("hours"), isoDate(day), QString::fromStdString(region),
                          QString::fromLatin1(from), QString::fromLatin1(to)};
    for (const std::string &zone : comparedZones)
        arguments.append(QString::fromStdString(zone));
    const auto facts = zoneinfoFacts(arguments);
    // This has to be EXPECT, because a fatal ASSERT needs a function returning void. The empty
    // result still goes back to the caller, where expectHours stops at its size check.
    EXPECT_FALSE(facts.empty()) << "zoneinfoexpect.py failed";
    return facts;
}

// This year's daylight-saving period of a zone as zoneinfo gives it ("03/08/26 - 11/01/26").
std::string expectedPeriod(const std::string &zone, int year)
{
    // With the kind removed, index 2 is the third value of the "period" fact. A failed run returns
    // a readable 13-character text, so a comparison fails with a clear message and the
    // 19-character check in SkippedHourHasNoTime stops before parsing it.
    const auto facts = factsOf(zoneinfoFacts({QString::number(year), QString::number(year),
                                              QString::fromStdString(zone)}),
                               "period");
    return facts.empty() ? std::string("python failed") : facts.front().at(2);
}

#endif

// Pins UtcClock to one instant for the lifetime of a local object. Because the destructor clears
// the source, a test that leaves early through an ASSERT does not pass its pinned time on to the
// next test.
class FixedClock
{
public:
    explicit FixedClock(const boost::posix_time::ptime &now)
    {
        // The time is captured by value, since the source is called long after the constructor's
        // reference argument may be gone.
        UtcClock::setSource([now] { return now; });
    }
    ~FixedClock() { UtcClock::setSource({}); }
    // A copy's destructor would clear the source while the first object still relied on it.
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

// GoogleTest builds a new fixture object for each test, so the wizard and page start fresh, while
// the translator and the TimeZoneDatabase instance are shared by the whole suite. A test therefore
// calls open() first and changes hours or filters through the widgets, then reads the result back
// from the models or the wizard's fields.
class ActiveHoursTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
#ifndef DORVANEL_NO_TZ_TABLE
        // Declared here so that it outlives load(): the temporary file is removed when this object
        // is destroyed.
        QTemporaryFile file;
        const QString path = copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file);
        // A failure returns from the set-up at once, before an empty path reaches load().
        ASSERT_FALSE(path.isEmpty());
        TimeZoneDatabase::instance()->load(path.toStdString());
#endif
        // Runs in both builds, after the table is loaded where there is one.
        TimeZoneDatabase::instance()->setRegion(homeRegion);
    }
    // Releases the translator as soon as the suite ends instead of leaving it to static
    // destruction, when the application object may no longer exist.
    static void TearDownTestSuite() { translator.reset(); }

    // The page, alone in a shown wizard, with the hours restricted.
    void open()
    {
        // The wizard owns the page, so the raw pointer is never deleted here.
        page = new Page(&wizard);
        wizard.addPage(page);
        // The wizard has to be shown because isVisible() is true only for widgets whose parents
        // are visible too, and several tests check it.
        wizard.show();
        wizard.restart();
        // click() emits clicked() as a user's press would, whereas setChecked() changes the state
        // without that signal.
        page->restrictedRadioButton()->click();
    }

    // Reads the source model, so a cell is found even when the filter hides its row. findItems
    // searches column 0 by default, so the lookup depends on the region names being there.
    QString cell(const std::string &region, int column) const
    {
        const QList<QStandardItem *> found =
            page->sourceModel()->findItems(QString::fromStdString(region), Qt::MatchExactly);
        // A duplicate region gives "no row" just as a missing one does, so either makes the
        // caller's comparison fail.
        if (found.size() != 1)
            return QStringLiteral("no row");
        return testsupport::present(page->sourceModel()->item(found.front()->row(), column),
                                    region + "'s cell " + std::to_string(column))
            ->text();
    }

    // The regions of the rows the filter lets through, in view order.
    std::vector<std::string> shownRegions() const
    {
        // Going through the proxy makes both the filter and the row order part of what is
        // compared.
        std::vector<std::string> regions;
        const QSortFilterProxyModel &proxy = *page->proxyModel();
        for (int row = 0; row < proxy.rowCount(); ++row)
            regions.push_back(proxy.index(row, Page::RegionColumn).data().toString().toStdString());
        return regions;
    }

    // Checks the hours of the compared zones and the duration of every row. An ASSERT in here ends
    // this helper only, and the calling test carries on.
    void expectHours(const std::vector<std::vector<std::string>> &facts)
    {
        const auto hours = factsOf(facts, "hours");
        // Also guards the reads below: when Python gave no facts the size is 0, and the helper
        // returns before at(0) could throw on an empty duration list.
        ASSERT_EQ(hours.size(), comparedZones.size());
        for (const auto &zoneHours : hours)
            EXPECT_EQ(cell(zoneHours.at(0), Page::ActiveHoursColumn).toStdString(), zoneHours.at(1))
                << zoneHours.at(0);
        // One duration serves all rows, because a span between two instants has the same length in
        // every zone.
        const std::string duration = factsOf(facts, "duration").at(0).at(0);
        for (int row = 0; row < page->sourceModel()->rowCount(); ++row) {
            ASSERT_NE(page->sourceModel()->item(row, Page::DurationColumn), nullptr) << row;
            // ASSERT stops at the first wrong row, where EXPECT would repeat the same failure for
            // the entire table.
            ASSERT_EQ(page->sourceModel()->item(row, Page::DurationColumn)->text().toStdString(),
                      duration);
        }
    }

    static std::unique_ptr<QTranslator> translator;
    QWizard wizard;
    // Null until open() has run.
    Page *page = nullptr;
};

std::unique_ptr<QTranslator> ActiveHoursTest::translator;

#ifndef DORVANEL_NO_TZ_TABLE

TEST_F(ActiveHoursTest, TableHoldsTheGeneratedTable)
{
    open();
    // Python reads the table file from the build tree, while the page shows what was loaded from
    // the compiled-in resource, so the two sides reach the data separately.
    const auto facts = zoneinfoFacts(
        {QStringLiteral("table"),
         qEnvironmentVariable("DORVANEL_BINARY_DIR") + QStringLiteral("/client/resources/resource.tmz")});
    const auto regions = factsOf(facts, "region");
    // With no regions the loop below would check nothing and still pass.
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(std::to_string(page->sourceModel()->rowCount()), factsOf(facts, "rows").at(0).at(0));
    // These counts must match before the loop, which uses one index for the facts, the combo box
    // and the filtered view. They also show that no row is filtered out at the start.
    ASSERT_EQ(page->proxyModel()->rowCount(), static_cast<int>(regions.size()));
    ASSERT_EQ(page->regionComboBox()->count(), static_cast<int>(regions.size()));
    for (std::size_t row = 0; row < regions.size(); ++row) {
        EXPECT_EQ(page->regionComboBox()->itemText(static_cast<int>(row)).toStdString(),
                  regions[row][0]);
        EXPECT_EQ(shownRegions()[row], regions[row][0]);
        EXPECT_EQ(cell(regions[row][0], Page::StzColumn).toStdString(), regions[row][1]);
    }

    std::vector<std::string> continents;
    // Comparing whole vectors checks order and duplicates as well as content.
    for (int index = 0; index < page->continentComboBox()->count(); ++index)
        continents.push_back(page->continentComboBox()->itemText(index).toStdString());
    std::vector<std::string> expectedContinents;
    for (const auto &continent : factsOf(facts, "continent"))
        expectedContinents.push_back(continent.at(0));
    EXPECT_EQ(continents, expectedContinents);

    std::vector<std::string> abbreviations;
    for (int index = 0; index < page->timezoneComboBox()->count(); ++index)
        abbreviations.push_back(page->timezoneComboBox()->itemText(index).toStdString());
    std::vector<std::string> expectedAbbreviations;
    for (const auto &abbreviation : factsOf(facts, "stz"))
        expectedAbbreviations.push_back(abbreviation.at(0));
    EXPECT_EQ(abbreviations, expectedAbbreviations);

    const QAbstractItemModel &headers = *page->proxyModel();
    EXPECT_EQ(headers.headerData(Page::ActiveHoursColumn, Qt::Horizontal).toString(),
              QStringLiteral("Active Hours"));
    EXPECT_EQ(headers.headerData(Page::RegionColumn, Qt::Horizontal).toString(),
              QStringLiteral("Region:"));
}

TEST_F(ActiveHoursTest, HoursAreEachRegionsWallClock)
{
    open();
    EXPECT_EQ(wizard.field(QStringLiteral("region")).toString().toStdString(), homeRegion);
    // The page's starting times, shown unconverted because the row is the selected region itself.
    // From 08:00 to 17:00 is nine hours, hence 09:00 below.
    EXPECT_EQ(cell(homeRegion, Page::ActiveHoursColumn), QStringLiteral("08:00 AM - 05:00 PM"));
    EXPECT_EQ(cell(homeRegion, Page::DurationColumn), QStringLiteral("09:00"));
    const boost::gregorian::date today = UtcClock::localToday();
    expectHours(expectedHours(today, homeRegion, "08:00", "17:00"));

    // Another region and other times, through the widgets.
    page->regionComboBox()->setCurrentText(QStringLiteral("Asia/Kolkata"));
    // Neither change crosses the other end, so neither edit pulls its partner along. In Kolkata,
    // at UTC+5:30, 09:30 to 18:15 is 04:00 to 12:45 UTC, so Tokyo at UTC+9 should read 01:00 PM to
    // 09:45 PM, and every row lasts 08:45.
    page->toTimeEdit()->setTime(QTime(18, 15));
    page->fromTimeEdit()->setTime(QTime(9, 30));
    expectHours(expectedHours(today, "Asia/Kolkata", "09:30", "18:15"));
    EXPECT_EQ(wizard.field(QStringLiteral("region")).toString(), QStringLiteral("Asia/Kolkata"));
}

TEST_F(ActiveHoursTest, SkippedHourHasNoTime)
{
    const int year = static_cast<int>(UtcClock::localToday().year());
    const std::string period = expectedPeriod(homeRegion, year); // "03/08/26 - 11/01/26"
    // Two eight-character dates and a three-character separator make 19. Any other length would
    // make the fixed offsets below meaningless.
    ASSERT_EQ(period.size(), 19u) << period;
    // The period's first date is month/day/year: from "03/08/26" the offsets 6, 0 and 3 give 26,
    // 03 and 08, so the date is 2026-03-08.
    const boost::gregorian::date springForward(2000 + std::stoi(period.substr(6, 2)),
                                               std::stoi(period.substr(0, 2)),
                                               std::stoi(period.substr(3, 2)));
    // Noon UTC is the same date in this test's zone.
    const FixedClock clock(boost::posix_time::ptime(springForward, boost::posix_time::hours(12)));
    // The clock is already pinned at this point, so the page works with the transition date from
    // the moment it opens.
    open();
    // On this date New York's clocks jump from 02:00 to 03:00, so 02:30 never occurs. With no
    // instant to convert, the start has no value in any zone, not just in the home region.
    page->fromTimeEdit()->setTime(QTime(2, 30));
    for (int row = 0; row < page->sourceModel()->rowCount(); ++row) {
        ASSERT_NE(page->sourceModel()->item(row, Page::ActiveHoursColumn), nullptr) << row;
        ASSERT_NE(page->sourceModel()->item(row, Page::RegionColumn), nullptr) << row;
        ASSERT_TRUE(page->sourceModel()->item(row, Page::ActiveHoursColumn)
                        ->text()
                        .startsWith(QStringLiteral("not-a-date-time")))
            << page->sourceModel()->item(row, Page::RegionColumn)->text().toStdString();
    }
    // The loop looked only at how each text begins; this compares the complete text, end time
    // included, for the compared zones.
    expectHours(expectedHours(springForward, homeRegion, "02:30", "17:00"));
}

TEST_F(ActiveHoursTest, DaylightToolTips)
{
    open();
    const auto toolTip = [this](const std::string &region) {
        // The region name finds the row, and the tool tip is then read from that row's daylight
        // column. value(0) yields a null pointer for an empty list, where indexing would be out of
        // range.
        const QList<QStandardItem *> found =
            page->sourceModel()->findItems(QString::fromStdString(region), Qt::MatchExactly);
        const QStandardItem *row = testsupport::present(found.value(0), "the row of " + region);
        return testsupport::present(page->sourceModel()->item(row->row(), Page::DtzColumn),
                                    region + "'s daylight cell")
            ->toolTip();
    };
    const int year = static_cast<int>(UtcClock::localToday().year());
    EXPECT_EQ(toolTip("Asia/Tokyo"), QStringLiteral("Daylight Saving Time not observed"));
    EXPECT_EQ(toolTip("America/New_York").toStdString(), expectedPeriod("America/New_York", year));
    // Without this, an empty expected period would match an empty tool tip and the comparison
    // above would pass.
    EXPECT_FALSE(toolTip("America/New_York").isEmpty());
    // Sydney's daylight saving starts in one calendar year and ends in the next; the expected tool
    // tip is empty.
    EXPECT_EQ(toolTip("Australia/Sydney"), QString());
}

TEST_F(ActiveHoursTest, TimeEditsPullEachOther)
{
    open();
    // The end moves to 07:00, before the 08:00 start, so the start is pulled back to 07:00.
    // Setting the start to 18:00 then passes that end and pulls it forward to 18:00, leaving a
    // span of zero.
    page->toTimeEdit()->setTime(QTime(7, 0));
    // The field holds a date and time; only its time part matters here.
    EXPECT_EQ(wizard.field(QStringLiteral("fromTime")).toDateTime().time(), QTime(7, 0));
    page->fromTimeEdit()->setTime(QTime(18, 0));
    EXPECT_EQ(wizard.field(QStringLiteral("toTime")).toDateTime().time(), QTime(18, 0));
    EXPECT_EQ(cell(homeRegion, Page::ActiveHoursColumn), QStringLiteral("06:00 PM - 06:00 PM"));
    EXPECT_EQ(cell("Asia/Tokyo", Page::DurationColumn), QStringLiteral("00:00"));
    EXPECT_EQ(cell(homeRegion, Page::DurationColumn), QStringLiteral("00:00"));
}

TEST_F(ActiveHoursTest, FiltersKeepWhatPythonSelects)
{
    open();
    const auto facts = zoneinfoFacts(
        {QStringLiteral("table"),
         qEnvironmentVariable("DORVANEL_BINARY_DIR") + QStringLiteral("/client/resources/resource.tmz")});
    const auto regions = factsOf(facts, "region");
    // Applies a predicate to Python's regions, each a name followed by its standard-time
    // abbreviation. The table's order is kept, so the result can be compared directly with
    // shownRegions().
    const auto select = [&regions](const std::function<bool(const std::vector<std::string> &)> &keep) {
        std::vector<std::string> kept;
        for (const auto &region : regions)
            if (keep(region))
                kept.push_back(region[0]);
        return kept;
    };

    EXPECT_TRUE(page->filterGroupBox()->isVisible());
    // A checkable group box disables its children while it is unchecked.
    EXPECT_FALSE(page->continentRadioButton()->isEnabled());
    page->filterGroupBox()->setChecked(true);
    // Switching the filter on hides nothing until a continent or abbreviation is picked.
    EXPECT_EQ(shownRegions().size(), regions.size());

    // A user's pick: the item becomes current, then the combo reports it activated.
    const auto pick = [](QComboBox *combo, const QString &text) {
        const int index = combo->findText(text);
        // findText returns -1 for a missing text. The ASSERT leaves only this lambda, so the test
        // goes on and its later checks fail as well.
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting the index from code does not emit activated(), which Qt reserves for user
        // interaction, so the signal is emitted by hand.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    pick(page->continentComboBox(), QStringLiteral("Asia"));
    // Picking from the combo box is enough to select its radio button.
    EXPECT_TRUE(page->continentRadioButton()->isChecked());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    const auto asian = select([](const auto &region) { return region[0].rfind("Asia", 0) == 0; });
    EXPECT_EQ(shownRegions(), asian);
    EXPECT_FALSE(asian.empty());

    // The other radio resets the filter first: only the abbreviation filter holds.
    pick(page->timezoneComboBox(), QStringLiteral("EST"));
    EXPECT_TRUE(page->timezoneRadioButton()->isChecked());
    EXPECT_FALSE(page->continentRadioButton()->isChecked());
    const auto eastern = select([](const auto &region) {
        // The abbreviation has to contain EST, not equal it, so AEST qualifies too.
        return region[1].find("EST") != std::string::npos;
    });
    EXPECT_EQ(shownRegions(), eastern);
    // Sydney, with AEST, shows that the match is by substring and that the earlier Asia filter no
    // longer applies.
    EXPECT_NE(std::find(eastern.begin(), eastern.end(), "Australia/Sydney"), eastern.end());

    // Unchecking the group lifts the filter but keeps the choice: checking it again brings back
    // the EST rows without a new pick.
    page->filterGroupBox()->setChecked(false);
    EXPECT_EQ(shownRegions().size(), regions.size());
    page->filterGroupBox()->setChecked(true);
    EXPECT_EQ(shownRegions(), eastern);

    // Back to unrestricted hours hides the table and the filter.
    page->unrestrictedRadioButton()->click();
    EXPECT_FALSE(page->tableView()->isVisible());
    EXPECT_FALSE(page->filterGroupBox()->isVisible());
    EXPECT_FALSE(page->fromTimeEdit()->isVisible());
}

#else

// Restricting the hours must still work with an empty database: the time edits and the region box
// appear, while the table and its filter stay hidden.
TEST_F(ActiveHoursTest, WithoutATableOnlyTheTimesAreOffered)
{
    open();
    EXPECT_TRUE(page->fromTimeEdit()->isVisible());
    EXPECT_TRUE(page->toTimeEdit()->isVisible());
    EXPECT_TRUE(page->regionComboBox()->isVisible());
    EXPECT_FALSE(page->filterGroupBox()->isVisible());
    EXPECT_FALSE(page->tableView()->isVisible());
    EXPECT_EQ(page->regionComboBox()->count(), 0);
    EXPECT_EQ(page->sourceModel()->rowCount(), 0);
    // The suite did set a home region, but the combo box has no entries to select, so the field is
    // an empty string.
    EXPECT_EQ(wizard.field(QStringLiteral("region")), QVariant(QString()));
    EXPECT_EQ(wizard.field(QStringLiteral("restrictedHours")), QVariant(true));
    page->fromTimeEdit()->setTime(QTime(10, 0));
    EXPECT_EQ(wizard.field(QStringLiteral("fromTime")).toDateTime().time(), QTime(10, 0));
}

#endif

} // namespace
