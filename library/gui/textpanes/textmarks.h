#pragma once

#include <utility>
#include <vector>

class QBrush;
class QPainter;
class QRectF;
class QTextDocument;

// Ranges of a document's text marked with a background (Find All's matches), as plain positions:
// each (from, to), in order, none overlapping. An edit does not move them; whoever holds them
// moves them (moved) or gives them anew.
namespace textmarks {

using Ranges = std::vector<std::pair<int, int>>;

// Paints the background of the marks on the lines of the laid-out document that meet the area
// (in document coordinates), under where the text is drawn. It walks only the paragraphs and
// lines in the area and finds their marks by a binary search, and on a line wider than the area
// only the marks of the part across it, measured in a few walks of the line however many they are
// (not so on a line whose characters bidi ordering may move), so it costs about the area's lines
// however many marks there are; one rectangle for each part of a mark on a line, where the line's
// own cursorToX places it.
void paint(QPainter &painter, const QTextDocument &document, const Ranges &marks,
           const QRectF &area, const QBrush &brush);

// The marks once the characters from position were replaced (removed of them taken out, added
// put in): a mark that met the removed text goes, the ones after it move with the text.
Ranges moved(const Ranges &marks, int position, int removed, int added);

// The marks that meet the range from..to.
std::pair<Ranges::const_iterator, Ranges::const_iterator> within(const Ranges &marks, int from,
                                                                 int to);

} // namespace textmarks
