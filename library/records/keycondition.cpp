/*
 * Turns condition flags into the id of the one text to show. A table pairs flags with text ids,
 * and its order decides which text wins.
 */
#include "library/records/keycondition.h"

#include <QtGlobal>

#include "library/common/trace.h"

namespace KeyCondition {

namespace {

struct Refusal
{
    int flag;
    // Still untranslated: QT_TRANSLATE_NOOP only marks the literal for extraction.
    const char *textId;
};

// In the order in which the flags are reported.
constexpr Refusal refusals[] = {
    {NotActive, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActive")},
    {NotActiveMonth, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveMonth")},
    {NotActiveDay, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveDay")},
    {NotActiveNow, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyNotActiveNow")},
    {HasExpiredDate, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyHasExpiredDate")},
    {ViewPermissionDenied, QT_TRANSLATE_NOOP("Linguist", "ConditionKeyViewPermissionDenied")},
};

} // namespace

const char *refusalTextId(int conditions)
{
    DORVANEL_TRACE();
    for (const Refusal &refusal : refusals) {
        // For 0x28 (NotActiveNow and HasExpiredDate) the row of NotActiveNow comes first, so its
        // text is returned.
        if ((conditions & refusal.flag) != 0)
            return refusal.textId;
    }
    // Reached for 0x10 as well, since SessionExpired has no row in the table.
    return nullptr;
}

} // namespace KeyCondition
