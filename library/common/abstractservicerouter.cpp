/*
 * Gives the parent to Connector and traces the start and end of the object's life.
 */
#include "library/common/abstractservicerouter.h"

#include "library/common/trace.h"

AbstractServiceRouter::AbstractServiceRouter(QObject *parent) : Connector(parent)
{
    DORVANEL_TRACE();
}

AbstractServiceRouter::~AbstractServiceRouter()
{
    DORVANEL_TRACE();
}
