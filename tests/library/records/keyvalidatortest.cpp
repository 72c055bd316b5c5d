// The key validator's condition flags as a table over a fixed clock, with the machine's zone set
// per row: months and weekdays in the machine's zone, hours in the key's region (a half-hour zone
// and daylight-saving days among them), session expiry, expiry by UTC date and the view
// permission. Every row runs for a document key and for a folder key.

#include <cstdlib>
#include <ctime>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QTemporaryFile>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "library/services/helpers.h"
#include "library/services/timezonedatabase.h"
#include "library/network/servertransaction.h"
#include "library/records/documentkeyvalidator.h"
#include "library/records/folderkeyvalidator.h"
#include "library/records/keycondition.h"
#include "library/records/utcclock.h"
#include "tests/support/machinezone.h"

namespace {

using testsupport::setMachineZone;

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using yvex::data::SecurityDescriptor;

// One value per bit: 1 for the active bit, 12 for months and 7 for weekdays, 20 bits in all. In
// the table's masks 0x1FFE is the twelve months alone and 0x7F << 13 the seven weekdays alone,
// each still needing the active bit added.
constexpr int everyMonthAndDay = 0xFFFFF; // the active bit, bits 1 to 12 and 13 to 19

// Bit of a month (1 to 12) or weekday (0 Sunday to 6 Saturday) in active.
constexpr int month(int number)
{
    // Bit 0 belongs to the active flag, so January starts at bit 1 and month(2) is 4. The number
    // is not range checked: month(13) would be the same bit as weekday(0).
    return 1 << number;
}
constexpr int weekday(int number)
{
    // Sunday follows December directly, so weekday(4), Thursday, is bit 17. A weekday(7) would
    // fall outside everyMonthAndDay.
    return 1 << (13 + number);
}

// A key that every rule allows: active in every month and on every day, no hours, no session
// limit, never expiring, viewable.
SecurityDescriptor openKey()
{
    // Hours and session duration stay unset. The table expects an empty region to switch off the
    // hours rule and a duration of zero to mean no limit, so neither can raise a flag here.
    SecurityDescriptor descriptor;
    descriptor.set_active(everyMonthAndDay);
    // Bit 0 is the view permission: the table expects 0x2 to be denied and -1, with all bits set,
    // to be allowed.
    descriptor.set_permissions(1);
    // The date has to be given, since an empty one counts as expired. Without this line the rows
    // would gain HasExpiredDate on top of the flag they are about.
    descriptor.set_expiration_date("9999-12-31 00:00:00");
    return descriptor;
}

// One case of the table. It is an aggregate filled by position, so reordering the fields changes
// the meaning of the rows, and a row that sets the last field must also spell out the one before
// it.
struct Row
{
    // Also becomes the last part of the test's name, so googletest needs it to be unique in the
    // table and made of letters, digits and underscores.
    const char *name;
    const char *machineZone;
    const char *now; // UTC
    // Edits a key that passes all the rules, so a row states only how its key departs from an open
    // one.
    std::function<void(SecurityDescriptor &)> rules;
    // The exact set of KeyCondition flags, not a minimum: a flag raised in addition fails the row
    // just as a missing one does.
    int expected;
    // UTC, like now. It matters only to rows that set a session duration, because the open key has
    // no limit.
    const char *sessionCreated = "2024-01-31 00:00:00";
    // When true, the descriptor is still built but not put into the keys, so the rules have no
    // effect. The keys then read as inactive, expired and denied, while hours and session raise
    // nothing.
    bool withoutDescriptor = false;
};

// Rows print as their names in test failures.
void PrintTo(const Row &row, std::ostream *stream)
{
    *stream << row.name;
}

// Rows without a change need a real callable here, because expectFlags calls rules unconditionally
// and an empty std::function would throw std::bad_function_call.
const auto noChange = [](SecurityDescriptor &) {};

// Replaces the whole mask instead of adding to it. A row has to include bit 0 itself, or NotActive
// is raised along with whatever it tests.
std::function<void(SecurityDescriptor &)> active(int bits)
{
    // Captured by value, because the returned function runs long after this call has ended.
    return [bits](SecurityDescriptor &d) { d.set_active(bits); };
}

// A daily window in the wall-clock time of the region, on the region's own date. For example,
// 20:00 UTC on 31 January is 01:30 on 1 February in Kolkata, which lies inside 01:00 to 02:00.
// Both ends are on that one date, so a window of 22:00 to 06:00 is not met at 23:00. Equal ends or
// an empty region turn the rule off, and an unknown region is read as UTC.
std::function<void(SecurityDescriptor &)> hours(const char *region, const char *from,
                                                const char *to)
{
    // Copies the pointers, not the text, so the arguments must outlive the row. String literals
    // do.
    return [=](SecurityDescriptor &d) {
        d.set_active_region(region);
        // A start that cannot be placed on the day keeps the key inactive. On 10 March, 16:00 UTC
        // is 12:00 in New York, well after 02:30, yet NotActiveNow is expected because 02:30 was
        // skipped. The same holds for the repeated 01:30 on 3 November and for text such as "9
        // am".
        d.set_active_from(from);
        // A skipped end is treated the other way round from a skipped start: it leaves the window
        // open. With 01:00 to 02:30 on 10 March, 20:00 UTC is 16:00 in New York and still allowed,
        // while 05:30 UTC is 00:30 there and refused by the start.
        d.set_active_to(to);
    };
}

// Seconds from the creation of the log-on session. Created at 12:00:00 with 3600, the session
// still holds at 13:00:00 and has expired at 13:00:01. With a limit set, a missing or unreadable
// creation date counts as expired.
std::function<void(SecurityDescriptor &)> session(int seconds)
{
    return [seconds](SecurityDescriptor &d) { d.set_session_duration(seconds); };
}

// Only the date part decides: "2024-01-31 23:59:59" has already expired at 00:00:01 that day. Text
// that is no real date, such as 30 February, counts as expired too, so a bad value closes the key
// instead of opening it.
std::function<void(SecurityDescriptor &)> expiring(const char *date)
{
    return [date](SecurityDescriptor &d) { d.set_expiration_date(date); };
}

// Replaces all permission bits; only bit 0 has a bearing on the flags expected here.
std::function<void(SecurityDescriptor &)> permissions(int bits)
{
    return [bits](SecurityDescriptor &d) { d.set_permissions(bits); };
}

// Holds what the table and the clock test share: the loaded zone database, and the resetting of
// the process-wide clock, zone and session date that the validators depend on.
class KeyValidatorTest : public ::testing::TestWithParam<Row>
{
protected:
    // Runs once before the first test of a suite, not per row. KeyValidatorClock inherits it, so
    // its suite loads the same static database again.
    static void SetUpTestSuite()
    {
        // Owns the copy on disk and removes it when this function returns, so the load has to
        // happen in here.
        QTemporaryFile file;
        // The zone data is a Qt resource, whose ":" path only Qt can open. Copying it out gives
        // the database an ordinary file path to load.
        const QString path = copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file);
        ASSERT_FALSE(path.isEmpty());
        zones().load(path.toStdString());
        // An empty map would not fail by itself: unknown regions read as UTC, so the New York and
        // Kolkata rows would show wrong flags with no hint of the cause.
        ASSERT_FALSE(zones().zoneMap().empty());
    }

