/*
 * Finds an event's row by its major code alone; the minor plays no part.
 */
#include "library/common/evcode.h"

#include "library/common/codetable.h"
#include "library/common/trace.h"

namespace common {

const EventCode *eventCode(Evcode majorEvcode) noexcept
{
    DORVANEL_TRACE();
    return findCodeRow(eventCodes, majorEvcode);
}

} // namespace common
