/*
 * Builds a user's display names straight from the record it points to, copying nothing beforehand.
 * Both getters require the first and last names, then hand the optional middle name to the shared
 * joiners as a pointer.
 */
#include "library/records/userreader.h"

#include "library/common/trace.h"
#include "library/records/recordtext.h"

UserReader::UserReader(const yvex::data::User *user) : m_user(user)
{
    DORVANEL_TRACE();
}

UserReader::~UserReader()
{
    DORVANEL_TRACE();
}

std::string UserReader::getFullName() const
{
    DORVANEL_TRACE();
    // An unset protobuf string reads as empty text, so without this test a partial name would be
    // joined.
    if (!hasFirstAndLastName())
        return {};
    return records::joinFullName(m_user->user_first_name(), middleName(), m_user->user_last_name());
}

std::string UserReader::getFullNameLastFirst() const
{
    DORVANEL_TRACE();
    if (!hasFirstAndLastName())
        return {};
    return records::joinFullNameLastFirst(m_user->user_last_name(), m_user->user_first_name(),
                                          middleName());
}

bool UserReader::hasFirstAndLastName() const
{
    DORVANEL_TRACE();
    return m_user->has_user_first_name() && m_user->has_user_last_name();
}

const std::string *UserReader::middleName() const
{
    DORVANEL_TRACE();
    // The pointer leads into the record itself, so it must be used before the record changes.
    return m_user->has_user_middle_name() ? &m_user->user_middle_name() : nullptr;
}
