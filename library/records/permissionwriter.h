#pragma once

#include "library/records/permissions.h"
#include "library/records/recordproxy.h"
#include "securitydescriptor3.pb.h"

// Sets or clears the permission bits of a bare security descriptor, as the key and message
// writers do for the kind of the named bit: a document bit on a 64-bit copy of the value, which
// throws std::overflow_error "bitset overflow" when the stored value is negative (the field then
// keeps its value); a folder or message bit on the 32-bit value, which never fails. An absent
// field counts as 0 and is created. Built on the stack around a descriptor the caller owns.
class PermissionWriter final : public RecordProxy<yvex::data::SecurityDescriptor>
{
public:
    // The descriptor must not be null and must outlive the writer.
    explicit PermissionWriter(yvex::data::SecurityDescriptor *descriptor);
    ~PermissionWriter() override;

    void setPermission(records::DocumentPermission::Bit bit, bool value);
    void setPermission(records::FolderPermission::Bit bit, bool value);
    void setPermission(records::MessagePermission::Bit bit, bool value);
};
