#pragma once

#include "client/keys/selectkeyuserwizardpage.h"

// The users who are to receive a copy of a new folder key. The folder is the owning wizard's
// ("folderId"); the users who hold a key to it already (request 39) are never offered.
class SelectFolderKeyUserWizardPage final : public SelectKeyUserWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectFolderKeyUserWizardPage)

public:
    explicit SelectFolderKeyUserWizardPage(QWidget *parent);
    ~SelectFolderKeyUserWizardPage() override;
};
