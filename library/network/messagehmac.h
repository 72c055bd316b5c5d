#pragma once

#include <cstdint>
#include <string>

namespace network {

// The Hmac part of a frame: always empty when sent; bytes received are kept and not used.
class MessageHmac
{
public:
    MessageHmac();
    virtual ~MessageHmac();
    MessageHmac(const MessageHmac &) = default;
    MessageHmac &operator=(const MessageHmac &) = default;

    const std::string &hmac() const;
    std::int32_t hmacLength() const;
    // Replaces the bytes and the length together.
    void setHmac(std::string bytes);

private:
    std::string m_bytes;
};

} // namespace network
