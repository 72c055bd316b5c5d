/*
 * Lets the user go without a passcode or enter one twice on an on-screen keypad. A state machine
 * drives the page: its states set the prompt, its colour, the text of the field and what is
 * visible, while Enter, the two radio buttons and the four signals of the checking slots move it
 * on. The first entry is kept in m_passcode; the second, still in the field, is compared with it
 * both by the machine and by validatePage() when the user presses Next.
 */
#include "client/keys/selectpasscodewizardpage.h"

#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QState>
#include <QStateMachine>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/warningbox.h"

namespace {

using Page = SelectPasscodeWizardPage;

const QString blackPrompt = QStringLiteral("QLabel {color : black; }");
const QString redPrompt = QStringLiteral("QLabel {color : red; }");

// A keypad key: its label (context Linguist), place, icon and slot. Enter has no slot of its own:
// its click drives the state machine.
struct Key
{
    const char *textId;
    int row;
    int column;
    const char *icon;
    void (Page::*slot)(bool);
};

const std::array<Key, 12> keypad = {{
    {QT_TRANSLATE_NOOP("Linguist", "P01BL"), 0, 0, nullptr, &Page::passcode1ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P02BL"), 0, 1, nullptr, &Page::passcode2ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P03BL"), 0, 2, nullptr, &Page::passcode3ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P04BL"), 1, 0, nullptr, &Page::passcode4ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P05BL"), 1, 1, nullptr, &Page::passcode5ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P06BL"), 1, 2, nullptr, &Page::passcode6ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P07BL"), 2, 0, nullptr, &Page::passcode7ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P08BL"), 2, 1, nullptr, &Page::passcode8ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P09BL"), 2, 2, nullptr, &Page::passcode9ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P10BL"), 3, 0, ":icons/32x32/ok.png", nullptr},
    {QT_TRANSLATE_NOOP("Linguist", "P11BL"), 3, 1, nullptr, &Page::passcode11ButtonClicked},
    {QT_TRANSLATE_NOOP("Linguist", "P12BL"), 3, 2, ":icons/32x32/delete.png",
     &Page::passcode12ButtonClicked},
}};

// Position of Enter in keypad, and so in m_keys, counted from 0: the row with P10BL and no slot.
// addStateTransitions() finds the button by it, so it must move with the row.
constexpr std::size_t enterKey = 9;

} // namespace

// Members are initialised in the order of their declaration, so the class must declare m_machine
// before the two outer states and m_passcodeState before its five substates. The parent passed to
// each QState is what nests it.
SelectPasscodeWizardPage::SelectPasscodeWizardPage(QWidget *parent)
    : QWizardPage(parent), m_noPasscodeRadioButton(new QRadioButton(tr("NoPasscode"), this)),
      m_passcodeRadioButton(new QRadioButton(tr("Passcode"), this)),
      m_promptLabel(new QLabel(this)), m_passcodeField(new QLineEdit(this)),
      m_machine(new QStateMachine(this)), m_noPasscodeState(new QState(m_machine)),
      m_passcodeState(new QState(m_machine)), m_enteringState(new QState(m_passcodeState)),
      m_validatingState(new QState(m_passcodeState)),
      m_reenteringState(new QState(m_passcodeState)),
      m_validatingReenteredState(new QState(m_passcodeState)),
      m_passcodeEnteredState(new QState(m_passcodeState))
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectPasscodeWizardPageTitle"),
                         tr("SelectPasscodeWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/lock3.png"));
    // Comes before the state machine because it fills m_keys, which the state properties and the
    // Enter transitions use.
    initializeLayout();
    registerField(QStringLiteral("noPasscode"), m_noPasscodeRadioButton);
    registerField(QStringLiteral("passcode"), this, "passcode");
    registerField(QStringLiteral("passcodeIsValid"), this, "passcodeIsValid");
    initializeStateMachine();
}

SelectPasscodeWizardPage::~SelectPasscodeWizardPage()
{
    DORVANEL_TRACE();
    m_passcode.fill(QChar(u'\0'));
}

void SelectPasscodeWizardPage::setPasscode(const QString &passcode)
{
    if (passcode != m_passcode)
        m_passcode = passcode;
}

