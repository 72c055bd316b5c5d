/*
 * Runs the two document searches, one by folder and one by folder key, from the criteria to the
 * picked records. A search clears the table, builds its request from the criteria rows and the
 * subfolders box, reads the reply through ServerReads and turns its records into rows. The first
 * cell of a row carries the protobuf record, which the selection methods copy out again. The field
 * tables tie the numbering of DocumentSearchEditor::subjects() to the field numbers of each
 * request, so the two must change together.
 */
#include "library/gui/search/documentsearchdialog.h"

#include <vector>

#include <QCheckBox>
#include <QFont>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"

#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/searchcriteria.h"
#include "library/gui/reads/serverreads.h"
#include "schema/recordmetatypes.h"

namespace {

constexpr std::int32_t selectDocument = 37;
constexpr std::int32_t selectDocumentKey = 36;
// Limits count UTF-8 bytes, not letters, and addCriteria cuts on a whole character: 64 bytes hold
// 64 ASCII letters, 32 two-byte letters, or 21 three-byte ones with a byte left over.
constexpr std::size_t nameBytes = 64;
constexpr std::size_t contentBytes = 2000;

// The criteria fields of a document request: names, content, creation and modification dates,
// the first name field given (the two requests' numbers differ by 10).
CriteriaFields documentCriteria(int nameEqual, int contentContains, int creationEqual)
{
    // run(1090, 4) gives 1090, 1100, 1110, 1120: one field per predicate, in the editor's order.
    const auto run = [](int first, int count) {
        std::vector<int> fields;
        for (int i = 0; i < count; ++i)
            fields.push_back(first + 10 * i);
        return fields;
    };
    // The position is the subject number: 0 name, 1 content, 2 creation, 3 modification. The list
    // lengths 4, 1, 6 and 6 match the editor's predicates. The 0 of the dates is not a limit, as
    // addCriteria reads it for texts only. Modification starts 60 above creation, past its six
    // fields in steps of 10.
    return {{false, nameBytes, run(nameEqual, 4)},
            {false, contentBytes, {contentContains}},
            {true, 0, run(creationEqual, 6)},
            {true, 0, run(creationEqual + 60, 6)}};
}

const CriteriaFields &documentRequestCriteria()
{
    // Names take 1090 to 1120, creation 1130 to 1180, modification 1190 to 1240 and content 1250.
    static const CriteriaFields table = documentCriteria(1090, 1250, 1130);
    return table;
}

const CriteriaFields &documentKeyRequestCriteria()
{
    // Content is 1240 here, a modification date field in the other table. addCriteria checks only
    // that a field is a repeated string, so it would not notice the wrong table.
    static const CriteriaFields table = documentCriteria(1080, 1240, 1120);
    return table;
}

QString localTime(const std::string &text)
{
    return QString::fromStdString(formatLocalTimestampSeconds(parseTimestamp(text)));
}

} // namespace

DocumentSearchDialog::DocumentSearchDialog(QWidget *parent)
    : AbstractSearchDialog<DocumentSearchTableView>(parent)
{
    DORVANEL_TRACE();
    // The column order must stay the cell order of documentRow.
    setResultColumns({tr("DocumentName"), Linguist::tr("CreationDate"),
                      Linguist::tr("ModificationDate")});
    connect(m_resultTable, &QTableWidget::itemSelectionChanged, this,
            &DocumentSearchDialog::itemSelectionChanged);
    // The search button is left to the derived classes, which each connect it to their own
    // search().
    connect(resetButton(), &QPushButton::clicked, this, &DocumentSearchDialog::reset);
}

DocumentSearchDialog::~DocumentSearchDialog()
{
    DORVANEL_TRACE();
}

void DocumentSearchDialog::itemSelectionChanged()
{
    AbstractSearchDialog<DocumentSearchTableView>::itemSelectionChanged();
}

void DocumentSearchDialog::reset()
{
    AbstractSearchDialog<DocumentSearchTableView>::reset();
}

