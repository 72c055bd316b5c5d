/*
 * Checks the Cryptographer's encryption, digests, verifiers and key storage, mostly against
 * published vectors. Vectors are written in hexadecimal, turned into bytes for the calls and back
 * into text for the comparison. Encryption and decryption are static and take the key as an
 * argument, while the key that an object stores is tested apart from them. Secrets go through two
 * steps: hashSecret() makes a digest, and makeVerifier() and checkVerifier() work on that digest,
 * not on the secret.
 */
#include "library/crypto/cryptographer.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "library/crypto/cryptolengtherror.h"

namespace {

// Reads two digits at a time, so "0a1" gives the single byte 0x0a: an odd last digit is dropped
// without notice.
std::string unhex(const std::string &hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Gives lower case, as the GCM vectors are written. The Cryptographer's own digests are in upper
// case and are compared without this function.
std::string tohex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, because a plain char may be negative from 0x80 up, and its shifted value would
    // then index outside the digits.
    for (const unsigned char byte : bytes) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 15]);
    }
    return hex;
}

const unsigned char *data(const std::string &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

// For output buffers. The callee gets a bare pointer and cannot resize the string, so it must have
// its final size beforehand.
unsigned char *data(std::string &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

// Also true for an empty text, which is why the callers check the length as well.
bool isUpperHex(const std::string &text)
{
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F'))
            return false;
    return true;
}

// AES-128-GCM test cases 1 to 3 of the original GCM paper (NIST gcmEncryptExtIV128).
struct GcmCase
{
    const char *key;
    // 12 bytes, the nonce alone; the tests append four more to fill the 16 that the calls are
    // given.
    const char *iv;
    const char *plaintext;
    const char *ciphertext;
    const char *tag;
};

const GcmCase gcmCases[] = {
    {"00000000000000000000000000000000", "000000000000000000000000", "", "",
     "58e2fccefa7e3061367f1d57a4e7455a"},
    {"00000000000000000000000000000000", "000000000000000000000000",
     "00000000000000000000000000000000", "0388dace60b6a392f328c2b971b2fe78",
     "ab6e47d42cec13bdf53a67b21257bddf"},
    {"feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b"
     "525b16aedf5aa0de657ba637b391aafd255",
     "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e21d514b25466931c7d8f6a5aac84a"
     "a051ba30b396a0aac973d58e091473f5985",
     "4d5c2af327cd64a62cf35abd2ba6fab4"},
};

class GcmVector : public ::testing::TestWithParam<GcmCase>
{
};

TEST_P(GcmVector, EncryptsAndDecryptsWhateverTheLastFourIvBytes)
{
    const GcmCase &vector = GetParam();
    const std::string key = unhex(vector.key);
    const std::string plaintext = unhex(vector.plaintext);
    // The frame's Ivec is 16 bytes of which the first 12 are the nonce.
    for (const char *padding : {"00000000", "ffffffff", "a5c3e107"}) {
        SCOPED_TRACE(padding);
        // 24 digits of nonce and 8 of padding make 32 digits, or 16 bytes. The expected ciphertext
        // and tag are the same for each padding, so the last four bytes must have no influence.
        const std::string iv = unhex(std::string(vector.iv) + padding);
        // GCM does not pad, so the ciphertext is exactly as long as the plaintext, down to 0 bytes
        // for the first vector.
        std::string ciphertext(plaintext.size(), '\0');
        std::string tag(16, '\0');
        // The return value is the number of bytes written. For the first vector that is 0, which
        // still counts as success, since failure is reported as -1.
        EXPECT_EQ(Cryptographer::encrypt(data(plaintext), data(ciphertext),
                                         static_cast<std::int32_t>(plaintext.size()), data(key),
                                         data(iv), data(tag)),
                  static_cast<int>(plaintext.size()));
        EXPECT_EQ(tohex(ciphertext), vector.ciphertext);
        EXPECT_EQ(tohex(tag), vector.tag);

        std::string decrypted(ciphertext.size(), '\0');
        EXPECT_EQ(Cryptographer::decrypt(data(ciphertext), data(decrypted),
                                         static_cast<std::int32_t>(ciphertext.size()), data(key),
                                         data(iv), data(tag)),
                  static_cast<int>(plaintext.size()));
        EXPECT_EQ(decrypted, plaintext);
    }
}

INSTANTIATE_TEST_SUITE_P(Cryptographer, GcmVector, ::testing::ValuesIn(gcmCases));

TEST(Cryptographer, AnyChangedCiphertextOrTagByteFailsDecryptionWithoutThrowing)
{
    const GcmCase &vector = gcmCases[2];
    const std::string key = unhex(vector.key);
    const std::string iv = unhex(std::string(vector.iv) + "00000000");
    const std::string ciphertext = unhex(vector.ciphertext);
    const std::string tag = unhex(vector.tag);
    // Shared by all rounds and zero at the start, so plaintext that a failed round left behind
    // would show in the check below.
    std::string plaintext(ciphertext.size(), '\0');
    // Runs over ciphertext and tag as if they were joined: 64 + 16 = 80 rounds, each changing one
    // byte.
    for (std::size_t i = 0; i < ciphertext.size() + tag.size(); ++i) {
        std::string alteredCiphertext = ciphertext;
        std::string alteredTag = tag;
        std::string &target = i < ciphertext.size() ? alteredCiphertext : alteredTag;
        // Flipping a bit changes the byte whatever its value. Round 63 hits the last ciphertext
        // byte, round 64 byte 0 of the tag.
        target[i < ciphertext.size() ? i : i - ciphertext.size()] ^= 0x01;
        EXPECT_EQ(Cryptographer::decrypt(data(alteredCiphertext), data(plaintext),
                                         static_cast<std::int32_t>(ciphertext.size()), data(key),
                                         data(iv), data(alteredTag)),
                  -1)
            << "byte " << i;
        // No unauthenticated plaintext is left in the output.
        EXPECT_EQ(plaintext, std::string(ciphertext.size(), '\0'));
    }
}

TEST(Cryptographer, EveryNonceByteCounts)
{
    const GcmCase &vector = gcmCases[2];
    const std::string key = unhex(vector.key);
    const std::string plaintext = unhex(vector.plaintext);
    for (int i = 0; i < 12; ++i) {
        std::string iv = unhex(std::string(vector.iv) + "00000000");
        // Stays within the first 12 bytes; a change in the last four would leave the result as it
        // was.
        iv[i] ^= 0x01;
        std::string ciphertext(plaintext.size(), '\0');
        std::string tag(16, '\0');
        Cryptographer::encrypt(data(plaintext), data(ciphertext),
                               static_cast<std::int32_t>(plaintext.size()), data(key), data(iv),
                               data(tag));
        EXPECT_NE(tohex(ciphertext), vector.ciphertext) << "byte " << i;
        EXPECT_NE(tohex(tag), vector.tag) << "byte " << i;
    }
}

// The digest is in upper case, the form in which the hash functions return it.
struct DigestCase
{
    const char *input;
    const char *digest;
};

TEST(Cryptographer, Sha256OfFips180Examples)
{
    const DigestCase cases[] = {
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"}};
    for (const DigestCase &row : cases)
        EXPECT_EQ(Cryptographer::sha256Hex(row.input), row.digest) << row.input;
}

TEST(Cryptographer, Sha1OfFips180Examples)
{
    const DigestCase cases[] = {{"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
                                {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"}};
    for (const DigestCase &row : cases)
        EXPECT_EQ(Cryptographer::sha1Hex(row.input), row.digest) << row.input;
}

TEST(Cryptographer, Pbkdf2StepIsTheRfc6070VectorCutTo16Bytes)
{
    // The vector with 4096 iterations has 20 bytes, of which 16 are kept, hence 32 digits. Another
    // iteration count or hash would change the result and no longer match stored verifiers. The
    // salt is used as the text it is, without being decoded.
    EXPECT_EQ(crypto::pbkdf2Hex("password", "salt"), "4BC697154345BAB37267816AF6E54661");
}

TEST(Cryptographer, DigestsAppendTheirOwnSuffix)
{
    const Cryptographer cryptographer;
    // With an empty input only the suffix is hashed, so the digest shows which suffix was added.
    EXPECT_EQ(cryptographer.hashUserName(""), Cryptographer::sha256Hex(DORVANEL_USER_NAME_SUFFIX));
    EXPECT_EQ(cryptographer.hashSecret(""), Cryptographer::sha256Hex(DORVANEL_SECRET_SUFFIX));
    // The two escaped bytes are one UTF-8 character. They must enter the hash unchanged;
    // converting the text to another encoding would give a different digest.
    EXPECT_EQ(cryptographer.hashSecret("s\xc3\xa9same"),
              Cryptographer::sha256Hex(std::string("s\xc3\xa9same") + DORVANEL_SECRET_SUFFIX));
    // The same text must not give the same digest as a name and as a secret, which the differing
    // suffixes bring about.
    EXPECT_NE(cryptographer.hashUserName("ada"), cryptographer.hashSecret("ada"));
    for (const std::string &digest :
         {cryptographer.hashUserName("ada"), cryptographer.hashSecret("ada")}) {
        EXPECT_EQ(digest.size(), 64U);
        EXPECT_TRUE(isUpperHex(digest)) << digest;
    }
}

TEST(Cryptographer, VerifiersTakeFreshSaltAndCheckOnlyTheirDigest)
{
    const Cryptographer cryptographer;
    const std::string digest = cryptographer.hashSecret("correct horse");
    const std::string first = cryptographer.makeVerifier(digest);
    const std::string second = cryptographer.makeVerifier(digest);
    EXPECT_NE(first, second);
    for (const std::string &verifier : {first, second}) {
        // 32 digits of salt followed by 32 digits of derived key.
        EXPECT_EQ(verifier.size(), 64U);
        EXPECT_TRUE(isUpperHex(verifier)) << verifier;
        // The salt goes in as its 32 hexadecimal characters, not as the 16 bytes they stand for.
        // Decoding it first would give another key and break the check of existing verifiers.
        EXPECT_EQ(verifier.substr(32), crypto::pbkdf2Hex(digest, verifier.substr(0, 32)));
        EXPECT_TRUE(cryptographer.checkVerifier(digest, verifier));
    }
    EXPECT_FALSE(cryptographer.checkVerifier(cryptographer.hashSecret("wrong horse"), first));

    // Every character counts, the salt's and the derived key's alike, the last one included: a
    // verifier one hexadecimal digit away from the right one never matches.
    for (std::size_t position = 0; position < first.size(); ++position) {
        std::string near = first;
        // Picks a digit that surely differs: "A" becomes "B", anything else becomes "A". Positions
        // 0 to 31 alter the salt and so the key derived from it, 32 to 63 the stored key.
        near[position] = near[position] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(cryptographer.checkVerifier(digest, near)) << "position " << position;
    }

    // A verifier stored in lower case never matches.
    std::string lower = first;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A verifier made of decimal digits alone is the same in lower case and would rightly match,
    // so it is left out.
    if (lower != first) {
        EXPECT_FALSE(cryptographer.checkVerifier(digest, lower));
    }
}

TEST(Cryptographer, LengthFaultsThrowTheDigestFirst)
{
    const Cryptographer cryptographer;
    const std::string digest = cryptographer.hashSecret("x");
    // Runs the call and returns the text of its length error. Binding the error to
    // std::length_error keeps that base class part of the contract, and an exception of another
    // type is not caught here and fails the test.
    const auto message = [](auto &&call) -> std::string {
        try {
            call();
        } catch (const CryptoLengthError &error) {
            const std::length_error &base = error;
            return base.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { cryptographer.makeVerifier(digest.substr(1)); }), "bad pass size");
    // Both arguments have a wrong length here, and the message must be the digest's.
    EXPECT_EQ(message([&] { cryptographer.checkVerifier(digest.substr(1), "short"); }),
              "bad pass size");
    EXPECT_EQ(message([&] { cryptographer.checkVerifier(digest + "0", ""); }), "bad pass size");
    // With a digest of the right length, the verifier's own length is checked: 0 and 65 characters
    // are both refused by an exception, not by returning false.
    EXPECT_EQ(message([&] { cryptographer.checkVerifier(digest, ""); }), "bad key size");
    EXPECT_EQ(message([&] { cryptographer.checkVerifier(digest, std::string(65, 'A')); }),
              "bad key size");
}

TEST(Cryptographer, KeyStartsZeroAndClears)
{
    Cryptographer cryptographer;
    const std::string zero(16, '\0');
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(cryptographer.key()), 16), zero);
    // Fills in 0xA0 to 0xAF, so no byte is zero and clearKey() has to reset each of the 16 for the
    // last comparison to hold.
    for (int i = 0; i < 16; ++i)
        cryptographer.key()[i] = static_cast<unsigned char>(0xA0 + i);
    EXPECT_NE(std::string(reinterpret_cast<const char *>(cryptographer.key()), 16), zero);
    cryptographer.clearKey();
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(cryptographer.key()), 16), zero);

    // The process instance is one object.
    EXPECT_EQ(&Cryptographer::instance(), &Cryptographer::instance());
    // Filling the local object's key above must not have reached the process instance, whose key
    // is its own.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(Cryptographer::instance().key()), 16),
              zero);
}

} // namespace
