#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWizard>

#include "documentkey3.pb.h"

class SelectDocumentKeyUserWizardPage;
class SelectRevisionWizardPage;

// The modal wizard with which the owner of a document grants access to it: revision,
// permissions, active status, months, weekdays and hours, session duration, expiration date,
// passcode and users, then a summary. After Finish the caller takes one key per chosen user
// (documentKeys) and inserts each; the wizard itself sends nothing.
//
//     const QPointer<CreateDocumentKeyWizard> wizard =
//         new CreateDocumentKeyWizard(documentId, documentName, window);   // the window's child
//     wizard->selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(user); // optional
//     if (wizard->exec() == QDialog::Accepted && wizard != nullptr)       // not gone with it
//         for (const yvex::data::DocumentKey &key : wizard->documentKeys())
//             ... request (21, 1) with the key
//     delete wizard.data();
//
// The user page reads the document id through the Qt property "documentId" while the wizard is
// built, and leaves out the users who already hold a key to the document.
class CreateDocumentKeyWizard final : public QWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateDocumentKeyWizard)
    Q_PROPERTY(int documentId READ documentId CONSTANT)

public:
    // The page ids, in page order.
    enum PageId
    {
        IntroductionPage,
        RevisionPage,
        PermissionsPage,
        ActiveStatusPage,
        ActiveMonthsPage,
        ActiveDaysPage,
        ActiveHoursPage,
        SessionDurationPage,
        ExpirationDatePage,
        PasscodePage,
        UserPage,
        ConfirmationPage
    };

    CreateDocumentKeyWizard(std::int32_t documentId, const QString &documentName, QWidget *parent);
    ~CreateDocumentKeyWizard() override;

    std::int32_t documentId() const { return m_documentId; }
    SelectDocumentKeyUserWizardPage *selectDocumentKeyUserWizardPage() const { return m_userPage; }

    // The key the pages describe, without document or user: revision, creation date (now),
    // rules, passcode verifier (a fresh one on each call) and permissions.
    yvex::data::DocumentKey documentKey() const;

    // One key per chosen user, in the order of the selected list: the template (built once, so
    // all share creation date and verifier) with the document's id and name and the user, an
    // empty description, properties 0 and no owner.
    std::vector<yvex::data::DocumentKey> documentKeys() const;

public slots:
    void accept() override;

private:
    // The summary page's text.
    QString summary() const;

    std::int32_t m_documentId;
    QString m_documentName;
    SelectRevisionWizardPage *m_revisionPage = nullptr;
    SelectDocumentKeyUserWizardPage *m_userPage = nullptr;
};
