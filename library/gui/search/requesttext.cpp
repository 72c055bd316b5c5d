#include "library/gui/search/requesttext.h"

#include <QDate>
#include <QDateTime>

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"

namespace requesttext {

namespace {

// More days in a row than any zone has ever skipped (one, so far).
constexpr qint64 maximumSkippedDays = 3;

} // namespace

std::string localMidnightUtc(const QDate &date)
{
    DORVANEL_TRACE();
    if (!date.isValid())
        return std::string();
    // The day's first valid instant: where the clocks jump forward at midnight, local 00:00 does
    // not exist and the day starts at the end of the gap. A day the zone skips altogether (its
    // clocks jump from the day before to the day after) has no instant of its own: it starts
    // where the next day does, the first instant after it.
    QDateTime start = date.startOfDay(Qt::LocalTime);
    for (QDate day = date; !start.isValid() && day < date.addDays(maximumSkippedDays);) {
        day = day.addDays(1);
        start = day.startOfDay(Qt::LocalTime);
    }
    const std::string iso =
        start.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    const auto time = parseTimestamp(iso);
    return isValidTimestamp(time) ? formatTimestamp(time) : std::string();
}

} // namespace requesttext
