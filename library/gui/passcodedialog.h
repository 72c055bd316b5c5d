#pragma once

#include <array>

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The modal keypad on which the user keys in a key's passcode: twelve telephone-style buttons
// (digits 1 to 9 and 0, Enter and Delete) above a read-only, masked field that never takes the
// focus, so the digits are never shown and cannot be typed. The dialog only collects the digits:
// it stores, digests and compares nothing.
//
//     const QPointer<PasscodeDialog> dialog = new PasscodeDialog(window);   // the window's child
//     if (dialog->exec() == QDialog::Accepted && dialog != nullptr) {     // not gone with it
//         const QString passcode = dialog->passcode();   // clears the dialog's copy
//         ... Cryptographer::hashSecret(passcode.toStdString()) against the key's verifier
//     }
//     delete dialog.data();
//
// Enter accepts when the field holds at least one digit and rejects when it is empty; closing
// the dialog otherwise (Escape included) rejects. There is no limit on the number of digits.
// The keypad is worked with the mouse only: no button takes the focus or is a default button,
// so no key, Return and Space included, reaches a button.
class PasscodeDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasscodeDialog)

public:
    explicit PasscodeDialog(QWidget *parent);
    ~PasscodeDialog() override;

    // The digits entered when Enter accepted the dialog; empty otherwise. Reading it clears the
    // dialog's copy, so a second call gives the empty text.
    QString passcode();

    // Appends the character to the field.
    void enterPasscodeDigit(QChar digit);

public slots:
    // The buttons 1 to 12 in keypad order: 1 to 9 append their digit, 10 is Enter, 11 appends 0,
    // 12 is Delete.
    void passcode1ButtonClicked(bool checked);
    void passcode2ButtonClicked(bool checked);
    void passcode3ButtonClicked(bool checked);
    void passcode4ButtonClicked(bool checked);
    void passcode5ButtonClicked(bool checked);
    void passcode6ButtonClicked(bool checked);
    void passcode7ButtonClicked(bool checked);
    void passcode8ButtonClicked(bool checked);
    void passcode9ButtonClicked(bool checked);
    void passcode10ButtonClicked(bool checked);
    void passcode11ButtonClicked(bool checked);
    void passcode12ButtonClicked(bool checked);

private:
    // Enter: takes the field's digits as the passcode and ends the dialog.
    void enter();
    // Delete: removes the field's last digit.
    void deleteLastDigit();
    // Empties the passcode and the field.
    void clearPasscode();

    QLineEdit *m_passcodeField;
    QString m_passcode;
    std::array<QPushButton *, 12> m_buttons{};
};
