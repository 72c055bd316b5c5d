/*
 * Adds only trace calls; everything else the connector does is inherited from its base.
 */
#include "client/executiveconnector.h"

#include "library/common/trace.h"

ExecutiveConnector::ExecutiveConnector(QObject *parent) : AbstractExecutiveConnector(parent)
{
    DORVANEL_TRACE();
}

ExecutiveConnector::~ExecutiveConnector()
{
    DORVANEL_TRACE();
}
