#pragma once

#include <string>

#include <QObject>

#include "library/common/component.h"

class QTimer;

// The clock of the bus: while running it sends the event (-3, 1) every minute, on which the
// windows advance their session-duration countdown. Request -50 starts it, -51 stops it; every
// other request is ignored. It is wired to the system connector only.
class ClockComponent : public Component
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClockComponent)

public:
    static constexpr int intervalMilliseconds = 60000;

    // Stopped until request -50.
    explicit ClockComponent(QObject *parent = nullptr);
    ~ClockComponent() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

    // The timer's tick: sends the event (-3, 1, empty bytes).
    void handleTimeout();

private:
    QTimer *const m_timer; // a child of this component
};
