// The spell-check dialog over a pane, against the compiled-in English dictionary: Hunspell's own
// suggestions, the walk with its Ignore, Ignore All, Change, Change All and Add to Dictionary,
// long documents of known words, and the pane's cursor afterwards.

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextDocument>

#include <hunspell/hunspell.hxx>

#include "library/services/helpers.h"
#include "library/services/spellchecker.h"
#include "library/gui/textpanes/spellcheckerdialog.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"

namespace {

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

const QString complete = QStringLiteral("The spell check is complete.");

// The compiled-in dictionary written to a directory, as Hunspell's command line reads it too.
class Dictionary
{
public:
    Dictionary()
    {
        copy(QStringLiteral(":resources/resource.dic"), QStringLiteral("en_US.dic"));
        copy(QStringLiteral(":resources/resource.aff"), QStringLiteral("en_US.aff"));
    }
    QString base() const { return m_directory.filePath(QStringLiteral("en_US")); }

    // A fresh spelling service over these files.
    void resetService() const
    {
        SpellChecker::instance()->setDictionaryPath((base() + ".dic").toStdString());
        SpellChecker::instance()->setAffixPath((base() + ".aff").toStdString());
        SpellChecker::instance()->reset();
    }

private:
    void copy(const QString &resource, const QString &name)
    {
        QFile in(resource);
        QFile out(m_directory.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.readAll());
    }

    QTemporaryDir m_directory;
};

const Dictionary &dictionary()
{
    static const Dictionary files;
    return files;
}

// A pane with text and the dialog over it, driven through its buttons.
struct Check
{
    explicit Check(const QString &text)
    {
        dictionary().resetService();
        pane.setText(text);
        dialog = std::make_unique<SpellCheckerDialog>(pane.editor, pane.window);
    }
    QString label() const
    {
        return testsupport::present(dialog->findChild<QLabel *>(), "the dialog's word")->text();
    }
    QListWidget *suggestions() const
    {
        return testsupport::present(dialog->findChild<QListWidget *>(), "the suggestions");
    }
    QPushButton *button(const QString &text) const
    {
        for (QPushButton *candidate : dialog->findChildren<QPushButton *>())
            if (candidate->text() == text)
                return candidate;
        return testsupport::present<QPushButton>(nullptr, "the " + text.toStdString() + " button");
    }
    void choose(const QString &suggestion) const
    {
        const auto found = suggestions()->findItems(suggestion, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << suggestion.toStdString();
        suggestions()->setCurrentItem(found.first());
    }
    void click(const QString &text) const { button(text)->click(); }

    editortest::EditorWindow pane;
    std::unique_ptr<SpellCheckerDialog> dialog;
};

// Hunspell's suggestions for a word from its command line, in its order.
QStringList commandLineSuggestions(const QString &word)
{
    QProcess process;
    process.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), dictionary().base(),
                                               QStringLiteral("-a"), QStringLiteral("-i"),
                                               QStringLiteral("utf-8")});
    if (!process.waitForStarted())
        return {QStringLiteral("hunspell did not start")};
    process.write(word.toUtf8() + "\n");
    process.closeWriteChannel();
    process.waitForFinished();
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("& ")))
            return line.mid(line.indexOf(QStringLiteral(": ")) + 2).split(QStringLiteral(", "));
    return {};
}

TEST(SpellCheckerDialog, OffersHunspellsOwnSuggestionsInOrder)
{
    Check check(QStringLiteral("speling"));
    EXPECT_EQ(check.label(), QStringLiteral("speling"));
    QStringList shown;
    for (int row = 0; row < check.suggestions()->count(); ++row)
        shown << check.suggestions()->item(row)->text();
    EXPECT_EQ(shown, commandLineSuggestions(QStringLiteral("speling")));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(check.suggestions()->currentRow(), 0);
    for (const QString &text : {QStringLiteral("Ignore"), QStringLiteral("Ignore All"),
                                QStringLiteral("Change"), QStringLiteral("Change All"),
                                QStringLiteral("Add to Dictionary"), QStringLiteral("Close")})
        EXPECT_TRUE(check.button(text)->isEnabled()) << text.toStdString();
    EXPECT_EQ(check.dialog->windowTitle(), QStringLiteral("Spell Checker"));
    // The word stands selected in the pane.
    EXPECT_EQ(check.pane.editor->textCursor().selectedText(), QStringLiteral("speling"));
}

