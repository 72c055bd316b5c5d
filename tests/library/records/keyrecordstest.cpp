// Document and folder key readers and writers, and the group key reader: values of absent parts,
// bit ranges and their errors (with what the record holds afterwards), display texts and the date
// normalisation.

#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "library/records/documentkeyreader.h"
#include "library/records/documentkeywriter.h"
#include "library/records/folderkeyreader.h"
#include "library/records/folderkeywriter.h"
#include "library/records/groupkeyreader.h"
#include "library/records/recordtext.h"
#include "tests/support/machinezone.h"

namespace {

using testsupport::setMachineZone;

using yvex::data::DocumentKey;
using yvex::data::FolderKey;

// The reader and writer of each kind of key, so that the shared behaviour is tested on both.
template <typename Key> struct KeyKind;

// The typed tests reach a key through this table, because the generated accessors and the id
// getters have different names for each kind. A new kind of key needs its own specialisation with
// the same four members before it can join KeyTypes.
template <> struct KeyKind<DocumentKey>
{
    using Reader = DocumentKeyReader;
    using Writer = DocumentKeyWriter;
    // Asks for presence alone. The has_ accessor does not create the sub-message, so calling it
    // between writes leaves the key as it was.
    static bool hasDescriptor(const DocumentKey &key)
    {
        return key.has_document_key_security_descriptor();
    }
    static int recordId(const Reader &reader) { return reader.getDocumentId(); }
};

template <> struct KeyKind<FolderKey>
{
    using Reader = FolderKeyReader;
    using Writer = FolderKeyWriter;
    static bool hasDescriptor(const FolderKey &key)
    {
        return key.has_folder_key_security_descriptor();
    }
    static int recordId(const Reader &reader) { return reader.getFolderId(); }
};

// Holds no state. The fixture exists so that each typed test is compiled and run once for each
// type in KeyTypes, with that type available as TypeParam.
template <typename Key> class EveryKey : public ::testing::Test
{
};

using KeyTypes = ::testing::Types<DocumentKey, FolderKey>;
TYPED_TEST_SUITE(EveryKey, KeyTypes);

// Runs the readers over a completely empty key. Two things are checked together: the value given
// for an absent part (false, zero, empty text or INT_MIN), and that asking for it leaves no trace
// in the key.
TYPED_TEST(EveryKey, AKeyWithoutDescriptorReadsAsNothingAllowedAndStaysWithoutOne)
{
    using Kind = KeyKind<TypeParam>;
    const TypeParam key;
    const typename Kind::Reader reader(&key);
    // Positions 0 to 31 are the legal ones for the active bits, and on an absent descriptor they
    // read as false instead of failing. Position 32 is an error even then, as the KeyBits table
    // shows.
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_FALSE(reader.isActiveBitSet(bit)) << bit;
    EXPECT_FALSE(reader.isActiveInJanuary());
    EXPECT_FALSE(reader.isActiveOnSaturday());
    EXPECT_FALSE(reader.hasActiveMonths());
    EXPECT_FALSE(reader.hasActiveDays());
    EXPECT_FALSE(reader.hasPermission(0));
    EXPECT_TRUE(reader.hasNoPermissions());
    EXPECT_EQ(reader.getSessionDuration(), 0);
    for (const std::string &text :
         {reader.getActiveRegion(), reader.getActiveFrom(), reader.getActiveTo(),
          reader.getActiveHoursText(), reader.getSessionDurationText(), reader.getExpirationDate(),
          reader.getExpirationDateText(), reader.getPasscode(), reader.getUserFullName(),
          reader.getUserFullNameLastFirst(), reader.getOwnerFullNameLastFirst()})
        EXPECT_EQ(text, "");
    // An absent id reads as INT_MIN and not as 0, because 0 can be stored as an id and must stay
    // distinguishable from no id.
    EXPECT_EQ(Kind::recordId(reader), INT_MIN);
    EXPECT_FALSE(Kind::hasDescriptor(key));
    // A sub-message that is present but empty still takes bytes for its tag and length. Size zero
    // therefore shows that none of the reads above created any part, not just that the descriptor
    // is absent.
    EXPECT_EQ(key.ByteSizeLong(), 0U);
}

// Fixes the bit layout of the active value: bits 1 to 12 are January to December, and bits 13 to
// 19 are Sunday to Saturday. Setter, getter and raw bit are compared for each position, so a
// swapped pair of months or days is noticed.
TYPED_TEST(EveryKey, MonthAndWeekdaySettersEachWriteTheirOwnBit)
{
    using Kind = KeyKind<TypeParam>;
    TypeParam key;
    typename Kind::Writer writer(&key);
    // Built before anything is written. The reader looks at the key through its pointer, so the
    // loop can use the same reader for each change the writer makes.
    const typename Kind::Reader reader(&key);
    // The order of this list carries meaning: the entry at index n must write bit n + 1. Months
    // come first, then the weekdays starting with Sunday.
    const std::function<void(bool)> setters[] = {[&](bool v) { writer.setActiveInJanuary(v); },
                                                 [&](bool v) { writer.setActiveInFebruary(v); },
                                                 [&](bool v) { writer.setActiveInMarch(v); },
                                                 [&](bool v) { writer.setActiveInApril(v); },
                                                 [&](bool v) { writer.setActiveInMay(v); },
                                                 [&](bool v) { writer.setActiveInJune(v); },
                                                 [&](bool v) { writer.setActiveInJuly(v); },
                                                 [&](bool v) { writer.setActiveInAugust(v); },
                                                 [&](bool v) { writer.setActiveInSeptember(v); },
                                                 [&](bool v) { writer.setActiveInOctober(v); },
                                                 [&](bool v) { writer.setActiveInNovember(v); },
                                                 [&](bool v) { writer.setActiveInDecember(v); },
                                                 [&](bool v) { writer.setActiveOnSunday(v); },
                                                 [&](bool v) { writer.setActiveOnMonday(v); },
                                                 [&](bool v) { writer.setActiveOnTuesday(v); },
                                                 [&](bool v) { writer.setActiveOnWednesday(v); },
                                                 [&](bool v) { writer.setActiveOnThursday(v); },
                                                 [&](bool v) { writer.setActiveOnFriday(v); },
                                                 [&](bool v) { writer.setActiveOnSaturday(v); }};
    // Must stay in the same order as the setters, since the loop uses one index for both lists.
    const std::function<bool()> getters[] = {
        [&] { return reader.isActiveInJanuary(); },   [&] { return reader.isActiveInFebruary(); },
        [&] { return reader.isActiveInMarch(); },     [&] { return reader.isActiveInApril(); },
        [&] { return reader.isActiveInMay(); },       [&] { return reader.isActiveInJune(); },
        [&] { return reader.isActiveInJuly(); },      [&] { return reader.isActiveInAugust(); },
        [&] { return reader.isActiveInSeptember(); }, [&] { return reader.isActiveInOctober(); },
        [&] { return reader.isActiveInNovember(); },  [&] { return reader.isActiveInDecember(); },
        [&] { return reader.isActiveOnSunday(); },    [&] { return reader.isActiveOnMonday(); },
        [&] { return reader.isActiveOnTuesday(); },   [&] { return reader.isActiveOnWednesday(); },
        [&] { return reader.isActiveOnThursday(); },  [&] { return reader.isActiveOnFriday(); },
        [&] { return reader.isActiveOnSaturday(); }};
    for (int index = 0; index < 19; ++index) {
        // Index 0 is January and bit 1, index 11 is December and bit 12, index 12 is Sunday and
        // bit 13, and index 18 is Saturday and bit 19.
        const int bit = index + 1;
        setters[index](true);
        EXPECT_EQ(reader.isActiveBitSet(bit), true) << bit;
        EXPECT_TRUE(getters[index]()) << bit;
        // Just one bit is set at this point, so the month and weekday questions must give opposite
        // answers: bit 12 counts as a month, bit 13 as a day.
        EXPECT_EQ(reader.hasActiveMonths(), bit <= 12) << bit;
        EXPECT_EQ(reader.hasActiveDays(), bit >= 13) << bit;
        // Clearing the bit again keeps the rounds independent. If January stayed set,
        // hasActiveMonths would still be true when the weekdays are tried.
        setters[index](false);
        EXPECT_FALSE(getters[index]()) << bit;
    }
    // The descriptor stays once it has been created, even though the active value is back to no
    // bits set.
    EXPECT_TRUE(Kind::hasDescriptor(key));
    // Bits 0 and 31 lie outside the months and weekdays and are the two ends of the legal range.
    // Bit 31 is the sign bit of the stored int, so the value turns negative here and must still
    // read back.
    writer.setActiveBit(0, true);
    EXPECT_TRUE(reader.isActiveBitSet(0));
    writer.setActiveBit(31, true);
    EXPECT_TRUE(reader.isActiveBitSet(31));
}

// Writes through the setters and reads back through the reader, including the texts the reader
// composes from several fields. It also checks that writing one part of the key does not bring
// another part into being.
TYPED_TEST(EveryKey, TextSettersStoreAndCreateOnlyWhatTheyWrite)
{
    using Kind = KeyKind<TypeParam>;
    TypeParam key;
    typename Kind::Writer writer(&key);
    writer.setUserFirstName("Jane");
    // The user's name does not live in the security descriptor, so setting it must not create one.
    // A descriptor that appeared here would change what the key serialises to.
    EXPECT_FALSE(Kind::hasDescriptor(key));
    writer.setUserLastName("Doe");
    writer.setUserId(17);
    writer.setActiveRegion("Asia/Kolkata");
    writer.setActiveFrom("13:05:00");
    writer.setActiveTo("17:00:00");
    writer.setSessionDuration(5400);
    writer.setExpirationAction(0);
    writer.setPasscode(std::string(64, 'F'));
    writer.setDescription("for the audit");
    writer.setProperties(1);

    const typename Kind::Reader reader(&key);
    EXPECT_EQ(reader.getActiveRegion(), "Asia/Kolkata");
    EXPECT_EQ(reader.getActiveHoursText(), "01:05 PM - 05:00 PM");
    EXPECT_EQ(reader.getSessionDuration(), 5400);
    // 5400 seconds are one and a half hours. As that is not a whole number of hours, the text
    // falls back to minutes: 5400 / 60 = 90.
    EXPECT_EQ(reader.getSessionDurationText(), "90 minutes");
    EXPECT_EQ(reader.getPasscode(), std::string(64, 'F'));
    EXPECT_EQ(reader.getUserFullName(), "Jane Doe");
    EXPECT_EQ(reader.getUserFullNameLastFirst(), "Doe, Jane");
    // Owner and user are separate records. The user setters above must not show up in the owner's
    // name.
    EXPECT_EQ(reader.getOwnerFullNameLastFirst(), "");
    writer.setUserMiddleName("Q");
    EXPECT_EQ(reader.getUserFullName(), "Jane Q Doe");
    EXPECT_EQ(reader.getUserFullNameLastFirst(), "Doe, Jane Q");
    // Without a first name both forms become empty, although the last name "Doe" and the middle
    // name "Q" are still stored. No partial name is shown.
    writer.setUserFirstName("");
    EXPECT_EQ(reader.getUserFullName(), "");
    EXPECT_EQ(reader.getUserFullNameLastFirst(), "");
}

// Copying replaces and does not merge, and copying a key onto itself must leave its content
// intact.
TYPED_TEST(EveryKey, CopyFromReplacesTheWholeKeyAndIgnoresItself)
{
    using Kind = KeyKind<TypeParam>;
    TypeParam source;
    // The writer is a temporary, but it writes through the pointer, so the change stays in source
    // after the writer is gone.
    typename Kind::Writer(&source).setDescription("source");
    typename Kind::Writer(&source).setPermission(0, true);
    TypeParam target;
    typename Kind::Writer targetWriter(&target);
    // The source has no user id. If copyFrom merged the two keys, this 3 would survive and the
    // serialised bytes would differ.
    targetWriter.setUserId(3);
    targetWriter.copyFrom(typename Kind::Reader(&source));
    EXPECT_EQ(target.SerializeAsString(), source.SerializeAsString());
    // Here the reader looks at the target itself. A copy that cleared the target before reading
    // from it would end with an empty key.
    targetWriter.copyFrom(typename Kind::Reader(&target));
    EXPECT_EQ(target.SerializeAsString(), source.SerializeAsString());
}

// One bit operation on a document key and a folder key in a given state. The row says whether it
// throws (and what), and what both keys hold afterwards.
struct Keys
{
    // Both kinds travel together, so a row that works on one of them also proves that the other
    // was not changed.
    DocumentKey document;
    FolderKey folder;
};

// How a row's operation must end. The two failures are distinct exception types with separate
// messages, and neither type derives from the other, so a catch for one does not accept the other.
enum class Outcome
{
    Passes,
    OutOfRange,
    Overflow
};

// The test applies before to two empty keys, then runs operation on them. The expectation is built
// by applying after to a copy of the state before the operation, so after describes the change and
// not the whole result.
struct BitRow
{
    const char *name;
    std::function<void(Keys &)> before;
    std::function<void(Keys &)> operation;
    Outcome outcome;
    std::function<void(Keys &)> after;
};

// Rows print as their names in test failures.
void PrintTo(const BitRow &row, std::ostream *stream)
{
    *stream << row.name;
}

// The mutable_ accessor creates the descriptor if it is absent. Both keys therefore have one after
// this call, even in rows that go on to use just one kind.
void withActive(Keys &keys, int value)
{
    keys.document.mutable_document_key_security_descriptor()->set_active(value);
    keys.folder.mutable_folder_key_security_descriptor()->set_active(value);
}

// Both kinds store permissions in the same int field. Differences between them in the table come
// from how wide their readers and writers treat that value.
void withPermissions(Keys &keys, int value)
{
    keys.document.mutable_document_key_security_descriptor()->set_permissions(value);
    keys.folder.mutable_folder_key_security_descriptor()->set_permissions(value);
}

class KeyBits : public ::testing::TestWithParam<BitRow>
{
};

// Runs one row of the table. The state of both keys is compared after a failure too, because
// whether a failed write has already created the descriptor is part of the behaviour under test.
TEST_P(KeyBits, FollowTheWidthOfEachKind)
{
    const BitRow &row = GetParam();
    Keys keys;
    row.before(keys);
    // Copied after the before step and ahead of the operation, so it cannot pick up anything the
    // operation does.
    Keys expected = keys;
    row.after(expected);
    switch (row.outcome) {
    case Outcome::Passes:
        row.operation(keys);
        break;
    case Outcome::OutOfRange:
        try {
            row.operation(keys);
            // Records a failure without leaving the test, so the comparison of the keys below
            // still runs. An exception of another type passes the catch and fails the test by
            // itself.
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range &error) {
            // The message is compared exactly, so changing its wording in the library breaks these
            // rows.
            EXPECT_STREQ(error.what(), "invalid bitset position");
        }
        break;
    case Outcome::Overflow:
        try {
            row.operation(keys);
            ADD_FAILURE() << "no exception";
        } catch (const std::overflow_error &error) {
            EXPECT_STREQ(error.what(), "bitset overflow");
        }
        break;
    }
    // The debug text shows a descriptor that is present but empty, which a comparison of field
    // values would miss. The row that sets permission 40 depends on this: its descriptor is
    // created before the overflow is found.
    EXPECT_EQ(keys.document.DebugString(), expected.document.DebugString());
    EXPECT_EQ(keys.folder.DebugString(), expected.folder.DebugString());
}

// Used in both places: as before it means empty keys, and as after it means that the operation
// changed nothing.
const auto untouched = [](Keys &) {};

// Document permissions are handled as 64 bits but stored in 32. Setting bit 40 overflows, while
// clearing bit 40 of 5 gives 5 and fits. A negative value is extended with ones in bits 32 to 63,
// so changing one low bit still overflows. The document month and weekday setters behave the same
// way, but setActiveBit works in 32 bits and turns -1 into -2. Row names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyBits,
    ::testing::Values(
        BitRow{"ReadingActiveBit32FailsWithoutCreating", untouched,
               [](Keys &k) { DocumentKeyReader(&k.document).isActiveBitSet(32); },
               Outcome::OutOfRange, untouched},
        BitRow{"ReadingActiveBitMinus1Fails", untouched,
               [](Keys &k) { FolderKeyReader(&k.folder).isActiveBitSet(-1); }, Outcome::OutOfRange,
               untouched},
        BitRow{"DocumentPermission63IsLegal", untouched,
               [](Keys &k) { EXPECT_FALSE(DocumentKeyReader(&k.document).hasPermission(63)); },
               Outcome::Passes, untouched},
        BitRow{"DocumentPermission63ReadsTheSign", [](Keys &k) { withPermissions(k, -2); },
               [](Keys &k) {
                   // -2 extended to 64 bits has ones in bits 1 to 63 and a zero in bit 0.
                   // Positions 32 and 63 therefore read the sign, and position 0 reads false.
                   EXPECT_TRUE(DocumentKeyReader(&k.document).hasPermission(63));
                   EXPECT_TRUE(DocumentKeyReader(&k.document).hasPermission(32));
                   EXPECT_FALSE(DocumentKeyReader(&k.document).hasPermission(0));
               },
               Outcome::Passes, untouched},
        BitRow{"DocumentPermission64Fails", untouched,
               [](Keys &k) { DocumentKeyReader(&k.document).hasPermission(64); },
               Outcome::OutOfRange, untouched},
        BitRow{"DocumentPermission32ReadsFalse", [](Keys &k) { withPermissions(k, 0x7FFFFFFF); },
               [](Keys &k) { EXPECT_FALSE(DocumentKeyReader(&k.document).hasPermission(32)); },
               Outcome::Passes, untouched},
        BitRow{"FolderPermission32Fails", untouched,
               [](Keys &k) { FolderKeyReader(&k.folder).hasPermission(32); }, Outcome::OutOfRange,
               untouched},
        BitRow{"Bit11CountsOnlyOnDocumentKeys", [](Keys &k) { withPermissions(k, 1 << 11); },
               [](Keys &k) {
                   // The stored value is 2048. Each kind tests its own set of permission bits, so
                   // the same number is a permission on a document key and none on a folder key.
                   EXPECT_FALSE(DocumentKeyReader(&k.document).hasNoPermissions());
                   EXPECT_TRUE(FolderKeyReader(&k.folder).hasNoPermissions());
               },
               Outcome::Passes, untouched},
        BitRow{"Bit6CountsOnBoth", [](Keys &k) { withPermissions(k, 1 << 6); },
               [](Keys &k) {
                   // The stored value is 64, a bit that both kinds include in their set.
                   EXPECT_FALSE(DocumentKeyReader(&k.document).hasNoPermissions());
                   EXPECT_FALSE(FolderKeyReader(&k.folder).hasNoPermissions());
               },
               Outcome::Passes, untouched},
        BitRow{"SetActiveBit32FailsBeforeCreating", untouched,
               [](Keys &k) { DocumentKeyWriter(&k.document).setActiveBit(32, true); },
               Outcome::OutOfRange, untouched},
        BitRow{"FolderSetActiveBit32FailsBeforeCreating", untouched,
               [](Keys &k) { FolderKeyWriter(&k.folder).setActiveBit(32, false); },
               Outcome::OutOfRange, untouched},
        BitRow{"DocumentSetPermission64FailsBeforeCreating", untouched,
               [](Keys &k) { DocumentKeyWriter(&k.document).setPermission(64, true); },
               Outcome::OutOfRange, untouched},
        BitRow{"DocumentSetPermission40CreatesThenOverflows", untouched,
               [](Keys &k) { DocumentKeyWriter(&k.document).setPermission(40, true); },
               Outcome::Overflow,
               [](Keys &k) { k.document.mutable_document_key_security_descriptor(); }},
        BitRow{"DocumentClearingPermission40Fits", [](Keys &k) { withPermissions(k, 5); },
               [](Keys &k) { DocumentKeyWriter(&k.document).setPermission(40, false); },
               Outcome::Passes, untouched},
        BitRow{"DocumentPermissionOnANegativeValueOverflows",
               [](Keys &k) { withPermissions(k, -1); },
               [](Keys &k) { DocumentKeyWriter(&k.document).setPermission(0, false); },
               Outcome::Overflow, untouched},
        BitRow{"DocumentSetPermission31GivesTheSignBit", untouched,
               [](Keys &k) { DocumentKeyWriter(&k.document).setPermission(31, true); },
               Outcome::Passes,
               [](Keys &k) {
                   // Bit 31 is 2147483648, which still fits into 32 unsigned bits and so does not
                   // overflow. Stored in the signed field, that pattern is INT_MIN.
                   k.document.mutable_document_key_security_descriptor()->set_permissions(INT_MIN);
               }},
        BitRow{"FolderSetPermission32FailsBeforeCreating", untouched,
               [](Keys &k) { FolderKeyWriter(&k.folder).setPermission(32, true); },
               Outcome::OutOfRange, untouched},
        BitRow{"FolderPermissionOnANegativeValueKeepsItsHighBits",
               [](Keys &k) { withPermissions(k, -1); },
               [](Keys &k) { FolderKeyWriter(&k.folder).setPermission(0, false); }, Outcome::Passes,
               [](Keys &k) {
                   // Folder permissions are handled in 32 bits, so there are no extended bits to
                   // overflow: -1 with bit 0 cleared is simply -2. The document row with the same
                   // input fails.
                   k.folder.mutable_folder_key_security_descriptor()->set_permissions(-2);
               }},
        BitRow{"DocumentMonthOnANegativeActiveOverflowsAndKeepsIt",
               [](Keys &k) { withActive(k, -5); },
               [](Keys &k) { DocumentKeyWriter(&k.document).setActiveInJanuary(false); },
               Outcome::Overflow, untouched},
        BitRow{"DocumentWeekdayOnANegativeActiveOverflows", [](Keys &k) { withActive(k, -1); },
               [](Keys &k) { DocumentKeyWriter(&k.document).setActiveOnSaturday(true); },
               Outcome::Overflow, untouched},
        BitRow{
            "DocumentMonthWithoutDescriptorCreatesIt", untouched,
            [](Keys &k) { DocumentKeyWriter(&k.document).setActiveInMarch(true); }, Outcome::Passes,
            [](Keys &k) { k.document.mutable_document_key_security_descriptor()->set_active(8); }},
        BitRow{"FolderMonthOnANegativeActiveKeepsItsHighBits", [](Keys &k) { withActive(k, -1); },
               [](Keys &k) { FolderKeyWriter(&k.folder).setActiveInJanuary(false); },
               Outcome::Passes,
               [](Keys &k) { k.folder.mutable_folder_key_security_descriptor()->set_active(-3); }},
        BitRow{
            "DocumentActiveBitOnANegativeActiveNeverOverflows", [](Keys &k) { withActive(k, -1); },
            [](Keys &k) { DocumentKeyWriter(&k.document).setActiveBit(0, false); }, Outcome::Passes,
            [](Keys &k) { k.document.mutable_document_key_security_descriptor()->set_active(-2); }},
        BitRow{"FolderSetActiveFalseCreatesAZeroActive", untouched,
               [](Keys &k) { FolderKeyWriter(&k.folder).setActive(false); }, Outcome::Passes,
               [](Keys &k) { k.folder.mutable_folder_key_security_descriptor()->set_active(0); }}),
    [](const auto &info) { return std::string(info.param.name); });

