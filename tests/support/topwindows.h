#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Lets the event loop run, a step at a time, until the condition holds or the time is up;
// whether it holds.
//
//     EXPECT_TRUE(testsupport::waitUntil([&] { return view.windowTitle() == "Home"; }));
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000, int stepMs = 10)
{
    for (int waited = 0; waited < timeoutMs && !condition(); waited += stepMs)
        QTest::qWait(stepMs);
    return condition();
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

} // namespace testsupport
