#pragma once

#include <future>
#include <vector>

#include <QObject>

#include "client/executiveconnector.h"
#include "client/servercomponent.h"
#include "client/serviceconnector.h"
#include "client/servicerouter.h"
#include "client/systemconnector.h"
#include "client/systemrouter.h"
#include "library/common/abstractapplicationcomponent.h"

class AbstractViewManager;
class ClockComponent;

using ApplicationComponentBase =
    AbstractApplicationComponent<SystemConnector, SystemRouter, ServerComponent, ServiceConnector,
                                 ServiceRouter, ExecutiveConnector>;

// The root of the program's component bus, made by the main body with the application object as
// its Qt parent. Besides the six members of its base it creates, owns and wires the clock and the
// view managers, then starts the work: the event (-1, 1), on which the console manager opens the
// console window, and the request -50, which starts the clock. With the console shown, it has the
// TLS context prepared on a worker thread, so that the first exchange (the log-on) does not wait
// for the trust store to load. Its destruction first stops the clock (request -51) and waits for
// that preparation; its children then go in the order they were created.
class ApplicationComponent final : public ApplicationComponentBase
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationComponent)

public:
    explicit ApplicationComponent(QObject *parent = nullptr);
    ~ApplicationComponent() override;

    // The clock's three connections, all with the system connector: its events and replies go to
    // it, and it receives the requests the system connector hands on. True when all were made.
    bool connectClockComponent();

    ClockComponent *clockComponent() const;

    // The view managers in the order they were created and wired, which is the order in which
    // they receive events, replies and requests.
    const std::vector<AbstractViewManager *> &viewManagers() const;

private:
    std::vector<AbstractViewManager *> createViewManagers();

    ClockComponent *const m_clockComponent;                  // a child of this component
    const std::vector<AbstractViewManager *> m_viewManagers; // children of this component
    std::future<void> m_tlsPreparation;                      // waited for when this goes
};
