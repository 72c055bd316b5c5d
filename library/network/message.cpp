/*
 * Ties the frame's parts, its encryption and its channel into the steps of one exchange. The
 * message is itself every part, so each step passes *this under different base types, and the
 * parts carry the data from one step to the next. encrypt() must precede send(), which transmits
 * Body as it stands, and connect() must have succeeded, or writeAll() moves nothing and send()
 * fails.
 */
#include "library/network/message.h"

#include <ace/Log_Msg.h>

#include "library/common/trace.h"
#include "library/network/framecipher.h"
#include "library/network/framereader.h"

namespace network {

Message::Message(std::uint16_t port, const std::string &host) : MessageChannel(port, host)
{
    DORVANEL_TRACE();
}

Message::~Message()
{
    DORVANEL_TRACE();
}

int Message::encrypt(const unsigned char *key)
{
    DORVANEL_TRACE();
    return FrameCipher::encrypt(*this, *this, *this, *this, key);
}

int Message::send()
{
    DORVANEL_TRACE();
    // Taken from the parts as they are now, in the order in which they are appended below.
    const std::uint32_t lengths[MessageHeader::partCount] = {
        static_cast<std::uint32_t>(hmacLength()), static_cast<std::uint32_t>(ivecLength()),
        static_cast<std::uint32_t>(atagLength()), static_cast<std::uint32_t>(codeLength()),
        static_cast<std::uint32_t>(bodyLength())};
    char header[MessageHeader::size];
    encode(header, lengths);

    // The frame goes out in one write: small requests then travel in one TLS record, and no
    // part waits behind the acknowledgement of another.
    std::string frame;
    frame.reserve(sizeof header + hmac().size() + MessageIvec::size + MessageAtag::size +
                  code().size() + body().size());
    frame.append(header, sizeof header)
        .append(hmac())
        .append(reinterpret_cast<const char *>(ivec()), MessageIvec::size)
        .append(reinterpret_cast<const char *>(atag()), MessageAtag::size)
        .append(code())
        .append(body());
    const long expected = static_cast<long>(frame.size());
    const long written = writeAll(frame.data(), frame.size());
    // A short count means a stop, the time limit or a broken connection; the rest of the frame is
    // not retried.
    if (written != expected) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %p\n"), ACE_TEXT("Message::send()")));
        return -1;
    }
    return static_cast<int>(written);
}

int Message::receive()
{
    DORVANEL_TRACE();
    FrameReader reader([this](char *buffer, std::size_t size) { return readExact(buffer, size); });
    return reader.read(*this, *this, *this, *this, *this, *this);
}

int Message::decrypt(const unsigned char *key)
{
    DORVANEL_TRACE();
    return FrameCipher::decrypt(*this, *this, *this, *this, key);
}

} // namespace network
