/*
 * Stacks a label, a read-only text and an OK button from top to bottom in a dialog that owns them
 * all, so closing it needs no cleanup of its widgets.
 */
#include "library/gui/textdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

#include "library/common/trace.h"

TextDialog::TextDialog(QWidget *parent, const QString &title, const QString &label,
                       const QString &text)
    : QDialog(parent), m_label(new QLabel(label, this)), m_textEdit(new QTextEdit(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    DORVANEL_TRACE();
    m_textEdit->setReadOnly(true);
    m_textEdit->setAlignment(Qt::AlignLeft);
    m_textEdit->setPlainText(text);

    setMinimumSize(640, 480);
    setWindowTitle(title);

    // Given the dialog as parent, the layout installs itself on it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_textEdit);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TextDialog::~TextDialog()
{
    DORVANEL_TRACE();
}

// The widgets returned here and below stay owned by the dialog: the pointers are valid only while
// it lives.
QLabel *TextDialog::label() const
{
    DORVANEL_TRACE();
    return m_label;
}

QTextEdit *TextDialog::textEdit() const
{
    DORVANEL_TRACE();
    return m_textEdit;
}

QDialogButtonBox *TextDialog::buttonBox() const
{
    DORVANEL_TRACE();
    return m_buttonBox;
}
