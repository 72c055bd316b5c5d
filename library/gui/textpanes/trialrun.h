#pragma once

#include "library/gui/textpanes/trialprotocol.h"

class QTextDocument;

// The work of a layout trial, done in the helper process: the document a pane would build (a
// TextDocument with the pane's settings, reading pictures only as paneresources allows, from the
// picture path the request names), read and laid out whole at each width asked, and the view's
// first screen painted, as a pane does; or printed onto pages, as a print or a PDF export does.
// Whatever it costs is Qt's own cost for that document: the trial is its measure.
namespace trialrun {

// Runs the trial; it answers laid out once everything asked was done. It never returns early: a
// trial that would take too long is ended from outside.
trialprotocol::Answer run(const trialprotocol::Request &request);

// Lays the document out whole at each width and paints the view's first screen at it.
void layOut(QTextDocument &document, const QList<qreal> &widths, int viewHeight);

} // namespace trialrun
