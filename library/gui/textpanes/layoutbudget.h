#pragma once

#include <QtGlobal>

class QTextDocument;

// What laying out a pane's document costs, and that document held to a budget, judged on the
// document Qt built, whatever markup, paste or drop made it. Qt lays out a document in time that
// grows with
// - its characters and lines, and each line again with the run of characters it breaks (a run
//   between two places where a line may break: one long word costs the square of its length);
// - each paragraph and each cell of a table again for every table around it (the work doubles
//   with each level);
// - the rows by the columns of every table;
// and its layout stops for good on a document taller than 2^23 pixels, or wider than 2^25. So a
// document shown in a pane
// - carries no format past the bounds of formatbounds, nor more than maximumFonts different fonts
//   (each a font to look up), maximumFloats floating pictures or frames (each line is laid out
//   around every one), or maximumPageBreaks page breaks;
// - has no run longer than maximumRun characters in a paragraph that wraps (a longer run is given
//   a place to break, an invisible zero-width space, every maximumRun characters), and no line of
//   a paragraph that does not wrap wider than maximumLineWidth pixels (such a paragraph wraps);
// - nests its tables and other frames at most maximumFrameDepth deep, and has at most
//   maximumCells cells; otherwise it is flattened: every paragraph in order with its formats,
//   pictures and lists, but no tables;
// - costs at most maximumWork and stands at most maximumHeight pixels tall when laid out
//   minimumWidth pixels wide (the narrowest a pane lays out at), by the estimate below; otherwise
//   it is shortened: what comes after the last part that fits is left out.
//
// The estimate: a paragraph outside tables takes the lines its runs fill one after another at
// that width, each as tall as its tallest font or picture; a paragraph in a table takes a line
// for every run (a cell is never narrower than its widest run); every cell stands alone, with its
// paddings and borders. Its work, in the work of one character: 64 for each paragraph, 4 for each
// run, 16 for each line, half the run's length for each line a run starts, 512 for each table or
// other frame and 128 for each of its cells, all times 2^(d-1) for what stands d frames deep.
namespace layoutbudget {

constexpr int minimumWidth = 160;
constexpr int maximumRun = 160;
constexpr double maximumLineWidth = 500000;
constexpr int maximumFrameDepth = 8;
constexpr qint64 maximumCells = 16384;
constexpr qint64 maximumWork = 5000000;
constexpr double maximumHeight = 2000000;
constexpr int maximumFonts = 128;
constexpr int maximumFloats = 64;
constexpr int maximumPageBreaks = 256;

// A document's cost by the estimate.
struct Cost
{
    qint64 work = 0;
    double height = 0;
    int frameDepth = 0;
    qint64 cells = 0;
};

// Where a document is to go: inside so many frames (a paste into a table's cell), beside what
// costs so much already (the rest of the document it is pasted into).
struct Room
{
    int frameDepth = 0;
    Cost taken;
};

// What was done to hold a document to the budget. All false: nothing.
struct Bounded
{
    bool sizesLowered = false; // formats, fonts, floats or page breaks held within bounds
    bool runsBroken = false;   // long runs given places to break, wide lines made to wrap
    bool flattened = false;    // its tables taken out
    bool shortened = false;    // its end left out

    bool any() const { return sizesLowered || runsBroken || flattened || shortened; }
};

// The document's cost, placed so many frames deep.
Cost measure(const QTextDocument &document, int frameDepth = 0);

// Holds the document (one that nothing lays out) to the budget, within the room left, as above.
Bounded bound(QTextDocument &document, const Room &room = Room());

} // namespace layoutbudget
