#pragma once

#include <cstdint>

#include <QWizardPage>

class QTextEdit;

// The restore-document wizard's last page: restates the chosen document, revision and folder.
// Finish is taken only while the wizard's selection is complete and, the home folder aside, the
// chosen folder is still on the server: it is read again on Finish, right before the caller sends
// the insert, since another client may have deleted it while the wizard ran. A folder gone, or a
// read that fails, is said and keeps the page. A chosen folder that any window learned gone
// (gonerecords; this page's read on Finish included) is no longer named or offered: the wizard's
// choice of it goes, the page says to go back and choose another, and Finish is off.
class RestoreDocumentConfirmationWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentConfirmationWizardPage)

public:
    explicit RestoreDocumentConfirmationWizardPage(QWidget *parent);
    ~RestoreDocumentConfirmationWizardPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    QTextEdit *textView() const { return m_textView; }

private:
    // Lets the wizard's chosen folder go when it is that one (never the home folder).
    void dropFolder(std::int32_t folderId);

    QTextEdit *m_textView;
};
