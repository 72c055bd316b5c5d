#pragma once

#include <QApplication>
#include <QWidget>

// Finds the open keyring window of an object: the first top-level window of the class whose id is
// the given one and that has not been closed (a closed window waits for its deferred deletion but
// counts as gone).
template <typename Window> Window *openKeyring(int id, int (Window::*idOf)() const)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<Window *>(widget);
        if (window != nullptr && window->isVisible() && (window->*idOf)() == id)
            return window;
    }
    return nullptr;
}
