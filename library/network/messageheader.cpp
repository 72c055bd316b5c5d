/*
 * Turns a frame header's fields into twenty 32-bit CDR words and back. A new header stamps itself
 * with the current UTC time; the setters then adjust opcodes and session id before encode writes
 * the words out. In the other direction decode overwrites every field, the time included, with
 * what was received. Both directions depend on one word order, so the list in encode and the
 * indices in decode must change together.
 */
#include "library/network/messageheader.h"

#include <cstring>
#include <ctime>
#include <stdexcept>

#include <ace/CDR_Stream.h>

#include "library/common/trace.h"

namespace network {

MessageHeader::MessageHeader()
{
    DORVANEL_TRACE();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // time() reports failure as -1, which is tested before converting. gmtime_r fills the caller's
    // own structure, so headers made on several threads share no static buffer.
    if (now == static_cast<std::time_t>(-1) || gmtime_r(&now, &utc) == nullptr)
        throw std::runtime_error("could not convert calendar time to UTC time");
    // The tm structure counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes
    // 2024 and 1.
    m_year = utc.tm_year + 1900;
    m_month = utc.tm_mon + 1;
    m_day = utc.tm_mday;
    m_hour = utc.tm_hour;
    m_minute = utc.tm_min;
    m_second = utc.tm_sec;
}

MessageHeader::~MessageHeader()
{
    DORVANEL_TRACE();
}

void MessageHeader::setMajorOpcode(std::int32_t majorOpcode)
{
    DORVANEL_TRACE();
    if (m_majorOpcode != majorOpcode)
        m_majorOpcode = majorOpcode;
}

void MessageHeader::setMinorOpcode(std::int32_t minorOpcode)
{
    DORVANEL_TRACE();
    if (m_minorOpcode != minorOpcode)
        m_minorOpcode = minorOpcode;
}

void MessageHeader::setSessionId(std::int32_t sessionId)
{
    DORVANEL_TRACE();
    if (m_sessionId != sessionId)
        m_sessionId = NullableInt(sessionId);
}

void MessageHeader::encode(char (&bytes)[size], const std::uint32_t (&partLengths)[partCount]) const
{
    DORVANEL_TRACE();
    ACE_OutputCDR cdr(static_cast<std::size_t>(size), 1);
    // Holds 20 - 5 = 15 words; the five lengths complete the 80 bytes that the memcpy below
    // copies. A null session id goes out as INT_MIN.
    const std::int32_t words[wordCount - partCount] = {
        m_byteOrder,   m_sessionId.value(), m_word2, m_word3, m_word4, m_majorOpcode, m_minorOpcode,
        m_majorErcode, m_minorErcode,       m_year,  m_month, m_day,   m_hour,        m_minute,
        m_second};
    for (const std::int32_t word : words)
        cdr.write_long(word);
    for (const std::uint32_t length : partLengths)
        cdr.write_ulong(length);
    // Twenty aligned 4-byte words fill one contiguous block of exactly 80 bytes.
    std::memcpy(bytes, cdr.begin()->rd_ptr(), size);
}

void MessageHeader::decode(const char (&bytes)[size], std::uint32_t (&partLengths)[partCount])
{
    DORVANEL_TRACE();
    // CDR aligns reads to the address of the data, so the words are read from an aligned copy.
    alignas(8) char aligned[size];
    std::memcpy(aligned, bytes, size);
    ACE_InputCDR cdr(aligned, size, 1);
    ACE_CDR::Long byteOrder = 0;
    cdr.read_long(byteOrder);
    // A sender that wrote 1 in big-endian order is read here as 0x01000000, that is 16777216, so
    // the stream switches to order 0, big-endian. The switch affects only later reads, which is
    // why word 0 is taken first; m_byteOrder keeps the value as it was read.
    if (byteOrder != 1)
        cdr.reset_byte_order(0);
    // Word 0 is already consumed, leaving 20 - 5 - 1 = 14 words, so words[i] is header word i + 1:
    // words[4] is word 5, the major opcode.
    ACE_CDR::Long words[wordCount - partCount - 1] = {};
    for (ACE_CDR::Long &word : words)
        cdr.read_long(word);
    for (std::uint32_t &length : partLengths) {
        ACE_CDR::ULong word = 0;
        cdr.read_ulong(word);
        length = word;
    }
    m_byteOrder = byteOrder;
    m_sessionId = NullableInt(words[0]);
    m_word2 = words[1];
    m_word3 = words[2];
    m_word4 = words[3];
    m_majorOpcode = words[4];
    m_minorOpcode = words[5];
    // A received status or reason of 1 is read as 0.
    m_majorErcode = words[6] == 1 ? 0 : words[6];
    m_minorErcode = words[7] == 1 ? 0 : words[7];
    m_year = words[8];
    m_month = words[9];
    m_day = words[10];
    m_hour = words[11];
    m_minute = words[12];
    m_second = words[13];
}

std::int32_t MessageHeader::byteOrder() const
{
    DORVANEL_TRACE();
    return m_byteOrder;
}

std::int32_t MessageHeader::word2() const
{
    DORVANEL_TRACE();
    return m_word2;
}

std::int32_t MessageHeader::word3() const
{
    DORVANEL_TRACE();
    return m_word3;
}

std::int32_t MessageHeader::word4() const
{
    DORVANEL_TRACE();
    return m_word4;
}

std::int32_t MessageHeader::majorOpcode() const
{
    DORVANEL_TRACE();
    return m_majorOpcode;
}

std::int32_t MessageHeader::minorOpcode() const
{
    DORVANEL_TRACE();
    return m_minorOpcode;
}

std::int32_t MessageHeader::majorErcode() const
{
    DORVANEL_TRACE();
    return m_majorErcode;
}

std::int32_t MessageHeader::minorErcode() const
{
    DORVANEL_TRACE();
    return m_minorErcode;
}

std::int32_t MessageHeader::year() const
{
    DORVANEL_TRACE();
    return m_year;
}

std::int32_t MessageHeader::month() const
{
    DORVANEL_TRACE();
    return m_month;
}

std::int32_t MessageHeader::day() const
{
    DORVANEL_TRACE();
    return m_day;
}

std::int32_t MessageHeader::hour() const
{
    DORVANEL_TRACE();
    return m_hour;
}

std::int32_t MessageHeader::minute() const
{
    DORVANEL_TRACE();
    return m_minute;
}

std::int32_t MessageHeader::second() const
{
    DORVANEL_TRACE();
    return m_second;
}

std::int32_t MessageHeader::sessionId() const
{
    DORVANEL_TRACE();
    return m_sessionId.value();
}

} // namespace network
