/*
 * Builds the shell of a selection dialog in two steps: the constructor makes the buttons, and the
 * derived class then calls frame once with its widget, which lays out the window and connects the
 * buttons.
 */
#include "library/gui/search/selectiondialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/gui/search/selectionwidget.h"

SelectionDialog::SelectionDialog(QWidget *parent)
    : QDialog(parent),
      m_buttonBox(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, this))
{
    DORVANEL_TRACE();
}

SelectionDialog::~SelectionDialog()
{
    DORVANEL_TRACE();
}

void SelectionDialog::frame(SelectionWidget *widget, const QString &title, const char *iconName)
{
    setWindowTitle(title);
    setWindowIcon(SelectionWidget::icon(iconName));
    setMinimumSize(800, 600);
    auto *line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    line->setMinimumHeight(10);
    auto *layout = new QVBoxLayout(this);
    // Nesting the layout here hands it to the dialog and makes the dialog the parent of its
    // controls, so they show although the widget itself is hidden.
    layout->addLayout(widget->getLayout());
    layout->addWidget(line);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset triggers neither accepted nor rejected, so its click is connected on its own.
    connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, widget,
            &SelectionWidget::init);
}
