/*
 * Turns a duration in seconds into an absolute end time and derives what is shown and decided
 * later from that end minus the current clock. Because the end is stored rather than a remaining
 * count, a late or missed tick does not make the countdown drift. The end time is also the state:
 * not_a_date_time means idle, and the tick and redraw paths test for it before they subtract.
 */
#include "library/gui/sessionduration.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "library/common/trace.h"
#include "library/records/utcclock.h"

namespace {

constexpr qint64 microsecondsPerHour = 3600000000LL;
constexpr qint64 microsecondsPerMinute = 60000000LL;
constexpr qint64 minutesPerHour = 60;

// Whole hours and whole minutes beyond the hours of a time left, both truncated toward zero.
struct TimeLeft
{
    // With 3659 seconds left, hours is 1 and the 60 whole minutes give 60 % 60 = 0, shown as
    // 01:00; the last 59 seconds are dropped.
    explicit TimeLeft(const boost::posix_time::time_duration &left)
        : hours(left.total_microseconds() / microsecondsPerHour),
          minutes((left.total_microseconds() / microsecondsPerMinute) % minutesPerHour)
    {}

    // An end already past gives zero or negative parts and so counts as up too.
    bool isUp() const { return hours <= 0 && minutes <= 0; }

    qint64 hours;
    qint64 minutes;
};

} // namespace

SessionDuration::SessionDuration(QMainWindow *window)
    : m_window(window), m_label(new QLabel(window)), m_endTime(boost::posix_time::not_a_date_time)
{
    DORVANEL_TRACE();
    window->statusBar()->addPermanentWidget(m_label, 0);
}

SessionDuration::~SessionDuration()
{
    DORVANEL_TRACE();
}

void SessionDuration::initializeStatus(std::uint32_t seconds)
{
    DORVANEL_TRACE();
    if (seconds == 0) {
        reset();
        return;
    }
    const boost::posix_time::ptime now = UtcClock::nowSeconds();
    m_endTime = now + boost::posix_time::seconds(static_cast<long>(seconds));
    // The same now as in the end time, so a duration of 3600 first shows 01:00 even if the clock
    // moves on in between.
    showTimeLeft(now);
}

void SessionDuration::initializeStatus(std::int32_t storedSeconds)
{
    DORVANEL_TRACE();
    initializeStatus(storedSeconds > 0 ? static_cast<std::uint32_t>(storedSeconds) : 0U);
}

void SessionDuration::reset()
{
    DORVANEL_TRACE();
    m_endTime = boost::posix_time::ptime(boost::posix_time::not_a_date_time);
    if (m_label)
        m_label->clear();
}

void SessionDuration::timeoutEventHandler()
{
    DORVANEL_TRACE();
    if (m_endTime.is_not_a_date_time())
        return;
    if (TimeLeft(m_endTime - UtcClock::nowSeconds()).isUp()) {
        if (m_window)
            m_window->close();
        return;
    }
    updateStatus();
}

void SessionDuration::updateStatus()
{
    DORVANEL_TRACE();
    if (m_endTime.is_not_a_date_time())
        return;
    showTimeLeft(UtcClock::nowSeconds());
}

void SessionDuration::showTimeLeft(const boost::posix_time::ptime &now)
{
    DORVANEL_TRACE();
    // The QPointer turns null once the window has deleted the label.
    if (!m_label)
        return;
    const TimeLeft left(m_endTime - now);
    m_label->setText(QStringLiteral("Session Duration [%1:%2]")
                         .arg(left.hours, 2, 10, QLatin1Char('0'))
                         .arg(left.minutes, 2, 10, QLatin1Char('0')));
    m_label->setStyleSheet(left.hours <= 0 ? QStringLiteral("QLabel { color : red}")
                                           : QStringLiteral("QLabel { color : gray}"));
}
