#pragma once

#include <cstdio>
#include <functional>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// How long a wait of the test helpers lasts at the most, unless its caller says otherwise: a
// thing that has not come by then is not coming, and the test goes on to fail instead of hanging.
constexpr int defaultWaitMs = 5000;
// The same for a page of the web engine, which starts its first page in a process in a few
// seconds more.
constexpr int webLoadMs = 20000;
// How long a test watches for a thing that must not come before it takes it as not coming: what
// the program does in answer to a call, a reply or a script, it does within a few turns of the
// event loop.
constexpr int absenceWaitMs = 500;

// Lets the event loop run, a step at a time, until the condition holds or the time is up; whether
// it holds. It says nothing: for a thing that must not come, where giving up is the usual end.
//
//     testsupport::comesWithin([&] { return !answerer.messageBoxes().empty(); });
//     EXPECT_TRUE(answerer.messageBoxes().empty());
inline bool comesWithin(const std::function<bool()> &condition, int timeoutMs = absenceWaitMs,
                        int stepMs = 10)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(stepMs);
    }
    return true;
}

// Waits as comesWithin does, for a thing that must come. When it gives up it prints what it
// waited for, so that the failure says which wait it was.
//
//     EXPECT_TRUE(testsupport::waitUntil("the page's title", [&] { return view.windowTitle() ==
//     "Home"; }));
inline bool waitUntil(const char *what, const std::function<bool()> &condition,
                      int timeoutMs = defaultWaitMs, int stepMs = 10)
{
    if (comesWithin(condition, timeoutMs, stepMs))
        return true;
    std::fprintf(stderr, "waitUntil gave up after %d ms waiting for %s\n", timeoutMs, what);
    return false;
}

// Runs, turn by turn, what the program posted on this thread for later: queued calls, zero-time
// timers, deferred deletes, and what those post in turn, so many turns deep. What the program does
// by those roads in answer to a call or a reply it has done when this returns: a test then looks
// for what must not have come, instead of watching a while for it.
//
//     editor->close();                    // refused: the editor must stay
//     testsupport::runPostedEvents();     // a close let through would have deleted it by now
//     EXPECT_FALSE(editor.isNull());
inline void runPostedEvents(int turns = 8)
{
    for (int turn = 0; turn < turns; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The application's top-level windows of a class, in the application's order.
template <class Window> std::vector<Window *> topLevelWindows()
{
    std::vector<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            found.push_back(window);
    return found;
}

// Deletes the application's top-level windows of a class. A window may take others with it, so
// each is held by a QPointer until its turn.
template <class Window> void deleteTopLevelWindows()
{
    std::vector<QPointer<Window>> windows;
    for (Window *window : topLevelWindows<Window>())
        windows.emplace_back(window);
    for (const QPointer<Window> &window : windows)
        delete window.data();
}

// Asks a shown top-level window to close as the window manager does when its close button is
// clicked: the request reaches the window's native window, not the widget, and is handed on from
// there. Whether the request was granted (false also for a window never shown). The window
// manager's own road also drops a request to a window that a modal dialog blocks, unless the
// window is closing already (a log-off or a countdown closes it from the program); this one
// always goes through, so a window must refuse it itself.
inline bool windowManagerClose(QWidget &window)
{
    QWindow *native = window.windowHandle();
    if (native == nullptr)
        return false;
    QCloseEvent request;
    QCoreApplication::sendEvent(native, &request);
    return request.isAccepted();
}

} // namespace testsupport
