/*
 * Checks how the results of one action's changes are tallied and how a server reply is turned into
 * such a result. The first test feeds rows of results to a ChangeOutcome and compares the failure
 * count, the first failure and its text, then does the same after a reset and through a second
 * outcome. The second test enters by error pair instead of by result. The third goes one step back
 * and reads the pair and the reply bytes together. Rows are independent, as each builds its own
 * outcomes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "insertusergroupreply3.pb.h"

#include "library/common/changeoutcome.h"
#include "library/common/ercode.h"
#include "library/common/replyreading.h"

// The failures of one action's changes: how many there were, and which text the first one says.

namespace {

using common::ChangeOutcome;
using common::ChangeResult;

// The three texts differ from each other, so a comparison shows which one was picked. textOf()
// repeats them, and both places have to change together.
constexpr common::FailureTexts texts{"Refused", "Unanswered", "Unreadable"};

// Gives the expected text for a row's first failure. Made falls in with Refused only to complete
// the switch: the caller asks for a text just for rows with failures, and their first result is
// not Made.
const char *textOf(ChangeResult result)
{
    switch (result) {
    case ChangeResult::Unanswered:
        return "Unanswered";
    case ChangeResult::Unreadable:
        return "Unreadable";
    case ChangeResult::Made:
    case ChangeResult::Refused:
        break;
    }
    return "Refused";
}

struct OutcomeCase
{
    const char *name;
    // In the order of recording, which matters because the earliest failure decides the text.
    std::vector<ChangeResult> recorded;
    // Counts the entries other than Made: Unanswered, Made, Refused, Refused gives 3.
    int failures;
    // The earliest entry other than Made, or Made if there is none.
    ChangeResult first;
};

// clang-format off
const OutcomeCase outcomeCases[] = {
    {"nothing sent", {}, 0, ChangeResult::Made},
    {"every change made", {ChangeResult::Made, ChangeResult::Made}, 0, ChangeResult::Made},
    {"one refusal", {ChangeResult::Refused}, 1, ChangeResult::Refused},
    {"one without an answer", {ChangeResult::Unanswered}, 1, ChangeResult::Unanswered},
    {"a refusal before a change without an answer",
     {ChangeResult::Made, ChangeResult::Refused, ChangeResult::Unanswered}, 2, ChangeResult::Refused},
    {"a change without an answer before refusals",
     {ChangeResult::Unanswered, ChangeResult::Made, ChangeResult::Refused, ChangeResult::Refused}, 3,
     ChangeResult::Unanswered},
    {"an unreadable answer before a change without one",
     {ChangeResult::Made, ChangeResult::Unreadable, ChangeResult::Unanswered}, 2,
     ChangeResult::Unreadable},
};
// clang-format on

TEST(ChangeOutcomeTest, TheFirstFailureDecidesTheText)
{
    for (const OutcomeCase &row : outcomeCases) {
        SCOPED_TRACE(row.name);
        ChangeOutcome outcome;
        for (const ChangeResult result : row.recorded)
            outcome.record(result);
        EXPECT_EQ(outcome.failures(), row.failures);
        // failed() has to agree with the count, so a row of Made results only must leave it false.
        EXPECT_EQ(outcome.failed(), row.failures > 0);
        EXPECT_EQ(outcome.result(), row.first);
        // Rows without a failure are left out, because textOf() would answer "Refused" for their
        // Made.
        if (row.failures > 0) {
            EXPECT_STREQ(outcome.text(texts), textOf(row.first));
        }

        // The outcome of a later action starts afresh.
        outcome.reset();
        EXPECT_FALSE(outcome.failed());
        EXPECT_EQ(outcome.result(), ChangeResult::Made);
        // A refusal shows whether the reset forgot the old first failure: in a row that began with
        // Unanswered, a leftover would still give "Unanswered" here.
        outcome.record(ChangeResult::Refused);
        EXPECT_STREQ(outcome.text(texts), "Refused");

        // An outcome added to another counts as one failure, by its first.
        ChangeOutcome whole;
        // A success recorded beforehand must not take the place of the first failure that add()
        // brings in.
        whole.record(ChangeResult::Made);
        ChangeOutcome part;
        for (const ChangeResult result : row.recorded)
            part.record(result);
        whole.add(part);
        // The part's own count is not summed up: a part with 3 failures adds 1, and a part with
        // none adds nothing.
        EXPECT_EQ(whole.failures(), row.failures > 0 ? 1 : 0);
        EXPECT_EQ(whole.result(), row.first);
    }
}

// Each pair is the first failure of a new outcome, so result() shows directly how fail() sorted
// it. The major code alone does not settle it: ServiceNoReplyEr is expected to give Unanswered,
// Unreadable or Refused, depending on the minor code.
TEST(ChangeOutcomeTest, AnErrorPairIsARefusalAndNoAnswerIsUnanswered)
{
    namespace ercode = common::ercode;
    struct Pair
    {
        common::Ercode major;
        common::Ercode minor;
        ChangeResult result;
    };
    const Pair pairs[] = {
        {ercode::ServiceNoReplyEr, ercode::variant::ServiceNoReplyEr::NoReply,
         ChangeResult::Unanswered},
        // An answer came whose frame could not be read.
        {ercode::ServiceNoReplyEr, ercode::variant::ServiceNoReplyEr::Unreadable,
         ChangeResult::Unreadable},
        {ercode::NoEr, 0, ChangeResult::Refused}, // answered, but the reply refuses
        {ercode::NotExecutedEr, 0, ChangeResult::Refused},
        {ercode::ServiceNoReplyEr, 0, ChangeResult::Refused},
    };
    for (const Pair &pair : pairs) {
        // The rows have no names, so the pair itself tells which one failed.
        SCOPED_TRACE(testing::Message() << pair.major << ", " << pair.minor);
        ChangeOutcome outcome;
        outcome.fail(pair.major, pair.minor);
        EXPECT_EQ(outcome.result(), pair.result);
        // A later failure of the other kind leaves the first one's text.
        outcome.fail(ercode::ServiceNoReplyEr, ercode::variant::ServiceNoReplyEr::NoReply);
        outcome.fail(ercode::NotExecutedEr, 0);
        // Both later calls count, whatever their kind, which makes 1 + 2 = 3. The result stays
        // with the row's own pair: the NotExecutedEr row remains Refused although an unanswered
        // change came after it.
        EXPECT_EQ(outcome.failures(), 3);
        EXPECT_EQ(outcome.result(), pair.result);
    }
}

// How a reply to a change reads: the pair alone for anything but (0, 0); under (0, 0) the reply,
// which may not parse (the server answered, but not so that it can be read) or may refuse.
TEST(ChangeOutcomeTest, AReplyIsReadByItsPairThenByItsBody)
{
    namespace ercode = common::ercode;
    yvex::data::InsertUserGroupReply made;
    made.set_return_code(1);
    const std::string madeBytes = made.SerializeAsString();
    // No return code is set in this message, and under (0, 0) that is expected to read as a
    // refusal, not as an unreadable reply.
    const std::string refusingBytes = yvex::data::InsertUserGroupReply().SerializeAsString();
    // In protobuf's number encoding a set high bit means that another byte follows. All three
    // bytes have it set, so the first field tag runs past the end and parsing fails.
    const std::string unreadableBytes("\xff\xff\xff", 3);
    struct Reading
    {
        const char *name;
        common::Ercode major;
        common::Ercode minor;
        // Only a reference, so the byte strings have to be declared before the table and outlive
        // it.
        const std::string &bytes;
        ChangeResult result;
    };
    // Several rows carry bytes that contradict their pair. The last one would read as Made by its
    // body, yet is expected to be Refused, which shows that a pair other than (0, 0) decides
    // without the body.
    const Reading readings[] = {
        {"made", ercode::NoEr, 0, madeBytes, ChangeResult::Made},
        {"a reply that refuses", ercode::NoEr, 0, refusingBytes, ChangeResult::Refused},
        {"an unreadable reply", ercode::NoEr, 0, unreadableBytes, ChangeResult::Unreadable},
        {"no answer", ercode::ServiceNoReplyEr, ercode::variant::ServiceNoReplyEr::NoReply,
         unreadableBytes, ChangeResult::Unanswered},
        {"an answer whose frame could not be read", ercode::ServiceNoReplyEr,
         ercode::variant::ServiceNoReplyEr::Unreadable, madeBytes, ChangeResult::Unreadable},
        {"an error pair with a reply that would say made", ercode::NotExecutedEr, 1, madeBytes,
         ChangeResult::Refused},
    };
    for (const Reading &reading : readings) {
        SCOPED_TRACE(reading.name);
        // The message type cannot be deduced from the bytes, so the caller names the reply it
        // expects.
        EXPECT_EQ(common::readChangeReply<yvex::data::InsertUserGroupReply>(
                      reading.major, reading.minor, reading.bytes),
                  reading.result);
    }
}

} // namespace
