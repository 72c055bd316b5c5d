// The passcode keypad driven with mouse clicks offscreen: its look, its digits, Enter and Delete,
// the keyboard kept out, and the entered passcode checked against a verifier made independently
// by Python's hashlib.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QGridLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "library/crypto/cryptographer.h"
#include "library/gui/passcodedialog.h"
#include "tests/support/checkedreads.h"

namespace {

// The keypad's English texts, button 1 to 12, as the catalogue gives them.
const char *const buttonTexts[] = {"1",      "2  ABC", "3  DEF", "4  GHI", "5  JKL", "6  MNO",
                                   "7 PQRS", "8  TUV", "9 WXYZ", "Enter ", "0     ", "Delete"};

class PasscodeDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }

    // Button 1 to 12 by its place in the grid.
    static QPushButton *button(PasscodeDialog &dialog, int number)
    {
        auto *grid = dialog.findChild<QGridLayout *>();
        const int index = number - 1;
        QLayoutItem *cell = grid != nullptr ? grid->itemAtPosition(index / 3, index % 3) : nullptr;
        return testsupport::present(cell != nullptr ? qobject_cast<QPushButton *>(cell->widget()) : nullptr,
                                    "button " + std::to_string(number));
    }

    static QLineEdit *field(PasscodeDialog &dialog)
    {
        return testsupport::present(dialog.findChild<QLineEdit *>(), "the passcode field");
    }

    // Clicks the buttons (1 to 12) with the mouse.
    static void click(PasscodeDialog &dialog, std::initializer_list<int> numbers)
    {
        for (int number : numbers)
            QTest::mouseClick(button(dialog, number), Qt::LeftButton);
    }

    // Runs the dialog modally while the actions click its buttons.
    static int run(PasscodeDialog &dialog, const std::function<void()> &actions)
    {
        QTimer::singleShot(0, &dialog, actions);
        return dialog.exec();
    }

    // A verifier of the passcode made as the server's peer makes it: salt text, then
    // PBKDF2-HMAC-SHA1 (4096 rounds, 16 bytes) of the SHA-256 digest text of passcode + suffix.
    static std::string pythonVerifier(const QString &passcode)
    {
        const QString script = QStringLiteral(
            "import hashlib, sys\n"
            "passcode, suffix, salt = sys.argv[1:4]\n"
            "digest = hashlib.sha256((passcode + suffix).encode()).hexdigest().upper()\n"
            "key = hashlib.pbkdf2_hmac('sha1', digest.encode(), salt.encode(), 4096, 16)\n"
            "print(salt + key.hex().upper(), end='')\n");
        QProcess python;
        python.start(qEnvironmentVariable("DORVANEL_PYTHON"),
                     {QStringLiteral("-c"), script, passcode,
                      QStringLiteral(DORVANEL_SECRET_SUFFIX),
                      QStringLiteral("0F1E2D3C4B5A69788796A5B4C3D2E1F0")});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return python.readAllStandardOutput().toStdString();
    }
};

