#pragma once

// Bodies that another user may write to hold a reader's program (tables nested deep, a huge flat
// table), and how deep a document's tables nest once a pane shows one, for the tests of what the
// panes lay out.

#include <algorithm>
#include <random>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTextFrame>

namespace testsupport {

// The part so many times over.
inline QString repeated(const QString &part, int times)
{
    QString text;
    text.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Tables nested so deep around the word: 20 deep, 683 bytes around "inner".
inline QString nestedTables(int depth, const QString &word = QStringLiteral("inner"))
{
    return repeated(QStringLiteral("<table border=\"1\"><tr><td>"), depth) + word +
           repeated(QStringLiteral("</td></tr></table>"), depth);
}

// One flat table of so many rows of about 110 bytes each (90909 rows: 10 MB), the first cell
// holding the word.
inline QString flatTable(int rows, const QString &word = QStringLiteral("first"))
{
    QString html = QStringLiteral("<table border=\"1\">");
    html.reserve(rows * 112);
    for (int row = 0; row < rows; ++row)
        html += QStringLiteral("<tr><td>%1</td><td>a cell of the table</td><td>another cell of "
                               "the table</td><td>%2</td></tr>")
                    .arg(row == 0 ? word : QString::number(row))
                    .arg(row, 8, 10, QLatin1Char('0'));
    return html + QStringLiteral("</table>");
}

// The part repeated as often as the text holds it within so many characters (once at least).
inline QString filled(const QString &part, qsizetype characters)
{
    return repeated(part, static_cast<int>(std::max<qsizetype>(characters / part.size(), 1)));
}

// A body of a class that would hold a reader's program, so many characters long, by name; the
// classes, in the order a table of them is best read in.
struct HostileClass
{
    const char *name;
    QString (*body)(qsizetype characters);
};

inline const std::vector<HostileClass> &hostileClasses()
{
    static const std::vector<HostileClass> classes = {
        {"one long word", [](qsizetype n) { return QString(n, QLatin1Char('a')); }},
        {"large margins and indents",
         [](qsizetype n) {
             return filled(QStringLiteral("<p style=\"margin-left:100000px;margin-top:100000px;"
                                          "text-indent:100000px\">x</p>"),
                           n);
         }},
        {"large line heights",
         [](qsizetype n) {
             return filled(QStringLiteral("<p style=\"line-height:100000px\">x y</p>"), n);
         }},
        {"large font sizes",
         [](qsizetype n) {
             return filled(QStringLiteral("<p style=\"font-size:10000pt\">x</p>"), n);
         }},
        {"cells spanning 100000 columns, 8 deep",
         [](qsizetype n) {
             const QString row = QStringLiteral("<tr>") +
                                 repeated(QStringLiteral("<td colspan=100000>x</td>"), 8) +
                                 QStringLiteral("</tr>");
             return filled(repeated(QStringLiteral("<table><tr><td>"), 7) +
                               QStringLiteral("<table>") + row + QStringLiteral("</table>") +
                               repeated(QStringLiteral("</td></tr></table>"), 7),
                           n);
         }},
        {"cell padding 100000000",
         [](qsizetype n) {
             return filled(
                 QStringLiteral("<table cellpadding=\"100000000\"><tr><td>x</td></tr></table>"), n);
         }},
        {"tags read as names with \"/\"",
         [](qsizetype n) { return QStringLiteral("x") + filled(QStringLiteral("<a/b>"), n); }},
        {"cells outside rows",
         [](qsizetype n) { return filled(QStringLiteral("<table><td>x</td></table>"), n); }},
        {"tables 20 deep", [](qsizetype n) { return filled(nestedTables(20), n); }},
        {"a flat table", [](qsizetype n) { return flatTable(static_cast<int>(n / 112)); }},
        {"pictures", [](qsizetype n) { return filled(QStringLiteral("<img src=\"x\">"), n); }},
        {"floating pictures",
         [](qsizetype n) {
             return filled(QStringLiteral("<img style=\"float:left\" src=\"x\">"), n);
         }},
        {"lists", [](qsizetype n) { return filled(QStringLiteral("<ul><li>x</li></ul>"), n); }},
        {"a colour for every word",
         [](qsizetype n) {
             QString body;
             for (int i = 0; body.size() + 40 <= n; ++i)
                 body += QStringLiteral("<span style=\"color:#%1\">x </span>")
                             .arg(i, 6, 16, QLatin1Char('0'));
             return body;
         }},
        {"a font for every word",
         [](qsizetype n) {
             QString body;
             for (int i = 0; body.size() + 50 <= n; ++i)
                 body += QStringLiteral("<span style=\"font-family:'f%1'\">x </span>").arg(i);
             return body;
         }},
        {"a size for every word",
         [](qsizetype n) {
             QString body;
             for (int i = 0; body.size() + 50 <= n; ++i)
                 body +=
                     QStringLiteral("<span style=\"font-size:%1pt\">x </span>").arg(8 + i * 0.001);
             return body;
         }},
        {"style rules for every element",
         [](qsizetype n) {
             return QStringLiteral("<style>") + filled(QStringLiteral("p{}"), n / 2) +
                    QStringLiteral("</style>") + filled(QStringLiteral("<p>x</p>"), n / 2);
         }},
        {"style sheets",
         [](qsizetype n) {
             return filled(QStringLiteral("<style>p{}</style>"), n / 2) +
                    filled(QStringLiteral("<p>x</p>"), n / 2);
         }},
        {"divisions nested 90 deep",
         [](qsizetype n) {
             return filled(repeated(QStringLiteral("<div>"), 90) + QStringLiteral("x") +
                               repeated(QStringLiteral("</div>"), 90),
                           n);
         }},
        {"an ordered list of many items",
         [](qsizetype n) {
             return QStringLiteral("<ol>") + filled(QStringLiteral("<li>x</li>"), n - 9) +
                    QStringLiteral("</ol>");
         }},
        {"anchors",
         [](qsizetype n) {
             QString body;
             for (int i = 0; body.size() + 30 <= n; ++i)
                 body += QStringLiteral("<a name=\"a%1\">x</a> ").arg(i);
             return body;
         }},
        {"a sibling rule over every paragraph",
         [](qsizetype n) {
             return QStringLiteral("<style>q ~ p { color: red }</style>") +
                    filled(QStringLiteral("<p>x</p>"), n - 34);
         }},
        {"class rules over class names",
         [](qsizetype n) {
             QString rules = QStringLiteral("<style>");
             for (int i = 0; rules.size() + 12 <= n / 3; ++i)
                 rules += QStringLiteral(".c%1{} ").arg(i);
             QString body = rules + QStringLiteral("</style>");
             for (int i = 0; body.size() + 30 <= n; ++i)
                 body += QStringLiteral("<p class=\"c%1 c%2 c%3\">x</p>").arg(i).arg(i + 1).arg(i + 2);
             return body;
         }},
        {"combining marks in tables 8 deep",
         [](qsizetype n) {
             const qsizetype marks = std::max<qsizetype>(n - 400, 1);
             return nestedTables(8, QStringLiteral("a") + QString(marks, QChar(0x0301)));
         }},
        {"direction marks around letters in tables 8 deep",
         [](qsizetype n) {
             return nestedTables(8, filled(QString(QChar(0x200F)) + QStringLiteral("a") +
                                               QString(QChar(0x200E)) + QStringLiteral("b"),
                                           std::max<qsizetype>(n - 400, 4)));
         }},
        {"Korean in conjoining letters",
         [](qsizetype n) {
             return filled(QString(QChar(0x1100)) + QChar(0x1161) + QChar(0x11A8), n);
         }},
    };
    return classes;
}

// Ordinary paragraphs of ordinary words, so many characters long: what a long letter holds.
inline QString ordinaryWords(qsizetype characters)
{
    return filled(QStringLiteral("<p>Dear colleague, the quarterly figures are attached; the "
                                 "review meets on Thursday at ten in the usual room.</p>"),
                  characters);
}

// Bodies that lay out at once but hold the window in what it does with them afterwards:
// - a letter of sixty plain paragraphs and then a wall of glyphs 500 pixels high drawn over each
//   other on one line (a negative letter spacing, no wrapping), which takes Qt seconds to paint in
//   the one view it falls in;
inline QString letterWithAWall(int glyphs = 20000)
{
    return repeated(QStringLiteral("<p>A plain paragraph of an ordinary letter.</p>"), 60) +
           QStringLiteral("<p style=\"font-size:500px; letter-spacing:-301px; "
                          "white-space:nowrap\">") +
           QString(glyphs, QLatin1Char('W')) + QStringLiteral("</p>");
}

// - glyphs 300 pixels high stacked on lines of a thousandth of their height after many empty lines, which take Qt
//   seconds to paint in the one view they fall in;
inline QString stackedGlyphs(int glyphs = 5000)
{
    return repeated(QStringLiteral("<br>"), 150) +
           QStringLiteral("<p style=\"font-size:300px; line-height:0.1%\">") +
           repeated(QStringLiteral("M<br>"), glyphs) + QStringLiteral("</p>");
}

// - ordinary paragraphs in large print, so many characters long;
inline QString largePrint(int points, qsizetype characters)
{
    return filled(QStringLiteral("<p style=\"font-size:%1pt\">The quick brown fox jumps over the "
                                 "lazy dog while seven wizards quietly hex the vexed judge.</p>")
                      .arg(points),
                  characters);
}

// - short fragments in a font whose family name is very long: Qt writes the whole format of each
//   fragment out, so the markup it writes is the family's length times theirs.
inline QString longFamilyFragments(int familyLength, int fragments)
{
    return QStringLiteral("<font face=\"") + QString(familyLength, QLatin1Char('f')) +
           QStringLiteral("\">") + repeated(QStringLiteral("<b>x</b>y"), fragments) +
           QStringLiteral("</font>");
}

// Markup made at random of so many of the pieces (between fewest and most), each "%1" in a piece
// made the number of the piece in the markup (so that names and values differ).
inline QString piecesAtRandom(std::mt19937 &random, const QStringList &pieces, int fewest, int most)
{
    std::uniform_int_distribution<int> count(fewest, most);
    std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
    QString markup;
    for (int i = count(random); i > 0; --i) {
        const QString &chosen = pieces.at(piece(random));
        markup += chosen.contains(QLatin1String("%1")) ? chosen.arg(i) : chosen;
    }
    return markup;
}

// How deep the frame's tables (and other frames) nest.
inline int frameDepth(const QTextFrame &frame)
{
    int depth = 0;
    for (const QTextFrame *child : frame.childFrames())
        depth = qMax(depth, 1 + frameDepth(*child));
    return depth;
}

} // namespace testsupport
