/*
 * Implements the getters that document and folder keys share. Traits supplies what differs:
 * pointers to the accessors of the descriptor, the user and the owner, the width and last bit of
 * the permissions, and the form of the expiration text. Calls run through get() to the caller's
 * key, for most getters by way of descriptor(), and no result is kept between calls. The raw
 * getters return stored values, and the text getters build on them.
 */
#include "library/records/keyreader.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"

template <typename Traits>
KeyReader<Traits>::KeyReader(const Record *key) : RecordProxy<const Record>(key)
{
    DORVANEL_TRACE();
}

template <typename Traits> KeyReader<Traits>::~KeyReader()
{
    DORVANEL_TRACE();
}

template <typename Traits> const typename KeyReader<Traits>::Record *KeyReader<Traits>::get() const
{
    DORVANEL_TRACE();
    // The this-> is needed: record() comes from a base that depends on Traits, where a bare name
    // would not be looked up.
    return this->record();
}

template <typename Traits>
const yvex::data::SecurityDescriptor &KeyReader<Traits>::descriptor() const
{
    DORVANEL_TRACE();
    // Calls the generated accessor through a member pointer, since each key type has its own. A
    // key without a descriptor yields protobuf's default instance, so the getters then read
    // defaults and need no null check. The reference points into the key, so it is good only while
    // the key is.
    return (get()->*Traits::descriptor)();
}

// The month and weekday getters all come down to this test; n is a bit position in the active
// field, not a mask.
template <typename Traits> bool KeyReader<Traits>::isActiveBitSet(int n) const
{
    DORVANEL_TRACE();
    // The width is the narrow one for both key types; only the permissions take theirs from
    // Traits.
    return records::testBit(descriptor().active(), n, records::narrowWidth);
}

// This getter and the other month getters report just their own bit: neither the active switch nor
// today's date is looked at.
template <typename Traits> bool KeyReader<Traits>::isActiveInJanuary() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::January);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInFebruary() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::February);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInMarch() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::March);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInApril() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::April);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInMay() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::May);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInJune() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::June);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInJuly() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::July);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInAugust() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::August);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInSeptember() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::September);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInOctober() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::October);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInNovember() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::November);
}

template <typename Traits> bool KeyReader<Traits>::isActiveInDecember() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::December);
}

// The weekday bits lie in the same active field as the months, so a writer of one group must leave
// the other alone.
template <typename Traits> bool KeyReader<Traits>::isActiveOnSunday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Sunday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnMonday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Monday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnTuesday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Tuesday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnWednesday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Wednesday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnThursday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Thursday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnFriday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Friday);
}

template <typename Traits> bool KeyReader<Traits>::isActiveOnSaturday() const
{
    DORVANEL_TRACE();
    return isActiveBitSet(records::Saturday);
}

template <typename Traits> bool KeyReader<Traits>::hasActiveMonths() const
{
    DORVANEL_TRACE();
    // January and December are passed as the ends of a bit range, so the month bits must stay
    // adjacent, with no other flag between them.
    return records::anyBitSet(descriptor().active(), records::January, records::December);
}

template <typename Traits> bool KeyReader<Traits>::hasActiveDays() const
{
    DORVANEL_TRACE();
    // The week is taken from Sunday to Saturday, and its bits must lie in that order without gaps.
    return records::anyBitSet(descriptor().active(), records::Sunday, records::Saturday);
}

template <typename Traits> std::string KeyReader<Traits>::getActiveRegion() const
{
    DORVANEL_TRACE();
    return descriptor().active_region();
}

template <typename Traits> std::string KeyReader<Traits>::getActiveFrom() const
{
    DORVANEL_TRACE();
    // The stored text as it is; the region is a separate field and is not applied here.
    return descriptor().active_from();
}

template <typename Traits> std::string KeyReader<Traits>::getActiveTo() const
{
    DORVANEL_TRACE();
    return descriptor().active_to();
}

