#pragma once

#include <type_traits>

#include <QObject>

#include "library/common/abstractviewmanager.h"
#include "library/common/component.h"
#include "library/common/icomponent.h"
#include "library/common/trace.h"

// The root of the component bus. It creates, owns (as their Qt parent) and wires its six members
// in this order: system connector S, system router SR, server component SC, service connector V,
// service router VR and executive connector X; a derived class adds the clock and the view
// managers and wires them with connectAbstractViewManager, and every manager wires each window it
// opens with connectAbstractViewWindow.
//
// Every connection is a direct call on the GUI thread, and receivers are called in the order they
// were connected, so one request travels the whole graph inside the call that sent it:
//
//   signal                              receivers, in order
//   S.deliverEvent, S.deliverReply      SR, SC, A (this component)
//   SR.deliverEvent, SR.deliverReply    V        SR.deliverRequest    S
//   SC.deliverEvent, SC.deliverReply    V        SC.deliverRequest    S
//   A.deliverEvent, A.deliverReply      V        A.deliverRequest     S
//   V.deliverEvent, V.deliverReply      VR, then the managers in the order they were wired
//   V.deliverRequest                    SR, SC, A
//   VR.deliverEvent, VR.deliverReply    X        VR.deliverRequest    V
//   X.deliverEvent, X.deliverReply      every window, in the order the windows were wired
//   X.deliverRequest                    VR, then the managers
//   manager deliverEvent, deliverReply  X        manager deliverRequest  V
//   window deliverRequest               X
//
// A window's server request thus reaches the server component through X, VR, V; its reply comes
// back through V to VR (which sends the audit event first), X and the windows, then to the
// managers, and only then do the managers see the request itself.
//
// The six types are template parameters so that this library knows nothing of the concrete
// members; the application component instantiates the template once.
template <typename SystemConnector, typename SystemRouter, typename ServerComponent,
          typename ServiceConnector, typename ServiceRouter, typename ExecutiveConnector>
class AbstractApplicationComponent : public Component
{
    static_assert(std::is_base_of_v<IComponent, SystemConnector> &&
                  std::is_base_of_v<IComponent, SystemRouter> &&
                  std::is_base_of_v<IComponent, ServerComponent> &&
                  std::is_base_of_v<IComponent, ServiceConnector> &&
                  std::is_base_of_v<IComponent, ServiceRouter> &&
                  std::is_base_of_v<IComponent, ExecutiveConnector>);

public:
    // Creates the six members in order and makes their connections (the results are not
    // checked: with member pointers between live objects a connection cannot fail).
    explicit AbstractApplicationComponent(QObject *parent = nullptr)
        : Component(parent), m_systemConnector(new SystemConnector(this)),
          m_systemRouter(new SystemRouter(this)), m_serverComponent(new ServerComponent(this)),
          m_serviceConnector(new ServiceConnector(this)), m_serviceRouter(new ServiceRouter(this)),
          m_executiveConnector(new ExecutiveConnector(this))
    {
        DORVANEL_TRACE();
        connectSystemRouter();
        connectServiceRouter();
        connectServerComponent();
        connectApplicationComponent();
    }

    ~AbstractApplicationComponent() override { DORVANEL_TRACE(); }

    Q_DISABLE_COPY_MOVE(AbstractApplicationComponent)

    // Six connections each; true when all were made, false at the first that failed (the rest
    // are then not made).

    bool connectSystemRouter()
    {
        DORVANEL_TRACE();
        auto *s = m_systemConnector;
        auto *sr = m_systemRouter;
        auto *v = m_serviceConnector;
        return link(s, &SystemConnector::deliverEvent, sr, &SystemRouter::receiveEvent) &&
               link(s, &SystemConnector::deliverReply, sr, &SystemRouter::receiveReply) &&
               link(v, &ServiceConnector::deliverRequest, sr, &SystemRouter::receiveRequest) &&
               link(sr, &SystemRouter::deliverEvent, v, &ServiceConnector::receiveEvent) &&
               link(sr, &SystemRouter::deliverReply, v, &ServiceConnector::receiveReply) &&
               link(sr, &SystemRouter::deliverRequest, s, &SystemConnector::receiveRequest);
    }

    bool connectServiceRouter()
    {
        DORVANEL_TRACE();
        auto *v = m_serviceConnector;
        auto *vr = m_serviceRouter;
        auto *x = m_executiveConnector;
        return link(v, &ServiceConnector::deliverEvent, vr, &ServiceRouter::receiveEvent) &&
               link(v, &ServiceConnector::deliverReply, vr, &ServiceRouter::receiveReply) &&
               link(vr, &ServiceRouter::deliverRequest, v, &ServiceConnector::receiveRequest) &&
               link(vr, &ServiceRouter::deliverEvent, x, &ExecutiveConnector::receiveEvent) &&
               link(vr, &ServiceRouter::deliverReply, x, &ExecutiveConnector::receiveReply) &&
               link(x, &ExecutiveConnector::deliverRequest, vr, &ServiceRouter::receiveRequest);
    }

