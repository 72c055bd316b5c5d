/*
 * Compares the typed user name and current password with the signed-in user's record in the
 * Registry. Going on to the next page runs validatePage, which stops at the first test that fails;
 * refuse then shows the reason and returns the false that keeps the wizard here. Both edits are
 * registered as wizard fields, and initializePage empties them when the page is entered going
 * forward.
 */
#include "client/users/resetpasswordauthenticatewizardpage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>

#include "client/users/passwordsecrets.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/warningbox.h"

ResetPasswordAuthenticateWizardPage::ResetPasswordAuthenticateWizardPage(QWidget *parent)
    : QWizardPage(parent), m_userNameEdit(new QLineEdit(this)), m_currentPasswordEdit(new QLineEdit(this))
{
    DORVANEL_TRACE();
    setTitle(tr("ResetPasswordAuthenticateWizardPageTitle"));
    setSubTitle(tr("ResetPasswordAuthenticateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/password_field.png")));
    m_currentPasswordEdit->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(this);
    form->addRow(tr("UserName"), m_userNameEdit);
    form->addRow(tr("CurrentPassword"), m_currentPasswordEdit);
    registerField(QStringLiteral("userName"), m_userNameEdit);
    registerField(QStringLiteral("currentPassword"), m_currentPasswordEdit);
}

ResetPasswordAuthenticateWizardPage::~ResetPasswordAuthenticateWizardPage()
{
    DORVANEL_TRACE();
}

void ResetPasswordAuthenticateWizardPage::initializePage()
{
    m_userNameEdit->clear();
    m_currentPasswordEdit->clear();
}

// Returns false in every case, so that validatePage can warn and stop in one statement. The box
// takes the page's own title as its caption.
bool ResetPasswordAuthenticateWizardPage::refuse(const char *textId)
{
    showWarningBox(this, title(), tr(textId));
    return false;
}

bool ResetPasswordAuthenticateWizardPage::validatePage()
{
    DORVANEL_TRACE();
    if (m_userNameEdit->text().isEmpty())
        return refuse("UserNameEmptyWarning");
    if (m_currentPasswordEdit->text().isEmpty())
        return refuse("CurrentPasswordEmptyWarning");
    const yvex::data::User &user = Registry::instance().user();
    const Cryptographer &cryptographer = Cryptographer::instance();
    const passwordsecrets::Secret name(m_userNameEdit->text());
    // The record holds the name as a digest, so the typed name is hashed before the two are
    // compared.
    const passwordsecrets::Secret nameDigest(cryptographer.hashUserName(name.bytes()));
    if (nameDigest.bytes() != user.user_name())
        return refuse("InvalidUserNameWarning");
    const passwordsecrets::Secret password(m_currentPasswordEdit->text());
    const passwordsecrets::Secret digest(cryptographer.hashSecret(password.bytes()));
    // The record holds a verifier made from the digest, not the digest itself, so matches does the
    // comparison instead of a plain inequality as for the name.
    if (!passwordsecrets::matches(digest.bytes(), user.user_security_descriptor().password()))
        return refuse("InvalidPasswordWarning");
    return true;
}
