/*
 * Adds only traced construction and destruction to AbstractSystemConnector, and no routing.
 */
#include "client/systemconnector.h"

#include "library/common/trace.h"

SystemConnector::SystemConnector(QObject *parent) : AbstractSystemConnector(parent)
{
    DORVANEL_TRACE();
}

SystemConnector::~SystemConnector()
{
    DORVANEL_TRACE();
}
