#pragma once

#include <cstdint>

#include "library/database/lib/nullableint.h"

namespace network {

// The 80-byte header of a frame: twenty 32-bit words, little-endian when the program sends them.
//
//   0 byte order (1)     5 majorOpcode    9 year     15 Hmac length
//   1 session id         6 minorOpcode   10 month    16 Ivec length
//   2 word 2 (0)         7 majorErcode   11 day      17 Atag length
//   3 word 3 (1)         8 minorErcode   12 hour     18 Code length
//   4 word 4 (0)                         13 minute   19 Body length
//                                        14 second
//
// A new header carries the current UTC time, opcodes (2, 2), status pair (1, 1) and a null
// session id. The part lengths are not kept here: they belong to the parts and are handed in
// when encoding and out when decoding.
class MessageHeader
{
public:
    static constexpr int size = 80;
    static constexpr int wordCount = 20;
    static constexpr int partCount = 5;

    // Takes the current UTC time from the system clock; throws std::runtime_error "could not
    // convert calendar time to UTC time" when the clock cannot be converted.
    MessageHeader();
    virtual ~MessageHeader();
    MessageHeader(const MessageHeader &) = default;
    MessageHeader &operator=(const MessageHeader &) = default;

    std::int32_t byteOrder() const;
    std::int32_t word2() const;
    std::int32_t word3() const;
    std::int32_t word4() const;
    std::int32_t majorOpcode() const;
    std::int32_t minorOpcode() const;
    std::int32_t majorErcode() const;
    std::int32_t minorErcode() const;
    std::int32_t year() const;
    std::int32_t month() const;
    std::int32_t day() const;
    std::int32_t hour() const;
    std::int32_t minute() const;
    std::int32_t second() const;
    // INT_MIN while the session id is null.
    std::int32_t sessionId() const;

    void setMajorOpcode(std::int32_t majorOpcode);
    void setMinorOpcode(std::int32_t minorOpcode);
    void setSessionId(std::int32_t sessionId);

    // Writes the twenty words, little-endian, with the given part lengths (Hmac, Ivec, Atag,
    // Code, Body) as words 15 to 19.
    void encode(char (&bytes)[size], const std::uint32_t (&partLengths)[partCount]) const;

    // Reads the twenty words of a received header. Word 0 is read little-endian; when it is not
    // 1 the other words are read byte-swapped. A status or reason of 1 is stored as 0. The part
    // lengths are handed back as unsigned words.
    void decode(const char (&bytes)[size], std::uint32_t (&partLengths)[partCount]);

private:
    std::int32_t m_byteOrder = 1;
    std::int32_t m_word2 = 0;
    std::int32_t m_word3 = 1;
    std::int32_t m_word4 = 0;
    std::int32_t m_majorOpcode = 2;
    std::int32_t m_minorOpcode = 2;
    std::int32_t m_majorErcode = 1;
    std::int32_t m_minorErcode = 1;
    std::int32_t m_year = 0;
    std::int32_t m_month = 0;
    std::int32_t m_day = 0;
    std::int32_t m_hour = 0;
    std::int32_t m_minute = 0;
    std::int32_t m_second = 0;
    NullableInt m_sessionId;
};

} // namespace network
