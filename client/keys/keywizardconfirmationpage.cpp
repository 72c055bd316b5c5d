/*
 * Shows a wizard's closing summary, made by one callback from the wizard's state on entering the
 * page, while an optional second callback decides whether the page is complete.
 */
#include "client/keys/keywizardconfirmationpage.h"

#include <utility>

#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"

KeyWizardConfirmationPage::KeyWizardConfirmationPage(QWizard *wizard, const QString &title,
                                                     const QString &subTitle, Text text,
                                                     Rule complete)
    : QWizardPage(wizard), m_wizard(wizard), m_textEdit(wizardpage::readOnlyText(this)),
      m_text(std::move(text)), m_complete(std::move(complete))
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, title, subTitle,
                         QStringLiteral(":icons/32x32/signal_flag_checkered.png"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
}

KeyWizardConfirmationPage::~KeyWizardConfirmationPage()
{
    DORVANEL_TRACE();
}

void KeyWizardConfirmationPage::initializePage()
{
    DORVANEL_TRACE();
    m_textEdit->setHtml(m_text(*m_wizard));
}

// QWizardPage's own version resets the page's fields when the user goes back; this override leaves
// everything as it is, and initializePage replaces the text on the next entry.
void KeyWizardConfirmationPage::cleanupPage()
{
    DORVANEL_TRACE();
}

bool KeyWizardConfirmationPage::isComplete() const
{
    DORVANEL_TRACE();
    // Without a rule the page counts as complete.
    return !m_complete || m_complete(*m_wizard);
}
