/*
 * Checks timestamp parsing, formatting, range tests and conversion to local time on Boost ptime
 * values. The parse cases come from one table: each text goes through parseTimestamp while an
 * AceLogCapture diverts the ACE log, so both the time and the exact warning are compared. The
 * other tests build their inputs with at(), which uses Boost's own reader, so these do not depend
 * on the parser under test. A capture has to exist before the call it watches and be read while it
 * still lives. Conversions without a zone use the machine's local time and count on TZ=UTC.
 */
#include "library/database/lib/dbtimestamp.h"

#include <sstream>
#include <string>

#include <ace/Log_Msg.h>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

using boost::posix_time::ptime;

// Collects the ACE log lines written while it lives.
class AceLogCapture final
{
public:
    AceLogCapture()
    {
        // The false leaves ownership of the stream here: ACE must not delete a member of this
        // object.
        ACE_LOG_MSG->msg_ostream(&m_stream, false);
        ACE_LOG_MSG->set_flags(ACE_Log_Msg::OSTREAM);
        // With STDERR off, expected warnings go to m_stream instead of the test output.
        ACE_LOG_MSG->clr_flags(ACE_Log_Msg::STDERR);
    }
    ~AceLogCapture()
    {
        // ACE stops writing to the stream before the pointer to it is cleared, and both happen
        // before m_stream is destroyed, so no dangling stream is left behind. STDERR is switched
        // on whatever it was before.
        ACE_LOG_MSG->clr_flags(ACE_Log_Msg::OSTREAM);
        ACE_LOG_MSG->set_flags(ACE_Log_Msg::STDERR);
        ACE_LOG_MSG->msg_ostream(nullptr, false);
    }
    std::string text() const { return m_stream.str(); }

private:
    std::ostringstream m_stream;
};

ptime at(const char *text)
{
    // The callers give date and time in full, as in "2024-03-05 14:07:09.250", even for midnight.
    return boost::posix_time::time_from_string(text);
}

