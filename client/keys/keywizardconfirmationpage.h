#pragma once

#include <functional>

#include <QString>
#include <QWizardPage>

class QTextEdit;
class QWizard;

// The last page of the key wizards: a read-only box that restates the choices, rebuilt from the
// wizard's fields each time the page is entered, and a rule that keeps Finish disabled while the
// choices cannot be confirmed. The logo is the checkered flag.
class KeyWizardConfirmationPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyWizardConfirmationPage)

public:
    // The page's text (rich text) and whether the choices can be confirmed, from the wizard.
    using Text = std::function<QString(const QWizard &wizard)>;
    using Rule = std::function<bool(const QWizard &wizard)>;

    // Without a rule the page is always complete.
    KeyWizardConfirmationPage(QWizard *wizard, const QString &title, const QString &subTitle,
                              Text text, Rule complete = Rule());
    ~KeyWizardConfirmationPage() override;

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

    QTextEdit *textEdit() const { return m_textEdit; }

private:
    QWizard *m_wizard;
    QTextEdit *m_textEdit;
    Text m_text;
    Rule m_complete;
};
