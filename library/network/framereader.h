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
// (a header that arrived keeps its status pair). A header whose lengths refuse its frame is told
// apart from bytes that ended early: the first is a frame that came but cannot be read, the second
// a frame that never came whole.
class FrameReader final
{
public:
    // Fills the buffer with exactly size bytes; false when the source ends or fails first.
    using ReadExact = std::function<bool(char *buffer, std::size_t size)>;

    static constexpr std::uint64_t maximumPartsLength = std::uint64_t{64} << 20;

    // What read() gives.
    static constexpr int whole = 0;    // a whole frame was read
    static constexpr int cut = -1;     // the bytes ended before the frame did
    static constexpr int refused = -2; // the header arrived and its lengths refuse the frame

    explicit FrameReader(ReadExact readExact);
    ~FrameReader();
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;

    // whole, cut or refused.
    int read(MessageHeader &header, MessageHmac &hmac, MessageIvec &ivec, MessageAtag &atag,
             MessageCode &code, MessageBody &body);

private:
    bool readBytes(std::uint32_t length, std::string &bytes);

    ReadExact m_readExact;
};

} // namespace network
