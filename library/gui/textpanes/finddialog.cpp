/*
 * Arranges the widgets inherited from SearchDialog into a find dialog with its own title and icon,
 * the text field beside the two buttons in a frame and the options below it.
 */
#include "library/gui/textpanes/finddialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"

FindDialog::FindDialog(QTextEdit *textEdit, QWidget *parent) : SearchDialog(textEdit, parent)
{
    DORVANEL_TRACE();
    // Called here because a virtual call made in the base constructor would not reach this
    // override.
    initializeLayout();
    initializeWindow();
}

FindDialog::~FindDialog()
{
    DORVANEL_TRACE();
}

void FindDialog::initializeLayout()
{
    DORVANEL_TRACE();
    setWindowTitle(tr("FindDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/magnifying_glass.png")));
    setMinimumWidth(320);

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *text = new QVBoxLayout;
    text->addWidget(m_findWhatLabel);
    text->addWidget(m_findTextLineEdit);
    text->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findPushButton);
    buttons->addWidget(m_findAllPushButton);
    // Constructed on the frame, so the widgets in both columns become children of the frame.
    auto *row = new QHBoxLayout(frame);
    row->addLayout(text);
    row->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(optionsLayout());
}
