/*
 * Sets up the wizard's opening page: the constructor gives it translated texts, a watermark and a
 * logo, and since it overrides no page logic, QWizardPage's defaults leave Next available as soon
 * as it shows.
 */
#include "client/documents/restoredocumentintroductionwizardpage.h"

#include <QPixmap>

#include "library/common/trace.h"

RestoreDocumentIntroductionWizardPage::RestoreDocumentIntroductionWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
    DORVANEL_TRACE();
    setTitle(tr("RestoreDocumentIntroductionWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":icons/256x256/magic_wand_recycle.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/recycle.png")));
}

RestoreDocumentIntroductionWizardPage::~RestoreDocumentIntroductionWizardPage()
{
    DORVANEL_TRACE();
}
