#pragma once

namespace network {

class MessageAtag;
class MessageBody;
class MessageCode;
class MessageIvec;

// Encryption and decryption of a frame's payload under a 16-byte session key (AES-128-GCM, the
// nonce being the first 12 Ivec bytes, no additional authenticated data).
class FrameCipher final
{
public:
    FrameCipher() = delete;

    // Body empty: returns 1 and changes nothing. Otherwise draws a fresh Ivec from the random
    // source (OpenSSLRuntimeError "RAND_bytes" when it fails), encrypts Body into Code with the
    // tag in Atag, empties Body and returns the ciphertext length.
    static int encrypt(MessageIvec &ivec, MessageAtag &atag, MessageCode &code, MessageBody &body,
                       const unsigned char *key);

    // Code empty: returns 1 and changes nothing when Body is empty too, and -1 when Body is not
    // (a plaintext reply is never accepted unauthenticated). Otherwise decrypts Code into Body,
    // empties Code and returns the plaintext length, or returns -1, leaving both unchanged, when
    // the tag does not verify.
    static int decrypt(const MessageIvec &ivec, const MessageAtag &atag, MessageCode &code,
                       MessageBody &body, const unsigned char *key);
};

} // namespace network
