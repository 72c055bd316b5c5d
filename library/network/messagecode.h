#pragma once

#include <cstdint>
#include <string>

namespace network {

// The Code part of a frame: the ciphertext of the payload.
class MessageCode
{
public:
    MessageCode();
    virtual ~MessageCode();
    MessageCode(const MessageCode &) = default;
    MessageCode &operator=(const MessageCode &) = default;

    const std::string &code() const;
    std::int32_t codeLength() const;
    // Replaces the bytes and the length together.
    void setCode(std::string bytes);

private:
    std::string m_bytes;
};

} // namespace network
