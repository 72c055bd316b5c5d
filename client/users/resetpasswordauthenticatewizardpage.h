#pragma once

#include <QWizardPage>

class QLineEdit;

// The user proves who he is: his user name and current password, checked locally against the
// signed-in user's record (the name digest and the password verifier). Nothing is sent.
class ResetPasswordAuthenticateWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordAuthenticateWizardPage)

public:
    explicit ResetPasswordAuthenticateWizardPage(QWidget *parent);
    ~ResetPasswordAuthenticateWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

    QLineEdit *userNameEdit() const { return m_userNameEdit; }
    QLineEdit *currentPasswordEdit() const { return m_currentPasswordEdit; }

private:
    bool refuse(const char *textId);

    QLineEdit *m_userNameEdit;
    QLineEdit *m_currentPasswordEdit;
};