// The stored start and end of the daily window, and the text the reader must make of them.
struct TextRow
{
    const char *from;
    const char *to;
    const char *hours;
};

void PrintTo(const TextRow &row, std::ostream *stream)
{
    *stream << '"' << row.from << "\" to \"" << row.to << '"';
}

class ActiveHoursText : public ::testing::TestWithParam<TextRow>
{
};

// Writes both ends even when they are empty, so the table also covers ends that are stored as
// empty text and not merely absent.
TEST_P(ActiveHoursText, ShowsTheWindowInTwelveHourTime)
{
    DocumentKey key;
    DocumentKeyWriter writer(&key);
    writer.setActiveFrom(GetParam().from);
    writer.setActiveTo(GetParam().to);
    EXPECT_EQ(DocumentKeyReader(&key).getActiveHoursText(), GetParam().hours);
}

// Equal ends, including two empty ones, give no text at all. If the ends differ and one cannot be
// read, the message is shown instead; 24:00:00 counts as unreadable. A lone hour such as "9" is
// accepted as 09:00, seconds are dropped, and a window past midnight keeps its order, as in 10:00
// PM - 06:00 AM.
INSTANTIATE_TEST_SUITE_P(Table, ActiveHoursText,
                         ::testing::Values(TextRow{"13:05:00", "17:00:00", "01:05 PM - 05:00 PM"},
                                           TextRow{"00:00:00", "12:00:00", "12:00 AM - 12:00 PM"},
                                           TextRow{"22:00:00", "06:00:00", "10:00 PM - 06:00 AM"},
                                           TextRow{"9:30:00", "23:59:59", "09:30 AM - 11:59 PM"},
                                           TextRow{"9", "17:00", "09:00 AM - 05:00 PM"},
                                           TextRow{"09:00:00", "09:00:00", ""},
                                           TextRow{"", "", ""},
                                           // Hours that cannot be read say so (the message id:
                                           // this test loads no catalogue).
                                           TextRow{"", "17:00:00", "ActiveHoursNotReadable"},
                                           TextRow{"09:00:00", "", "ActiveHoursNotReadable"},
                                           TextRow{"24:00:00", "17:00:00", "ActiveHoursNotReadable"},
                                           TextRow{"nine", "17:00:00", "ActiveHoursNotReadable"}));

