#pragma once

#include <vector>

#include <QWizardPage>

class QCheckBox;

// The rights a new document key grants: eight bool wizard fields, view only at first
// ("permissionViewDocumentContents" true, "permissionUpdateDocument",
// "permissionCopyDocumentContentsFromClipboard", "permissionCopyDocumentContentsToClipboard",
// "permissionExportDocumentContentsToTextFile", "permissionExportDocumentContentsToPdfFile",
// "permissionPrintDocumentContents" and "permissionSearchDocumentContents" false).
//
// A key for an earlier revision cannot grant Update: reached by Next while the revision page's
// field "currentRevision" is false, the page clears and greys the Update box; left by Back, it
// clears the box and enables it again, so the next arrival decides afresh. The other boxes keep
// their state.
class SelectDocumentKeyPermissionsWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectDocumentKeyPermissionsWizardPage)

public:
    explicit SelectDocumentKeyPermissionsWizardPage(QWidget *parent);
    ~SelectDocumentKeyPermissionsWizardPage() override;

    void initializePage() override;
    void cleanupPage() override;

    // The boxes in layout order (view, update, copy from and to the clipboard, export to a text
    // and a PDF file, print, search).
    const std::vector<QCheckBox *> &checkBoxes() const { return m_checkBoxes; }
    QCheckBox *updateCheckBox() const { return m_updateCheckBox; }

private:
    std::vector<QCheckBox *> m_checkBoxes;
    QCheckBox *m_updateCheckBox = nullptr;
};
