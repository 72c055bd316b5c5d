/*
 * Searches the server for deleted documents, lets one revision be picked and hands it to the
 * wizard. Entering the page or changing a date empties both lists and searches; highlighting a row
 * then loads that document's revisions, and completeChanged makes the wizard ask isComplete again.
 * The records travel inside the items under DocumentRole, so later steps take them from the
 * selection. A failed read puts up a box, during whose event loop the page may be destroyed, so
 * the searching methods report whether it still exists and callers stop if not. The wizard
 * receives nothing before validatePage.
 */
#include "client/documents/restoredocumentselectdocumentwizardpage.h"

#include <algorithm>
#include <set>
#include <vector>

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "client/documents/documentrevisiondialog.h"
#include "client/documents/restoredocumentwizard.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/sharedicon.h"
#include "library/gui/warningbox.h"
#include "library/services/linguist.h"
#include "schema/recordmetatypes.h"

namespace {

using Page = RestoreDocumentSelectDocumentWizardPage;

constexpr char displayFormat[] = "yyyy-MM-dd HH:mm:ss";

// A server time in the machine's local time; empty when it is no timestamp or cannot be shown.
QString localText(const std::string &serverText)
{
    return QString::fromStdString(formatLocalTimestamp(parseTimestamp(serverText)));
}

// A local date-time as the UTC timestamp text a request carries; empty when not valid.
std::string utcText(const QDateTime &local)
{
    // The shift to UTC comes before formatting, since the text carries no zone: 14:30:05 at two
    // hours ahead of UTC is sent as 12:30:05.
    const QString text = local.toUTC().toString(QString::fromLatin1(displayFormat));
    return formatTimestamp(parseTimestamp(text.toStdString()));
}

std::optional<yvex::data::Document> documentOf(const QVariant &data)
{
    if (!data.canConvert<yvex::data::Document>())
        return std::nullopt;
    return data.value<yvex::data::Document>();
}

} // namespace

RestoreDocumentSelectDocumentWizardPage::RestoreDocumentSelectDocumentWizardPage(QWidget *parent)
    : QWizardPage(parent), m_fromDateTimeEdit(new QDateTimeEdit(this)),
      m_toDateTimeEdit(new QDateTimeEdit(this)), m_documentsTableWidget(new QTableWidget(this)),
      m_revisionsListWidget(new QListWidget(this)),
      m_originalFolderRadioButton(new QRadioButton(tr("OriginalFolder"), this)),
      m_selectedFolderRadioButton(new QRadioButton(tr("SelectedFolder"), this))
{
    DORVANEL_TRACE();
    setTitle(tr("RestoreDocumentSelectDocumentWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectDocumentWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/recycle.png")));

    // One reading of the clock serves the maximum and both values, so the period starts out one
    // day long and ends at the maximum. The maximum stays at the moment the page was built.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *edit : {m_fromDateTimeEdit, m_toDateTimeEdit}) {
        edit->setDisplayFormat(QString::fromLatin1(displayFormat));
        edit->setCalendarPopup(true);
        edit->setMaximumDateTime(now);
    }
    m_fromDateTimeEdit->setDateTime(now.addDays(-1));
    m_toDateTimeEdit->setDateTime(now);

    m_documentsTableWidget->setColumnCount(2);
    m_documentsTableWidget->setHorizontalHeaderLabels({tr("TableWidgetHeader1"), tr("TableWidgetHeader2")});
    m_documentsTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_documentsTableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting stays off while rows are filled: with it on, setting a row's first cell could move
    // the row before its second cell is set. searchDeletedDocuments sorts once at the end.
    m_documentsTableWidget->setSortingEnabled(false);
    m_documentsTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_documentsTableWidget->horizontalHeader()->setVisible(true);
    m_documentsTableWidget->verticalHeader()->setVisible(false);
    m_documentsTableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_revisionsListWidget->setSortingEnabled(false);

    auto *search = new QGroupBox(tr("SearchGroupBox"), this);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(new QLabel(tr("SearchGroupLabel"), search));
    searchRow->addWidget(m_fromDateTimeEdit);
    searchRow->addWidget(new QLabel(tr("SearchGroupConjunctionLabel"), search));
    searchRow->addWidget(m_toDateTimeEdit);
    searchRow->addStretch();
    auto *documents = new QGroupBox(tr("DocumentGroupBox"), this);
    auto *documentsRow = new QHBoxLayout(documents);
    documentsRow->addWidget(m_documentsTableWidget, 7);
    documentsRow->addWidget(m_revisionsListWidget, 3);
    auto *folder = new QGroupBox(tr("DocumentFolderGroupBox"), this);
    auto *folderColumn = new QVBoxLayout(folder);
    folderColumn->addWidget(m_originalFolderRadioButton);
    folderColumn->addWidget(m_selectedFolderRadioButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(documents);
    layout->addWidget(folder);

    registerField(QStringLiteral("fromDateTimeEdit"), m_fromDateTimeEdit);
    registerField(QStringLiteral("toDateTimeEdit"), m_toDateTimeEdit);
    registerField(QStringLiteral("revisionsListWidget"), m_revisionsListWidget);
    registerField(QStringLiteral("originalFolderRadioButton"), m_originalFolderRadioButton);
    registerField(QStringLiteral("selectedFolderRadioButton"), m_selectedFolderRadioButton);

    // Connected after the initial dates are set, so building the page sends no search;
    // initializePage runs the first one.
    connect(m_fromDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &Page::fromDateTimeChanged);
    connect(m_toDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &Page::toDateTimeChanged);
    // The revisions follow the highlighted row however it was chosen: a click on either column,
    // the arrow keys, a keyboard search.
    connect(m_documentsTableWidget, &QTableWidget::itemSelectionChanged, this,
            &Page::documentsTableWidgetSelectionChanged);
    connect(m_revisionsListWidget, &QListWidget::itemDoubleClicked, this,
            &Page::revisionsListWidgetItemDoubleClicked);
    connect(m_revisionsListWidget, &QListWidget::itemSelectionChanged, this, &Page::completeChanged);
    // The two radio buttons share a group box as parent and exclude each other, so this one
    // toggles on a switch in either direction and one connection is enough.
    connect(m_selectedFolderRadioButton, &QRadioButton::toggled, this, &Page::completeChanged);
}