TEST(SessionDurationText, WholeHoursElseWholeMinutes)
{
    // 7200 divides evenly by 3600 and is shown as hours; 90 does not and is cut down to 1 minute,
    // just as 59 becomes 0 minutes. Zero and negative durations give no text, even -3600, which
    // would divide evenly.
    const std::pair<int, const char *> rows[] = {
        {7200, "2 hours"}, {3600, "1 hour"}, {5400, "90 minutes"},
        {60, "1 minute"},  {90, "1 minute"}, {59, "0 minutes"},
        {0, ""},           {-5, ""},         {-3600, ""}};
    for (const auto &[seconds, text] : rows) {
        // A new key for each row, so a duration from the previous row cannot satisfy this one.
        FolderKey key;
        FolderKeyWriter(&key).setSessionDuration(seconds);
        EXPECT_EQ(FolderKeyReader(&key).getSessionDurationText(), text) << seconds;
    }
}

TEST(KeyNames, OwnerNameLastFirstUsesTheOwnerRecord)
{
    DocumentKey key;
    key.mutable_document_key_owner()->set_user_last_name("Roe");
    key.mutable_document_key_owner()->set_user_first_name("Richard");
    key.mutable_document_key_owner()->set_user_middle_name("M");
    EXPECT_EQ(DocumentKeyReader(&key).getOwnerFullNameLastFirst(), "Roe, Richard M");
    // The owner is no substitute for a missing user: the user's name stays empty.
    EXPECT_EQ(DocumentKeyReader(&key).getUserFullNameLastFirst(), "");
    FolderKey folderKey;
    folderKey.mutable_folder_key_owner()->set_user_last_name("Roe");
    folderKey.mutable_folder_key_owner()->set_user_first_name("Richard");
    // With no middle name the text ends right after the first name, with no trailing space.
    EXPECT_EQ(FolderKeyReader(&folderKey).getOwnerFullNameLastFirst(), "Roe, Richard");
}

