#pragma once

#include <cstdint>

namespace network {

// The Atag part of a frame: the 16-byte AES-GCM authentication tag.
class MessageAtag
{
public:
    static constexpr int size = 16;

    // Sixteen zero bytes.
    MessageAtag();
    virtual ~MessageAtag();
    MessageAtag(const MessageAtag &) = default;
    MessageAtag &operator=(const MessageAtag &) = default;

    unsigned char *atag();
    const unsigned char *atag() const;
    std::int32_t atagLength() const;

private:
    unsigned char m_bytes[size]{};
};

} // namespace network
