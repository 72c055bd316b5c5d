#pragma once

#include "library/records/recordproxy.h"
#include "securitydescriptor3.pb.h"

// The base of the security descriptor writer: a non-owning pointer to the descriptor.
using SecurityDescriptorProxy = RecordProxy<yvex::data::SecurityDescriptor>;

// Fills a security descriptor with the defaults of a type:
//
// - 0: nothing is written.
// - any other type first writes active_region, active_from, active_to and password empty,
//   audits, session_duration and expiration_action 0;
// - 1 (everything allowed) then writes active and permissions 0xFFFF (the active bit, all twelve
//   months, Sunday to Tuesday; permission bits 0 to 15) and expiration_date
//   "9999-12-31 00:00:00" (never expires);
// - 2 (nothing allowed) then writes active and permissions 0 and expiration_date
//   "1400-01-01 00:00:00" (expired);
// - other types stop after the common part, leaving active, permissions and expiration_date.
//
// Single fields are changed through the key and message writers.
class SecurityDescriptorWriter final : public SecurityDescriptorProxy
{
public:
    // The descriptor must not be null and must outlive the writer.
    SecurityDescriptorWriter(yvex::data::SecurityDescriptor *descriptor, int type);
    ~SecurityDescriptorWriter() override;
};

// Writes every field of the descriptor of a new folder (a document folder or a message folder):
// active (the switch alone, no month or weekday limit), active_region empty, active_from and
// active_to "00:00:00" (no hours), audits 0, password empty, permissions 0, session_duration 0,
// expiration_date "9999-12-31 00:00:00" (never expires) and expiration_action 0.
void writeNewFolderDescriptor(yvex::data::SecurityDescriptor *descriptor);
