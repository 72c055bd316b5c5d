#pragma once

#include <QWizardPage>

class QTextEdit;

// The password-reset wizard's last page: the new password's length and the optional rules it
// meets.
class ResetPasswordConfirmationWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordConfirmationWizardPage)

public:
    explicit ResetPasswordConfirmationWizardPage(QWidget *parent);
    ~ResetPasswordConfirmationWizardPage() override;

    void initializePage() override;

    QTextEdit *textView() const { return m_textView; }

private:
    QTextEdit *m_textView;
};
