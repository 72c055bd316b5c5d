/*
 * Passes the parent through to AbstractPaneTreeWidget, which keeps it, and adds only trace calls.
 */
#include "library/gui/abstractsidepanetreewidget.h"

#include "library/common/trace.h"

AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget(QWidget *parent)
    : AbstractPaneTreeWidget(parent)
{
    DORVANEL_TRACE();
}

AbstractSidePaneTreeWidget::~AbstractSidePaneTreeWidget()
{
    DORVANEL_TRACE();
}
