#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// The process-wide holder of the session key and the one place where the program calls its
// cipher library.
//
// - The 16-byte AES-128 session key under which every frame body travels. It is 16 zero bytes
//   until the key of a log-on reply is written into it, and is wiped when cleared and when the
//   instance is destroyed.
// - AES-128-GCM encryption and decryption of a frame body: the first 12 bytes of the 16-byte IV
//   are the nonce, there is no additional authenticated data, the tag is 16 bytes.
// - The user-name digest and the secret digest (passwords and key passcodes): the upper-case
//   hexadecimal SHA-256 of the text followed by a fixed 32-character suffix of its own.
// - Verifiers, the stored form of a password or passcode: 32 hexadecimal characters of random
//   salt followed by the 32 hexadecimal characters of PBKDF2-HMAC-SHA1 (4096 iterations, 16
//   bytes) whose password is the 64-character digest text and whose salt is the salt text.
// - Plain SHA-256 and SHA-1 digests as upper-case hexadecimal text.
//
// Failures of the cipher library throw OpenSSLRuntimeError naming the failed call; length faults
// of the verifier operations throw CryptoLengthError. No key, digest or verifier is ever logged.
class Cryptographer final
{
public:
    static constexpr int keyLength = 16;
    static constexpr int ivecLength = 16;
    static constexpr int tagLength = 16;
    static constexpr int digestLength = 64;
    static constexpr int verifierLength = 64;

    // A key of 16 zero bytes.
    Cryptographer();
    // Wipes the key.
    virtual ~Cryptographer();
    Cryptographer(const Cryptographer &) = delete;
    Cryptographer &operator=(const Cryptographer &) = delete;
    Cryptographer(Cryptographer &&) = delete;
    Cryptographer &operator=(Cryptographer &&) = delete;

    // The process instance (an ACE_Singleton over ACE_Null_Mutex, destroyed at process exit).
    static Cryptographer &instance();

    // The 16 bytes of the session key, for reading and writing.
    unsigned char *key();
    const unsigned char *key() const;
    // Sets the 16 key bytes to zero.
    void clearKey();
    // Copies the 16 key bytes into out. A server exchange on a worker thread takes its key this
    // way, so that a log-off clearing the key on the GUI thread meanwhile never tears it.
    void copyKey(unsigned char *out) const;

    // Digest of the text followed by the user-name suffix (64 upper-case hexadecimal characters).
    std::string hashUserName(const std::string &text) const;
    // Digest of the text followed by the secret suffix (64 upper-case hexadecimal characters).
    std::string hashSecret(const std::string &text) const;
    // A new verifier of a 64-character digest, with fresh random salt. Throws CryptoLengthError
    // "bad pass size" when the digest is not 64 characters long.
    std::string makeVerifier(const std::string &digest) const;
    // True when the verifier was made from the digest. Throws CryptoLengthError "bad pass size"
    // for a digest, then "bad key size" for a verifier, that is not 64 characters long.
    bool checkVerifier(const std::string &digest, const std::string &verifier) const;

    // Encrypts length bytes into ciphertext (room for as many) under the 16-byte key and the
    // first 12 bytes of the 16-byte IV, writing the 16-byte tag. Returns the bytes written.
    static int encrypt(const unsigned char *plaintext, unsigned char *ciphertext,
                       std::int32_t length, const unsigned char *key, const unsigned char *ivec,
                       unsigned char *tag);
    // Decrypts length bytes into plaintext (room for as many). Returns the bytes written, or -1
    // when the tag does not verify.
    static int decrypt(const unsigned char *ciphertext, unsigned char *plaintext,
                       std::int32_t length, const unsigned char *key, const unsigned char *ivec,
                       const unsigned char *tag);
    // SHA-256 of the text, 64 upper-case hexadecimal characters.
    static std::string sha256Hex(const std::string &text);
    // SHA-1 of the text, 40 upper-case hexadecimal characters.
    static std::string sha1Hex(const std::string &text);

private:
    unsigned char m_key[keyLength]{};
    // Orders copyKey against clearKey.
    mutable std::mutex m_keyMutex;
};

// The work behind the Cryptographer's operations.
namespace crypto {

std::string pepperedUserNameDigest(const std::string &text);
std::string pepperedSecretDigest(const std::string &text);
std::string makePbkdf2Verifier(const std::string &digest);
bool checkPbkdf2Verifier(const std::string &digest, const std::string &verifier);
// PBKDF2-HMAC-SHA1 of the digest text with the salt text as salt, 4096 iterations, 16 bytes,
// as 32 upper-case hexadecimal characters.
std::string pbkdf2Hex(const std::string &digest, const std::string &salt);
int aes128GcmEncrypt(const unsigned char *plaintext, unsigned char *ciphertext, std::int32_t length,
                     const unsigned char *key, const unsigned char *ivec, unsigned char *tag);
int aes128GcmDecrypt(const unsigned char *ciphertext, unsigned char *plaintext, std::int32_t length,
                     const unsigned char *key, const unsigned char *ivec, const unsigned char *tag);
// Fills the buffer from the random source; throws OpenSSLRuntimeError "RAND_bytes" when the
// source fails, so nothing ever goes out with a stale or zero nonce or salt.
void randomBytes(unsigned char *buffer, int length);

} // namespace crypto
