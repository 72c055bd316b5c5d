#pragma once

#include <string>

#include "library/records/keytraits.h"
#include "library/records/recordproxy.h"
#include "securitydescriptor3.pb.h"

// Typed reading of a key (document key or folder key) and of its security descriptor D, the part
// that DocumentKeyReader and FolderKeyReader share. Reading never creates anything: an absent
// descriptor, sub-record or field reads as false, 0 or the empty text. Texts are UTF-8 as stored.
//
// Bit positions outside the field's bit set throw std::out_of_range "invalid bitset position".
// No other getter throws: a time, date or timestamp text that cannot be converted gives the
// empty text.
template <typename Traits> class KeyReader : public RecordProxy<const typename Traits::Record>
{
public:
    using Record = typename Traits::Record;
    // The names of the key's permission bits.
    using Permission = typename Traits::Permission;

    ~KeyReader() override;

    // The wrapped key.
    const Record *get() const;

    // Bit n (0 to 31) of D.active. Bit 0 is the owner's on/off switch.
    bool isActiveBitSet(int n) const;

    // The allowed months: bits 1 (January) to 12 (December) of D.active.
    bool isActiveInJanuary() const;
    bool isActiveInFebruary() const;
    bool isActiveInMarch() const;
    bool isActiveInApril() const;
    bool isActiveInMay() const;
    bool isActiveInJune() const;
    bool isActiveInJuly() const;
    bool isActiveInAugust() const;
    bool isActiveInSeptember() const;
    bool isActiveInOctober() const;
    bool isActiveInNovember() const;
    bool isActiveInDecember() const;

    // The allowed weekdays: bits 13 (Sunday) to 19 (Saturday) of D.active.
    bool isActiveOnSunday() const;
    bool isActiveOnMonday() const;
    bool isActiveOnTuesday() const;
    bool isActiveOnWednesday() const;
    bool isActiveOnThursday() const;
    bool isActiveOnFriday() const;
    bool isActiveOnSaturday() const;

    // Any month bit, any weekday bit.
    bool hasActiveMonths() const;
    bool hasActiveDays() const;

    // The daily window: the region id of the zone it is read in, and its two ends "HH:MM:SS".
    std::string getActiveRegion() const;
    std::string getActiveFrom() const;
    std::string getActiveTo() const;

    // "01:05 PM - 05:00 PM"; empty when the hours are not restricted (both ends equal); the
    // translated "Not readable" when the ends differ and one is not a time of day (the validator
    // then never lets the key open). See records::activeHoursText.
    std::string getActiveHoursText() const;

    // D.session_duration in seconds; 0 or less means unlimited.
    int getSessionDuration() const;

    // "2 hours", "1 hour", "90 minutes", "1 minute", "0 minutes"; empty for 0 or less.
    std::string getSessionDurationText() const;

    // D.expiration_date as stored (UTC server timestamp text).
    std::string getExpirationDate() const;

    // The expiration date in the machine's local time, "%Y-%m-%d %H:%M:%S" (a document key adds a
    // six-digit fraction when it is not zero). Empty when the text is empty or not a valid
    // timestamp, for the open bounds (any time on 1400-01-01, "expired", or on 9999-12-31, "never
    // expires"), which are recognised before any conversion so that no zone shifts them into a
    // date, and for an instant the local-time conversion cannot handle.
    std::string getExpirationDateText() const;

    // D.password: the passcode verifier, empty when the key has no passcode.
    std::string getPasscode() const;

    // Permission bit n of D.permissions: 0 to 63 on a document key (bits 32 to 63 are set only
    // for a negative value), 0 to 31 on a folder key.
    bool hasPermission(int n) const;

    // True when no meaningful permission bit is set: bits 0 to 11 on a document key, 0 to 6 on a
    // folder key.
    bool hasNoPermissions() const;

    // The holder's name "first middle last" or "first last"; the holder's and the owner's names
    // "last, first middle" or "last, first". Empty when the first or the last name is empty.
    std::string getUserFullName() const;
    std::string getUserFullNameLastFirst() const;
    std::string getOwnerFullNameLastFirst() const;

protected:
    // The key must not be null and must outlive the reader.
    explicit KeyReader(const Record *key);

    // The key's descriptor, or the default instance when it is absent.
    const yvex::data::SecurityDescriptor &descriptor() const;
};

extern template class KeyReader<DocumentKeyTraits>;
extern template class KeyReader<FolderKeyTraits>;
