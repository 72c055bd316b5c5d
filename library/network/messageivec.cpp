#include "library/network/messageivec.h"

#include "library/common/trace.h"

namespace network {

MessageIvec::MessageIvec()
{
    DORVANEL_TRACE();
}

MessageIvec::~MessageIvec()
{
    DORVANEL_TRACE();
}

} // namespace network
