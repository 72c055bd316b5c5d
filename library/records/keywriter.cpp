/*
 * Changes a key in place, with one body of code for both key kinds: the member pointers and
 * constants in Traits select the fields and the rules that differ. Setters for the access rules go
 * through descriptor(), which creates the descriptor on first use; the others reach the key's own
 * fields or its User directly. Bit setters read the whole field, change one bit and write the
 * field back, so the other bits survive. The setters may run in any order, but copyFrom replaces
 * everything and so has to come before them.
 */
#include "library/records/keywriter.h"

#include "library/common/trace.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"

template <typename Traits> KeyWriter<Traits>::KeyWriter(Record *key) : RecordProxy<Record>(key)
{
    DORVANEL_TRACE();
}

template <typename Traits> KeyWriter<Traits>::~KeyWriter()
{
    DORVANEL_TRACE();
}

// Merely calling this adds an empty descriptor to a key that has none, so use a KeyReader where
// the key must stay unchanged. The key owns the returned record.
template <typename Traits> yvex::data::SecurityDescriptor *KeyWriter<Traits>::descriptor() const
{
    DORVANEL_TRACE();
    // The accessor is called through a member pointer; the parentheses around ->* are required
    // because a call binds tighter.
    return (this->record()->*Traits::mutableDescriptor)();
}

// For a document key the text read back later can differ from the one passed in, so compare stored
// dates only with stored dates.
template <typename Traits> std::string KeyWriter<Traits>::storedDate(const std::string &date)
{
    DORVANEL_TRACE();
    return Traits::normalizesDates ? records::normalizedTimestamp(date) : date;
}

// Fields that are absent in the reader's key are cleared here too; nothing is merged.
template <typename Traits> void KeyWriter<Traits>::copyFrom(const KeyReader<Traits> &reader)
{
    DORVANEL_TRACE();
    if (reader.get() != this->record())
        this->record()->CopyFrom(*reader.get());
}

template <typename Traits> void KeyWriter<Traits>::setActiveBit(int n, bool value)
{
    DORVANEL_TRACE();
    // Checked before descriptor() runs, so that a bad position does not leave a new empty
    // descriptor behind.
    records::checkBitPosition(n, records::narrowWidth);
    yvex::data::SecurityDescriptor *target = descriptor();
    target->set_active(records::withBit(target->active(), n, value, records::narrowWidth));
}

// Needs no position check because its callers pass only the named bits 1 to 19, which fit both
// widths.
template <typename Traits> void KeyWriter<Traits>::setCalendarBit(int n, bool value)
{
    DORVANEL_TRACE();
    yvex::data::SecurityDescriptor *target = descriptor();
    // With active at 1, setting March (bit 3) gives 1 + 8 = 9. With active at -1 the 64-bit copy
    // of a document key has bits 32 to 63 set, so even clearing a month throws, before set_active
    // runs; a folder key takes the same change.
    target->set_active(records::withBit(target->active(), n, value, Traits::calendarWidth));
}

