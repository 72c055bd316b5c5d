// The security descriptor: defaults by type and field-by-field equality with absent fields.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/documentkeyreader.h"
#include "schema/securitydescriptorequality.h"
#include "library/records/securitydescriptorwriter.h"

namespace {

using yvex::data::SecurityDescriptor;

// A descriptor with every field set to a value no default has.
SecurityDescriptor everyFieldSet()
{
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
    const char *name;
    int type;
    SecurityDescriptor expected;
};

// Rows print as their names in test failures.
void PrintTo(const DefaultsRow &row, std::ostream *stream)
{
    *stream << row.name;
}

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
    EXPECT_EQ(descriptor.DebugString(), GetParam().expected.DebugString());
}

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
    const SecurityDescriptorWriter writer(key.mutable_document_key_security_descriptor(), 1);
    const DocumentKeyReader reader(&key);
    EXPECT_TRUE(reader.isActiveBitSet(0));
    EXPECT_TRUE(reader.isActiveInJanuary());
    EXPECT_TRUE(reader.isActiveInDecember());
    EXPECT_TRUE(reader.isActiveOnSunday());
    EXPECT_TRUE(reader.isActiveOnMonday());
    EXPECT_TRUE(reader.isActiveOnTuesday());
    EXPECT_FALSE(reader.isActiveOnWednesday());
    EXPECT_FALSE(reader.isActiveOnThursday());
    EXPECT_FALSE(reader.isActiveOnFriday());
    EXPECT_FALSE(reader.isActiveOnSaturday());
    EXPECT_TRUE(reader.hasPermission(15));
    EXPECT_FALSE(reader.hasPermission(16));
}

TEST(DescriptorDefaults, EveryWrittenFieldIsPresent)
{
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
    EXPECT_EQ(right == left, GetParam().equal);
    EXPECT_EQ(left != right, !GetParam().equal);
}

const auto nothing = [](SecurityDescriptor &) {};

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

} // namespace
