#pragma once

#include "library/gui/abstractpanetreewidget.h"

// The side tree pane of a browser window (on the left: shortcuts or folders). It adds nothing to
// its base; it marks the pane's place.
class AbstractSidePaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSidePaneTreeWidget)

public:
    explicit AbstractSidePaneTreeWidget(QWidget *parent = nullptr);
    ~AbstractSidePaneTreeWidget() override;
};
