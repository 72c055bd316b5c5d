// The widget-facing geometry operations of Settings. They need Qt Widgets, so they are built
// into dorvanel::gui; the rest of Settings lives in dorvanel::services.

#include "library/services/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "library/common/trace.h"

namespace {

// The name of the widget in its geometry keys, empty when there is none for the kind.
QString geometryName(const QWidget *widget, int nameKind)
{
    if (widget == nullptr)
        return {};
    switch (nameKind) {
    case Settings::ClassName:
        return QString::fromLatin1(widget->metaObject()->className());
    case Settings::ObjectName:
        return widget->objectName();
    default:
        return {};
    }
}

QSize availableArea(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize();
}

} // namespace

void Settings::saveWidgetGeometrySettings(QWidget *widget, int nameKind)
{
    DORVANEL_TRACE();
    const QString name = geometryName(widget, nameKind);
    if (name.isEmpty())
        return;
    saveGeometry(name, availableArea(widget), widget->size(), widget->pos());
}

void Settings::restoreWidgetGeometrySettings(QWidget *widget, int nameKind,
                                             const QSize &defaultSize,
                                             const QPoint &defaultPosition)
{
    DORVANEL_TRACE();
    const QString name = geometryName(widget, nameKind);
    if (name.isEmpty())
        return;
    const QSize area = availableArea(widget);
    widget->resize(readGeometrySize(name, area, defaultSize));
    widget->move(readGeometryPosition(name, area, defaultPosition));
}
