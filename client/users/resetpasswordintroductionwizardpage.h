#pragma once

#include <QWizardPage>

// The password-reset wizard's first page: what it does. No controls.
class ResetPasswordIntroductionWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordIntroductionWizardPage)

public:
    explicit ResetPasswordIntroductionWizardPage(QWidget *parent);
    ~ResetPasswordIntroductionWizardPage() override;
};
