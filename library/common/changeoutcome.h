#pragma once

#include "library/common/ercode.h"

namespace common {

// How a change that a window sent itself ended: the server made it; the server refused it (an
// error pair, or a reply whose codes refuse); it went unanswered (the exchange brought no answer,
// the pair (-1, 1): the server was not reached or the connection was cut); or the server answered
// (0, 0) with a reply that could not be read. The last two are changes that could not be made,
// told apart only by the reason the user is given.
enum class ChangeResult
{
    Made,
    Refused,
    Unanswered,
    Unreadable
};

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
        record(unanswered(majorErcode, minorErcode) ? ChangeResult::Unanswered
                                                    : ChangeResult::Refused);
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
