#pragma once

#include <QWizardPage>

class QTextEdit;

// The restore-document wizard's last page: restates the chosen document, revision and folder.
// Finish is taken only while the wizard's selection is complete and, the home folder aside, the
// chosen folder is still on the server: it is read again on Finish, right before the caller sends
// the insert, since another client may have deleted it while the wizard ran. A folder gone, or a
// read that fails, is said and keeps the page.
class RestoreDocumentConfirmationWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentConfirmationWizardPage)

public:
    explicit RestoreDocumentConfirmationWizardPage(QWidget *parent);
    ~RestoreDocumentConfirmationWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

    QTextEdit *textView() const { return m_textView; }

private:
    QTextEdit *m_textView;
};
