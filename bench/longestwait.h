#pragma once

#include <algorithm>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace bench {

// The longest the window's thread was busy in one go while this lives: the longest gap between
// the ticks of a timer that ticks every millisecond.
class LongestWait
{
public:
    LongestWait()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_last.start();
        m_timer.start();
    }
    // Counts the time since the last tick as a wait, as a tick now would.
    void tick()
    {
        m_longest = std::max(m_longest, m_last.nsecsElapsed() / 1e9);
        m_last.restart();
    }
    double seconds() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_last;
    double m_longest = 0;
};

} // namespace bench
