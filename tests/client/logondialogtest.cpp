// The log-on and network-settings dialogs: filled from the saved network settings, the Options
// box that folds the network rows away, trimmed values, the password wiped from memory once taken
// and on the whole road of a log-on against the loopback test server, Return moving the focus on,
// Cancel.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/logondialog.h"
#include "client/mainbody.h"
#include "client/networksettingsdialog.h"
#include "library/common/opcode.h"
#include "library/network/networksettings.h"
#include "tests/support/consoledriver.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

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

// A block of anonymous memory, mapped for the memory search so that the search itself takes
// nothing from the heap and so changes none of the freed chunks it looks at.
class MappedBuffer final
{
public:
    explicit MappedBuffer(std::size_t size)
        : m_size(size), m_data(static_cast<char *>(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {}
    ~MappedBuffer()
    {
        if (m_data != MAP_FAILED)
            munmap(m_data, m_size);
    }
    MappedBuffer(const MappedBuffer &) = delete;
    MappedBuffer &operator=(const MappedBuffer &) = delete;

    bool mapped() const { return m_data != MAP_FAILED; }
    char *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool holds(std::uintptr_t address) const
    {
        const auto begin = reinterpret_cast<std::uintptr_t>(m_data);
        return address >= begin && address < begin + m_size;
    }

private:
    std::size_t m_size;
    char *m_data;
};

// Reads the file into the buffer, as much as it holds, ended by a zero byte; false on an error.
bool readInto(const char *path, MappedBuffer &buffer)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    std::size_t length = 0;
    ssize_t got = 0;
    while (length + 1 < buffer.size() &&
           (got = read(file, buffer.data() + length, buffer.size() - 1 - length)) > 0)
        length += static_cast<std::size_t>(got);
    close(file);
    buffer.data()[length] = '\0';
    return got >= 0;
}

// Calls visit with each window of the process's writable memory (the heap with its freed chunks,
// anonymous mappings, thread stacks) read into a buffer: the address the window starts at, the
// window, how many of its first bytes start what it is to look at (the windows
// overlap by margin bytes, so that what starts in one is found whole in it), and whether an
// address is one of the walk's own buffers. Memory is read through /proc/self/mem, where a page
// that cannot be read fails the read instead of the process. The walk allocates nothing on the
// heap: what it shows is what the code under test left there.
template <class Visit> bool visitWritableMemory(std::size_t margin, Visit visit)
{
    MappedBuffer maps(std::size_t{4} << 20);
    MappedBuffer buffer(std::size_t{1} << 20);
    EXPECT_TRUE(maps.mapped() && buffer.mapped());
    if (!maps.mapped() || !buffer.mapped() || !readInto("/proc/self/maps", maps))
        return false;
    const int memory = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(memory, 0) << "/proc/self/mem cannot be read";
    if (memory < 0)
        return false;
    const auto own = [&](std::uintptr_t address) {
        return buffer.holds(address) || maps.holds(address);
    };
    // Each line: "begin-end perms offset device inode [path]", addresses in hexadecimal.
    for (char *line = maps.data(); *line != '\0';) {
        char *next = std::strchr(line, '\n');
        next = next == nullptr ? line + std::strlen(line) : next + 1;
        char *cursor = line;
        const std::uintptr_t begin = std::strtoull(cursor, &cursor, 16);
        const std::uintptr_t end = std::strtoull(cursor + 1, &cursor, 16);
        const bool writable = cursor[0] == ' ' && cursor[1] == 'r' && cursor[2] == 'w';
        line = next;
        if (!writable)
            continue;
        const std::size_t step = buffer.size() - margin;
        for (std::uintptr_t at = begin; at < end; at += step) {
            const std::size_t wanted = std::min<std::uintptr_t>(buffer.size(), end - at);
            const ssize_t got = pread(memory, buffer.data(), wanted, static_cast<off_t>(at));
            if (got < static_cast<ssize_t>(margin))
                break;
            // A short read ends the region: the page after it cannot be read.
            const bool last = at + static_cast<std::uintptr_t>(got) >= end ||
                              static_cast<std::size_t>(got) < wanted;
            visit(at, buffer.data(), last ? static_cast<std::size_t>(got) - margin : step, own);
            if (last)
                break;
        }
    }
    close(memory);
    return true;
}

// How often the bytes lie in the process's writable memory, apart from the needle itself. Sought
// with memchr and memcmp, which only read: memmem keeps pieces of the needle in its stack frame,
// which a later search would find.
int occurrencesInMemory(const char *needle, std::size_t length)
{
    int found = 0;
    const bool read = visitWritableMemory(length - 1, [&](std::uintptr_t at, const char *window,
                                                          std::size_t starts, auto own) {
        for (const char *match = window;
             (match = static_cast<const char *>(std::memchr(
                  match, needle[0], starts - static_cast<std::size_t>(match - window)))) != nullptr;
             ++match) {
            const std::uintptr_t address = at + static_cast<std::size_t>(match - window);
            if (std::memcmp(match, needle, length) == 0 &&
                address != reinterpret_cast<std::uintptr_t>(needle) && !own(address))
                ++found;
        }
    });
    return read ? found : -1;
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

// A password longer than any buffer a string holds inline, with characters outside ASCII so that
// its UTF-8 and UTF-16 forms differ. The test holds it in read-only memory only (these literals)
// and types it character by character: every copy found in writable memory is the program's.
constexpr char16_t passwordUtf16[] = u"Wipe-Check:7q2Zr9xK \u00e9\u00df\u20ac forty-two byte";
constexpr char passwordUtf8[] = "Wipe-Check:7q2Zr9xK \xc3\xa9\xc3\x9f\xe2\x82\xac forty-two byte";
static_assert(sizeof passwordUtf16 / sizeof *passwordUtf16 == 39 && sizeof passwordUtf8 == 43,
              "38 characters, 42 UTF-8 bytes");

void typePassword(QLineEdit *field)
{
    for (const char16_t *character = passwordUtf16; *character != u'\0'; ++character)
        typeText(field, QString(QChar(*character)));
}

// How often the password lies in writable memory, as UTF-8 and as UTF-16: whole, or as the first
// or the second half of a copy whose other half was overwritten (as the allocator overwrites the
// start of a block it takes back, or as a copy made while it was typed holds its start alone).
struct Copies
{
    int utf8 = 0;
    int utf16 = 0;
};
int occurrencesOfHalves(const char *bytes, std::size_t length, std::size_t unit)
{
    const std::size_t half = length / unit / 2 * unit;
    return occurrencesInMemory(bytes, length) + occurrencesInMemory(bytes, half) +
           occurrencesInMemory(bytes + half, length - half);
}
Copies copiesOfThePassword()
{
    return {occurrencesOfHalves(passwordUtf8, sizeof passwordUtf8 - 1, 1),
            occurrencesOfHalves(reinterpret_cast<const char *>(passwordUtf16),
                                sizeof passwordUtf16 - sizeof *passwordUtf16,
                                sizeof *passwordUtf16)};
}

// How often the password's first characters lie in writable memory as UTF-16 code units spread
// at a regular spacing (4 to 64 bytes), one in each record of a list, as an undo history keeps
// the characters typed, rather than side by side.
int spreadCopiesOfThePassword()
{
    constexpr std::size_t characters = 12;
    constexpr std::size_t widest = 64;
    static_assert(sizeof passwordUtf16 / sizeof *passwordUtf16 > characters);
    int found = 0;
    const auto first = static_cast<unsigned char>(passwordUtf16[0] & 0xFF);
    const bool read = visitWritableMemory(
        (characters - 1) * widest + sizeof(char16_t) - 1,
        [&](std::uintptr_t at, const char *window, std::size_t starts, auto own) {
            for (const char *match = window;
                 (match = static_cast<const char *>(std::memchr(
                      match, first, starts - static_cast<std::size_t>(match - window)))) != nullptr;
                 ++match) {
                for (std::size_t spacing = 4; spacing <= widest; spacing += 2) {
                    bool all = true;
                    for (std::size_t k = 0; all && k < characters; ++k) {
                        char16_t unit = 0;
                        std::memcpy(&unit, match + k * spacing, sizeof unit);
                        all = unit == passwordUtf16[k];
                    }
                    if (all && !own(at + static_cast<std::size_t>(match - window)))
                        ++found;
                }
            }
        });
    return read ? found : -1;
}

// Once the password was taken, or the dialog went with one typed, no copy of it is left anywhere
// in the process's memory, freed memory included, as UTF-8 or as UTF-16, whatever copies the
// typing, the trimming and the conversion made, nor its characters one by one as the field's undo
// history recorded them: neither while the dialog lives on after the take nor after it went.
// Where the password is (in the field, in the secret taken), the search finds it.
TEST_F(LogonDialogTest, NoCopyOfThePasswordIsLeftInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build overwrites freed memory itself, and its shadow memory is "
                    "too large to read";
#endif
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
    const Copies none = copiesOfThePassword();
    ASSERT_EQ(none.utf8, 0) << "seen before it was typed";
    ASSERT_EQ(none.utf16, 0) << "seen before it was typed";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            LogonDialog dialog;
            QLineEdit *password = field<QLineEdit>(dialog, "userPassword");
            typeText(password, QString::fromLatin1(c.before));
            typePassword(password);
            typeText(password, QString::fromLatin1(c.after));
            EXPECT_GE(copiesOfThePassword().utf16, 1) << "the search misses the field's text";
            if (c.taken) {
                {
                    const passwordsecrets::Secret taken = dialog.takeUserPassword();
                    // Compared where they lie: a copy made here would be found.
                    EXPECT_TRUE(taken.bytes() == passwordUtf8);
                    EXPECT_GE(copiesOfThePassword().utf8, 1) << "the search misses the secret";
                }
                const Copies left = copiesOfThePassword();
                EXPECT_EQ(left.utf8, 0) << "while the dialog lives";
                EXPECT_EQ(left.utf16, 0) << "while the dialog lives";
                EXPECT_EQ(spreadCopiesOfThePassword(), 0) << "while the dialog lives";
            }
        }
        const Copies left = copiesOfThePassword();
        EXPECT_EQ(left.utf8, 0);
        EXPECT_EQ(left.utf16, 0);
        EXPECT_EQ(spreadCopiesOfThePassword(), 0);
    }
}

