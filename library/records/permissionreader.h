#pragma once

#include "library/records/permissions.h"
#include "library/records/recordproxy.h"
#include "securitydescriptor3.pb.h"

// Reads the permission bits of a bare security descriptor (a document's, a message's, or a
// key's taken out of its key) as the kind of the named bit says: a document bit in the 64-bit
// set that a document key reader uses, a folder or message bit in the 32-bit set. An absent
// field reads as no permission. Built on the stack around a descriptor the caller owns.
class PermissionReader final : public RecordProxy<const yvex::data::SecurityDescriptor>
{
public:
    // The descriptor must not be null and must outlive the reader.
    explicit PermissionReader(const yvex::data::SecurityDescriptor *descriptor);
    ~PermissionReader() override;

    bool hasPermission(records::DocumentPermission::Bit bit) const;
    bool hasPermission(records::FolderPermission::Bit bit) const;
    bool hasPermission(records::MessagePermission::Bit bit) const;
};