void SelectPasscodeWizardPage::initializeLayout()
{
    DORVANEL_TRACE();
    m_noPasscodeRadioButton->setChecked(true);
    // Read-only and without focus, the field changes through setText() from the keypad slots and
    // through the states that clear it, not by typing.
    m_passcodeField->setReadOnly(true);
    m_passcodeField->setAlignment(Qt::AlignHCenter);
    m_passcodeField->setEchoMode(QLineEdit::Password);
    m_passcodeField->setFocusPolicy(Qt::NoFocus);

    QFont font;
    font.setStyleHint(QFont::TypeWriter);
    auto *grid = new QGridLayout;
    for (std::size_t index = 0; index < keypad.size(); ++index) {
        const Key &key = keypad[index];
        auto *button = new QPushButton(Linguist::tr(key.textId), this);
        if (key.icon != nullptr)
            button->setIcon(QIcon(QString::fromLatin1(key.icon)));
        button->setFont(font);
        button->setFocusPolicy(Qt::NoFocus);
        if (key.slot != nullptr)
            connect(button, &QPushButton::clicked, this, key.slot);
        grid->addWidget(button, key.row, key.column);
        m_keys[index] = button;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_noPasscodeRadioButton);
    layout->addWidget(m_passcodeRadioButton);
    layout->addWidget(wizardpage::separatorLine(this));
    layout->addWidget(m_promptLabel);
    layout->addWidget(m_passcodeField);
    layout->addLayout(grid);

    // As the first state leaves them, before the machine has started.
    m_promptLabel->setVisible(false);
    m_passcodeField->setVisible(false);
    for (QPushButton *button : m_keys)
        button->setVisible(false);
}

void SelectPasscodeWizardPage::initializeStateMachine()
{
    DORVANEL_TRACE();
    assignStateProperties();
    addStateTransitions();
    connectStateSignalsToSlots();
    // A machine and a state with substates both need an initial state. Entering m_passcodeState
    // therefore goes on to m_enteringState, so that choosing Passcode starts with the first entry.
    m_machine->setInitialState(m_noPasscodeState);
    m_passcodeState->setInitialState(m_enteringState);
    m_machine->start();
}

// Adds the field and all twelve keys to what the state sets on entry. Properties are not put back
// when a state is left, so a state that hides them relies on another to show them again.
void SelectPasscodeWizardPage::assignKeypadVisible(QState *state, bool visible)
{
    state->assignProperty(m_passcodeField, "visible", visible);
    for (QPushButton *button : m_keys)
        state->assignProperty(button, "visible", visible);
}

void SelectPasscodeWizardPage::assignStateProperties()
{
    DORVANEL_TRACE();
    // Leaving the Passcode choice drops the stored entry and its validity, so a return to it
    // cannot match an old first entry.
    m_noPasscodeState->assignProperty(this, "passcode", QString());
    m_noPasscodeState->assignProperty(this, "passcodeIsValid", false);
    m_noPasscodeState->assignProperty(m_promptLabel, "visible", false);
    m_noPasscodeState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);
    assignKeypadVisible(m_noPasscodeState, false);

    // Set on entering the outer state, before the substate's own values, and not again on moves
    // between substates.
    m_passcodeState->assignProperty(m_promptLabel, "visible", true);
    m_passcodeState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);
    assignKeypadVisible(m_passcodeState, true);

    m_enteringState->assignProperty(m_passcodeField, "text", QString());
    m_enteringState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);
    m_enteringState->assignProperty(m_promptLabel, "text", tr("EnterPasscode"));

    m_validatingState->assignProperty(m_promptLabel, "text", tr("ValidatingPasscode"));
    m_validatingState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);

    m_reenteringState->assignProperty(m_promptLabel, "text", tr("ReenterPasscode"));
    // Red stays until another state sets the style sheet, which is why the other states each set
    // black.
    m_reenteringState->assignProperty(m_promptLabel, "styleSheet", redPrompt);
    m_reenteringState->assignProperty(m_passcodeField, "text", QString());

    m_validatingReenteredState->assignProperty(m_promptLabel, "text",
                                               tr("ValidatingReenteredPasscode"));
    m_validatingReenteredState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);

    m_passcodeEnteredState->assignProperty(m_promptLabel, "text", tr("PasscodeHasBeenEntered"));
    m_passcodeEnteredState->assignProperty(m_promptLabel, "styleSheet", blackPrompt);
    // The second entry stays in the hidden field, where validatePage() compares it again on Next.
    // The keypad comes back only by way of m_noPasscodeState and a new entry into m_passcodeState.
    assignKeypadVisible(m_passcodeEnteredState, false);
}

void SelectPasscodeWizardPage::addStateTransitions()
{
    DORVANEL_TRACE();
    QPushButton *enter = m_keys[enterKey];
    m_noPasscodeState->addTransition(m_passcodeRadioButton, &QRadioButton::pressed,
                                     m_passcodeState);
    // Belongs to the outer state, so it works from whichever substate is active.
    m_passcodeState->addTransition(m_noPasscodeRadioButton, &QRadioButton::pressed,
                                   m_noPasscodeState);
    // Enter drives two transitions; only the one whose source state is active responds to a click.
    m_enteringState->addTransition(enter, &QPushButton::clicked, m_validatingState);
    m_validatingState->addTransition(this, &Page::validPasscodeEntered, m_reenteringState);
    m_validatingState->addTransition(this, &Page::invalidPasscodeEntered, m_enteringState);
    m_reenteringState->addTransition(enter, &QPushButton::clicked, m_validatingReenteredState);
    m_validatingReenteredState->addTransition(this, &Page::validPasscodeReentered,
                                              m_passcodeEnteredState);
    m_validatingReenteredState->addTransition(this, &Page::invalidPasscodeReentered,
                                              m_reenteringState);
}

