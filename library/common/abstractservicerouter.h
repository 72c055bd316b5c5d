#pragma once

#include <QObject>

#include "library/common/connector.h"

// The base of the service router, which stands between the service connector and the executive
// connector: every window's request and every reply passes it before anything else sees it.
// It adds nothing to Connector.
class AbstractServiceRouter : public Connector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractServiceRouter)

public:
    explicit AbstractServiceRouter(QObject *parent = nullptr);
    ~AbstractServiceRouter() override;
};
