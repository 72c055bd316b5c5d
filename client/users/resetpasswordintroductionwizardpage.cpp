/*
 * Sets titles and pictures on a page that registers no fields and overrides no checks, so the
 * defaults of QWizardPage apply and the user can go on from it at once.
 */
#include "client/users/resetpasswordintroductionwizardpage.h"

#include <QPixmap>

#include "library/common/trace.h"

ResetPasswordIntroductionWizardPage::ResetPasswordIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    DORVANEL_TRACE();
    setTitle(tr("ResetPasswordIntroductionWizardPageTitle"));
    setSubTitle(tr("ResetPasswordIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap,
              QPixmap(QStringLiteral(":icons/256x256/magic_wand_password_field.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/password_field.png")));
}

ResetPasswordIntroductionWizardPage::~ResetPasswordIntroductionWizardPage()
{
    DORVANEL_TRACE();
}
