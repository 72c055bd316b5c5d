#pragma once

#include "library/gui/abstractpanelistwidget.h"

// The side list pane of a browser window (on the left: shortcuts or folders). It adds nothing to
// its base; it marks the pane's place.
class AbstractSidePaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSidePaneListWidget)

public:
    explicit AbstractSidePaneListWidget(QWidget *parent = nullptr);
    ~AbstractSidePaneListWidget() override;
};
