/*
 * Classifies bus request codes by two tables, server operations and local requests, and by a
 * numeric range with exceptions.
 */
#include "library/common/opcode.h"

#include <algorithm>
#include <iterator>

#include "library/common/codetable.h"
#include "library/common/trace.h"

namespace common {

const ServerOperation *serverOperation(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    return findCodeRow(serverOperations, majorOpcode);
}

const LocalRequest *localRequest(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    return findCodeRow(localRequests, majorOpcode);
}

bool isServerOperation(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    return serverOperation(majorOpcode) != nullptr;
}

bool reachesServer(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    // A row in the table is not enough: 65 (UpdateUser) lies above the range and 38 is in the
    // dropped list, so both give false here although isServerOperation gives true.
    return majorOpcode >= firstBusServerCode && majorOpcode <= lastBusServerCode &&
           std::find(std::begin(droppedBusServerCodes), std::end(droppedBusServerCodes),
                     majorOpcode) == std::end(droppedBusServerCodes);
}

std::optional<Evcode> replyAuditKind(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    const ServerOperation *row = serverOperation(majorOpcode);
    // An empty result covers two cases: a code without a row, and one whose row has no audit kind,
    // such as 6.
    return row == nullptr ? std::nullopt : row->auditKind;
}

std::optional<Evcode> requestAuditKind(Opcode majorOpcode) noexcept
{
    DORVANEL_TRACE();
    const LocalRequest *row = localRequest(majorOpcode);
    return row == nullptr ? std::nullopt : row->auditKind;
}

} // namespace common
