// The find and replace dialogs over a pane: Find forward and backward without wrapping, Find All
// marks, the case and whole-word options, Replace and Replace All, the enabled buttons, and the
// pane as it was once the dialog goes.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/checkedreads.h"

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
    // The marked ranges of Find All.
    std::vector<std::pair<int, int>> marks() const
    {
        std::vector<std::pair<int, int>> ranges;
        for (const QTextEdit::ExtraSelection &mark : pane.editor->extraSelections()) {
            EXPECT_EQ(mark.format.background().color(), QColor(Qt::lightGray));
            ranges.emplace_back(mark.cursor.selectionStart(), mark.cursor.selectionEnd());
        }
        return ranges;
    }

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
    EXPECT_TRUE(search->pane.editor->extraSelections().isEmpty());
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
