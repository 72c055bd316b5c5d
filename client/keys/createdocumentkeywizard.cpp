/*
 * Turns the choices made on a run of wizard pages into document keys. The constructor sets the
 * pages under their ids; after that the wizard's fields and the two kept page pointers are the
 * shared state, which the const methods read anew on each call. documentKey builds a key without a
 * user from the fields, documentKeys copies it for each selected user, and summary builds a key of
 * its own to describe the same choices as text. No result is cached, so each one follows the pages
 * as they stand.
 */
#include "client/keys/createdocumentkeywizard.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>

#include "client/keys/keyrules.h"
#include "client/keys/keywizardconfirmationpage.h"
#include "client/keys/keywizardintroductionpage.h"
#include "client/keys/selectdocumentkeypermissionswizardpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectrevisionwizardpage.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/services/helpers.h"
#include "library/services/linguist.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeywriter.h"
#include "library/records/permissions.h"

namespace {

constexpr const char *confirmationContext = "CreateDocumentKeyConfirmationWizardPage";
constexpr const char *introductionContext = "CreateDocumentKeyIntroductionWizardPage";

// The open upper bound that stands for the current revision.
constexpr const char *currentRevisionText = "9999-12-31 00:00:00";

using Bit = records::DocumentPermission;

// A permission: its field, its bit and its summary text (context Linguist), in summary order.
struct Permission
{
    const char *field;
    Bit::Bit bit;
    const char *textId;
};

// documentKey and summary both walk this table, so a permission added here is both written and
// listed. The field name must be one that a page registers: field() gives an invalid value for an
// unknown name, which reads as false.
const Permission permissions[] = {
    {"permissionViewDocumentContents", Bit::View, "PermissionViewDocumentContents"},
    {"permissionExportDocumentContentsToTextFile", Bit::ExportToTextFile,
     "PermissionExportDocumentContentsToTextFile"},
    {"permissionExportDocumentContentsToPdfFile", Bit::ExportToPdfFile,
     "PermissionExportDocumentContentsToPdfFile"},
    {"permissionUpdateDocument", Bit::Update, "PermissionUpdateDocument"},
    {"permissionCopyDocumentContentsToClipboard", Bit::CopyToClipboard,
     "PermissionCopyDocumentContentsToClipboard"},
    {"permissionCopyDocumentContentsFromClipboard", Bit::CopyFromClipboard,
     "PermissionCopyDocumentContentsFromClipboard"},
    {"permissionPrintDocumentContents", Bit::Print, "PermissionPrintDocumentContents"},
    {"permissionSearchDocumentContents", Bit::Search, "PermissionSearchDocumentContents"},
};

QString text(const char *context, const char *id)
{
    return QCoreApplication::translate(context, id);
}

} // namespace

// The rule pages stand in a row of ids, from ActiveStatusPage to PasscodePage.
static_assert(CreateDocumentKeyWizard::PasscodePage + 1 ==
              CreateDocumentKeyWizard::ActiveStatusPage + keyrules::pageCount);

CreateDocumentKeyWizard::CreateDocumentKeyWizard(std::int32_t documentId,
                                                 const QString &documentName, QWidget *parent)
    : QWizard(parent), m_documentId(documentId), m_documentName(documentName)
{
    DORVANEL_TRACE();
    const QString logo = QStringLiteral(":icons/32x32/key_add.png");
    m_revisionPage = new SelectRevisionWizardPage(this, documentId);
    auto *introduction = new KeyWizardIntroductionPage(
        this, {text(introductionContext, "CreateDocumentKeyIntroductionWizardPageTitle"),
               text(introductionContext, "CreateDocumentKeyIntroductionWizardPageSubTitle"), logo,
               QStringLiteral(":icons/256x256/magic_wand_document_key.png"), QString()});
    introduction->setObjectName(QString::fromLatin1(introductionContext));
    setPage(IntroductionPage, introduction);
    setPage(RevisionPage, m_revisionPage);
    setPage(PermissionsPage, new SelectDocumentKeyPermissionsWizardPage(this));
    // Fills the ids from ActiveStatusPage on: 3 to 9, seven pages, which the static_assert above
    // ties to keyrules::pageCount (9 + 1 = 3 + 7). A new id inside that row stops the build until
    // the count agrees.
    keyrules::addPages(*this, ActiveStatusPage);
    // The page reads the documentId property while it is built; m_documentId is set in the
    // initializer list, so the value is ready by now.
    m_userPage = new SelectDocumentKeyUserWizardPage(this);
    setPage(UserPage, m_userPage);
    // The page gets a function, not a finished text, so the summary reflects the fields at the
    // time of the call.
    auto *confirmation = new KeyWizardConfirmationPage(
        this, text(confirmationContext, "CreateDocumentKeyConfirmationWizardPageTitle"),
        text(confirmationContext, "CreateDocumentKeyConfirmationWizardPageSubTitle"),
        [this](const QWizard &) { return summary(); });
    confirmation->setObjectName(QString::fromLatin1(confirmationContext));
    setPage(ConfirmationPage, confirmation);

    setWindowTitle(tr("CreateDocumentKeyWizardTitle"));
    setWindowIcon(QIcon(logo));
    setMinimumSize(800, 600);
    setWizardStyle(QWizard::ModernStyle);
}

