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

} // namespace network