// The dialog is the box's parent and deletes it, so the derived classes keep a bare pointer. A new
// QCheckBox is unchecked: subfolders stay out until the user ticks it.
QCheckBox *DocumentSearchDialog::addSubfoldersCheckBox(const QString &text)
{
    auto *box = new QCheckBox(text, this);
    m_searchForRow->addWidget(box);
    return box;
}

// The cells have no owner yet; the callers hand them on to appendRows. The record goes on the
// first cell only, so a fully selected row yields it once, not three times.
QList<QTableWidgetItem *> DocumentSearchDialog::documentRow(const yvex::data::Document &document,
                                                            int role, const QVariant &record,
                                                            bool bold)
{
    auto *name = new QTableWidgetItem(QString::fromStdString(document.document_name()));
    name->setData(role, record);
    if (bold) {
        QFont font = name->font();
        font.setWeight(QFont::Bold);
        name->setFont(font);
    }
    return {name, new QTableWidgetItem(localTime(document.document_creation_date())),
            new QTableWidgetItem(localTime(document.document_modification_date()))};
}

FolderDocumentSearchDialog::FolderDocumentSearchDialog(const yvex::data::Folder &folder,
                                                       QWidget *parent)
    : DocumentSearchDialog(parent), m_folder(folder),
      m_subfoldersCheckBox(addSubfoldersCheckBox(tr("SearchSubfolders")))
{
    DORVANEL_TRACE();
    const std::int32_t home = Registry::instance().user().user_folder_id();
    const QString name = folder.folder_id() == home ? Linguist::tr("HomeFolder")
                                                    : QString::fromStdString(folder.folder_name());
    // The translation needs a %1: without one, arg() leaves the name out and Qt writes a warning.
    setWindowTitle(tr("WindowTitle").arg(name));
    connect(searchButton(), &QPushButton::clicked, this, &FolderDocumentSearchDialog::search);
    followGone<yvex::data::Document>(itemtype::DocumentRecordRole, [](const QVariant &record) {
        return qvariant_cast<yvex::data::Document>(record).document_id();
    });
}

FolderDocumentSearchDialog::~FolderDocumentSearchDialog()
{
    DORVANEL_TRACE();
}

yvex::data::SelectDocumentRequest FolderDocumentSearchDialog::getSelectDocumentRequest() const
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_folder_id(m_folder.folder_id());
    request.set_search_subfolders(m_subfoldersCheckBox->isChecked());
    // The cast keeps the number as it is, so logicalOperator() must number its choices as the
    // request's enum does.
    request.set_logical_operator(
        static_cast<yvex::data::SelectDocumentRequest::operator_>(logicalOperator()));
    addCriteria(*m_criteriaTable->criteria(), documentRequestCriteria(), request);
    return request;
}

void FolderDocumentSearchDialog::search()
{
    DORVANEL_TRACE();
    clearResults();
    ServerReads reads(this);
    yvex::data::SelectDocumentReply reply;
    if (reads.read(selectDocument, getSelectDocumentRequest(), reply)) {
        std::vector<QList<QTableWidgetItem *>> rows;
        rows.reserve(static_cast<std::size_t>(reply.document_size()));
        for (const yvex::data::Document &document : reply.document())
            rows.push_back(documentRow(document, itemtype::DocumentRecordRole,
                                       QVariant::fromValue(document), false));
        appendRows(rows);
    }
    // Reached after a failed read too: the reply is then not looked at and no rows are appended.
    finishResults();
    reads.tellFailure();
}

yvex::data::Documents FolderDocumentSearchDialog::selectedDocuments() const
{
    DORVANEL_TRACE();
    yvex::data::Documents documents;
    for (const QTableWidgetItem *item : m_resultTable->selectedItems()) {
        const QVariant record = item->data(itemtype::DocumentRecordRole);
        // The cells after the first hold nothing under this role and give an invalid variant,
        // which is skipped.
        if (record.canConvert<yvex::data::Document>() && record.isValid())
            *documents.add_document() = qvariant_cast<yvex::data::Document>(record);
    }
    return documents;
}

