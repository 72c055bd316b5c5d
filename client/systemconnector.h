#pragma once

#include <QObject>

#include "library/common/abstractsystemconnector.h"

// The system connector S of the application component: requests from the system router, the
// server component and the application component go to the clock; the clock's events and replies
// go to the system router, the server component and the application component.
// It passes everything on unchanged.
class SystemConnector : public AbstractSystemConnector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemConnector)

public:
    explicit SystemConnector(QObject *parent = nullptr);
    ~SystemConnector() override;
};
