#pragma once

#include <QString>

class QDockWidget;

// Texts made from a user's or the server's text (a document's name, a folder's) for the places
// where "&" marks a keyboard shortcut: an action's or a menu's text, a tab's. There the text is
// shown as typed, so no "&" is eaten and none becomes a shortcut.
namespace menutext {

// The text as such a place shows it as typed: each "&" doubled.
QString asTyped(const QString &text);

// Titles a dock: its title bar shows the title as it stands (it takes no shortcut marks), and its
// toggle action, the window's View menu entry, shows it as typed too. Set after every change of the
// dock's title, which resets the action's text.
void setDockTitle(QDockWidget &dock, const QString &title);

} // namespace menutext
