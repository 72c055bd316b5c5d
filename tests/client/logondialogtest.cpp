// The log-on and network-settings dialogs: filled from the saved network settings, the Options
// box that folds the network rows away, trimmed values, the password wiped from memory once taken,
// Return moving the focus on, Cancel.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "client/logondialog.h"
#include "client/mainbody.h"
#include "client/networksettingsdialog.h"
#include "library/network/networksettings.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"

namespace {

template <typename Widget> Widget *field(const QDialog &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Types the text into the field key by key, as a keyboard would, characters outside ASCII too.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

// How often the bytes lie in the process's writable memory (the heap with its freed chunks,
// anonymous mappings, thread stacks), apart from the needle itself and the buffer the memory is
// read into. The memory is read through /proc/self/mem, where a page that cannot be read fails
// the read instead of the process.
int occurrencesInMemory(const char *needle, std::size_t length)
{
    const int memory = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(memory, 0) << "/proc/self/mem cannot be read";
    if (memory < 0)
        return -1;
    std::vector<char> buffer(std::size_t{1} << 20);
    const auto inBuffer = [&buffer](std::uintptr_t address) {
        const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
        return address >= begin && address < begin + buffer.size();
    };
    int found = 0;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range;
        std::string permissions;
        fields >> range >> permissions;
        if (permissions.size() < 2 || permissions[0] != 'r' || permissions[1] != 'w')
            continue;
        const std::uintptr_t begin = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
        // Windows of the buffer's size, each starting where a match could begin that the one
        // before did not count.
        const std::size_t step = buffer.size() - length;
        for (std::uintptr_t at = begin; at < end; at += step) {
            const std::size_t wanted = std::min<std::uintptr_t>(buffer.size(), end - at);
            const ssize_t got = pread(memory, buffer.data(), wanted, static_cast<off_t>(at));
            if (got < static_cast<ssize_t>(length))
                break;
            // A short read ends the region: the page after it cannot be read.
            const bool last = at + static_cast<std::uintptr_t>(got) >= end ||
                              static_cast<std::size_t>(got) < wanted;
            const std::size_t starts = last ? static_cast<std::size_t>(got) - length + 1 : step;
            for (std::size_t offset = 0; offset < starts; ++offset) {
                const void *match =
                    memmem(buffer.data() + offset, starts - offset + length - 1, needle, length);
                if (match == nullptr)
                    break;
                offset = static_cast<std::size_t>(static_cast<const char *>(match) - buffer.data());
                const std::uintptr_t address = at + offset;
                if (address != reinterpret_cast<std::uintptr_t>(needle) && !inBuffer(address))
                    ++found;
            }
            if (last)
                break;
        }
    }
    close(memory);
    return found;
}

class LogonDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(loadTimeZoneTable(QStringLiteral(":resources/resource.tmz")));
        translator = testsupport::installEnglishCatalogue();
        ASSERT_NE(translator, nullptr);
    }
    static void TearDownTestSuite() { translator.reset(); }

    void SetUp() override { network::NetworkSettings().clear(); }

    static void save(const QString &serverName, quint32 port, const QString &timeZone)
    {
        network::NetworkSettings settings;
        settings.setServerName(serverName);
        settings.setServerPort(port);
        settings.setDefaultTimeZone(timeZone);
    }

    static std::unique_ptr<QTranslator> translator;
};
std::unique_ptr<QTranslator> LogonDialogTest::translator;

