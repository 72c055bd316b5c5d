#pragma once

#include <string>

#include <QString>
#include <QWizard>

#include "document3.pb.h"
#include "folder3.pb.h"

#include "library/database/lib/nullableint.h"

class RestoreDocumentConfirmationWizardPage;
class RestoreDocumentIntroductionWizardPage;
class RestoreDocumentSelectDocumentWizardPage;
class RestoreDocumentSelectFolderWizardPage;

// Brings back a deleted document: the user searches the documents deleted within a period, picks
// one and one of its revisions, and restores it into the folder that held it or into a folder he
// selects. The wizard changes nothing on the server: on Finish its caller reads document() and
// documentFolderId() and sends the insert. Every read is a direct transaction; a read that fails
// is said in a warning over the page that made it.
class RestoreDocumentWizard final : public QWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentWizard)

public:
    enum PageId
    {
        IntroductionPage,
        SelectDocumentPage,
        SelectFolderPage,
        ConfirmationPage
    };

    explicit RestoreDocumentWizard(QWidget *parent);
    ~RestoreDocumentWizard() override;

    // The chosen revision; the empty record until one is chosen.
    const yvex::data::Document &document() const { return m_document; }
    void setDocument(const yvex::data::Document &document) { m_document = document; }
    // The folder to restore into; null until one is chosen.
    NullableInt documentFolderId() const { return m_documentFolderId; }
    void setDocumentFolderId(NullableInt id) { m_documentFolderId = id; }
    const QString &documentFolderName() const { return m_documentFolderName; }
    void setDocumentFolderName(const QString &name) { m_documentFolderName = name; }

    // The folder is the signed-in user's home folder, or has a name.
    bool isRestoreSelectionComplete() const;

    // The signed-in user's home folder; 0 when his record has none.
    static int homeFolderId();
    // The folder of that id: the empty record (no name) when the server holds none, which then
    // leaves every window that lists it (gonerecords). failed, when given, is set when the read
    // failed.
    static yvex::data::Folder GetFolder(int folderId, bool *failed = nullptr);
    // Whether the folder holds a document of exactly that name; failed as above.
    static bool IsFolderParentOfDocumentName(int folderId, const std::string &name,
                                             bool *failed = nullptr);

    RestoreDocumentSelectDocumentWizardPage *selectDocumentPage() const { return m_selectDocumentPage; }
    RestoreDocumentSelectFolderWizardPage *selectFolderPage() const { return m_selectFolderPage; }
    RestoreDocumentConfirmationWizardPage *confirmationPage() const { return m_confirmationPage; }

private:
    yvex::data::Document m_document;
    NullableInt m_documentFolderId;
    QString m_documentFolderName;
    RestoreDocumentIntroductionWizardPage *m_introductionPage;
    RestoreDocumentSelectDocumentWizardPage *m_selectDocumentPage;
    RestoreDocumentSelectFolderWizardPage *m_selectFolderPage;
    RestoreDocumentConfirmationWizardPage *m_confirmationPage;
};
