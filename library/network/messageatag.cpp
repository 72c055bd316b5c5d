/*
 * Holds a frame's tag bytes inside the object and hands out pointers to them, so encryption and
 * the frame reader fill them in place.
 */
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

unsigned char *MessageAtag::atag()
{
    DORVANEL_TRACE();
    return m_bytes;
}

const unsigned char *MessageAtag::atag() const
{
    DORVANEL_TRACE();
    return m_bytes;
}

std::int32_t MessageAtag::atagLength() const
{
    DORVANEL_TRACE();
    return size;
}

} // namespace network
