#pragma once

#include <QObject>

#include "library/common/connector.h"

// The base of the executive connector, the bus member the windows are wired to: it hands events
// and replies to every window and requests to the service router and then to the view managers.
// It adds nothing to Connector.
class AbstractExecutiveConnector : public Connector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractExecutiveConnector)

public:
    explicit AbstractExecutiveConnector(QObject *parent = nullptr);
    ~AbstractExecutiveConnector() override;
};
