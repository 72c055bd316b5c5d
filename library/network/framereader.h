#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace network {

class MessageAtag;
class MessageBody;
class MessageCode;
class MessageHeader;
class MessageHmac;
class MessageIvec;

// Reads one frame, header then parts, from a source of bytes, trusting no length it is sent:
// - the header is exactly 80 bytes;
// - an Ivec or Atag length other than 16 fails the read;
// - a frame whose Hmac, Code and Body lengths add up to more than 64 MiB fails the read before
//   anything is allocated for them, and the parts grow only as their bytes actually arrive.
// A read that ends early fails the whole frame; what was read before stays where it was put
// (a header that arrived keeps its status pair).
class FrameReader final
{
public:
    // Fills the buffer with exactly size bytes; false when the source ends or fails first.
    using ReadExact = std::function<bool(char *buffer, std::size_t size)>;

    static constexpr std::uint64_t maximumPartsLength = std::uint64_t{64} << 20;

    explicit FrameReader(ReadExact readExact);
    ~FrameReader();
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;

    // 0 when a whole frame was read, -1 otherwise.
    int read(MessageHeader &header, MessageHmac &hmac, MessageIvec &ivec, MessageAtag &atag,
             MessageCode &code, MessageBody &body);

private:
    bool readBytes(std::uint32_t length, std::string &bytes);

    ReadExact m_readExact;
};

} // namespace network
