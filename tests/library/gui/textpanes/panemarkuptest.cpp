// What the panes make of another user's HTML: a body whose layout or reading would hold the
// program (tables nested deep, a huge flat table, markup nested deep enough that Qt's HTML reader
// takes minutes, hidden from a careless count by quotes and comments) is not laid out as written,
// and the pane says so; and every road by which a pane's content leaves or enters it (copy, cut,
// the selection's mime data that a drag and the X11 selection carry, paste, drop, export, print,
// preview) reads a picture only as the panes do. The bodies name a FIFO that nothing writes (a
// pane that opened it would wait for ever) and /dev/zero (one that read it would grow until it
// fails): a road that reads a picture by its name hangs or fails here, it never passes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"

namespace {

using editortest::EditorWindow;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

using testsupport::flatTable;
using testsupport::frameDepth;
using testsupport::nestedTables;
using testsupport::repeated;

TEST(PaneMarkup, BodiesThatWouldHoldTheProgramAreNotLaidOutAsWritten)
{
    struct Body
    {
        const char *name;
        QString html;
        const char *word; // a word of the body that the pane still shows
    };
    const std::vector<Body> bodies = {
        {"tables 20 deep (683 bytes)", nestedTables(20), "inner"},
        {"tables 200 deep", nestedTables(200), "inner"},
        {"a flat table of 90909 rows (10 MB)", flatTable(90909), "first"},
        {"bold 300000 deep", QStringLiteral("deep") + repeated(QStringLiteral("<b>"), 300000),
         "deep"},
        // A count that ended a tag at the first ">" would read each "</b>" in the quotes as a
        // closing tag; Qt's reader reads a title and nests every b in the one before.
        {"quoted closing tags",
         QStringLiteral("quoted") + repeated(QStringLiteral("<b title=\"></b>\">"), 50000),
         "quoted"},
        // "<!-x" is no comment: the tag ends at the ">" of "</b>", which is no closing tag.
        {"closing tags eaten by a declaration",
         QStringLiteral("eaten") + repeated(QStringLiteral("<b><!-x</b>"), 50000), "eaten"},
        {"a list 30000 deep",
         QStringLiteral("listed") + repeated(QStringLiteral("<ul><li>"), 30000), "listed"},
    };
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.window->resize(600, 400);
        pane.window->show();
        pane.editor->showHtml(body.html);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.window));
        // Laid out and painted, as the window shows it.
        pane.editor->viewport()->grab();
        EXPECT_LE(frameDepth(*pane.document->rootFrame()), 8);
        EXPECT_TRUE(pane.document->toPlainText().contains(QLatin1String(body.word)));
        EXPECT_FALSE(pane.editor->notice().isEmpty());
        // Nothing the user did: the editor's document is not modified.
        EXPECT_FALSE(pane.document->isModified());
    }
}

TEST(PaneMarkup, BodiesWithinBoundsAreLaidOutAsWritten)
{
    struct Body
    {
        const char *name;
        QString html;
        int depth; // of its tables
    };
    const std::vector<Body> bodies = {
        {"paragraphs", QStringLiteral("<p>one <b>two</b></p><ul><li>three</li></ul>"), 0},
        {"tables 3 deep", nestedTables(3), 3},
        {"tables 6 deep", nestedTables(6), 6},
        {"a flat table of 500 rows", flatTable(500), 1},
        {"closed tags 400 times", repeated(QStringLiteral("<p><b><i>x</i></b></p>"), 400), 0},
    };
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.editor->showHtml(body.html);
        TextDocument expected;
        expected.setHtml(body.html);
        EXPECT_EQ(frameDepth(*pane.document->rootFrame()), body.depth);
        EXPECT_EQ(pane.document->toHtml(), expected.toHtml());
        EXPECT_TRUE(pane.editor->notice().isEmpty());
    }
}

