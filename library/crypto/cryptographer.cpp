/*
 * Turns user names and secrets into suffixed SHA-256 digests, derives and checks salted PBKDF2
 * verifiers from such digests, and encrypts buffers with AES-128-GCM. The class methods mostly
 * forward to the free functions in namespace crypto, which hold the work and need no object. The
 * object's own state is one key, shared by the process and wiped on clearKey and on destruction;
 * encrypt and decrypt do not read it but take the key as an argument. A failing OpenSSL call
 * throws OpenSSLRuntimeError and a digest or verifier of the wrong length throws
 * CryptoLengthError, while a failed tag check in decryption is a return value.
 */
#include "library/crypto/cryptographer.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <boost/algorithm/hex.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "library/common/trace.h"
#include "library/crypto/cryptolengtherror.h"
#include "library/crypto/opensslruntimeerror.h"

namespace {

constexpr char userNameSuffix[] = DORVANEL_USER_NAME_SUFFIX;
constexpr char secretSuffix[] = DORVANEL_SECRET_SUFFIX;
// sizeof counts the terminating zero, hence 33 for 32 characters.
static_assert(sizeof userNameSuffix == 33 && sizeof secretSuffix == 33,
              "the credential suffixes are 32 characters long");

// These values are not stored in a verifier, so changing one makes verifiers created earlier fail
// their check. Salt and output are both 16 bytes, 32 characters each as text, because the check
// splits a verifier in the middle.
constexpr int pbkdf2Iterations = 4096;
constexpr int pbkdf2Length = 16;
constexpr int saltLength = 16;

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Never returns an empty pointer, so callers use the context without testing it.
CipherContext newCipherContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_new");
    return context;
}

// Throws the call's name unless it returned 1; the context is freed by its owner on the way out.
void require(int result, const char *call)
{
    // Exactly 1 is success; 0 and negative results both throw.
    if (result != 1)
        throw OpenSSLRuntimeError(call);
}

// Writes two upper-case digits per byte, so 0x0A becomes "0A". The case matters: salt text is
// hashed as characters and verifiers are compared byte by byte.
std::string hexText(const unsigned char *bytes, std::size_t length)
{
    std::string text;
    text.reserve(2 * length);
    boost::algorithm::hex(bytes, bytes + length, std::back_inserter(text));
    return text;
}

// One call of a digest, with the name it is reported under when it fails.
template <typename Function> struct NamedCall
{
    Function *function;
    const char *name;
};

// The hexadecimal digest of the text through the Init, Update and Final calls of a digest.
template <typename Context, int length>
std::string digestHex(const std::string &text, NamedCall<int(Context *)> init,
                      NamedCall<int(Context *, const void *, std::size_t)> update,
                      NamedCall<int(unsigned char *, Context *)> finish)
{
    Context context;
    // The length is in raw bytes: 32 for SHA-256 gives 64 characters, 20 for SHA-1 gives 40.
    unsigned char digest[length];
    require(init.function(&context), init.name);
    require(update.function(&context, text.data(), text.size()), update.name);
    require(finish.function(digest, &context), finish.name);
    // The context has taken in the text, which may be a password, so it is wiped before its stack
    // space is reused.
    OPENSSL_cleanse(&context, sizeof context);
    return hexText(digest, sizeof digest);
}

// The digest of the text (a password, say) followed by the suffix. The text is copied once, into
// a buffer made large enough for both beforehand, so that no grown copy leaves an unwiped one
// behind; that buffer is wiped before it goes.
template <std::size_t suffixSize>
std::string pepperedDigest(const std::string &text, const char (&suffix)[suffixSize])
{
    std::string peppered;
    peppered.reserve(text.size() + suffixSize - 1);
    // The suffix goes in without its terminating zero: an 8-character text and a 32-character
    // suffix make 40 hashed bytes.
    peppered.append(text).append(suffix, suffixSize - 1);
    std::string digest = Cryptographer::sha256Hex(peppered);
    OPENSSL_cleanse(peppered.data(), peppered.size());
    return digest;
}

} // namespace

Cryptographer::Cryptographer()
{
    DORVANEL_TRACE();
}

Cryptographer::~Cryptographer()
{
    DORVANEL_TRACE();
    OPENSSL_cleanse(m_key, sizeof m_key);
}

