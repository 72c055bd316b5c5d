/*
 * Builds a modal-style form of two text fields above OK and Cancel, all in the constructor. The
 * buttons only set the dialog's result and close it; the caller reads the fields through the
 * getters afterwards, while the dialog object still exists.
 */
#include "client/users/creategroupdialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"

// The widgets are children of the dialog, so Qt deletes them with it and the destructor has
// nothing to free.
CreateGroupDialog::CreateGroupDialog(QWidget *parent)
    : QDialog(parent), m_nameEdit(new QLineEdit(this)), m_descriptionEdit(new QLineEdit(this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    auto *nameLabel = new QLabel(tr("GroupName"), this);
    auto *descriptionLabel = new QLabel(tr("GroupDescription"), this);
    setWindowTitle(tr("CreateGroupDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/users_add.png")));
    setMinimumWidth(300);
    // A buddy receives the focus when the label's shortcut is pressed, if its translated text
    // defines one.
    nameLabel->setBuddy(m_nameEdit);
    descriptionLabel->setBuddy(m_descriptionEdit);
    auto *fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_nameEdit, 0, 1);
    fields->addWidget(descriptionLabel, 1, 0);
    fields->addWidget(m_descriptionEdit, 1, 1);
    auto *line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setMinimumHeight(10);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // OK accepts whatever has been typed, so accepted does not mean that a name was given.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CreateGroupDialog::~CreateGroupDialog()
{
    DORVANEL_TRACE();
}

QString CreateGroupDialog::getGroupName() const
{
    // Only the ends are stripped: "  night shift " gives "night shift", and a name of spaces alone
    // gives an empty string.
    return m_nameEdit->text().trimmed();
}

QString CreateGroupDialog::getGroupDescription() const
{
    return m_descriptionEdit->text().trimmed();
}