TEST(PaneMarkup, AFlattenedBodyKeepsItsWordsInOrderAndTheNoticeGoesWithItsDocument)
{
    EditorWindow pane;
    pane.editor->showHtml(QStringLiteral("<p>head</p>") + nestedTables(12) +
                          QStringLiteral("<ul><li>item</li></ul><p><b>tail</b></p>"));
    const QString text = pane.document->toPlainText();
    EXPECT_LT(text.indexOf(QLatin1String("head")), text.indexOf(QLatin1String("inner")));
    EXPECT_LT(text.indexOf(QLatin1String("inner")), text.indexOf(QLatin1String("item")));
    EXPECT_LT(text.indexOf(QLatin1String("item")), text.indexOf(QLatin1String("tail")));
    EXPECT_EQ(frameDepth(*pane.document->rootFrame()), 0);
    EXPECT_FALSE(pane.editor->notice().isEmpty());

    // Another document in the pane shows its own notice: none.
    TextDocument other;
    other.setPlainText(QStringLiteral("other"));
    pane.editor->setDocument(&other);
    EXPECT_TRUE(pane.editor->notice().isEmpty());
    pane.editor->setDocument(pane.document);
    EXPECT_FALSE(pane.editor->notice().isEmpty());
    // A body shown as written takes the notice away.
    pane.editor->showHtml(QStringLiteral("<p>plain</p>"));
    EXPECT_TRUE(pane.editor->notice().isEmpty());
}

TEST(PaneMarkup, APasteOfSuchMarkupIsInsertedFlattened)
{
    EditorWindow pane;
    pane.editor->setPlainText(QStringLiteral("start"));
    auto *data = new QMimeData;
    data->setHtml(nestedTables(200));
    data->setText(QStringLiteral("inner"));
    QApplication::clipboard()->setMimeData(data);
    pane.editor->pasteFromClipboard();
    pane.editor->viewport()->grab();
    EXPECT_LE(frameDepth(*pane.document->rootFrame()), 8);
    EXPECT_TRUE(pane.document->toPlainText().contains(QLatin1String("inner")));
    QApplication::clipboard()->clear();
}

// What a pane holds, read off its document as Qt built it, against the bounds the panes keep:
// frames at most 8 deep with at most 16384 cells spanning at most 256 rows or columns, no run of
// more than 160 characters without a place to break in a paragraph that wraps, every size a format
// carries within its bound, at most 128 fonts, 64 floating objects, 256 page breaks, 1024 lists and
// 512 tables, the work of the paragraphs in tables (each counted 2^(d-1) times for d tables around
// it) at most 5,000,000, and no half character.
struct Held
{
    int frameDepth = 0;
    qint64 cells = 0;
    int tables = 0;
    int longestRun = 0;
    QStringList sizesPastBounds;
    QSet<QString> fonts;
    int floats = 0;
    int pageBreaks = 0;
    QSet<const QTextList *> lists;
    qint64 tableWork = 0;
    bool halfCharacter = false;
};