CreateDocumentKeyWizard::~CreateDocumentKeyWizard()
{
    DORVANEL_TRACE();
}

void CreateDocumentKeyWizard::accept()
{
    DORVANEL_TRACE();
    QWizard::accept();
}

yvex::data::DocumentKey CreateDocumentKeyWizard::documentKey() const
{
    DORVANEL_TRACE();
    yvex::data::DocumentKey key;
    DocumentKeyWriter writer(&key);
    // Starts as the open upper bound and gives way only when currentRevision is off and a start
    // time is filled in: off with an empty revisionSysStart still yields 9999-12-31 00:00:00.
    std::string revision = currentRevisionText;
    if (!field(QStringLiteral("currentRevision")).toBool()) {
        const std::string chosen = field(QStringLiteral("revisionSysStart")).toString().toStdString();
        if (!chosen.empty())
            revision = chosen;
    }
    writer.setDocumentRevision(formatTimestamp(parseTimestamp(revision)));
    keyrules::write(keyrules::read(*this), key, writer);
    for (const Permission &permission : permissions)
        writer.setPermission(permission.bit, field(QString::fromLatin1(permission.field)).toBool());
    return key;
}

// An empty selection gives an empty vector. Each key starts as a new message, so nothing of one
// user carries over to the next.
std::vector<yvex::data::DocumentKey> CreateDocumentKeyWizard::documentKeys() const
{
    DORVANEL_TRACE();
    const yvex::data::DocumentKey keyTemplate = documentKey();
    std::vector<yvex::data::DocumentKey> keys;
    for (const QListWidgetItem *item : m_userPage->selectedItems()) {
        yvex::data::DocumentKey key;
        DocumentKeyWriter writer(&key);
        // The copy comes first because the setters below replace parts of the template; done
        // later, it could overwrite them.
        writer.copyFrom(DocumentKeyReader(&keyTemplate));
        writer.setDescription(std::string());
        writer.setProperties(0);
        writer.setDocumentId(m_documentId);
        key.mutable_document_key_document()->set_document_name(m_documentName.toStdString());
        keyrules::writeUser(*item, writer);
        keys.push_back(key);
    }
    return keys;
}

// The permissions are read back from a newly built key, not from the fields, so the text lists
// what documentKey writes. That key is dropped afterwards; its passcode verifier is not the one in
// the keys from documentKeys.
QString CreateDocumentKeyWizard::summary() const
{
    DORVANEL_TRACE();
    const keyrules::KeyRules rules = keyrules::read(*this);
    const yvex::data::DocumentKey key = documentKey();
    const DocumentKeyReader reader(&key);
    QString html;

    const QListWidgetItem *revision = m_revisionPage->revisionHistoryListWidgetItem();
    // When the page has no revision item, the text names the current revision even if
    // currentRevision is off.
    if (!field(QStringLiteral("currentRevision")).toBool() && revision != nullptr) {
        const QDateTime start = parseDateTime(revision->text().toStdString(), Qt::LocalTime);
        html += text(confirmationContext, "TranslationX")
                    .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    } else {
        html += text(confirmationContext, "TranslationY");
    }

    if (reader.hasNoPermissions()) {
        html += text(confirmationContext, "TranslationA");
    } else {
        html += text(confirmationContext, "TranslationB");
        for (const Permission &permission : permissions)
            if (reader.hasPermission(permission.bit))
                html += keyrules::listEntry(Linguist::tr(permission.textId));
        html += QStringLiteral("</ul>");
    }
    return html + keyrules::summary(confirmationContext, rules, reader, m_userPage->selectedItems());
}