    // A function-local static, created on first use and kept until the program ends, so both
    // suites share it and it outlives the validators that are given its map.
    static TimeZoneDatabase &zones()
    {
        static TimeZoneDatabase database;
        return database;
    }

    // Runs after each test, also when an expectation failed, so a fixed or unusable clock does not
    // leak into the next one.
    void TearDown() override
    {
        UtcClock::setSource({});
        setMachineZone("UTC");
        network::ServerTransaction::setSessionCreationDate("");
    }

    // Fixes the clock and the machine's zone, then validates both kinds of key.
    static void expectFlags(const Row &row)
    {
        // Everything global is set before a validator is built, because the constructor already
        // reads the clock; setting it afterwards would be too late.
        const ptime now = time_from_string(row.now);
        // The lambda holds its own copy of the time, since the source stays installed until
        // TearDown, after this local is gone. Repeated readings give the same instant.
        UtcClock::setSource([now] { return now; });
        setMachineZone(row.machineZone);
        network::ServerTransaction::setSessionCreationDate(row.sessionCreated);

        SecurityDescriptor descriptor = openKey();
        // Works on a fresh open key, so changes made by one row cannot reach another.
        row.rules(descriptor);
        yvex::data::DocumentKey documentKey;
        yvex::data::FolderKey folderKey;
        // Calling the mutable accessor alone would create the descriptor, so the keys have to be
        // left untouched to have none.
        if (!row.withoutDescriptor) {
            *documentKey.mutable_document_key_security_descriptor() = descriptor;
            *folderKey.mutable_folder_key_security_descriptor() = descriptor;
        }
        // The Reader argument is deduced from the validator's KeyValidator base. Both kinds of key
        // are held to the same expected flags, so a rule that differs between them fails the row.
        expectValidator(DocumentKeyValidator(documentKey, zones().zoneMap()), row.expected);
        expectValidator(FolderKeyValidator(folderKey, zones().zoneMap()), row.expected);
    }

