/*
 * Turns the raw fields of a message into values for display and search, without changing the
 * message. Each getter reads the record afresh through get(), so later changes to the message show
 * up. Absent fields are handled in two ways: some getters test presence and return a marker, while
 * the others pass on the protobuf default.
 */
#include "library/records/messagereader.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/database/lib/nullableint.h"
#include "library/records/addresseefolder.h"
#include "library/records/recordbits.h"
#include "library/records/recordtext.h"

namespace {

// Lies outside the stored values 0 to 3, so an absent relation stays distinct from 0, a message
// without a parent.
constexpr int noParentRelation = -1;

} // namespace

MessageReader::MessageReader(const yvex::data::Message *message)
    : RecordProxy<const yvex::data::Message>(message)
{
    DORVANEL_TRACE();
}

MessageReader::~MessageReader()
{
    DORVANEL_TRACE();
}

const yvex::data::Message *MessageReader::get() const
{
    DORVANEL_TRACE();
    return record();
}

int MessageReader::getMessageId() const
{
    DORVANEL_TRACE();
    // The presence test is needed because protobuf returns 0 for an absent number, which would
    // look like an id.
    return get()->has_message_id() ? get()->message_id() : NullableInt::null;
}

int MessageReader::getUserId() const
{
    DORVANEL_TRACE();
    return get()->has_message_user_id() ? get()->message_user_id() : NullableInt::null;
}

int MessageReader::getFolderId() const
{
    DORVANEL_TRACE();
    // Presence is not tested here, so an absent folder gives 0, unlike the INT_MIN of
    // getSenderMessageFolderId.
    return get()->message_user_is_recipient() ? get()->message_user_message_folder_id()
                                              : get()->message_folder_id();
}

int MessageReader::getParentRelation() const
{
    DORVANEL_TRACE();
    return get()->has_message_parent_relation() ? get()->message_parent_relation()
                                                : noParentRelation;
}

std::string MessageReader::getSubject() const
{
    DORVANEL_TRACE();
    return get()->message_subject();
}

std::string MessageReader::getCreationDate() const
{
    DORVANEL_TRACE();
    return formatIsoUtcTimestamp(parseTimestamp(get()->message_creation_date()));
}

std::string MessageReader::getModificationDate() const
{
    DORVANEL_TRACE();
    return formatIsoUtcTimestamp(parseTimestamp(get()->message_modification_date()));
}

bool MessageReader::hasPermission(int n) const
{
    DORVANEL_TRACE();
    // Without a descriptor protobuf supplies the default one, whose permissions are 0, so each
    // valid position reads as false; a bad position still throws.
    return records::testBit(get()->message_security_descriptor().permissions(), n,
                            records::narrowWidth);
}

yvex::data::User MessageReader::getSender() const
{
    DORVANEL_TRACE();
    // Returned by value, so the result stays usable after the message is gone.
    return get()->message_sender();
}

std::string MessageReader::getSenderName() const
{
    DORVANEL_TRACE();
    const yvex::data::User &sender = get()->message_sender();
    return formatFullNameLastFirst(sender.user_last_name(), sender.user_first_name(),
                                   sender.user_middle_name());
}

int MessageReader::getSenderMessageFolderId() const
{
    DORVANEL_TRACE();
    return records::addresseeFolder(get()->message_sender());
}
