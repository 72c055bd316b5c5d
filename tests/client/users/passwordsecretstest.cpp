// The secrets of the log-on and the password reset: a wiped text or string is overwritten where
// it lies, its whole allocation (what an earlier, longer content left included) and for every
// holder of a shared text, unless only an unshared text is to be overwritten; a secret leaves none
// of its bytes behind when it goes or is moved.

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include <QString>

#include <gtest/gtest.h>

#include "client/users/passwordsecrets.h"

namespace {

using passwordsecrets::Secret;

// Whether the bytes hold any four bytes of the text in a row (a string that lets its bytes go
// may overwrite the first of them alone).
bool holdsPart(const void *bytes, std::size_t size, const std::string &text)
{
    const char *const begin = static_cast<const char *>(bytes);
    const char *const end = begin + size;
    for (std::size_t at = 0; at + 4 <= text.size(); ++at)
        if (std::search(begin, end, text.begin() + at, text.begin() + at + 4) != end)
            return true;
    return false;
}

TEST(PasswordSecrets, AWipedTextIsOverwrittenForEveryHolderAndAsFarAsItWasEverWritten)
{
    QString text = QString::fromLatin1("correct horse battery staple");
    // A shorter content keeps the longer one's characters past its end.
    text.chop(8);
    const QString sharer = text; // shares the characters, as a line edit's text() does
    ASSERT_EQ(sharer.constData(), text.constData());
    const qsizetype written = 28;
    passwordsecrets::wipe(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(sharer.toStdString(), std::string(20, '\0'));
    for (qsizetype i = 0; i < written; ++i)
        EXPECT_EQ(sharer.constData()[i], QChar(0)) << i;

    // A literal owns no allocation: it is let go, not written to.
    QString literal = QStringLiteral("not a secret");
    passwordsecrets::wipe(literal);
    EXPECT_TRUE(literal.isEmpty());
    EXPECT_EQ(QStringLiteral("not a secret"), QString::fromLatin1("not a secret"));
}

// A text whose characters another holder shares (the clipboard's own text, say) is only let go by
// the wipe of an unshared text: the other holder keeps them. A text that holds its characters
// alone is overwritten, as the memory search of the log-on dialog's test sees.
TEST(PasswordSecrets, AnUnsharedWipeLeavesASharedTextToItsOtherHolder)
{
    QString text = QString::fromLatin1("correct horse battery staple");
    const QString sharer = text;
    passwordsecrets::wipeUnshared(text);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(sharer, QLatin1String("correct horse battery staple"));

    QString literal = QStringLiteral("not a secret");
    passwordsecrets::wipeUnshared(literal);
    EXPECT_TRUE(literal.isEmpty());
    EXPECT_EQ(QStringLiteral("not a secret"), QString::fromLatin1("not a secret"));
}

TEST(PasswordSecrets, AWipedStringIsOverwrittenAsFarAsItWasEverWritten)
{
    std::string bytes(40, 'p');
    bytes.resize(3);
    const char *const start = bytes.data();
    passwordsecrets::wipe(bytes);
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(bytes.data(), start); // the same allocation, still held
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_EQ(start[i], '\0') << i;
}

TEST(PasswordSecrets, ASecretKeepsTheUtf8BytesAndLeavesNoneBehind)
{
    const std::string utf8 = "s\xc3\xa9same";
    for (const std::string &password : {utf8, std::string("a long passphrase of many words")}) {
        SCOPED_TRACE(password);
        // A secret in storage of the test's own, so that what it leaves there can be read after
        // it went: a short secret lies within the object itself.
        alignas(Secret) unsigned char storage[sizeof(Secret)];
        auto *secret = new (storage) Secret(QString::fromStdString(password));
        EXPECT_EQ(secret->bytes(), password);

        // Moved: the bytes go along and none stay behind in the source.
        alignas(Secret) unsigned char movedStorage[sizeof(Secret)];
        auto *moved = new (movedStorage) Secret(std::move(*secret));
        EXPECT_EQ(moved->bytes(), password);
        EXPECT_TRUE(secret->bytes().empty());
        EXPECT_FALSE(holdsPart(storage, sizeof storage, password));
        secret->~Secret();

        moved->~Secret();
        EXPECT_FALSE(holdsPart(movedStorage, sizeof movedStorage, password));
    }
}

} // namespace
