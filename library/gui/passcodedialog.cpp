/*
 * Collects a passcode through twelve on-screen buttons. Digits gather in the read-only field; the
 * enter button moves them to m_passcode and ends the dialog, and the caller then takes them once
 * through passcode(). Until enter is clicked m_passcode stays empty, so a dialog closed with
 * Escape yields no passcode, whatever was typed. Both places are cleared when the passcode is
 * taken and when the dialog is destroyed.
 */
#include "library/gui/passcodedialog.h"

#include <utility>

#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"

namespace {

// One button: the id of its label, its cell in the grid and the slot its click runs. The label
// plays no part in what is typed; the slot alone decides that.
struct KeypadButton
{
    const char *textId;
    int row;
    int column;
    void (PasscodeDialog::*slot)(bool);
};

// The keypad, button 1 to button 12.
const KeypadButton keypad[] = {
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P01BL"), 0, 0, &PasscodeDialog::passcode1ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P02BL"), 0, 1, &PasscodeDialog::passcode2ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P03BL"), 0, 2, &PasscodeDialog::passcode3ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P04BL"), 1, 0, &PasscodeDialog::passcode4ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P05BL"), 1, 1, &PasscodeDialog::passcode5ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P06BL"), 1, 2, &PasscodeDialog::passcode6ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P07BL"), 2, 0, &PasscodeDialog::passcode7ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P08BL"), 2, 1, &PasscodeDialog::passcode8ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P09BL"), 2, 2, &PasscodeDialog::passcode9ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P10BL"), 3, 0, &PasscodeDialog::passcode10ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P11BL"), 3, 1, &PasscodeDialog::passcode11ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P12BL"), 3, 2, &PasscodeDialog::passcode12ButtonClicked},
};

constexpr int keypadFontPointSize = 12;

// A keypad button answers the mouse only: it never takes the focus, never becomes the dialog's
// default button, and hands every key on to the dialog (where Escape closes it), so no key,
// Return and Space included, adds, removes or enters a digit.
class MouseOnlyButton final : public QPushButton
{
public:
    MouseOnlyButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
    {
        setFocusPolicy(Qt::NoFocus);
        // A push button inside a dialog is auto-default unless told otherwise, and Return would
        // then click it.
        setAutoDefault(false);
    }

protected:
    // QWidget's handler ignores the key, which is what lets it travel up to the dialog;
    // QPushButton's own would turn Space into a click.
    void keyPressEvent(QKeyEvent *event) override { QWidget::keyPressEvent(event); }
    void keyReleaseEvent(QKeyEvent *event) override { QWidget::keyReleaseEvent(event); }
};

} // namespace

PasscodeDialog::PasscodeDialog(QWidget *parent)
    : QDialog(parent), m_passcodeField(new QLineEdit(this))
{
    DORVANEL_TRACE();
    // Read-only stops typing and pasting by the user, while setText from the slots still works.
    m_passcodeField->setReadOnly(true);
    m_passcodeField->setAlignment(Qt::AlignHCenter);
    m_passcodeField->setEchoMode(QLineEdit::Password);
    m_passcodeField->setFocusPolicy(Qt::NoFocus);

    const QFont font(QStringLiteral("Courier"), keypadFontPointSize, QFont::Normal, false);
    auto *grid = new QGridLayout;
    // One index walks both arrays, so m_buttons must not have more entries than the keypad table
    // has rows.
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        const KeypadButton &key = keypad[index];
        auto *button = new MouseOnlyButton(tr(key.textId), this);
        button->setFont(font);
        grid->addWidget(button, key.row, key.column);
        connect(button, &QPushButton::clicked, this, key.slot);
        m_buttons[index] = button;
    }

    auto *inner = new QVBoxLayout;
    inner->addWidget(m_passcodeField);
    inner->addLayout(grid);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(inner);

    setWindowTitle(tr("PasscodeDialog"));
}

PasscodeDialog::~PasscodeDialog()
{
    DORVANEL_TRACE();
    // The field is a child widget and is deleted only after this body, so it can still be cleared
    // here.
    clearPasscode();
}

// Hands the passcode over once: a second call returns an empty string. Call it after the dialog
// has ended, because it also empties the field.
QString PasscodeDialog::passcode()
{
    DORVANEL_TRACE();
    // Moved, not copied, so the caller holds the characters themselves and the overwriting in
    // clearPasscode does not reach them.
    QString result = std::move(m_passcode);
    clearPasscode();
    return result;
}

void PasscodeDialog::enterPasscodeDigit(QChar digit)
{
    DORVANEL_TRACE();
    // text() gives the real digits although the field displays masking characters.
    m_passcodeField->setText(m_passcodeField->text() + digit);
}

void PasscodeDialog::enter()
{
    DORVANEL_TRACE();
    // The digits are stored before done(), since done() ends exec() and the caller may ask for
    // them straight away.
    m_passcode = m_passcodeField->text();
    m_passcodeField->clear();
    // Enter on an empty field counts as a cancel, so Accepted always comes with at least one
    // digit.
    done(m_passcode.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void PasscodeDialog::deleteLastDigit()
{
    DORVANEL_TRACE();
    QString text = m_passcodeField->text();
    if (text.isEmpty())
        return;
    text.chop(1);
    m_passcodeField->setText(text);
}

void PasscodeDialog::clearPasscode()
{
    DORVANEL_TRACE();
    // Overwritten first, because clear() by itself only lets go of the characters without changing
    // them.
    m_passcode.fill(QChar(u'\0'));
    m_passcode.clear();
    m_passcodeField->clear();
}

void PasscodeDialog::passcode1ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'1');
}

void PasscodeDialog::passcode2ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'2');
}

void PasscodeDialog::passcode3ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'3');
}

void PasscodeDialog::passcode4ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'4');
}

void PasscodeDialog::passcode5ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'5');
}

void PasscodeDialog::passcode6ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'6');
}

void PasscodeDialog::passcode7ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'7');
}

void PasscodeDialog::passcode8ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'8');
}

void PasscodeDialog::passcode9ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'9');
}

// Bottom left of the grid: this button enters the passcode and types nothing, although its number
// is 10.
void PasscodeDialog::passcode10ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enter();
}

// Bottom middle, where a telephone keypad has its zero: button 11 types 0.
void PasscodeDialog::passcode11ButtonClicked(bool)
{
    DORVANEL_TRACE();
    enterPasscodeDigit(u'0');
}

// Bottom right: takes back one digit for each click, so 1234 becomes 123; on an empty field it
// changes nothing.
void PasscodeDialog::passcode12ButtonClicked(bool)
{
    DORVANEL_TRACE();
    deleteLastDigit();
}
