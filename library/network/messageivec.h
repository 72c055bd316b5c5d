#pragma once

#include <cstdint>

namespace network {

// The Ivec part of a frame: the 16-byte AES-GCM IV, fresh for every encrypted frame. Its first 12
// bytes are the nonce; the last 4 are sent but take no part.
class MessageIvec
{
public:
    static constexpr int size = 16;

    // Sixteen zero bytes.
    MessageIvec();
    virtual ~MessageIvec();
    MessageIvec(const MessageIvec &) = default;
    MessageIvec &operator=(const MessageIvec &) = default;

    unsigned char *ivec();
    const unsigned char *ivec() const;
    std::int32_t ivecLength() const;

private:
    unsigned char m_bytes[size]{};
};

} // namespace network
