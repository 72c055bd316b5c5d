#pragma once

#include "library/common/ercode.h"

namespace common {

// How a change that a window sent itself ended: the server made it; the server refused it (an
// error pair, or a reply whose codes refuse); it went unanswered (the exchange brought no answer,
// the pair (-1, 1): the server was not reached or the connection was cut); or an answer came that
// could not be read (the pair (-1, 2): a frame that did not decrypt or authenticate; or (0, 0) with
// a reply that does not parse). The last two are changes that could not be made, told apart only
// by the reason the user is given.
enum class ChangeResult
{
    Made,
    Refused,
    Unanswered,
    Unreadable
};

// What the pair alone says of a change: Unanswered for (-1, 1), Unreadable for (-1, 2), Refused
// for any other pair but (0, 0), and Made for (0, 0), whose reply is still to be read.
constexpr ChangeResult resultOfPair(Ercode majorErcode, Ercode minorErcode) noexcept
{
    if (succeeded(majorErcode, minorErcode))
        return ChangeResult::Made;
    if (unanswered(majorErcode, minorErcode))
        return ChangeResult::Unanswered;
    return unreadable(majorErcode, minorErcode) ? ChangeResult::Unreadable : ChangeResult::Refused;
}

// What a window says when a change it sent itself did not take effect: for a refusal, for a change
// that went unanswered and for one whose answer could not be read. All are catalogue ids of the
// window's own context.
struct FailureTexts
{
    const char *refused;
    const char *unanswered;
    const char *unreadable;
};

// The failures among the changes that one user action sends. A reply comes back before the
// emission that sent its request returns, so the window records each failed reply while it sends
// and says the outcome once afterwards; the first failure decides which text.
//
//     m_changes.reset();
//     send(...);                                   // a failed reply calls m_changes.fail(...)
//     if (self != nullptr && m_changes.failed())
//         showWarningBox(this, tr(m_changes.text(deleteFailed)));
//
// A sender that must know whether one request of several failed compares failures() before and
// after it. A window that told the reason of a failure in a box of its own resets the outcome, so
// that no second warning follows.
class ChangeOutcome final
{
public:
    // Forgets the failures of an earlier action.
    void reset() noexcept
    {
        m_failures = 0;
        m_first = ChangeResult::Made;
    }

    // Records a reply to one of the action's changes that did not take effect, with its pair
    // ((0, 0) when the server answered but its reply refuses).
    void fail(Ercode majorErcode, Ercode minorErcode) noexcept
    {
        const ChangeResult byPair = resultOfPair(majorErcode, minorErcode);
        record(byPair == ChangeResult::Made ? ChangeResult::Refused : byPair);
    }

    // Records how one of the action's changes ended; a change made records nothing.
    void record(ChangeResult result) noexcept
    {
        if (result == ChangeResult::Made)
            return;
        if (m_failures == 0)
            m_first = result;
        ++m_failures;
    }

    // Records the first failure of another outcome (the changes of one request among several).
    void add(const ChangeOutcome &other) noexcept { record(other.result()); }

    bool failed() const noexcept { return m_failures > 0; }
    // How many failures were recorded since the last reset.
    int failures() const noexcept { return m_failures; }
    // The failure recorded first; Made when there was none.
    ChangeResult result() const noexcept { return m_first; }

    // The id to say for the failure recorded first; only meaningful when failed().
    const char *text(const FailureTexts &texts) const noexcept
    {
        switch (m_first) {
        case ChangeResult::Unanswered:
            return texts.unanswered;
        case ChangeResult::Unreadable:
            return texts.unreadable;
        case ChangeResult::Made:
        case ChangeResult::Refused:
            break;
        }
        return texts.refused;
    }

private:
    int m_failures = 0;
    ChangeResult m_first = ChangeResult::Made;
};

} // namespace common
