// The session countdown over a fixed clock: its label and colour at the start and on clock ticks,
// and the close of its window when less than a minute is left.

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "library/gui/sessionduration.h"
#include "library/records/utcclock.h"

namespace {

using boost::posix_time::seconds;
using boost::posix_time::time_from_string;

// A window that counts the requests to close it and may refuse them.
class Window final : public QMainWindow
{
public:
    int closeRequests = 0;
    bool refuse = false;

protected:
    // An accepted event lets Qt hide the window and an ignored one keeps it shown, which is what
    // the isVisible() checks below rely on.
    void closeEvent(QCloseEvent *event) override
    {
        // Counted before the decision, so refused requests count too.
        ++closeRequests;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Replaces the clock's source with m_now, so that time moves only through advance() and each
// expected label can be worked out exactly.
class SessionDurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source holds a pointer to this fixture, so TearDown must take it away before the
        // fixture is destroyed.
        UtcClock::setSource([this] { return m_now; });
        m_window.show();
    }
    void TearDown() override { UtcClock::setSource({}); }

    // Moves the clock without causing a tick; the tests call timeoutEventHandler() or
    // updateStatus() themselves.
    void advance(long bySeconds) { m_now += seconds(bySeconds); }

    // Finds the label by its type alone, and gives null if the status bar holds none.
    QLabel *label() { return m_window.statusBar()->findChild<QLabel *>(); }

    // The label's text and whether it is drawn red.
    void expectLabel(const char *text, bool red)
    {
        EXPECT_EQ(label()->text(), QString::fromLatin1(text));
        EXPECT_EQ(label()->styleSheet(), red ? QStringLiteral("QLabel { color : red}")
                                             : QStringLiteral("QLabel { color : gray}"));
    }

    // Starts within a second: if the end time lost its fraction but the current time did not, 3600
    // s would show as 00:59 instead of 01:00.
    boost::posix_time::ptime m_now = time_from_string("2024-01-31 12:00:00.700000");
    Window m_window;
};

// Before initializeStatus() a tick and a redraw must leave the label empty and the window open.
TEST_F(SessionDurationTest, StartsIdleWithAnEmptyPermanentLabel)
{
    SessionDuration countdown(&m_window);
    ASSERT_NE(label(), nullptr);
    EXPECT_TRUE(label()->text().isEmpty());
    countdown.timeoutEventHandler();
    countdown.updateStatus();
    EXPECT_TRUE(label()->text().isEmpty());
    EXPECT_EQ(m_window.closeRequests, 0);
}

// A full hour is still gray; after 20 s, 3580 s are left, which is 59 whole minutes and red.
TEST_F(SessionDurationTest, OneHourTurnsRedAtTheFirstTick)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(3600U);
    expectLabel("Session Duration [01:00]", false);
    advance(20);
    countdown.timeoutEventHandler();
    expectLabel("Session Duration [00:59]", true);
}

// Seconds are cut off, not rounded: 90 s show as 00:01 and 7199 s as 01:59. Hours do not wrap into
// days, so 360000 s show as 100:00.
TEST_F(SessionDurationTest, ShortAndLongDurations)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(90U);
    expectLabel("Session Duration [00:01]", true);
    countdown.initializeStatus(360000U);
    expectLabel("Session Duration [100:00]", false);
    countdown.initializeStatus(7199U);
    expectLabel("Session Duration [01:59]", false);
}

// After 60 s, 90 of the 150 s are left and the window stays; 31 s later 59 s are left and it is
// asked to close.
TEST_F(SessionDurationTest, ClosesAtTheFirstTickWithLessThanAMinuteLeft)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(150U);
    advance(60);
    countdown.timeoutEventHandler();
    expectLabel("Session Duration [00:01]", true);
    EXPECT_EQ(m_window.closeRequests, 0);
    advance(31);
    countdown.timeoutEventHandler();
    EXPECT_EQ(m_window.closeRequests, 1);
    EXPECT_FALSE(m_window.isVisible());
}

// The first tick has 59 s left and the second comes 1 s past the end; both must ask.
TEST_F(SessionDurationTest, AWindowThatRefusesIsAskedAgainAtTheNextTick)
{
    SessionDuration countdown(&m_window);
    m_window.refuse = true;
    countdown.initializeStatus(60U);
    advance(1);
    countdown.timeoutEventHandler();
    EXPECT_EQ(m_window.closeRequests, 1);
    EXPECT_TRUE(m_window.isVisible());
    advance(60);
    countdown.timeoutEventHandler();
    EXPECT_EQ(m_window.closeRequests, 2);
}

TEST_F(SessionDurationTest, ZeroAndNegativeDurationsAreUnlimited)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(3600U);
    // Zero must also clear the countdown of 3600 s that is already running.
    countdown.initializeStatus(0U);
    EXPECT_TRUE(label()->text().isEmpty());
    countdown.initializeStatus(-5);
    EXPECT_TRUE(label()->text().isEmpty());
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int.
    countdown.initializeStatus(static_cast<std::int32_t>(-2147483647 - 1));
    EXPECT_TRUE(label()->text().isEmpty());
    advance(100000);
    countdown.timeoutEventHandler();
    EXPECT_TRUE(label()->text().isEmpty());
    EXPECT_EQ(m_window.closeRequests, 0);

    // A positive signed value counts down like an unsigned one.
    countdown.initializeStatus(std::int32_t{120});
    expectLabel("Session Duration [00:02]", true);
}

TEST_F(SessionDurationTest, ResetStopsTheCountdownAndARestartCountsAnew)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(120U);
    countdown.reset();
    EXPECT_TRUE(label()->text().isEmpty());
    advance(3600);
    countdown.timeoutEventHandler();
    EXPECT_EQ(m_window.closeRequests, 0);
    EXPECT_TRUE(label()->text().isEmpty());

    countdown.initializeStatus(120U);
    advance(90);
    // Restarted 90 s into the old countdown: counting from the old start would leave 7110 s and
    // show 01:58.
    countdown.initializeStatus(7200U);
    countdown.timeoutEventHandler();
    expectLabel("Session Duration [02:00]", false);
}

// 10800 s less the 5400 s gone by leave 01:30, drawn without a tick.
TEST_F(SessionDurationTest, UpdateStatusRedrawsFromNow)
{
    SessionDuration countdown(&m_window);
    countdown.initializeStatus(3 * 3600U);
    advance(3600 + 30 * 60);
    countdown.updateStatus();
    expectLabel("Session Duration [01:30]", false);
}

} // namespace
