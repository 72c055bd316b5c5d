/*
 * Reuses the create-group form with another title and icon, which replace those the base
 * constructor set. The setters fill the base's fields, and its getters return the edited text
 * trimmed.
 */
#include "client/users/editgroupdialog.h"

#include <QIcon>
#include <QLineEdit>

#include "library/common/trace.h"

EditGroupDialog::EditGroupDialog(QWidget *parent) : CreateGroupDialog(parent)
{
    DORVANEL_TRACE();
    setWindowTitle(tr("EditGroupDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/users_edit.png")));
}

EditGroupDialog::~EditGroupDialog()
{
    DORVANEL_TRACE();
}

void EditGroupDialog::setGroupName(const QString &name)
{
    nameEdit()->setText(name);
}

void EditGroupDialog::setGroupDescription(const QString &description)
{
    descriptionEdit()->setText(description);
}
