// The markup the panes hand to Qt's HTML reader: every tag written plainly or left out, the
// elements nested as the reader nests them and closed by tags of their own, so that the tree the
// reader builds is the tree written; and within its bounds of nesting, spans, cells and style
// sheets.

#include <random>
#include <vector>

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include "library/gui/textpanes/canonicalmarkup.h"
#include "tests/support/hostilebodies.h"

namespace {

using testsupport::repeated;

struct Case
{
    const char *name;
    const char *markup;
    const char *written;
    bool simplified;
};

TEST(CanonicalMarkup, TagsAreWrittenPlainlyAndClosedWhereTheReaderClosesThem)
{
    const std::vector<Case> cases = {
        {"plain markup", "<p>one <b>two</b></p><ul><li>three</li></ul>",
         "<p>one <b>two</b></p><ul><li>three</li></ul>", false},
        {"upper case, bare values, an element that holds nothing", "<B>x</B><img src=x><br/>y",
         "<b>x</b><img src=\"x\" /><br />y", false},
        {"quotes keep what they hold", "<b title=\"a>b\" lang='c d'>x</b>",
         "<b title=\"a>b\" lang='c d'>x</b>", false},
        {"comments and declarations as they stand", "<!DOCTYPE html><!-- a <b> -->x",
         "<!DOCTYPE html><!-- a <b> -->x", false},
        {"entities as they stand", "a &amp; b &x<b>c</b>", "a &amp; b &x<b>c</b>", false},
        {"a paragraph closes the paragraph it stands in", "<p>a<b>b<p>c", "<p>a<b>b</b></p><p>c",
         false},
        {"an item closes the item it stands in", "<ul><li>a<li>b</ul>",
         "<ul><li>a</li><li>b</li></ul>", false},
        {"a cell closes the cell before it", "<table><tr><td>a<td>b<tr><td>c</table>",
         "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", false},
        {"a closing tag closes what is open inside", "<b>x<i>y</b>z", "<b>x<i>y</i></b>z", false},
        {"a closing tag of nothing open is left out", "<b>x</i>y</b></p>", "<b>xy</b>", false},
        {"terms and their descriptions", "<dl><dt>a<dd>b<dt>c</dl>",
         "<dl><dt>a<dd>b</dd></dt><dt>c</dt></dl>", false},
        {"a name the reader reads with \"/\" in it", "<a/b>x<a/b>y", "xy", true},
        {"a blank before the name", "< b>x</b>y", "xy", true},
        {"a blank the reader reads as one, not ASCII", "<b\u00a0x=1>y", "y", true},
        {"a backslash in single quotes", "<b title='a\\'>'>x", "x", true},
        {"a tag that never ends", "x<b title=\"y", "x", true},
        {"a cell in a table but in no row", "<table><td>x</td></table>",
         "<table><tr><td>x</td></tr></table>", true},
        {"a cell in no table", "<td>x</td>", "x", true},
        {"elements other than rows in a table, other than cells in a row",
         "<table><p>a</p><tr><b>b</b><td>c</td></tr></table>",
         "<table>a<tr>b<td>c</td></tr></table>", true},
        {"spans past the bound, or not plain numbers",
         "<table><tr><td colspan=100000 rowspan='2'>x<td colspan=\"+3\">y</table>",
         "<table><tr><td colspan=\"256\" rowspan=\"2\">x</td><td colspan=\"1\">y</td></tr>"
         "</table>",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const canonicalmarkup::Markup written =
            canonicalmarkup::rewrite(QString::fromUtf8(c.markup));
        EXPECT_EQ(written.text.toStdString(), c.written);
        EXPECT_EQ(written.simplified, c.simplified);
    }
}

TEST(CanonicalMarkup, NestingCellsAndStyleSheetsStayWithinTheirBounds)
{
    // Nesting: 96 levels written, the rest of the tags left out and their text kept.
    const canonicalmarkup::Markup deep =
        canonicalmarkup::rewrite(repeated(QStringLiteral("<b>"), 200) + QStringLiteral("x") +
                                 repeated(QStringLiteral("</b>"), 200));
    EXPECT_EQ(deep.text, repeated(QStringLiteral("<b>"), 96) + QStringLiteral("x") +
                             repeated(QStringLiteral("</b>"), 96));
    EXPECT_TRUE(deep.simplified);

    // Cells: tables past 16384 cells in all are taken apart, a block for each row and cell.
    const QString row = QStringLiteral("<tr>") + repeated(QStringLiteral("<td>x</td>"), 128) +
                        QStringLiteral("</tr>");
    const QString table =
        QStringLiteral("<table>") + repeated(row, 64) + QStringLiteral("</table>");
    const canonicalmarkup::Markup threeTables = canonicalmarkup::rewrite(table + table + table);
    EXPECT_EQ(threeTables.text.count(QLatin1String("<table>")), 2);
    EXPECT_TRUE(threeTables.tablesTakenApart);
    EXPECT_EQ(threeTables.text.count(QLatin1String("<div>")), 1 + 64 + 64 * 128);
    // Tables past 512, however small.
    const canonicalmarkup::Markup manyTables = canonicalmarkup::rewrite(
        repeated(QStringLiteral("<table><tr><td>x</td></tr></table>"), 600));
    EXPECT_EQ(manyTables.text.count(QLatin1String("<table>")), 512);
    EXPECT_EQ(manyTables.text.count(QLatin1String("<div>")), 88 * 3);

    // Pictures: each costs the paragraph before it (a picture in it 16); past 4000000 characters
    // in all they are left out. Each in a paragraph of its own costs one.
    const QString line = QString(984, QLatin1Char('a'));
    const canonicalmarkup::Markup pictures =
        canonicalmarkup::rewrite(repeated(line + QStringLiteral("<img src=\"x\">"), 5000));
    // The k-th picture costs 984 k + 16 (k - 1) + 1 = 1000 k - 15: 88 of them come to 3,914,680,
    // 89 to 4,003,665.
    EXPECT_EQ(pictures.text.count(QLatin1String("<img")), 88);
    EXPECT_TRUE(pictures.simplified);
    EXPECT_FALSE(
        canonicalmarkup::rewrite(
            repeated(QStringLiteral("<p>") + line + QStringLiteral("<img src=\"x\"></p>"), 1000))
            .simplified);
    // At most 64 pictures may float; the others keep their names but not what floats them.
    const canonicalmarkup::Markup floating = canonicalmarkup::rewrite(
        repeated(QStringLiteral("<p><img align=\"left\" class=\"c\" src=\"x\"></p>"), 100));
    EXPECT_EQ(floating.text.count(QLatin1String("align=")), 64);
    EXPECT_EQ(floating.text.count(QLatin1String("src=")), 100);

    // Style sheets: selectors by elements by nesting past the bound leave the sheets out, text
    // and all; within it they stay.
    const QString few = QStringLiteral("<style>p, li { color: red }</style>") +
                        repeated(QStringLiteral("<p>x</p>"), 1000);
    EXPECT_EQ(canonicalmarkup::rewrite(few).text, few);
    const canonicalmarkup::Markup many = canonicalmarkup::rewrite(
        QStringLiteral("<style>") + repeated(QStringLiteral("p{}"), 4000) +
        QStringLiteral("</style>") + repeated(QStringLiteral("<p>x</p>"), 4000));
    EXPECT_FALSE(many.text.contains(QLatin1String("style")));
    EXPECT_FALSE(many.text.contains(QLatin1String("p{}")));
    EXPECT_TRUE(many.simplified);
}

// The tags of markup written plainly, read by their plain form alone.
struct Tag
{
    bool closing = false;
    QString name;
    bool empty = false;
};

std::vector<Tag> plainTags(const QString &markup, bool &plain)
{
    static const QRegularExpression tag(
        QStringLiteral(
            "<(?:!--.*?-->|![^-][^>]*>|(/?)([a-z][a-z0-9:_.-]*)((?: [A-Za-z_:][A-Za-z0-9:_.-]*"
            "(?:=\"[^\"]*\"|='[^'\\\\]*')?)*)( /)?>)"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<Tag> tags;
    plain = true;
    qsizetype at = 0;
    while ((at = markup.indexOf(QLatin1Char('<'), at)) >= 0) {
        const QRegularExpressionMatch match =
            tag.match(markup, at, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            plain = false;
            return tags;
        }
        if (!match.captured(2).isEmpty())
            tags.push_back(
                {!match.captured(1).isEmpty(), match.captured(2), !match.captured(4).isEmpty()});
        at = match.capturedEnd();
    }
    return tags;
}

int deepestTable(const QTextFrame &frame)
{
    int depth = 0;
    for (const QTextFrame *child : frame.childFrames())
        depth = std::max(depth, (qobject_cast<const QTextTable *>(child) != nullptr ? 1 : 0) +
                                    deepestTable(*child));
    return depth;
}

int tablesIn(const QTextFrame &frame)
{
    int tables = 0;
    for (const QTextFrame *child : frame.childFrames())
        tables += (qobject_cast<const QTextTable *>(child) != nullptr ? 1 : 0) + tablesIn(*child);
    return tables;
}

// Markup made at random of pieces that Qt's reader reads in ways of its own: tables, rows and
// cells in and out of place, paragraphs, items, terms, tags with odd names and blanks, comments,
// quotes, spans, style sheets.
QString randomMarkup(std::mt19937 &random)
{
    static const QStringList pieces = {
        "<table>",
        "</table>",
        "<tr>",
        "</tr>",
        "<td>",
        "</td>",
        "<th>",
        "<tbody>",
        "</tbody>",
        "<thead>",
        "<caption>",
        "<p>",
        "</p>",
        "<li>",
        "<ul>",
        "</ul>",
        "<ol>",
        "<b>",
        "</b>",
        "<i>",
        "</i>",
        "<div>",
        "</div>",
        "<dl>",
        "<dt>",
        "<dd>",
        "</dl>",
        "<a/b>",
        "< b>",
        "</ b>",
        "<br>",
        "<img src=x>",
        "<!--x-->",
        "<!-x>",
        "word ",
        "&amp;",
        "<x:y>",
        "</x:y>",
        "<td colspan=999999>",
        "<td rowspan=300>",
        "<style>p{}</style>",
        "<p/>",
        "<b title='a\\'>'>",
        "<b title=\"a>b\">",
        "<table><td>",
        "<",
        "</td></table>",
        "<blockquote>",
        "</blockquote>",
        "<pre>",
        "</pre>",
        "<span>",
        "</span>",
        "<head>",
        "<body>",
        "<h1>",
        "</h1>",
    };
    return testsupport::piecesAtRandom(random, pieces, 20, 1500);
}

TEST(CanonicalMarkup, QtReadsTheTreeThatIsWritten)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        const QString markup = randomMarkup(random);
        SCOPED_TRACE(markup.left(400).toStdString());
        const canonicalmarkup::Markup written = canonicalmarkup::rewrite(markup);
        bool plain = false;
        const std::vector<Tag> tags = plainTags(written.text, plain);
        ASSERT_TRUE(plain) << written.text.toStdString();
        // Every element closed by its own tag, innermost first, never deeper than the bound; the
        // reader makes no table beyond those written (it leaves out those with no cell, or in a
        // part it does not show), none deeper.
        std::vector<QString> open;
        int deepest = 0;
        int tableDepth = 0;
        int deepestTables = 0;
        int tables = 0;
        for (const Tag &tag : tags) {
            if (tag.closing) {
                ASSERT_FALSE(open.empty());
                ASSERT_EQ(open.back(), tag.name);
                open.pop_back();
                tableDepth -= tag.name == QLatin1String("table") ? 1 : 0;
            } else if (!tag.empty) {
                open.push_back(tag.name);
                deepest = std::max(deepest, static_cast<int>(open.size()));
                if (tag.name == QLatin1String("table")) {
                    ++tables;
                    deepestTables = std::max(deepestTables, ++tableDepth);
                }
            }
        }
        EXPECT_LE(deepest, canonicalmarkup::maximumNesting);
        QTextDocument read;
        read.setHtml(written.text);
        EXPECT_LE(tablesIn(*read.rootFrame()), tables);
        EXPECT_LE(deepestTable(*read.rootFrame()), deepestTables);
    }
}

} // namespace
