/*
 * Turns a press followed by a long enough move into a drag of the stored address. The press
 * records where it began, the move measures from there, and performDrag builds the data and hands
 * it to runDrag, which subclasses can replace.
 */
#include "client/web/urltoolbutton.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "client/web/url.h"
#include "library/common/trace.h"
#include "library/gui/windowteardown.h"

UrlToolButton::UrlToolButton(QWidget *parent) : QToolButton(parent)
{
    DORVANEL_TRACE();
}

UrlToolButton::~UrlToolButton()
{
    DORVANEL_TRACE();
}

void UrlToolButton::setUrl(const QUrl &url)
{
    m_url = url;
}

void UrlToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void UrlToolButton::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes and must exceed the limit: at a limit of 10, moving 6
    // across and 4 down is not enough, 6 and 5 is.
    if ((event->buttons() & Qt::LeftButton) != 0 && Url(m_url).isSecure() &&
        (event->position().toPoint() - m_dragStartPosition).manhattanLength() >
            QApplication::startDragDistance())
        performDrag();
    QToolButton::mouseMoveEvent(event);
}

void UrlToolButton::performDrag()
{
    DORVANEL_TRACE();
    // The drag runs a loop of its own: the window is deleted only after the drag returned.
    const windowteardown::NestedLoopGuard dragRuns(*this);
    auto *data = new QMimeData;
    // The drag takes ownership of the data, and Qt deletes the drag.
    data->setUrls({m_url});
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(icon().pixmap(icon().actualSize(QSize(32, 32))));
    runDrag(drag);
}

void UrlToolButton::runDrag(QDrag *drag)
{
    drag->exec(Qt::CopyAction);
}
