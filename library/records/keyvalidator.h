#pragma once

#include "library/services/timezonedatabase.h"
#include "library/records/documentkeyreader.h"
#include "library/records/folderkeyreader.h"
#include "library/records/keycondition.h"

// Decides once, when it is built, whether a key's rules allow it to be used now, and keeps the
// failed rules as KeyCondition flags:
//
// - NotActive: bit 0 of active is clear (also when the key has no descriptor);
// - NotActiveMonth, NotActiveDay: the bit of the current month (1 to 12) or weekday (13 + weekday,
//   Sunday = 0) is clear, both in the machine's local calendar;
// - NotActiveNow, only when active_from and active_to differ and active_region is not empty: the
//   current time lies outside the daily window read as wall-clock times of the region's zone on
//   today's date there (an unknown region reads them as UTC). Both ends are included. An end that
//   the zone skips or repeats that day (a daylight-saving change) counts as later than any real
//   time, so such a start always sets the flag and such an end never does. A start later than
//   the end sets the flag all day. The two ends are read as the keys' display reads them
//   (records::readActiveHours): an end that is not a time of day sets the flag.
// - SessionExpired, only when session_duration is above 0: the log-on session's creation time
//   (ServerTransaction::sessionCreationDate) plus the duration is earlier than now; a creation
//   date that is missing or does not parse counts as expired.
// - HasExpiredDate: the date part of expiration_date (year, month, day separated by any of
//   ", - . /" or a blank; the time is ignored) is today's UTC date or earlier; an expiration date
//   that is missing or does not parse counts as expired.
// - ViewPermissionDenied: added by the document and folder key validators when permission bit 0
//   is clear.
//
// "Now" comes from UtcClock. A clock that cannot be read or converted throws std::runtime_error
// "could not convert calendar time to local time" or "... to UTC time"; nothing here catches it.
//
// A validator is built on the stack where a key is opened or listed; its flags never change. It
// keeps no pointer to the key.
template <typename Reader> class KeyValidator
{
public:
    using Record = typename Reader::Record;
    using ZoneMap = TimeZoneDatabase::ZoneMap;

    KeyValidator(const KeyValidator &) = delete;
    KeyValidator &operator=(const KeyValidator &) = delete;
    virtual ~KeyValidator();

    // The KeyCondition flags; 0 when every condition is met.
    int getConditions() const;

    // None of NotActive, NotActiveMonth, NotActiveDay, NotActiveNow; and its negation.
    bool active() const;
    bool inactive() const;

    // HasExpiredDate; ViewPermissionDenied.
    bool expired() const;
    bool viewPermissionDenied() const;

    // Not expired, not viewPermissionDenied and not inactive. SessionExpired does not count: a
    // listed key whose session duration has run out is still enabled.
    bool valid() const;

protected:
    // Evaluates every condition but the view permission. The zone map (the TimeZoneDatabase's)
    // must outlive the validator.
    KeyValidator(const Record &key, const ZoneMap &zoneMap);

    // Adds ViewPermissionDenied when permission bit 0 of the key is clear.
    void checkViewPermission(const Record &key);

private:
    int m_conditions = 0;
    const ZoneMap *m_zoneMap;
};

extern template class KeyValidator<DocumentKeyReader>;
extern template class KeyValidator<FolderKeyReader>;
