/*
 * Traces the object's creation and destruction; the parent is passed on to Connector.
 */
#include "library/common/abstractsystemrouter.h"

#include "library/common/trace.h"

AbstractSystemRouter::AbstractSystemRouter(QObject *parent) : Connector(parent)
{
    DORVANEL_TRACE();
}

AbstractSystemRouter::~AbstractSystemRouter()
{
    DORVANEL_TRACE();
}