// The two kinds have separate expected texts because they treat fractions of a second differently:
// a document key shows .250000, a folder key leaves it out.
struct ExpirationRow
{
    const char *zone;
    const char *stored;
    const char *documentText;
    const char *folderText;
};

void PrintTo(const ExpirationRow &row, std::ostream *stream)
{
    *stream << '"' << row.stored << "\" in " << row.zone;
}

class ExpirationDateText : public ::testing::TestWithParam<ExpirationRow>
{
protected:
    // The zone outlasts the test body, so it is put back after each row, including one with failed
    // expectations. Otherwise later tests would run in the last zone used.
    void TearDown() override { setMachineZone("UTC"); }
};

TEST_P(ExpirationDateText, ShowsLocalTimeOrNothing)
{
    // Must come before the texts are read, since they are converted to the zone in force at that
    // time.
    setMachineZone(GetParam().zone);
    DocumentKey documentKey;
    // Written straight into the record and not through the writer. The document writer would turn
    // "not a date" into empty text, and the reader would never meet the bad value.
    documentKey.mutable_document_key_security_descriptor()->set_expiration_date(GetParam().stored);
    FolderKey folderKey;
    folderKey.mutable_folder_key_security_descriptor()->set_expiration_date(GetParam().stored);
    EXPECT_EQ(DocumentKeyReader(&documentKey).getExpirationDateText(), GetParam().documentText);
    EXPECT_EQ(FolderKeyReader(&folderKey).getExpirationDateText(), GetParam().folderText);
}

