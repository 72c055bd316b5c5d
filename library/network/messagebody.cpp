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

} // namespace network
