/*
 * Keeps a list of directory paths in the rows of a list widget and changes it through three slots
 * wired to buttons. Adding and renaming ask for a path through virtual methods, which run a nested
 * dialog and answer with an empty string when nothing was chosen. Events are handled while such a
 * dialog runs, so the slots check afterwards that this object still exists before they touch a
 * row. Edits are in the rows at once and Cancel does not undo them: a caller has to look at the
 * dialog's result before it takes the rows over.
 */
#include "library/gui/textpanes/picturedirectoriesdialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/warningbox.h"

PictureDirectoriesDialog::PictureDirectoriesDialog(QWidget *parent)
    : QDialog(parent), m_listWidget(new QListWidget(this)),
      m_addButton(new QPushButton(tr("Add"), this)), m_editButton(new QPushButton(tr("Edit"), this)),
      m_removeButton(new QPushButton(tr("Remove"), this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("PictureDirectoriesDialogTitle"));
    connect(m_addButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::addDirectory);
    connect(m_editButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::editDirectory);
    connect(m_removeButton, &QPushButton::clicked, this, &PictureDirectoriesDialog::removeDirectory);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_editButton);
    buttons->addWidget(m_removeButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_listWidget);
    layout->addLayout(buttons);
}

PictureDirectoriesDialog::~PictureDirectoriesDialog()
{
    DORVANEL_TRACE();
}

QListWidget *PictureDirectoriesDialog::getListWidget() const
{
    return m_listWidget;
}

// Compares the texts exactly, without bringing paths into one form: "/a" and "/a/" count as two
// entries.
bool PictureDirectoriesDialog::isListed(const QString &text) const
{
    for (int row = 0; row < m_listWidget->count(); ++row)
        if (m_listWidget->item(row)->text() == text)
            return true;
    return false;
}

QString PictureDirectoriesDialog::getExistingDirectory()
{
    DORVANEL_TRACE();
    // The file dialog is a child of this one and is deleted with it if this one goes during
    // exec(). The guarded pointer is null then, which keeps the code below from using it or
    // deleting it twice.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, tr("SelectPictureDirectory"), QStringLiteral("."));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const int result = dialog->exec();
    // This object may be gone as well here, so the way out touches no member.
    if (!dialog)
        return QString();
    // The choice is read before the dialog that holds it is deleted.
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && chosen.size() == 1 ? chosen.first() : QString();
}

QString PictureDirectoriesDialog::getDirectoryName(const QString &current)
{
    DORVANEL_TRACE();
    // Guarded for the same reason as in getExistingDirectory.
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("EditDirectoryDialogTitle"));
    dialog->setLabelText(tr("EditDirectoryDialogLabel"));
    dialog->setTextValue(current);
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    const QString name = dialog->textValue();
    delete dialog.data();
    // An emptied text field gives the same result as Cancel, and editDirectory takes both as no
    // change.
    return result == QDialog::Accepted ? name : QString();
}

void PictureDirectoriesDialog::addDirectory()
{
    DORVANEL_TRACE();
    const QPointer<PictureDirectoriesDialog> self(this);
    const QString directory = getExistingDirectory();
    // The order of the tests matters: isListed reads a member, so it may run only once self is
    // known to be alive.
    if (!self || directory.isEmpty() || isListed(directory))
        return;
    m_listWidget->addItem(directory);
}

void PictureDirectoriesDialog::editDirectory()
{
    DORVANEL_TRACE();
    const QList<QListWidgetItem *> selected = m_listWidget->selectedItems();
    if (selected.size() != 1)
        return;
    const QPointer<PictureDirectoriesDialog> self(this);
    // The text is copied and the item pointer is not kept, since the row may be deleted while the
    // name is typed.
    const QString old = selected.first()->text();
    const QString name = getDirectoryName(old);
    if (!self || name.isEmpty() || name == old)
        return;
    // Gives null when nothing is selected any more.
    QListWidgetItem *item = m_listWidget->selectedItems().value(0);
    // The list stays free of duplicates: a name another entry bears already is refused.
    if (item == nullptr || isListed(name))
        return;
    // A link to a directory passes too, and a relative name is looked up from the process's
    // working directory.
    if (QFileInfo(name).isDir()) {
        item->setText(name);
        return;
    }
    showWarningBox(this, tr("DirectoryDoesNotExistDialogTitle"),
                   tr("DirectoryDoesNotExist") + QLatin1Char('\n') + name);
}

void PictureDirectoriesDialog::removeDirectory()
{
    DORVANEL_TRACE();
    const QList<QListWidgetItem *> selected = m_listWidget->selectedItems();
    // Deleting an item also takes its row out of the list widget.
    if (selected.size() == 1)
        delete selected.first();
}
