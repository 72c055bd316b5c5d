#pragma once

#include <QWizardPage>

class QTextEdit;

// The restore-document wizard's last page: restates the chosen document, revision and folder.
// Finish is taken only while the wizard's selection is complete.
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
