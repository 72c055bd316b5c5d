/*
 * Lets the user walk a folder tree held by the server and collect documents from it. One read
 * lists the subfolders of a folder, another the documents of an included folder; the base class
 * moves entries between the lists and calls back here for what a record is. The top of the back
 * stack is the folder now shown, and selectFolder is the one place that pushes to it. The
 * constructor loads nothing, so init has to run before there is anything to pick. The dialog at
 * the end wraps the widget and follows its modes to switch Ok.
 */
#include "library/gui/search/selectdocumentswidget.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/search/selectionitem.h"
#include "library/gui/search/sortedbatch.h"
#include "library/gui/sharedicon.h"
#include "library/services/linguist.h"
#include "library/services/mode.h"
#include "schema/recordmetatypes.h"

namespace {

constexpr std::int32_t selectFolderCode = 40;
constexpr std::int32_t selectDocumentCode = 37;

// Read from the registry at each call, not stored, so init uses the user held there at that
// moment.
std::int32_t homeFolderId()
{
    return Registry::instance().user().user_folder_id();
}

// A label beside an empty space of a tool button's size, so that the label rows keep the height
// of the row of Back, Home and Forward; the space is a layout item and paints nothing.
QHBoxLayout *labelRow(QLabel *label)
{
    // The button is a temporary that is never shown; just its size hint is wanted.
    const QSize button = QToolButton().sizeHint();
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addSpacerItem(new QSpacerItem(button.width(), button.height(), QSizePolicy::Fixed,
                                       QSizePolicy::Fixed));
    return row;
}

} // namespace

SelectDocumentsWidget::SelectDocumentsWidget(QWidget *parent)
    : SelectionWidget(itemtype::DocumentRecordRole, parent), m_backButton(new QToolButton(this)),
      m_homeButton(new QToolButton(this)), m_forwardButton(new QToolButton(this)),
      m_unselectedLabel(new QLabel(tr("UnselectedDocuments"), this)),
      m_selectedLabel(new QLabel(tr("SelectedDocuments"), this))
{
    DORVANEL_TRACE();
    using M = SelectionWidget;
    // A mode names just the buttons it has a value for: SourceSelectionMode speaks of Include
    // alone, while SourceEmptiedMode switches off both buttons under the source list. A new button
    // needs an entry in each mode that should change it.
    initializeModeValues({
        {M::InitialMode, m_includeButton, "enabled", false},
        {M::InitialMode, m_includeAllButton, "enabled", false},
        {M::InitialMode, m_addButton, "enabled", false},
        {M::InitialMode, m_addAllButton, "enabled", false},
        {M::InitialMode, m_removeButton, "enabled", false},
        {M::InitialMode, m_removeAllButton, "enabled", false},
        {M::SourceListedEmptyMode, m_includeButton, "enabled", false},
        {M::SourceListedEmptyMode, m_includeAllButton, "enabled", false},
        {M::SourceListedMode, m_includeAllButton, "enabled", true},
        {M::SourceListedMode, m_addButton, "enabled", false},
        {M::SourceListedMode, m_addAllButton, "enabled", false},
        {M::NoSourceSelectionMode, m_includeButton, "enabled", false},
        {M::SourceSelectionMode, m_includeButton, "enabled", true},
        {M::SourceLeftMode, m_includeButton, "enabled", false},
        {M::SourceEmptiedMode, m_includeButton, "enabled", false},
        {M::SourceEmptiedMode, m_includeAllButton, "enabled", false},
        {M::NoUnselectedMode, m_addButton, "enabled", false},
        {M::NoUnselectedMode, m_addAllButton, "enabled", false},
        {M::UnselectedFilledMode, m_addButton, "enabled", false},
        {M::UnselectedFilledMode, m_addAllButton, "enabled", true},
        {M::NoUnselectedSelectionMode, m_addButton, "enabled", false},
        {M::UnselectedSelectionMode, m_addButton, "enabled", true},
        {M::NoSelectedMode, m_removeButton, "enabled", false},
        {M::NoSelectedMode, m_removeAllButton, "enabled", false},
        {M::SelectedAddedMode, m_removeAllButton, "enabled", true},
        {M::NoSelectedSelectionMode, m_removeButton, "enabled", false},
        {M::SelectedSelectionMode, m_removeButton, "enabled", true},
    });
    // initializeModeValues has already requested InitialMode by now, so these connections come
    // after that first request.
    connect(m_mode, &Mode::enterMode, this, &SelectDocumentsWidget::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &SelectDocumentsWidget::leaveMode);

    m_backButton->setArrowType(Qt::LeftArrow);
    m_homeButton->setIcon(icon("home.png"));
    m_forwardButton->setArrowType(Qt::RightArrow);
    m_includeButton->setIcon(icon("folder_right.png"));
    m_includeAllButton->setIcon(icon("folders_right.png"));
    m_addButton->setIcon(icon("document_empty_add.png"));
    m_addAllButton->setIcon(icon("documents_empty_add.png"));
    m_removeButton->setIcon(icon("document_empty_delete.png"));
    m_removeAllButton->setIcon(icon("documents_empty_delete.png"));
    connect(m_backButton, &QToolButton::clicked, this, &SelectDocumentsWidget::undoSelectFolder);
    connect(m_homeButton, &QToolButton::clicked, this, &SelectDocumentsWidget::selectHomeFolder);
    connect(m_forwardButton, &QToolButton::clicked, this, &SelectDocumentsWidget::redoSelectFolder);
    connect(m_sourceList, &QListWidget::itemDoubleClicked, this,
            &SelectDocumentsWidget::folderItemDoubleClicked);

    // Two stretches here and one ahead of each button put three before Back; three more follow
    // Forward and one lies between neighbours, so the buttons stand in the middle of the column.
    auto *browse = new QHBoxLayout;
    browse->addStretch();
    browse->addStretch();
    for (QToolButton *button : {m_backButton, m_homeButton, m_forwardButton}) {
        browse->addStretch();
        browse->addWidget(button);
    }
    browse->addStretch();
    browse->addStretch();
    browse->addStretch();
    layOutColumns(browse, labelRow(m_unselectedLabel), labelRow(m_selectedLabel));
    gonerecords::follow<yvex::data::Document>(this, [this](std::int32_t id) { dropRecord(id); });
    gonerecords::follow<yvex::data::Folder>(this, [this](std::int32_t id) { dropFolder(id); });
}

