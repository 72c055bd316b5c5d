/*
 * Checks how a function signature is cut down to its qualified name in a buffer of the caller's,
 * and how tracing is switched on and off.
 */
#include "library/common/trace.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *pretty;
    const char *expected;
};

class QualifiedName : public ::testing::TestWithParam<NameCase>
{};

TEST_P(QualifiedName, StripsReturnTypeAndParameters)
{
    char buffer[128];
    EXPECT_STREQ(common::trace::qualifiedName(GetParam().pretty, buffer, sizeof buffer), GetParam().expected);
}

// Neither the first space nor the first parenthesis is enough to find the name: a constructor has
// no return type, "operator()()" has parentheses in its name, and "Table<A, B>::rows" has a space
// inside it.
INSTANTIATE_TEST_SUITE_P(
    Trace, QualifiedName,
    ::testing::Values(
        NameCase{"void ClockComponent::handleTimeout()", "ClockComponent::handleTimeout"},
        NameCase{"virtual void ServiceRouter::receiveReply(common::Opcode, common::Opcode, const string&)",
                 "ServiceRouter::receiveReply"},
        NameCase{"ClockComponent::ClockComponent(QObject*)", "ClockComponent::ClockComponent"},
        NameCase{"std::string ReplyLogEvent::operator()()", "ReplyLogEvent::operator()"},
        NameCase{"bool operator==(const yvex::data::SecurityDescriptor&, const yvex::data::SecurityDescriptor&)",
                 "operator=="},
        NameCase{"std::map<int, std::basic_string<char> > Table<A, B>::rows(int) const", "Table<A, B>::rows"},
        NameCase{"int main(int, char**)", "main"}));

TEST(Trace, OffUnlessAskedFor)
{
    EXPECT_FALSE(common::trace::enabled());
    common::trace::setEnabled(true);
    EXPECT_TRUE(common::trace::enabled());
    DORVANEL_TRACE();
    // The switch outlives this test, so it is set back for whatever runs next in the process.
    common::trace::setEnabled(false);
}

TEST(Trace, LongNamesAreCut)
{
    char buffer[8];
    // The return type goes first, then the cut applies: 8 bytes hold 7 characters of
    // "Abcdefghij::k" and the terminating zero.
    EXPECT_EQ(std::string(common::trace::qualifiedName("void Abcdefghij::k()", buffer, sizeof buffer)), "Abcdefg");
}

} // namespace
