#pragma once

#include "securitydescriptor3.pb.h"

// Field-by-field equality of two security descriptors: active, active_region, active_from,
// active_to, audits, password, permissions, session_duration, expiration_date and
// expiration_action, in that order. An absent field counts as 0 or the empty text, so it equals a
// present 0 or a present empty text; texts compare byte by byte. The keyring windows compare a
// key's edited descriptor with the one last loaded or saved (an absent descriptor takes part as
// the default instance).
//
// Qt's meta type of SecurityDescriptor compares values with these operators where they are
// visible: include this header wherever that meta type is used (QVariant, signals).
namespace yvex::data {

bool operator==(const SecurityDescriptor &left, const SecurityDescriptor &right);
bool operator!=(const SecurityDescriptor &left, const SecurityDescriptor &right);

} // namespace yvex::data
