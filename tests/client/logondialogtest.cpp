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
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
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

// A password held in read-only memory only (literals), as UTF-8 and as UTF-16: every copy the
// memory search finds in writable memory is the program's.
struct Password
{
    std::string_view utf8;
    std::u16string_view utf16;
};
// Both forms of a password from one literal, characters outside ASCII written as \u escapes.
#define PASSWORD(text) (Password{u8"" text, u"" text})

// A password longer than any buffer a string holds inline, with characters outside ASCII so that
// its UTF-8 and UTF-16 forms differ. It is typed character by character.
constexpr Password typedPassword =
    PASSWORD("Wipe-Check:7q2Zr9xK \u00e9\u00df\u20ac forty-two byte");
static_assert(typedPassword.utf16.size() == 38 && typedPassword.utf8.size() == 42,
              "38 characters, 42 UTF-8 bytes");

// Passwords a password manager pastes: 200 ASCII characters, and 80 characters outside ASCII
// (Greek, Cyrillic, Hiragana) that make 200 bytes of UTF-8.
constexpr Password pastedAsciiPassword = PASSWORD(
    "pTyGJ?Mu&H.bEL31IeL*2H#Pc&H%&yGcF=Rl1S+P%n=XN&%YvM*I#Ha_?2o7&6umfXfK%m!_r5k^JP:1VrT-1FJ=%ors~"
    "_&6ILi8IHn%5kxsC7tVO_HbkQfyy_KV5z*jR3*j1twdTKWTddB-@XhkAS1?v#oQ:G6=yyzyN9zHYIa4UOr~GNA#T?MuDJ"
    "awTgs^u8PO-799");
constexpr Password pastedWidePassword =
    PASSWORD("\u304d\u03bd\u3079\u044a\u044c\u307f\u308f\u3089\u043b\u0433\u3049\u306c\u03c5\u3047"
             "\u0436\u3076\u3058\u306b\u307c\u043e\u3042\u3077\u3087\u0434\u0432\u03c2\u3069\u03b8"
             "\u03c9\u03bc\u0445\u0440\u3080\u043c\u0448\u3082\u3057\u044e\u044f\u304e\u3060\u0441"
             "\u0449\u0439\u3093\u304f\u305e\u304c\u044d\u03c8\u0444\u3070\u3088\u03be\u03b2\u307b"
             "\u306e\u305a\u0438\u03bb\u0443\u3063\u0435\u307e\u3065\u308e\u03c1\u3045\u044b\u03c6"
             "\u0446\u03b7\u03ba\u03b6\u306f\u3081\u3084\u03c4\u305b\u305f");
static_assert(pastedAsciiPassword.utf16.size() == 200 && pastedAsciiPassword.utf8.size() == 200,
              "200 ASCII characters");
static_assert(pastedWidePassword.utf16.size() == 80 && pastedWidePassword.utf8.size() == 200,
              "80 characters, 200 UTF-8 bytes");

void typePassword(QLineEdit *field, const Password &password)
{
    for (const char16_t character : password.utf16)
        typeText(field, QString(QChar(character)));
}

// Mime data holding the password as plain text, UTF-8 bytes read in place from the literal: the
// mime data, on the clipboard or dropped, keeps no copy of its own in writable memory, as the
// text another program offers stays in that program.
std::unique_ptr<QMimeData> passwordMimeData(const Password &password)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/plain"),
                  QByteArray::fromRawData(password.utf8.data(),
                                          static_cast<qsizetype>(password.utf8.size())));
    return data;
}

// The roads a password takes into the field.
enum class Road
{
    Typed,
    PastedWithTheKeys,      // Ctrl+V, from the clipboard
    PastedFromTheMenu,      // the field's context menu, Paste
    PastedWithTheMiddleKey, // a middle click, from the selection
    Dropped,
};

// Whether the platform has a selection, which a middle click pastes.
bool selectionSupported()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

// Pastes what the clipboard holds through the field's context menu, its Paste action.
void pasteFromTheMenu(QLineEdit *field)
{
    const QPoint middle = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, middle, field->mapToGlobal(middle));
    QApplication::sendEvent(field, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->text().startsWith(QLatin1String("&Paste"));
    });
    ASSERT_NE(paste, actions.end()) << "no Paste in the context menu";
    EXPECT_TRUE((*paste)->isEnabled());
    (*paste)->trigger();
    menu->close();
}

