/*
 * Keeps the payload as one string and derives its length from that string on each call.
 */
#include "library/network/messagebody.h"

#include <utility>

#include "library/common/trace.h"

namespace network {

MessageBody::MessageBody()
{
    DORVANEL_TRACE();
}

MessageBody::~MessageBody()
{
    DORVANEL_TRACE();
}

void MessageBody::setBody(std::string bytes)
{
    DORVANEL_TRACE();
    m_bytes = std::move(bytes);
}

// The reference follows the member, so it shows the new contents after setBody().
const std::string &MessageBody::body() const
{
    DORVANEL_TRACE();
    return m_bytes;
}

std::int32_t MessageBody::bodyLength() const
{
    DORVANEL_TRACE();
    return static_cast<std::int32_t>(m_bytes.size());
}

} // namespace network
