#include "client/resources/resources.h"

#include <QtCore/qglobal.h>

#include "library/common/trace.h"

// Q_INIT_RESOURCE declares the bundle's initializer at the scope it is used in, so it must be
// used outside any namespace.
static void registerClientBundle()
{
    Q_INIT_RESOURCE(client);
}
static void registerBuildBundle()
{
    Q_INIT_RESOURCE(build);
}

namespace resources {

void registerResources()
{
    DORVANEL_TRACE();
    registerClientBundle();
    registerBuildBundle();
}

} // namespace resources
