// The bus members' base behaviour: components end traffic, connectors pass it on unchanged, the
// signals carry the bus defaults, and view managers split replies by their status pair.

#include <string>
#include <tuple>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "library/common/abstractviewmanager.h"
#include "library/common/component.h"
#include "library/common/connector.h"

namespace {

using Reply = std::tuple<int, int, std::string, int, int, std::string>;

TEST(ComponentBus, ConnectorsPassEveryKindOnUnchanged)
{
    Connector connector;
    // A spy records only what is emitted after it was attached, so all three come before the first
    // receive call.
    QSignalSpy events(&connector, &Connector::deliverEvent);
    QSignalSpy replies(&connector, &Connector::deliverReply);
    QSignalSpy requests(&connector, &Connector::deliverRequest);

    connector.receiveEvent(-32, -37, "line");
    connector.receiveReply(37, -35, "request", 86, 2, "reply");
    // The explicit length keeps the zero byte and the "b" behind it. Built from the bare literal,
    // the string would end after "a", and a connector that cut texts at a zero byte would go
    // unnoticed.
    connector.receiveRequest(40, -38, std::string("a\0b", 3));

    // ASSERT ends the test here if the signal is missing; the index below would otherwise reach
    // into an empty list.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][0].toInt(), -32);
    EXPECT_EQ(events[0][1].toInt(), -37);
    EXPECT_EQ(events[0][2].value<std::string>(), "line");
    ASSERT_EQ(replies.size(), 1);
    const QList<QVariant> &reply = replies[0];
    // Comparing tuples checks the six arguments and their order at once. The numbers all differ,
    // so two swapped ones would show.
    EXPECT_EQ((Reply{reply[0].toInt(), reply[1].toInt(), reply[2].value<std::string>(),
                     reply[3].toInt(), reply[4].toInt(), reply[5].value<std::string>()}),
              (Reply{37, -35, "request", 86, 2, "reply"}));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].toInt(), 40);
    EXPECT_EQ(requests[0][1].toInt(), -38);
    EXPECT_EQ(requests[0][2].value<std::string>(), std::string("a\0b", 3));
}

TEST(ComponentBus, ComponentsEndWhatTheyReceive)
{
    Component component;
    Connector downstream;
    // Both objects live in the same thread, so the connection calls downstream directly, without
    // an event loop. A request let through by the component would already be in the passed spy
    // when the sizes are added up.
    QObject::connect(&component, &Component::deliverRequest, &downstream,
                     &Connector::receiveRequest);
    QSignalSpy passed(&downstream, &Connector::deliverRequest);
    QSignalSpy events(&component, &Component::deliverEvent);
    QSignalSpy replies(&component, &Component::deliverReply);
    QSignalSpy requests(&component, &Component::deliverRequest);

    component.receiveEvent(-3);
    component.receiveReply(40);
    component.receiveRequest(-27);

    // Sizes are not negative, so the sum is 0 only if each spy stayed empty.
    EXPECT_EQ(events.size() + replies.size() + requests.size() + passed.size(), 0);
}

TEST(ComponentBus, SignalsCarryTheBusDefaults)
{
    Component component;
    QSignalSpy events(&component, &Component::deliverEvent);
    QSignalSpy replies(&component, &Component::deliverReply);
    QSignalSpy requests(&component, &Component::deliverRequest);

    // Only the major code is given in these three calls; the defaults in the signals' declarations
    // fill in the rest, and the spies record the full argument lists.
    emit component.deliverEvent(-1);
    emit component.deliverReply(4);
    emit component.deliverRequest(-50);

    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][1].toInt(), 1);
    EXPECT_EQ(events[0][2].value<std::string>(), "");
    ASSERT_EQ(replies.size(), 1);
    const QList<QVariant> &reply = replies[0];
    // Of the six values only the 4 was passed. The defaults are minor 1, empty texts and the
    // status pair (0, 0), the pair that view managers hand to processReply().
    EXPECT_EQ((Reply{reply[0].toInt(), reply[1].toInt(), reply[2].value<std::string>(),
                     reply[3].toInt(), reply[4].toInt(), reply[5].value<std::string>()}),
              (Reply{4, 1, "", 0, 0, ""}));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][1].toInt(), 1);
    EXPECT_EQ(requests[0][2].value<std::string>(), "");
}

// Notes which of the two reply handlers ran, with what.
class SplittingManager final : public AbstractViewManager
{
public:
    // Writes the handler's name and its arguments into one line, so a single comparison covers
    // both the choice of handler and what it was given.
    void processReply(common::Opcode major, common::Opcode minor, const std::string &request,
                      const std::string &reply) override
    {
        calls.push_back("processReply " + std::to_string(major) + " " + std::to_string(minor) +
                        " " + request + " " + reply);
    }
    // Unlike processReply(), this handler is also given the status pair, written between request
    // and reply: "processError 36 -34 rq 0 5 rp" for the pair (0, 5).
    void processError(common::Opcode major, common::Opcode minor, const std::string &request,
                      common::Ercode majorEr, common::Ercode minorEr,
                      const std::string &reply) override
    {
        calls.push_back("processError " + std::to_string(major) + " " + std::to_string(minor) +
                        " " + request + " " + std::to_string(majorEr) + " " +
                        std::to_string(minorEr) + " " + reply);
    }

    // One entry for each handler call, in the order of the calls.
    std::vector<std::string> calls;
};

// One part of the status pair other than 0 is enough for processError(): (0, 5) and (61, 0) both
// go there, and so does the negative major in (-1, 1). Only (0, 0) leads to processReply().
TEST(ComponentBus, ViewManagersSplitRepliesByTheStatusPair)
{
    struct Case
    {
        int majorEr;
        int minorEr;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, "processReply 36 -34 rq rp"},
        {0, 5, "processError 36 -34 rq 0 5 rp"},
        {61, 0, "processError 36 -34 rq 61 0 rp"},
        {-1, 1, "processError 36 -34 rq -1 1 rp"},
    };
    for (const Case &c : cases) {
        // A new manager for each row keeps the calls of earlier rows out of the comparison.
        SplittingManager manager;
        manager.receiveReply(36, -34, "rq", c.majorEr, c.minorEr, "rp");
        // Comparing with a list of one entry also fails if both handlers ran, or one of them ran
        // twice.
        EXPECT_EQ(manager.calls, std::vector<std::string>{c.expected})
            << c.majorEr << "," << c.minorEr;
    }
}

} // namespace
