/*
 * Keeps a frame's ciphertext in one owned string and computes the length from it on request, so
 * the two cannot disagree.
 */
#include "library/network/messagecode.h"

#include <utility>

#include "library/common/trace.h"

namespace network {

MessageCode::MessageCode()
{
    DORVANEL_TRACE();
}

MessageCode::~MessageCode()
{
    DORVANEL_TRACE();
}

void MessageCode::setCode(std::string bytes)
{
    DORVANEL_TRACE();
    m_bytes = std::move(bytes);
}

const std::string &MessageCode::code() const
{
    DORVANEL_TRACE();
    return m_bytes;
}

std::int32_t MessageCode::codeLength() const
{
    DORVANEL_TRACE();
    return static_cast<std::int32_t>(m_bytes.size());
}

} // namespace network
