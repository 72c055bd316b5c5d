/*
 * Changes one named permission in a descriptor and keeps the other bits. The enumerator's type
 * selects the overload, and its kind supplies the width for records::withBit.
 */
#include "library/records/permissionwriter.h"

#include "library/common/trace.h"

namespace {

template <typename Kind>
void set(yvex::data::SecurityDescriptor &descriptor, typename Kind::Bit bit, bool value)
{
    // The new value is complete before the field is touched, so a throw stores nothing. Setting a
    // document's Print on 1 stores 1 + 2048 = 2049.
    descriptor.set_permissions(records::withBit(descriptor.permissions(), bit, value, Kind::width));
}

} // namespace

PermissionWriter::PermissionWriter(yvex::data::SecurityDescriptor *descriptor)
    : RecordProxy<yvex::data::SecurityDescriptor>(descriptor)
{
    DORVANEL_TRACE();
}

PermissionWriter::~PermissionWriter()
{
    DORVANEL_TRACE();
}

void PermissionWriter::setPermission(records::DocumentPermission::Bit bit, bool value)
{
    DORVANEL_TRACE();
    set<records::DocumentPermission>(*record(), bit, value);
}

void PermissionWriter::setPermission(records::FolderPermission::Bit bit, bool value)
{
    DORVANEL_TRACE();
    set<records::FolderPermission>(*record(), bit, value);
}

void PermissionWriter::setPermission(records::MessagePermission::Bit bit, bool value)
{
    DORVANEL_TRACE();
    set<records::MessagePermission>(*record(), bit, value);
}
