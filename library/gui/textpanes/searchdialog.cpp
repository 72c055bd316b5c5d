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
#include <QTextEdit>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

const char groupBoxStyle[] = "QGroupBox { border: 1px solid lightGray; }";

// A cursor at the pane's cursor position, without its selection.
QTextCursor cursorAtPosition(const QTextEdit &textEdit)
{
    QTextCursor cursor(textEdit.document());
    cursor.setPosition(textEdit.textCursor().position());
    return cursor;
}

} // namespace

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
    m_findPushButton->setEnabled(false);
    m_searchForwardRadioButton->setEnabled(false);
    m_searchBackwardRadioButton->setEnabled(false);
}

SearchDialog::~SearchDialog()
{
    DORVANEL_TRACE();
    if (m_textEdit == nullptr)
        return;
    m_textEdit->setExtraSelections({});
    m_textEdit->setTextCursor(m_originalCursor);
}

void SearchDialog::releasePane()
{
    DORVANEL_TRACE();
    m_textEdit = nullptr;
}

QTextDocument::FindFlags SearchDialog::getFindFlags() const
{
    QTextDocument::FindFlags flags = getForwardFindFlags();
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
    if (text.isEmpty() || m_textEdit == nullptr)
        return;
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
    if (text.isEmpty() || m_textEdit == nullptr)
        return;
    m_textEdit->moveCursor(QTextCursor::Start);
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor match =
        m_textEdit->document()->find(text, m_textEdit->textCursor(), getForwardFindFlags());
    while (!match.isNull()) {
        m_textEdit->setTextCursor(match);
        m_textEdit->ensureCursorVisible();
        QTextEdit::ExtraSelection mark;
        mark.cursor = match;
        mark.format.setBackground(QBrush(Qt::lightGray));
        marks.append(mark);
        match = m_textEdit->document()->find(text, match, getForwardFindFlags());
    }
    m_textEdit->setExtraSelections(marks);
}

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
    return layout;
}
