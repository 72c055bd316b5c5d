/*
 * Tells whether a named permission is set in a descriptor. The enumerator's type selects the
 * overload, which names the kind, and the kind supplies the width for records::testBit.
 */
#include "library/records/permissionreader.h"

#include "library/common/trace.h"

namespace {

// Kind cannot be deduced from an argument of type Kind::Bit, so each caller has to name it.
template <typename Kind>
bool has(const yvex::data::SecurityDescriptor &descriptor, typename Kind::Bit bit)
{
    return records::testBit(descriptor.permissions(), bit, Kind::width);
}

} // namespace

PermissionReader::PermissionReader(const yvex::data::SecurityDescriptor *descriptor)
    : RecordProxy<const yvex::data::SecurityDescriptor>(descriptor)
{
    DORVANEL_TRACE();
}

PermissionReader::~PermissionReader()
{
    DORVANEL_TRACE();
}

bool PermissionReader::hasPermission(records::DocumentPermission::Bit bit) const
{
    DORVANEL_TRACE();
    return has<records::DocumentPermission>(*record(), bit);
}

bool PermissionReader::hasPermission(records::FolderPermission::Bit bit) const
{
    DORVANEL_TRACE();
    return has<records::FolderPermission>(*record(), bit);
}

bool PermissionReader::hasPermission(records::MessagePermission::Bit bit) const
{
    DORVANEL_TRACE();
    return has<records::MessagePermission>(*record(), bit);
}
