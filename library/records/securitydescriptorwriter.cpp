/*
 * Resets security descriptors to fixed starting values, chosen by type in the constructor or set
 * for a new folder by the free function. The constructor does all the writing and the destructor
 * only traces, so fields changed after construction keep their values.
 */
#include "library/records/securitydescriptorwriter.h"

#include "library/common/trace.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"

namespace {

constexpr int everythingAllowed = 1;
constexpr int nothingAllowed = 2;
constexpr int allBitsOfTheLowWord = 0xFFFF;

} // namespace

SecurityDescriptorWriter::SecurityDescriptorWriter(yvex::data::SecurityDescriptor *descriptor,
                                                   int type)
    : SecurityDescriptorProxy(descriptor)
{
    DORVANEL_TRACE();
    // Returns before the first setter, so a descriptor that is already filled keeps its values.
    if (type == 0)
        return;
    descriptor->set_active_region(std::string());
    // Both ends must stay equal to mean no hours: "" against "00:00:00" differs and "" is no time
    // of day, so readActiveHours would give Unreadable.
    descriptor->set_active_from(std::string());
    descriptor->set_active_to(std::string());
    descriptor->set_audits(0);
    descriptor->set_password(std::string());
    descriptor->set_session_duration(0);
    descriptor->set_expiration_action(0);
    if (type == everythingAllowed) {
        descriptor->set_active(allBitsOfTheLowWord);
        descriptor->set_permissions(allBitsOfTheLowWord);
        descriptor->set_expiration_date(records::normalizedTimestamp("9999-12-31 00:00:00"));
    } else if (type == nothingAllowed) {
        descriptor->set_active(0);
        descriptor->set_permissions(0);
        descriptor->set_expiration_date(records::normalizedTimestamp("1400-01-01 00:00:00"));
    }
}

SecurityDescriptorWriter::~SecurityDescriptorWriter()
{
    DORVANEL_TRACE();
}

void writeNewFolderDescriptor(yvex::data::SecurityDescriptor *descriptor)
{
    DORVANEL_TRACE();
    // Starting from 0 leaves every bit but the switch clear, unlike the 0xFFFF of type 1.
    descriptor->set_active(records::withBit(0, records::ActiveSwitch, true, records::narrowWidth));
    descriptor->set_active_region(std::string());
    descriptor->set_active_from("00:00:00");
    descriptor->set_active_to("00:00:00");
    descriptor->set_audits(0);
    descriptor->set_password(std::string());
    descriptor->set_permissions(0);
    descriptor->set_session_duration(0);
    // Already in the form normalizedTimestamp gives, so it matches the text type 1 writes.
    descriptor->set_expiration_date("9999-12-31 00:00:00");
    descriptor->set_expiration_action(0);
}
