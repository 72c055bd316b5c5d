/*
 * Gives wizard pages a common look; the widgets created here belong to the parent passed in, or to
 * the caller if that is null.
 */
#include "client/keys/wizardpagedecor.h"

#include <QLabel>
#include <QPixmap>
#include <QTextEdit>
#include <QWizard>
#include <QWizardPage>

namespace wizardpage {

void decorate(QWizardPage &page, const QString &title, const QString &subTitle,
              const QString &logo)
{
    page.setTitle(title);
    page.setSubTitle(subTitle);
    page.setPixmap(QWizard::LogoPixmap, QPixmap(logo));
}

QLabel *separatorLine(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    return line;
}

QTextEdit *readOnlyText(QWidget *parent)
{
    auto *text = new QTextEdit(parent);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    // Must follow setReadOnly(true), which resets these flags to allow selection with the mouse.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    return text;
}

} // namespace wizardpage
