/*
 * Turns a missing folder into the null and accepts that null back, so both functions agree on it.
 */
#include "library/records/addresseefolder.h"

#include "library/database/lib/nullableint.h"

namespace records {

std::int32_t addresseeFolder(const yvex::data::User &user)
{
    // Without the has check, an absent folder would read as the field's default and not as the
    // null.
    return user.has_user_message_folder_id() ? user.user_message_folder_id() : NullableInt::null;
}

bool fileable(std::int32_t folder)
{
    // So 7 and INT_MIN pass, while 0 and -3 do not.
    return folder > 0 || folder == NullableInt::null;
}

} // namespace records
