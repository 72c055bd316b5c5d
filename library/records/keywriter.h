#pragma once

#include <string>

#include "library/records/keyreader.h"
#include "library/records/keytraits.h"
#include "library/records/recordproxy.h"
#include "securitydescriptor3.pb.h"

// Typed writing of a key (document key or folder key) and of its security descriptor D, the part
// that DocumentKeyWriter and FolderKeyWriter share. Each setter creates D, or the key's User, as
// an empty record when it is absent and then sets its one field.
//
// Bit setters check the position first and throw std::out_of_range "invalid bitset position"
// before anything is created. Where a setter works on a 64-bit copy (a document key's month,
// weekday and permission setters), a result that does not fit in 32 unsigned bits throws
// std::overflow_error "bitset overflow" after D was created; the field keeps its value.
template <typename Traits> class KeyWriter : public RecordProxy<typename Traits::Record>
{
public:
    using Record = typename Traits::Record;

    ~KeyWriter() override;

    // Replaces the whole key with a copy of the reader's key (nothing when both wrap the same key).
    void copyFrom(const KeyReader<Traits> &reader);

    // Bit n (0 to 31) of D.active; 32-bit, never overflows. Bit 0 switches the key on.
    void setActiveBit(int n, bool value);

    // The allowed months and weekdays: bits 1 to 12 and 13 to 19 of D.active.
    void setActiveInJanuary(bool value);
    void setActiveInFebruary(bool value);
    void setActiveInMarch(bool value);
    void setActiveInApril(bool value);
    void setActiveInMay(bool value);
    void setActiveInJune(bool value);
    void setActiveInJuly(bool value);
    void setActiveInAugust(bool value);
    void setActiveInSeptember(bool value);
    void setActiveInOctober(bool value);
    void setActiveInNovember(bool value);
    void setActiveInDecember(bool value);
    void setActiveOnSunday(bool value);
    void setActiveOnMonday(bool value);
    void setActiveOnTuesday(bool value);
    void setActiveOnWednesday(bool value);
    void setActiveOnThursday(bool value);
    void setActiveOnFriday(bool value);
    void setActiveOnSaturday(bool value);

    // Stored unchanged.
    void setActiveRegion(const std::string &region);
    void setActiveFrom(const std::string &from);
    void setActiveTo(const std::string &to);
    void setSessionDuration(int seconds);
    void setExpirationAction(int action);
    void setDescription(const std::string &description);
    void setProperties(int properties);

    // The passcode verifier, or the empty text for no passcode.
    void setPasscode(const std::string &verifier);

    // Permission bit n of D.permissions: 0 to 63 on a document key (overflowing beyond 32 bits),
    // 0 to 31 on a folder key (never overflowing).
    void setPermission(int n, bool value);

    // A document key stores both dates in the server's timestamp form (the empty text for a text
    // that is no timestamp); a folder key stores them as given.
    void setExpirationDate(const std::string &date);
    void setCreationDate(const std::string &date);

    // The holder's id and names, stored unchanged.
    void setUserId(int id);
    void setUserFirstName(const std::string &name);
    void setUserLastName(const std::string &name);
    void setUserMiddleName(const std::string &name);

protected:
    // The key must not be null and must outlive the writer.
    explicit KeyWriter(Record *key);

    // The key's descriptor, created empty when absent.
    yvex::data::SecurityDescriptor *descriptor() const;

private:
    // Sets or clears a month or weekday bit in the bit set of Traits::calendarWidth.
    void setCalendarBit(int n, bool value);

    // The date as the key stores it.
    static std::string storedDate(const std::string &date);
};

extern template class KeyWriter<DocumentKeyTraits>;
extern template class KeyWriter<FolderKeyTraits>;
