#pragma once

#include <cstdint>

#include <QPointer>
#include <QtGlobal>

#include <boost/date_time/posix_time/ptime.hpp>

class QLabel;
class QMainWindow;

// The time left of a key's session duration, shown in the status bar of the window that opened
// the content ("Session Duration [01:00]": whole hours, then whole minutes beyond the hours, each
// at least two digits), gray while an hour or more is left and red below. The owning window calls
// timeoutEventHandler on every clock event (once a minute); the countdown closes the window at the
// first tick at which less than one full minute is left, and asks again at the next tick when the
// window refused to close.
//
// Two states: idle (no end time, empty label), after construction and reset; counting, after
// initializeStatus with a duration above 0 (which also restarts a running countdown). "Now" comes
// from UtcClock, to the whole second.
class SessionDuration
{
    Q_DISABLE_COPY_MOVE(SessionDuration)

public:
    // Adds an empty label to the window's status bar as a permanent widget (stretch 0); the
    // window owns the label.
    explicit SessionDuration(QMainWindow *window);
    virtual ~SessionDuration();

    // Starts counting down the seconds from now; 0 does what reset does.
    void initializeStatus(std::uint32_t seconds);

    // A session duration as a descriptor stores it: 0 or less means unlimited and does what reset
    // does (a negative value never turns into a huge duration); above 0 starts the countdown.
    void initializeStatus(std::int32_t storedSeconds);

    // Back to idle: no end time, empty label.
    void reset();

    // On every clock event: nothing while idle; closes the window when less than a minute is
    // left, else redraws the label.
    void timeoutEventHandler();

    // Redraws the label from the end time; nothing while idle.
    void updateStatus();

private:
    // Sets the label's text and colour for the time left from now.
    void showTimeLeft(const boost::posix_time::ptime &now);

    QPointer<QMainWindow> m_window;
    QPointer<QLabel> m_label;
    boost::posix_time::ptime m_endTime;
};
