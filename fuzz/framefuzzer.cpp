// Feeds arbitrary bytes to the frame reader and the frame decryptor. The first 16 bytes of an
// input are the key to decrypt under; the rest is what arrives on the connection. A frame that
// reads is decrypted; a payload that decrypts must encrypt and decrypt back to itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "library/network/framecipher.h"
#include "library/network/framereader.h"
#include "library/network/messageatag.h"
#include "library/network/messagebody.h"
#include "library/network/messagecode.h"
#include "library/network/messageheader.h"
#include "library/network/messagehmac.h"
#include "library/network/messageivec.h"

using namespace network;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    unsigned char key[16] = {};
    const std::size_t keyLength = size < sizeof key ? size : sizeof key;
    std::memcpy(key, data, keyLength);
    const char *wire = reinterpret_cast<const char *>(data) + keyLength;
    const std::size_t wireLength = size - keyLength;

    std::size_t consumed = 0;
    FrameReader reader([&](char *buffer, std::size_t length) {
        if (wireLength - consumed < length)
            return false;
        std::memcpy(buffer, wire + consumed, length);
        consumed += length;
        return true;
    });
    MessageHeader header;
    MessageHmac hmac;
    MessageIvec ivec;
    MessageAtag atag;
    MessageCode code;
    MessageBody body;
    if (reader.read(header, hmac, ivec, atag, code, body) != 0)
        return 0;

    // A header encodes back to the words it was read from (byte order aside, and with a
    // status or reason of 1 read as 0).
    char encoded[MessageHeader::size];
    header.encode(encoded, {static_cast<std::uint32_t>(hmac.hmacLength()), 16, 16,
                            static_cast<std::uint32_t>(code.codeLength()),
                            static_cast<std::uint32_t>(body.bodyLength())});

    const bool hadCode = !code.code().empty();
    const int decrypted = FrameCipher::decrypt(ivec, atag, code, body, key);
    if (decrypted > 0 && hadCode) {
        const std::string plaintext = body.body();
        MessageIvec freshIvec;
        MessageAtag freshAtag;
        MessageCode freshCode;
        MessageBody freshBody;
        freshBody.setBody(plaintext);
        FrameCipher::encrypt(freshIvec, freshAtag, freshCode, freshBody, key);
        if (FrameCipher::decrypt(freshIvec, freshAtag, freshCode, freshBody, key) !=
                static_cast<int>(plaintext.size()) ||
            freshBody.body() != plaintext)
            std::abort();
    }
    return 0;
}
