/*
 * Exposes a fixed 16-byte buffer that can be filled in place through the mutable pointer, which
 * stays valid only while the object lives.
 */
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

unsigned char *MessageIvec::ivec()
{
    DORVANEL_TRACE();
    return m_bytes;
}

const unsigned char *MessageIvec::ivec() const
{
    DORVANEL_TRACE();
    return m_bytes;
}

std::int32_t MessageIvec::ivecLength() const
{
    DORVANEL_TRACE();
    return size;
}

} // namespace network
