/*
 * Shows what is about to be restored, which revision and where to, and holds the wizard back when
 * the target folder cannot be used. The choices live in RestoreDocumentWizard: initializePage
 * writes the text from them, dropFolder clears the folder choice, and isComplete asks the wizard
 * each time. validatePage reads the folder once more before the page is left.
 */
#include "client/documents/restoredocumentconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

#include "client/documents/restoredocumentwizard.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/gonerecords.h"
#include "library/gui/warningbox.h"
#include "library/services/linguist.h"

RestoreDocumentConfirmationWizardPage::RestoreDocumentConfirmationWizardPage(QWidget *parent)
    : QWizardPage(parent), m_textView(new QTextEdit(this))
{
    DORVANEL_TRACE();
    setTitle(tr("RestoreDocumentConfirmationWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
    setFinalPage(true);
    m_textView->setReadOnly(true);
    m_textView->setFocusPolicy(Qt::NoFocus);
    m_textView->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textView);
    gonerecords::follow<yvex::data::Folder>(this, [this](std::int32_t id) { dropFolder(id); });
}

RestoreDocumentConfirmationWizardPage::~RestoreDocumentConfirmationWizardPage()
{
    DORVANEL_TRACE();
}

void RestoreDocumentConfirmationWizardPage::initializePage()
{
    DORVANEL_TRACE();
    const auto *restore = qobject_cast<RestoreDocumentWizard *>(wizard());
    // Cleared first, so that no text from an earlier visit stays when the selection is incomplete.
    m_textView->clear();
    if (restore == nullptr || !restore->isRestoreSelectionComplete())
        return;
    const yvex::data::Document &document = restore->document();
    // The start of the document's sys_period serves as the revision, shown in local time. All
    // three values go into the text with a single arg() call, so a document named "Plan %2" keeps
    // its %2.
    const QString revision = QString::fromStdString(
        formatLocalTimestamp(parseTimestamp(document.sys_period().from())));
    const QString folder = restore->documentFolderId() == RestoreDocumentWizard::homeFolderId()
                               ? Linguist::tr("HomeFolder")
                               : restore->documentFolderName();
    // Names are shown as they stand, never as markup.
    m_textView->setPlainText(
        tr("ConfirmationText").arg(QString::fromStdString(document.document_name()), revision, folder));
}

void RestoreDocumentConfirmationWizardPage::dropFolder(std::int32_t folderId)
{
    DORVANEL_TRACE();
    auto *restore = qobject_cast<RestoreDocumentWizard *>(wizard());
    // Ids other than the chosen folder's are passed over, and so is the home folder.
    if (restore == nullptr || restore->documentFolderId() != folderId ||
        folderId == RestoreDocumentWizard::homeFolderId())
        return;
    // The choice made on an earlier page goes with the folder: Back leads to where another is
    // chosen.
    restore->setDocumentFolderId(NullableInt());
    restore->setDocumentFolderName(QString());
    m_textView->setPlainText(tr("RestorePlaceGoneChooseAnother"));
    // Makes the wizard ask isComplete again, so the choice must be cleared before this.
    emit completeChanged();
}

bool RestoreDocumentConfirmationWizardPage::isComplete() const
{
    const auto *restore = qobject_cast<const RestoreDocumentWizard *>(wizard());
    return restore != nullptr && restore->isRestoreSelectionComplete();
}

bool RestoreDocumentConfirmationWizardPage::validatePage()
{
    DORVANEL_TRACE();
    const auto *restore = qobject_cast<RestoreDocumentWizard *>(wizard());
    if (restore == nullptr || !restore->isRestoreSelectionComplete())
        return false;
    const int folderId = restore->documentFolderId().value();
    // The home folder is accepted without being read.
    if (folderId == RestoreDocumentWizard::homeFolderId())
        return true;
    bool failed = false;
    // A failed read and a folder without a name, which counts as gone, get different messages;
    // both return false, which keeps the user on this page.
    const yvex::data::Folder folder = RestoreDocumentWizard::GetFolder(folderId, &failed);
    if (failed) {
        showWarningBox(this, tr("RestorePlaceNotRead"));
        return false;
    }
    if (folder.folder_name().empty()) {
        showWarningBox(this, tr("RestorePlaceGone"));
        return false;
    }
    return true;
}
