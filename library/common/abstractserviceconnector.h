#pragma once

#include <QObject>

#include "library/common/connector.h"

// The base of the service connector, the hub of the bus: it hands events and replies to the service
// router and then to the view managers, and requests to the system router, the server component
// and the application component.
// It adds nothing to Connector.
class AbstractServiceConnector : public Connector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractServiceConnector)

public:
    explicit AbstractServiceConnector(QObject *parent = nullptr);
    ~AbstractServiceConnector() override;
};