struct ParseCase
{
    const char *text;
    const char *expected; // toTimestampText of the result; "" for not-a-date-time
    const char *warning;  // expected warning text, "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the input text of a case instead
// of the struct's bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class TimestampParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(TimestampParse, ReadsTextAsUtc)
{
    const ParseCase &c = GetParam();
    // Made before the parse, or a warning would be written elsewhere and missed.
    AceLogCapture log;
    const ptime time = parseTimestamp(c.text);
    if (*c.expected == '\0')
        EXPECT_TRUE(time.is_not_a_date_time()) << toTimestampText(time);
    else
        EXPECT_EQ(toTimestampText(time), c.expected);

    const std::string lines = log.text();
    if (*c.warning == '\0') {
        EXPECT_EQ(lines, "");
    } else {
        // The whole capture is compared, so a second warning or a stray line fails too: month 13
        // must give just "PosixTimeDefaultValue: Month number is out of range 1..12" and a line
        // end.
        EXPECT_EQ(lines, std::string("PosixTimeDefaultValue: ") + c.warning + "\n");
    }
}

// Near the limits: twelve fraction digits are read and cut to six, while thirteen make the text no
// timestamp. A space after a bare date still gives midnight, one in front of it does not.
INSTANTIATE_TEST_SUITE_P(
    Timestamps, TimestampParse,
    ::testing::Values(
        // Separators are optional, "T"/"t" and "." may stand in, the zone mark changes nothing.
        ParseCase{"2024-03-05 14:07:09", "2024-03-05 14:07:09", ""},
        ParseCase{"2024-03-05T14:07:09Z", "2024-03-05 14:07:09", ""},
        ParseCase{"2024-03-05t14.07.09z", "2024-03-05 14:07:09", ""},
        ParseCase{"20240305T140709", "2024-03-05 14:07:09", ""},
        ParseCase{"20240305140709", "2024-03-05 14:07:09", ""},
        ParseCase{"2024-03-05-14:07:09", "2024-03-05 14:07:09", ""},
        ParseCase{"2024-03-05|14|07|09|", "2024-03-05 14:07:09", ""},
        // A date alone is midnight.
        ParseCase{"2024-03-05", "2024-03-05 00:00:00", ""},
        ParseCase{"20240305", "2024-03-05 00:00:00", ""},
        // Fractions: fewer than six digits are leading digits, more are cut, not rounded.
        ParseCase{"2024-03-05 14:07:09.5", "2024-03-05 14:07:09.500000", ""},
        ParseCase{"2024-03-05 14:07:09.1234567", "2024-03-05 14:07:09.123456", ""},
        ParseCase{"2024-03-05 14:07:09.999999999999Z", "2024-03-05 14:07:09.999999", ""},
        ParseCase{"2024-03-05 14:07:09.000000", "2024-03-05 14:07:09", ""},
        // Hour 24 rolls into the next day; leap days exist only in leap years.
        ParseCase{"2024-03-05 24:00:00", "2024-03-06 00:00:00", ""},
        ParseCase{"2024-02-29 23:59:59", "2024-02-29 23:59:59", ""},
        ParseCase{"2000-02-29", "2000-02-29 00:00:00", ""},
        // Range ends.
        ParseCase{"1400-01-01 00:00:00", "1400-01-01 00:00:00", ""},
        ParseCase{"9999-12-31 23:59:59.999999", "9999-12-31 23:59:59.999999", ""},
        // Forms that are not timestamps: no warning.
        ParseCase{"2024-03-05 14:07", "", ""}, ParseCase{" 2024-03-05", "", ""},
        ParseCase{"2024-03-05 ", "2024-03-05 00:00:00", ""}, ParseCase{"", "", ""},
        ParseCase{"2024-3-5", "", ""}, ParseCase{"2024-03-05 14:07:09.", "", ""},
        ParseCase{"2024-03-05 14:07:09.1234567890123", "", ""}, ParseCase{"2024-03-05Z", "", ""},
        ParseCase{"2024-03-05 14:07:09+01:00", "", ""}, ParseCase{"x2024-03-05", "", ""},
        ParseCase{"２０２４-03-05", "", ""},
        // Impossible dates: not-a-date-time and one warning each.
        ParseCase{"2024-02-30", "", "Day of month is not valid for year"},
        ParseCase{"2023-02-29 12:00:00", "", "Day of month is not valid for year"},
        ParseCase{"2024-13-01", "", "Month number is out of range 1..12"},
        ParseCase{"2024-00-10", "", "Month number is out of range 1..12"},
        ParseCase{"2024-01-32", "", "Day of month value is out of range 1..31"},
        ParseCase{"1399-12-31 00:00:00", "", "Year is out of valid range: 1400..9999"}));

TEST(TimestampFormat, WritesServerAndIsoTexts)
{
    // .250 is 250000 microseconds, so the fraction is written with six digits; a whole second gets
    // no fraction at all.
    const ptime withFraction = at("2024-03-05 14:07:09.250");
    const ptime whole = at("2024-03-05 14:07:09");
    const ptime none(boost::posix_time::not_a_date_time);

    EXPECT_EQ(formatTimestamp(withFraction), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(formatTimestamp(whole), "2024-03-05 14:07:09");
    EXPECT_EQ(formatTimestamp(none), "");
    // One microsecond before the earliest time is 1399-12-31 23:59:59.999999, which is out of
    // range and formats like not-a-date-time.
    EXPECT_EQ(formatTimestamp(at("1400-01-01 00:00:00") - boost::posix_time::microseconds(1)), "");

    EXPECT_EQ(toTimestampSecondsText(withFraction), "2024-03-05 14:07:09");
    EXPECT_EQ(toIsoTimestampText(withFraction), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(toIsoTimestampText(whole), toTimestampText(whole));

    EXPECT_EQ(formatIsoUtcTimestamp(whole), "2024-03-05T14:07:09Z");
    EXPECT_EQ(formatIsoUtcTimestamp(withFraction), "2024-03-05T14:07:09.250000Z");
    EXPECT_EQ(formatIsoUtcTimestamp(none), "");

    // What is written reads back as the same time point.
    EXPECT_EQ(parseTimestamp(formatTimestamp(withFraction)), withFraction);
    EXPECT_EQ(parseTimestamp(formatIsoUtcTimestamp(withFraction)), withFraction);
}

TEST(TimestampRange, EndsAreIncludedAndMarkOpenBounds)
{
    const ptime first = at("1400-01-01 00:00:00");
    const ptime last = at("9999-12-31 23:59:59.999999");
    // The range ends are given to the microsecond, so one tick beyond either is the nearest time
    // that must be refused.
    const auto tick = boost::posix_time::microseconds(1);

    EXPECT_TRUE(isValidTimestamp(first));
    EXPECT_TRUE(isValidTimestamp(last));
    EXPECT_FALSE(isValidTimestamp(first - tick));
    EXPECT_FALSE(isValidTimestamp(last + tick));
    EXPECT_FALSE(isValidTimestamp(ptime(boost::posix_time::not_a_date_time)));
    EXPECT_FALSE(isValidTimestamp(ptime(boost::posix_time::pos_infin)));

    // The day decides, not the time: noon on the first day is still the minimum date, midnight of
    // the next day is not.
    EXPECT_TRUE(isMinimumDate(at("1400-01-01 12:00:00")));
    EXPECT_FALSE(isMinimumDate(at("1400-01-02 00:00:00")));
    EXPECT_TRUE(isMaximumDate(at("9999-12-31 00:00:00")));
    EXPECT_FALSE(isMaximumDate(ptime(boost::posix_time::not_a_date_time)));
}

// The tests run with TZ=UTC, so the machine's own local time is UTC.
TEST(TimestampLocal, ConvertsIntoZoneOrMachineTime)
{
    // Boost takes the offset as local time minus UTC, so 04:00 UTC becomes 23:00 of the day
    // before. The shared pointer owns the zone.
    const boost::local_time::time_zone_ptr minusFive(
        new boost::local_time::posix_time_zone("EST-05:00:00"));
    // A null zone selects the machine's local time.
    const boost::local_time::time_zone_ptr none;

    EXPECT_EQ(formatLocalTimestampSeconds(at("2024-03-05 04:00:00"), minusFive),
              "2024-03-04 23:00:00");
    EXPECT_EQ(formatLocalTimestamp(at("2024-03-05 04:00:00.5"), minusFive),
              "2024-03-04 23:00:00.500000");
    EXPECT_EQ(formatLocalIsoTimestamp(at("2024-03-05 04:00:00.5"), minusFive),
              "2024-03-04 23:00:00.500000");
    EXPECT_EQ(formatLocalTimestampSeconds(at("2024-03-05 04:00:00.5"), none),
              "2024-03-05 04:00:00");
    EXPECT_EQ(toLocalDateTime(at("2024-03-05 04:00:00"), minusFive).local_time(),
              at("2024-03-04 23:00:00"));

    EXPECT_EQ(formatLocalTimestampOrBlank(at("2024-03-05 04:00:00"), none), "2024-03-05 04:00:00");
    // The last day, here without a zone, and the first, here with one, stand for open bounds and
    // give blank text rather than a converted time.
    EXPECT_EQ(formatLocalTimestampOrBlank(at("9999-12-31 00:00:00"), none), "");
    EXPECT_EQ(formatLocalTimestampOrBlank(at("1400-01-01 12:00:00"), minusFive), "");
    EXPECT_EQ(formatLocalTimestampOrBlank(ptime(boost::posix_time::not_a_date_time), none), "");
}

TEST(TimestampLocal, MachineConversionOutOfRangeGivesEmptyText)
{
    const boost::local_time::time_zone_ptr none;
    // Before 1970 the C library conversion refuses; display routines must not throw.
    EXPECT_NO_THROW(EXPECT_EQ(formatLocalTimestampSeconds(at("1969-12-31 23:59:59"), none), ""));
    EXPECT_NO_THROW(EXPECT_EQ(formatLocalTimestamp(at("1400-01-01 00:00:00"), none), ""));
    EXPECT_NO_THROW(EXPECT_EQ(formatLocalIsoTimestamp(at("1500-06-01 00:00:00"), none), ""));
    // With a zone there is no such limit.
    const boost::local_time::time_zone_ptr utc(new boost::local_time::posix_time_zone("UTC"));
    EXPECT_EQ(formatLocalTimestampSeconds(at("1500-06-01 00:00:00"), utc), "1500-06-01 00:00:00");
}

} // namespace
