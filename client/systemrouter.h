#pragma once

#include <QObject>

#include "library/common/abstractsystemrouter.h"

// The system router SR: requests from the service connector go on to the system connector (and so
// to the clock); events and replies from the system connector go on to the service connector.
// It passes everything on unchanged.
class SystemRouter : public AbstractSystemRouter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemRouter)

public:
    explicit SystemRouter(QObject *parent = nullptr);
    ~SystemRouter() override;
};
