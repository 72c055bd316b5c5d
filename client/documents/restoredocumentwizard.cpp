/*
 * Sets up the wizard's pages and answers the questions they share about folders. Each static query
 * makes its own read of the server and hands back a plain value, an empty folder or false, with an
 * optional flag that tells a failed read from a real answer. The chosen folder's id and name are
 * kept on the wizard, and the choice is judged from both together.
 */
#include "client/documents/restoredocumentwizard.h"

#include <QIcon>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "client/documents/documentreads.h"
#include "client/documents/restoredocumentconfirmationwizardpage.h"
#include "client/documents/restoredocumentintroductionwizardpage.h"
#include "client/documents/restoredocumentselectdocumentwizardpage.h"
#include "client/documents/restoredocumentselectfolderwizardpage.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/gui/reads/serverreads.h"

RestoreDocumentWizard::RestoreDocumentWizard(QWidget *parent)
    : QWizard(parent), m_introductionPage(new RestoreDocumentIntroductionWizardPage(this)),
      m_selectDocumentPage(new RestoreDocumentSelectDocumentWizardPage(this)),
      m_selectFolderPage(new RestoreDocumentSelectFolderWizardPage(this)),
      m_confirmationPage(new RestoreDocumentConfirmationWizardPage(this))
{
    DORVANEL_TRACE();
    // QWizard by default walks the pages in rising id order, so the order of the PageId values is
    // the order the user sees.
    setPage(IntroductionPage, m_introductionPage);
    setPage(SelectDocumentPage, m_selectDocumentPage);
    setPage(SelectFolderPage, m_selectFolderPage);
    setPage(ConfirmationPage, m_confirmationPage);
    setWindowTitle(tr("RestoreDocumentWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/recycle.png")));
    setMinimumSize(1280, 720);
    setWizardStyle(QWizard::ModernStyle);
}

RestoreDocumentWizard::~RestoreDocumentWizard()
{
    DORVANEL_TRACE();
}

// The home folder passes on its id alone, while another folder must bring a name, which the empty
// record from GetFolder() lacks.
bool RestoreDocumentWizard::isRestoreSelectionComplete() const
{
    return m_documentFolderId == homeFolderId() || !m_documentFolderName.isEmpty();
}

int RestoreDocumentWizard::homeFolderId()
{
    return Registry::instance().user().user_folder_id();
}

yvex::data::Folder RestoreDocumentWizard::GetFolder(int folderId, bool *failed)
{
    DORVANEL_TRACE();
    const RecordRead<yvex::data::Folder> read = documentreads::readFolder(folderId);
    if (failed != nullptr)
        *failed = read.failed();
    // A folder the server no longer holds leaves every window that lists it, this wizard's
    // folder page included.
    if (read.gone())
        gonerecords::tell<yvex::data::Folder>(folderId);
    // Without a record the caller gets the empty one, so it must look at failed to tell a folder
    // that is gone from one that could not be read.
    return read.record.value_or(yvex::data::Folder());
}

bool RestoreDocumentWizard::IsFolderParentOfDocumentName(int folderId, const std::string &name,
                                                         bool *failed)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_folder_id(folderId);
    ServerReads reads(nullptr);
    yvex::data::SelectDocumentReply reply;
    const bool parsed = reads.read(common::opcode::SelectDocument, request, reply);
    // Set before the early return, because false alone can mean either no clash or no answer.
    if (failed != nullptr)
        *failed = reads.failed();
    if (!parsed)
        return false;
    // The comparison is exact, case included: "Report" does not clash with "report".
    for (const yvex::data::Document &document : reply.document())
        if (document.document_name() == name)
            return true;
    return false;
}