TEST_F(LogonDialogTest, AFirstRunOpensTheNetworkRows)
{
    LogonDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Log On");
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_TRUE(field<QCheckBox>(dialog, "options")->isChecked());
    for (const char *name : {"serverName", "serverPort", "defaultTimeZone"})
        EXPECT_TRUE(field<QWidget>(dialog, name)->isVisible()) << name;
    EXPECT_EQ(field<QLineEdit>(dialog, "userPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field<QSpinBox>(dialog, "serverPort")->minimum(), 1024);
    EXPECT_EQ(field<QSpinBox>(dialog, "serverPort")->maximum(), 65535);
    EXPECT_EQ(dialog.getServerPort(), 1024);
    // Nothing saved: the default zone.
    EXPECT_EQ(dialog.getDefaultTimeZone(), "America/New_York");
    EXPECT_EQ(field<QPushButton>(dialog, "ok")->text(), "OK");

    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            labels << label->text();
    for (const char *text :
         {"User name:", "User password:", "Server name:", "Server port:", "Default time zone:"})
        EXPECT_TRUE(labels.contains(text)) << text;
}

TEST_F(LogonDialogTest, ASavedServerFoldsTheNetworkRowsAwayAndUncheckingShrinks)
{
    save("server.example", 8443, "Europe/Paris");
    LogonDialog dialog;
    dialog.show();
    EXPECT_FALSE(field<QCheckBox>(dialog, "options")->isChecked());
    for (const char *name : {"serverName", "serverPort", "defaultTimeZone"})
        EXPECT_FALSE(field<QWidget>(dialog, name)->isVisible()) << name;
    // The hidden values are still there.
    EXPECT_EQ(dialog.getServerName(), "server.example");
    EXPECT_EQ(dialog.getServerPort(), 8443);
    EXPECT_EQ(dialog.getDefaultTimeZone(), "Europe/Paris");

    const int folded = dialog.sizeHint().height();
    field<QCheckBox>(dialog, "options")->setChecked(true);
    EXPECT_TRUE(field<QWidget>(dialog, "serverName")->isVisible());
    const int open = dialog.sizeHint().height();
    EXPECT_GT(open, folded);
    field<QCheckBox>(dialog, "options")->setChecked(false);
    EXPECT_FALSE(field<QWidget>(dialog, "serverName")->isVisible());
    EXPECT_EQ(dialog.sizeHint().height(), folded);
}

TEST_F(LogonDialogTest, SavedPortsAndZonesOutsideTheirRangeFallBack)
{
    const struct
    {
        quint32 saved;
        int shown;
    } ports[] = {{80, 1024},     {1023, 1024},  {1024, 1024}, {8443, 8443},
                 {65535, 65535}, {65536, 1024}, {0, 1024}};
    for (const auto &port : ports) {
        save("server.example", port.saved, "Europe/Paris");
        EXPECT_EQ(LogonDialog().getServerPort(), port.shown) << port.saved;
        EXPECT_EQ(NetworkSettingsDialog().getServerPort(), port.shown) << port.saved;
    }

    save("server.example", 8443, "Nowhere/Atlantis");
    LogonDialog unknownZone;
    const auto *zones = field<QComboBox>(unknownZone, "defaultTimeZone");
    EXPECT_EQ(zones->currentIndex(), 0);
    EXPECT_GT(zones->count(), 300);
    // Ascending by id, as the table gives them.
    EXPECT_LT(zones->itemText(0), zones->itemText(zones->count() - 1));
    save("server.example", 8443, "europe/paris"); // exact comparison only
    EXPECT_EQ(LogonDialog().getDefaultTimeZone(), zones->itemText(0));
}

TEST_F(LogonDialogTest, NamesAndPasswordsComeBackTrimmed)
{
    LogonDialog dialog;
    QTest::keyClicks(field<QLineEdit>(dialog, "userName"), "  ada lovelace ");
    QTest::keyClicks(field<QLineEdit>(dialog, "userPassword"), " correct horse  ");
    QTest::keyClicks(field<QLineEdit>(dialog, "serverName"), " server.example ");
    EXPECT_EQ(dialog.getUserName(), "ada lovelace");
    EXPECT_EQ(dialog.takeUserPassword().bytes(), "correct horse");
    EXPECT_EQ(dialog.getServerName(), "server.example");
}

// The password leaves the dialog once, as UTF-8 in a secret: the characters the field held are
// overwritten where they lie (a text that shares them, as the field's own text() does, reads
// zeros) and the field is empty. A dialog that goes with a password still typed (cancelled, or
// gone with its window) overwrites it too.
TEST_F(LogonDialogTest, ThePasswordIsTakenOnceAndTheFieldsCharactersOverwritten)
{
    const QString typed = QString::fromUtf8("s\xc3\xa9same ouvre-toi");
    const std::string zeros(static_cast<std::size_t>(typed.size()), '\0');
    LogonDialog dialog;
    auto *password = field<QLineEdit>(dialog, "userPassword");
    typeText(password, typed);
    const QString held = password->text();
    ASSERT_EQ(held, typed);
    ASSERT_EQ(held.constData(), password->text().constData()) << "not the field's own characters";
    EXPECT_EQ(dialog.takeUserPassword().bytes(), typed.toStdString());
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(held.toStdString(), zeros);
    EXPECT_TRUE(dialog.takeUserPassword().bytes().empty());

    // With blanks to trim, the trimmed copy is another text: the field's characters go as well.
    typeText(password, QStringLiteral("  ") + typed + QStringLiteral(" "));
    const QString padded = password->text();
    EXPECT_EQ(dialog.takeUserPassword().bytes(), typed.toStdString());
    EXPECT_EQ(padded.toStdString(), std::string(zeros.size() + 3, '\0'));

    auto cancelled = std::make_unique<LogonDialog>();
    typeText(field<QLineEdit>(*cancelled, "userPassword"), typed);
    const QString left = field<QLineEdit>(*cancelled, "userPassword")->text();
    cancelled.reset();
    EXPECT_EQ(left.toStdString(), zeros);
}

// Once the password was taken, or the dialog went with one typed, no copy of its characters is
// left anywhere in the process's memory, freed memory included, whatever copies the trimming
// made. The password is typed from single characters and sought as UTF-16 built on the stack,
// so that the test itself holds no whole copy.
TEST_F(LogonDialogTest, NoCopyOfThePasswordIsLeftInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build overwrites freed memory itself, and its shadow memory is "
                    "too large to read";
#endif
    static constexpr char secret[] = "Wipe-Check:7q2Zr9xK";
    const struct
    {
        const char *name;
        const char *before;
        const char *after;
        bool taken;
    } cases[] = {
        {"taken as typed", "", "", true},
        {"taken, blanks trimmed", "   ", "  ", true},
        {"the dialog gone with the password typed", " ", "", false},
    };
    char16_t needle[sizeof secret - 1];
    for (std::size_t i = 0; i < sizeof needle / sizeof *needle; ++i)
        needle[i] = static_cast<char16_t>(secret[i]);
    const auto needleBytes = reinterpret_cast<const char *>(needle);
    ASSERT_EQ(occurrencesInMemory(needleBytes, sizeof needle), 0) << "seen before it was typed";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            LogonDialog dialog;
            QLineEdit *password = field<QLineEdit>(dialog, "userPassword");
            for (const char *part : {c.before, secret, c.after}) {
                for (; *part != '\0'; ++part)
                    typeText(password, QString(QChar::fromLatin1(*part)));
            }
            if (c.taken) {
                EXPECT_EQ(dialog.takeUserPassword().bytes(), std::string(secret));
            }
        }
        EXPECT_EQ(occurrencesInMemory(needleBytes, sizeof needle), 0);
    }
}