// Every size a format carries that lies past its bound, named with its value.
void checkSizes(const QTextFormat &format, QStringList &past)
{
    struct Bound
    {
        int property;
        double bound;
    };
    static const Bound bounds[] = {
        {QTextFormat::BlockTopMargin, 1024},
        {QTextFormat::BlockBottomMargin, 1024},
        {QTextFormat::BlockLeftMargin, 1024},
        {QTextFormat::BlockRightMargin, 1024},
        {QTextFormat::TextIndent, 1024},
        {QTextFormat::BlockIndent, 32},
        {QTextFormat::FontWordSpacing, 1024},
        {QTextFormat::FontPointSize, 216},
        {QTextFormat::FontPixelSize, 288},
        {QTextFormat::FontStretch, 400},
        {QTextFormat::ListIndent, 32},
        {QTextFormat::FrameBorder, 64},
        {QTextFormat::FrameMargin, 1024},
        {QTextFormat::FramePadding, 1024},
        {QTextFormat::FrameTopMargin, 1024},
        {QTextFormat::FrameBottomMargin, 1024},
        {QTextFormat::FrameLeftMargin, 1024},
        {QTextFormat::FrameRightMargin, 1024},
        {QTextFormat::TableCellSpacing, 1024},
        {QTextFormat::TableCellPadding, 1024},
        {QTextFormat::TableCellTopPadding, 1024},
        {QTextFormat::TableCellBottomPadding, 1024},
        {QTextFormat::TableCellLeftPadding, 1024},
        {QTextFormat::TableCellRightPadding, 1024},
        {QTextFormat::TableCellTopBorder, 64},
        {QTextFormat::TableCellLeftBorder, 64},
        {QTextFormat::ImageWidth, 8192},
        {QTextFormat::ImageHeight, 8192},
        {QTextFormat::TableCellRowSpan, 256},
        {QTextFormat::TableCellColumnSpan, 256},
    };
    for (const Bound &bound : bounds) {
        if (format.hasProperty(bound.property) &&
            std::abs(format.doubleProperty(bound.property) + format.intProperty(bound.property)) >
                bound.bound)
            past << QStringLiteral("%1=%2")
                        .arg(bound.property, 0, 16)
                        .arg(format.property(bound.property).toString());
    }
    const auto extent = [&](int property) {
        const QTextLength length = format.lengthProperty(property);
        if ((length.type() == QTextLength::FixedLength && length.rawValue() > 8192) ||
            (length.type() == QTextLength::PercentageLength && length.rawValue() > 100))
            past << QStringLiteral("%1=%2").arg(property, 0, 16).arg(length.rawValue());
    };
    extent(QTextFormat::FrameWidth);
    extent(QTextFormat::FrameHeight);
    for (const QTextLength &width :
         format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints))
        if (width.type() == QTextLength::FixedLength && width.rawValue() > 8192)
            past << QStringLiteral("column %1").arg(width.rawValue());
    if (format.hasProperty(QTextFormat::LineHeight)) {
        const bool proportional =
            format.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight;
        if (std::abs(format.doubleProperty(QTextFormat::LineHeight)) > (proportional ? 1000 : 1024))
            past << QStringLiteral("line height %1")
                        .arg(format.doubleProperty(QTextFormat::LineHeight));
    }
}

void heldFrames(const QTextFrame &frame, int depth, Held &held)
{
    checkSizes(frame.frameFormat(), held.sizesPastBounds);
    held.frameDepth = std::max(held.frameDepth, depth);
    if (frame.frameFormat().hasProperty(QTextFormat::CssFloat) &&
        frame.frameFormat().intProperty(QTextFormat::CssFloat) != QTextFrameFormat::InFlow)
        ++held.floats;
    if (const auto *table = qobject_cast<const QTextTable *>(&frame)) {
        ++held.tables;
        held.cells += qint64(table->rows()) * table->columns();
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column)
                checkSizes(table->cellAt(row, column).format(), held.sizesPastBounds);
    }
    for (const QTextFrame *child : frame.childFrames())
        heldFrames(*child, depth + 1, held);
}

Held heldBy(const QTextDocument &document)
{
    Held held;
    heldFrames(*document.rootFrame(), 0, held);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        checkSizes(block.blockFormat(), held.sizesPastBounds);
        held.pageBreaks += block.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto;
        if (block.textList() != nullptr) {
            held.lists.insert(block.textList());
            checkSizes(block.textList()->format(), held.sizesPastBounds);
        }
        int depth = 0;
        for (const QTextFrame *frame = QTextCursor(block).currentFrame();
             frame != nullptr && frame->parentFrame() != nullptr; frame = frame->parentFrame())
            ++depth;
        const QString text = block.text();
        if (depth > 0)
            held.tableWork += (qint64(1) << std::min(depth - 1, 40)) * (1 + text.size());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            checkSizes(format, held.sizesPastBounds);
            held.fonts.insert(format.font().families().join(QLatin1Char(',')));
            if (format.isImageFormat() && format.hasProperty(QTextFormat::CssFloat) &&
                format.intProperty(QTextFormat::CssFloat) != QTextFrameFormat::InFlow)
                ++held.floats;
        }
        for (qsizetype i = 0; i < text.size(); ++i)
            held.halfCharacter =
                held.halfCharacter ||
                (text.at(i).isHighSurrogate() &&
                 (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())) ||
                (text.at(i).isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()));
        if (block.blockFormat().nonBreakableLines())
            continue;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (qsizetype start = 0, end = 0; start < text.size(); start = end) {
            end = finder.toNextBoundary();
            if (end <= start)
                end = text.size();
            held.longestRun = std::max(held.longestRun, static_cast<int>(end - start));
        }
    }
    return held;
}