SelectDocumentsWidget::~SelectDocumentsWidget()
{
    DORVANEL_TRACE();
}

// The base class compares records by this id alone when it looks for one already listed or drops
// one that is gone.
int SelectDocumentsWidget::recordId(const QVariant &record) const
{
    return schema::heldRecord<yvex::data::Document>(record).document_id();
}

// Makes a new entry that belongs to no list yet; whoever calls this adds it to a list, which then
// owns it. The whole record is stored under the role passed to the base constructor, because
// recordId and selectedDocuments read it back from there.
SelectionItem *SelectDocumentsWidget::recordItem(const QVariant &record) const
{
    const auto &document = schema::heldRecord<yvex::data::Document>(record);
    auto *item = new SelectionItem(sharedIcon(":icons/32x32/document_empty.png"),
                                   QString::fromStdString(document.document_name()),
                                   itemtype::DocumentItemType);
    item->setData(itemtype::DocumentRecordRole, record);
    return item;
}

// Used when the next request for documents is built. Documents already listed stay, so exclusions
// belong before init. Adding an id twice changes nothing, as the ids are kept in a set.
void SelectDocumentsWidget::addExcludedDocument(std::int32_t documentId)
{
    m_excludedDocuments.insert(documentId);
}

void SelectDocumentsWidget::setUserId(std::int32_t userId)
{
    m_userId = userId;
}

// Copies the records out in the order the sorted list shows them; with nothing selected the result
// is an empty message.
yvex::data::Documents SelectDocumentsWidget::selectedDocuments() const
{
    yvex::data::Documents documents;
    for (int row = 0; row < m_selectedList->count(); ++row)
        *documents.add_document() = qvariant_cast<yvex::data::Document>(
            m_selectedList->item(row)->data(itemtype::DocumentRecordRole));
    return documents;
}