RestoreDocumentSelectDocumentWizardPage::~RestoreDocumentSelectDocumentWizardPage()
{
    DORVANEL_TRACE();
}

void RestoreDocumentSelectDocumentWizardPage::warnReadFailed()
{
    showWarningBox(this, Linguist::tr("ServerReadFailed"));
}

void RestoreDocumentSelectDocumentWizardPage::initializePage()
{
    DORVANEL_TRACE();
    searchAgain();
}

// Goes back to the original folder as well, because isComplete may have disabled that button for
// an earlier document. The dates are taken from the edits here, so a handler must correct them
// before calling.
bool RestoreDocumentSelectDocumentWizardPage::searchAgain()
{
    m_documentsTableWidget->setRowCount(0);
    m_revisionsListWidget->clear();
    m_originalFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
    m_selectedFolderRadioButton->setEnabled(true);
    return searchDeletedDocuments(utcText(m_fromDateTimeEdit->dateTime()),
                                  utcText(m_toDateTimeEdit->dateTime()));
}

// Returns false only when the page was destroyed during the read or its message box. A failed read
// returns true with the table left empty, so the date handlers still refresh the wizard's buttons.
bool RestoreDocumentSelectDocumentWizardPage::searchDeletedDocuments(const std::string &from,
                                                                     const std::string &to)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_select_deleted_documents(true);
    request.mutable_sys_period()->set_from(from);
    request.mutable_sys_period()->set_to(to);
    // A guarded pointer, because the page cannot be tested through this once it is gone; after the
    // box, members may be touched only if it is still set.
    const QPointer<Page> self(this);
    ServerReads reads(this);
    yvex::data::SelectDocumentReply reply;
    const bool parsed = reads.read(common::opcode::SelectDocument, request, reply);
    reads.tellFailure();
    if (self == nullptr)
        return false;
    if (!parsed)
        return true;
    std::vector<const yvex::data::Document *> found;
    for (const yvex::data::Document &document : reply.document())
        found.push_back(&document);
    // Latest start first (byte order), one row per document.
    std::stable_sort(found.begin(), found.end(), [](const auto *a, const auto *b) {
        return a->sys_period().from() > b->sys_period().from();
    });
    std::set<int> seen;
    for (const yvex::data::Document *document : found) {
        // The first record of an id wins, which after the sort is the latest: starts of 2024-03-01
        // and 2024-03-05 for document 7 leave one row, that of 2024-03-05.
        if (!seen.insert(document->document_id()).second)
            continue;
        const int row = m_documentsTableWidget->rowCount();
        m_documentsTableWidget->insertRow(row);
        auto *name = new QTableWidgetItem(sharedIcon(":icons/32x32/document_empty_clock_back.png"),
                                          QString::fromStdString(document->document_name()));
        auto *deleted = new QTableWidgetItem(sharedIcon(":icons/32x32/clock_back.png"),
                                             localText(document->sys_period().from()));
        for (QTableWidgetItem *item : {name, deleted}) {
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(DocumentRole, QVariant::fromValue(*document));
        }
        m_documentsTableWidget->setItem(row, 0, name);
        m_documentsTableWidget->setItem(row, 1, deleted);
    }
    // Ordering by name has to wait until here, since picking the latest revision of each document
    // relied on the order by start.
    m_documentsTableWidget->sortItems(0, Qt::AscendingOrder);
    return true;
}

void RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetSelectionChanged()
{
    DORVANEL_TRACE();
    // Rows are selected whole, and both cells of a row carry its record.
    const QList<QTableWidgetItem *> selected = m_documentsTableWidget->selectedItems();
    const auto document =
        selected.isEmpty() ? std::nullopt : documentOf(selected.front()->data(DocumentRole));
    m_originalFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
    m_selectedFolderRadioButton->setEnabled(true);
    m_revisionsListWidget->clear();
    if (document && !loadDocumentRevisions(document->document_id()))
        return;
    emit completeChanged();
}

// After a failed read, the queued clearSelection runs documentsTableWidgetSelectionChanged once
// more, now without a row, so nothing is read again and it ends there.
bool RestoreDocumentSelectDocumentWizardPage::loadDocumentRevisions(int documentId)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(documentId);
    request.set_select_deleted_documents(true);
    // The period is fixed and wide instead of taken from the edits, so that a document found in a
    // one-day search still lists revisions from years before.
    request.mutable_sys_period()->set_from("1400-01-01 00:00:00");
    request.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    const QPointer<Page> self(this);
    ServerReads reads(this);
    yvex::data::SelectDocumentReply reply;
    const bool parsed = reads.read(common::opcode::SelectDocument, request, reply);
    reads.tellFailure();
    if (self == nullptr)
        return false;
    if (parsed)
        listRevisions(reply);
    // A document whose revisions could not be read does not stay highlighted over an empty list,
    // so that a click on it reads them again; let go once the event that chose it is done.
    if (reads.failed() && m_revisionsListWidget->count() == 0)
        QMetaObject::invokeMethod(m_documentsTableWidget, &QTableWidget::clearSelection,
                                  Qt::QueuedConnection);
    return true;
}

void RestoreDocumentSelectDocumentWizardPage::listRevisions(
    const yvex::data::SelectDocumentReply &reply)
{
    // Newest first by the UTC instant, not by the local text: when the clocks go back, an hour of
    // local times repeats and a later revision can read earlier. A start that is no timestamp
    // goes last.
    struct Revision
    {
        boost::posix_time::ptime from;
        const yvex::data::Document *document;
    };
    std::vector<Revision> revisions;
    for (const yvex::data::Document &document : reply.document())
        revisions.push_back({parseTimestamp(document.sys_period().from()), &document});
    // Where clocks go back from 03:00 to 02:00 at 01:00 UTC, a revision of 00:45 UTC reads 02:45
    // and one of 01:15 UTC reads 02:15, yet the second is listed first.
    std::stable_sort(revisions.begin(), revisions.end(), [](const Revision &a, const Revision &b) {
        // Special values are settled before the comparison of times: a valid start precedes a
        // special one, and two special ones are equal both ways, so the ordering stays strict and
        // the stable sort keeps them in reply order.
        if (a.from.is_special() || b.from.is_special())
            return !a.from.is_special() && b.from.is_special();
        return a.from > b.from;
    });
    for (const Revision &revision : revisions) {
        auto *item = new QListWidgetItem(sharedIcon(":icons/32x32/clock_forward.png"),
                                         localText(revision.document->sys_period().from()));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(DocumentRole, QVariant::fromValue(*revision.document));
        m_revisionsListWidget->addItem(item);
    }
    if (m_revisionsListWidget->count() > 0)
        m_revisionsListWidget->setCurrentRow(0);
}

void RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    const auto document = documentOf(item->data(DocumentRole));
    if (!document)
        return;
    // The dialog is a child of the page, so if the page is destroyed while exec runs, the dialog
    // goes with it; the guarded pointer is then null and the delete below does nothing. The
    // document is a local copy, independent of the clicked item.
    const QPointer<DocumentRevisionDialog> dialog = new DocumentRevisionDialog(
        QString::fromStdString(document->document_name()),
        QString::fromStdString(document->sys_period().from()),
        QString::fromStdString(document->document_body()), this);
    dialog->exec();
    delete dialog.data();
}