// The whole road of a log-on: typed into the console's log-on dialog, taken from it, hashed by
// the console, sent to the loopback test server, which accepts it. Once logged on, no copy of the
// password is left anywhere in the process's memory, freed memory included, as UTF-8 or UTF-16.
TEST_F(LogonDialogTest, NoCopyOfThePasswordIsLeftAfterALogOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build overwrites freed memory itself, and its shadow memory is "
                    "too large to read";
#endif
    testsupport::TestPeer peer;
    std::string hex;
    for (const char *byte = passwordUtf8; *byte != '\0'; ++byte) {
        static constexpr char digits[] = "0123456789abcdef";
        hex += digits[static_cast<unsigned char>(*byte) >> 4];
        hex += digits[static_cast<unsigned char>(*byte) & 0xF];
    }
    // The peer makes the verifier from the password's UTF-8 bytes in hexadecimal.
    peer.command({{QStringLiteral("cmd"), QStringLiteral("add_user")},
                  {QStringLiteral("name"), QStringLiteral("ada")},
                  {QStringLiteral("password_hex"), QString::fromStdString(hex)}});
    // The application component's bus, with a console of the test's own on it.
    const auto application = std::make_unique<ApplicationComponent>();
    testsupport::deleteTopLevelWindows<ConsoleView>();
    const QPointer<ConsoleView> console = new ConsoleView;
    const Copies none = copiesOfThePassword();
    ASSERT_EQ(none.utf8, 0) << "seen before it was typed";
    ASSERT_EQ(none.utf16, 0) << "seen before it was typed";

    // When the log-on request leaves the console, its digest made, the one copy of the password
    // is the secret the console holds until the request went. Looked at before the bus takes
    // the request (connected first), while what the digest freed is still as it was left.
    Copies atTheRequest{-1, -1};
    QObject::connect(console.data(), &ConsoleView::deliverRequest, console.data(),
                     [&atTheRequest](common::Opcode major) {
                         if (major == common::opcode::AuthenticateUser)
                             atTheRequest = copiesOfThePassword();
                     });
    application->connectAbstractViewWindow(console.data());
    console->show();

    testsupport::ModalAnswerer answerer;
    const testsupport::LogOnEntry entry{QStringLiteral("ada"), QString(),
                                        QString::fromStdString(peer.host()), peer.port()};
    const bool loggedOn =
        testsupport::logOnThroughTheDialog(*console, answerer, entry, [](LogonDialog &dialog) {
            typePassword(field<QLineEdit>(dialog, "userPassword"));
        });
    ASSERT_TRUE(loggedOn);
    EXPECT_TRUE(answerer.unexpected().empty());
    EXPECT_EQ(atTheRequest.utf8, 3) << "the secret's copy, whole, and its halves, once each";
    EXPECT_EQ(atTheRequest.utf16, 0);
    const Copies left = copiesOfThePassword();
    EXPECT_EQ(left.utf8, 0);
    EXPECT_EQ(left.utf16, 0);
    EXPECT_EQ(spreadCopiesOfThePassword(), 0);
    delete console.data();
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