    // The flags and the predicates the key lists read from them. The session flag does not enter
    // validity: a listed key whose session duration has run out is still enabled.
    template <typename Reader>
    static void expectValidator(const KeyValidator<Reader> &validator, int expected)
    {
        // The four lowest flags: not active, wrong month, wrong day and outside the hours. Expiry
        // and view permission lie above them, so an expired key can still report active().
        constexpr int inactiveFlags = 0x0F;
        EXPECT_EQ(validator.getConditions(), expected);
        EXPECT_EQ(validator.active(), (expected & inactiveFlags) == 0);
        EXPECT_EQ(validator.inactive(), (expected & inactiveFlags) != 0);
        EXPECT_EQ(validator.expired(), (expected & KeyCondition::HasExpiredDate) != 0);
        EXPECT_EQ(validator.viewPermissionDenied(),
                  (expected & KeyCondition::ViewPermissionDenied) != 0);
        // Clears the session bit before comparing. SessionExpired alone leaves 0 and the key is
        // valid; ExpiredAndDenied keeps 0x60 and is not.
        EXPECT_EQ(validator.valid(), (expected & ~KeyCondition::SessionExpired) == 0);
    }
};

// Instantiated once per row of the table below, so a failure names the row and the others still
// run.
TEST_P(KeyValidatorTest, SetsTheFlagsOfTheFailedRules)
{
    expectFlags(GetParam());
}