// Stored times are UTC. 05:00 in January is midnight in New York (UTC-5), 04:00 in July is too
// (UTC-4), and 18:30 in Kolkata is midnight of the next day (UTC+5:30). An open bound is
// recognised by its stored day, before conversion: 9999-12-31 00:00:00 would otherwise show in New
// York as 19:00 on the 30th. Times before 1970 also give no text.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpirationDateText,
    ::testing::Values(ExpirationRow{"America/New_York", "2030-01-31 05:00:00",
                                    "2030-01-31 00:00:00", "2030-01-31 00:00:00"},
                      ExpirationRow{"America/New_York", "2030-07-01 04:00:00.250000",
                                    "2030-07-01 00:00:00.250000", "2030-07-01 00:00:00"},
                      ExpirationRow{"Asia/Kolkata", "2030-01-30 18:30:00", "2030-01-31 00:00:00",
                                    "2030-01-31 00:00:00"},
                      // The open bounds, at any time of their day, are no instant in any zone.
                      ExpirationRow{"UTC", "1400-01-01 00:00:00", "", ""},
                      ExpirationRow{"Asia/Tokyo", "1400-01-01 00:00:00", "", ""},
                      ExpirationRow{"UTC", "9999-12-31 00:00:00", "", ""},
                      ExpirationRow{"America/New_York", "9999-12-31 00:00:00", "", ""},
                      ExpirationRow{"Asia/Tokyo", "9999-12-31 00:00:00", "", ""},
                      ExpirationRow{"America/New_York", "9999-12-31 23:59:59", "", ""},
                      ExpirationRow{"America/New_York", "9999-12-30 05:00:00",
                                    "9999-12-30 00:00:00", "9999-12-30 00:00:00"},
                      ExpirationRow{"UTC", "1969-12-31 23:59:59", "", ""},
                      ExpirationRow{"UTC", "1399-12-31 00:00:00", "", ""},
                      ExpirationRow{"UTC", "not a date", "", ""},
                      ExpirationRow{"UTC", "", "", ""}));

