#pragma once

#include <cstdint>
#include <string>

namespace network {

// The Body part of a frame: the plaintext payload. It never travels from the program: encryption
// moves it into Code and empties it.
class MessageBody
{
public:
    MessageBody();
    virtual ~MessageBody();
    MessageBody(const MessageBody &) = default;
    MessageBody &operator=(const MessageBody &) = default;

    const std::string &body() const;
    std::int32_t bodyLength() const;
    // Replaces the bytes and the length together.
    void setBody(std::string bytes);

private:
    std::string m_bytes;
};

} // namespace network