void SelectDocumentsWidget::enterMode(int mode)
{
    DORVANEL_TRACE();
    // The argument is a number handed out by Mode, not a value of the enum, hence the translation
    // before comparing.
    if (mode == modeNumber(SourceListedMode))
        m_sourceList->setFocus(Qt::OtherFocusReason);
}

void SelectDocumentsWidget::leaveMode(int mode)
{
    Q_UNUSED(mode)
}

// Shows the subfolders of a folder and makes it the top of the back stack. The lists are cleared
// before the read, so after a failure both are empty and the stack is as the caller left it. The
// selected list is not touched, which lets the user collect documents from several folders.
// Telling the failure is left to the caller, who owns reads.
void SelectDocumentsWidget::selectFolder(std::int32_t folderId, ServerReads &reads)
{
    DORVANEL_TRACE();
    m_unselectedList->clear();
    m_sourceList->clear();
    yvex::data::SelectFolderRequest request;
    request.set_folder_parent_id(folderId);
    yvex::data::SelectFolderReply reply;
    if (reads.read(selectFolderCode, request, reply)) {
        {
            // The inner scope ends the batch before the mode is requested below.
            const SortedBatch sorted(m_sourceList);
            for (const yvex::data::Folder &folder : reply.folder())
                listSource(QVariant::fromValue(folder), folder.folder_name(),
                           itemtype::FolderItemType, itemtype::FolderRecordRole,
                           ":icons/32x32/folder.png");
        }
        // Pushed after a successful read only, so a folder that could not be read does not become
        // a stop for Back.
        m_backStack.push_back(folderId);
    }
    requestMode(m_sourceList->count() > 0 ? SourceListedMode : SourceListedEmptyMode);
}

// Lists the documents of one folder as unselected. The excluded ids travel with the request, while
// documents already selected are filtered out here. A failed read adds nothing and stays recorded
// in reads for the caller to tell.
void SelectDocumentsWidget::includeFolder(const yvex::data::Folder &folder, ServerReads &reads)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_folder_id(folder.folder_id());
    for (const std::int32_t id : m_excludedDocuments)
        request.add_exclude_document_id(id);
    yvex::data::SelectDocumentReply reply;
    if (!reads.read(selectDocumentCode, request, reply))
        return;
    const SortedBatch sorted(m_unselectedList);
    for (const yvex::data::Document &document : reply.document()) {
        const QVariant record = QVariant::fromValue(document);
        // With document 7 selected and a reply of 5, 7 and 9, entries are made for 5 and 9.
        if (!isSelected(record))
            includeRecord(record);
    }
}

// Called by the base class from within include, which points m_reads at its local reader for just
// that time; outside it the pointer is null and must not be followed.
void SelectDocumentsWidget::includeSourceItem(const QListWidgetItem &item)
{
    includeFolder(qvariant_cast<yvex::data::Folder>(item.data(itemtype::FolderRecordRole)),
                  *m_reads);
}

void SelectDocumentsWidget::dropFolder(std::int32_t folderId)
{
    DORVANEL_TRACE();
    dropSource(
        itemtype::FolderItemType, itemtype::FolderRecordRole,
        [](const QVariant &record) {
            return schema::heldRecord<yvex::data::Folder>(record).folder_id();
        },
        folderId);
    // Back and Forward no longer lead to it; the folder browsed stays where Back starts from.
    const auto without = [folderId](std::vector<std::int32_t> &ids, std::size_t kept) {
        // The last kept ids lie outside the range searched. For folder 4, a back stack of 4, 9, 4
        // with one kept becomes 9, 4: the first goes, the top stays.
        ids.erase(std::remove(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kept), folderId),
                  ids.end() - static_cast<std::ptrdiff_t>(kept));
    };
    // No folder in the forward stack is the one now shown, so none has to be kept.
    without(m_forwardStack, 0);
    // On an empty stack, keeping one would step back before its beginning.
    if (!m_backStack.empty())
        without(m_backStack, 1);
}

// Unlike the base version, this goes by what the list holds now, not by growth. Including a folder
// without documents while the list is empty thus still requests NoUnselectedMode.
void SelectDocumentsWidget::afterInclude(int unselectedBefore)
{
    Q_UNUSED(unselectedBefore)
    requestMode(m_unselectedList->count() > 0 ? UnselectedFilledMode : NoUnselectedMode);
}

