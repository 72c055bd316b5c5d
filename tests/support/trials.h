#pragma once

#include <QPushButton>
#include <QWidget>

#include "library/gui/textpanes/layouttrials.h"
#include "tests/support/topwindows.h"

namespace testsupport {

// How long a test waits for the layout trials it set going: a trial runs in a helper process,
// which a sanitizer build starts and runs many times slower.
constexpr int trialWaitMs = 60000;

// Lets every layout trial asked so far be decided and its verdict land (verdicts come through the
// event loop), and what those verdicts ask in turn: a body shown or refused, an insertion made or
// refused, a print run. An order of events, not a time window. Whether they ended.
//
//     pane.showHtml(body);
//     ASSERT_TRUE(testsupport::trialsDecided());
//     EXPECT_EQ(pane.toPlainText(), "...");
inline bool trialsDecided(int timeoutMs = trialWaitMs)
{
    for (int round = 0; round < 16; ++round) {
        if (!waitUntil(
                "the layout trials asked so far to be decided",
                [] { return LayoutTrials::instance().idle(); }, timeoutMs))
            return false;
        runPostedEvents();
        if (LayoutTrials::instance().idle())
            return true;
    }
    return LayoutTrials::instance().idle();
}

// While it exists, the layout trials have the limits given (a test of a body past its limit makes
// them short, so that it need not wait a second or more per pane); the limits before come back
// after.
class TrialLimits final
{
public:
    explicit TrialLimits(const LayoutTrials::Limits &limits)
        : m_before(LayoutTrials::instance().limits())
    {
        LayoutTrials::instance().setLimits(limits);
    }
    ~TrialLimits() { LayoutTrials::instance().setLimits(m_before); }
    TrialLimits(const TrialLimits &) = delete;
    TrialLimits &operator=(const TrialLimits &) = delete;

private:
    const LayoutTrials::Limits m_before;
};

// The push button of the widget (a pane's notice, say) that shows the text, shown or not; null
// when there is none.
inline QPushButton *buttonNamed(const QWidget &widget, const QString &text)
{
    for (QPushButton *button : widget.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace testsupport
