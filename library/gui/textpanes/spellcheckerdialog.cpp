#include "library/gui/textpanes/spellcheckerdialog.h"

#include <optional>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QVBoxLayout>

#include <hunspell/hunspell.hxx>

#include "library/common/trace.h"
#include "library/services/dictionaryentry.h"
#include "library/services/linguist.h"
#include "library/services/spellchecker.h"

namespace {

// Whether the word holds more than one character as the reader sees them: grapheme clusters, so
// a letter with a combining accent or a letter outside the BMP counts as one, as a plain letter.
bool hasSeveralCharacters(const QString &word)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    const qsizetype firstEnd = graphemes.toNextBoundary();
    return firstEnd > 0 && firstEnd < word.size();
}

} // namespace

SpellCheckerDialog::SpellCheckerDialog(QTextEdit *textEdit, QWidget *parent)
    : QDialog(parent), m_textEdit(textEdit), m_cursor(textEdit->document()),
      m_suggestions(new QListWidget(this)), m_wordLabel(new QLabel(this)),
      m_ignoreButton(new QPushButton(Linguist::tr("Ignore"), this)),
      m_ignoreAllButton(new QPushButton(Linguist::tr("IgnoreAll"), this)),
      m_changeButton(new QPushButton(Linguist::tr("Change"), this)),
      m_changeAllButton(new QPushButton(Linguist::tr("ChangeAll"), this)),
      m_addToDictionaryButton(new QPushButton(tr("AddToDictionary"), this)),
      m_closeButton(new QPushButton(Linguist::tr("Close"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("SpellCheckerDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/spellcheck.png")));
    m_wordLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; }"));
    m_wordLabel->setTextFormat(Qt::PlainText);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ignoreButton);
    buttons->addWidget(m_ignoreAllButton);
    buttons->addWidget(m_changeButton);
    buttons->addWidget(m_changeAllButton);
    buttons->addStretch();
    buttons->addWidget(m_addToDictionaryButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto *row = new QHBoxLayout;
    row->addWidget(m_suggestions);
    row->addStretch();
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_wordLabel);
    layout->addLayout(row);

    connect(m_ignoreButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignore);
    connect(m_ignoreAllButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignoreAll);
    connect(m_changeButton, &QPushButton::clicked, this, &SpellCheckerDialog::change);
    connect(m_changeAllButton, &QPushButton::clicked, this, &SpellCheckerDialog::changeAll);
    connect(m_addToDictionaryButton, &QPushButton::clicked, this,
            &SpellCheckerDialog::addToDictionary);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_suggestions, &QListWidget::itemSelectionChanged, this, [this] {
        const bool chosen = chosenSuggestion() != nullptr;
        m_changeButton->setEnabled(chosen);
        m_changeAllButton->setEnabled(chosen);
    });

    m_cursor.setPosition(0);
    m_cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    checkSpelling();
}

SpellCheckerDialog::~SpellCheckerDialog()
{
    DORVANEL_TRACE();
    Hunspell *hunspell = SpellChecker::instance()->getHunspell();
    if (hunspell == nullptr)
        return;
    for (const QString &word : qAsConst(m_ignoreAll))
        hunspell->add(word.toStdString());
}

void SpellCheckerDialog::checkSpelling()
{
    DORVANEL_TRACE();
    walkOn(false, std::nullopt);
}

