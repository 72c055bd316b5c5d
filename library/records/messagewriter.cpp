/*
 * Completes a message in place: both constructors end in the fill, which tests whether a field is
 * present, not what it holds, so a 0 or an empty text set by the caller is kept. The setters
 * afterwards overwrite the same record whether the fill wrote the field or not. No state is held
 * besides the base class's pointer, so each change is in the caller's message at once.
 */
#include "library/records/messagewriter.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/database/lib/nullableint.h"
#include "library/services/timezonedatabase.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"
#include "library/records/utcclock.h"

namespace {

// One above the null value: a message that answers no other.
constexpr int noParent = NullableInt::null + 1;

// The descriptor of a new message: active without calendar limits, no hours, nothing permitted,
// never expiring. Only absent fields are written.
void fillDescriptor(yvex::data::SecurityDescriptor *descriptor)
{
    if (!descriptor->has_active())
        descriptor->set_active(1);
    if (!descriptor->has_active_region())
        descriptor->set_active_region(TimeZoneDatabase::instance()->region());
    // readActiveHours compares the two texts before it parses them, so equal texts never become a
    // window. Each end is filled on its own: a given start of "08:00:00" with no end becomes a
    // window from 08:00 to midnight.
    if (!descriptor->has_active_from())
        descriptor->set_active_from("00:00:00");
    if (!descriptor->has_active_to())
        descriptor->set_active_to("00:00:00");
    if (!descriptor->has_audits())
        descriptor->set_audits(0);
    if (!descriptor->has_password())
        descriptor->set_password(std::string());
    if (!descriptor->has_permissions())
        descriptor->set_permissions(0);
    if (!descriptor->has_session_duration())
        descriptor->set_session_duration(0);
    // Normalized so that the text has the form formatTimestamp gives the message's own dates.
    if (!descriptor->has_expiration_date())
        descriptor->set_expiration_date(records::normalizedTimestamp("9999-12-31 00:00:00"));
    if (!descriptor->has_expiration_action())
        descriptor->set_expiration_action(0);
}

} // namespace

MessageWriter::MessageWriter(yvex::data::Message *message)
    : RecordProxy<yvex::data::Message>(message)
{
    DORVANEL_TRACE();
    fill();
}

MessageWriter::MessageWriter(yvex::data::Message *message, const yvex::data::User &sender)
    : RecordProxy<yvex::data::Message>(message)
{
    DORVANEL_TRACE();
    message->mutable_message_sender()->CopyFrom(sender);
    // Has to come before fill(), which would store the null value and so make the id count as
    // present.
    if (!message->has_message_user_id())
        message->set_message_user_id(sender.user_id());
    fill();
}

MessageWriter::~MessageWriter()
{
    DORVANEL_TRACE();
}

void MessageWriter::fill()
{
    DORVANEL_TRACE();
    yvex::data::Message *message = record();
    if (!message->has_message_id())
        message->set_message_id(NullableInt::null);
    if (!message->has_message_user_id())
        message->set_message_user_id(NullableInt::null);
    // One folder id of either kind is enough to skip this: a recipient's copy that has only
    // message_folder_id keeps it and gets no null in the other field.
    if (!message->has_message_folder_id() && !message->has_message_user_message_folder_id())
        setFolderId(NullableInt::null);
    if (!message->has_message_parent_id())
        message->set_message_parent_id(noParent);
    if (!message->has_message_parent_relation())
        message->set_message_parent_relation(0);
    if (!message->has_message_subject())
        message->set_message_subject(std::string());
    if (!message->has_message_description())
        message->set_message_description(std::string());
    if (!message->has_message_properties())
        message->set_message_properties(0);
    if (!message->has_message_creation_date())
        message->set_message_creation_date(formatTimestamp(UtcClock::now()));
    if (!message->has_message_modification_date())
        message->set_message_modification_date(formatTimestamp(UtcClock::now()));
    if (!message->has_message_body())
        message->set_message_body(std::string());
    if (!message->has_message_body_format())
        message->set_message_body_format(0);
    fillDescriptor(message->mutable_message_security_descriptor());
}

void MessageWriter::setFolderId(int id)
{
    DORVANEL_TRACE();
    // The flag is read at each call, the one from fill() included, so it must be set on the
    // message beforehand. The folder field not chosen keeps what it holds.
    if (record()->message_user_is_recipient())
        record()->set_message_user_message_folder_id(id);
    else
        record()->set_message_folder_id(id);
}

void MessageWriter::setParentId(int id)
{
    DORVANEL_TRACE();
    record()->set_message_parent_id(id);
}

void MessageWriter::setParentRelation(int relation)
{
    DORVANEL_TRACE();
    record()->set_message_parent_relation(relation);
}

void MessageWriter::setSubject(const std::string &subject)
{
    DORVANEL_TRACE();
    record()->set_message_subject(subject);
}

void MessageWriter::setUserId(int id)
{
    DORVANEL_TRACE();
    record()->set_message_user_id(id);
}

void MessageWriter::setPermission(int n, bool value)
{
    DORVANEL_TRACE();
    // withBit makes the same check, but by then the mutable call below would have created a
    // missing descriptor; checking first leaves the message untouched.
    records::checkBitPosition(n, records::narrowWidth);
    yvex::data::SecurityDescriptor *descriptor = record()->mutable_message_security_descriptor();
    // With permissions 1, setting bit 8 stores 1 + 256 = 257.
    descriptor->set_permissions(
        records::withBit(descriptor->permissions(), n, value, records::narrowWidth));
}
