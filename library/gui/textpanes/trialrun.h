#pragma once

#include <functional>

#include <QList>

#include "library/gui/textpanes/trialprotocol.h"

class QTextDocument;

// The work of a layout trial, done in the helper process: the document a pane would build (a
// TextDocument with the pane's settings, reading pictures only as paneresources allows, from the
// picture path the request names), and what the window does with it, step by step
// (trialprotocol::Step): read and laid out whole at the width, every view painted, written out and
// copied, an edit typed, or printed onto pages. Whatever it costs is Qt's own cost for that
// document, done the way the window does it: the trial is its measure.
namespace trialrun {

// What a trial tells as it runs, and asks.
struct Reports
{
    // A step began: its index among the request's steps.
    std::function<void(int step)> began;
    // The band painted so far, whether it is the whole document, and whether the painting stopped
    // there (the next band ran past the limit). The first band of a trial tells the time each
    // step before it took (an editor's text was written out and typed in before it is shown),
    // and the first band of a body's text tells the text.
    std::function<void(qreal from, qreal to, bool complete, bool stopped, const QString &text,
                       const QList<qint64> &stepsDone)>
        painted;
    // A body's view shown first was read, laid out and painted alone within the limit (FirstView):
    // the band it painted. The window shows that view now, and the rest waits until it did (or a
    // while at most), as after the first band.
    std::function<void(qreal from, qreal to)> firstView;
    // The first band was told: the window does its part with the text now (fills its document
    // with it, puts its caret, paints its view), and the rest waits until it did, so as not to
    // take the processor from the window where both share one. Returns once the window did (or a
    // while at most); the time it waits is no part of the trial's.
    std::function<void()> windowsTurn;
    // One action of the step under way was done (a key typed, a writing out).
    std::function<void()> ticked;
    // Whether the program asked the trial to yield: asked between two bands or two steps, once
    // the first band was painted.
    std::function<bool()> yieldAsked;
};

// Runs the request's steps in order, telling as each begins and as bands are painted, and answers
// once every one was done (or it yielded), with the time each took. It never returns early
// otherwise: a trial that would take too long is ended from outside.
trialprotocol::Answer run(const trialprotocol::Request &request, const Reports &reports);

// Lays the whole document out at once, as a pane does after each fill and each new width: Qt's own
// layout in steps, spread over timer events, may lay a document out anew at a new width for far
// longer than the whole layout takes.
void finishLayout(QTextDocument &document);

// The next band of views a trial paints as one piece of work, grown from the part painted so far
// (from, to) of a document `end` tall: a view's height further down while the end is not reached,
// then up. A view of that height may stand at any offset, across two bands: so that whatever part
// of the text it shows was painted within one band's time, the band paints the view's height it
// reaches into once more with the one beside it, two views (the one from `before`, the one from
// `beyond`), and the part painted grows to (from, to) of the band.
struct Band
{
    qreal before = 0;
    qreal beyond = 0;
    qreal from = 0;
    qreal to = 0;
};
Band nextBand(qreal from, qreal to, qreal end, int viewHeight);

// Paints the band of the document from y, of the view's height and the document's whole width
// in views of its text width, with the whole of it selected (Select All draws each line a second
// time, so this is what the costliest look at that part of it costs).
void paintBand(QTextDocument &document, qreal y, int viewHeight);

} // namespace trialrun
