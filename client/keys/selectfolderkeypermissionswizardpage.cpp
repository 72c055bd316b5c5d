/*
 * Builds one check box and one bool wizard field per row of a small table. The wizard reads the
 * result through the fields; checkBoxes() gives the same boxes in table order.
 */
#include "client/keys/selectfolderkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"

namespace {

struct Permission
{
    const char *field;
    // Looked up with the page's own tr(), so QT_TRANSLATE_NOOP below must name this class as the
    // context, or the translation is not found.
    const char *textId;
    bool initial;
};

const Permission permissions[] = {
    {"permissionViewFolderContents",
     QT_TRANSLATE_NOOP("SelectFolderKeyPermissionsWizardPage", "PermissionViewFolderContents"), true},
    {"permissionSearchFolderContents",
     QT_TRANSLATE_NOOP("SelectFolderKeyPermissionsWizardPage", "PermissionSearchFolderContents"),
     false},
};

} // namespace

SelectFolderKeyPermissionsWizardPage::SelectFolderKeyPermissionsWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectFolderKeyPermissionsWizardPageTitle"),
                         tr("SelectFolderKeyPermissionsWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/checkbox.png"));
    auto *layout = new QVBoxLayout(this);
    for (const Permission &permission : permissions) {
        auto *box = new QCheckBox(tr(permission.textId), this);
        box->setChecked(permission.initial);
        layout->addWidget(box);
        registerField(QString::fromLatin1(permission.field), box);
        m_checkBoxes.push_back(box);
    }
}

SelectFolderKeyPermissionsWizardPage::~SelectFolderKeyPermissionsWizardPage()
{
    DORVANEL_TRACE();
}

// Does not call the base version, which would set both boxes back to their initial values on Back.
void SelectFolderKeyPermissionsWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}
