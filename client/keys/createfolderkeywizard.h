#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWizard>

#include "folderkey3.pb.h"

class SelectFolderKeyUserWizardPage;

// The modal wizard with which the owner of a folder grants access to it: permissions (view,
// search), active status, months, weekdays and hours, session duration, expiration date,
// passcode and users, then a summary. After Finish the caller takes one key per chosen user
// (folderKeys) and inserts each; the wizard itself sends nothing.
//
// The user page reads the folder id through the Qt property "folderId" while the wizard is built,
// and leaves out the users who already hold a key to the folder.
class CreateFolderKeyWizard final : public QWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateFolderKeyWizard)
    Q_PROPERTY(int folderId READ folderId CONSTANT)

public:
    // The page ids, in page order.
    enum PageId
    {
        IntroductionPage,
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

    CreateFolderKeyWizard(std::int32_t folderId, const QString &folderName, QWidget *parent);
    ~CreateFolderKeyWizard() override;

    std::int32_t folderId() const { return m_folderId; }
    SelectFolderKeyUserWizardPage *selectFolderKeyUserWizardPage() const { return m_userPage; }

    // The key the pages describe, without folder or user: an empty description, properties 0,
    // creation date (now), rules, passcode verifier (a fresh one on each call) and permissions.
    yvex::data::FolderKey folderKey() const;

    // One key per chosen user, in the order of the selected list: the template (built once) with
    // the folder's id and name and the user, and no owner.
    std::vector<yvex::data::FolderKey> folderKeys() const;

public slots:
    void accept() override;

private:
    QString summary() const;

    std::int32_t m_folderId;
    QString m_folderName;
    SelectFolderKeyUserWizardPage *m_userPage = nullptr;
};