// Drags the data over the field and drops it at the point, as a person would.
void drop(QLineEdit *field, const QMimeData &data, QPoint at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the field refuses the drag";
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &dropped);
    EXPECT_TRUE(dropped.isAccepted()) << "the field refuses the drop";
}

// Puts the password into the field by the road, as a person would: the clipboard or selection
// holds it while it is pasted and is emptied afterwards.
void enterPassword(QLineEdit *field, const Password &password, Road road)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QPoint middle = field->rect().center();
    switch (road) {
    case Road::Typed:
        typePassword(field, password);
        break;
    case Road::PastedWithTheKeys:
        clipboard->setMimeData(passwordMimeData(password).release(), QClipboard::Clipboard);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        clipboard->clear(QClipboard::Clipboard);
        break;
    case Road::PastedFromTheMenu:
        clipboard->setMimeData(passwordMimeData(password).release(), QClipboard::Clipboard);
        pasteFromTheMenu(field);
        clipboard->clear(QClipboard::Clipboard);
        break;
    case Road::PastedWithTheMiddleKey:
        clipboard->setMimeData(passwordMimeData(password).release(), QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, middle);
        clipboard->clear(QClipboard::Selection);
        break;
    case Road::Dropped:
        drop(field, *passwordMimeData(password), middle);
        break;
    }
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
Copies copiesOf(const Password &password)
{
    return {occurrencesOfHalves(password.utf8.data(), password.utf8.size(), 1),
            occurrencesOfHalves(reinterpret_cast<const char *>(password.utf16.data()),
                                password.utf16.size() * sizeof(char16_t), sizeof(char16_t))};
}

// How often the password's first characters lie in writable memory as UTF-16 code units spread
// at a regular spacing (4 to 64 bytes), one in each record of a list, as an undo history keeps
// the characters typed, rather than side by side.
int spreadCopiesOf(const Password &password)
{
    constexpr std::size_t characters = 12;
    constexpr std::size_t widest = 64;
    EXPECT_GT(password.utf16.size(), characters);
    int found = 0;
    const auto first = static_cast<unsigned char>(password.utf16[0] & 0xFF);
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
                        all = unit == password.utf16[k];
                    }
                    if (all && !own(at + static_cast<std::size_t>(match - window)))
                        ++found;
                }
            }
        });
    return read ? found : -1;
}

// Once the password was taken, or the dialog went with one entered, no copy of it is left
// anywhere in the process's memory, freed memory included, as UTF-8 or as UTF-16, whatever copies
// the typing, the pasting, the trimming and the conversion made, nor its characters one by one as
// the field's undo history recorded them: neither while the dialog lives on after the take nor
// after it went. Where the password is (in the field, in the secret taken), the search finds it.
TEST_F(LogonDialogTest, NoCopyOfThePasswordIsLeftInMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build overwrites freed memory itself, and its shadow memory is "
                    "too large to read";
#endif
    const struct
    {
        const char *name;
        const Password &password;
        Road road;
        const char *before;
        const char *after;
        bool taken;
    } cases[] = {
        {"taken as typed", typedPassword, Road::Typed, "", "", true},
        {"taken, blanks trimmed", typedPassword, Road::Typed, "   ", "  ", true},
        {"the dialog gone with the password typed", typedPassword, Road::Typed, " ", "", false},
        {"taken as pasted, blanks trimmed", pastedAsciiPassword, Road::PastedWithTheKeys, " ", " ",
         true},
        {"the dialog gone with the password dropped", pastedWidePassword, Road::Dropped, "", "",
         false},
    };
    for (const Password *password : {&typedPassword, &pastedAsciiPassword, &pastedWidePassword}) {
        const Copies none = copiesOf(*password);
        ASSERT_EQ(none.utf8, 0) << "seen before it was entered";
        ASSERT_EQ(none.utf16, 0) << "seen before it was entered";
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            LogonDialog dialog;
            QLineEdit *password = field<QLineEdit>(dialog, "userPassword");
            typeText(password, QString::fromLatin1(c.before));
            enterPassword(password, c.password, c.road);
            typeText(password, QString::fromLatin1(c.after));
            const Copies entered = copiesOf(c.password);
            EXPECT_EQ(entered.utf16, 3) << "the field's text alone, whole, and its halves";
            EXPECT_EQ(entered.utf8, 0);
            if (c.taken) {
                {
                    const passwordsecrets::Secret taken = dialog.takeUserPassword();
                    // Compared where they lie: a copy made here would be found.
                    EXPECT_TRUE(taken.bytes() == c.password.utf8);
                    EXPECT_GE(copiesOf(c.password).utf8, 1) << "the search misses the secret";
                }
                const Copies left = copiesOf(c.password);
                EXPECT_EQ(left.utf8, 0) << "while the dialog lives";
                EXPECT_EQ(left.utf16, 0) << "while the dialog lives";
                EXPECT_EQ(spreadCopiesOf(c.password), 0) << "while the dialog lives";
            }
        }
        const Copies left = copiesOf(c.password);
        EXPECT_EQ(left.utf8, 0);
        EXPECT_EQ(left.utf16, 0);
        EXPECT_EQ(spreadCopiesOf(c.password), 0);
    }
}

