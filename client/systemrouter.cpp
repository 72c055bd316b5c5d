/*
 * Adds only traced construction and destruction to AbstractSystemRouter, no routing.
 */
#include "client/systemrouter.h"

#include "library/common/trace.h"

SystemRouter::SystemRouter(QObject *parent) : AbstractSystemRouter(parent)
{
    DORVANEL_TRACE();
}

SystemRouter::~SystemRouter()
{
    DORVANEL_TRACE();
}
