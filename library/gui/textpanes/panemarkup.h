#pragma once

#include <QString>
#include <QtGlobal>

#include "library/gui/textpanes/layoutbudget.h"

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

// How a pane lays out text that another user may have written (a message or document body, a
// paste or a drop): in bounded time and memory, whatever it holds. A pane lays out
// - at most maximumCharacters of markup (as much as the editors save), cut on a whole character;
// - the markup as canonicalmarkup rewrites it, so that Qt's HTML reader builds exactly the tree
//   the rewrite counted, within its bounds of nesting, spans, cells and style sheets;
// - the document that reader builds, held to layoutbudget's budget: formats within their bounds,
//   no run too long to break, tables within their depth and cells (or flattened), and no more
//   work or height than a pane lays out in about a second at any width (or shortened);
// - anything else as written, exactly as QTextDocument::setHtml lays it out.
// A paste or a drop is held to the room the document it lands in leaves at the cursor: its
// frames count as deep as the cell it lands in, and its cost is added to the document's.
//
// Every pane fills its document through here (AbstractTextReader::showHtml), and the panes build
// what a paste or a drop inserts through here.
namespace panemarkup {

constexpr qsizetype maximumCharacters = 0x100000;

// How a text was laid out. All false: as written.
struct Layout
{
    bool cut = false;        // only its first maximumCharacters
    bool simplified = false; // markup left out or lowered, sizes held, long words broken
    bool flattened = false;  // without its tables
    bool shortened = false;  // only the part that lays out within the budget

    bool asWritten() const { return !cut && !simplified && !flattened && !shortened; }
};

// Replaces the document's content with the HTML laid out as above (the undo history goes, as with
// setHtml), and tells how.
Layout setHtml(QTextDocument &document, const QString &html);

// The room that the cursor's document leaves for what is inserted at the cursor.
layoutbudget::Room roomAt(const QTextCursor &cursor);

// The HTML as a fragment to insert into that room, built as above.
QTextDocumentFragment fragment(const QString &html, const layoutbudget::Room &room,
                               Layout *layout = nullptr);

// The plain text as a fragment to insert into that room (it takes the format where it lands),
// held to the same budget.
QTextDocumentFragment plainFragment(const QString &text, const layoutbudget::Room &room,
                                    Layout *layout = nullptr);

} // namespace panemarkup
