#pragma once

#include <string>

#include "user3.pb.h"

// The display names of a User. A name counts when its field is present in the record, even with
// an empty text: a present but empty middle name still gives the three-part form (two blanks).
// This differs from the key readers and formatFullNameLastFirst, which test for non-empty text.
class UserReader final
{
public:
    // The user must not be null and must outlive the reader.
    explicit UserReader(const yvex::data::User *user);
    ~UserReader();

    // "first middle last", or "first last" without a middle name; the empty text unless the
    // first and the last name are present.
    std::string getFullName() const;

    // "last, first middle", or "last, first" without a middle name; the empty text unless the
    // first and the last name are present.
    std::string getFullNameLastFirst() const;

private:
    // Both fields present.
    bool hasFirstAndLastName() const;
    // The middle name when its field is present, else null.
    const std::string *middleName() const;

    const yvex::data::User *m_user;
};