void expectWithinBounds(const QTextDocument &document)
{
    const Held held = heldBy(document);
    EXPECT_LE(held.frameDepth, 8);
    EXPECT_LE(held.cells, 16384);
    EXPECT_LE(held.tables, 512);
    EXPECT_LE(held.longestRun, 160);
    EXPECT_TRUE(held.sizesPastBounds.isEmpty()) << held.sizesPastBounds.join(' ').toStdString();
    EXPECT_LE(held.fonts.size(), 128);
    EXPECT_LE(held.floats, 64);
    EXPECT_LE(held.pageBreaks, 256);
    EXPECT_LE(held.lists.size(), 1024);
    EXPECT_LE(held.tableWork, 5000000);
    EXPECT_FALSE(held.halfCharacter);
}

// Markup made at random of what costs Qt's reader and layout most: deep and spanning tables,
// large sizes in styles and attributes, long words, fonts, floats, page breaks, lists, pictures,
// tags read two ways.
QString hostileMarkup(std::mt19937 &random)
{
    static const QStringList pieces = {
        "<table>",
        "</table>",
        "<tr>",
        "<td>",
        "<td colspan=100000>",
        "<td rowspan=9999>",
        "<table cellpadding=100000000 cellspacing=99999 border=9999 width=999999>",
        "</td>",
        "<p style=\"margin-left:100000px;text-indent:-100000px;line-height:100000px\">",
        "<span style=\"font-size:10000pt;letter-spacing:100000px;word-spacing:9999px\">",
        "<span style=\"font-family:f%1\">",
        "</span>",
        "<p style=\"page-break-before:always\">",
        "<img style=\"float:left\" width=100000 height=100000 src=\"x\">",
        "<ul>",
        "<ol>",
        "<li style=\"-qt-list-indent:9999\">",
        "</ul>",
        "<a/b>",
        "<table><td>",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "word ",
        "<br>",
        "<pre style=\"white-space:pre\">",
        "</pre>",
        "<div>",
        "</div>",
        "<h1 style=\"margin-top:999999px\">",
        "</p>",
        "\xf0\x9f\x98\x80",
        "<font size=+99 face=\"g%1\">",
        "</font>",
        "<style>p{font-family:h%1}</style>",
    };
    return testsupport::piecesAtRandom(random, pieces, 100, 8000);
}

// Ordinary words up to a character short of the cut, then a character of two UTF-16 units that
// the cut splits.
QString wordsAndACharacterAcrossTheCut()
{
    QString text = repeated(QStringLiteral("word "), 0xFFFFF / 5);
    text += QString(0xFFFFF - text.size(), QLatin1Char('w'));
    return text + QString::fromUtf8("\xf0\x9f\x98\x80");
}

TEST(PaneMarkup, WhatAPaneHoldsStaysWithinEveryBound)
{
    struct Body
    {
        std::string name;
        QString html;
    };
    std::vector<Body> bodies;
    for (const testsupport::HostileClass &hostile : testsupport::hostileClasses())
        bodies.push_back({hostile.name, hostile.body(0x100000)});
    // Tables one level past the bound, and a long paragraph in the deepest cell the bound allows:
    // its work counts 128 times.
    bodies.push_back({"tables 9 deep", nestedTables(9)});
    bodies.push_back({"a long paragraph in tables 8 deep",
                      nestedTables(8, repeated(QStringLiteral("word "), 12000))});
    bodies.push_back({"a character split by the cut", wordsAndACharacterAcrossTheCut()});
    std::mt19937 random(73);
    for (int round = 0; round < 12; ++round)
        bodies.push_back({"random hostile markup " + std::to_string(round), hostileMarkup(random)});
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.window->resize(256, 300);
        pane.window->show();
        pane.editor->showHtml(body.html);
        expectWithinBounds(*pane.document);
        EXPECT_FALSE(pane.document->isModified());
    }
}