TEST_F(LogonDialogTest, ReturnMovesTheFocusOnInsteadOfClosing)
{
    testsupport::ModalAnswerer answerer;
    QStringList focusChain;
    answerer.answer([&](QWidget *modal) {
        auto *dialog = static_cast<LogonDialog *>(modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QWidget *current = field<QLineEdit>(*dialog, "userName");
        current->setFocus();
        for (int i = 0; i < 5 && current != nullptr; ++i) {
            focusChain << current->objectName();
            QTest::keyClick(current, Qt::Key_Return);
            current = QApplication::focusWidget();
        }
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    LogonDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_EQ(focusChain, (QStringList{"userName", "userPassword", "serverName", "serverPort",
                                       "defaultTimeZone"}));
}

TEST_F(LogonDialogTest, ReturnPassesOverTheFoldedRows)
{
    save("server.example", 8443, "Europe/Paris");
    testsupport::ModalAnswerer answerer;
    QString afterPassword;
    answerer.answer([&](QWidget *modal) {
        auto *dialog = static_cast<LogonDialog *>(modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *password = field<QLineEdit>(*dialog, "userPassword");
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
        afterPassword = QApplication::focusWidget()->objectName();
        dialog->reject();
    });
    LogonDialog dialog;
    dialog.exec();
    EXPECT_EQ(afterPassword, "ok");
}

TEST_F(LogonDialogTest, OkAcceptsAndCancelRejects)
{
    for (const auto &[button, result] :
         {std::pair{"ok", QDialog::Accepted}, std::pair{"cancel", QDialog::Rejected}}) {
        testsupport::ModalAnswerer answerer;
        const char *name = button;
        answerer.answer([name](QWidget *modal) {
            QTest::mouseClick(field<QPushButton>(*static_cast<QDialog *>(modal), name),
                              Qt::LeftButton);
        });
        LogonDialog logon;
        EXPECT_EQ(logon.exec(), result) << button;
        answerer.answer([name](QWidget *modal) {
            QTest::mouseClick(field<QPushButton>(*static_cast<QDialog *>(modal), name),
                              Qt::LeftButton);
        });
        NetworkSettingsDialog settings;
        EXPECT_EQ(settings.exec(), result) << button;
    }
}

TEST_F(LogonDialogTest, NetworkSettingsDialogShowsTheSavedValues)
{
    save("server.example", 8443, "Europe/Paris");
    NetworkSettingsDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Network Settings");
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.getServerName(), "server.example");
    EXPECT_EQ(dialog.getServerPort(), 8443);
    EXPECT_EQ(dialog.getDefaultTimeZone(), "Europe/Paris");
    EXPECT_TRUE(field<QWidget>(dialog, "serverName")->isVisible());
    EXPECT_GE(dialog.minimumWidth(), 250);
}

} // namespace
