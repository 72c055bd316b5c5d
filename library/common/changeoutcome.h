#pragma once

#include "library/common/ercode.h"

namespace common {

// What a window says when a change it sent itself did not take effect: the server refused it (an
// error pair, or a reply whose codes refuse), or the exchange brought no answer (the pair
// (-1, 1): the server was not reached or the connection was cut), so the change was never made.
// Both are catalogue ids of the window's own context.
struct FailureTexts
{
    const char *refused;
    const char *unanswered;
};

// The failures among the changes that one user action sends. A reply comes back before the
// emission that sent its request returns, so the window records each failed reply while it sends
// and says the outcome once afterwards; the first failure decides which text.
//
//     m_changes.reset();
//     send(...);                                   // a failed reply calls m_changes.fail(...)
//     if (self != nullptr && m_changes.failed())
//         showWarningBox(this, tr(m_changes.text(deleteFailed)));
class ChangeOutcome final
{
public:
    // Forgets the failures of an earlier action.
    void reset() noexcept
    {
        m_failed = false;
        m_unanswered = false;
    }

    // Records a reply to one of the action's changes that did not take effect, with its pair
    // ((0, 0) when the server answered but its reply refuses).
    void fail(Ercode majorErcode, Ercode minorErcode) noexcept
    {
        if (!m_failed)
            m_unanswered = unanswered(majorErcode, minorErcode);
        m_failed = true;
    }

    bool failed() const noexcept { return m_failed; }

    // The id to say for the failure recorded first; only meaningful when failed().
    const char *text(const FailureTexts &texts) const noexcept
    {
        return m_unanswered ? texts.unanswered : texts.refused;
    }

private:
    bool m_failed = false;
    bool m_unanswered = false;
};

} // namespace common
