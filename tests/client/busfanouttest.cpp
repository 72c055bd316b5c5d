// The fan-out of the component bus: probes in every place of the graph record the order in which
// requests, replies and events reach the connectors, routers, server component, application
// component, view managers and windows. The expected orders are written from the bus's
// documented fan-out table, not derived from the wiring code.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include "client/applicationcomponent.h"
#include "client/clockcomponent.h"
#include "client/consolemanager.h"
#include "client/executiveconnector.h"
#include "client/serviceconnector.h"
#include "client/servicerouter.h"
#include "client/systemconnector.h"
#include "client/systemrouter.h"
#include "library/common/abstractapplicationcomponent.h"
#include "library/common/abstractviewmanager.h"
#include "library/common/registry.h"
#include "library/network/servertransaction.h"
#include "tests/client/closedport.h"

namespace {

using Journal = std::vector<std::string>;

Journal &journal()
{
    static Journal entries;
    return entries;
}

std::string eventEntry(const std::string &who, int major, int minor)
{
    return who + ".event(" + std::to_string(major) + "," + std::to_string(minor) + ")";
}
std::string replyEntry(const std::string &who, int major, int minor, int majorEr, int minorEr)
{
    return who + ".reply(" + std::to_string(major) + "," + std::to_string(minor) + "," +
           std::to_string(majorEr) + "," + std::to_string(minorEr) + ")";
}
std::string requestEntry(const std::string &who, int major, int minor)
{
    return who + ".request(" + std::to_string(major) + "," + std::to_string(minor) + ")";
}

// A bus member that notes what reaches it, under its object name, before acting as usual.
template <typename Member> class Probe : public Member
{
public:
    explicit Probe(QObject *parent = nullptr) : Member(parent) {}

    void receiveEvent(common::Evcode major, common::Evcode minor, const std::string &event) override
    {
        journal().push_back(eventEntry(this->objectName().toStdString(), major, minor));
        Member::receiveEvent(major, minor, event);
    }
    void receiveReply(common::Opcode major, common::Opcode minor, const std::string &request,
                      common::Ercode majorEr, common::Ercode minorEr,
                      const std::string &reply) override
    {
        journal().push_back(
            replyEntry(this->objectName().toStdString(), major, minor, majorEr, minorEr));
        Member::receiveReply(major, minor, request, majorEr, minorEr, reply);
    }
    void receiveRequest(common::Opcode major, common::Opcode minor,
                        const std::string &request) override
    {
        journal().push_back(requestEntry(this->objectName().toStdString(), major, minor));
        Member::receiveRequest(major, minor, request);
    }
};

// In the server component's place: answers every request the server component would carry to
// the server with (0, 0), at once.
class FakeServer : public Component
{
public:
    explicit FakeServer(QObject *parent) : Component(parent) {}

    void receiveRequest(common::Opcode major, common::Opcode minor,
                        const std::string &request) override
    {
        if (common::reachesServer(major))
            emit deliverReply(major, minor, request, 0, 0, "reply");
    }
};

// A manager that sends what a manager sends: requests to the service connector, events and
// replies to the executive connector.
class SendingManager : public AbstractViewManager
{
public:
    explicit SendingManager(QObject *parent) : AbstractViewManager(parent) {}

    void sendEvent(common::Evcode major) { emit deliverEvent(major); }
    void sendReply(common::Opcode major) { emit deliverReply(major); }
    void sendRequest(common::Opcode major, common::Opcode minor)
    {
        emit deliverRequest(major, minor);
    }
};

} // namespace

// A window as the bus sees it: a bus member with the three deliver signals, wired with
// connectAbstractViewWindow.
class WindowStub : public QObject, public IComponent
{
    Q_OBJECT

public:
    explicit WindowStub(QObject *parent) : QObject(parent) {}

    void send(common::Opcode major, common::Opcode minor) { emit deliverRequest(major, minor); }

signals:
    void deliverEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    void deliverReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string());
    void deliverRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string());

