#pragma once

#include <QWizardPage>

// The restore-document wizard's first page: what the wizard does. No controls.
class RestoreDocumentIntroductionWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentIntroductionWizardPage)

public:
    explicit RestoreDocumentIntroductionWizardPage(QWidget *parent);
    ~RestoreDocumentIntroductionWizardPage() override;
};
