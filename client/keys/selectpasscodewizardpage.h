#pragma once

#include <array>

#include <QString>
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QState;
class QStateMachine;

// A numeric passcode for a new key, typed twice on an on-screen keypad. A state machine walks the
// page from entering the passcode through checking it, re-entering it and checking again; only a
// second entry equal to the first marks it valid. The radios move the machine when pressed (not
// when checked from code).
//
// Wizard fields: "noPasscode" (the no-passcode radio, true at first), "passcode" (the accepted
// first entry, empty at first) and "passcodeIsValid" (true once the second entry matched). On
// Back the wizard resets the three fields, but not the machine or the entry. The passcode lives
// only in memory, as plain text; nothing is traced.
class SelectPasscodeWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectPasscodeWizardPage)
    Q_PROPERTY(QString passcode READ passcode WRITE setPasscode)
    Q_PROPERTY(bool passcodeIsValid READ passcodeIsValid WRITE setPasscodeIsValid)

public:
    explicit SelectPasscodeWizardPage(QWidget *parent);
    ~SelectPasscodeWizardPage() override;

    QString passcode() const { return m_passcode; }
    // Assigns only a different value.
    void setPasscode(const QString &passcode);
    bool passcodeIsValid() const { return m_passcodeIsValid; }
    void setPasscodeIsValid(bool valid) { m_passcodeIsValid = valid; }

    // Accepts with no passcode chosen, or with an entry equal to the first passcode (which then
    // counts as valid); warns and refuses an empty or a different entry.
    bool validatePage() override;

    // Appends a character to the entry.
    void enterPasscodeDigit(char digit);

    QRadioButton *noPasscodeRadioButton() const { return m_noPasscodeRadioButton; }
    QRadioButton *passcodeRadioButton() const { return m_passcodeRadioButton; }
    QLabel *promptLabel() const { return m_promptLabel; }
    QLineEdit *passcodeField() const { return m_passcodeField; }
    // The keypad keys 1 to 12 in keypad order: 1 to 9, Enter, 0, Delete.
    QPushButton *key(int number) const { return m_keys.at(static_cast<std::size_t>(number - 1)); }

signals:
    // Drive the state machine only.
    void validPasscodeEntered();
    void invalidPasscodeEntered();
    void validPasscodeReentered();
    void invalidPasscodeReentered();

public slots:
    void passcode1ButtonClicked(bool checked);
    void passcode2ButtonClicked(bool checked);
    void passcode3ButtonClicked(bool checked);
    void passcode4ButtonClicked(bool checked);
    void passcode5ButtonClicked(bool checked);
    void passcode6ButtonClicked(bool checked);
    void passcode7ButtonClicked(bool checked);
    void passcode8ButtonClicked(bool checked);
    void passcode9ButtonClicked(bool checked);
    void passcode11ButtonClicked(bool checked);
    // Delete: removes the entry's last character.
    void passcode12ButtonClicked(bool checked);
    // On entering the check of the first entry: a non-empty entry becomes the passcode.
    void validatingEnteredPasscode();
    // On entering the check of the second entry: an equal entry makes the passcode valid.
    void validatingReenteredPasscode();

private:
    void initializeLayout();
    void initializeStateMachine();
    void assignStateProperties();
    void addStateTransitions();
    void connectStateSignalsToSlots();
    // The property values a state sets on the keypad and the entry field when entered.
    void assignKeypadVisible(QState *state, bool visible);

    QString m_passcode;
    bool m_passcodeIsValid = false;

    QRadioButton *m_noPasscodeRadioButton;
    QRadioButton *m_passcodeRadioButton;
    QLabel *m_promptLabel;
    QLineEdit *m_passcodeField;
    std::array<QPushButton *, 12> m_keys{};

    QStateMachine *m_machine;
    QState *m_noPasscodeState;
    QState *m_passcodeState;
    QState *m_enteringState;
    QState *m_validatingState;
    QState *m_reenteringState;
    QState *m_validatingReenteredState;
    QState *m_passcodeEnteredState;
};