// 2024-01-31 is a Wednesday; 2024-03-10 and 2024-11-03 are the American daylight-saving days.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyValidatorTest,
    ::testing::Values(Row{"OpenKey", "UTC", "2024-01-31 12:00:00", noChange, 0},
                      Row{"NoDescriptor", "UTC", "2024-01-31 12:00:00", noChange,
                          KeyCondition::NotActive | KeyCondition::NotActiveMonth |
                              KeyCondition::NotActiveDay | KeyCondition::HasExpiredDate |
                              KeyCondition::ViewPermissionDenied,
                          "2024-01-31 00:00:00", true},
                      Row{"ActiveBitClear", "UTC", "2024-01-31 12:00:00",
                          active(everyMonthAndDay & ~1), KeyCondition::NotActive},
                      Row{"OnlyTheActiveBitAndEveryDay", "UTC", "2024-07-15 12:00:00",
                          active(1 | 0x7F << 13), KeyCondition::NotActiveMonth},

                      // Months and weekdays follow the machine's zone: 23:30 UTC on Wednesday 31
                      // January is Thursday 1 February in Tokyo and still Wednesday 31 January in
                      // New York.
                      Row{"FebruaryOnlyInUtc", "UTC", "2024-01-31 23:30:00",
                          active(1 | month(2) | 0x7F << 13), KeyCondition::NotActiveMonth},
                      Row{"FebruaryOnlyInTokyo", "Asia/Tokyo", "2024-01-31 23:30:00",
                          active(1 | month(2) | 0x7F << 13), 0},
                      Row{"JanuaryOnlyInNewYork", "America/New_York", "2024-01-31 23:30:00",
                          active(1 | month(1) | 0x7F << 13), 0},
                      Row{"JanuaryOnlyInTokyo", "Asia/Tokyo", "2024-01-31 23:30:00",
                          active(1 | month(1) | 0x7F << 13), KeyCondition::NotActiveMonth},
                      Row{"ThursdayOnlyInUtc", "UTC", "2024-01-31 23:30:00",
                          active(1 | 0x1FFE | weekday(4)), KeyCondition::NotActiveDay},
                      Row{"ThursdayOnlyInTokyo", "Asia/Tokyo", "2024-01-31 23:30:00",
                          active(1 | 0x1FFE | weekday(4)), 0},
                      Row{"WednesdayOnlyInHonoluluAfterUtcMidnight", "Pacific/Honolulu",
                          "2024-02-01 05:00:00", active(1 | 0x1FFE | weekday(3)), 0},
                      Row{"SundayOnlyOnASunday", "UTC", "2024-02-04 10:00:00",
                          active(1 | 0x1FFE | weekday(0)), 0},
                      Row{"SaturdayOnlyOnASunday", "UTC", "2024-02-04 10:00:00",
                          active(1 | 0x1FFE | weekday(6)), KeyCondition::NotActiveDay},

                      // Hours in the key's region, both ends included; the machine's zone plays no
                      // part.
                      Row{"NewYorkAtTheEnd", "Asia/Tokyo", "2024-01-31 22:00:00",
                          hours("America/New_York", "09:00:00", "17:00:00"), 0},
                      Row{"NewYorkJustAfterTheEnd", "Asia/Tokyo", "2024-01-31 22:00:01",
                          hours("America/New_York", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"NewYorkAtTheStart", "UTC", "2024-01-31 14:00:00",
                          hours("America/New_York", "09:00:00", "17:00:00"), 0},
                      Row{"NewYorkJustBeforeTheStart", "UTC", "2024-01-31 13:59:59",
                          hours("America/New_York", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"KolkataAtTheStart", "America/Los_Angeles", "2024-01-31 03:30:00",
                          hours("Asia/Kolkata", "09:00:00", "17:00:00"), 0},
                      Row{"KolkataJustBeforeTheStart", "America/Los_Angeles", "2024-01-31 03:29:59",
                          hours("Asia/Kolkata", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"KolkataAtTheEnd", "UTC", "2024-01-31 11:30:00",
                          hours("Asia/Kolkata", "09:00:00", "17:00:00"), 0},
                      Row{"KolkataJustAfterTheEnd", "UTC", "2024-01-31 11:30:01",
                          hours("Asia/Kolkata", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"KolkataUsesItsOwnDate", "UTC", "2024-01-31 20:00:00",
                          hours("Asia/Kolkata", "01:00:00", "02:00:00"), 0},
                      Row{"OverMidnightIsNeverMet", "UTC", "2024-01-31 23:00:00",
                          hours("UTC", "22:00:00", "06:00:00"), KeyCondition::NotActiveNow},
                      Row{"EqualEndsAreNotChecked", "UTC", "2024-01-31 03:00:00",
                          hours("America/New_York", "09:00:00", "09:00:00"), 0},
                      Row{"NoRegionIsNotChecked", "UTC", "2024-01-31 03:00:00",
                          hours("", "09:00:00", "17:00:00"), 0},
                      Row{"UnknownRegionReadsUtc", "Asia/Tokyo", "2024-01-31 09:00:00",
                          hours("Mars/Olympus", "09:00:00", "17:00:00"), 0},
                      Row{"UnknownRegionReadsUtcBeforeTheStart",
                          "Asia/Tokyo", "2024-01-31 08:59:59",
                          hours("Mars/Olympus", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"RegionIsMatchedExactly", "UTC", "2024-01-31 09:00:00",
                          hours("america/new_york", "09:00:00", "17:00:00"), 0},
                      Row{"UnreadableStartIsNeverMet", "UTC", "2024-01-31 12:00:00",
                          hours("UTC", "9 am", "17:00:00"), KeyCondition::NotActiveNow},
                      Row{"EmptyStartIsNeverMet", "UTC", "2024-01-31 12:00:00",
                          hours("UTC", "", "17:00:00"), KeyCondition::NotActiveNow},

                      // Daylight-saving days in New York: 02:30 does not exist on 10 March and
                      // 01:30 occurs twice on 3 November; 09:00 on 10 March is daylight time (13:00
                      // UTC).
                      Row{"SpringForwardDayUsesDaylightTime", "UTC", "2024-03-10 13:00:00",
                          hours("America/New_York", "09:00:00", "17:00:00"), 0},
                      Row{"SpringForwardDayJustBeforeTheStart", "UTC", "2024-03-10 12:59:59",
                          hours("America/New_York", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"SkippedStartIsNeverMet", "UTC", "2024-03-10 16:00:00",
                          hours("America/New_York", "02:30:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"SkippedEndNeverEnds", "UTC", "2024-03-10 20:00:00",
                          hours("America/New_York", "01:00:00", "02:30:00"), 0},
                      Row{"SkippedEndStillHasAStart", "UTC", "2024-03-10 05:30:00",
                          hours("America/New_York", "01:00:00", "02:30:00"),
                          KeyCondition::NotActiveNow},
                      Row{"RepeatedStartIsNeverMet", "UTC", "2024-11-03 16:00:00",
                          hours("America/New_York", "01:30:00", "17:00:00"),
                          KeyCondition::NotActiveNow},
                      Row{"FallBackDayUsesStandardTimeAfterTheChange", "UTC", "2024-11-03 22:00:00",
                          hours("America/New_York", "09:00:00", "17:00:00"), 0},
                      Row{"FallBackDayJustAfterTheEnd", "UTC", "2024-11-03 22:00:01",
                          hours("America/New_York", "09:00:00", "17:00:00"),
                          KeyCondition::NotActiveNow},

                      // The session duration counts from the log-on session's creation, strictly.
                      Row{"SessionAtItsEnd", "UTC", "2024-01-31 13:00:00", session(3600), 0,
                          "2024-01-31 12:00:00"},
                      Row{"SessionOneSecondLater", "UTC", "2024-01-31 13:00:01", session(3600),
                          KeyCondition::SessionExpired, "2024-01-31 12:00:00"},
                      Row{"SessionZeroIsUnlimited", "UTC", "2024-01-31 13:00:01", session(0), 0,
                          "2000-01-01 00:00:00"},
                      Row{"SessionNegativeIsUnlimited", "UTC", "2024-01-31 13:00:01", session(-5),
                          0, "2000-01-01 00:00:00"},
                      Row{"SessionWithoutCreationDate", "UTC", "2024-01-31 13:00:00", session(3600),
                          KeyCondition::SessionExpired, ""},
                      Row{"SessionWithUnreadableCreationDate", "UTC", "2024-01-31 13:00:00",
                          session(3600), KeyCondition::SessionExpired, "yesterday"},
                      Row{"SessionIsUtcWhateverTheMachinesZone",
                          "Asia/Tokyo", "2024-01-31 13:00:00", session(3600), 0,
                          "2024-01-31 12:00:00"},

                      // A key expires at the start (UTC) of its expiration date.
                      Row{"ExpiresTomorrowInUtc", "Asia/Tokyo", "2024-01-31 23:59:59",
                          expiring("2024-02-01 00:00:00"), 0},
                      Row{"ExpiresAtUtcMidnight", "America/New_York", "2024-02-01 00:00:00",
                          expiring("2024-02-01 00:00:00"), KeyCondition::HasExpiredDate},
                      Row{"TodayWithALaterTimeHasExpired", "UTC", "2024-01-31 00:00:01",
                          expiring("2024-01-31 23:59:59"), KeyCondition::HasExpiredDate},
                      Row{"OpenLowerBoundHasExpired", "UTC", "2024-01-31 12:00:00",
                          expiring("1400-01-01 00:00:00"), KeyCondition::HasExpiredDate},
                      Row{"OtherSeparators", "UTC", "2024-01-31 12:00:00", expiring("2024/02/01"),
                          0},
                      Row{"ImpossibleDateHasExpired", "UTC", "2024-01-31 12:00:00",
                          expiring("2024-02-30 00:00:00"), KeyCondition::HasExpiredDate},
                      Row{"UnreadableDateHasExpired", "UTC", "2024-01-31 12:00:00",
                          expiring("never"), KeyCondition::HasExpiredDate},
                      Row{"EmptyDateHasExpired", "UTC", "2024-01-31 12:00:00",
                          expiring(""), KeyCondition::HasExpiredDate},

                      Row{"ViewPermissionClear", "UTC", "2024-01-31 12:00:00", permissions(0x2),
                          KeyCondition::ViewPermissionDenied},
                      Row{"ViewPermissionAmongOthers", "UTC", "2024-01-31 12:00:00",
                          permissions(-1), 0},
                      Row{"ExpiredAndDenied", "UTC", "2024-01-31 12:00:00",
                          [](SecurityDescriptor &d) {
                              // Breaks two rules at once, for which the single-rule helpers do not
                              // serve. Both flags are expected, so checking must not stop at the
                              // first failure.
                              d.set_permissions(0);
                              d.set_expiration_date("2000-01-01 00:00:00");
                          },
                          KeyCondition::HasExpiredDate | KeyCondition::ViewPermissionDenied}),
    [](const auto &info) { return std::string(info.param.name); });

// A suite of its own, so that TEST_F can use the shared setup and TearDown without taking part in
// the table. It has no parameter, so GetParam() must not be called in it.
class KeyValidatorClock : public KeyValidatorTest
{
};

// Needs no fixture, as the text depends on the flags alone and not on clock, zone or session.
TEST(KeyConditionText, IsThatOfTheFirstRefusingFlag)
{
    // Most rows mix several flags to show that the lowest one picks the text: 0x7E has bits 1 to 6
    // set and gives the month text, 0x18 has bits 3 and 4 and gives that of the hours.
    const std::pair<int, const char *> rows[] = {
        {0x11, "ConditionKeyNotActive"},      {0x7E, "ConditionKeyNotActiveMonth"},
        {0x04, "ConditionKeyNotActiveDay"},   {0x18, "ConditionKeyNotActiveNow"},
        {0x60, "ConditionKeyHasExpiredDate"}, {0x40, "ConditionKeyViewPermissionDenied"}};
    for (const auto &[flags, text] : rows)
        EXPECT_STREQ(KeyCondition::refusalTextId(flags), text) << flags;
    // No flag, no text: a caller has to be ready for a null pointer.
    EXPECT_EQ(KeyCondition::refusalTextId(0), nullptr);
    // The session flag alone has no text either, in keeping with valid(), which ignores it.
    EXPECT_EQ(KeyCondition::refusalTextId(0x10), nullptr);
}

TEST_F(KeyValidatorClock, AClockThatCannotBeConvertedThrows)
{
    // Left without a descriptor: the exception comes from the clock, whatever the key contains.
    yvex::data::DocumentKey key;
    // One second before the Unix epoch, that is -1 as a count of seconds. The month and weekday
    // rules need this time in the machine's zone, hence the message about local time.
    UtcClock::setSource([] { return time_from_string("1969-12-31 23:59:59"); });
    // Written out instead of using EXPECT_THROW so that the message can be compared, which tells
    // the two failing conversions apart.
    try {
        const DocumentKeyValidator validator(key, zones().zoneMap());
        // Reached only if the constructor returns. It records a failure without leaving the test,
        // so the second clock is still tried.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "could not convert calendar time to local time");
    }
    // Boost's special value for no time at all. It fails in the conversion to UTC, so the message
    // differs from the one above.
    UtcClock::setSource([] { return ptime(boost::posix_time::not_a_date_time); });
    try {
        // The temporary key lives only to the end of this statement, which is enough because the
        // constructor is expected to throw.
        const FolderKeyValidator validator(yvex::data::FolderKey(), zones().zoneMap());
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "could not convert calendar time to UTC time");
    }
}

} // namespace
