/*
 * Assembles an introduction, an attribute page and a confirmation from one description, deriving
 * the translation contexts and object names from its name. The names are escaped once and then
 * serve both the introduction and the confirmation sentence.
 */
#include "client/keys/setattributewizard.h"

#include <QCoreApplication>
#include <QIcon>

#include "client/keys/keywizardconfirmationpage.h"
#include "client/keys/keywizardintroductionpage.h"
#include "library/common/trace.h"

namespace {

// The ids are put together at run time, so tr() with literals cannot serve. An id without a
// translation comes back as the text itself.
QString text(const std::string &context, const std::string &id)
{
    return QCoreApplication::translate(context.c_str(), id.c_str());
}

} // namespace

SetAttributeWizard::SetAttributeWizard(const QString &objectName, const QString &userName,
                                       QWidget *parent, const Look &look)
    : QWizard(parent)
{
    DORVANEL_TRACE();
    const std::string name = look.name;
    const std::string introduction = name + "IntroductionWizardPage";
    const std::string confirmation = name + "ConfirmationWizardPage";
    const QString object = objectName.toHtmlEscaped();
    const QString user = userName.toHtmlEscaped();

    QString introductionText = text(introduction, look.introductionTextId);
    // Both names go in with one arg() call, so a "%2" inside the first name is not taken for a
    // placeholder.
    introductionText = look.objectFirst ? introductionText.arg(object, user)
                                        : introductionText.arg(user, object);
    m_introductionPage = new KeyWizardIntroductionPage(
        this, {text(introduction, introduction + "Title"), text(introduction, introduction + "SubTitle"),
               look.icon, QString(), introductionText});
    m_introductionPage->setObjectName(QString::fromStdString(introduction));
    m_attributePage = look.attributePage(this);
    // Copied, as are the strings captured below, because the confirmation page keeps the function
    // beyond this constructor. The context pointer it passes on points into its own copy.
    const Sentence sentence = look.sentence;
    m_confirmationPage = new KeyWizardConfirmationPage(
        this, text(confirmation, confirmation + "Title"), text(confirmation, confirmation + "SubTitle"),
        [sentence, confirmation, object, user](const QWizard &wizard) {
            return sentence(wizard, confirmation.c_str(), object, user);
        },
        look.complete);
    m_confirmationPage->setObjectName(QString::fromStdString(confirmation));

    setWindowTitle(text(name + "Wizard", name + "WizardTitle"));
    setWindowIcon(QIcon(look.icon));
    setMinimumSize(640, 480);
    setWizardStyle(QWizard::ModernStyle);
    // The ids ascend from 0, and QWizard by default starts at the lowest and goes on to the next
    // higher one.
    setPage(IntroductionPage, m_introductionPage);
    setPage(AttributePage, m_attributePage);
    setPage(ConfirmationPage, m_confirmationPage);
}

SetAttributeWizard::~SetAttributeWizard()
{
    DORVANEL_TRACE();
}