TEST(KeyDates, DocumentKeysNormaliseFolderKeysStoreAsGiven)
{
    // A zero fraction is dropped and .5 is filled up to six digits. The T and Z form and the
    // compact date are accepted, the latter as midnight. Text that is no date, or a day that does
    // not exist such as 30 February, becomes empty.
    const std::pair<const char *, const char *> rows[] = {
        {"2030-01-31 00:00:00.000000", "2030-01-31 00:00:00"},
        {"2030-01-31T12:30:00.5Z", "2030-01-31 12:30:00.500000"},
        {"20300131", "2030-01-31 00:00:00"},
        {"not a timestamp", ""},
        {"2030-02-30 00:00:00", ""},
        {"", ""}};
    for (const auto &[given, normalised] : rows) {
        DocumentKey documentKey;
        DocumentKeyWriter documentWriter(&documentKey);
        documentWriter.setExpirationDate(given);
        documentWriter.setCreationDate(given);
        // Looks at the stored fields directly, since the reader's display text would hide whether
        // the value was normalised on writing or on reading.
        EXPECT_EQ(documentKey.document_key_security_descriptor().expiration_date(), normalised);
        EXPECT_EQ(documentKey.document_key_creation_date(), normalised);

        FolderKey folderKey;
        FolderKeyWriter folderWriter(&folderKey);
        folderWriter.setExpirationDate(given);
        folderWriter.setCreationDate(given);
        // A folder key keeps even "not a timestamp" as it stands, so its reader has to cope with
        // unreadable text, which the expiration table above covers.
        EXPECT_EQ(folderKey.folder_key_security_descriptor().expiration_date(), given);
        EXPECT_EQ(folderKey.folder_key_creation_date(), given);
    }
}

