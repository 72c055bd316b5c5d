/*
 * Sets up a keyring window that already exists, then links its view actions to the pane's slots.
 * The geometry setUp restores is the one saveGeometry stored, since both go through Settings with
 * the same ClassName.
 */
#include "client/keys/keyringwindow.h"

#include <QAction>
#include <QIcon>

#include "client/keys/keyringpanetreewidget.h"
#include "client/keys/keyringview.h"
#include "library/services/settings.h"
#include "library/network/servertransaction.h"

namespace keyringwindow {

void setUp(KeyringView &window, const QString &title, KeyringPaneTreeWidget *pane)
{
    window.setWindowCaption(title, QString::fromStdString(network::ServerTransaction::serverName()),
                            QString());
    window.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/keys.png")));
    window.setCentralWidget(pane);
    Settings().restoreWidgetGeometrySettings(&window, Settings::ClassName, QSize(640, 480),
                                             QPoint(64, 48));
}

void connectViews(KeyringView &window, KeyringPaneTreeWidget &pane)
{
    // Bound to toggled, not triggered, so that a state set in code reaches the pane as a click
    // does. A state set before this call is not passed on.
    QObject::connect(window.viewMonthsAction(), &QAction::toggled, &pane,
                     &KeyringPaneTreeWidget::viewMonthsToggled);
    QObject::connect(window.viewDaysAction(), &QAction::toggled, &pane,
                     &KeyringPaneTreeWidget::viewDaysToggled);
    QObject::connect(window.viewPermissionsAction(), &QAction::toggled, &pane,
                     &KeyringPaneTreeWidget::viewPermissionsToggled);
}

void saveGeometry(KeyringView &window)
{
    Settings().saveWidgetGeometrySettings(&window, Settings::ClassName);
}

} // namespace keyringwindow
