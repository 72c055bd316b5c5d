/*
 * Passes the parent through to AbstractPaneListWidget, which keeps it, and adds only trace calls.
 */
#include "library/gui/abstractsidepanelistwidget.h"

#include "library/common/trace.h"

AbstractSidePaneListWidget::AbstractSidePaneListWidget(QWidget *parent)
    : AbstractPaneListWidget(parent)
{
    DORVANEL_TRACE();
}

AbstractSidePaneListWidget::~AbstractSidePaneListWidget()
{
    DORVANEL_TRACE();
}