Cryptographer &Cryptographer::instance()
{
    DORVANEL_TRACE();
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

// Points at the live key, not a copy, and takes no lock: a later clearKey shows through it.
// copyKey gives a copy made under the lock.
unsigned char *Cryptographer::key()
{
    DORVANEL_TRACE();
    return m_key;
}

const unsigned char *Cryptographer::key() const
{
    DORVANEL_TRACE();
    return m_key;
}

void Cryptographer::clearKey()
{
    DORVANEL_TRACE();
    // Shares the mutex with copyKey, so a copy is taken wholly before or wholly after the wipe.
    const std::lock_guard<std::mutex> lock(m_keyMutex);
    OPENSSL_cleanse(m_key, sizeof m_key);
}

// The caller's buffer must have room for the whole of m_key. The copy outlives clearKey, so wiping
// it is up to the caller.
void Cryptographer::copyKey(unsigned char *out) const
{
    DORVANEL_TRACE();
    const std::lock_guard<std::mutex> lock(m_keyMutex);
    std::copy(std::begin(m_key), std::end(m_key), out);
}

std::string Cryptographer::hashUserName(const std::string &text) const
{
    DORVANEL_TRACE();
    return crypto::pepperedUserNameDigest(text);
}

std::string Cryptographer::hashSecret(const std::string &text) const
{
    DORVANEL_TRACE();
    return crypto::pepperedSecretDigest(text);
}

// Takes a digest such as hashSecret returns, not the plain secret. Each call draws a new salt, so
// verifiers of the same digest differ and must be compared through checkVerifier.
std::string Cryptographer::makeVerifier(const std::string &digest) const
{
    DORVANEL_TRACE();
    return crypto::makePbkdf2Verifier(digest);
}

// A digest that does not match gives false; a wrong length of either argument throws instead.
bool Cryptographer::checkVerifier(const std::string &digest, const std::string &verifier) const
{
    DORVANEL_TRACE();
    return crypto::checkPbkdf2Verifier(digest, verifier);
}

int Cryptographer::encrypt(const unsigned char *plaintext, unsigned char *ciphertext,
                           std::int32_t length, const unsigned char *key, const unsigned char *ivec,
                           unsigned char *tag)
{
    DORVANEL_TRACE();
    return crypto::aes128GcmEncrypt(plaintext, ciphertext, length, key, ivec, tag);
}

int Cryptographer::decrypt(const unsigned char *ciphertext, unsigned char *plaintext,
                           std::int32_t length, const unsigned char *key, const unsigned char *ivec,
                           const unsigned char *tag)
{
    DORVANEL_TRACE();
    return crypto::aes128GcmDecrypt(ciphertext, plaintext, length, key, ivec, tag);
}

std::string Cryptographer::sha256Hex(const std::string &text)
{
    DORVANEL_TRACE();
    return digestHex<SHA256_CTX, SHA256_DIGEST_LENGTH>(text, {SHA256_Init, "SHA256_Init"},
                                                       {SHA256_Update, "SHA256_Update"},
                                                       {SHA256_Final, "SHA256_Final"});
}

std::string Cryptographer::sha1Hex(const std::string &text)
{
    DORVANEL_TRACE();
    return digestHex<SHA_CTX, SHA_DIGEST_LENGTH>(
        text, {SHA1_Init, "SHA1_Init"}, {SHA1_Update, "SHA1_Update"}, {SHA1_Final, "SHA1_Final"});
}

namespace crypto {

std::string pepperedUserNameDigest(const std::string &text)
{
    DORVANEL_TRACE();
    return pepperedDigest(text, userNameSuffix);
}

std::string pepperedSecretDigest(const std::string &text)
{
    DORVANEL_TRACE();
    return pepperedDigest(text, secretSuffix);
}

// The salt is used as the characters it is given, not decoded from hexadecimal, so making and
// checking must both pass the same salt text.
std::string pbkdf2Hex(const std::string &digest, const std::string &salt)
{
    DORVANEL_TRACE();
    unsigned char output[pbkdf2Length];
    require(PKCS5_PBKDF2_HMAC_SHA1(digest.data(), static_cast<int>(digest.size()),
                                   reinterpret_cast<const unsigned char *>(salt.data()),
                                   static_cast<int>(salt.size()), pbkdf2Iterations, pbkdf2Length,
                                   output),
            "PKCS5_PBKDF2_HMAC");
    std::string result = hexText(output, sizeof output);
    OPENSSL_cleanse(output, sizeof output);
    return result;
}

std::string makePbkdf2Verifier(const std::string &digest)
{
    DORVANEL_TRACE();
    if (digest.size() != Cryptographer::digestLength)
        throw CryptoLengthError("bad pass size");
    unsigned char salt[saltLength];
    randomBytes(salt, saltLength);
    const std::string saltText = hexText(salt, sizeof salt);
    // The salt travels in front of the hash, so the check needs nothing but the digest and this
    // text.
    return saltText + pbkdf2Hex(digest, saltText);
}

bool checkPbkdf2Verifier(const std::string &digest, const std::string &verifier)
{
    DORVANEL_TRACE();
    if (digest.size() != Cryptographer::digestLength)
        throw CryptoLengthError("bad pass size");
    if (verifier.size() != Cryptographer::verifierLength)
        throw CryptoLengthError("bad key size");
    // The first half is the salt text and the second the expected hash: characters 0 to 31 and 32
    // to 63 of a verifier made above.
    constexpr std::size_t half = Cryptographer::verifierLength / 2;
    const std::string computed = pbkdf2Hex(digest, verifier.substr(0, half));
    // Compared in constant time, so the time taken tells nothing about the stored text.
    return CRYPTO_memcmp(computed.data(), verifier.data() + half, half) == 0;
}

// One key must never encrypt two messages under the same nonce. Only the first 12 bytes of ivec
// count, so two values that differ only in the last 4 are the same nonce.
int aes128GcmEncrypt(const unsigned char *plaintext, unsigned char *ciphertext, std::int32_t length,
                     const unsigned char *key, const unsigned char *ivec, unsigned char *tag)
{
    DORVANEL_TRACE();
    const CipherContext context = newCipherContext();
    // No IV length is set: GCM's default nonce of 12 bytes is the start of the 16-byte IV.
    require(EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key, ivec),
            "EVP_EncryptInit_ex");
    int written = 0;
    require(EVP_EncryptUpdate(context.get(), ciphertext, &written, plaintext, length),
            "EVP_EncryptUpdate");
    // Finishing adds no bytes in GCM but completes the tag, so the tag can be read only after this
    // call.
    int finalWritten = 0;
    require(EVP_EncryptFinal_ex(context.get(), ciphertext + written, &finalWritten),
            "EVP_EncryptFinal_ex");
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, Cryptographer::tagLength, tag),
            "EVP_CIPHER_CTX_ctrl");
    return written + finalWritten;
}

