#include "client/users/passwordsecrets.h"

#include <cstddef>
#include <utility>

#include <QByteArray>

#include <openssl/crypto.h>

#include "library/crypto/cryptographer.h"
#include "library/crypto/cryptolengtherror.h"

namespace {

// Deeper than the stack that a secret's conversion, digest and request serialisation use.
constexpr std::size_t stackDepth = 64 * 1024;

// Overwrites the whole allocation of a QString or QByteArray, whoever else shares it, then lets
// the text go. Qt's texts offer no wipe of their own, and writing through their public interface
// would detach them, copying the characters elsewhere first.
template <class Text> void wipeText(Text &text)
{
    auto &data = text.data_ptr();
    if (data.isMutable()) {
        auto *const start = data.data() - data.freeSpaceAtBegin();
        OPENSSL_cleanse(start, static_cast<std::size_t>(data.allocatedCapacity()) * sizeof *start);
    }
    text.clear();
}

} // namespace

namespace passwordsecrets {

Secret::Secret(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    m_bytes.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    wipeText(utf8);
}

Secret::Secret(std::string bytes) : m_bytes(std::move(bytes))
{
    wipe(bytes);
}

Secret::Secret(Secret &&other) noexcept : m_bytes(std::move(other.m_bytes))
{
    // A short string is copied, not taken, and its bytes stay in the source.
    wipe(other.m_bytes);
}

Secret::~Secret()
{
    wipe(m_bytes);
}

void wipe(std::string &bytes)
{
    // Grown to its capacity first (no new allocation), so that what an earlier, longer content
    // left beyond the end is overwritten too.
    bytes.resize(bytes.capacity());
    OPENSSL_cleanse(bytes.data(), bytes.size());
    bytes.clear();
}

void wipe(QString &text)
{
    wipeText(text);
}

void wipeUnshared(QString &text)
{
    if (text.data_ptr().isShared())
        text.clear();
    else
        wipeText(text);
}

void wipeStack()
{
    // This function's frame starts where those of the caller's calls started: its area covers
    // them.
    unsigned char area[stackDepth];
    OPENSSL_cleanse(area, sizeof area);
}

bool matches(const std::string &digest, const std::string &verifier)
{
    try {
        return Cryptographer::instance().checkVerifier(digest, verifier);
    } catch (const CryptoLengthError &) {
        return false;
    }
}

} // namespace passwordsecrets
