/*
 * Builds one form for two dialogs that differ in their texts and icon alone. The base constructor
 * creates the widgets, translates the texts it is given and connects the buttons; the two
 * subclasses pass five strings and give the trimmed fields names of their own. The base looks the
 * texts up with QCoreApplication::translate and the subclass's context, because its own tr would
 * search under the base class's name.
 */
#include "client/documents/createitemdialog.h"

#include <QCoreApplication>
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

// The texts are plain pointers that are used while the constructor runs and are not kept, so a
// subclass may pass a temporary.
CreateItemDialog::CreateItemDialog(QWidget *parent, const Texts &texts)
    : QDialog(parent),
      m_nameLabel(new QLabel(QCoreApplication::translate(texts.context, texts.nameLabelId), this)),
      m_descriptionLabel(
          new QLabel(QCoreApplication::translate(texts.context, texts.descriptionLabelId), this)),
      m_nameEdit(new QLineEdit(this)), m_descriptionEdit(new QLineEdit(this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(QCoreApplication::translate(texts.context, texts.titleId));
    setWindowIcon(QIcon(QString::fromLatin1(texts.icon)));
    setMinimumWidth(400);
    m_nameLabel->setBuddy(m_nameEdit);
    m_descriptionLabel->setBuddy(m_descriptionEdit);

    auto *separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(10);

    auto *grid = new QGridLayout;
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_descriptionLabel, 1, 0);
    grid->addWidget(m_descriptionEdit, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(separator);
    layout->addLayout(buttons);

    // Ok accepts whatever the fields hold; the caller judges the name after exec has returned.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

CreateItemDialog::~CreateItemDialog()
{
    DORVANEL_TRACE();
}

QString CreateItemDialog::name() const
{
    // A name made of blanks comes back empty, so a caller's test for an empty name covers it as
    // well.
    return m_nameEdit->text().trimmed();
}

QString CreateItemDialog::description() const
{
    return m_descriptionEdit->text().trimmed();
}

// The braces fill Texts by position: context, title, icon, name label, description label. All five
// have the same type, so two that were swapped would still compile.
CreateDocumentDialog::CreateDocumentDialog(QWidget *parent)
    : CreateItemDialog(parent, {"CreateDocumentDialog", "CreateDocumentDialogWindowTitle",
                                ":icons/32x32/document_empty_add.png", "DocumentName:",
                                "DocumentDescription:"})
{
    DORVANEL_TRACE();
}

CreateDocumentDialog::~CreateDocumentDialog()
{
    DORVANEL_TRACE();
}

CreateFolderDialog::CreateFolderDialog(QWidget *parent)
    : CreateItemDialog(parent, {"CreateFolderDialog", "CreateFolderDialogWindowTitle",
                                ":icons/32x32/folder_add.png", "FolderName:", "FolderDescription:"})
{
    DORVANEL_TRACE();
}

CreateFolderDialog::~CreateFolderDialog()
{
    DORVANEL_TRACE();
}
