/*
 * Answers questions about major status codes from the statusCodes table. Audit id and text both go
 * through auditMessageRow, so they come from the same row or both fall back to the unknown error.
 */
#include "library/common/ercode.h"

#include "library/common/codetable.h"
#include "library/common/trace.h"

namespace common {
namespace {

// The row whose audit message serves for a major status code, or nullptr for the unknown error.
const StatusCode *auditMessageRow(Ercode majorErcode) noexcept
{
    DORVANEL_TRACE();
    const StatusCode *row = findCodeRow(statusCodes, majorErcode);
    // Code 3 has a row but an empty id, so it ends up like code 2, which has no row.
    return row == nullptr || row->auditMessageId.empty() ? nullptr : row;
}

} // namespace

const StatusCode *statusCode(Ercode majorErcode) noexcept
{
    DORVANEL_TRACE();
    return findCodeRow(statusCodes, majorErcode);
}

std::string_view auditMessageId(Ercode majorErcode) noexcept
{
    DORVANEL_TRACE();
    const StatusCode *row = auditMessageRow(majorErcode);
    return row == nullptr ? unknownAuditMessageId : row->auditMessageId;
}

std::string_view auditMessageText(Ercode majorErcode) noexcept
{
    DORVANEL_TRACE();
    const StatusCode *row = auditMessageRow(majorErcode);
    return row == nullptr ? unknownAuditMessageText : row->auditMessageText;
}

bool hasConsoleMessage(Ercode majorErcode) noexcept
{
    DORVANEL_TRACE();
    const StatusCode *row = statusCode(majorErcode);
    // The null test must come first: code 2 has no row to read.
    return row != nullptr && row->consoleMessage;
}

} // namespace common