// Starts browsing over at the home folder. The folder has to be selected before its documents are
// included, because selectFolder clears the unselected list. Both reads share one reader, so their
// failures are told together. Documents already selected remain.
void SelectDocumentsWidget::init()
{
    DORVANEL_TRACE();
    m_backStack.clear();
    m_forwardStack.clear();
    ServerReads reads(this);
    selectFolder(homeFolderId(), reads);
    yvex::data::Folder home;
    // The id is the one field includeFolder reads, so the rest of the record can stay unset.
    home.set_folder_id(homeFolderId());
    includeFolder(home, reads);
    reads.tellFailure();
}

// Going home starts over instead of adding a step: both stacks are emptied, and Back has nowhere
// to go afterwards.
void SelectDocumentsWidget::selectHomeFolder()
{
    DORVANEL_TRACE();
    init();
}

void SelectDocumentsWidget::folderItemDoubleClicked(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    // Copied out first, because selectFolder clears the list and thereby deletes the item.
    const auto folder = qvariant_cast<yvex::data::Folder>(item->data(itemtype::FolderRecordRole));
    ServerReads reads(this);
    selectFolder(folder.folder_id(), reads);
    reads.tellFailure();
}

void SelectDocumentsWidget::undoSelectFolder()
{
    DORVANEL_TRACE();
    // The top entry is the folder now shown, so going back takes at least two.
    if (m_backStack.size() < 2)
        return;
    // With a back stack of 1, 5, 8, folder 8 moves to the forward stack and 5 is taken off as
    // well, since selectFolder pushes it again; the stack ends as 1, 5.
    m_forwardStack.push_back(m_backStack.back());
    m_backStack.pop_back();
    const std::int32_t previous = m_backStack.back();
    m_backStack.pop_back();
    ServerReads reads(this);
    selectFolder(previous, reads);
    reads.tellFailure();
}

void SelectDocumentsWidget::redoSelectFolder()
{
    DORVANEL_TRACE();
    if (m_forwardStack.empty())
        return;
    // The reverse of Back: from 1, 5 with 8 waiting, 8 leaves the forward stack and selectFolder
    // pushes it, giving 1, 5, 8 again.
    const std::int32_t next = m_forwardStack.back();
    m_forwardStack.pop_back();
    ServerReads reads(this);
    selectFolder(next, reads);
    reads.tellFailure();
}

SelectDocumentsDialog::SelectDocumentsDialog(QWidget *parent)
    : SelectionDialog(parent), m_widget(new SelectDocumentsWidget(this))
{
    DORVANEL_TRACE();
    frame(m_widget, tr("SelectDocumentsDialogWindowTitle"), "documents_empty.png");
    connect(m_widget, &SelectDocumentsWidget::setMode, this, &SelectDocumentsDialog::setMode);
    // The widget requested its first mode in its own constructor, before the connection above
    // existed, and setMode answers just two modes, so Ok has to be switched off here.
    buttonBox()->button(QDialogButtonBox::Ok)->setEnabled(false);
}

SelectDocumentsDialog::~SelectDocumentsDialog()
{
    DORVANEL_TRACE();
}

void SelectDocumentsDialog::addExcludedDocument(std::int32_t documentId)
{
    m_widget->addExcludedDocument(documentId);
}

void SelectDocumentsDialog::setUserId(std::int32_t userId)
{
    m_widget->setUserId(userId);
}

yvex::data::Documents SelectDocumentsDialog::selectedDocuments() const
{
    return m_widget->selectedDocuments();
}

// The constructor does not call this, so the lists stay empty until init or Reset runs; exclusions
// are best added before it.
void SelectDocumentsDialog::init()
{
    DORVANEL_TRACE();
    m_widget->init();
}

// Modes other than these two leave Ok as it is, so browsing to another folder does not disable it
// while documents are selected.
void SelectDocumentsDialog::setMode(int mode)
{
    DORVANEL_TRACE();
    if (mode == m_widget->noSelectedMode())
        buttonBox()->button(QDialogButtonBox::Ok)->setEnabled(false);
    else if (mode == m_widget->selectedAddedMode())
        buttonBox()->button(QDialogButtonBox::Ok)->setEnabled(true);
}
