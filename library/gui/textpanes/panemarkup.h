#pragma once

#include <QString>
#include <QtGlobal>

class QTextDocument;
class QTextDocumentFragment;

// How a pane lays out HTML that another user may have written (a message or document body, a
// paste or a drop): in bounded time and memory, whatever the markup. Qt's HTML reader takes time
// that grows with the square of how deep the markup's elements nest, and its layout doubles with
// each level of tables that holds a cell, so a body of a few hundred bytes could hold the program
// for minutes. A pane therefore lays out
// - at most maximumCharacters of markup (as much as the editors save): a longer body is cut there;
// - markup whose elements nest deeper than maximumNesting, as Qt's reader would nest them, not as
//   HTML at all: its text alone (the markup without its tags) is shown as plain text, at most
//   maximumTextCharacters of it;
// - markup whose tables (and other frames) nest deeper than maximumFrameDepth, or whose table
//   cells cost more than maximumTableWork to lay out, flattened: every paragraph in order with its
//   formats, pictures and lists, but no tables;
// - anything else as written, exactly as QTextDocument::setHtml lays it out.
//
// The table work counts each paragraph inside a table 2^(d-1) for its nesting depth d, as Qt lays
// out a cell again at every level around it: 8192 cells of one flat table, or 64 at depth 8.
//
// Every pane fills its document through here (AbstractTextReader::showHtml), and the panes build
// what a paste or a drop inserts through here.
namespace panemarkup {

constexpr qsizetype maximumCharacters = 0x100000;
constexpr int maximumNesting = 128;
constexpr qsizetype maximumTextCharacters = 0x10000;
constexpr int maximumFrameDepth = 8;
constexpr qint64 maximumTableWork = 8192;

// How a body was laid out. All false: as written.
struct Layout
{
    bool cut = false;       // only its first maximumCharacters
    bool flattened = false; // without its tables
    bool asText = false;    // as the plain text of its markup

    bool asWritten() const { return !cut && !flattened && !asText; }
};

// Replaces the document's content with the HTML laid out as above (the undo history goes, as with
// setHtml), and tells how.
Layout setHtml(QTextDocument &document, const QString &html);

// The HTML as a fragment to insert, built as above.
QTextDocumentFragment fragment(const QString &html, Layout *layout = nullptr);

} // namespace panemarkup
