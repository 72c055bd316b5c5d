#pragma once

#include <cstdint>
#include <string>

#include "library/network/messageatag.h"
#include "library/network/messagebody.h"
#include "library/network/messagechannel.h"
#include "library/network/messagecode.h"
#include "library/network/messageheader.h"
#include "library/network/messagehmac.h"
#include "library/network/messageivec.h"

namespace network {

// One frame and its connection, built for one server exchange and destroyed at its end.
//
// On the wire a frame is the 80-byte header followed, without padding, by the parts Hmac, Ivec
// (16), Atag (16), Code and Body. The program sends an empty Hmac, the payload encrypted into
// Code and an empty Body, so a request of n payload bytes is 112 + n bytes long.
//
// The exchange: set the opcodes and session id, setBody with the request, encrypt, connect,
// send, receive, decrypt; then read the status pair, the session id and the Body.
class Message final : public MessageHeader,
                      public MessageHmac,
                      public MessageIvec,
                      public MessageAtag,
                      public MessageCode,
                      public MessageBody,
                      public MessageChannel
{
public:
    // A frame with the header defaults and the current UTC time, and an unconnected channel.
    Message(std::uint16_t port, const std::string &host);
    ~Message() override;

    // 1 when Body is empty (nothing done); otherwise the ciphertext length (see FrameCipher).
    int encrypt(const unsigned char *key);
    // Bytes written, or -1 (with an error line in the log) when the frame did not go out whole.
    int send();
    // FrameReader::whole (0) when a whole frame was read, FrameReader::cut (-1) when the bytes
    // ended first, FrameReader::refused (-2) when the header's lengths refused the frame.
    int receive();
    // 1 when Code and Body are empty, the plaintext length, or -1 when the reply does not
    // decrypt (see FrameCipher).
    int decrypt(const unsigned char *key);
};

} // namespace network
