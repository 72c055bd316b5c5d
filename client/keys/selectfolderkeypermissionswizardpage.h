#pragma once

#include <vector>

#include <QWizardPage>

class QCheckBox;

// The rights a new folder key grants: the bool wizard fields "permissionViewFolderContents"
// (true at first) and "permissionSearchFolderContents" (false). The boxes keep their state over
// Back and Next.
class SelectFolderKeyPermissionsWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectFolderKeyPermissionsWizardPage)

public:
    explicit SelectFolderKeyPermissionsWizardPage(QWidget *parent);
    ~SelectFolderKeyPermissionsWizardPage() override;

    void cleanupPage() override;

    // The boxes in layout order: view, search.
    const std::vector<QCheckBox *> &checkBoxes() const { return m_checkBoxes; }

private:
    std::vector<QCheckBox *> m_checkBoxes;
};
