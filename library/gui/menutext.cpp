/*
 * Turns "R&D" into "R&&D" for menu texts; a dock's title bar gets the plain title, its toggle
 * action the doubled one.
 */
#include "library/gui/menutext.h"

#include <QAction>
#include <QDockWidget>

namespace menutext {

QString asTyped(const QString &text)
{
    QString typed = text;
    return typed.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void setDockTitle(QDockWidget &dock, const QString &title)
{
    dock.setWindowTitle(title);
    dock.toggleViewAction()->setText(asTyped(title));
}

} // namespace menutext
