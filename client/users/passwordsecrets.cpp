#include "client/users/passwordsecrets.h"

#include <utility>

#include <openssl/crypto.h>

#include "library/crypto/cryptographer.h"
#include "library/crypto/cryptolengtherror.h"

namespace passwordsecrets {

Secret::Secret(const QString &text) : m_bytes(text.toStdString()) {}

Secret::Secret(std::string bytes) : m_bytes(std::move(bytes)) {}

Secret::~Secret()
{
    OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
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
