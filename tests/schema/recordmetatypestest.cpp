// The records that travel in signals and item data: their Qt meta types, the start-up
// registration and the clipboard MIME types.

#include "schema/recordmetatypes.h"

#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

const char *const startUpNames[] = {
    "yvex::data::User",
    "yvex::data::Folder",
    "yvex::data::Document",
    "yvex::data::GroupKey",
    "yvex::data::FolderKey",
    "yvex::data::DocumentKey",
    "yvex::data::SecurityDescriptor",
    "yvex::data::Message",
    "yvex::data::MessageFolder",
};

// Runs first in this process: nothing has touched the meta types yet.
TEST(RecordMetaTypes, StartUpRegistersTheNineInOrder)
{
    for (const char *name : startUpNames)
        EXPECT_FALSE(QMetaType::fromName(name).isValid()) << name;

    schema::registerRecordMetaTypes();
    schema::registerRecordMetaTypes();

    int previous = 0;
    for (const char *name : startUpNames) {
        const QMetaType type = QMetaType::fromName(name);
        ASSERT_TRUE(type.isValid()) << name;
        EXPECT_STREQ(type.name(), name);
        EXPECT_GT(type.id(), previous) << name;
        previous = type.id();
    }
    EXPECT_EQ(QMetaType::fromName("yvex::data::Document"),
              QMetaType::fromType<yvex::data::Document>());
    // The other two are registered on first use.
    EXPECT_FALSE(QMetaType::fromName("yvex::data::Group").isValid());
    EXPECT_FALSE(QMetaType::fromName("yvex::data::UserGroup").isValid());
}

template <typename T> class RecordRoundTrip : public ::testing::Test
{
};

using Records = ::testing::Types<yvex::data::Document, yvex::data::DocumentKey, yvex::data::Folder,
                                 yvex::data::FolderKey, yvex::data::GroupKey, yvex::data::Message,
                                 yvex::data::MessageFolder, yvex::data::SecurityDescriptor,
                                 yvex::data::User, yvex::data::Group, yvex::data::UserGroup>;
TYPED_TEST_SUITE(RecordRoundTrip, Records);

TYPED_TEST(RecordRoundTrip, ThroughQVariantUnderItsQualifiedName)
{
    // Field 1000 set to 0 and an unknown field 5000: both must survive the copy.
    TypeParam record;
    ASSERT_TRUE(record.ParseFromString(std::string("\xC0\x3E\x00\xC0\xB8\x02\x01", 7)));
    const QVariant variant = QVariant::fromValue(record);
    const std::string qualified = "yvex::data::" + TypeParam::descriptor()->name();

    EXPECT_EQ(variant.typeName(), qualified);
    EXPECT_EQ(QMetaType::fromName(qualified.c_str()), variant.metaType());
    ASSERT_TRUE(variant.canConvert<TypeParam>());
    EXPECT_EQ(variant.value<TypeParam>().SerializeAsString(), record.SerializeAsString());
    EXPECT_EQ(QVariant(variant).value<TypeParam>().SerializeAsString(), record.SerializeAsString());
}

TEST(RecordMetaTypes, MimeTypes)
{
    EXPECT_STREQ(schema::documentMimeType, "yvex/proto/Document");
    EXPECT_STREQ(schema::folderMimeType, "yvex/proto/Folder");
    EXPECT_STREQ(schema::messageMimeType, "yvex/proto/Message");
}

} // namespace
