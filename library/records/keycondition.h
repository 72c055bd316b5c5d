#pragma once

// The conditions under which a key may not be used now, as the flags a key validator keeps: 0
// means every condition is met. A key may be opened when no flag other than SessionExpired is
// set; when it is refused, the text shown is that of the first set flag in the order NotActive,
// NotActiveMonth, NotActiveDay, NotActiveNow, HasExpiredDate, ViewPermissionDenied.
namespace KeyCondition {

// The active bit (bit 0 of active) is clear.
inline constexpr int NotActive = 0x01;
// The current local month is not allowed.
inline constexpr int NotActiveMonth = 0x02;
// The current local weekday is not allowed.
inline constexpr int NotActiveDay = 0x04;
// The current time lies outside the active hours of the key's region.
inline constexpr int NotActiveNow = 0x08;
// The key's session duration has run out within this log-on session.
inline constexpr int SessionExpired = 0x10;
// The expiration date has been reached.
inline constexpr int HasExpiredDate = 0x20;
// The view permission (bit 0 of permissions) is clear.
inline constexpr int ViewPermissionDenied = 0x40;

// The text id (translation context "Linguist") shown when a key with these flags is refused:
// "ConditionKeyNotActive", "ConditionKeyNotActiveMonth", "ConditionKeyNotActiveDay",
// "ConditionKeyNotActiveNow", "ConditionKeyHasExpiredDate" or "ConditionKeyViewPermissionDenied"
// for the first set flag in the refusal order; null when the flags do not refuse the key (0, or
// SessionExpired alone).
const char *refusalTextId(int conditions);

} // namespace KeyCondition
