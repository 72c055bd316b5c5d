#pragma once

#include <QPointer>
#include <QtGlobal>

class QObject;
class QWidget;

// The teardown of a top-level window that is closed while something runs over it.
//
// A clock tick (a session countdown) or a reply can close a window from inside the event loop of a
// dialog the window runs, or of one of its popup menus. The window's own code is then still on the
// stack under that loop: the slot that runs the dialog, and the menu's activation of that slot,
// whose code goes on writing into the menu after the slot returns. Qt deletes a delete-on-close
// window in the loop in which it was closed, so the menu would be freed under its own activation.
//
// Here the window's modal dialogs and popups are closed first (a dialog is rejected, so the code
// that runs it reads a cancel and goes on while the window still exists), and the window is
// deleted once the event loop is back at the level from which the first of them was run: once
// every modal loop and menu activation over the window has returned.
//
// A loop that is neither a modal window nor a popup, a drag's (QDrag::exec, run by a pane that
// starts a drag, or by Qt's text edit inside its mouse-move handling), is told by the code that
// runs it, through a NestedLoopGuard; the window is then deleted once that code has returned too.
// The drag itself is left to end where the user drops it.
namespace windowteardown {

// Starts recording the event-loop level from which each modal window and popup is shown, once per
// application; later calls do nothing. Called before a window can show one.
void watchLoopLevels();

// For a delete-on-close window whose close was just accepted. When modal dialogs or popups of the
// window are open, or a guarded loop of its code runs under the current one, closes the dialogs
// and popups, takes delete-on-close off the window and deletes it once every one of those loops
// has returned; whether it did. Otherwise does nothing, and Qt deletes the window as it always
// does.
bool deleteWhenUnwound(QWidget &window);

// Notes that the close of the window was accepted: from then on it only waits for its deletion,
// and nothing that arrives for it later (a check's verdict, a background read's answer, a timer)
// is to act in it. The window leaves the bus (common::leaveBus): no event or reply reaches it.
void markClosed(QWidget &window);

// Whether the object is a window whose close was accepted, or belongs to one (as a child at any
// depth, across a floating dock). Code that runs later for a window, out of a queue, a worker's
// answer or a timer, asks this before it touches the window or sends on its behalf.
bool closed(const QObject *object);

// Whether code that ran a loop for the object (a dialog, a question, a box that said a failure) is
// to leave it alone from then on: the object went meanwhile, or a window that holds it was closed.
// Such code does nothing more for it, shows nothing more and sends nothing more.
//
//     const QPointer<View> self(this);
//     dialog->exec();
//     if (windowteardown::gone(self))
//         return;
template <class Object> bool gone(const QPointer<Object> &object)
{
    return object == nullptr || closed(object.data());
}

// Says, for as long as it is on the stack, that the code of the widget runs, or may run, a nested
// event loop of its own that is neither a modal window nor a popup: a drag's. A close of any
// window that holds the widget (as a child at any depth, across a floating dock) meanwhile deletes
// that window only once the event loop is back at the level at which the guard was made, after the
// code that made it has returned. Guards nest; each is made and goes on the GUI thread. Cheap
// enough to wrap every mouse move of a pane.
class NestedLoopGuard final
{
    Q_DISABLE_COPY_MOVE(NestedLoopGuard)

public:
    explicit NestedLoopGuard(const QWidget &widget);
    ~NestedLoopGuard();
};

} // namespace windowteardown
