/*
 * Builds a wizard's opening page once, in the constructor, from the texts and picture paths of a
 * Look.
 */
#include "client/keys/keywizardintroductionpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWizard>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"

KeyWizardIntroductionPage::KeyWizardIntroductionPage(QWidget *parent, const Look &look)
    : QWizardPage(parent)
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, look.title, look.subTitle, look.logo);
    if (!look.watermark.isEmpty())
        setPixmap(QWizard::WatermarkPixmap, QPixmap(look.watermark));
    // Without a text neither box nor layout is made, and m_textEdit keeps the null it starts with,
    // which users of textEdit() must expect.
    if (look.html.isEmpty())
        return;
    m_textEdit = wizardpage::readOnlyText(this);
    m_textEdit->setHtml(look.html);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
}

KeyWizardIntroductionPage::~KeyWizardIntroductionPage()
{
    DORVANEL_TRACE();
}
