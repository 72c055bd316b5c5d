/*
 * Parses one frame from a callback that delivers exact byte counts. read() decodes the header,
 * checks the lengths it claims, and only then takes the parts in wire order, storing each in its
 * frame object once it is complete. A refused frame leaves its parts unread in the source.
 */
#include "library/network/framereader.h"

#include <algorithm>
#include <utility>

#include "library/common/trace.h"
#include "library/network/messageatag.h"
#include "library/network/messagebody.h"
#include "library/network/messagecode.h"
#include "library/network/messageheader.h"
#include "library/network/messagehmac.h"
#include "library/network/messageivec.h"

namespace network {
namespace {

// Parts are read in pieces of at most this size, so memory follows the bytes that arrived and
// not the length a header claims.
constexpr std::size_t chunkSize = std::size_t{1} << 20;

// Positions in the decoded length array, in the order in which Message::send() fills it and the
// parts travel.
enum PartIndex
{
    hmacIndex,
    ivecIndex,
    atagIndex,
    codeIndex,
    bodyIndex
};

} // namespace

FrameReader::FrameReader(ReadExact readExact) : m_readExact(std::move(readExact))
{
    DORVANEL_TRACE();
}

FrameReader::~FrameReader()
{
    DORVANEL_TRACE();
}

int FrameReader::read(MessageHeader &header, MessageHmac &hmac, MessageIvec &ivec,
                      MessageAtag &atag, MessageCode &code, MessageBody &body)
{
    DORVANEL_TRACE();
    char headerBytes[MessageHeader::size];
    if (!m_readExact(headerBytes, sizeof headerBytes))
        return cut;
    std::uint32_t lengths[MessageHeader::partCount] = {};
    header.decode(headerBytes, lengths);

    // Ivec and Atag are read below by their fixed size, so another claimed length would put the
    // later parts out of step.
    if (lengths[ivecIndex] != static_cast<std::uint32_t>(MessageIvec::size) ||
        lengths[atagIndex] != static_cast<std::uint32_t>(MessageAtag::size))
        return refused;
    // Summed in 64 bits because 32 could wrap: two lengths of 0x80000000 would add up to 0 and
    // pass the limit.
    const std::uint64_t partsLength =
        std::uint64_t{lengths[hmacIndex]} + lengths[codeIndex] + lengths[bodyIndex];
    if (partsLength > maximumPartsLength)
        return refused;

    std::string bytes;
    if (!readBytes(lengths[hmacIndex], bytes))
        return cut;
    hmac.setHmac(std::move(bytes));
    if (!m_readExact(reinterpret_cast<char *>(ivec.ivec()), MessageIvec::size))
        return cut;
    if (!m_readExact(reinterpret_cast<char *>(atag.atag()), MessageAtag::size))
        return cut;
    bytes = std::string();
    if (!readBytes(lengths[codeIndex], bytes))
        return cut;
    code.setCode(std::move(bytes));
    bytes = std::string();
    if (!readBytes(lengths[bodyIndex], bytes))
        return cut;
    body.setBody(std::move(bytes));
    return whole;
}

bool FrameReader::readBytes(std::uint32_t length, std::string &bytes)
{
    DORVANEL_TRACE();
    bytes.clear();
    std::size_t done = 0;
    while (done < length) {
        // With 2.5 MiB to read, the pieces are 1 MiB, 1 MiB and 0.5 MiB; a zero length skips the
        // loop and gives an empty part.
        const std::size_t piece = std::min<std::size_t>(chunkSize, length - done);
        bytes.resize(done + piece);
        if (!m_readExact(bytes.data() + done, piece))
            return false;
        done += piece;
    }
    return true;
}

} // namespace network
