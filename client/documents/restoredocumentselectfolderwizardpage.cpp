/*
 * Lets the user walk the folder tree and pick the folder a document is restored into. Moves into a
 * folder, back, forward or home all go through selectFolder, which lists the subfolders and, once
 * they are read, appends the folder to m_history; m_forward holds those stepped back from. The
 * moves therefore take out of the trails what selectFolder will put back. Folders learned gone
 * leave the list and the trails. validatePage stores the target in the wizard, which must already
 * hold the document.
 */
#include "client/documents/restoredocumentselectfolderwizardpage.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "client/documents/restoredocumentwizard.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/sharedicon.h"
#include "library/gui/warningbox.h"
#include "library/services/linguist.h"
#include "schema/recordmetatypes.h"

namespace {

using Page = RestoreDocumentSelectFolderWizardPage;

} // namespace

RestoreDocumentSelectFolderWizardPage::RestoreDocumentSelectFolderWizardPage(QWidget *parent)
    : QWizardPage(parent), m_folderListWidget(new QListWidget(this)),
      m_backButton(new QToolButton(this)), m_homeButton(new QToolButton(this)),
      m_forwardButton(new QToolButton(this))
{
    DORVANEL_TRACE();
    setTitle(tr("RestoreDocumentSelectFolderWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectFolderWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/folder.png")));
    m_backButton->setArrowType(Qt::LeftArrow);
    m_homeButton->setIcon(QIcon(QStringLiteral(":icons/32x32/home.png")));
    m_forwardButton->setArrowType(Qt::RightArrow);
    auto *buttons = new QHBoxLayout;
    // Three stretches at each side against one between neighbours keep the buttons grouped near
    // the middle.
    for (int stretch = 0; stretch < 3; ++stretch)
        buttons->addStretch();
    buttons->addWidget(m_backButton);
    buttons->addStretch();
    buttons->addWidget(m_homeButton);
    buttons->addStretch();
    buttons->addWidget(m_forwardButton);
    for (int stretch = 0; stretch < 3; ++stretch)
        buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_folderListWidget);
    // Next follows the highlighted folder however it was chosen or let go (a click, the keyboard).
    connect(m_folderListWidget, &QListWidget::itemSelectionChanged, this, &Page::completeChanged);
    connect(m_folderListWidget, &QListWidget::itemDoubleClicked, this, &Page::folderItemDoubleClicked);
    connect(m_backButton, &QToolButton::clicked, this, &Page::undoSelectFolder);
    connect(m_homeButton, &QToolButton::clicked, this, &Page::selectHomeFolder);
    connect(m_forwardButton, &QToolButton::clicked, this, &Page::redoSelectFolder);
    gonerecords::follow<yvex::data::Folder>(this, [this](std::int32_t id) { dropFolder(id); });
}

RestoreDocumentSelectFolderWizardPage::~RestoreDocumentSelectFolderWizardPage()
{
    DORVANEL_TRACE();
}

// QWizard calls this on the way forward, so coming from the document page starts at the home
// folder with the trails of an earlier visit dropped.
void RestoreDocumentSelectFolderWizardPage::initializePage()
{
    selectHomeFolder();
}

void RestoreDocumentSelectFolderWizardPage::selectHomeFolder()
{
    DORVANEL_TRACE();
    m_history.clear();
    m_forward.clear();
    selectFolder(RestoreDocumentWizard::homeFolderId());
}

// A failed read is told, leaves the list empty and does not enter the history. The page may be
// destroyed while the box is up, so a caller must not touch members after this returns.
void RestoreDocumentSelectFolderWizardPage::selectFolder(int folderId)
{
    DORVANEL_TRACE();
    m_folderListWidget->clear();
    yvex::data::SelectFolderRequest request;
    request.set_folder_parent_id(folderId);
    const QPointer<Page> self(this);
    ServerReads reads(this);
    yvex::data::SelectFolderReply reply;
    const bool parsed = reads.read(common::opcode::SelectFolder, request, reply);
    reads.tellFailure();
    if (self == nullptr)
        return;
    if (parsed) {
        for (const yvex::data::Folder &folder : reply.folder()) {
            auto *item = new QListWidgetItem(sharedIcon(":icons/32x32/folder.png"),
                                             QString::fromStdString(folder.folder_name()),
                                             m_folderListWidget, itemtype::FolderItemType);
            item->setData(itemtype::FolderRecordRole, QVariant::fromValue(folder));
        }
        m_history.push_back(folderId);
    }
    emit completeChanged();
}

