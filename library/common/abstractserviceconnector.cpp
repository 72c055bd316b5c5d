/*
 * Only construction and destruction are traced here; the parent goes to Connector, which handles
 * the messages.
 */
#include "library/common/abstractserviceconnector.h"

#include "library/common/trace.h"

AbstractServiceConnector::AbstractServiceConnector(QObject *parent) : Connector(parent)
{
    DORVANEL_TRACE();
}

AbstractServiceConnector::~AbstractServiceConnector()
{
    DORVANEL_TRACE();
}
