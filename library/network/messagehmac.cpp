/*
 * Owns the Hmac bytes as a single string; the setter takes its argument by value and moves it in,
 * so passing a temporary costs no copy.
 */
#include "library/network/messagehmac.h"

#include <utility>

#include "library/common/trace.h"

namespace network {

MessageHmac::MessageHmac()
{
    DORVANEL_TRACE();
}

MessageHmac::~MessageHmac()
{
    DORVANEL_TRACE();
}

void MessageHmac::setHmac(std::string bytes)
{
    DORVANEL_TRACE();
    m_bytes = std::move(bytes);
}

const std::string &MessageHmac::hmac() const
{
    DORVANEL_TRACE();
    return m_bytes;
}

std::int32_t MessageHmac::hmacLength() const
{
    DORVANEL_TRACE();
    return static_cast<std::int32_t>(m_bytes.size());
}

} // namespace network