    bool connectServerComponent()
    {
        DORVANEL_TRACE();
        auto *s = m_systemConnector;
        auto *sc = m_serverComponent;
        auto *v = m_serviceConnector;
        return link(s, &SystemConnector::deliverEvent, sc, &ServerComponent::receiveEvent) &&
               link(s, &SystemConnector::deliverReply, sc, &ServerComponent::receiveReply) &&
               link(sc, &ServerComponent::deliverRequest, s, &SystemConnector::receiveRequest) &&
               link(sc, &ServerComponent::deliverEvent, v, &ServiceConnector::receiveEvent) &&
               link(sc, &ServerComponent::deliverReply, v, &ServiceConnector::receiveReply) &&
               link(v, &ServiceConnector::deliverRequest, sc, &ServerComponent::receiveRequest);
    }

    bool connectApplicationComponent()
    {
        DORVANEL_TRACE();
        auto *s = m_systemConnector;
        auto *v = m_serviceConnector;
        Component *a = this;
        return link(s, &SystemConnector::deliverEvent, a, &Component::receiveEvent) &&
               link(s, &SystemConnector::deliverReply, a, &Component::receiveReply) &&
               link(a, &Component::deliverRequest, s, &SystemConnector::receiveRequest) &&
               link(a, &Component::deliverEvent, v, &ServiceConnector::receiveEvent) &&
               link(a, &Component::deliverReply, v, &ServiceConnector::receiveReply) &&
               link(v, &ServiceConnector::deliverRequest, a, &Component::receiveRequest);
    }

    // Wires a view manager after those wired before it: events and replies from the service
    // connector, requests from the executive connector; its own traffic goes to the service
    // connector (requests) and the executive connector (events and replies). Six connections.
    bool connectAbstractViewManager(AbstractViewManager *manager)
    {
        DORVANEL_TRACE();
        auto *v = m_serviceConnector;
        auto *x = m_executiveConnector;
        using M = AbstractViewManager;
        return link(v, &ServiceConnector::deliverEvent, manager, &M::receiveEvent) &&
               link(v, &ServiceConnector::deliverReply, manager, &M::receiveReply) &&
               link(manager, &M::deliverRequest, v, &ServiceConnector::receiveRequest) &&
               link(manager, &M::deliverEvent, x, &ExecutiveConnector::receiveEvent) &&
               link(manager, &M::deliverReply, x, &ExecutiveConnector::receiveReply) &&
               link(x, &ExecutiveConnector::deliverRequest, manager, &M::receiveRequest);
    }

    // Wires a window (an AbstractMainWindow: a QMainWindow that is an IComponent with the three
    // deliver signals) after those wired before it: it receives every event and reply the
    // executive connector hands on, until it leaves the bus (common::leaveBus), and sends its
    // requests to it. Three connections. A window's connections go with it when it is destroyed.
    // A member template, so that this library needs no widget header.
    template <typename Window> bool connectAbstractViewWindow(Window *window)
    {
        DORVANEL_TRACE();
        static_assert(std::is_base_of_v<QObject, Window> && std::is_base_of_v<IComponent, Window>,
                      "a window is a QObject and a bus member");
        auto *x = m_executiveConnector;
        const auto events = [window](common::Evcode majorEvcode, common::Evcode minorEvcode,
                                     const std::string &event) {
            if (common::onBus(*window))
                window->receiveEvent(majorEvcode, minorEvcode, event);
        };
        const auto replies = [window](common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply) {
            if (common::onBus(*window))
                window->receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                     reply);
        };
        return link(x, &ExecutiveConnector::deliverEvent, window, events) &&
               link(x, &ExecutiveConnector::deliverReply, window, replies) &&
               link(window, &Window::deliverRequest, x, &ExecutiveConnector::receiveRequest);
    }

    SystemConnector *systemConnector() const
    {
        DORVANEL_TRACE();
        return m_systemConnector;
    }
    SystemRouter *systemRouter() const
    {
        DORVANEL_TRACE();
        return m_systemRouter;
    }
    ServerComponent *serverComponent() const
    {
        DORVANEL_TRACE();
        return m_serverComponent;
    }
    ServiceConnector *serviceConnector() const
    {
        DORVANEL_TRACE();
        return m_serviceConnector;
    }
    ServiceRouter *serviceRouter() const
    {
        DORVANEL_TRACE();
        return m_serviceRouter;
    }
    ExecutiveConnector *executiveConnector() const
    {
        DORVANEL_TRACE();
        return m_executiveConnector;
    }

private:
    // One connection with the default connection type; false when it was not made.
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    static bool link(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
    {
        DORVANEL_TRACE();
        return static_cast<bool>(QObject::connect(sender, signal, receiver, slot));
    }

    // Children of this component, deleted with it in the order they were created.
    SystemConnector *const m_systemConnector;
    SystemRouter *const m_systemRouter;
    ServerComponent *const m_serverComponent;
    ServiceConnector *const m_serviceConnector;
    ServiceRouter *const m_serviceRouter;
    ExecutiveConnector *const m_executiveConnector;
};
