/*
 * Passes the parent on to the base pane and traces construction and destruction, nothing more.
 */
#include "library/gui/abstractmainpanelistwidget.h"

#include "library/common/trace.h"

AbstractMainPaneListWidget::AbstractMainPaneListWidget(QWidget *parent)
    : AbstractPaneListWidget(parent)
{
    DORVANEL_TRACE();
}

AbstractMainPaneListWidget::~AbstractMainPaneListWidget()
{
    DORVANEL_TRACE();
}