FolderKeyDocumentSearchDialog::FolderKeyDocumentSearchDialog(const yvex::data::FolderKey &folderKey,
                                                             QWidget *parent)
    : DocumentSearchDialog(parent), m_folderKey(folderKey),
      m_subfoldersCheckBox(addSubfoldersCheckBox(tr("SearchSubfolders")))
{
    DORVANEL_TRACE();
    setWindowTitle(
        tr("WindowTitle").arg(QString::fromStdString(folderKey.folder_key_folder().folder_name())));
    connect(searchButton(), &QPushButton::clicked, this, &FolderKeyDocumentSearchDialog::search);
    // A row goes with the signed-in user's key, and with the document itself.
    const auto documentOf = [](const QVariant &record) {
        return qvariant_cast<yvex::data::DocumentKey>(record).document_key_document().document_id();
    };
    // Both registrations compare by the document's id, taken from inside the key, because the
    // row's record is a key in either case.
    followGone<yvex::data::DocumentKey>(itemtype::DocumentKeyRecordRole, documentOf);
    followGone<yvex::data::Document>(itemtype::DocumentKeyRecordRole, documentOf);
}

FolderKeyDocumentSearchDialog::~FolderKeyDocumentSearchDialog()
{
    DORVANEL_TRACE();
}

yvex::data::SelectDocumentKeyRequest
FolderKeyDocumentSearchDialog::getSelectDocumentKeyRequest() const
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_folder_id(m_folderKey.folder_key_folder().folder_id());
    // The user is looked up in the Registry at each request, not kept from the dialog's
    // construction.
    request.set_document_key_user_id(Registry::instance().user().user_id());
    request.set_logical_operator(
        static_cast<yvex::data::SelectDocumentKeyRequest::operator_>(logicalOperator()));
    request.set_search_subfolders(m_subfoldersCheckBox->isChecked());
    addCriteria(*m_criteriaTable->criteria(), documentKeyRequestCriteria(), request);
    return request;
}

void FolderKeyDocumentSearchDialog::search()
{
    DORVANEL_TRACE();
    clearResults();
    ServerReads reads(this);
    yvex::data::SelectDocumentKeyReply reply;
    if (reads.read(selectDocumentKey, getSelectDocumentKeyRequest(), reply)) {
        std::vector<QList<QTableWidgetItem *>> rows;
        rows.reserve(static_cast<std::size_t>(reply.document_key_size()));
        for (const yvex::data::DocumentKey &key : reply.document_key()) {
            const yvex::data::Document &document = key.document_key_document();
            // A key whose document lacks a valid date gives a blank row that returns nothing.
            if (!isValidTimestamp(parseTimestamp(document.document_creation_date())) ||
                !isValidTimestamp(parseTimestamp(document.document_modification_date()))) {
                // The empty cell list keeps one entry for each key of the reply: three keys, one
                // of them with a bad date, give three rows, two of which carry a record.
                rows.emplace_back();
                continue;
            }
            // Bit 0 of the properties sets the name in bold: values 1 and 3 do, 0 and 2 do not.
            rows.push_back(documentRow(document, itemtype::DocumentKeyRecordRole,
                                       QVariant::fromValue(key),
                                       (key.document_key_properties() & 1) != 0));
        }
        appendRows(rows);
    }
    finishResults();
    reads.tellFailure();
}

yvex::data::DocumentKeys FolderKeyDocumentSearchDialog::selectedDocumentKeys() const
{
    DORVANEL_TRACE();
    yvex::data::DocumentKeys keys;
    for (const QTableWidgetItem *item : m_resultTable->selectedItems()) {
        const QVariant record = item->data(itemtype::DocumentKeyRecordRole);
        if (record.isValid() && record.canConvert<yvex::data::DocumentKey>())
            *keys.add_document_key() = qvariant_cast<yvex::data::DocumentKey>(record);
    }
    return keys;
}
