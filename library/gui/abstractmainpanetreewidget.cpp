/*
 * Hands the parent to the base tree pane; the bodies only trace creation and destruction.
 */
#include "library/gui/abstractmainpanetreewidget.h"

#include "library/common/trace.h"

AbstractMainPaneTreeWidget::AbstractMainPaneTreeWidget(QWidget *parent)
    : AbstractPaneTreeWidget(parent)
{
    DORVANEL_TRACE();
}

AbstractMainPaneTreeWidget::~AbstractMainPaneTreeWidget()
{
    DORVANEL_TRACE();
}