void SelectPasscodeWizardPage::connectStateSignalsToSlots()
{
    DORVANEL_TRACE();
    // Each check runs as its state is entered, and the signal it emits takes the machine out of
    // that state.
    connect(m_validatingState, &QState::entered, this, &Page::validatingEnteredPasscode);
    connect(m_validatingReenteredState, &QState::entered, this,
            &Page::validatingReenteredPasscode);
}

bool SelectPasscodeWizardPage::validatePage()
{
    DORVANEL_TRACE();
    if (m_noPasscodeRadioButton->isChecked())
        return true;
    const QString entry = m_passcodeField->text();
    if (entry.isEmpty()) {
        showWarningBox(this, tr("PasscodeCannotBeEmptyWarning"));
        return false;
    }
    if (entry == m_passcode) {
        // A passcode typed twice is kept, whether or not Enter confirmed the second entry.
        setPasscodeIsValid(true);
        return true;
    }
    // Also reached when only the first entry was typed: until Enter stores it, m_passcode is empty
    // and a non-empty entry cannot equal it.
    showWarningBox(this, tr("PasscodesDoNotMatchWarning"));
    return false;
}

void SelectPasscodeWizardPage::enterPasscodeDigit(char digit)
{
    DORVANEL_TRACE();
    m_passcodeField->setText(m_passcodeField->text() + QLatin1Char(digit));
}

void SelectPasscodeWizardPage::validatingEnteredPasscode()
{
    DORVANEL_TRACE();
    const QString entry = m_passcodeField->text();
    if (!entry.isEmpty()) {
        // Stored before the machine moves on, because m_reenteringState clears the field it came
        // from.
        setPasscode(entry);
        emit validPasscodeEntered();
        return;
    }
    // The page may be deleted while the box is open. The QPointer is null then, and the slot must
    // return without touching a member or emitting.
    const QPointer<SelectPasscodeWizardPage> self(this);
    showWarningBox(this, tr("PasscodeCannotBeEmptyWarning"));
    if (self == nullptr)
        return;
    setPasscode(QString());
    emit invalidPasscodeEntered();
}

void SelectPasscodeWizardPage::validatingReenteredPasscode()
{
    DORVANEL_TRACE();
    // With 1234 stored, a second entry of 1234 leads to m_passcodeEnteredState. An entry of 1243
    // brings the warning, then m_reenteringState with an empty field, while 1234 stays stored for
    // the next try.
    if (m_passcodeField->text() == m_passcode) {
        setPasscodeIsValid(true);
        emit validPasscodeReentered();
        return;
    }
    const QPointer<SelectPasscodeWizardPage> self(this);
    showWarningBox(this, tr("PasscodesDoNotMatchWarning"));
    if (self == nullptr)
        return;
    // validatePage() may have set this true already by accepting a second entry without Enter; a
    // later mismatch, after Back, takes it away again.
    setPasscodeIsValid(false);
    emit invalidPasscodeReentered();
}

#define DORVANEL_DIGIT_SLOT(slot, digit)                                                         \
    void SelectPasscodeWizardPage::slot(bool)                                                     \
    {                                                                                             \
        DORVANEL_TRACE();                                                                         \
        enterPasscodeDigit(digit);                                                                \
    }

// The number in a slot's name is the key's place on the keypad, which matches the digit for 1 to
// 9; the eleventh key, in the bottom row, gives 0.
DORVANEL_DIGIT_SLOT(passcode1ButtonClicked, '1')
DORVANEL_DIGIT_SLOT(passcode2ButtonClicked, '2')
DORVANEL_DIGIT_SLOT(passcode3ButtonClicked, '3')
DORVANEL_DIGIT_SLOT(passcode4ButtonClicked, '4')
DORVANEL_DIGIT_SLOT(passcode5ButtonClicked, '5')
DORVANEL_DIGIT_SLOT(passcode6ButtonClicked, '6')
DORVANEL_DIGIT_SLOT(passcode7ButtonClicked, '7')
DORVANEL_DIGIT_SLOT(passcode8ButtonClicked, '8')
DORVANEL_DIGIT_SLOT(passcode9ButtonClicked, '9')
DORVANEL_DIGIT_SLOT(passcode11ButtonClicked, '0')

#undef DORVANEL_DIGIT_SLOT

void SelectPasscodeWizardPage::passcode12ButtonClicked(bool)
{
    DORVANEL_TRACE();
    QString entry = m_passcodeField->text();
    if (entry.isEmpty())
        return;
    // Removes the last digit, so 123 becomes 12. m_passcode is untouched, which keeps the first
    // entry for the comparison while the second is corrected.
    entry.chop(1);
    m_passcodeField->setText(entry);
}