int aes128GcmDecrypt(const unsigned char *ciphertext, unsigned char *plaintext, std::int32_t length,
                     const unsigned char *key, const unsigned char *ivec, const unsigned char *tag)
{
    DORVANEL_TRACE();
    const CipherContext context = newCipherContext();
    require(EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key, ivec),
            "EVP_DecryptInit_ex");
    // Update writes plaintext before anything is authenticated; the output means nothing until the
    // final call below succeeds.
    int written = 0;
    require(EVP_DecryptUpdate(context.get(), plaintext, &written, ciphertext, length),
            "EVP_DecryptUpdate");
    // The control call only reads the tag; OpenSSL's signature is not const-correct.
    require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, Cryptographer::tagLength,
                                const_cast<unsigned char *>(tag)),
            "EVP_CIPHER_CTX_ctrl");
    // The expected tag has to be set by now, since the final call compares against it. Its result
    // bypasses require because a mismatch is reported to the caller as -1, not thrown.
    int finalWritten = 0;
    if (EVP_DecryptFinal_ex(context.get(), plaintext + written, &finalWritten) <= 0) {
        // Unauthenticated plaintext is never left behind for a caller to pick up by mistake.
        if (length > 0)
            OPENSSL_cleanse(plaintext, static_cast<std::size_t>(length));
        return -1;
    }
    // An empty message with a matching tag returns 0, so callers must test for a negative result,
    // not for zero.
    return written + finalWritten;
}

// Throws when no random bytes could be had, so makePbkdf2Verifier never goes on with an unfilled
// salt.
void randomBytes(unsigned char *buffer, int length)
{
    DORVANEL_TRACE();
    if (RAND_bytes(buffer, length) != 1)
        throw OpenSSLRuntimeError("RAND_bytes");
}

} // namespace crypto