TEST(PaneMarkup, APasteOrDropIsHeldToTheRoomOfTheDocumentItLandsIn)
{
    // Tables 8 deep pasted into the deepest cell of tables 8 deep, twice: never deeper than 8,
    // the pasted words there, and the notice tells.
    EditorWindow pane;
    pane.window->resize(256, 300);
    pane.window->show();
    pane.editor->showHtml(nestedTables(8, QStringLiteral("host")));
    EXPECT_TRUE(pane.editor->notice().isEmpty());
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        QTextCursor cursor = pane.document->find(QStringLiteral("host"));
        ASSERT_FALSE(cursor.isNull());
        cursor.clearSelection();
        pane.editor->setTextCursor(cursor);
        auto *data = new QMimeData;
        data->setHtml(nestedTables(8, QStringLiteral("pasted%1").arg(paste)));
        data->setText(QStringLiteral("pasted%1").arg(paste));
        QApplication::clipboard()->setMimeData(data);
        pane.editor->pasteFromClipboard();
        pane.document->documentLayout()->documentSize();
        expectWithinBounds(*pane.document);
        EXPECT_TRUE(pane.document->toPlainText().contains(QStringLiteral("pasted%1").arg(paste)));
        EXPECT_TRUE(pane.editor->notice().startsWith(QStringLiteral(
            "What was inserted could not be laid out as written. This text's tables")))
            << pane.editor->notice().toStdString();
    }

    // A long word, as plain text or as markup, and text past the cut that splits a character;
    // dropped in as a drag would bring it.
    const QString emojiAtTheCut = wordsAndACharacterAcrossTheCut();
    const struct
    {
        const char *name;
        bool html;
        QString data;
    } inserts[] = {
        {"plain text, one long word", false, QString(300000, QLatin1Char('b'))},
        {"markup, one long word", true, QString(300000, QLatin1Char('c'))},
        {"plain text past the cut", false, emojiAtTheCut},
    };
    for (const auto &insert : inserts) {
        SCOPED_TRACE(insert.name);
        EditorWindow target;
        target.window->resize(256, 300);
        target.window->show();
        target.setText(QStringLiteral("start "));
        QMimeData data;
        if (insert.html)
            data.setHtml(insert.data);
        data.setText(insert.data);
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.editor->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.editor->viewport(), &drop);
        expectWithinBounds(*target.document);
        EXPECT_GT(target.document->characterCount(), 100000);
        EXPECT_FALSE(target.editor->notice().isEmpty());
    }
    QApplication::clipboard()->clear();

    // Plain text within the room goes in as it is, no-break spaces and lines as they are, and
    // takes the format where it lands.
    EditorWindow plain;
    plain.setText(QStringLiteral("start "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    plain.editor->moveCursor(QTextCursor::End);
    plain.editor->mergeCurrentCharFormat(bold);
    QApplication::clipboard()->setText(QString::fromUtf8("one\u00a0two\nthree"));
    plain.editor->pasteFromClipboard();
    EXPECT_EQ(plain.document->toRawText().toStdString(), "start one\u00a0two\u2029three");
    EXPECT_EQ(plain.document->lastBlock().begin().fragment().charFormat().fontWeight(),
              QFont::Bold);
    EXPECT_TRUE(plain.editor->notice().isEmpty());
    QApplication::clipboard()->clear();
}

TEST(PaneMarkup, ANarrowPaneLaysItsTextOutAtTheNarrowestWidth)
{
    // Narrower than 160 pixels, the text is laid out 160 wide (so that no body the budget takes
    // stands taller than the layout can go), and scrolls sideways; wider, at the pane's width.
    TextDocument document;
    TextReader pane;
    pane.setDocument(&document);
    pane.resize(40, 300);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    pane.showHtml(testsupport::ordinaryWords(0x40000));
    EXPECT_LT(pane.viewport()->width(), 160);
    EXPECT_GE(document.pageSize().width(), 160);
    EXPECT_LT(document.documentLayout()->documentSize().height(), 8388607);
    pane.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(document.pageSize().width(), pane.viewport()->width());
}

// A document built in the editor, as the editors write it: headings, formats, colours, lists in
// lists, a table with spans, a picture, a page break.
QString editorsOwnHtml()
{
    TextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat heading;
    heading.setHeadingLevel(1);
    cursor.setBlockFormat(heading);
    QTextCharFormat large;
    large.setFontPointSize(18);
    cursor.insertText(QStringLiteral("Quarterly review"), large);
    QTextBlockFormat body;
    body.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(body);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 30, 30));
    cursor.insertText(QStringLiteral("Figures "), bold);
    QTextCharFormat family;
    family.setFontFamilies({QStringLiteral("Courier New")});
    cursor.insertText(QStringLiteral("in the usual room."), family);
    cursor.insertList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("first"));
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListDecimal);
    inner.setIndent(2);
    cursor.insertList(inner);
    cursor.insertText(QStringLiteral("nested"));
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setCellPadding(4);
    tableFormat.setBorder(1);
    QTextTable *table = cursor.insertTable(3, 3, tableFormat);
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("cell"));
    cursor.movePosition(QTextCursor::End);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("pictures:photo.png"));
    picture.setWidth(120);
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral(" after the picture"));
    return document.toHtml();
}