TEST(SpellCheckerDialog, TheWalk)
{
    struct Step
    {
        QString expectedLabel; // the word asked about
        QString choose;        // the suggestion to make current, when not the first
        QString button;
    };
    struct Case
    {
        const char *name;
        QString text;
        std::vector<Step> steps;
        QString textAfter;
    };
    const std::vector<Case> cases = {
        {"a one-letter unknown word is never stopped at", "q x house , z", {}, "q x house , z"},
        {"an empty document", "", {}, ""},
        {"every word known", "The house is on the hill.", {}, "The house is on the hill."},
        {"Ignore asks again at the next occurrence",
         "zorblax one zorblax",
         {{"zorblax", "", "Ignore"}, {"zorblax", "", "Ignore"}},
         "zorblax one zorblax"},
        {"Ignore All lets later occurrences pass",
         "zorblax one zorblax two zorblax",
         {{"zorblax", "", "Ignore All"}},
         "zorblax one zorblax two zorblax"},
        {"Change changes one occurrence",
         "teh cat teh",
         {{"teh", "the", "Change"}, {"teh", "", "Ignore"}},
         "the cat teh"},
        {"Change All changes later occurrences unasked",
         "teh cat teh dog teh",
         {{"teh", "the", "Change All"}},
         "the cat the dog the"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Check check(row.text);
        for (const Step &step : row.steps) {
            ASSERT_EQ(check.label(), step.expectedLabel);
            if (!step.choose.isEmpty())
                check.choose(step.choose);
            check.click(step.button);
        }
        EXPECT_EQ(check.label(), complete);
        EXPECT_EQ(check.pane.editor->toPlainText(), row.textAfter);
        EXPECT_EQ(check.suggestions()->count(), 0);
        for (const QString &text : {QStringLiteral("Ignore"), QStringLiteral("Ignore All"),
                                    QStringLiteral("Change"), QStringLiteral("Change All"),
                                    QStringLiteral("Add to Dictionary")})
            EXPECT_FALSE(check.button(text)->isEnabled()) << text.toStdString();
        EXPECT_TRUE(check.button(QStringLiteral("Close"))->isEnabled());
    }
}

// A word of one character is passed over: one character as the reader sees it, whether it is
// one UTF-16 unit, a letter with a combining accent or a letter outside the BMP. Every word here
// is unknown to Hunspell, so only its length lets it pass.
TEST(SpellCheckerDialog, AOneCharacterWordIsWhatShowsAsOneCharacter)
{
    struct Case
    {
        const char *name;
        QString word;
        bool asked; // stopped at as an unknown word
    };
    const QString decomposedE = QStringLiteral("e") + QChar(0x0301);
    const QString scriptA = QString::fromUcs4(U"\U0001D49C");
    const std::vector<Case> cases = {
        {"a precomposed accented letter", QString(QChar(0x00E9)), false},
        {"a letter with a combining accent", decomposedE, false},
        {"a letter outside the BMP", scriptA, false},
        {"two ASCII letters", QStringLiteral("qx"), true},
        {"two letters with combining accents", decomposedE + decomposedE, true},
        {"two letters outside the BMP", scriptA + scriptA, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Check check(row.word);
        ASSERT_FALSE(SpellChecker::instance()->getHunspell()->spell(row.word.toStdString()));
        EXPECT_EQ(check.label().toStdString(), (row.asked ? row.word : complete).toStdString());
        EXPECT_EQ(check.pane.editor->toPlainText(), row.word);
    }
}

// Change and Change All take the highlighted suggestion: with the highlight let go (Ctrl+Space)
// they are disabled and change nothing, even though the first suggestion stays current.
TEST(SpellCheckerDialog, ChangeTakesTheHighlightedSuggestion)
{
    Check check(QStringLiteral("speling cat"));
    QListWidget *list = check.suggestions();
    ASSERT_GE(list->count(), 2);
    const QString second = list->item(1)->text();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(list->selectedItems().isEmpty());
    ASSERT_EQ(list->currentRow(), 0);
    for (const QString &text : {QStringLiteral("Change"), QStringLiteral("Change All")})
        EXPECT_FALSE(check.button(text)->isEnabled()) << text.toStdString();
    check.dialog->change();
    check.dialog->changeAll();
    EXPECT_EQ(check.pane.editor->toPlainText(), QStringLiteral("speling cat"));
    EXPECT_EQ(check.label(), QStringLiteral("speling"));

    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->selectedItems().value(0), list->item(1));
    EXPECT_TRUE(check.button(QStringLiteral("Change"))->isEnabled());
    check.click(QStringLiteral("Change"));
    EXPECT_EQ(check.pane.editor->toPlainText(), second + QStringLiteral(" cat"));
}

// Each Change and Change All is one undo step, together with the words its walk then changes
// everywhere; undoing them one by one gives back every text on the way.
TEST(SpellCheckerDialog, EachChangeIsOneUndoStep)
{
    struct Step
    {
        QString choose;
        QString button;
    };
    struct Case
    {
        const char *name;
        QString text;
        std::vector<Step> steps;
        QStringList undone; // the text after each undo, back to the first
    };
    const std::vector<Case> cases = {
        {"two changes",
         "teh cat wrod dog",
         {{"the", "Change"}, {"word", "Change"}},
         {"the cat word dog", "the cat wrod dog", "teh cat wrod dog"}},
        {"a change everywhere",
         "teh cat teh dog teh",
         {{"the", "Change All"}},
         {"the cat the dog the", "teh cat teh dog teh"}},
        {"a change whose walk changes a word everywhere",
         "teh wrod teh",
         {{"the", "Change All"}, {"word", "Change"}},
         {"the word the", "the wrod teh", "teh wrod teh"}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Check check(row.text);
        for (const Step &step : row.steps) {
            check.choose(step.choose);
            check.click(step.button);
        }
        QTextDocument &document = *check.pane.editor->document();
        QStringList undone{document.toPlainText()};
        while (document.isUndoAvailable() && undone.size() <= row.undone.size()) {
            document.undo();
            undone << document.toPlainText();
        }
        EXPECT_EQ(undone.join(QStringLiteral(" | ")).toStdString(), row.undone.join(QStringLiteral(" | ")).toStdString());
        EXPECT_FALSE(document.isUndoAvailable());
    }
}

TEST(SpellCheckerDialog, AWordAddedToTheDictionaryPassesForTheRestOfTheSession)
{
    auto check = std::make_unique<Check>(QStringLiteral("zorblax and zorblax"));
    ASSERT_EQ(check->label(), QStringLiteral("zorblax"));
    check->click(QStringLiteral("Add to Dictionary"));
    EXPECT_EQ(check->label(), complete); // the same run lets it pass
    std::set<std::string> session;
    for (const DictionaryEntry &entry : SpellChecker::instance()->dictionaryEntries())
        session.insert(entry.word());
    EXPECT_EQ(session, std::set<std::string>{"zorblax"});
    check->dialog.reset(); // the session's Hunspell learns it

    SpellCheckerDialog second(check->pane.editor, check->pane.window);
    ASSERT_NE(second.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(second.findChild<QLabel *>()->text(), complete);
}

TEST(SpellCheckerDialog, TwentyThousandKnownWordsCompleteInOnePass)
{
    QStringList words;
    const QStringList known = {QStringLiteral("house"), QStringLiteral("garden"),
                               QStringLiteral("window"), QStringLiteral("table")};
    for (int i = 0; i < 20000; ++i)
        words << known.at(i % known.size());
    dictionary().resetService();
    editortest::EditorWindow pane;
    pane.setText(words.join(QLatin1Char(' ')));
    const auto start = std::chrono::steady_clock::now();
    SpellCheckerDialog dialog(pane.editor, pane.window);
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    ASSERT_NE(dialog.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel *>()->text(), complete);
    std::printf("20,000 known words walked in %.0f ms\n", elapsed.count() * 1000.0);
}

// Through the pane's command: the walk starts at the document's start whatever the cursor, and
// the cursor and selection are as before once the dialog closes.
TEST(SpellCheckerDialog, ThePanesCursorIsPutBack)
{
    dictionary().resetService();
    editortest::EditorWindow pane;
    pane.setText(QStringLiteral("speling first and mispeled later"));
    pane.select(18, 14);
    testsupport::ModalAnswerer answerer;
    QString asked;
    answerer.answer([&](QWidget *modal) {
        asked = testsupport::present(modal->findChild<QLabel *>(), "the dialog's word")->text();
        static_cast<QDialog *>(modal)->close();
    });
    pane.editor->checkSpelling();
    EXPECT_EQ(asked, QStringLiteral("speling"));
    EXPECT_EQ(pane.editor->textCursor().anchor(), 18);
    EXPECT_EQ(pane.editor->textCursor().position(), 14);
}

} // namespace
