#include "library/network/messageatag.h"

#include "library/common/trace.h"

namespace network {

MessageAtag::MessageAtag()
{
    DORVANEL_TRACE();
}

MessageAtag::~MessageAtag()
{
    DORVANEL_TRACE();
}

} // namespace network