public slots:
    void receiveEvent(common::Evcode, common::Evcode, const std::string &) override {}
    void receiveReply(common::Opcode, common::Opcode, const std::string &, common::Ercode,
                      common::Ercode, const std::string &) override
    {}
    void receiveRequest(common::Opcode, common::Opcode, const std::string &) override {}
};

namespace {

using ProbeServer = Probe<FakeServer>;
using ProbeManager = Probe<SendingManager>;

// A window that notes what reaches it.
class ProbeWindow final : public Probe<WindowStub>
{
public:
    explicit ProbeWindow(const char *name) { setObjectName(name); }
};

using ProbeApplicationBase =
    AbstractApplicationComponent<Probe<SystemConnector>, Probe<SystemRouter>, ProbeServer,
                                 Probe<ServiceConnector>, Probe<ServiceRouter>,
                                 Probe<ExecutiveConnector>>;

// The application component's graph with a probe in every place: S, SR, SC, V, VR, X, the
// component itself (A), twelve managers M1 to M12 and two windows W1 and W2.
class ProbeApplication final : public Probe<ProbeApplicationBase>
{
public:
    ProbeApplication()
    {
        setObjectName("A");
        systemConnector()->setObjectName("S");
        systemRouter()->setObjectName("SR");
        serverComponent()->setObjectName("SC");
        serviceConnector()->setObjectName("V");
        serviceRouter()->setObjectName("VR");
        executiveConnector()->setObjectName("X");
        for (int i = 1; i <= 12; ++i) {
            managers.push_back(new ProbeManager(this));
            managers.back()->setObjectName(QString("M%1").arg(i));
            EXPECT_TRUE(connectAbstractViewManager(managers.back()));
        }
        EXPECT_TRUE(connectAbstractViewWindow(&w1));
        EXPECT_TRUE(connectAbstractViewWindow(&w2));
    }

    // What the application component sends at start.
    void start()
    {
        emit deliverEvent(-1, 1);
        emit deliverRequest(-50, 1);
    }

