#pragma once

#include "client/users/creategroupdialog.h"

// The create-group dialog titled for editing, preset with the group's name and description.
class EditGroupDialog final : public CreateGroupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditGroupDialog)

public:
    explicit EditGroupDialog(QWidget *parent = nullptr);
    ~EditGroupDialog() override;

    void setGroupName(const QString &name);
    void setGroupDescription(const QString &description);
};