// The month and weekday setters differ only in the bit they name. None of them clears another, so
// allowing a single month means clearing the rest. The validator wants the switch, the month and
// the weekday together: a key usable only on Wednesdays in May has 1 + 32 + 65536 = 65569 in
// active.
template <typename Traits> void KeyWriter<Traits>::setActiveInJanuary(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::January, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInFebruary(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::February, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInMarch(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::March, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInApril(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::April, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInMay(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::May, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInJune(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::June, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInJuly(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::July, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInAugust(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::August, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInSeptember(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::September, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInOctober(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::October, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInNovember(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::November, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveInDecember(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::December, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnSunday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Sunday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnMonday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Monday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnTuesday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Tuesday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnWednesday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Wednesday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnThursday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Thursday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnFriday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Friday, value);
}

template <typename Traits> void KeyWriter<Traits>::setActiveOnSaturday(bool value)
{
    DORVANEL_TRACE();
    setCalendarBit(records::Saturday, value);
}

// The id is not looked up here. An empty one turns the validator's check of the daily hours off,
// and an unknown one makes it read them as UTC.
template <typename Traits> void KeyWriter<Traits>::setActiveRegion(const std::string &region)
{
    DORVANEL_TRACE();
    descriptor()->set_active_region(region);
}

template <typename Traits> void KeyWriter<Traits>::setActiveFrom(const std::string &from)
{
    DORVANEL_TRACE();
    descriptor()->set_active_from(from);
}

// The validator places both ends on the same date, so 22:00:00 to 06:00:00 does not span midnight
// but keeps the key closed all day. Equal ends lift the restriction.
template <typename Traits> void KeyWriter<Traits>::setActiveTo(const std::string &to)
{
    DORVANEL_TRACE();
    descriptor()->set_active_to(to);
}

template <typename Traits> void KeyWriter<Traits>::setSessionDuration(int seconds)
{
    DORVANEL_TRACE();
    descriptor()->set_session_duration(seconds);
}

template <typename Traits> void KeyWriter<Traits>::setExpirationAction(int action)
{
    DORVANEL_TRACE();
    descriptor()->set_expiration_action(action);
}

template <typename Traits> void KeyWriter<Traits>::setDescription(const std::string &description)
{
    DORVANEL_TRACE();
    *(this->record()->*Traits::mutableDescription)() = description;
}

template <typename Traits> void KeyWriter<Traits>::setProperties(int properties)
{
    DORVANEL_TRACE();
    (this->record()->*Traits::setPropertiesField)(properties);
}

// Nothing is hashed or checked here; the caller must pass the finished verifier, not the passcode
// as typed.
template <typename Traits> void KeyWriter<Traits>::setPasscode(const std::string &verifier)
{
    DORVANEL_TRACE();
    descriptor()->set_password(verifier);
}

template <typename Traits> void KeyWriter<Traits>::setPermission(int n, bool value)
{
    DORVANEL_TRACE();
    // Position 40 passes this check on a document key and fails it on a folder key.
    records::checkBitPosition(n, Traits::permissionWidth);
    yvex::data::SecurityDescriptor *target = descriptor();
    // The new value is computed before it is stored, so an overflow leaves the field as it was.
    // Permissions 1 with bit 2 set become 5; setting bit 40 of a document key throws, since the
    // result needs more than 32 bits.
    target->set_permissions(
        records::withBit(target->permissions(), n, value, Traits::permissionWidth));
}

// A text that is no date does not lift the limit: the validator counts a missing or unreadable
// expiration date as expired.
template <typename Traits> void KeyWriter<Traits>::setExpirationDate(const std::string &date)
{
    DORVANEL_TRACE();
    descriptor()->set_expiration_date(storedDate(date));
}

template <typename Traits> void KeyWriter<Traits>::setCreationDate(const std::string &date)
{
    DORVANEL_TRACE();
    *(this->record()->*Traits::mutableCreationDate)() = storedDate(date);
}

// The id and the names are independent fields; changing the id does not refresh the names, so set
// them together when the holder changes.
template <typename Traits> void KeyWriter<Traits>::setUserId(int id)
{
    DORVANEL_TRACE();
    (this->record()->*Traits::mutableUser)()->set_user_id(id);
}

template <typename Traits> void KeyWriter<Traits>::setUserFirstName(const std::string &name)
{
    DORVANEL_TRACE();
    (this->record()->*Traits::mutableUser)()->set_user_first_name(name);
}

template <typename Traits> void KeyWriter<Traits>::setUserLastName(const std::string &name)
{
    DORVANEL_TRACE();
    (this->record()->*Traits::mutableUser)()->set_user_last_name(name);
}

template <typename Traits> void KeyWriter<Traits>::setUserMiddleName(const std::string &name)
{
    DORVANEL_TRACE();
    (this->record()->*Traits::mutableUser)()->set_user_middle_name(name);
}

// Every method is compiled for both kinds here, so a member added to one traits struct and used
// above must exist in the other as well.
template class KeyWriter<DocumentKeyTraits>;
template class KeyWriter<FolderKeyTraits>;