    std::vector<ProbeManager *> managers;
    ProbeWindow w1{"W1"};
    ProbeWindow w2{"W2"};
};

// The twelve managers' entries, M1 to M12.
Journal managersGet(const std::function<std::string(const std::string &)> &entry)
{
    Journal entries;
    for (int i = 1; i <= 12; ++i)
        entries.push_back(entry("M" + std::to_string(i)));
    return entries;
}

Journal concat(std::initializer_list<Journal> parts)
{
    Journal all;
    for (const Journal &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct FanOutCase
{
    const char *name;
    std::function<void(ProbeApplication &)> send;
    Journal expected;
};

// Entry builders for one code.
auto request(int major, int minor)
{
    return [=](const std::string &who) { return requestEntry(who, major, minor); };
}
auto reply(int major, int minor)
{
    return [=](const std::string &who) { return replyEntry(who, major, minor, 0, 0); };
}
auto event(int major, int minor)
{
    return [=](const std::string &who) { return eventEntry(who, major, minor); };
}

std::vector<FanOutCase> fanOutCases()
{
    const auto r40 = request(40, -38);
    const auto p40 = reply(40, -38);
    const auto e40 = event(-32, -39); // the audit event of a select-folder reply
    const auto r27 = request(-27, 1);
    const auto r14 = request(-14, 1);
    const auto e14 = event(-32, -18);
    const auto tick = event(-3, 1);
    const auto r36 = request(36, -34);
    const auto p36 = reply(36, -34);
    const auto open = event(-1, 1);
    return {
        // A window's server request: X, VR, V, then V's receivers SR (-> S), SC, A. SC's reply
        // goes V -> VR, whose audit event and then the reply go X -> windows; then V hands the
        // reply to the managers; back in X, the managers get the request last.
        {"WindowServerRequest", [](ProbeApplication &a) { a.w1.send(40, -38); },
         concat({{r40("X"), r40("VR"), r40("V"), r40("SR"), r40("S"), r40("SC"), p40("V"),
                  p40("VR"), e40("X"), e40("W1"), e40("W2"), p40("X"), p40("W1"), p40("W2")},
                 managersGet(p40),
                 {r40("A")},
                 managersGet(r40)})},
        // A window's local request: nothing comes back; the managers get it after A.
        {"WindowLocalRequest", [](ProbeApplication &a) { a.w2.send(-27, 1); },
         concat({{r27("X"), r27("VR"), r27("V"), r27("SR"), r27("S"), r27("SC"), r27("A")},
                 managersGet(r27)})},
        // An audit report: VR turns it into an audit event for the windows and does not pass it
        // on, so V and the server side never see it; X still hands it to the managers after VR,
        // as every request of a window (they ignore it).
        {"WindowAuditReport", [](ProbeApplication &a) { a.w1.send(-14, 1); },
         concat({{r14("X"), r14("VR"), e14("X"), e14("W1"), e14("W2")}, managersGet(r14)})},
        // The clock's tick enters at S: SR, V, VR, X, windows, managers, then SC and A.
        {"ClockTick", [](ProbeApplication &a) { a.systemConnector()->receiveEvent(-3, 1, ""); },
         concat({{tick("S"), tick("SR"), tick("V"), tick("VR"), tick("X"), tick("W1"), tick("W2")},
                 managersGet(tick),
                 {tick("SC"), tick("A")}})},
        // A manager's event reaches the windows only: neither VR nor the other managers.
        {"ManagerEvent",
         [](ProbeApplication &a) { a.managers[4]->sendEvent(-47); },
         {event(-47, 1)("X"), event(-47, 1)("W1"), event(-47, 1)("W2")}},
        // A manager's reply, likewise.
        {"ManagerReply",
         [](ProbeApplication &a) { a.managers[4]->sendReply(22); },
         {reply(22, 1)("X"), reply(22, 1)("W1"), reply(22, 1)("W2")}},
        // A manager's server request enters at V: the managers see its reply, not the request.
        {"ManagerServerRequest", [](ProbeApplication &a) { a.managers[2]->sendRequest(36, -34); },
         concat({{r36("V"), r36("SR"), r36("S"), r36("SC"), p36("V"), p36("VR"), p36("X"),
                  p36("W1"), p36("W2")},
                 managersGet(p36),
                 {r36("A")}})},
        // The start of work: the event (-1, 1) through V to VR, X, the windows and the managers;
        // the request -50 to S (and on to the clock).
        {"Start", [](ProbeApplication &a) { a.start(); },
         concat({{open("V"), open("VR"), open("X"), open("W1"), open("W2")},
                 managersGet(open),
                 {request(-50, 1)("S")}})},
    };
}

class BusFanOutTest : public ::testing::TestWithParam<FanOutCase>
{
};

TEST_P(BusFanOutTest, ReachesEveryMemberInTheOrderOfTheTable)
{
    ProbeApplication application;
    journal().clear();
    GetParam().send(application);
    EXPECT_EQ(journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Traffic, BusFanOutTest, ::testing::ValuesIn(fanOutCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BusFanOut, WindowsWiredLaterAreCalledLaterAndClosedWindowsDropOut)
{
    ProbeApplication application;
    auto w3 = std::make_unique<ProbeWindow>("W3");
    ASSERT_TRUE(application.connectAbstractViewWindow(w3.get()));
    journal().clear();
    application.managers[0]->sendEvent(-64);
    EXPECT_EQ(journal(),
              (Journal{"X.event(-64,1)", "W1.event(-64,1)", "W2.event(-64,1)", "W3.event(-64,1)"}));

    w3.reset();
    journal().clear();
    application.managers[0]->sendEvent(-64);
    EXPECT_EQ(journal(), (Journal{"X.event(-64,1)", "W1.event(-64,1)", "W2.event(-64,1)"}));
}

// The program's own application component: its clock and its managers take their places.
class ApplicationComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing listens there: server requests get (-1, 1).
        network::ServerTransaction::setServerName("127.0.0.1");
        network::ServerTransaction::setServerPort(closedLoopbackPort());
        Registry::instance().clear();
        application = std::make_unique<ApplicationComponent>();
        probeManager = new ProbeManager(application.get());
        probeManager->setObjectName("Mlast");
        ASSERT_TRUE(application->connectAbstractViewManager(probeManager));
        ASSERT_TRUE(application->connectAbstractViewWindow(&w1));
        ASSERT_TRUE(application->connectAbstractViewWindow(&w2));
        journal().clear();
    }

    QTimer *clockTimer() const { return application->clockComponent()->findChild<QTimer *>(); }

    std::unique_ptr<ApplicationComponent> application;
    ProbeManager *probeManager = nullptr;
    ProbeWindow w1{"W1"};
    ProbeWindow w2{"W2"};
};

TEST_F(ApplicationComponentTest, CreatesItsMembersInOrderAndStartsTheClock)
{
    const QObjectList children = application->children();
    ASSERT_GE(children.size(), 8);
    EXPECT_EQ(children[0], application->systemConnector());
    EXPECT_EQ(children[1], application->systemRouter());
    EXPECT_EQ(children[2], application->serverComponent());
    EXPECT_EQ(children[3], application->serviceConnector());
    EXPECT_EQ(children[4], application->serviceRouter());
    EXPECT_EQ(children[5], application->executiveConnector());
    EXPECT_EQ(children[6], application->clockComponent());
    ASSERT_FALSE(application->viewManagers().empty());
    EXPECT_EQ(children[7], application->viewManagers().front());
    EXPECT_NE(qobject_cast<ConsoleManager *>(application->viewManagers().front()), nullptr);

    ASSERT_NE(clockTimer(), nullptr);
    EXPECT_TRUE(clockTimer()->isActive());
    EXPECT_EQ(clockTimer()->interval(), 60000);
}

TEST_F(ApplicationComponentTest, ClockTicksReachWindowsThenManagers)
{
    application->clockComponent()->handleTimeout();
    EXPECT_EQ(journal(), (Journal{"W1.event(-3,1)", "W2.event(-3,1)", "Mlast.event(-3,1)"}));
}

TEST_F(ApplicationComponentTest, RequestsFiftyOneAndFiftyStopAndStartTheClock)
{
    w1.send(-51, 1);
    EXPECT_FALSE(clockTimer()->isActive());
    w1.send(-50, 1);
    EXPECT_TRUE(clockTimer()->isActive());
    EXPECT_EQ(journal(), (Journal{"Mlast.request(-51,1)", "Mlast.request(-50,1)"}));
}

TEST_F(ApplicationComponentTest, AServerRequestComesBackAuditedToWindowsThenManagers)
{
    w2.send(40, -38);
    EXPECT_EQ(journal(), (Journal{"W1.event(-32,-39)", "W2.event(-32,-39)", "W1.reply(40,-38,-1,1)",
                                  "W2.reply(40,-38,-1,1)", "Mlast.reply(40,-38,-1,1)",
                                  "Mlast.request(40,-38)"}));
}

TEST_F(ApplicationComponentTest, StopsTheClockBeforeItsMembersGo)
{
    QTimer *timer = clockTimer();
    bool activeWhenTheFirstMemberWent = true;
    QObject::connect(application->systemConnector(), &QObject::destroyed,
                     [&] { activeWhenTheFirstMemberWent = timer->isActive(); });
    application.reset();
    EXPECT_FALSE(activeWhenTheFirstMemberWent);
}

} // namespace

#include "busfanouttest.moc"