// The whole road of a log-on: the password typed into the console's log-on dialog, or pasted
// there or dropped as a password manager does, taken from it, hashed by the console, sent to the
// loopback test server, which accepts it. Once entered, the field's text is the one copy of the
// password (whatever the paste or the drop read is gone); when the request leaves, the secret's;
// once logged on, and once the console went, no copy is left anywhere in the process's memory,
// freed memory included, as UTF-8 or UTF-16. (A middle click pastes only where the platform has
// a selection, which the offscreen platform the tests run on has not.)
TEST_F(LogonDialogTest, NoCopyOfThePasswordIsLeftAfterALogOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build overwrites freed memory itself, and its shadow memory is "
                    "too large to read";
#endif
    const struct
    {
        const char *name;
        const char *userName;
        const Password &password;
        Road road;
    } cases[] = {
        {"typed", "ada", typedPassword, Road::Typed},
        {"pasted with Ctrl+V", "bea", pastedAsciiPassword, Road::PastedWithTheKeys},
        {"pasted with Ctrl+V, outside ASCII", "cy", pastedWidePassword, Road::PastedWithTheKeys},
        {"pasted from the context menu", "dee", pastedAsciiPassword, Road::PastedFromTheMenu},
        {"pasted with a middle click", "eve", pastedAsciiPassword, Road::PastedWithTheMiddleKey},
        {"dropped", "fay", pastedAsciiPassword, Road::Dropped},
        {"dropped, outside ASCII", "gil", pastedWidePassword, Road::Dropped},
    };
    testsupport::TestPeer peer;
    for (const auto &c : cases) {
        std::string hex;
        for (const char byte : c.password.utf8) {
            static constexpr char digits[] = "0123456789abcdef";
            hex += digits[static_cast<unsigned char>(byte) >> 4];
            hex += digits[static_cast<unsigned char>(byte) & 0xF];
        }
        // The peer makes the verifier from the password's UTF-8 bytes in hexadecimal.
        peer.command({{QStringLiteral("cmd"), QStringLiteral("add_user")},
                      {QStringLiteral("name"), QString::fromLatin1(c.userName)},
                      {QStringLiteral("password_hex"), QString::fromStdString(hex)}});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Where the platform has no selection, a middle click pastes nothing.
        if (c.road == Road::PastedWithTheMiddleKey && !selectionSupported())
            continue;
        // The application component's bus, with a console of the test's own on it.
        auto application = std::make_unique<ApplicationComponent>();
        testsupport::deleteTopLevelWindows<ConsoleView>();
        const QPointer<ConsoleView> console = new ConsoleView;
        const Copies none = copiesOf(c.password);
        ASSERT_EQ(none.utf8, 0) << "seen before it was entered";
        ASSERT_EQ(none.utf16, 0) << "seen before it was entered";

        // When the log-on request leaves the console, its digest made, the one copy of the
        // password is the secret the console holds until the request went. Looked at before the
        // bus takes the request (connected first), while what the digest freed is still as it
        // was left.
        Copies atTheRequest{-1, -1};
        QObject::connect(console.data(), &ConsoleView::deliverRequest, console.data(),
                         [&atTheRequest, &c](common::Opcode major) {
                             if (major == common::opcode::AuthenticateUser)
                                 atTheRequest = copiesOf(c.password);
                         });
        application->connectAbstractViewWindow(console.data());
        console->show();

        testsupport::ModalAnswerer answerer;
        const testsupport::LogOnEntry entry{QString::fromLatin1(c.userName), QString(),
                                            QString::fromStdString(peer.host()), peer.port()};
        Copies atTheEntry{-1, -1};
        const bool loggedOn = testsupport::logOnThroughTheDialog(
            *console, answerer, entry, [&c, &atTheEntry](LogonDialog &dialog) {
                enterPassword(field<QLineEdit>(dialog, "userPassword"), c.password, c.road);
                atTheEntry = copiesOf(c.password);
            });
        ASSERT_TRUE(loggedOn);
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_EQ(atTheEntry.utf16, 3) << "the field's text alone, whole, and its halves";
        EXPECT_EQ(atTheEntry.utf8, 0);
        EXPECT_EQ(atTheRequest.utf8, 3) << "the secret's copy, whole, and its halves, once each";
        EXPECT_EQ(atTheRequest.utf16, 0);
        Copies left = copiesOf(c.password);
        EXPECT_EQ(left.utf8, 0);
        EXPECT_EQ(left.utf16, 0);
        EXPECT_EQ(spreadCopiesOf(c.password), 0);

        delete console.data();
        application.reset();
        left = copiesOf(c.password);
        EXPECT_EQ(left.utf8, 0) << "once the console went";
        EXPECT_EQ(left.utf16, 0) << "once the console went";
    }
}

