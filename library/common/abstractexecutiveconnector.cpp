/*
 * Passes the parent to Connector and traces construction and destruction; message handling is left
 * to Connector.
 */
#include "library/common/abstractexecutiveconnector.h"

#include "library/common/trace.h"

AbstractExecutiveConnector::AbstractExecutiveConnector(QObject *parent) : Connector(parent)
{
    DORVANEL_TRACE();
}

AbstractExecutiveConnector::~AbstractExecutiveConnector()
{
    DORVANEL_TRACE();
}
