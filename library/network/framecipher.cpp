/*
 * Moves a frame's payload between Body and Code through Cryptographer. Each direction writes to a
 * local buffer first and hands it to the frame only on a positive result, so a failed call leaves
 * both payload parts as they were. Encrypting also fills Ivec and Atag, which decrypting needs
 * back unchanged with the same key.
 */
#include "library/network/framecipher.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/network/messageatag.h"
#include "library/network/messagebody.h"
#include "library/network/messagecode.h"
#include "library/network/messageivec.h"

namespace network {
namespace {

const unsigned char *bytesOf(const std::string &text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

unsigned char *bytesOf(std::string &text)
{
    return reinterpret_cast<unsigned char *>(text.data());
}

} // namespace

int FrameCipher::encrypt(MessageIvec &ivec, MessageAtag &atag, MessageCode &code, MessageBody &body,
                         const unsigned char *key)
{
    DORVANEL_TRACE();
    const std::string &plaintext = body.body();
    if (plaintext.empty())
        return 1;
    // Cryptographer takes the length as a 32-bit integer, so a larger size would not survive the
    // cast below.
    if (plaintext.size() > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("frame body too large");
    crypto::randomBytes(ivec.ivec(), MessageIvec::size);
    // GCM adds no padding, so the output has exactly the input's length; the tag goes to Atag
    // separately.
    std::string ciphertext(plaintext.size(), '\0');
    const int result = Cryptographer::encrypt(bytesOf(plaintext), bytesOf(ciphertext),
                                              static_cast<std::int32_t>(plaintext.size()), key,
                                              ivec.ivec(), atag.atag());
    if (result > 0) {
        code.setCode(std::move(ciphertext));
        body.setBody(std::string());
    }
    return result;
}

int FrameCipher::decrypt(const MessageIvec &ivec, const MessageAtag &atag, MessageCode &code,
                         MessageBody &body, const unsigned char *key)
{
    DORVANEL_TRACE();
    const std::string &ciphertext = code.code();
    if (ciphertext.empty())
        return body.body().empty() ? 1 : -1;
    // Output of a decryption that fails its tag check stays in this buffer and never reaches Body.
    std::string plaintext(ciphertext.size(), '\0');
    const int result = Cryptographer::decrypt(bytesOf(ciphertext), bytesOf(plaintext),
                                              static_cast<std::int32_t>(ciphertext.size()), key,
                                              ivec.ivec(), atag.atag());
    if (result > 0) {
        body.setBody(std::move(plaintext));
        code.setCode(std::string());
    }
    return result;
}

} // namespace network
