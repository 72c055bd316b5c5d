#pragma once

#include <QObject>

#include "library/common/abstractexecutiveconnector.h"

// The executive connector X, to which every window is wired: events and replies go to the windows;
// requests from the windows and the managers go to the service router and then to the managers.
// It passes everything on unchanged.
class ExecutiveConnector : public AbstractExecutiveConnector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExecutiveConnector)

public:
    explicit ExecutiveConnector(QObject *parent = nullptr);
    ~ExecutiveConnector() override;
};
