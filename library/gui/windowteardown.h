#pragma once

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
namespace windowteardown {

// Starts recording the event-loop level from which each modal window and popup is shown, once per
// application; later calls do nothing. Called before a window can show one.
void watchLoopLevels();

// For a delete-on-close window whose close was just accepted. When modal dialogs or popups of the
// window are open, closes them, takes delete-on-close off the window and deletes it once the loops
// they ran have returned; whether it did. Otherwise does nothing, and Qt deletes the window as it
// always does.
bool deleteWhenUnwound(QWidget &window);

} // namespace windowteardown