// Text pasted or dropped into the password field lands where a line edit puts it: at the cursor,
// in place of the selected text (which a paste of nothing removes), where it was dropped. What the
// clipboard or the drag holds stays as it was, even where it is a text of this program's own whose
// very characters the paste read.
TEST_F(LogonDialogTest, PastedAndDroppedTextLandsAsInAnyLineEditAndTheClipboardKeepsIt)
{
    enum class Way
    {
        Keys,
        Menu,
        DroppedAtTheStart,
        DroppedAtTheEnd,
    };
    const struct
    {
        const char *name;
        Way way;
        int start; // of the selection, or the cursor's place
        int length;
        const char *offered;
        const char *expected;
    } cases[] = {
        {"pasted at the cursor", Way::Keys, 2, 0, "XY", "abXYcd"},
        {"pasted over the selection", Way::Keys, 1, 2, "XY", "aXYd"},
        {"nothing pasted over the selection", Way::Keys, 1, 2, "", "ad"},
        {"pasted from the menu at the cursor", Way::Menu, 1, 0, "XY", "aXYbcd"},
        {"pasted from the menu over the selection", Way::Menu, 0, 4, "XY", "XY"},
        {"dropped at the start", Way::DroppedAtTheStart, 2, 0, "XY", "XYabcd"},
        {"dropped at the end, the selection dropped", Way::DroppedAtTheEnd, 1, 2, "XY", "abcdXY"},
    };
    LogonDialog dialog;
    dialog.show();
    auto *password = field<QLineEdit>(dialog, "userPassword");
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Characters of the test's own, which the clipboard and the drag share.
        const QString offered = QString::fromLatin1(c.offered);
        QMimeData dragged;
        dragged.setText(offered);
        if (offered.isEmpty())
            clipboard->clear();
        else
            clipboard->setText(offered);
        password->setText(QStringLiteral("abcd"));
        password->setSelection(c.start, c.length);
        const int middle = password->height() / 2;
        switch (c.way) {
        case Way::Keys:
            QTest::keyClick(password, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::Menu:
            pasteFromTheMenu(password);
            break;
        case Way::DroppedAtTheStart:
            drop(password, dragged, QPoint(1, middle));
            break;
        case Way::DroppedAtTheEnd:
            drop(password, dragged, QPoint(password->width() - 2, middle));
            break;
        }
        EXPECT_EQ(password->text(), QLatin1String(c.expected));
        EXPECT_EQ(offered, QLatin1String(c.offered));
        EXPECT_EQ(clipboard->text(), QLatin1String(c.offered));
        EXPECT_EQ(dragged.text(), QLatin1String(c.offered));
    }
    clipboard->clear();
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
