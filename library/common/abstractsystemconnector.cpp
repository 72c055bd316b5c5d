/*
 * Leaves message handling to Connector, passing it the parent and tracing construction and
 * destruction.
 */
#include "library/common/abstractsystemconnector.h"

#include "library/common/trace.h"

AbstractSystemConnector::AbstractSystemConnector(QObject *parent) : Connector(parent)
{
    DORVANEL_TRACE();
}

AbstractSystemConnector::~AbstractSystemConnector()
{
    DORVANEL_TRACE();
}
