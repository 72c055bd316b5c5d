#pragma once

#include <QString>

class KeyringPaneTreeWidget;
class KeyringView;

// The construction steps the document and the folder keyring windows share.
namespace keyringwindow {

// Caption (the title and the server's name), icon, the pane as central widget and the saved
// geometry (640 by 480 at (64, 48) by default).
void setUp(KeyringView &window, const QString &title, KeyringPaneTreeWidget *pane);

// The view actions open and close the pane's groups.
void connectViews(KeyringView &window, KeyringPaneTreeWidget &pane);

void saveGeometry(KeyringView &window);

} // namespace keyringwindow
