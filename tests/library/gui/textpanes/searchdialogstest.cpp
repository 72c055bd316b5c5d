// The find and replace dialogs over a pane: Find forward and backward without wrapping, Find All
// marks, the case and whole-word options, Replace and Replace All, the enabled buttons, and the
// pane as it was once the dialog goes.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textmarks.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/checkedreads.h"
#include "tests/support/trials.h"

namespace {

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// A pane with text and a search dialog over it, driven through its widgets as a person would.
template <class Dialog>
struct Search
{
    explicit Search(const QString &text, int cursorAt = 0)
    {
        pane.setText(text);
        pane.select(cursorAt, cursorAt);
        dialog = std::make_unique<Dialog>(pane.editor, pane.window);
    }

    QPushButton *button(const QString &text) const
    {
        for (QPushButton *candidate : dialog->template findChildren<QPushButton *>())
            if (candidate->text() == text)
                return candidate;
        return testsupport::present<QPushButton>(nullptr, "the " + text.toStdString() + " button");
    }
    QRadioButton *radio(const QString &text) const
    {
        for (QRadioButton *candidate : dialog->template findChildren<QRadioButton *>())
            if (candidate->text() == text)
                return candidate;
        return testsupport::present<QRadioButton>(nullptr, "the " + text.toStdString() + " choice");
    }
    void type(const QString &text) const
    {
        auto *field = dialog->template findChild<QLineEdit *>(QStringLiteral("findText"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
    }
    void replaceWith(const QString &text) const
    {
        auto *field = dialog->template findChild<QLineEdit *>(QStringLiteral("replaceWith"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
    }
    void click(const QString &text) const { button(text)->click(); }
    // Chooses the direction and the two options.
    void choose(bool backward, bool caseSensitive, bool wholeWords) const
    {
        radio(backward ? QStringLiteral("Search backward") : QStringLiteral("Search forward"))
            ->setChecked(true);
        radio(caseSensitive ? QStringLiteral("Case sensitive") : QStringLiteral("Case insensitive"))
            ->setChecked(true);
        auto *whole = dialog->template findChild<QCheckBox *>();
        ASSERT_NE(whole, nullptr);
        whole->setChecked(wholeWords);
    }
    // The selected range of the pane.
    std::pair<int, int> selection() const
    {
        const QTextCursor cursor = pane.editor->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    // The ranges of Find All the pane marks.
    std::vector<std::pair<int, int>> marks() const { return pane.editor->marks(); }

    editortest::EditorWindow pane;
    std::unique_ptr<Dialog> dialog;
};

using Range = std::pair<int, int>;

TEST(FindDialog, FindGoesOnFromTheLastMatchWithoutWrapping)
{
    Search<FindDialog> search(QStringLiteral("a b a"));
    search.type(QStringLiteral("a"));
    search.click(QStringLiteral("Find"));
    EXPECT_EQ(search.selection(), Range(0, 1));
    search.click(QStringLiteral("Find"));
    EXPECT_EQ(search.selection(), Range(4, 5));
    search.click(QStringLiteral("Find")); // nothing further: no wrap, nothing changes
    EXPECT_EQ(search.selection(), Range(4, 5));
    search.radio(QStringLiteral("Search backward"))->setChecked(true);
    search.click(QStringLiteral("Find"));
    EXPECT_EQ(search.selection(), Range(0, 1));
    EXPECT_EQ(search.dialog->getFindFlags(), QTextDocument::FindBackward);
}

// Find goes from the pane's cursor, in the direction chosen, and honours the case and whole-word
// options.
TEST(FindDialog, FindSelectsTheNextMatchFromThePanesCursorWithTheOptions)
{
    struct Case
    {
        const char *name;
        QString text;
        int cursorAt;
        bool backward;
        bool caseSensitive;
        bool wholeWords;
        QString findWhat;
        Range selected;
    };
    const Case cases[] = {
        {"forward from the cursor", "cat dog cat", 5, false, false, false, "cat", {8, 11}},
        {"backward from the cursor", "cat dog cat", 5, true, false, false, "cat", {0, 3}},
        {"case insensitive", "Cat cat", 0, false, false, false, "cat", {0, 3}},
        {"case sensitive", "Cat cat", 0, false, true, false, "cat", {4, 7}},
        {"case sensitive backward", "cat Cat", 7, true, true, false, "cat", {0, 3}},
        {"parts of words", "category cat", 0, false, false, false, "cat", {0, 3}},
        {"whole words only", "category cat", 0, false, false, true, "cat", {9, 12}},
        {"whole words only backward", "cat category", 12, true, false, true, "cat", {0, 3}},
        {"nothing after the cursor", "cat dog", 4, false, false, false, "cat", {4, 4}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Search<FindDialog> search(row.text, row.cursorAt);
        search.choose(row.backward, row.caseSensitive, row.wholeWords);
        search.type(row.findWhat);
        search.click(QStringLiteral("Find"));
        EXPECT_EQ(search.selection(), row.selected);
    }
}

TEST(FindDialog, FindAllMarksEveryMatchWhateverTheDirection)
{
    struct Case
    {
        const char *name;
        bool backward;
        bool caseSensitive;
        bool wholeWords;
        QString text;
        QString findWhat;
        std::vector<Range> marked;
    };
    const Case cases[] = {
        {"three words forward", false, false, false, "cat dog cat bird cat", "cat",
         {{0, 3}, {8, 11}, {17, 20}}},
        {"three words with Search backward", true, false, false, "cat dog cat bird cat", "cat",
         {{0, 3}, {8, 11}, {17, 20}}},
        {"case insensitive", false, false, false, "cat Cat", "cat", {{0, 3}, {4, 7}}},
        {"case sensitive", false, true, false, "cat Cat", "cat", {{0, 3}}},
        {"parts of words", false, false, false, "cat category", "cat", {{0, 3}, {4, 7}}},
        {"whole words only", false, false, true, "cat category", "cat", {{0, 3}}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Search<FindDialog> search(row.text, 5);
        search.choose(row.backward, row.caseSensitive, row.wholeWords);
        search.type(row.findWhat);
        search.click(QStringLiteral("Find All"));
        EXPECT_EQ(search.marks(), row.marked);
        EXPECT_EQ(search.selection(), row.marked.back()); // the cursor on the last match
    }
}

TEST(FindDialog, FindAllOfAMissingTextClearsTheMarks)
{
    Search<FindDialog> search(QStringLiteral("cat dog cat"));
    search.type(QStringLiteral("cat"));
    search.click(QStringLiteral("Find All"));
    ASSERT_EQ(search.marks().size(), 2u);
    search.type(QStringLiteral("zebra"));
    search.click(QStringLiteral("Find All"));
    EXPECT_TRUE(search.marks().empty());
    EXPECT_EQ(search.pane.editor->textCursor().position(), 0);
}

TEST(FindDialog, AnEmptyTextDisablesFindAndTheDirections)
{
    Search<FindDialog> search(QStringLiteral("cat"));
    const auto enabled = [&] {
        return std::vector<bool>{search.button(QStringLiteral("Find"))->isEnabled(),
                                 search.radio(QStringLiteral("Search forward"))->isEnabled(),
                                 search.radio(QStringLiteral("Search backward"))->isEnabled(),
                                 search.button(QStringLiteral("Find All"))->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    search.type(QStringLiteral("c"));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    search.type(QString());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, true}));
    search.click(QStringLiteral("Find All")); // does nothing
    EXPECT_TRUE(search.marks().empty());
    EXPECT_EQ(search.dialog->windowTitle(), QStringLiteral("Find Text"));
    EXPECT_FALSE(search.dialog->windowIcon().isNull());
    EXPECT_EQ(search.dialog->minimumWidth(), 320);
}

TEST(FindDialog, ClosingPutsTheCursorBackAndRemovesTheMarks)
{
    auto search = std::make_unique<Search<FindDialog>>(QStringLiteral("cat dog cat"));
    search->pane.select(4, 7);
    search->dialog = std::make_unique<FindDialog>(search->pane.editor, search->pane.window);
    search->type(QStringLiteral("cat"));
    search->click(QStringLiteral("Find"));
    search->click(QStringLiteral("Find All"));
    EXPECT_EQ(search->selection(), Range(8, 11));
    search->dialog.reset();
    EXPECT_EQ(search->selection(), Range(4, 7));
    EXPECT_EQ(search->pane.editor->textCursor().position(), 7);
    EXPECT_TRUE(search->pane.editor->marks().empty());
    EXPECT_TRUE(search->pane.editor->extraSelections().isEmpty());
}

// Where each "cat" of the text is in the pane's view, by the pane's own cursor rectangles: the
// text's matches as the test finds them in its own text, those that meet the view (one across a
// line's end in two parts).
std::vector<QRect> catsInView(const QTextEdit &pane, const QString &text)
{
    std::vector<QRect> cats;
    const QString cat = QStringLiteral("cat");
    for (qsizetype at = text.indexOf(cat); at >= 0; at = text.indexOf(cat, at + cat.size())) {
        QTextCursor cursor(pane.document());
        cursor.setPosition(int(at));
        const QRect start = pane.cursorRect(cursor);
        cursor.setPosition(int(at + cat.size()));
        const QRect end = pane.cursorRect(cursor);
        const int right = pane.viewport()->width();
        const std::vector<QRect> parts =
            start.top() == end.top()
                ? std::vector<QRect>{QRect(start.topLeft(), QPoint(end.left(), start.bottom()))}
                : std::vector<QRect>{QRect(start.topLeft(), QPoint(right, start.bottom())),
                                     QRect(QPoint(0, end.top()), end.bottomLeft())};
        for (const QRect &part : parts)
            if (pane.viewport()->rect().intersects(part))
                cats.push_back(part);
    }
    return cats;
}

// The pixels of the marks' colour in the view that are not of that colour in the same view
// unmarked (the text's own anti-aliased edges may be), from a row on: how many lie within the
// rectangles given, and how many outside them all.
struct Marked
{
    int inside = 0;
    int outside = 0;
};

Marked markedPixels(const QImage &view, const QImage &unmarked, const std::vector<QRect> &within,
                    int fromRow = 0)
{
    Marked marked;
    const QRgb grey = QColor(Qt::lightGray).rgb();
    for (int y = fromRow; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            if (view.pixel(x, y) != grey || unmarked.pixel(x, y) == grey)
                continue;
            const bool inside = std::any_of(within.cbegin(), within.cend(), [x, y](const QRect &r) {
                return r.adjusted(-1, -1, 1, 1).contains(x, y);
            });
            ++(inside ? marked.inside : marked.outside);
        }
    return marked;
}

// Find All's marks are painted in the view wherever it is scrolled to, in short paragraphs and
// in one long one, and nowhere but on the matches.
TEST(FindDialog, FindAllsMarksArePaintedInTheViewWhereverItIsScrolled)
{
    QString shortParagraphs;
    QString words;
    for (int row = 0; row < 300; ++row) {
        const QString word = row % 3 == 0 ? QStringLiteral("cat") : QStringLiteral("dog");
        shortParagraphs += QStringLiteral("<p>row %1 %2 end</p>").arg(row).arg(word);
        words += QStringLiteral("row %1 %2 end ").arg(row).arg(word);
    }
    struct Case
    {
        const char *name;
        QString html;
    };
    const Case cases[] = {
        {"short paragraphs", shortParagraphs},
        {"one long paragraph", QStringLiteral("<p>%1</p>").arg(words)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TextReader pane;
        pane.setDocument(new TextDocument(&pane));
        pane.resize(400, 300);
        pane.show();
        pane.showHtml(row.html);
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_TRUE(testsupport::sizeTaken(pane));
        const QString text = pane.toPlainText();
        QScrollBar *const bar = pane.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 2 * pane.viewport()->height()) << "the text is a view tall";
        const int views[] = {0, bar->maximum() / 2, bar->maximum()};
        std::vector<QImage> unmarked;
        for (const int value : views) {
            bar->setValue(value);
            QApplication::processEvents();
            unmarked.push_back(pane.viewport()->grab().toImage());
        }
        FindDialog dialog(&pane, &pane);
        dialog.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("cat"));
        dialog.findAll();
        // The cursor put back at the start, so that the last match is not shown selected.
        pane.setTextCursor(QTextCursor(pane.document()));
        for (std::size_t index = 0; index < std::size(views); ++index) {
            SCOPED_TRACE("scrolled to " + std::to_string(views[index]));
            bar->setValue(views[index]);
            QApplication::processEvents();
            const std::vector<QRect> cats = catsInView(pane, text);
            ASSERT_GE(cats.size(), 3u);
            const QImage view = pane.viewport()->grab().toImage();
            for (const QRect &cat : cats) {
                if (pane.viewport()->rect().contains(cat) && cat.width() > 4) {
                    EXPECT_GT(markedPixels(view, unmarked[index], {cat}).inside, cat.width())
                        << "the cat at " << cat.x() << ", " << cat.y() << " is not marked";
                }
            }
            EXPECT_EQ(markedPixels(view, unmarked[index], cats).outside, 0)
                << "a mark off the matches";
        }
    }
}

// Where Qt places each mark of a document: from the left of its first character to the left of
// the character after it, as its line measures them, on every line it meets.
void paintEachMarkOnItsLine(QPainter &painter, const QTextDocument &document,
                            const textmarks::Ranges &marks)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *const lines = block.layout();
        const QPointF at = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int index = 0; index < lines->lineCount(); ++index) {
            const QTextLine line = lines->lineAt(index);
            const int from = block.position() + line.textStart();
            const int to = from + line.textLength();
            for (const auto &[first, second] : marks) {
                if (second <= from || first >= to)
                    continue;
                const qreal start = line.cursorToX(std::max(first, from) - block.position());
                const qreal stop = line.cursorToX(std::min(second, to) - block.position());
                const QRectF bounds = line.rect().translated(at);
                painter.fillRect(QRectF(QPointF(at.x() + std::min(start, stop), bounds.top()),
                                        QPointF(at.x() + std::max(start, stop), bounds.bottom())),
                                 Qt::black);
            }
        }
    }
}

// Find All's marks on one line wider than the view (a paragraph that does not wrap) are painted
// where the line itself places each of them, in every part of the line the view shows: a long
// line of many marks; prose whose letters Qt joins and kerns, in two fonts; a line of tabs; one
// with right-to-left words; and wrapped paragraphs.
TEST(FindAllMarks, EachMarkOfALongLineIsPaintedWhereTheLinePlacesIt)
{
    const QString letters = QStringLiteral("e ").repeated(16 * 1024);
    const QString prose = QStringLiteral("The first office Ta fiction, AV To. ").repeated(900);
    struct Case
    {
        const char *name;
        QString html;
        QString found;
        bool wraps;
    };
    const Case cases[] = {
        {"one long line of letters", QStringLiteral("<p>%1</p>").arg(letters), QStringLiteral("e"),
         false},
        {"prose joined and kerned", QStringLiteral("<p>%1</p>").arg(prose), QStringLiteral("i"),
         false},
        {"prose in two fonts",
         QStringLiteral("<p>%1<b>%2</b>%3</p>").arg(prose.left(16000), prose.left(10000), prose.left(6000)),
         QStringLiteral("f"), false},
        {"a line of tabs",
         QStringLiteral("<p style=\"white-space: pre\">%1</p>").arg(QStringLiteral("a\tb ").repeated(1500)),
         QStringLiteral("b"), false},
        {"right-to-left words",
         QStringLiteral("<p>%1%2%1</p>")
             .arg(prose.left(3000), QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d ")),
         QStringLiteral("o"), false},
        {"wrapped paragraphs", QStringLiteral("<p>%1</p><p>%1</p>").arg(prose.left(3000)),
         QStringLiteral("i"), true},
    };
    const QSize view(800, 60);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        TextDocument document;
        QTextOption option = document.defaultTextOption();
        if (!row.wraps)
            option.setWrapMode(QTextOption::NoWrap);
        document.setDefaultTextOption(option);
        document.setHtml(row.html);
        document.setTextWidth(view.width());
        const QSizeF size = document.documentLayout()->documentSize();
        const QString text = document.toPlainText();
        textmarks::Ranges marks;
        for (qsizetype at = text.indexOf(row.found); at >= 0;
             at = text.indexOf(row.found, at + row.found.size()))
            marks.emplace_back(int(at), int(at + row.found.size()));
        ASSERT_GT(marks.size(), 100u);
        // The view at the line's start, across it, and at its end.
        const qreal width = size.width();
        for (const qreal left : {qreal(0), width / 3, width * 2 / 3, width - view.width()}) {
            SCOPED_TRACE("from " + std::to_string(left));
            const QRectF area(QPointF(left, 0), QSizeF(view));
            QImage painted(view, QImage::Format_RGB32);
            QImage expected(view, QImage::Format_RGB32);
            painted.fill(Qt::white);
            expected.fill(Qt::white);
            {
                QPainter painter(&painted);
                painter.translate(-left, 0);
                textmarks::paint(painter, document, marks, area, QBrush(Qt::black));
            }
            {
                QPainter painter(&expected);
                painter.translate(-left, 0);
                paintEachMarkOnItsLine(painter, document, marks);
            }
            QImage unmarked(view, QImage::Format_RGB32);
            unmarked.fill(Qt::white);
            ASSERT_NE(expected, unmarked) << "no mark in view";
            EXPECT_TRUE(painted == expected);
        }
    }
}

// A pane made taller paints no taller than the views a trial painted until one painted views of
// its height: no mark either, past them.
TEST(FindDialog, NoMarkIsPaintedPastTheViewsATrialPainted)
{
    const testsupport::TrialLimits limits(testsupport::shippedLimits());
    TextReader pane;
    pane.setDocument(new TextDocument(&pane));
    pane.resize(400, 200);
    pane.show();
    pane.showHtml(QStringLiteral("<p>%1</p>").arg(QStringLiteral("cat ").repeated(20000)));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_TRUE(testsupport::sizeTaken(pane));
    FindDialog dialog(&pane, &pane);
    dialog.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("cat"));
    dialog.findAll();
    pane.setTextCursor(QTextCursor(pane.document()));
    pane.verticalScrollBar()->setValue(0);
    const int before = pane.viewport()->height();

    pane.resize(400, 700);
    QApplication::processEvents();
    ASSERT_GT(pane.viewport()->height(), before);
    const QImage taller = pane.viewport()->grab().toImage();
    // Against a white view: the text's anti-aliased edges have a few pixels of the marks'
    // colour, the marks themselves many.
    QImage unmarked(taller.size(), QImage::Format_RGB32);
    unmarked.fill(Qt::white);
    EXPECT_GT(markedPixels(taller, unmarked, {}).outside, taller.width())
        << "no mark in the views painted";
    EXPECT_EQ(markedPixels(taller, unmarked, {}, before).outside, 0)
        << "a mark past the views painted";

    ASSERT_TRUE(testsupport::sizeTaken(pane));
    const QImage tried = pane.viewport()->grab().toImage();
    EXPECT_GT(markedPixels(tried, unmarked, {}, before).outside, taller.width())
        << "no mark in the taller view";
}

// A plain QTextEdit, which does not paint marks itself, is given those of its view as its extra
// selections, and none once the dialog goes.
TEST(FindDialog, APlainTextEditIsGivenTheMarksAsExtraSelections)
{
    QTextEdit pane;
    pane.setPlainText(QStringLiteral("cat dog cat"));
    pane.resize(300, 200);
    pane.show();
    auto dialog = std::make_unique<FindDialog>(&pane, nullptr);
    dialog->findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("cat"));
    dialog->findAll();
    std::vector<Range> marked;
    for (const QTextEdit::ExtraSelection &mark : pane.extraSelections()) {
        EXPECT_EQ(mark.format.background().color(), QColor(Qt::lightGray));
        marked.emplace_back(mark.cursor.selectionStart(), mark.cursor.selectionEnd());
    }
    EXPECT_EQ(marked, (std::vector<Range>{{0, 3}, {8, 11}}));
    dialog.reset();
    EXPECT_TRUE(pane.extraSelections().isEmpty());
}

TEST(ReplaceDialog, ReplaceAllGoesOnAfterEachReplacement)
{
    Search<ReplaceDialog> search(QStringLiteral("a a"));
    search.type(QStringLiteral("a"));
    search.replaceWith(QStringLiteral("aa"));
    search.click(QStringLiteral("Replace All"));
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("aa aa"));
    // One undo step per replacement.
    search.pane.document->undo();
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("aa a"));
    search.pane.document->undo();
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("a a"));
    EXPECT_EQ(search.dialog->windowTitle(), QStringLiteral("Find and Replace Text"));
}

