#pragma once

#include "library/gui/abstractpanetreewidget.h"

// The main tree pane of a browser window (on the right). It adds nothing to its base; it marks the
// pane's place.
class AbstractMainPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractMainPaneTreeWidget)

public:
    explicit AbstractMainPaneTreeWidget(QWidget *parent = nullptr);
    ~AbstractMainPaneTreeWidget() override;
};
