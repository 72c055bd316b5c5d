#pragma once

#include <functional>
#include <string>

#include <QString>
#include <QWizard>

class KeyWizardConfirmationPage;
class KeyWizardIntroductionPage;

// What the five wizards that change one rule of an existing key share: three pages, an
// introduction naming the key's user and its document or folder, the attribute page that the
// key creation wizards use too, and a confirmation that restates the choice in a sentence and
// keeps Finish disabled while the choice cannot be stored. The wizards change no record: the
// keyring window that runs one reads the choice through the wizard's getters after Finish.
//
// Each wizard is described by a table (Look): its name, from which its texts' translation
// contexts are made ("SetPasscode": "SetPasscodeWizard" for the title,
// "SetPasscodeIntroductionWizardPage" and "SetPasscodeConfirmationWizardPage" for the pages),
// its icon, its introduction text, its sentence and its completeness rule. The names in the
// texts are escaped: a user's or document's name never becomes markup.
class SetAttributeWizard : public QWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetAttributeWizard)

public:
    // The confirmation sentence (rich text) from the wizard's fields, with the translation
    // context of the confirmation page and the two names, escaped.
    using Sentence = std::function<QString(const QWizard &wizard, const char *context,
                                           const QString &objectName, const QString &userName)>;
    using Rule = std::function<bool(const QWizard &wizard)>;
    using PageMaker = std::function<QWizardPage *(QWizard *wizard)>;

    struct Look
    {
        const char *name;
        QString icon;
        // The introduction text's id, and whether its %1 is the object's name (else the user's).
        const char *introductionTextId;
        bool objectFirst;
        PageMaker attributePage;
        Sentence sentence;
        Rule complete;
    };

    enum PageId
    {
        IntroductionPage,
        AttributePage,
        ConfirmationPage
    };

    ~SetAttributeWizard() override;

    KeyWizardIntroductionPage *introductionPage() const { return m_introductionPage; }
    QWizardPage *attributePage() const { return m_attributePage; }
    KeyWizardConfirmationPage *confirmationPage() const { return m_confirmationPage; }

protected:
    // objectName: the document's or folder's name; userName: the key user's full name.
    SetAttributeWizard(const QString &objectName, const QString &userName, QWidget *parent,
                       const Look &look);

private:
    KeyWizardIntroductionPage *m_introductionPage;
    QWizardPage *m_attributePage;
    KeyWizardConfirmationPage *m_confirmationPage;
};