TEST(PaneMarkup, HtmlWrittenPlainlyIsLaidOutExactlyAsQtReadsIt)
{
    const struct
    {
        const char *name;
        QString html;
    } bodies[] = {
        {"the editors' own", editorsOwnHtml()},
        {"an office program's",
         QStringLiteral(
             "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
             "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
             "<style><!-- p.MsoNormal {margin:0cm; font-family:\"Calibri\",sans-serif;}"
             " --></style></head><body lang=EN-GB><div class=WordSection1>"
             "<p class=MsoNormal>Dear <b>all</b>,<o:p></o:p></p><p class=MsoNormal>"
             "<![if !supportLists]>1.<![endif]>Item<o:p></o:p></p></div></body></html>")},
        {"a browser's copy",
         QStringLiteral(
             "<meta charset='utf-8'><!--StartFragment--><span style=\"color: rgb(0, 0, "
             "0); font-family: Arial; font-size: 14px;\">Some <a href=\"https://x.example/"
             "a?b=1&amp;c=2\">linked</a> text</span><br><!--EndFragment-->")},
        {"closing tags out of order or of nothing",
         QStringLiteral("<p>one</p></p><b>bold <i>both</b> after</i> <b>x</i>y</b>")},
        {"paragraphs, items and cells left open",
         QStringLiteral(
             "<p>a<p>b<ul><li>c<li>d</ul><table border=1><tr><td>1<td>2<tr><td>3</table>")},
        {"upper case, bare values, entities, breaks",
         QStringLiteral("<P ALIGN=center><FONT COLOR=red SIZE=4>x&nbsp;y &lt;z&gt; &amp; w</FONT>"
                        "<BR>v</P><pre>  kept   as\n  typed</pre>")},
        {"a picture with its size", QStringLiteral("<p><img src=\"pictures:x.png\" width=\"100\" "
                                                   "height=\"50\" alt=\"x\"></p>")},
    };
    for (const auto &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.editor->showHtml(body.html);
        TextDocument expected;
        expected.setHtml(body.html);
        EXPECT_EQ(pane.document->toHtml().toStdString(), expected.toHtml().toStdString());
        EXPECT_TRUE(pane.editor->notice().isEmpty());
    }
}

// A FIFO that nothing writes, and a name of the picture path linked to it.
class HostileBody : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        const QDir root(m_directory.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("pictures")));
        m_fifo = root.filePath(QStringLiteral("fifo"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(m_fifo, root.filePath(QStringLiteral("pictures/linked.png"))));
        m_searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"),
                             {root.filePath(QStringLiteral("pictures"))});
    }
    void TearDown() override { QDir::setSearchPaths(QStringLiteral("pictures"), m_searchPaths); }

    QString body() const
    {
        return QStringLiteral("<p>before<img src=\"%1\"><img src=\"file://%1\">"
                              "<img src=\"pictures:linked.png\"><img src=\"/dev/zero\">after</p>")
            .arg(m_fifo);
    }
    QString fileNamed(const QString &name) const { return QDir(m_directory.path()).filePath(name); }

    QTemporaryDir m_directory;
    QString m_fifo;
    QStringList m_searchPaths;
};

