#pragma once

#include <array>
#include <string>

#include <QString>
#include <QWizardPage>

#include "library/common/changeoutcome.h"

class QCheckBox;
class QLineEdit;

// The new password: its rules as check boxes that follow the typing (a length of at least 6, and
// at least 3 of the four classes lower case, upper case, digit and symbol), a traffic light, and
// a confirmation field open only while the password is strong enough. Accepting the page sends
// the new verifier to the server (65) and, when the server said it took it, stores it in the
// Registry; the page commits. A failed attempt stays on the page, said once as it ended: a
// refusal as a password not changed; no answer, a cut connection or an answer that could not be
// read as a password the server may or may not hold, with what the user can do. The Registry
// then keeps the verifier it held.
class ResetPasswordReinitializeWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordReinitializeWizardPage)

public:
    // The character classes, in the order of their check boxes.
    enum CharacterClass
    {
        LowerCase,
        UpperCase,
        Digit,
        Symbol,
        ClassCount
    };

    explicit ResetPasswordReinitializeWizardPage(QWidget *parent);
    ~ResetPasswordReinitializeWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

    // Whether the text holds a character of the class (ASCII only; the symbols are the printable
    // punctuation but the double quote and the apostrophe).
    static bool hasClass(const QString &text, CharacterClass characterClass);
    static int classCount(const QString &text);

    // Sends the verifier as the signed-in user's new password (direct 65); how the change ended
    // (made for the pair (0, 0), whatever the reply's body holds; refused for an error pair).
    static common::ChangeResult updateUserPassword(const std::string &verifier);

    QCheckBox *lengthCheckBox() const { return m_lengthCheckBox; }
    QCheckBox *classCheckBox(CharacterClass characterClass) const { return m_classCheckBoxes[characterClass]; }
    QLineEdit *newPasswordEdit() const { return m_newPasswordEdit; }
    QLineEdit *confirmPasswordEdit() const { return m_confirmPasswordEdit; }
    // The picture of the traffic light shown.
    const QString &light() const { return m_light; }

public slots:
    void newPasswordTextChanged(const QString &text);

private:
    void showLight(const char *path);
    bool refuse(const char *textId);

    QCheckBox *m_lengthCheckBox;
    std::array<QCheckBox *, ClassCount> m_classCheckBoxes{};
    QLineEdit *m_newPasswordEdit;
    QLineEdit *m_confirmPasswordEdit;
    QString m_light;
};
