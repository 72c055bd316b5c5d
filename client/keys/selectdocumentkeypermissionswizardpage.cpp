/*
 * Turns a table of rights into check boxes and wizard fields, and ties the update right to the
 * field "currentRevision". The constructor walks the table once, so its order is that of the
 * layout and of checkBoxes(). After that, initializePage() and cleanupPage() work as a pair: the
 * first may disable the update box, and only the second enables it again.
 */
#include "client/keys/selectdocumentkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

// A box: its wizard field, its text (context Linguist) and whether it starts checked.
struct Permission
{
    const char *field;
    const char *textId;
    bool initial;
};

const Permission permissions[] = {
    {"permissionViewDocumentContents", QT_TRANSLATE_NOOP("Linguist", "PermissionViewDocumentContents"), true},
    {"permissionUpdateDocument", QT_TRANSLATE_NOOP("Linguist", "PermissionUpdateDocument"), false},
    {"permissionCopyDocumentContentsFromClipboard",
     QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsFromClipboard"), false},
    {"permissionCopyDocumentContentsToClipboard",
     QT_TRANSLATE_NOOP("Linguist", "PermissionCopyDocumentContentsToClipboard"), false},
    {"permissionExportDocumentContentsToTextFile",
     QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToTextFile"), false},
    {"permissionExportDocumentContentsToPdfFile",
     QT_TRANSLATE_NOOP("Linguist", "PermissionExportDocumentContentsToPdfFile"), false},
    {"permissionPrintDocumentContents", QT_TRANSLATE_NOOP("Linguist", "PermissionPrintDocumentContents"), false},
    {"permissionSearchDocumentContents", QT_TRANSLATE_NOOP("Linguist", "PermissionSearchDocumentContents"), false},
};

// Index in the table above of the row permissionUpdateDocument, counted from 0. It must follow
// that row if the table is reordered, or initializePage() would lock another right.
constexpr std::size_t updateBox = 1;

} // namespace

SelectDocumentKeyPermissionsWizardPage::SelectDocumentKeyPermissionsWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectDocumentKeyPermissionsWizardPageTitle"),
                         tr("SelectDocumentKeyPermissionsWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/checkbox.png"));
    auto *layout = new QVBoxLayout(this);
    for (const Permission &permission : permissions) {
        auto *box = new QCheckBox(Linguist::tr(permission.textId), this);
        box->setChecked(permission.initial);
        layout->addWidget(box);
        registerField(QString::fromLatin1(permission.field), box);
        m_checkBoxes.push_back(box);
    }
    m_updateCheckBox = m_checkBoxes[updateBox];
}

SelectDocumentKeyPermissionsWizardPage::~SelectDocumentKeyPermissionsWizardPage()
{
    DORVANEL_TRACE();
}

void SelectDocumentKeyPermissionsWizardPage::initializePage()
{
    DORVANEL_TRACE();
    // A field that is not registered reads as an invalid QVariant, whose toBool() is false, so the
    // box is locked in that case too.
    if (field(QStringLiteral("currentRevision")).toBool())
        return;
    // Clearing matters as well as disabling: a greyed box still reports its checked state to the
    // field.
    m_updateCheckBox->setChecked(false);
    m_updateCheckBox->setEnabled(false);
}

void SelectDocumentKeyPermissionsWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
    // The base version is not called, as it would reset all eight boxes to their initial values.
    m_updateCheckBox->setChecked(false);
    m_updateCheckBox->setEnabled(true);
}
