#include "client/users/resetpasswordwizard.h"

#include <QIcon>

#include "client/users/resetpasswordauthenticatewizardpage.h"
#include "client/users/resetpasswordconfirmationwizardpage.h"
#include "client/users/resetpasswordintroductionwizardpage.h"
#include "client/users/resetpasswordreinitializewizardpage.h"
#include "library/common/trace.h"

ResetPasswordWizard::ResetPasswordWizard(QWidget *parent)
    : QWizard(parent), m_introductionPage(new ResetPasswordIntroductionWizardPage(this)),
      m_authenticatePage(new ResetPasswordAuthenticateWizardPage(this)),
      m_reinitializePage(new ResetPasswordReinitializeWizardPage(this)),
      m_confirmationPage(new ResetPasswordConfirmationWizardPage(this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("ResetPasswordWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/password_field.png")));
    setMinimumSize(640, 480);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoCancelButtonOnLastPage);
    setPage(IntroductionPage, m_introductionPage);
    setPage(AuthenticatePage, m_authenticatePage);
    setPage(ReinitializePage, m_reinitializePage);
    setPage(ConfirmationPage, m_confirmationPage);
    // With its minimum size set above, the wizard no longer grows for a page wider than it: each
    // page shown makes it as large as the page asks, so no text of the page is cut.
    connect(this, &QWizard::currentIdChanged, this,
            [this] { resize(size().expandedTo(sizeHint())); });
}

ResetPasswordWizard::~ResetPasswordWizard()
{
    DORVANEL_TRACE();
}
