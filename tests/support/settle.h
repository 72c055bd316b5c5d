#pragma once

#include <QObject>

#include "library/gui/writechecks.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace testsupport {

// Lets the program finish what it set going before a test looks for what must not have come: the
// write checks asked so far, their verdicts included (checks run one at a time in the order asked,
// so every one of them has ended once a check asked after them has), the layout trials of the
// panes (trialsDecided), then what was posted on this thread (runPostedEvents). An order of
// events, not a time window: a request or a box that those roads would bring has come when it
// returns. Whether the checks and the trials ended.
//
//     window->close();
//     testsupport::settle();
//     EXPECT_EQ(testsupport::receivedCodes(*peer), expected);
inline bool settle()
{
    QObject later;
    WriteChecks::instance().check(&later, {}, [] { return [] {}; });
    const bool ended = waitUntil("the write checks asked so far to end",
                                 [&later] { return !WriteChecks::instance().pending(&later); });
    const bool decided = trialsDecided();
    runPostedEvents();
    return ended && decided;
}

} // namespace testsupport
