#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "client/applicationcomponent.h"
#include "library/common/abstractviewmanager.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace testsupport {

// A member of the bus that deletes a window when the reply to a request of one code comes back,
// the first time only: the window goes inside its own send, as a reply handler can make it go.
// Connect it as a manager; set the target once the window exists.
//
//     auto *hook = new testsupport::DeleteOnReply(application.get(), 52);
//     application->connectAbstractViewManager(hook);
//     hook->target = window;
//     window->saveAllAction()->trigger();   // the window is gone after the first 52
class DeleteOnReply final : public AbstractViewManager
{
public:
    // Any minor code, or only the one given.
    DeleteOnReply(QObject *parent, common::Opcode code,
                  std::optional<common::Opcode> minor = std::nullopt);

    QPointer<QWidget> target;

    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;

private:
    common::Opcode m_code;
    std::optional<common::Opcode> m_minor;
};

// Where a window goes inside its own loop: deleted from inside one of its dialogs (the next modal
// widget after the road's own answers), closed from inside one (as a log-off closes it: it goes
// once every loop over it has returned), or deleted with the first reply to a request of the
// road's code.
enum class Goes
{
    InADialog,
    ClosedInADialog,
    WithTheFirstReply
};

// One road of a window that goes inside its own loop of dialogs and sends.
template <class Window> struct GoneRoad
{
    const char *name;
    common::Opcode code;           // the requests the road sends
    std::function<void()> answers; // the road's own answers, queued first
    Goes goes;
    std::function<void(Window &)> trigger; // sets the road off
    std::size_t sent;                      // requests of the code that leave before it went
    std::optional<common::Opcode> minor = std::nullopt; // their minor code, when it matters
};

// Runs a road on a window connected to the application's bus: the window goes where the road
// says; then it must be gone without a crash, exactly so many requests of the code must have
// reached the peer, no answer and no dialog may be left, and nothing more may have been shown
// (no dialog or box came that the road did not answer).
template <class Window>
void runGoneRoad(ApplicationComponent &application, TestPeer &peer, ModalAnswerer &answerer,
                 Window *window, const GoneRoad<Window> &road)
{
    SCOPED_TRACE(road.name);
    QPointer<Window> alive(window);
    auto *hook = new DeleteOnReply(&application, road.code, road.minor);
    application.connectAbstractViewManager(hook);
    peer.clearReceived();
    road.answers();
    if (road.goes == Goes::InADialog)
        answerer.answerByDeleting(window);
    else if (road.goes == Goes::ClosedInADialog)
        answerer.answerByClosing(window);
    else
        hook->target = window;
    const std::size_t unexpected = answerer.unexpected().size();
    road.trigger(*window);
    if (road.goes == Goes::ClosedInADialog)
        waitUntil("the closed window to be deleted", [&alive] { return alive.isNull(); });
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(answerer.unexpected().size(), unexpected) << "shown after the window went";
    std::size_t sent = 0;
    for (const PeerConnection &connection : peer.received())
        sent += connection.majorOpcode == road.code &&
                        (!road.minor || connection.minorOpcode == *road.minor)
                    ? 1
                    : 0;
    EXPECT_EQ(sent, road.sent);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    answerer.dropPending();
    delete alive.data();
    delete hook;
}

} // namespace testsupport
