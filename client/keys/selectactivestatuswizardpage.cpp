/*
 * Builds a page with one check box and keeps the page's logo in step with it. A change of the box
 * runs toggleActiveStatus(), which swaps the pixmap, while the wizard reads the box itself through
 * the registered field.
 */
#include "client/keys/selectactivestatuswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizard>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"

namespace {

const QString playLogo = QStringLiteral(":icons/32x32/key_play.png");
const QString stopLogo = QStringLiteral(":icons/32x32/key_stop.png");

} // namespace

SelectActiveStatusWizardPage::SelectActiveStatusWizardPage(QWidget *parent)
    : QWizardPage(parent), m_activeStatusCheckBox(new QCheckBox(tr("ActiveStatus"), this))
{
    DORVANEL_TRACE();
    // The box is still unchecked here, so the stop logo fits until setChecked() turns the box on.
    wizardpage::decorate(*this, tr("SelectActiveStatusWizardPageTitle"),
                         tr("SelectActiveStatusWizardPageSubTitle"), stopLogo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_activeStatusCheckBox);

    // Checked after the connection, so that the slot sets the logo that goes with the box.
    connect(m_activeStatusCheckBox, &QCheckBox::stateChanged, this,
            &SelectActiveStatusWizardPage::toggleActiveStatus);
    m_activeStatusCheckBox->setChecked(true);
    registerField(QStringLiteral("active"), m_activeStatusCheckBox);
}

SelectActiveStatusWizardPage::~SelectActiveStatusWizardPage()
{
    DORVANEL_TRACE();
}

// The base version would set the field back to its initial value on Back; not calling it keeps the
// user's choice.
void SelectActiveStatusWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

void SelectActiveStatusWizardPage::toggleActiveStatus(int state)
{
    DORVANEL_TRACE();
    setPixmap(QWizard::LogoPixmap, QPixmap(state != 0 ? playLogo : stopLogo));
}
