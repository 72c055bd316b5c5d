#pragma once

#include <QWizard>

class ResetPasswordAuthenticateWizardPage;
class ResetPasswordConfirmationWizardPage;
class ResetPasswordIntroductionWizardPage;
class ResetPasswordReinitializeWizardPage;

// The signed-in user changes his own password: he proves the current one (checked locally
// against his record), picks a new one under the length and character-class rules, and the new
// verifier goes to the server in one direct request 65; only when the server said it took it does
// the Registry hold it, and only then does the last page say that the password was reset. Typed
// passwords, digests and verifiers are wiped after use and never logged.
class ResetPasswordWizard final : public QWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordWizard)

public:
    enum PageId
    {
        IntroductionPage,
        AuthenticatePage,
        ReinitializePage,
        ConfirmationPage
    };

    explicit ResetPasswordWizard(QWidget *parent);
    ~ResetPasswordWizard() override;

    ResetPasswordAuthenticateWizardPage *authenticatePage() const { return m_authenticatePage; }
    ResetPasswordReinitializeWizardPage *reinitializePage() const { return m_reinitializePage; }
    ResetPasswordConfirmationWizardPage *confirmationPage() const { return m_confirmationPage; }

private:
    ResetPasswordIntroductionWizardPage *m_introductionPage;
    ResetPasswordAuthenticateWizardPage *m_authenticatePage;
    ResetPasswordReinitializeWizardPage *m_reinitializePage;
    ResetPasswordConfirmationWizardPage *m_confirmationPage;
};