// Every format of the data, read as another program reading the clipboard would.
QStringList readAll(const QMimeData &data)
{
    QStringList formats = data.formats();
    for (const QString &format : formats)
        data.data(format);
    return formats;
}

TEST_F(HostileBody, EveryRoadOutOfOrIntoAPaneReadsPicturesOnlyAsThePanesDo)
{
    struct Road
    {
        const char *name;
        // Runs the road from the source pane (the body in it, all of it selected) to the target
        // (an empty editor), and says what it carried or wrote, to be seen to hold the body.
        std::function<QString(EditorWindow &source, EditorWindow &target)> run;
    };
    const auto clipboardText = [] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        if (data == nullptr)
            return QString();
        const QStringList formats = readAll(*data);
        EXPECT_TRUE(formats.contains(QLatin1String("application/vnd.oasis.opendocument.text")));
        EXPECT_FALSE(
            data->data(QStringLiteral("application/vnd.oasis.opendocument.text")).isEmpty());
        return data->html();
    };
    const auto fileText = [](const QString &fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) && file.size() > 0 ? QStringLiteral("before after")
                                                                 : QString();
    };
    const std::vector<Road> roads = {
        {"copy",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->copyToClipboard();
             return clipboardText();
         }},
        {"copy from a read-only reader",
         [&](EditorWindow &, EditorWindow &) {
             TextReader reader;
             reader.showHtml(body());
             reader.selectAll();
             reader.copyToClipboard();
             return clipboardText();
         }},
        {"cut",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->cutToClipboard();
             return clipboardText();
         }},
        {"the selection's mime data (a drag, the X11 selection)",
         [](EditorWindow &source, EditorWindow &) {
             const std::unique_ptr<QMimeData> data(source.editor->mimeDataFromSelection());
             readAll(*data);
             return data->html();
         }},
        {"paste of a copy",
         [](EditorWindow &source, EditorWindow &target) {
             source.editor->copyToClipboard();
             target.editor->pasteFromClipboard();
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"paste of the body's markup",
         [this](EditorWindow &, EditorWindow &target) {
             auto *data = new QMimeData;
             data->setHtml(body());
             data->setText(QStringLiteral("before after"));
             QApplication::clipboard()->setMimeData(data);
             target.editor->pasteFromClipboard();
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"drop",
         [](EditorWindow &source, EditorWindow &target) {
             const std::unique_ptr<QMimeData> data(source.editor->mimeDataFromSelection());
             const QPointF at(5, 5);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(target.editor->viewport(), &enter);
             QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target.editor->viewport(), &drop);
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"export to a text file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.txt"));
             source.editor->exportToTextFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"export to an OpenDocument file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.odt"));
             source.editor->exportToTextFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"export to a PDF file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.pdf"));
             source.editor->exportToPdfFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"print",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printFile = fileNamed(QStringLiteral("print.pdf"));
             source.editor->print(QString());
             return fileText(source.editor->printFile);
         }},
        {"print of the selection",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printSelection = true;
             source.editor->printFile = fileNamed(QStringLiteral("selection.pdf"));
             source.editor->print(QString());
             return fileText(source.editor->printFile);
         }},
        {"print preview",
         [](EditorWindow &source, EditorWindow &) {
             testsupport::ModalAnswerer answerer;
             bool previewed = false;
             answerer.answer([&previewed](QWidget *modal) {
                 previewed = true;
                 static_cast<QDialog *>(modal)->reject();
             });
             source.editor->printPreview(QString());
             return previewed ? QStringLiteral("before after") : QString();
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        EditorWindow source;
        EditorWindow target;
        source.editor->showHtml(body());
        source.editor->selectAll();
        source.window->show();
        target.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(source.window));
        source.editor->viewport()->grab();
        const QString carried = road.run(source, target);
        EXPECT_TRUE(carried.contains(QLatin1String("before")) &&
                    carried.contains(QLatin1String("after")))
            << carried.toStdString();
        QApplication::clipboard()->clear();
    }
}

} // namespace
