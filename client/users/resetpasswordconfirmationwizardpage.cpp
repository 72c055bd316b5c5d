/*
 * Builds the closing summary from wizard fields that the page for the new password registered, and
 * keeps no copy of them. initializePage runs when the page is entered, after that page was
 * accepted, and writes the result as HTML into a view that takes neither focus nor input. The
 * field names here must equal the registered ones: an unknown name yields an empty QVariant, which
 * would read as length 0 or as a rule not met.
 */
#include "client/users/resetpasswordconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

#include "library/common/trace.h"

ResetPasswordConfirmationWizardPage::ResetPasswordConfirmationWizardPage(QWidget *parent)
    : QWizardPage(parent), m_textView(new QTextEdit(this))
{
    DORVANEL_TRACE();
    setTitle(tr("ResetPasswordConfirmationWizardPageTitle"));
    setSubTitle(tr("ResetPasswordConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
    setFinalPage(true);
    m_textView->setReadOnly(true);
    m_textView->setFocusPolicy(Qt::NoFocus);
    m_textView->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textView);
}

ResetPasswordConfirmationWizardPage::~ResetPasswordConfirmationWizardPage()
{
    DORVANEL_TRACE();
}

void ResetPasswordConfirmationWizardPage::initializePage()
{
    const struct
    {
        const char *field;
        const char *textId;
    } rules[] = {
        {"passwordLowercaseRequirement", QT_TR_NOOP("PasswordLowercaseRequirement")},
        {"passwordUppercaseRequirement", QT_TR_NOOP("PasswordUppercaseRequirement")},
        {"passwordNumberRequirement", QT_TR_NOOP("PasswordNumberRequirement")},
        {"passwordSymbolRequirement", QT_TR_NOOP("PasswordSymbolRequirement")},
    };
    // The password itself is not shown, just its size. For "abc12!" the page gives 6 and lists the
    // lower case, number and symbol rules.
    QString text = tr("PasswordHasThisLength").arg(field(QStringLiteral("enterNewPassword")).toString().size()) +
                   QStringLiteral("<br><br>") + tr("PasswordSatisfiesTheseRequirements") +
                   QStringLiteral("<ul>");
    for (const auto &rule : rules)
        if (field(QString::fromLatin1(rule.field)).toBool())
            text += QStringLiteral("<li>") + tr(rule.textId) + QStringLiteral("</li>");
    text += QStringLiteral("</ul>");
    m_textView->setHtml(text);
}
