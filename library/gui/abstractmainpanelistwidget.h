#pragma once

#include "library/gui/abstractpanelistwidget.h"

// The main list pane of a browser window (on the right). It adds nothing to its base; it marks the
// pane's place.
class AbstractMainPaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractMainPaneListWidget)

public:
    explicit AbstractMainPaneListWidget(QWidget *parent = nullptr);
    ~AbstractMainPaneListWidget() override;
};
