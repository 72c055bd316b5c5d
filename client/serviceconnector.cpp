/*
 * Adds only traced construction and destruction to AbstractServiceConnector, and no routing.
 */
#include "client/serviceconnector.h"

#include "library/common/trace.h"

ServiceConnector::ServiceConnector(QObject *parent) : AbstractServiceConnector(parent)
{
    DORVANEL_TRACE();
}

ServiceConnector::~ServiceConnector()
{
    DORVANEL_TRACE();
}
