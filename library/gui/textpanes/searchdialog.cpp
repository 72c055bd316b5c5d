/*
 * Searches one pane's document, match by match or for every match at once, and keeps the marks in
 * step with later edits. A single find moves a search cursor of its own, apart from the pane's.
 * Finding all stores position ranges; the document's change signal shifts them and showMarks hands
 * them to the pane. A pane of type AbstractTextReader gets the whole list, another one gets extra
 * selections renewed through a timer. A derived dialog has to call initializeLayout and
 * initializeWindow itself, as the constructor here calls neither.
 */
#include "library/gui/textpanes/searchdialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "library/common/trace.h"
#include "library/gui/textpanes/abstracttextreader.h"
#include "library/gui/textpanes/textscan.h"
#include "library/services/linguist.h"

namespace {

const char groupBoxStyle[] = "QGroupBox { border: 1px solid lightGray; }";

// A cursor at the pane's cursor position, without its selection.
QTextCursor cursorAtPosition(const QTextEdit &textEdit)
{
    // A selection would move the start of the first search to one of its ends, away from the
    // cursor's position.
    QTextCursor cursor(textEdit.document());
    cursor.setPosition(textEdit.textCursor().position());
    return cursor;
}

} // namespace

// The pane must not be null, as its cursor is read in the initialiser list already. The original
// cursor is a copy with its selection; like every QTextCursor it follows edits, so it is still
// valid when the destructor puts it back.
SearchDialog::SearchDialog(QTextEdit *textEdit, QWidget *parent)
    : QDialog(parent), m_findWhatLabel(new QLabel(tr("FindWhat"), this)), m_textEdit(textEdit),
      m_originalCursor(textEdit->textCursor()), m_searchCursor(cursorAtPosition(*textEdit)),
      m_findTextLineEdit(new QLineEdit(this)),
      m_searchForwardRadioButton(new QRadioButton(tr("SearchForward"), this)),
      m_searchBackwardRadioButton(new QRadioButton(tr("SearchBackward"), this)),
      m_caseSensitiveRadioButton(new QRadioButton(tr("CaseSensitive"), this)),
      m_caseInsensitiveRadioButton(new QRadioButton(tr("CaseInsensitive"), this)),
      m_matchWholeWordsCheckBox(new QCheckBox(tr("MatchOnlyCompleteWords"), this)),
      m_findPushButton(new QPushButton(Linguist::tr("Find"), this)),
      m_findAllPushButton(new QPushButton(Linguist::tr("FindAll"), this)),
      m_closePushButton(new QPushButton(Linguist::tr("Close"), this))
{
    DORVANEL_TRACE();
    m_findTextLineEdit->setObjectName(QStringLiteral("findText"));
    m_searchForwardRadioButton->setChecked(true);
    m_caseInsensitiveRadioButton->setChecked(true);
    // The search field starts empty, so these start disabled until textChanged sees a text. Find
    // All stays enabled and checks for a text itself.
    m_findPushButton->setEnabled(false);
    m_searchForwardRadioButton->setEnabled(false);
    m_searchBackwardRadioButton->setEnabled(false);
    // The marks shown follow the part of the text the pane shows.
    m_marksShown.setSingleShot(true);
    // With no delay and a single shot, a burst of scroll and change signals restarts one timer and
    // ends in one showMarks once control is back in the event loop.
    m_marksShown.setInterval(0);
    connect(&m_marksShown, &QTimer::timeout, this, &SearchDialog::showMarks);
    const auto follow = [this] {
        // An AbstractTextReader already holds every mark, so scrolling it calls for no new list.
        if (!m_marks.empty() && qobject_cast<AbstractTextReader *>(m_textEdit.data()) == nullptr)
            m_marksShown.start();
    };
    connect(textEdit->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(textEdit->verticalScrollBar(), &QScrollBar::rangeChanged, this, follow);
    connect(textEdit->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(textEdit, &QTextEdit::textChanged, this, follow);
}

SearchDialog::~SearchDialog()
{
    DORVANEL_TRACE();
    if (m_textEdit == nullptr)
        return;
    clearMarks();
    m_textEdit->setTextCursor(m_originalCursor);
}

void SearchDialog::releasePane()
{
    DORVANEL_TRACE();
    // The guarded pointer turns null by itself only after the QTextEdit part of the pane is
    // destroyed, which is too late for a dialog that goes in the meantime.
    m_textEdit = nullptr;
}

QTextDocument::FindFlags SearchDialog::getFindFlags() const
{
    QTextDocument::FindFlags flags = getForwardFindFlags();
    // Forward is the absence of this flag, so anything but a checked backward button searches
    // forward.
    if (m_searchBackwardRadioButton->isChecked())
        flags |= QTextDocument::FindBackward;
    return flags;
}

QTextDocument::FindFlags SearchDialog::getForwardFindFlags() const
{
    QTextDocument::FindFlags flags;
    if (m_caseSensitiveRadioButton->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_matchWholeWordsCheckBox->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// The search cursor stays where it is: a changed text is looked for from the last match on, not
// from the start.
void SearchDialog::textChanged(const QString &text)
{
    DORVANEL_TRACE();
    const bool searchable = !text.isEmpty();
    m_searchForwardRadioButton->setEnabled(searchable);
    m_searchBackwardRadioButton->setEnabled(searchable);
    m_findPushButton->setEnabled(searchable);
}

void SearchDialog::find()
{
    DORVANEL_TRACE();
    const QString text = m_findTextLineEdit->text();
    if (text.isEmpty() || m_textEdit == nullptr || stillLayingOut())
        return;
    // The search cursor holds the last match as its selection. After a match from 3 to 5, a
    // forward search starts at 5 and a backward one at 3, so the same match is not found again.
    const QTextCursor match = m_textEdit->document()->find(text, m_searchCursor, getFindFlags());
    if (match.isNull())
        return;
    m_searchCursor = match;
    m_textEdit->setTextCursor(match);
    m_textEdit->ensureCursorVisible();
}

void SearchDialog::findAll()
{
    DORVANEL_TRACE();
    const QString text = m_findTextLineEdit->text();
    if (text.isEmpty() || m_textEdit == nullptr || stillLayingOut())
        return;
    // This happens before the scan, so without a match the pane's cursor is left at the start. The
    // search cursor of Find is not touched.
    m_textEdit->moveCursor(QTextCursor::Start);
    QTextDocument *const document = m_textEdit->document();
    textmarks::Ranges marks;
    {
        TextScan scan(*document, text, getForwardFindFlags());
        while (scan.next())
            marks.push_back(scan.range());
    }
    // Connected once for each document: a second connection would shift the marks twice for one
    // edit.
    if (m_marked != document) {
        if (m_marked != nullptr)
            disconnect(m_marked, &QTextDocument::contentsChange, this, &SearchDialog::followEdit);
        m_marked = document;
        connect(document, &QTextDocument::contentsChange, this, &SearchDialog::followEdit);
    }
    m_marks = std::move(marks);
    if (!m_marks.empty()) {
        QTextCursor last(document);
        last.setPosition(m_marks.back().first);
        last.setPosition(m_marks.back().second, QTextCursor::KeepAnchor);
        m_textEdit->setTextCursor(last);
        m_textEdit->ensureCursorVisible();
    }
    // Moving the cursor may have scrolled the pane and started the timer; its run would only
    // repeat the call below.
    m_marksShown.stop();
    showMarks();
}

bool SearchDialog::stillLayingOut()
{
    auto *pane = qobject_cast<AbstractTextReader *>(m_textEdit.data());
    return pane != nullptr && pane->saysStillLayingOut();
}

void SearchDialog::followEdit(int position, int removed, int added)
{
    // Replace All clears the marks first, so each of its edits ends here at little cost.
    if (m_marks.empty())
        return;
    // Once the pane shows another document, the stored positions mean nothing in its text.
    if (m_textEdit == nullptr || m_textEdit->document() != m_marked)
        m_marks.clear();
    else
        m_marks = textmarks::moved(m_marks, position, removed, added);
    showMarks();
}

void SearchDialog::clearMarks()
{
    // The connection to the document stays, and followEdit does nothing while the list is empty.
    m_marks.clear();
    m_marksShown.stop();
    showMarks();
}

void SearchDialog::showMarks()
{
    if (m_textEdit == nullptr)
        return;
    if (auto *pane = qobject_cast<AbstractTextReader *>(m_textEdit.data())) {
        pane->setMarks(m_marks);
        return;
    }
    QList<QTextEdit::ExtraSelection> shown;
    if (!m_marks.empty()) {
        // The part of the text in view, and as much again before and after it.
        const QRect view = m_textEdit->viewport()->rect();
        const int first = m_textEdit->cursorForPosition(view.topLeft()).position();
        const int last = m_textEdit->cursorForPosition(view.bottomRight()).position();
        // With positions 1000 to 1400 in view the span is 400, and the marks are taken from 600 up
        // to 1801. At least 1 keeps a margin when both corners fall on the same position.
        const int span = std::max(1, last - first);
        const auto [from, to] = textmarks::within(m_marks, first - span, last + span + 1);
        // The cursors are made in one edit block, which changes nothing (see TextScan).
        QTextCursor block(m_textEdit->document());
        block.beginEditBlock();
        for (auto it = from; it != to; ++it) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(m_textEdit->document());
            mark.cursor.setPosition(it->first);
            mark.cursor.setPosition(it->second, QTextCursor::KeepAnchor);
            mark.format.setBackground(QBrush(Qt::lightGray));
            shown.append(mark);
        }
        block.endEditBlock();
    }
    // An empty list is set too, which is what removes marks shown before.
    m_textEdit->setExtraSelections(shown);
}

// To be called once for each dialog: a second call would make one click run its slot twice. The
// slots are virtual, so an override in a derived dialog is reached through these connections.
void SearchDialog::initializeWindow()
{
    DORVANEL_TRACE();
    connect(m_findTextLineEdit, &QLineEdit::textChanged, this, &SearchDialog::textChanged);
    connect(m_findPushButton, &QPushButton::clicked, this, &SearchDialog::find);
    connect(m_findAllPushButton, &QPushButton::clicked, this, &SearchDialog::findAll);
    connect(m_closePushButton, &QPushButton::clicked, this, &QDialog::close);
}

QLayout *SearchDialog::optionsLayout()
{
    // Radio buttons exclude each other among the children of one parent. The layout makes each
    // pair children of its own box, so direction and case are chosen independently.
    auto *direction = new QGroupBox(this);
    direction->setStyleSheet(QLatin1String(groupBoxStyle));
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_searchForwardRadioButton);
    directionLayout->addWidget(m_searchBackwardRadioButton);

    auto *letterCase = new QGroupBox(this);
    letterCase->setStyleSheet(QLatin1String(groupBoxStyle));
    auto *caseLayout = new QHBoxLayout(letterCase);
    caseLayout->addWidget(m_caseInsensitiveRadioButton);
    caseLayout->addWidget(m_caseSensitiveRadioButton);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(m_closePushButton);
    close->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addWidget(direction);
    layout->addWidget(letterCase);
    layout->addWidget(m_matchWholeWordsCheckBox);
    layout->addWidget(line);
    layout->addLayout(close);
    // The layout has no parent yet; the caller adds it to the dialog's own layout, which then owns
    // it.
    return layout;
}