// With m_history at 1, 5, 9 and folder 5 gone, it becomes 1, 9, so Back from 9 leads to 1. With
// folder 9 gone, the folder on show no longer exists and the page starts over at home.
void RestoreDocumentSelectFolderWizardPage::dropFolder(int folderId)
{
    DORVANEL_TRACE();
    bool listed = false;
    // From the last row up, since deleting an item moves the rows after it.
    for (int row = m_folderListWidget->count() - 1; row >= 0; --row) {
        const auto folder = itemtype::recordOf<yvex::data::Folder>(
            m_folderListWidget->item(row)->data(itemtype::FolderRecordRole));
        if (folder && folder->folder_id() == folderId) {
            delete m_folderListWidget->item(row);
            listed = true;
        }
    }
    // Taken before m_history is filtered, as removing the id would change its last entry.
    const bool entered = !m_history.empty() && m_history.back() == folderId;
    const auto without = [folderId](std::vector<int> &ids) {
        ids.erase(std::remove(ids.begin(), ids.end(), folderId), ids.end());
    };
    without(m_forward);
    if (entered) {
        selectHomeFolder();
        return;
    }
    without(m_history);
    // Next follows the selection, which went with the item.
    if (listed)
        emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    const auto folder = itemtype::recordOf<yvex::data::Folder>(item->data(itemtype::FolderRecordRole));
    selectFolder(folder ? folder->folder_id() : 0);
}

// With m_history at 1, 5, 9, the 9 moves to m_forward, and 5 is taken out too because selectFolder
// appends it again, leaving 1, 5. With fewer than two entries there is nothing to go back to.
void RestoreDocumentSelectFolderWizardPage::undoSelectFolder()
{
    DORVANEL_TRACE();
    if (m_history.size() < 2)
        return;
    m_forward.push_back(m_history.back());
    m_history.pop_back();
    const int earlier = m_history.back();
    m_history.pop_back();
    selectFolder(earlier);
}

// The reverse step: with m_history at 1, 5 and m_forward at 9, m_forward is emptied and
// selectFolder makes the history 1, 5, 9.
void RestoreDocumentSelectFolderWizardPage::redoSelectFolder()
{
    DORVANEL_TRACE();
    if (m_forward.empty())
        return;
    const int next = m_forward.back();
    // Removed before the call, since the page may be gone after it.
    m_forward.pop_back();
    selectFolder(next);
}

bool RestoreDocumentSelectFolderWizardPage::isHomeFolderSelected() const
{
    return m_history.size() == 1 && m_forward.empty();
}

// At home Next needs no highlighted row, since validatePage takes an empty selection as the home
// folder.
bool RestoreDocumentSelectFolderWizardPage::isComplete() const
{
    if (isHomeFolderSelected())
        return true;
    return m_folderListWidget->selectedItems().size() == 1;
}

bool RestoreDocumentSelectFolderWizardPage::validatePage()
{
    DORVANEL_TRACE();
    auto *restore = qobject_cast<RestoreDocumentWizard *>(wizard());
    if (restore == nullptr)
        return false;
    const int home = RestoreDocumentWizard::homeFolderId();
    // The home folder, with an empty name, is stored first and replaced only at the end, so it is
    // also the result when nothing is highlighted.
    restore->setDocumentFolderId(home);
    restore->setDocumentFolderName(QString());
    int target = home;
    const QList<QListWidgetItem *> selected = m_folderListWidget->selectedItems();
    if (!selected.isEmpty()) {
        const auto folder =
            itemtype::recordOf<yvex::data::Folder>(selected.front()->data(itemtype::FolderRecordRole));
        if (!folder)
            return false;
        target = folder->folder_id();
    }
    const QString title = tr("RestoreDocumentSelectFolderWizardPageTitle");
    bool failed = false;
    // Checked for the home folder too, against the name of the document that the previous page
    // stored.
    const bool clash =
        RestoreDocumentWizard::IsFolderParentOfDocumentName(target, restore->document().document_name(), &failed);
    if (failed) {
        showWarningBox(this, Linguist::tr("ServerReadFailed"));
        return false;
    }
    if (clash) {
        showWarningBox(this, title, tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"));
        return false;
    }
    // Home keeps what was stored above and skips the existence check.
    if (target == home)
        return true;
    const yvex::data::Folder folder = RestoreDocumentWizard::GetFolder(target, &failed);
    if (failed) {
        showWarningBox(this, Linguist::tr("ServerReadFailed"));
        return false;
    }
    if (folder.folder_name().empty()) {
        // Deleted by another client since the list was read.
        showWarningBox(this, title, tr("FolderDoesNotExist"));
        return false;
    }
    restore->setDocumentFolderId(folder.folder_id());
    restore->setDocumentFolderName(QString::fromStdString(folder.folder_name()));
    return true;
}