// Keeps the start before the end. Moving the start to 5 June with the end at 4 June puts the end
// at 6 June. With the maximum at 10 June 12:00, a start of 10 June 12:00 leaves no room for
// another day, so the period becomes 9 June 12:00 to 10 June 12:00.
void RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged(const QDateTime &from)
{
    DORVANEL_TRACE();
    if (from >= m_toDateTimeEdit->dateTime()) {
        const QDateTime maximum = m_toDateTimeEdit->maximumDateTime();
        // Without the blockers the corrections would emit dateTimeChanged and start further
        // searches. They end with this block, and the one search below uses the corrected dates.
        const QSignalBlocker blockFrom(m_fromDateTimeEdit);
        const QSignalBlocker blockTo(m_toDateTimeEdit);
        if (from.addDays(1) < maximum) {
            m_toDateTimeEdit->setDateTime(from.addDays(1));
        } else {
            m_fromDateTimeEdit->setDateTime(maximum.addDays(-1));
            m_toDateTimeEdit->setDateTime(maximum);
        }
    }
    if (searchAgain())
        emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged(const QDateTime &to)
{
    DORVANEL_TRACE();
    // Only the start has to move, as the new end is already within the maximum. An end of 3 June
    // 08:00 with a start of 4 June gives a start of 2 June 08:00; equal dates are pulled apart
    // too.
    if (to <= m_fromDateTimeEdit->dateTime()) {
        const QSignalBlocker blockFrom(m_fromDateTimeEdit);
        m_fromDateTimeEdit->setDateTime(to.addDays(-1));
    }
    if (searchAgain())
        emit completeChanged();
}

bool RestoreDocumentSelectDocumentWizardPage::isComplete() const
{
    const QList<QTableWidgetItem *> documents = m_documentsTableWidget->selectedItems();
    if (documents.isEmpty() || m_revisionsListWidget->selectedItems().isEmpty())
        return false;
    const auto document = documentOf(documents.front()->data(DocumentRole));
    if (!document)
        return false;
    if (m_selectedFolderRadioButton->isChecked())
        return true;
    const int folderId = document->document_folder_id();
    if (folderId == RestoreDocumentWizard::homeFolderId())
        return true;
    bool failed = false;
    const yvex::data::Folder folder = RestoreDocumentWizard::GetFolder(folderId, &failed);
    // A folder that could not be read is no answer: Next reads it again and says so.
    if (failed || !folder.folder_name().empty())
        return true;
    // The choice changes inside a const query: setChecked emits completeChanged, whose nested
    // evaluation answers true, but this outer one still returns false and would leave Next off
    // without the queued call below.
    m_originalFolderRadioButton->setEnabled(false);
    m_selectedFolderRadioButton->setChecked(true);
    // Asked again once this evaluation is over, the page is complete with the manual choice.
    QMetaObject::invokeMethod(const_cast<Page *>(this), &Page::completeChanged, Qt::QueuedConnection);
    return false;
}

int RestoreDocumentSelectDocumentWizardPage::nextId() const
{
    return m_originalFolderRadioButton->isChecked() ? RestoreDocumentWizard::ConfirmationPage
                                                   : RestoreDocumentWizard::SelectFolderPage;
}

bool RestoreDocumentSelectDocumentWizardPage::validatePage()
{
    DORVANEL_TRACE();
    auto *restore = qobject_cast<RestoreDocumentWizard *>(wizard());
    if (restore == nullptr)
        return false;
    // Emptied first, so that a return below cannot leave the document or folder of an earlier pass
    // in the wizard.
    restore->setDocument(yvex::data::Document());
    restore->setDocumentFolderId(NullableInt());
    restore->setDocumentFolderName(QString());
    const QList<QListWidgetItem *> revisions = m_revisionsListWidget->selectedItems();
    if (m_documentsTableWidget->selectedItems().isEmpty() || revisions.isEmpty())
        return false;
    const auto revision = documentOf(revisions.front()->data(DocumentRole));
    if (!revision)
        return false;
    // Only the document is stored here; the folder stays null until the select-folder page fills
    // it in.
    if (m_selectedFolderRadioButton->isChecked()) {
        restore->setDocument(*revision);
        return true;
    }
    // Folder and name come from the chosen revision, which may differ from the highlighted row's
    // record that isComplete looked at.
    const NullableInt folderId(revision->document_folder_id());
    const std::string &name = revision->document_name();
    if (folderId.isNull() || name.empty())
        return false;
    const QString title = tr("RestoreDocumentSelectFolderWizardPageTitle");
    // Read again although isComplete did, since the folder may have been deleted in between, and a
    // read that failed there was let pass to here.
    bool failed = false;
    const yvex::data::Folder folder = RestoreDocumentWizard::GetFolder(folderId.value(), &failed);
    if (failed) {
        warnReadFailed();
        return false;
    }
    if (folder.folder_name().empty()) {
        showWarningBox(this, title, tr("FolderDoesNotExist"));
        return false;
    }
    const bool clash = RestoreDocumentWizard::IsFolderParentOfDocumentName(folder.folder_id(), name, &failed);
    if (failed) {
        warnReadFailed();
        return false;
    }
    if (clash) {
        showWarningBox(this, title, tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"));
        return false;
    }
    // Stored only after both checks have passed, so the wizard holds either the whole choice or
    // none of it.
    restore->setDocumentFolderId(folder.folder_id());
    restore->setDocumentFolderName(QString::fromStdString(folder.folder_name()));
    restore->setDocument(*revision);
    return true;
}
