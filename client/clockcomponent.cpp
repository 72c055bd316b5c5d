/*
 * Turns two requests into starting and stopping a repeating QTimer, whose timeout is passed on as
 * a bus event.
 */
#include "client/clockcomponent.h"

#include <QTimer>

#include "library/common/trace.h"

ClockComponent::ClockComponent(QObject *parent) : Component(parent), m_timer(new QTimer(this))
{
    DORVANEL_TRACE();
    connect(m_timer, &QTimer::timeout, this, &ClockComponent::handleTimeout);
}

ClockComponent::~ClockComponent()
{
    DORVANEL_TRACE();
}

void ClockComponent::receiveRequest(common::Opcode majorOpcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
    // Starting a timer that already runs restarts it, so a repeated start request puts the next
    // tick a full 60000 ms away.
    if (majorOpcode == common::opcode::StartClock)
        m_timer->start(intervalMilliseconds);
    else if (majorOpcode == common::opcode::StopClock)
        m_timer->stop();
}

void ClockComponent::handleTimeout()
{
    DORVANEL_TRACE();
    emit deliverEvent(common::evcode::Timeout, common::evcode::variant::Plain, std::string());
}
