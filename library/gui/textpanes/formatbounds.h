#pragma once

class QTextFormat;

// The sizes a format of a pane's document may carry, whatever the markup, the style sheets or the
// attributes that made it said. Each property of QTextFormat has a row in one table: a length (a
// margin, an indent, a padding, a spacing, a width, a height, a tab stop), a font size, a span of
// levels (an indent, a quote, a heading), a percentage (a line height, a letter spacing, a
// baseline), a border or pen width, or a text (a list number's prefix); each is held within its
// bounds. A property the table does not know is taken out of the format: nothing reaches a pane
// that has not been judged. The values that a body written plainly carries are far inside the
// bounds, and stay as they are.
//
// The bounds, in pixels unless told otherwise:
// | what | bound |
// |---|---|
// | margins, indents, paddings, spacings, letter and word spacing, tab stops, line heights | 1024 |
// | widths and heights of frames, tables, columns and pictures | 8192 (or 100 %) |
// | borders and outlines | 64 |
// | font sizes | 216 points, 288 pixels, 5 steps larger or 3 smaller |
// | line height, letter spacing, stretch | 1000 %, 400 %, 400 % |
// | sub- and superscript baselines, baseline offset | 100 % either way |
// | indent, list indent and quote levels | 32 |
// | headings | level 6 |
// | tab stops of one paragraph | 32 |
// | header rows of a table | 8 |
// | texts (list number prefix and suffix, code language, style name, tool tip, alternative
//   text, title) | 64 characters; anchors 4096 |
namespace formatbounds {

constexpr double maximumLength = 1024;
constexpr double maximumExtent = 8192;
constexpr double maximumBorder = 64;

// Holds every property of the format within its bounds; true when the format changed.
bool bound(QTextFormat &format);

} // namespace formatbounds
