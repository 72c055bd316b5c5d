#include <vector>

#include <gtest/gtest.h>

#include "library/common/changeoutcome.h"
#include "library/common/ercode.h"

// The failures of one action's changes: how many there were, and which text the first one says.

namespace {

using common::ChangeOutcome;
using common::ChangeResult;

constexpr common::FailureTexts texts{"Refused", "Unanswered"};

struct OutcomeCase
{
    const char *name;
    std::vector<ChangeResult> recorded;
    int failures;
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
        EXPECT_EQ(outcome.failed(), row.failures > 0);
        EXPECT_EQ(outcome.result(), row.first);
        if (row.failures > 0) {
            EXPECT_STREQ(outcome.text(texts),
                         row.first == ChangeResult::Unanswered ? "Unanswered" : "Refused");
        }

        // The outcome of a later action starts afresh.
        outcome.reset();
        EXPECT_FALSE(outcome.failed());
        EXPECT_EQ(outcome.result(), ChangeResult::Made);
        outcome.record(ChangeResult::Refused);
        EXPECT_STREQ(outcome.text(texts), "Refused");

        // An outcome added to another counts as one failure, by its first.
        ChangeOutcome whole;
        whole.record(ChangeResult::Made);
        ChangeOutcome part;
        for (const ChangeResult result : row.recorded)
            part.record(result);
        whole.add(part);
        EXPECT_EQ(whole.failures(), row.failures > 0 ? 1 : 0);
        EXPECT_EQ(whole.result(), row.first);
    }
}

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
        {ercode::NoEr, 0, ChangeResult::Refused}, // answered, but the reply refuses
        {ercode::NotExecutedEr, 0, ChangeResult::Refused},
        {ercode::ServiceNoReplyEr, 0, ChangeResult::Refused},
    };
    for (const Pair &pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair.major << ", " << pair.minor);
        ChangeOutcome outcome;
        outcome.fail(pair.major, pair.minor);
        EXPECT_EQ(outcome.result(), pair.result);
        // A later failure of the other kind leaves the first one's text.
        outcome.fail(ercode::ServiceNoReplyEr, ercode::variant::ServiceNoReplyEr::NoReply);
        outcome.fail(ercode::NotExecutedEr, 0);
        EXPECT_EQ(outcome.failures(), 3);
        EXPECT_EQ(outcome.result(), pair.result);
    }
}

} // namespace
