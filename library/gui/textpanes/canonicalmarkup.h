#pragma once

#include <QString>
#include <QtGlobal>

// HTML that another user wrote, rewritten so that Qt's HTML reader can read it in one way only,
// and so that what that reader builds from it costs a bounded amount of work.
//
// Qt's reader takes every "<" for the start of a tag, reads a tag by rules of its own (where a
// name or a value ends, what quotes a value, what a comment is), then places each element in the
// tree by rules of its own too: a paragraph closes the paragraph it would stand in, a cell that
// stands in no row gets a table and a row made for it, and so on. A count of the markup's
// nesting made apart from that reader can disagree with it, and the reader's cost grows with the
// square of how deep it nests. So the markup is not counted here: it is rewritten into a form in
// which the tree the reader builds is the tree written.
//
// - Every tag is written again in one plain form: a start tag as `<name key="value" ...>` (or
//   `... />` for an element that holds nothing), a closing tag as `</name>`. A tag that is not of
//   that plain form as it stands (a name or key of other characters than letters, digits and
//   ":_.-", blanks other than ASCII ones, a value with a backslash in single quotes, a tag that
//   never ends) is left out; a comment (`<!-- ... -->`) or declaration (`<!...>`) stays as it
//   is. Text between tags stays as it is.
// - The elements nest as written, each closed by a closing tag of its own: a closing tag that
//   names an element further out closes the ones inside it first, one that names no open element
//   is left out, and where the reader would close an element itself (a paragraph in a paragraph,
//   an item in an item, a cell after a cell), the rewrite closes it. Where the reader would make
//   an element of its own (a row for a cell outside one), the rewrite writes a row, or leaves the
//   cell's tag out; inside a table only rows, and inside a row only cells, are kept as elements.
// - Elements nest at most maximumNesting deep, and there are at most maximumElements of them, at
//   most maximumLists of them lists (each list is an object of the document): a start tag past
//   that is left out, with its closing tag; its text stays.
// - A cell spans at most maximumSpan rows and columns; at most maximumTables tables, together
//   holding at most maximumCells cells (rows by columns, as the reader lays them out, counted from
//   above), stay tables: a table past that is taken apart, each of its rows and cells written as a
//   block of its own. (The reader puts each table in among the ones before it, one by one.)
// - The reader puts each picture in by laying out again the paragraph it stands in, up to it: a
//   picture past maximumPictureWork (the characters each picture's paragraph holds before it,
//   each picture before it counting 16, added up) is left out. At most maximumFloatingPictures
//   pictures may float (each becomes a frame too); the others are written without what could float
//   them (their alignment, style and the names a style sheet reaches them by), and style sheets
//   then are left out.
// - Style sheets (`<style>`) cost the reader each selector once for each element: when their
//   selectors, the elements and the nesting together pass maximumStyleWork, the style sheets are
//   left out.
// - The reader keeps every font name in one bucket of a hash, so each new one costs all the ones
//   before it: at most maximumFontStyles different styles that may name a font (one that speaks
//   of a font other than its size, weight, style, variant, stretch or kerning, or escapes a
//   name) and faces are written; an attribute past that is left out, and so are style sheets
//   that would name more.
//
// A body written by the program's own editors, or any other HTML written plainly, reads back
// exactly as it would have read as it came.
namespace canonicalmarkup {

constexpr int maximumNesting = 96;
constexpr qint64 maximumElements = 32768;
constexpr int maximumLists = 1024;
constexpr int maximumSpan = 256;
constexpr int maximumTables = 512;
constexpr qint64 maximumCells = 16384;
constexpr qint64 maximumPictureWork = 4000000;
constexpr int maximumFloatingPictures = 64;
constexpr int maximumFontStyles = 256;
// Selectors times elements times (the deepest nesting + 8), divided by 8.
constexpr qint64 maximumStyleWork = 4000000;

struct Markup
{
    QString text;
    // Something written was left out or changed: a tag, a span, a table, a picture or what
    // floats it, the style sheets.
    bool simplified = false;
    // A table was taken apart.
    bool tablesTakenApart = false;
};

// The markup rewritten as above.
Markup rewrite(const QString &markup);

} // namespace canonicalmarkup
