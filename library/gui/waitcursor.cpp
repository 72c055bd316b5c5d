/*
 * Pushes onto and pops from Qt's stack of override cursors, so nested waits unwind one level at a
 * time.
 */
#include "library/gui/waitcursor.h"

#include <QApplication>

#include "library/common/trace.h"

WaitCursor::WaitCursor(bool on)
{
    DORVANEL_TRACE();
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        // Pops an entry pushed elsewhere, if there is one.
        QApplication::restoreOverrideCursor();
        m_restored = true;
    }
}

WaitCursor::~WaitCursor()
{
    DORVANEL_TRACE();
    restore();
}

void WaitCursor::restore()
{
    DORVANEL_TRACE();
    if (m_restored)
        return;
    QApplication::restoreOverrideCursor();
    m_restored = true;
}
