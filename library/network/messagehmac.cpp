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

} // namespace network