template <typename Traits> std::string KeyReader<Traits>::getActiveHoursText() const
{
    DORVANEL_TRACE();
    return records::activeHoursText(getActiveFrom(), getActiveTo());
}

template <typename Traits> int KeyReader<Traits>::getSessionDuration() const
{
    DORVANEL_TRACE();
    // There is no has check, so an absent duration reads as the field's default and not as the
    // null.
    return descriptor().session_duration();
}

template <typename Traits> std::string KeyReader<Traits>::getSessionDurationText() const
{
    DORVANEL_TRACE();
    return records::sessionDurationText(getSessionDuration());
}

template <typename Traits> std::string KeyReader<Traits>::getExpirationDate() const
{
    DORVANEL_TRACE();
    // The stored text, limit dates included; getExpirationDateText is the one that interprets it.
    return descriptor().expiration_date();
}

// Gives an empty text in three cases: nothing stored, the minimum date and the maximum date. Any
// other date is parsed and formatted for display.
template <typename Traits> std::string KeyReader<Traits>::getExpirationDateText() const
{
    DORVANEL_TRACE();
    const std::string stored = getExpirationDate();
    // Tested before parsing, so that parseTimestamp is not handed an empty text.
    if (stored.empty())
        return {};
    const boost::posix_time::ptime time = parseTimestamp(stored);
    // A limit date thus looks the same as no date; a caller that must tell them apart needs
    // getExpirationDate.
    if (isMinimumDate(time) || isMaximumDate(time))
        return {};
    // Folder keys take the formatter that stops at seconds.
    return Traits::expirationFraction ? formatLocalIsoTimestamp(time)
                                      : formatLocalTimestampSeconds(time);
}

template <typename Traits> std::string KeyReader<Traits>::getPasscode() const
{
    DORVANEL_TRACE();
    // The descriptor's field is called password; the value is returned unchanged.
    return descriptor().password();
}

template <typename Traits> bool KeyReader<Traits>::hasPermission(int n) const
{
    DORVANEL_TRACE();
    // The width comes from Traits because document keys hold 64-bit permissions and folder keys
    // 32-bit ones.
    return records::testBit(descriptor().permissions(), n, Traits::permissionWidth);
}

template <typename Traits> bool KeyReader<Traits>::hasNoPermissions() const
{
    DORVANEL_TRACE();
    // Looks no higher than the last permission bit of the key type, so a key with only higher bits
    // set still counts as having none.
    return !records::anyBitSet(descriptor().permissions(), 0, Traits::lastPermissionBit);
}

template <typename Traits> std::string KeyReader<Traits>::getUserFullName() const
{
    DORVANEL_TRACE();
    const yvex::data::User &user = (get()->*Traits::user)();
    // The order here is first, middle, last, whereas formatFullNameLastFirst takes last, first,
    // middle. The arguments share one type, so a mix-up would compile unnoticed.
    return records::formatFullName(user.user_first_name(), user.user_middle_name(),
                                   user.user_last_name());
}

template <typename Traits> std::string KeyReader<Traits>::getUserFullNameLastFirst() const
{
    DORVANEL_TRACE();
    const yvex::data::User &user = (get()->*Traits::user)();
    return formatFullNameLastFirst(user.user_last_name(), user.user_first_name(),
                                   user.user_middle_name());
}

template <typename Traits> std::string KeyReader<Traits>::getOwnerFullNameLastFirst() const
{
    DORVANEL_TRACE();
    // The only difference from getUserFullNameLastFirst is the accessor, which picks the key's
    // owner and not its user.
    const yvex::data::User &owner = (get()->*Traits::owner)();
    return formatFullNameLastFirst(owner.user_last_name(), owner.user_first_name(),
                                   owner.user_middle_name());
}

// The member bodies are defined in this source, so these instantiations are what other sources
// link against. A further key type needs its own line here, or its use fails at link time.
template class KeyReader<DocumentKeyTraits>;
template class KeyReader<FolderKeyTraits>;
