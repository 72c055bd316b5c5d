#pragma once

#include <QObject>

#include "library/common/abstractserviceconnector.h"

// The service connector V: events and replies go to the service router and then to the view
// managers; requests go to the system router, the server component and the application component.
// It passes everything on unchanged.
class ServiceConnector : public AbstractServiceConnector
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceConnector)

public:
    explicit ServiceConnector(QObject *parent = nullptr);
    ~ServiceConnector() override;
};
