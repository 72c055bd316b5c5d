#pragma once

#include <QObject>

#include "library/common/connector.h"

// The base of the system router, which joins the system connector and the service connector: it
// carries requests from the service connector towards the clock, and events and replies from the
// system connector to the service connector.
// It adds nothing to Connector.
class AbstractSystemRouter : public Connector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSystemRouter)

public:
    explicit AbstractSystemRouter(QObject *parent = nullptr);
    ~AbstractSystemRouter() override;
};
