#pragma once

#include <QObject>

#include "library/common/connector.h"

// The base of the system connector, the bus member next to the clock: it carries requests to the
// clock and the clock's events and replies to the system router, the server component and the
// application component.
// It adds nothing to Connector.
class AbstractSystemConnector : public Connector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSystemConnector)

public:
    explicit AbstractSystemConnector(QObject *parent = nullptr);
    ~AbstractSystemConnector() override;
};
