// Document, message and user readers and writers: the defaults that the writers fill in, the
// fields the message setters write, and the display values the readers give.

#include <climits>
#include <string>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "library/services/timezonedatabase.h"
#include "library/records/documentreader.h"
#include "library/records/documentwriter.h"
#include "library/records/messagereader.h"
#include "library/records/messagewriter.h"
#include "schema/securitydescriptorequality.h"
#include "library/records/securitydescriptorwriter.h"
#include "library/records/userreader.h"
#include "library/records/utcclock.h"

namespace {

using boost::posix_time::time_from_string;

// Every test reads a fixed "now".
class FixedClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source is installed through a static call and is therefore shared state. With it
        // fixed, the tests can compare the dates that the writers fill in against literal text,
        // down to the microsecond.
        UtcClock::setSource([] { return time_from_string("2024-03-05 14:07:09.250000"); });
    }
    // Replaces the fixed source with an empty function after each test; without this the fixed
    // time would stay installed for tests that run later in the same process.
    void TearDown() override { UtcClock::setSource({}); }
};

// The constructor of DocumentWriter does the work in these tests: no method is called on the
// writer afterwards, and the second argument chooses how the document and its descriptor are
// filled.
class DocumentWriterTest : public FixedClock
{
};

TEST_F(DocumentWriterTest, Type1FillsTheDefaultsAndAnOpenDescriptor)
{
    yvex::data::Document document;
    // Name and id are set beforehand to show that type 1 overwrites what the document holds: "old"
    // becomes "" and 9 becomes INT_MIN. MessageWriter, tested below, keeps such values instead.
    document.set_document_name("old");
    document.set_document_id(9);
    const DocumentWriter writer(&document, 1);
    EXPECT_EQ(document.document_id(), INT_MIN);
    EXPECT_EQ(document.document_user_id(), INT_MIN);
    EXPECT_EQ(document.document_folder_id(), INT_MIN);
    // The getter returns "" for an absent name as well, so presence is checked separately. The
    // same holds for the other has_ checks here.
    EXPECT_TRUE(document.has_document_name());
    EXPECT_EQ(document.document_name(), "");
    EXPECT_TRUE(document.has_document_description());
    EXPECT_TRUE(document.has_document_properties());
    EXPECT_EQ(document.document_creation_date(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(document.document_modification_date(), document.document_creation_date());
    EXPECT_TRUE(document.has_document_body());
    EXPECT_TRUE(document.has_document_body_format());

    // The expected descriptor comes from SecurityDescriptorWriter with the same type number, which
    // ties type 1 of a document to type 1 of a descriptor.
    yvex::data::SecurityDescriptor open;
    const SecurityDescriptorWriter openWriter(&open, 1);
    // This operator counts an absent field as equal to zero or empty text, so the line compares
    // values and not presence.
    EXPECT_TRUE(document.document_security_descriptor() == open);
    // Pinned as a literal because the comparison above has the writer on both sides and would
    // still pass if its default date changed.
    EXPECT_EQ(document.document_security_descriptor().expiration_date(), "9999-12-31 00:00:00");
}

TEST_F(DocumentWriterTest, Type2ClosesTheDescriptor)
{
    yvex::data::Document document;
    const DocumentWriter writer(&document, 2);
    // An absent field would read as 0 too; it is the expiration date on the next line that shows
    // the descriptor was really written.
    EXPECT_EQ(document.document_security_descriptor().active(), 0);
    EXPECT_EQ(document.document_security_descriptor().expiration_date(), "1400-01-01 00:00:00");
}

TEST_F(DocumentWriterTest, OtherTypesLeaveTheNewDescriptorEmpty)
{
    yvex::data::Document document;
    const DocumentWriter writer(&document, 3);
    // An empty nested record still counts as present. Its size of 0 means that no field was set in
    // it, not even to a default, while the document's own fields are filled as for type 1.
    EXPECT_TRUE(document.has_document_security_descriptor());
    EXPECT_EQ(document.document_security_descriptor().ByteSizeLong(), 0U);
    EXPECT_EQ(document.document_id(), INT_MIN);
    EXPECT_EQ(document.document_creation_date(), "2024-03-05 14:07:09.250000");
}

TEST_F(DocumentWriterTest, Type0WritesNothing)
{
    yvex::data::Document document;
    const DocumentWriter writer(&document, 0);
    // The reader is constructed before the checks, so they also show that wrapping an empty
    // document in a reader does not create its descriptor.
    const DocumentReader reader(&document);
    EXPECT_EQ(document.ByteSizeLong(), 0U);
    EXPECT_FALSE(document.has_document_security_descriptor());
}

class MessageWriterTest : public FixedClock
{
protected:
    void SetUp() override
    {
        // Must be called explicitly, since this override hides the base version; without it the
        // clock would not be fixed and the date checks would fail.
        FixedClock::SetUp();
        // This region is what the writer is expected to put into active_region of a new message's
        // descriptor.
        TimeZoneDatabase::instance()->setRegion("Europe/Berlin");
    }
};

TEST_F(MessageWriterTest, FillsAnEmptyMessage)
{
    yvex::data::Message message;
    const MessageWriter writer(&message);
    EXPECT_EQ(message.message_id(), INT_MIN);
    EXPECT_EQ(message.message_user_id(), INT_MIN);
    EXPECT_TRUE(message.has_message_folder_id());
    EXPECT_EQ(message.message_folder_id(), INT_MIN);
    // An ordinary message gets its null folder in message_folder_id; the per-user folder field is
    // left absent unless the message is marked as a recipient's copy.
    EXPECT_FALSE(message.has_message_user_message_folder_id());
    // This is INT_MIN + 1, not INT_MIN: the default parent id differs from the default of the
    // other ids.
    EXPECT_EQ(message.message_parent_id(), -2147483647);
    EXPECT_TRUE(message.has_message_parent_relation());
    EXPECT_EQ(message.message_parent_relation(), 0);
    EXPECT_TRUE(message.has_message_subject());
    EXPECT_TRUE(message.has_message_description());
    EXPECT_TRUE(message.has_message_properties());
    EXPECT_EQ(message.message_creation_date(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(message.message_modification_date(), "2024-03-05 14:07:09.250000");
    EXPECT_TRUE(message.has_message_body());
    EXPECT_TRUE(message.has_message_body_format());

    const yvex::data::SecurityDescriptor &descriptor = message.message_security_descriptor();
    // Only bit 0 of active is set, and permissions is present but 0, so a new message starts
    // switched on and grants nothing.
    EXPECT_EQ(descriptor.active(), 1);
    EXPECT_EQ(descriptor.active_region(), "Europe/Berlin");
    EXPECT_EQ(descriptor.active_from(), "00:00:00");
    EXPECT_EQ(descriptor.active_to(), "00:00:00");
    EXPECT_TRUE(descriptor.has_audits());
    EXPECT_TRUE(descriptor.has_password());
    EXPECT_TRUE(descriptor.has_permissions());
    EXPECT_EQ(descriptor.permissions(), 0);
    EXPECT_TRUE(descriptor.has_session_duration());
    EXPECT_EQ(descriptor.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_TRUE(descriptor.has_expiration_action());
}

TEST_F(MessageWriterTest, KeepsWhatTheCallerSet)
{
    yvex::data::Message message;
    message.set_message_subject("Re: plan");
    message.set_message_parent_id(77);
    message.set_message_parent_relation(1);
    message.set_message_creation_date("2020-01-01 00:00:00");
    // Creates the descriptor with a few fields set. The writer must fill it field by field, not
    // skip it because it exists: active 0 and the empty region stay, since they are present, while
    // the absent active_from becomes "00:00:00".
    message.mutable_message_security_descriptor()->set_active(0);
    message.mutable_message_security_descriptor()->set_permissions(0x1F);
    message.mutable_message_security_descriptor()->set_active_region("");
    const MessageWriter writer(&message);
    EXPECT_EQ(message.message_subject(), "Re: plan");
    EXPECT_EQ(message.message_parent_id(), 77);
    EXPECT_EQ(message.message_parent_relation(), 1);
    EXPECT_EQ(message.message_creation_date(), "2020-01-01 00:00:00");
    EXPECT_EQ(message.message_security_descriptor().active(), 0);
    EXPECT_EQ(message.message_security_descriptor().permissions(), 0x1F);
    EXPECT_EQ(message.message_security_descriptor().active_region(), "");
    EXPECT_EQ(message.message_security_descriptor().active_from(), "00:00:00");
}

TEST_F(MessageWriterTest, ARecipientsCopyGetsTheNullFolderOfTheRecipient)
{
    yvex::data::Message message;
    message.set_message_user_is_recipient(true);
    const MessageWriter writer(&message);
    EXPECT_TRUE(message.has_message_user_message_folder_id());
    EXPECT_EQ(message.message_user_message_folder_id(), INT_MIN);
    EXPECT_FALSE(message.has_message_folder_id());
    EXPECT_EQ(MessageReader(&message).getFolderId(), INT_MIN);

    yvex::data::Message withFolder;
    // A recipient's copy that already has message_folder_id gets no null folder from the writer.
    // The reader looks at the per-user field for such a copy, finds it absent and returns 0, not
    // 12 and not INT_MIN.
    withFolder.set_message_user_is_recipient(true);
    withFolder.set_message_folder_id(12);
    const MessageWriter keeps(&withFolder);
    EXPECT_FALSE(withFolder.has_message_user_message_folder_id());
    EXPECT_EQ(MessageReader(&withFolder).getFolderId(), 0);
}

TEST_F(MessageWriterTest, TheSenderReplacesTheSenderAndFillsTheUserId)
{
    yvex::data::User sender;
    sender.set_user_id(31);
    sender.set_user_last_name("Doe");
    sender.set_user_first_name("Jane");
    sender.set_user_message_folder_id(5);

    yvex::data::Message message;
    // A merge of the sender into the message would leave this middle name in place. The equal
    // serialized bytes below show that the old sender is replaced whole.
    message.mutable_message_sender()->set_user_middle_name("stale");
    const MessageWriter writer(&message, sender);
    EXPECT_EQ(message.message_user_id(), 31);
    EXPECT_EQ(message.message_sender().SerializeAsString(), sender.SerializeAsString());

    yvex::data::Message owned;
    // A user id that is already present wins over the sender's: 8 stays although the sender has
    // 31.
    owned.set_message_user_id(8);
    const MessageWriter keeps(&owned, sender);
    EXPECT_EQ(owned.message_user_id(), 8);

    yvex::data::Message anonymous;
    // A sender without an id reads as 0, and that is what gets stored; the INT_MIN default applies
    // when no sender is passed.
    const MessageWriter zero(&anonymous, yvex::data::User());
    EXPECT_EQ(anonymous.message_user_id(), 0);
}

TEST_F(MessageWriterTest, SettersWriteTheirFields)
{
    yvex::data::Message message;
    MessageWriter writer(&message);
    writer.setFolderId(4);
    writer.setParentId(6);
    writer.setParentRelation(3);
    writer.setSubject("Fwd: plan");
    writer.setUserId(2);
    writer.setPermission(10, true);
    // Position 31 is the sign bit of the 32-bit field, the highest one allowed. With bit 10 set as
    // well the value is INT_MIN | 1024, that is -2147482624.
    writer.setPermission(31, true);
    EXPECT_EQ(message.message_folder_id(), 4);
    EXPECT_EQ(message.message_parent_id(), 6);
    EXPECT_EQ(message.message_parent_relation(), 3);
    EXPECT_EQ(message.message_subject(), "Fwd: plan");
    EXPECT_EQ(message.message_user_id(), 2);
    EXPECT_EQ(message.message_security_descriptor().permissions(), INT_MIN | 1 << 10);
    writer.setPermission(31, false);
    EXPECT_EQ(message.message_security_descriptor().permissions(), 1 << 10);
    // Position 32 is one past the end. The call throws and the field keeps its earlier value, as
    // the next line checks.
    EXPECT_THROW(writer.setPermission(32, true), std::out_of_range);
    EXPECT_EQ(message.message_security_descriptor().permissions(), 1 << 10);

    // The flag is set after the writer was constructed, so setFolderId must look at it on each
    // call. Now 9 goes to the per-user field, and the 4 written earlier stays in
    // message_folder_id.
    message.set_message_user_is_recipient(true);
    writer.setFolderId(9);
    EXPECT_EQ(message.message_user_message_folder_id(), 9);
    EXPECT_EQ(message.message_folder_id(), 4);
}

TEST(MessageReaderTest, AbsentPartsGiveTheirOwnValues)
{
    const yvex::data::Message message;
    const MessageReader reader(&message);
    // The reader keeps the pointer it is given rather than a copy; the tests below rely on this
    // when they change a record after constructing its reader.
    EXPECT_EQ(reader.get(), &message);
    EXPECT_EQ(reader.getMessageId(), INT_MIN);
    EXPECT_EQ(reader.getUserId(), INT_MIN);
    // Absent values differ by getter: the folder gives 0 and the parent relation -1, while the
    // message and user ids give INT_MIN.
    EXPECT_EQ(reader.getFolderId(), 0);
    EXPECT_EQ(reader.getParentRelation(), -1);
    EXPECT_EQ(reader.getSubject(), "");
    EXPECT_EQ(reader.getCreationDate(), "");
    EXPECT_EQ(reader.getModificationDate(), "");
    EXPECT_FALSE(reader.hasPermission(31));
    EXPECT_THROW(reader.hasPermission(32), std::out_of_range);
    EXPECT_EQ(reader.getSender().ByteSizeLong(), 0U);
    EXPECT_EQ(reader.getSenderName(), "");
    EXPECT_EQ(reader.getSenderMessageFolderId(), INT_MIN);
    EXPECT_EQ(message.ByteSizeLong(), 0U);
}

TEST(MessageReaderTest, ReadsValuesAndDates)
{
    yvex::data::Message message;
    // A present 0 must be returned as 0; only an absent id becomes INT_MIN. The sender's folder id
    // below follows the same rule.
    message.set_message_id(0);
    message.set_message_user_id(3);
    message.set_message_folder_id(14);
    message.set_message_parent_relation(2);
    message.set_message_creation_date("2024-03-05 14:07:09");
    message.set_message_modification_date("2024-03-05 14:07:09.250000");
    message.mutable_message_security_descriptor()->set_permissions(1 << 8);
    message.mutable_message_sender()->set_user_last_name("Doe");
    message.mutable_message_sender()->set_user_first_name("Jane");
    // The sender's name comes out as "Doe, Jane" without a trailing space, unlike
    // UserReader::getFullNameLastFirst, which keeps one for an empty middle name.
    message.mutable_message_sender()->set_user_middle_name("");
    message.mutable_message_sender()->set_user_message_folder_id(0);
    const MessageReader reader(&message);
    EXPECT_EQ(reader.getMessageId(), 0);
    EXPECT_EQ(reader.getUserId(), 3);
    EXPECT_EQ(reader.getFolderId(), 14);
    EXPECT_EQ(reader.getParentRelation(), 2);
    // The stored text becomes ISO form with T and Z. The fraction appears when the stored value
    // has one, as in the next line.
    EXPECT_EQ(reader.getCreationDate(), "2024-03-05T14:07:09Z");
    EXPECT_EQ(reader.getModificationDate(), "2024-03-05T14:07:09.250000Z");
    EXPECT_TRUE(reader.hasPermission(8));
    EXPECT_FALSE(reader.hasPermission(0));
    EXPECT_EQ(reader.getSenderName(), "Doe, Jane");
    EXPECT_EQ(reader.getSenderMessageFolderId(), 0);
    EXPECT_EQ(reader.getSender().user_last_name(), "Doe");

    // One day before 1400, the first year Boost's dates support; text that is no date; and a day
    // that does not exist. Each gives an empty string instead of an exception.
    for (const char *bad : {"1399-12-31 23:59:59", "tomorrow", "2024-02-30 00:00:00"}) {
        message.set_message_creation_date(bad);
        EXPECT_EQ(reader.getCreationDate(), "") << bad;
    }
}

TEST(UserReaderTest, NamesCountWhenPresentEvenIfEmpty)
{
    yvex::data::User user;
    const UserReader reader(&user);
    EXPECT_EQ(reader.getFullName(), "");
    user.set_user_last_name("Doe");
    // One name is not enough: the result stays empty until both the first and the last name are
    // present.
    EXPECT_EQ(reader.getFullName(), "");
    user.set_user_first_name("Jane");
    EXPECT_EQ(reader.getFullName(), "Jane Doe");
    EXPECT_EQ(reader.getFullNameLastFirst(), "Doe, Jane");
    // A middle name that is present but empty still brings its separator, hence two spaces in
    // "Jane  Doe" and the trailing space in "Doe, Jane ".
    user.set_user_middle_name("");
    EXPECT_EQ(reader.getFullName(), "Jane  Doe");
    EXPECT_EQ(reader.getFullNameLastFirst(), "Doe, Jane ");
    user.set_user_middle_name("Q");
    EXPECT_EQ(reader.getFullName(), "Jane Q Doe");
    EXPECT_EQ(reader.getFullNameLastFirst(), "Doe, Jane Q");
    // An empty first name still counts as present and leaves its separator at the front; clearing
    // it, as below, makes the whole name empty.
    user.set_user_first_name("");
    EXPECT_EQ(reader.getFullName(), " Q Doe");
    user.clear_user_first_name();
    EXPECT_EQ(reader.getFullNameLastFirst(), "");
}

} // namespace
