/*
 * Compares two security descriptors one getter at a time, stopping at the first pair of values
 * that differs.
 */
#include "schema/securitydescriptorequality.h"

#include "library/common/trace.h"

namespace yvex::data {

bool operator==(const SecurityDescriptor &left, const SecurityDescriptor &right)
{
    DORVANEL_TRACE();
    // The generated getters read an absent field as 0 or the empty text.
    return left.active() == right.active() && left.active_region() == right.active_region() &&
           left.active_from() == right.active_from() && left.active_to() == right.active_to() &&
           left.audits() == right.audits() && left.password() == right.password() &&
           left.permissions() == right.permissions() &&
           left.session_duration() == right.session_duration() &&
           left.expiration_date() == right.expiration_date() &&
           left.expiration_action() == right.expiration_action();
}

bool operator!=(const SecurityDescriptor &left, const SecurityDescriptor &right)
{
    DORVANEL_TRACE();
    // Defined through the equality operator so that the two cannot disagree: a field added to the
    // comparison there takes effect here as well, with no second list to maintain.
    return !(left == right);
}

} // namespace yvex::data