TEST(DocumentKeyFields, DocumentIdRevisionAndName)
{
    DocumentKey key;
    DocumentKeyWriter writer(&key);
    // Zero is a real id here and must come back as 0, not as the INT_MIN that stands for an absent
    // one.
    writer.setDocumentId(0);
    writer.setDocumentRevision("2024-03-05 14:07:09.250000");
    const DocumentKeyReader reader(&key);
    EXPECT_EQ(reader.getDocumentId(), 0);
    // The revision comes back character for character, with its full fraction.
    EXPECT_EQ(reader.getDocumentRevision(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(reader.getDocumentName(), "");
    key.mutable_document_key_document()->set_document_name("Plan");
    EXPECT_EQ(reader.getDocumentName(), "Plan");
    EXPECT_FALSE(key.has_document_key_security_descriptor());
    // The reader hands back the very key it was given, not a copy, so the caller has to keep that
    // key alive.
    EXPECT_EQ(reader.get(), &key);
}

TEST(FolderKeyFields, FolderIdNameAndProperties)
{
    FolderKey key;
    const FolderKeyReader reader(&key);
    // Absent properties read as 0, unlike an absent id, so no properties and a stored 0 look the
    // same to a caller.
    EXPECT_EQ(reader.getProperties(), 0);
    FolderKeyWriter writer(&key);
    writer.setFolderId(42);
    writer.setFolderName("Contracts");
    writer.setProperties(1);
    EXPECT_EQ(reader.getFolderId(), 42);
    EXPECT_EQ(reader.getFolderName(), "Contracts");
    EXPECT_EQ(reader.getProperties(), 1);
    // The id, the name and the properties are all kept outside the security descriptor, so writing
    // them must not create it.
    EXPECT_FALSE(key.has_folder_key_security_descriptor());
}

TEST(GroupKeyReaderTest, ReadsTheGroupOrNothing)
{
    yvex::data::GroupKey key;
    const GroupKeyReader reader(&key);
    EXPECT_EQ(reader.getGroupId(), INT_MIN);
    EXPECT_EQ(reader.getGroupName(), "");
    // The two reads above must not have created the group. Once it exists with id 0, the same
    // reader gives 0 instead of INT_MIN.
    EXPECT_FALSE(key.has_group_key_group());
    key.mutable_group_key_group()->set_group_id(0);
    key.mutable_group_key_group()->set_group_name("Legal");
    EXPECT_EQ(reader.getGroupId(), 0);
    EXPECT_EQ(reader.getGroupName(), "Legal");
}

// Midnight and noon are both shown as 12, with AM and PM. Seconds are cut off and not rounded, so
// 12:30:59 stays 12:30. Input that is out of range, such as minute 60, or that starts with a blank
// gives empty text.
TEST(FormatTimeOfDay, IsClassicTwelveHourTimeWhateverTheLocale)
{
    EXPECT_EQ(formatTimeOfDay("00:00:00"), "12:00 AM");
    EXPECT_EQ(formatTimeOfDay("12:30:59"), "12:30 PM");
    EXPECT_EQ(formatTimeOfDay("23:59:59.999999"), "11:59 PM");
    EXPECT_EQ(formatTimeOfDay("9"), "09:00 AM");
    EXPECT_EQ(formatTimeOfDay("23:60:00"), "");
    EXPECT_EQ(formatTimeOfDay(" 09:00:00"), "");
}

TEST(FormatFullNameLastFirst, NeedsFirstAndLastNonEmpty)
{
    EXPECT_EQ(formatFullNameLastFirst("Doe", "Jane", ""), "Doe, Jane");
    EXPECT_EQ(formatFullNameLastFirst("Doe", "Jane", "Q"), "Doe, Jane Q");
    // Either of the two required names being empty empties the whole text, even when the other one
    // and a middle name are present.
    EXPECT_EQ(formatFullNameLastFirst("", "Jane", "Q"), "");
    EXPECT_EQ(formatFullNameLastFirst("Doe", "", "Q"), "");
    // Names may contain marks that look like format placeholders. They must come out unchanged, so
    // the names may not be treated as a pattern or filled in one after the other.
    EXPECT_EQ(formatFullNameLastFirst("D%1%oe", "J%2%", ""), "D%1%oe, J%2%");
}

} // namespace