void SpellCheckerDialog::walkOn(bool moveFirst, const std::optional<QString> &replacement)
{
    Hunspell *hunspell = SpellChecker::instance()->getHunspell();
    m_suggestions->clear();
    setWordButtonsEnabled(false, false);
    m_wordLabel->clear();
    if (hunspell == nullptr || m_textEdit == nullptr) {
        m_wordLabel->setText(tr("SpellCheckComplete"));
        return;
    }
    bool stopped = false;
    {
        // One edit block for the button: the user's replacement and the words the walk changes
        // everywhere are undone together, one undo step per button. Inside the block the walking
        // cursor's moves also skip the search for their visual line, which otherwise makes each
        // move cost as much as the paragraph is long.
        m_cursor.beginEditBlock();
        const auto endBlock = qScopeGuard([this] { m_cursor.endEditBlock(); });
        if (replacement)
            m_cursor.insertText(*replacement);
        if (moveFirst)
            moveToNextWord();
        std::vector<std::pair<QTextCursor, QString>> changes;
        stopped = walkToUnknownWord(hunspell, changes);
        // The words changed everywhere are changed once the walk is over, the last first, so
        // that the walk reads each paragraph once (a change makes Qt read a paragraph anew for the
        // next word in it). The walking cursor follows the changes before it.
        for (auto change = changes.rbegin(); change != changes.rend(); ++change)
            change->first.insertText(change->second);
    }
    if (!stopped) {
        m_wordLabel->setText(tr("SpellCheckComplete"));
        return;
    }
    // Only the word the walk stops at is shown selected: selecting and scrolling to every known
    // word on the way would show nothing more (no event is handled meanwhile) and makes a long
    // document take seconds.
    const QString word = m_cursor.selectedText();
    m_textEdit->setTextCursor(m_cursor);
    m_textEdit->ensureCursorVisible();
    m_wordLabel->setText(word);
    for (const std::string &suggestion : hunspell->suggest(word.toStdString()))
        m_suggestions->addItem(QString::fromStdString(suggestion));
    const bool hasSuggestions = m_suggestions->count() > 0;
    if (hasSuggestions)
        m_suggestions->setCurrentRow(0);
    setWordButtonsEnabled(true, hasSuggestions);
}

bool SpellCheckerDialog::walkToUnknownWord(Hunspell *hunspell,
                                           std::vector<std::pair<QTextCursor, QString>> &changes)
{
    const int end = m_cursor.document()->characterCount() - 1;
    // The walk is over once no word starts before the document's end (a word that ends the
    // document is still examined).
    while (m_cursor.selectionStart() < end) {
        m_cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        const QString word = m_cursor.selectedText();
        const bool unknown = hasSeveralCharacters(word) && !m_ignoreAll.contains(word) &&
                             !hunspell->spell(word.toStdString());
        if (unknown && !m_changeAll.contains(word))
            return true;
        if (unknown)
            changes.emplace_back(m_cursor, m_changeAll.value(word));
        moveToNextWord();
    }
    return false;
}

void SpellCheckerDialog::moveToNextWord()
{
    const int from = m_cursor.position();
    const int wordStart = m_cursor.selectionStart();
    m_cursor.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor);
    // Where the next word does not move the cursor on (a word ending the document, a run of
    // marks), it goes one character further, so the walk always ends.
    if (m_cursor.position() <= from || m_cursor.position() <= wordStart) {
        m_cursor.setPosition(qMax(from, wordStart));
        m_cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
    }
}

void SpellCheckerDialog::setWordButtonsEnabled(bool ignoreEnabled, bool changeEnabled)
{
    m_ignoreButton->setEnabled(ignoreEnabled);
    m_ignoreAllButton->setEnabled(ignoreEnabled);
    m_addToDictionaryButton->setEnabled(ignoreEnabled);
    m_changeButton->setEnabled(changeEnabled);
    m_changeAllButton->setEnabled(changeEnabled);
}

void SpellCheckerDialog::ignore()
{
    DORVANEL_TRACE();
    walkOn(true, std::nullopt);
}

void SpellCheckerDialog::ignoreAll()
{
    DORVANEL_TRACE();
    m_ignoreAll.insert(m_wordLabel->text());
    ignore();
}

const QListWidgetItem *SpellCheckerDialog::chosenSuggestion() const
{
    const QList<QListWidgetItem *> selected = m_suggestions->selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

void SpellCheckerDialog::change()
{
    DORVANEL_TRACE();
    if (const QListWidgetItem *item = chosenSuggestion())
        walkOn(true, item->text());
}

void SpellCheckerDialog::changeAll()
{
    DORVANEL_TRACE();
    if (const QListWidgetItem *item = chosenSuggestion()) {
        m_changeAll.insert(m_wordLabel->text(), item->text());
        change();
    }
}

void SpellCheckerDialog::addToDictionary()
{
    DORVANEL_TRACE();
    SpellChecker::instance()->addDictionaryEntry(
        DictionaryEntry(m_wordLabel->text().toStdString(), std::string(), std::string(), 0));
    ignoreAll();
}
