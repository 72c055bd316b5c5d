#pragma once

#include "client/keys/selectkeyuserwizardpage.h"

// The users who are to receive a copy of a new document key. The document is the owning
// wizard's ("documentId"); the users who hold a key to it already (request 36) are never
// offered.
class SelectDocumentKeyUserWizardPage final : public SelectKeyUserWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectDocumentKeyUserWizardPage)

public:
    explicit SelectDocumentKeyUserWizardPage(QWidget *parent);
    ~SelectDocumentKeyUserWizardPage() override;
};
