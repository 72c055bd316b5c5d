#pragma once

#include <chrono>

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "library/gui/textpanes/abstracttextreader.h"
#include "library/gui/textpanes/layouttrials.h"
#include "tests/support/topwindows.h"

namespace testsupport {

// How many times slower a sanitizer build runs the program and its helper than the build a
// user runs: what a test waits for is given that much more time there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int sanitizerSlowdown = 6;
#else
constexpr int sanitizerSlowdown = 1;
#endif

// How long a test waits for the layout trials it set going: a trial runs in a helper process,
// which a sanitizer build starts and runs many times slower, and which a busy machine (every test
// of the build at once) keeps from running much of the time.
constexpr int trialWaitMs = 120000 * sanitizerSlowdown;

// The limits the program ships with, as long again as a sanitizer build is slower: a test of what
// a user meets with them runs there too.
inline LayoutTrials::Limits shippedLimits()
{
    LayoutTrials::Limits limits;
    limits.pane *= sanitizerSlowdown;
    limits.editor *= sanitizerSlowdown;
    limits.edit *= sanitizerSlowdown;
    return limits;
}

// The same limit for every trial, an edit's included: for tests whose subject is what is shown,
// not how soon.
inline LayoutTrials::Limits everyLimit(std::chrono::milliseconds limit)
{
    return {limit, limit, limit};
}

// A limit for a trial of the program's own layout work (not a fake helper's), as much longer as a
// sanitizer build does that work slower.
constexpr std::chrono::milliseconds realWorkLimit(std::chrono::milliseconds limit)
{
    return limit * sanitizerSlowdown;
}

// A limit as a notice says it: "1.5 s".
inline QString secondsSaid(std::chrono::milliseconds limit)
{
    return QString::number(static_cast<double>(limit.count()) / 1000) + QStringLiteral(" s");
}

// Whether a pane's notice says that a body in the text it composed was cut.
inline bool saysComposedCut(const QString &notice)
{
    return notice.contains(QStringLiteral("A message here is too long to show whole: only the "
                                          "first 1048576 characters of its markup are shown."));
}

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

// Lets a pane that was given a new size take it: its new width and height settle, are tried and
// are taken (or refused), and what those trials ask in turn is done.
//
//     window.resize(1000, 800);
//     ASSERT_TRUE(testsupport::sizeTaken(*pane));
inline bool sizeTaken(const AbstractTextReader &pane, int timeoutMs = trialWaitMs)
{
    return waitUntil(
               "the pane to take its size", [&pane] { return pane.sizeSettled(); }, timeoutMs) &&
           trialsDecided(timeoutMs);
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