// Replace All goes forward from the start whatever the direction, and honours the case and
// whole-word options.
TEST(ReplaceDialog, ReplaceAllHonoursTheCaseAndWholeWordOptions)
{
    struct Case
    {
        const char *name;
        QString text;
        bool backward;
        bool caseSensitive;
        bool wholeWords;
        QString replaced;
    };
    const Case cases[] = {
        {"case insensitive", "Cat cat", false, false, false, "dog dog"},
        {"case sensitive", "Cat cat", false, true, false, "Cat dog"},
        {"parts of words", "cat category", false, false, false, "dog dogegory"},
        {"whole words only", "cat category", false, false, true, "dog category"},
        {"both options", "Cat cat category", false, true, true, "Cat dog category"},
        {"Search backward chosen", "cat dog cat", true, false, false, "dog dog dog"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Search<ReplaceDialog> search(row.text, 4);
        search.choose(row.backward, row.caseSensitive, row.wholeWords);
        search.type(QStringLiteral("cat"));
        search.replaceWith(QStringLiteral("dog"));
        search.click(QStringLiteral("Replace All"));
        EXPECT_EQ(search.pane.editor->toPlainText().toStdString(), row.replaced.toStdString());
    }
}

// What Replace All leaves, computed on a document of its own that no view shows, replacing the
// matches one by one, each in an edit block of its own: the text, the undo steps (every state
// that Undo and then Redo step through), and the cursor just after the last replacement.
struct OneByOne
{
    QString text;
    QString html;
    std::vector<std::string> undoSteps; // the states from the replaced document back to the first
    int cursorAt = 0;
};

OneByOne replacedOneByOne(const QString &html, const QString &findWhat, const QString &with,
                          QTextDocument::FindFlags flags)
{
    TextDocument document;
    document.setHtml(html);
    QTextCursor from(&document);
    OneByOne result;
    for (QTextCursor match = document.find(findWhat, from, flags); !match.isNull();
         match = document.find(findWhat, from, flags)) {
        match.beginEditBlock();
        match.insertText(with);
        match.endEditBlock();
        from = match;
        result.cursorAt = match.position();
    }
    result.text = document.toPlainText();
    result.html = document.toHtml();
    result.undoSteps.push_back(document.toHtml().toStdString());
    while (document.isUndoAvailable()) {
        document.undo();
        result.undoSteps.push_back(document.toHtml().toStdString());
    }
    return result;
}

TEST(ReplaceDialog, ReplaceAllLeavesWhatReplacingOneByOneLeaves)
{
    // Many paragraphs, so that the shown pane lays out and scrolls.
    QString many;
    for (int line = 0; line < 120; ++line)
        many += QStringLiteral("<p>alpha beta gamma Beta %1 beta</p>").arg(line);
    struct Case
    {
        const char *name;
        QString html;
        QString findWhat;
        QString with;
        QTextDocument::FindFlags flags;
    };
    const Case cases[] = {
        {"a longer text in many paragraphs", many, "beta", "BETA-BETA", {}},
        {"case sensitive, whole words", many, "beta", "b", QTextDocument::FindCaseSensitively |
                                                             QTextDocument::FindWholeWords},
        {"replaced by nothing", many, "beta", "", {}},
        {"the replacement holds the text", "<p>a a</p><p>aa</p>", "a", "aa", {}},
        // A replacement ends a word the next match would start: that one is no whole word then.
        {"adjacent whole words", "<p>a -- b -</p>", "-", "x", QTextDocument::FindWholeWords},
        {"formats, a list and a table",
         "<p>beta <b>beta</b> <i>be</i>ta</p><ul><li>beta</li></ul>"
         "<table><tr><td>beta</td><td>x beta</td></tr></table><p>last beta</p>",
         "beta", "gamma", {}},
        {"no match", "<p>alpha</p>", "beta", "gamma", {}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const OneByOne expected = replacedOneByOne(row.html, row.findWhat, row.with, row.flags);
        Search<ReplaceDialog> search(QString(), 0);
        QTextEdit &pane = *search.pane.editor;
        pane.setHtml(row.html);
        search.pane.window->resize(500, 300);
        search.pane.window->show();
        QTextCursor inside(pane.document());
        inside.setPosition(pane.document()->characterCount() / 2);
        pane.setTextCursor(inside);
        const QSizeF pageSize = pane.document()->pageSize();

        search.choose(false, row.flags.testFlag(QTextDocument::FindCaseSensitively),
                      row.flags.testFlag(QTextDocument::FindWholeWords));
        search.type(row.findWhat);
        search.replaceWith(row.with);
        search.click(QStringLiteral("Replace All"));

        EXPECT_EQ(pane.toPlainText().toStdString(), expected.text.toStdString());
        EXPECT_TRUE(pane.toHtml() == expected.html) << "the formats differ";
        EXPECT_EQ(search.selection(), Range(expected.cursorAt, expected.cursorAt));
        QApplication::processEvents();
        EXPECT_TRUE(pane.viewport()->rect().contains(pane.cursorRect()))
            << "the cursor is not in view";
        // Laid out as before, at the pane's width.
        EXPECT_EQ(pane.document()->pageSize().width(), pageSize.width());
        EXPECT_EQ(pane.document()->pageSize().height(), pageSize.height());

        std::vector<std::string> undone{pane.toHtml().toStdString()};
        while (pane.document()->isUndoAvailable()) {
            pane.undo();
            undone.push_back(pane.toHtml().toStdString());
        }
        EXPECT_EQ(undone.size(), expected.undoSteps.size());
        EXPECT_TRUE(undone == expected.undoSteps) << "the undo steps differ";
        std::vector<std::string> redone{pane.toHtml().toStdString()};
        while (pane.document()->isRedoAvailable()) {
            pane.redo();
            redone.push_back(pane.toHtml().toStdString());
        }
        EXPECT_TRUE(redone == std::vector<std::string>(expected.undoSteps.rbegin(),
                                                       expected.undoSteps.rend()))
            << "the redo steps differ";
    }
}

// Find All's marks are gone before Replace All replaces anything, whatever it replaces.
TEST(ReplaceDialog, ReplaceAllAfterFindAllLeavesNoMark)
{
    struct Case
    {
        const char *name;
        QString findWhat;
        QString replaced;
    };
    const Case cases[] = {
        {"the text found", "cat", "horse dog horse dog"},
        {"another text", "dog", "cat horse cat horse"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Search<ReplaceDialog> search(QStringLiteral("cat dog cat dog"));
        search.type(QStringLiteral("cat"));
        search.click(QStringLiteral("Find All"));
        ASSERT_EQ(search.marks(), (std::vector<Range>{{0, 3}, {8, 11}}));
        search.type(row.findWhat);
        search.replaceWith(QStringLiteral("horse"));
        search.click(QStringLiteral("Replace All"));
        EXPECT_EQ(search.pane.editor->toPlainText(), row.replaced);
        EXPECT_TRUE(search.marks().empty());
    }
}

// An edit drops the marks it touched and moves those after it with the text.
TEST(FindDialog, AnEditMovesTheMarksAfterItAndDropsThoseItTouched)
{
    Search<ReplaceDialog> search(QStringLiteral("cat dog cat dog cat"));
    search.type(QStringLiteral("cat"));
    search.click(QStringLiteral("Find All"));
    ASSERT_EQ(search.marks(), (std::vector<Range>{{0, 3}, {8, 11}, {16, 19}}));
    search.pane.select(8, 11);
    search.replaceWith(QStringLiteral("horse"));
    search.click(QStringLiteral("Replace..."));
    EXPECT_EQ(search.marks(), (std::vector<Range>{{0, 3}, {18, 21}}));
    QTextCursor typed(search.pane.document);
    typed.setPosition(1);
    typed.insertText(QStringLiteral("x"));
    EXPECT_EQ(search.marks(), (std::vector<Range>{{19, 22}}));
}


TEST(ReplaceDialog, ReplaceChangesOnlyASelection)
{
    Search<ReplaceDialog> search(QStringLiteral("one two one"));
    search.type(QStringLiteral("one"));
    search.replaceWith(QStringLiteral("three"));
    search.click(QStringLiteral("Replace..."));
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("one two one"));
    search.click(QStringLiteral("Find"));
    search.click(QStringLiteral("Replace..."));
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("three two one"));
    // With an empty find text nothing is replaced, even over a selection.
    search.pane.select(8, 11);
    search.type(QString());
    search.click(QStringLiteral("Replace..."));
    search.click(QStringLiteral("Replace All"));
    EXPECT_EQ(search.pane.editor->toPlainText(), QStringLiteral("three two one"));
}

} // namespace
