#include "library/gui/textpanes/replacedialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "library/common/trace.h"

ReplaceDialog::ReplaceDialog(QTextEdit *textEdit, QWidget *parent)
    : SearchDialog(textEdit, parent), m_replaceWithLabel(new QLabel(tr("ReplaceWith"), this)),
      m_replacePushButton(new QPushButton(tr("Replace"), this)),
      m_replaceAllPushButton(new QPushButton(tr("ReplaceAll"), this)),
      m_replaceWithLineEdit(new QLineEdit(this))
{
    DORVANEL_TRACE();
    m_replaceWithLineEdit->setObjectName(QStringLiteral("replaceWith"));
    initializeLayout();
    initializeWindow();
    connect(m_replacePushButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAllPushButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
}

ReplaceDialog::~ReplaceDialog()
{
    DORVANEL_TRACE();
}

void ReplaceDialog::replace()
{
    DORVANEL_TRACE();
    if (m_findTextLineEdit->text().isEmpty() || m_textEdit == nullptr || m_textEdit->isReadOnly())
        return;
    QTextCursor cursor = m_textEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.insertText(m_replaceWithLineEdit->text());
    m_textEdit->setTextCursor(cursor);
}

void ReplaceDialog::replaceAll()
{
    DORVANEL_TRACE();
    const QString text = m_findTextLineEdit->text();
    if (text.isEmpty() || m_textEdit == nullptr || m_textEdit->isReadOnly())
        return;
    const QString replacement = m_replaceWithLineEdit->text();
    m_textEdit->moveCursor(QTextCursor::Start);
    QTextCursor from = m_textEdit->textCursor();
    for (;;) {
        QTextCursor match = m_textEdit->document()->find(text, from, getForwardFindFlags());
        if (match.isNull())
            break;
        m_textEdit->setTextCursor(match);
        m_textEdit->ensureCursorVisible();
        match.beginEditBlock();
        match.insertText(replacement);
        match.endEditBlock();
        from = match; // just after the inserted text
    }
}

void ReplaceDialog::initializeLayout()
{
    DORVANEL_TRACE();
    setWindowTitle(tr("ReplaceDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/find_replace.png")));
    setMinimumWidth(320);

    const auto row = [](QLabel *label, QLineEdit *edit, QPushButton *first,
                            QPushButton *second) {
        auto *text = new QVBoxLayout;
        text->addWidget(label);
        text->addWidget(edit);
        text->addStretch();
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(first);
        buttons->addWidget(second);
        auto *layout = new QHBoxLayout;
        layout->addLayout(text);
        layout->addLayout(buttons);
        return layout;
    };
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *rows = new QVBoxLayout(frame);
    rows->addLayout(row(m_findWhatLabel, m_findTextLineEdit, m_findPushButton, m_findAllPushButton));
    rows->addWidget(line);
    rows->addLayout(row(m_replaceWithLabel, m_replaceWithLineEdit, m_replacePushButton,
                        m_replaceAllPushButton));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(optionsLayout());
}
