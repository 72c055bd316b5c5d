// The security descriptor: defaults by type, field-by-field equality with absent fields, and the
// named permission and active bits.

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/documentkeyreader.h"
#include "library/records/permissionreader.h"
#include "library/records/permissions.h"
#include "library/records/permissionwriter.h"
#include "library/records/securitydescriptorwriter.h"
#include "schema/securitydescriptorequality.h"

namespace {

using yvex::data::SecurityDescriptor;

// A descriptor with every field set to a value no default has.
SecurityDescriptor everyFieldSet()
{
    // Used both as the starting point and as the base of the expected values, so a field that a
    // writer leaves alone can be told from one it resets.
    SecurityDescriptor descriptor;
    descriptor.set_active(0x7);
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("18:00:00");
    descriptor.set_audits(0x6);
    descriptor.set_password(std::string(64, 'A'));
    descriptor.set_permissions(0x3);
    descriptor.set_session_duration(600);
    descriptor.set_expiration_date("2030-01-31 00:00:00");
    descriptor.set_expiration_action(5);
    return descriptor;
}

struct DefaultsRow
{
    // Also becomes part of the generated test name, so it must be unique and contain only letters,
    // digits and underscores.
    const char *name;
    int type;
    SecurityDescriptor expected;
};

// Rows print as their names in test failures.
void PrintTo(const DefaultsRow &row, std::ostream *stream)
{
    *stream << row.name;
}

// Resets the seven fields that types other than 0 share. It leaves out active, permissions and the
// expiration date, which withGate sets. The argument is a copy, so the caller's descriptor is
// unchanged.
SecurityDescriptor commonDefaults(SecurityDescriptor descriptor)
{
    descriptor.set_active_region("");
    descriptor.set_active_from("");
    descriptor.set_active_to("");
    descriptor.set_audits(0);
    descriptor.set_password("");
    descriptor.set_session_duration(0);
    descriptor.set_expiration_action(0);
    return descriptor;
}

// Sets the three fields that set types 1 and 2 apart. One value serves both active and
// permissions, because the writer gives them the same bits.
SecurityDescriptor withGate(SecurityDescriptor descriptor, int bits, const char *expiration)
{
    descriptor.set_active(bits);
    descriptor.set_permissions(bits);
    descriptor.set_expiration_date(expiration);
    return descriptor;
}

class DescriptorDefaults : public ::testing::TestWithParam<DefaultsRow>
{
};

TEST_P(DescriptorDefaults, FillEveryFieldOfTheTypeOverAFullDescriptor)
{
    SecurityDescriptor descriptor = everyFieldSet();
    const SecurityDescriptorWriter writer(&descriptor, GetParam().type);
    // DebugString prints a field that is present at its default but not an absent one, so this
    // comparison is stricter than the descriptor's operator==, which treats the two alike.
    EXPECT_EQ(descriptor.DebugString(), GetParam().expected.DebugString());
}

// 0xFFFF sets bits 0 to 15. For types 7 and -1 the expected descriptor still has active 0x7,
// permissions 0x3 and the 2030 date from everyFieldSet, as only the common fields are reset. Type
// 0 must leave all ten fields as they were.
INSTANTIATE_TEST_SUITE_P(
    ByType, DescriptorDefaults,
    ::testing::Values(
        DefaultsRow{"Type0WritesNothing", 0, everyFieldSet()},
        DefaultsRow{"Type1AllowsEverything", 1,
                    withGate(commonDefaults(everyFieldSet()), 0xFFFF, "9999-12-31 00:00:00")},
        DefaultsRow{"Type2AllowsNothing", 2,
                    withGate(commonDefaults(everyFieldSet()), 0, "1400-01-01 00:00:00")},
        DefaultsRow{"OtherTypesKeepTheGate", 7, commonDefaults(everyFieldSet())},
        DefaultsRow{"NegativeTypesKeepTheGate", -1, commonDefaults(everyFieldSet())}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DescriptorDefaults, Type1CoversSundayToTuesdayOnly)
{
    yvex::data::DocumentKey key;
    // The mutable accessor creates the descriptor inside the key, so the writer fills the key's
    // own record and the reader below sees the result.
    const SecurityDescriptorWriter writer(key.mutable_document_key_security_descriptor(), 1);
    const DocumentKeyReader reader(&key);
    EXPECT_TRUE(reader.isActiveBitSet(0));
    EXPECT_TRUE(reader.isActiveInJanuary());
    EXPECT_TRUE(reader.isActiveInDecember());
    // Type 1 writes 0xFFFF, whose highest bit is 15. The switch takes bit 0, the months bits 1 to
    // 12, and Sunday to Tuesday bits 13 to 15; Wednesday, at bit 16, is already outside.
    EXPECT_TRUE(reader.isActiveOnSunday());
    EXPECT_TRUE(reader.isActiveOnMonday());
    EXPECT_TRUE(reader.isActiveOnTuesday());
    EXPECT_FALSE(reader.isActiveOnWednesday());
    EXPECT_FALSE(reader.isActiveOnThursday());
    EXPECT_FALSE(reader.isActiveOnFriday());
    EXPECT_FALSE(reader.isActiveOnSaturday());
    // The same 0xFFFF is stored in permissions, so the limit again lies between 15 and 16.
    EXPECT_TRUE(reader.hasPermission(15));
    EXPECT_FALSE(reader.hasPermission(16));
}

TEST(DescriptorDefaults, EveryWrittenFieldIsPresent)
{
    // Starts empty, unlike the table above. Type 2 writes zeros and empty texts, which the getters
    // would also return for absent fields, so only the has_ checks show that they were written.
    SecurityDescriptor descriptor;
    const SecurityDescriptorWriter writer(&descriptor, 2);
    EXPECT_TRUE(descriptor.has_active_region());
    EXPECT_TRUE(descriptor.has_password());
    EXPECT_TRUE(descriptor.has_audits());
    EXPECT_TRUE(descriptor.has_active());
    EXPECT_TRUE(descriptor.has_permissions());
    EXPECT_EQ(descriptor.expiration_date(), "1400-01-01 00:00:00");
}

// One field of a descriptor changed on the right-hand side.
struct EqualityRow
{
    const char *name;
    // Both functions are applied to an empty descriptor. Most rows leave the left side empty; the
    // rows with full descriptors or special texts fill it too.
    std::function<void(SecurityDescriptor &)> left;
    std::function<void(SecurityDescriptor &)> right;
    bool equal;
};

// Rows print as their names in test failures.
void PrintTo(const EqualityRow &row, std::ostream *stream)
{
    *stream << row.name;
}

class DescriptorEquality : public ::testing::TestWithParam<EqualityRow>
{
};

TEST_P(DescriptorEquality, ComparesEveryFieldWithAbsentAsZeroOrEmpty)
{
    SecurityDescriptor left;
    SecurityDescriptor right;
    GetParam().left(left);
    GetParam().right(right);
    EXPECT_EQ(left == right, GetParam().equal);
    // The comparison is repeated with the sides swapped, so a difference must be noticed whichever
    // side has the field, and != must be the exact opposite of ==.
    EXPECT_EQ(right == left, GetParam().equal);
    EXPECT_EQ(left != right, !GetParam().equal);
}

// Leaves its side of the comparison empty.
const auto nothing = [](SecurityDescriptor &) {};

// Each of the ten fields has a row in which it alone differs, so a field left out of the
// comparison makes its row fail; a new field needs a row here. The last two rows pass explicit
// lengths to keep NUL bytes: a comparison that stops at the first NUL would find "A\0B" equal to
// "A\0C", and "UTC" equal to the four bytes of "UTC\0".
INSTANTIATE_TEST_SUITE_P(
    Fields, DescriptorEquality,
    ::testing::Values(
        EqualityRow{"BothEmpty", nothing, nothing, true},
        EqualityRow{"AuditsAbsentEqualsZero", nothing,
                    [](SecurityDescriptor &d) { d.set_audits(0); }, true},
        EqualityRow{"PasswordAbsentEqualsEmpty", nothing,
                    [](SecurityDescriptor &d) { d.set_password(""); }, true},
        EqualityRow{"EveryFieldPresentAsDefault", nothing,
                    [](SecurityDescriptor &d) { d = commonDefaults(withGate(d, 0, "")); }, true},
        EqualityRow{"SameFullDescriptors", [](SecurityDescriptor &d) { d = everyFieldSet(); },
                    [](SecurityDescriptor &d) { d = everyFieldSet(); }, true},
        EqualityRow{"Active", nothing, [](SecurityDescriptor &d) { d.set_active(1); }, false},
        EqualityRow{"ActiveRegion", nothing,
                    [](SecurityDescriptor &d) { d.set_active_region("UTC"); }, false},
        EqualityRow{"ActiveFrom", nothing,
                    [](SecurityDescriptor &d) { d.set_active_from("09:00:00"); }, false},
        EqualityRow{"ActiveTo", nothing, [](SecurityDescriptor &d) { d.set_active_to("09:00:00"); },
                    false},
        EqualityRow{"Audits", nothing, [](SecurityDescriptor &d) { d.set_audits(2); }, false},
        EqualityRow{"Password", nothing, [](SecurityDescriptor &d) { d.set_password("A"); }, false},
        EqualityRow{"Permissions", nothing, [](SecurityDescriptor &d) { d.set_permissions(-1); },
                    false},
        EqualityRow{"SessionDuration", nothing,
                    [](SecurityDescriptor &d) { d.set_session_duration(60); }, false},
        EqualityRow{"ExpirationDate", nothing,
                    [](SecurityDescriptor &d) { d.set_expiration_date("9999-12-31 00:00:00"); },
                    false},
        EqualityRow{"ExpirationAction", nothing,
                    [](SecurityDescriptor &d) { d.set_expiration_action(1); }, false},
        EqualityRow{"TextsOfOneLengthDifferInABytePastANul",
                    [](SecurityDescriptor &d) { d.set_password(std::string("A\0B", 3)); },
                    [](SecurityDescriptor &d) { d.set_password(std::string("A\0C", 3)); }, false},
        EqualityRow{
            "TextsDifferInLengthOnly", [](SecurityDescriptor &d) { d.set_active_region("UTC"); },
            [](SecurityDescriptor &d) { d.set_active_region(std::string("UTC\0", 4)); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A named bit and the position it must stand for; a permission also writes and reads itself on a
// bare descriptor, through the kind its name belongs to.
struct NamedBit
{
    std::string name;
    // Written out by hand in the table, while value comes from the enumerator, so renumbering an
    // enumerator shows up as a mismatch.
    int expected;
    int value;
    // Empty, like has, for the active bits; the test checks this before calling either.
    std::function<void(SecurityDescriptor *)> set;
    std::function<bool(const SecurityDescriptor *)> has;
};

// A template so that bit keeps its own enumeration type inside the lambdas. Turned into a plain
// int, it would lose the kind, on which the width of the write depends, as the last test shows.
template <typename Bit>
NamedBit permission(const char *kind, const char *name, Bit bit, int expected)
{
    // The kind goes into the name because View, Search and others occur in several kinds.
    return {std::string(kind) + "::" + name, expected, bit,
            [bit](SecurityDescriptor *d) { PermissionWriter(d).setPermission(bit, true); },
            [bit](const SecurityDescriptor *d) { return PermissionReader(d).hasPermission(bit); }};
}

NamedBit active(const char *name, records::ActiveBit bit, int expected)
{
    // The null pointers give empty functions: an active bit has only its position checked.
    return {name, expected, bit, nullptr, nullptr};
}

TEST(NamedBits, EveryNameStandsForItsBit)
{
    using records::DocumentPermission;
    using records::FolderPermission;
    using records::MessagePermission;
    const char *const document = "DocumentPermission";
    const char *const folder = "FolderPermission";
    const char *const message = "MessagePermission";
    // The same name can stand for different positions in different kinds: CopyToClipboard is 8 for
    // a document and 3 for a message, Search is 6 for documents and folders but 7 for messages. A
    // bit must therefore be used with its own kind.
    const std::vector<NamedBit> rows = {
        permission(document, "View", DocumentPermission::View, 0),
        permission(document, "Update", DocumentPermission::Update, 1),
        permission(document, "Search", DocumentPermission::Search, 6),
        permission(document, "CopyFromClipboard", DocumentPermission::CopyFromClipboard, 7),
        permission(document, "CopyToClipboard", DocumentPermission::CopyToClipboard, 8),
        permission(document, "ExportToTextFile", DocumentPermission::ExportToTextFile, 9),
        permission(document, "ExportToPdfFile", DocumentPermission::ExportToPdfFile, 10),
        permission(document, "Print", DocumentPermission::Print, 11),
        permission(folder, "View", FolderPermission::View, 0),
        permission(folder, "Search", FolderPermission::Search, 6),
        permission(message, "View", MessagePermission::View, 0),
        permission(message, "CopyToClipboard", MessagePermission::CopyToClipboard, 3),
        permission(message, "ExportToTextFile", MessagePermission::ExportToTextFile, 4),
        permission(message, "ExportToPdfFile", MessagePermission::ExportToPdfFile, 5),
        permission(message, "Print", MessagePermission::Print, 6),
        permission(message, "Search", MessagePermission::Search, 7),
        permission(message, "Reply", MessagePermission::Reply, 8),
        permission(message, "ReplyToAll", MessagePermission::ReplyToAll, 9),
        permission(message, "Forward", MessagePermission::Forward, 10),
        active("ActiveSwitch", records::ActiveSwitch, 0),
        active("January", records::January, 1),
        active("February", records::February, 2),
        active("March", records::March, 3),
        active("April", records::April, 4),
        active("May", records::May, 5),
        active("June", records::June, 6),
        active("July", records::July, 7),
        active("August", records::August, 8),
        active("September", records::September, 9),
        active("October", records::October, 10),
        active("November", records::November, 11),
        active("December", records::December, 12),
        active("Sunday", records::Sunday, 13),
        active("Monday", records::Monday, 14),
        active("Tuesday", records::Tuesday, 15),
        active("Wednesday", records::Wednesday, 16),
        active("Thursday", records::Thursday, 17),
        active("Friday", records::Friday, 18),
        active("Saturday", records::Saturday, 19),
    };
    for (const NamedBit &row : rows) {
        // The checks in the loop share their source lines, so a failure needs the row's name to be
        // traced to its bit.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value, row.expected);
        // Active bits have no functions to call; calling an empty std::function would throw
        // std::bad_function_call.
        if (!row.set)
            continue;
        SecurityDescriptor written;
        row.set(&written);
        // Starting from an empty descriptor, the write must set this one bit and nothing else:
        // Reply at 8 gives 256.
        EXPECT_EQ(written.permissions(), 1 << row.expected);
        SecurityDescriptor alone;
        alone.set_permissions(1 << row.expected);
        EXPECT_TRUE(row.has(&alone));
        SecurityDescriptor allOthers;
        // All bits except the sign bit and the row's own are set; for position 0 this is
        // 0x7FFFFFFE. A reader that tests a neighbouring bit, or merely whether the value is
        // nonzero, would wrongly answer true here.
        allOthers.set_permissions(0x7FFFFFFF & ~(1 << row.expected));
        EXPECT_FALSE(row.has(&allOthers));
    }
    // The last bit that counts for a key that grants nothing.
    EXPECT_EQ(DocumentPermission::last, 11);
    // Equals the highest folder position in the table, Search, as the document value above equals
    // Print. A permission added at a higher position moves this limit.
    EXPECT_EQ(FolderPermission::last, 6);
}

TEST(NamedBits, ADocumentBitIsWrittenInSixtyFourBitsOthersInThirtyTwo)
{
    // Over a negative value a 64-bit write does not fit in 32 bits and leaves the field; a 32-bit
    // write keeps the high bits.
    const int negative = -0x7FFFFFF0;
    SecurityDescriptor document;
    // As 32 bits the value is 0x80000010: the sign bit and bit 4, with bit 0 clear. Widened to 64
    // bits the sign extends to 0xFFFFFFFF80000010, which is why the document write overflows.
    document.set_permissions(negative);
    EXPECT_THROW(PermissionWriter(&document).setPermission(records::DocumentPermission::View, true),
                 std::overflow_error);
    // The exception must come before the field is stored, so the old value is still there.
    EXPECT_EQ(document.permissions(), negative);
    // Folder and message bits go through the same check; the enumeration type passed is the only
    // difference between the two functions.
    for (const auto &set : std::vector<std::function<void(SecurityDescriptor *)>>{
             [](SecurityDescriptor *d) {
                 PermissionWriter(d).setPermission(records::FolderPermission::View, true);
             },
             [](SecurityDescriptor *d) {
                 PermissionWriter(d).setPermission(records::MessagePermission::View, true);
             }}) {
        SecurityDescriptor other;
        other.set_permissions(negative);
        set(&other);
        // Bit 0 is added and the sign bit survives: -2147483632 becomes -2147483631.
        EXPECT_EQ(other.permissions(), negative | 1);
    }
}

} // namespace