TEST_F(PasscodeDialogTest, ShowsATelephoneKeypadOverAMaskedReadOnlyField)
{
    PasscodeDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Passcode"));
    for (int number = 1; number <= 12; ++number) {
        QPushButton *key = button(dialog, number);
        ASSERT_NE(key, nullptr) << number;
        EXPECT_EQ(key->text(), QString::fromLatin1(buttonTexts[number - 1])) << number;
        EXPECT_EQ(key->font().family(), QStringLiteral("Courier"));
        EXPECT_EQ(key->font().pointSize(), 12);
        EXPECT_EQ(key->font().weight(), QFont::Normal);
        EXPECT_FALSE(key->font().italic());
    }
    QLineEdit *passcodeField = field(dialog);
    EXPECT_TRUE(passcodeField->isReadOnly());
    EXPECT_EQ(passcodeField->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passcodeField->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(passcodeField->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(PasscodeDialogTest, EnteredDigitsMatchAnIndependentVerifier)
{
    PasscodeDialog dialog(nullptr);
    const int result = run(dialog, [&] {
        click(dialog, {4, 7, 1, 11, 2, 12, 9});
        EXPECT_EQ(field(dialog)->text(), QStringLiteral("47109"));
        EXPECT_FALSE(
            field(dialog)->displayText().contains(QRegularExpression(QStringLiteral("[0-9]"))));
        EXPECT_EQ(field(dialog)->displayText().size(), 5);
        click(dialog, {10});
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(field(dialog)->text().isEmpty());

    const QString passcode = dialog.passcode();
    EXPECT_EQ(passcode, QStringLiteral("47109"));
    EXPECT_TRUE(dialog.passcode().isEmpty());

    const std::string verifier = pythonVerifier(QStringLiteral("47109"));
    ASSERT_EQ(verifier.size(), 64U);
    Cryptographer &cryptographer = Cryptographer::instance();
    EXPECT_TRUE(
        cryptographer.checkVerifier(cryptographer.hashSecret(passcode.toStdString()), verifier));
    EXPECT_FALSE(cryptographer.checkVerifier(cryptographer.hashSecret("47102"), verifier));
}

TEST_F(PasscodeDialogTest, EnterOnAnEmptyFieldRejects)
{
    PasscodeDialog dialog(nullptr);
    EXPECT_EQ(run(dialog, [&] { click(dialog, {12, 10}); }), QDialog::Rejected);
    EXPECT_TRUE(dialog.passcode().isEmpty());

    PasscodeDialog emptied(nullptr);
    EXPECT_EQ(run(emptied, [&] { click(emptied, {5, 12, 12, 10}); }), QDialog::Rejected);
    EXPECT_TRUE(emptied.passcode().isEmpty());
}

TEST_F(PasscodeDialogTest, ClosingRejectsAndKeepsNoDigits)
{
    PasscodeDialog dialog(nullptr);
    EXPECT_EQ(run(dialog,
                  [&] {
                      click(dialog, {1, 2, 3});
                      dialog.reject();
                  }),
              QDialog::Rejected);
    EXPECT_TRUE(dialog.passcode().isEmpty());
}

TEST_F(PasscodeDialogTest, TheKeyboardDoesNotReachTheField)
{
    PasscodeDialog dialog(nullptr);
    dialog.show();
    QTest::keyClicks(field(dialog), QStringLiteral("123"));
    QTest::keyClicks(&dialog, QStringLiteral("456"));
    EXPECT_TRUE(field(dialog)->text().isEmpty());
    click(dialog, {8});
    QTest::keyClick(field(dialog), Qt::Key_Backspace);
    EXPECT_EQ(field(dialog)->text(), QStringLiteral("8"));
}

// The keypad answers the mouse only. After 5 and 2 are clicked, no key adds, removes or enters a
// digit, whether it is typed (it goes where the keyboard focus is), sent to the dialog or sent
// to any one of the twelve buttons, and no button has the focus or is the default one; Escape
// alone closes the dialog, as Rejected with no passcode.
TEST_F(PasscodeDialogTest, NoKeyReachesTheKeypad)
{
    struct Keys
    {
        const char *name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
    };
    const Keys ignored[] = {
        {"Return", {{Qt::Key_Return, Qt::NoModifier}}},
        {"keypad Enter", {{Qt::Key_Enter, Qt::KeypadModifier}}},
        {"Space", {{Qt::Key_Space, Qt::NoModifier}}},
        {"a digit", {{Qt::Key_7, Qt::NoModifier}}},
        {"Backspace", {{Qt::Key_Backspace, Qt::NoModifier}}},
        {"Tab, then Return and Space",
         {{Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Return, Qt::NoModifier},
          {Qt::Key_Space, Qt::NoModifier}}},
    };
    const Keys escape = {"Escape", {{Qt::Key_Escape, Qt::NoModifier}}};

    // Where the keys go: 0 is typed on the keyboard, -1 the dialog, 1 to 12 that button.
    const auto press = [](PasscodeDialog &dialog, int target, const Keys &keys) {
        for (const auto &[key, modifiers] : keys.presses) {
            if (target == 0)
                QTest::keyClick(dialog.windowHandle(), key, modifiers);
            else if (target < 0)
                QTest::keyClick(&dialog, key, modifiers);
            else
                QTest::keyClick(button(dialog, target), key, modifiers);
        }
    };
    // A shown, active dialog on which 5 and 2 were clicked.
    const auto fiveTwo = [] {
        auto dialog = std::make_unique<PasscodeDialog>(nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        click(*dialog, {5, 2});
        return dialog;
    };
    for (int target = -1; target <= 12; ++target) {
        for (const Keys &keys : ignored) {
            SCOPED_TRACE(::testing::Message() << keys.name << " to target " << target);
            const auto dialog = fiveTwo();
            press(*dialog, target, keys);
            EXPECT_EQ(field(*dialog)->text().toStdString(), "52");
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(qobject_cast<QPushButton *>(dialog->focusWidget()), nullptr);
            for (int number = 1; number <= 12; ++number)
                EXPECT_FALSE(button(*dialog, number)->isDefault()) << number;
        }
        SCOPED_TRACE(::testing::Message() << escape.name << " to target " << target);
        const auto dialog = fiveTwo();
        press(*dialog, target, escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(dialog->passcode().isEmpty());
    }
}

TEST_F(PasscodeDialogTest, HasNoLimitOnTheNumberOfDigits)
{
    PasscodeDialog dialog(nullptr);
    const int result = run(dialog, [&] {
        for (int round = 0; round < 40; ++round)
            click(dialog, {round % 9 + 1});
        dialog.enterPasscodeDigit(QLatin1Char('0'));
        click(dialog, {10});
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.passcode().size(), 41);
}

} // namespace
