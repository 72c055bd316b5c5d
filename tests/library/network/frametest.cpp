// The frame without a connection: the header's words, the defensive reader and the cipher.

#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>

#include "library/crypto/cryptographer.h"
#include "library/network/framecipher.h"
#include "library/network/framereader.h"
#include "library/network/messageatag.h"
#include "library/network/messagebody.h"
#include "library/network/messagecode.h"
#include "library/network/messageheader.h"
#include "library/network/messagehmac.h"
#include "library/network/messageivec.h"

using namespace network;

namespace {

// The twenty words of a header as a sender writes them, little- or big-endian.
std::string headerBytes(std::vector<std::uint32_t> words, bool bigEndian = false)
{
    std::string bytes;
    for (const std::uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(word >> (8 * (bigEndian ? 3 - i : i))));
    return bytes;
}

std::vector<std::uint32_t> replyWords(std::uint32_t hmac, std::uint32_t ivec, std::uint32_t atag,
                                      std::uint32_t code, std::uint32_t body)
{
    return {1, 42, 0, 1, 0, 35, 1, 0, 0, 2026, 12, 14, 8, 30, 0, hmac, ivec, atag, code, body};
}

// A frame with its parts, as the reader would get it off the wire.
struct Frame
{
    MessageHeader header;
    MessageHmac hmac;
    MessageIvec ivec;
    MessageAtag atag;
    MessageCode code;
    MessageBody body;
    std::size_t consumed = 0;
    std::size_t requested = 0; // bytes the reader asked for, whether or not they arrived

    int read(const std::string &wire)
    {
        FrameReader reader([&](char *buffer, std::size_t size) {
            requested += size;
            if (wire.size() - consumed < size)
                return false;
            std::memcpy(buffer, wire.data() + consumed, size);
            consumed += size;
            return true;
        });
        return reader.read(header, hmac, ivec, atag, code, body);
    }
};

TEST(MessageHeader, NewHeaderHasTheDefaultsAndTheTime)
{
    const MessageHeader header;
    EXPECT_EQ(header.byteOrder(), 1);
    EXPECT_EQ(header.sessionId(), INT_MIN);
    EXPECT_EQ(header.word2(), 0);
    EXPECT_EQ(header.word3(), 1);
    EXPECT_EQ(header.word4(), 0);
    EXPECT_EQ(header.majorOpcode(), 2);
    EXPECT_EQ(header.minorOpcode(), 2);
    EXPECT_EQ(header.majorErcode(), 1);
    EXPECT_EQ(header.minorErcode(), 1);
    EXPECT_GE(header.year(), 2024);
    EXPECT_GE(header.month(), 1);
    EXPECT_LE(header.month(), 12);
    EXPECT_GE(header.day(), 1);
    EXPECT_LE(header.day(), 31);
    EXPECT_LE(header.hour(), 23);
    EXPECT_LE(header.minute(), 59);
    EXPECT_LE(header.second(), 60);
}

// One of the six time words of a header, and the same field of a UTC date and time.
struct TimeField
{
    const char *name;
    std::int32_t (MessageHeader::*inHeader)() const;
    int (*onTheClock)(const QDateTime &utc);
};

const TimeField timeFields[] = {
    {"year", &MessageHeader::year, [](const QDateTime &utc) { return utc.date().year(); }},
    {"month", &MessageHeader::month, [](const QDateTime &utc) { return utc.date().month(); }},
    {"day", &MessageHeader::day, [](const QDateTime &utc) { return utc.date().day(); }},
    {"hour", &MessageHeader::hour, [](const QDateTime &utc) { return utc.time().hour(); }},
    {"minute", &MessageHeader::minute, [](const QDateTime &utc) { return utc.time().minute(); }},
    {"second", &MessageHeader::second, [](const QDateTime &utc) { return utc.time().second(); }},
};

// The six fields of a UTC time, in the order of timeFields.
std::vector<int> fieldsOf(const QDateTime &utc)
{
    std::vector<int> fields;
    for (const TimeField &field : timeFields)
        fields.push_back(field.onTheClock(utc));
    return fields;
}

// A new header is dated with the UTC time it was made at: its six words are the fields of one
// second of the system clock from the reading just before it was made to the one just after, all
// six of the same second, so a run that straddles the end of a second, a minute, a day or a month
// takes one whole side of it. The clock is read as the header reads it, in whole seconds of
// time() (a finer clock can run a tick ahead of it at a second's edge); the fields of a second are
// Qt's calendar of it, not the C library's.
TEST(MessageHeader, NewHeaderIsDatedWithTheUtcTimeItWasMadeAt)
{
    const std::time_t before = std::time(nullptr);
    const MessageHeader header;
    const std::time_t after = std::time(nullptr);
    ASSERT_NE(before, static_cast<std::time_t>(-1));
    ASSERT_NE(after, static_cast<std::time_t>(-1));
    ASSERT_LE(before, after);
    std::vector<int> dated;
    for (const TimeField &field : timeFields)
        dated.push_back((header.*field.inHeader)());
    for (std::time_t second = before; second <= after; ++second) {
        if (dated == fieldsOf(QDateTime::fromSecsSinceEpoch(second, Qt::UTC)))
            return;
    }
    const std::vector<int> readBefore = fieldsOf(QDateTime::fromSecsSinceEpoch(before, Qt::UTC));
    const std::vector<int> readAfter = fieldsOf(QDateTime::fromSecsSinceEpoch(after, Qt::UTC));
    std::string fields;
    for (std::size_t i = 0; i < dated.size(); ++i) {
        fields += std::string("\n  ") + timeFields[i].name + ": " + std::to_string(dated[i]) +
                  " (clock " + std::to_string(readBefore[i]) + " before, " +
                  std::to_string(readAfter[i]) + " after)";
        if (dated[i] != readBefore[i] && dated[i] != readAfter[i])
            fields += " <- neither";
    }
    ADD_FAILURE() << "the header is not dated with a second of the clock:" << fields;
}

TEST(MessageHeader, EncodesTwentyLittleEndianWords)
{
    MessageHeader header;
    header.setMajorOpcode(35);
    header.setMinorOpcode(-25);
    char bytes[MessageHeader::size];
    header.encode(bytes, {0, 16, 16, 300, 0});
    const std::string wire(bytes, sizeof bytes);
    const std::vector<std::uint32_t> words = {1,
                                              0x80000000u,
                                              0,
                                              1,
                                              0,
                                              35,
                                              static_cast<std::uint32_t>(-25),
                                              1,
                                              1,
                                              static_cast<std::uint32_t>(header.year()),
                                              static_cast<std::uint32_t>(header.month()),
                                              static_cast<std::uint32_t>(header.day()),
                                              static_cast<std::uint32_t>(header.hour()),
                                              static_cast<std::uint32_t>(header.minute()),
                                              static_cast<std::uint32_t>(header.second()),
                                              0,
                                              16,
                                              16,
                                              300,
                                              0};
    EXPECT_EQ(wire, headerBytes(words));

    header.setSessionId(42);
    header.encode(bytes, {0, 16, 16, 0, 0});
    EXPECT_EQ(std::string(bytes + 4, 4), std::string("\x2a\0\0\0", 4));
}

struct StatusCase
{
    std::int32_t sentMajor;
    std::int32_t sentMinor;
    std::int32_t major;
    std::int32_t minor;
};

TEST(MessageHeader, ReadsAStatusOrReasonOfOneAsZero)
{
    const StatusCase cases[] = {{1, 5, 0, 5}, {3, 1, 3, 0},   {1, 1, 0, 0},
                                {0, 7, 0, 7}, {61, 2, 61, 2}, {-1, 1, -1, 0}};
    for (const bool bigEndian : {false, true}) {
        for (const StatusCase &row : cases) {
            std::vector<std::uint32_t> words = replyWords(0, 16, 16, 0, 0);
            words[7] = static_cast<std::uint32_t>(row.sentMajor);
            words[8] = static_cast<std::uint32_t>(row.sentMinor);
            MessageHeader header;
            std::uint32_t lengths[MessageHeader::partCount];
            char bytes[MessageHeader::size];
            std::memcpy(bytes, headerBytes(words, bigEndian).data(), sizeof bytes);
            header.decode(bytes, lengths);
            EXPECT_EQ(header.majorErcode(), row.major) << row.sentMajor << "," << row.sentMinor;
            EXPECT_EQ(header.minorErcode(), row.minor) << row.sentMajor << "," << row.sentMinor;
            EXPECT_EQ(header.sessionId(), 42);
            EXPECT_EQ(header.majorOpcode(), 35);
            EXPECT_EQ(header.year(), 2026);
            EXPECT_EQ(lengths[1], 16U);
        }
    }
}

TEST(FrameReader, ReadsAWholeFrameIntoItsParts)
{
    Frame frame;
    const std::string wire = headerBytes(replyWords(3, 16, 16, 5, 2)) + "HMA" +
                             std::string(16, 'i') + std::string(16, 't') + "CODE!" + "BO";
    ASSERT_EQ(frame.read(wire), 0);
    EXPECT_EQ(frame.consumed, wire.size());
    EXPECT_EQ(frame.hmac.hmac(), "HMA");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(frame.ivec.ivec()), 16),
              std::string(16, 'i'));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(frame.atag.atag()), 16),
              std::string(16, 't'));
    EXPECT_EQ(frame.code.code(), "CODE!");
    EXPECT_EQ(frame.body.body(), "BO");
    EXPECT_EQ(frame.header.sessionId(), 42);
}

TEST(FrameReader, ReadsABigEndianSender)
{
    Frame frame;
    const std::string wire =
        headerBytes(replyWords(0, 16, 16, 1, 0), true) + std::string(32, 'x') + "C";
    ASSERT_EQ(frame.read(wire), 0);
    EXPECT_EQ(wire.substr(0, 4), std::string("\0\0\0\1", 4));
    EXPECT_EQ(frame.header.sessionId(), 42);
    EXPECT_EQ(frame.header.majorOpcode(), 35);
    EXPECT_EQ(frame.code.code(), "C");
}

// Inputs the reader must refuse cleanly: no crash, no allocation beyond what arrived, and
// nothing read past the point where the input went wrong. Every crash the frame fuzzer finds
// becomes a row here.
struct MalformedCase
{
    const char *name;
    std::string wire;
    std::size_t consumedAtMost; // bytes the reader may take before giving up
    int result;                 // cut: the input ended first; refused: by the header's lengths
};

std::vector<MalformedCase> malformedCases()
{
    const std::string parts = std::string(32, 'p');
    constexpr int cut = FrameReader::cut;
    constexpr int refused = FrameReader::refused;
    return {
        {"empty input", "", 0, cut},
        {"header cut after 40 bytes", headerBytes(replyWords(0, 16, 16, 0, 0)).substr(0, 40), 0,
         cut},
        {"header cut after 79 bytes", headerBytes(replyWords(0, 16, 16, 0, 0)).substr(0, 79), 0,
         cut},
        {"Ivec length 15", headerBytes(replyWords(0, 15, 16, 0, 0)) + parts, 80, refused},
        {"Ivec length 17", headerBytes(replyWords(0, 17, 16, 0, 0)) + parts, 80, refused},
        {"Ivec length 0", headerBytes(replyWords(0, 0, 16, 0, 0)) + parts, 80, refused},
        {"Atag length 0", headerBytes(replyWords(0, 16, 0, 0, 0)) + parts, 80, refused},
        {"Atag length 4294967295", headerBytes(replyWords(0, 16, 0xFFFFFFFFu, 0, 0)) + parts, 80,
         refused},
        {"Code length 4294967295", headerBytes(replyWords(0, 16, 16, 0xFFFFFFFFu, 0)) + parts, 80,
         refused},
        {"Body length just over 64 MiB",
         headerBytes(replyWords(0, 16, 16, 0, (64u << 20) + 1)) + parts, 80, refused},
        {"parts adding up past 64 MiB",
         headerBytes(replyWords(32u << 20, 16, 16, 32u << 20, 1)) + parts, 80, refused},
        {"lengths whose 32-bit sum wraps",
         headerBytes(replyWords(0x80000000u, 16, 16, 0x80000000u, 16)) + parts, 80, refused},
        {"Hmac cut short", headerBytes(replyWords(10, 16, 16, 0, 0)) + "HM", SIZE_MAX, cut},
        {"Ivec cut short", headerBytes(replyWords(0, 16, 16, 0, 0)) + std::string(10, 'i'),
         SIZE_MAX, cut},
        {"Atag cut short", headerBytes(replyWords(0, 16, 16, 0, 0)) + std::string(20, 'a'),
         SIZE_MAX, cut},
        {"Code cut short", headerBytes(replyWords(0, 16, 16, 100, 0)) + parts + "CODE", SIZE_MAX,
         cut},
        {"Body cut short", headerBytes(replyWords(0, 16, 16, 0, 3)) + parts + "B", SIZE_MAX, cut},
        {"Code claims 64 MiB and sends 3 bytes",
         headerBytes(replyWords(0, 16, 16, 64u << 20, 0)) + parts + "abc", SIZE_MAX, cut},
    };
}

TEST(FrameReader, RefusesMalformedInput)
{
    for (const MalformedCase &row : malformedCases()) {
        SCOPED_TRACE(row.name);
        Frame frame;
        EXPECT_EQ(frame.read(row.wire), row.result);
        EXPECT_LE(frame.consumed, row.consumedAtMost);
        // Memory follows the bytes that arrived, not the lengths that were claimed.
        EXPECT_LE(frame.code.code().capacity() + frame.body.body().capacity() +
                      frame.hmac.hmac().capacity(),
                  row.wire.size() + (std::size_t{1} << 20) + 64);
    }
}

// Frames over the 64 MiB cap on the Hmac, Code and Body lengths together. Each is refused on
// its header alone: the reader asks for nothing past the header and allocates no part, whatever
// bytes the sender has queued behind it.
struct CapCase
{
    const char *name;
    std::uint32_t hmac;
    std::uint32_t code;
    std::uint32_t body;
};

TEST(FrameReader, RefusesFramesOverTheCapOnTheirHeader)
{
    constexpr std::uint32_t mib = 1u << 20;
    const CapCase cases[] = {
        {"Hmac alone just over the cap", 64 * mib + 1, 0, 0},
        {"Hmac alone at 4294967295", 0xFFFFFFFFu, 0, 0},
        {"Code alone just over the cap", 0, 64 * mib + 1, 0},
        {"Body alone just over the cap", 0, 0, 64 * mib + 1},
        {"each under the cap, together over it", 30 * mib, 30 * mib, 5 * mib},
        {"Hmac and Code at the cap's half, one Body byte over", 32 * mib, 32 * mib, 1},
    };
    // Enough queued bytes behind the header for a reader that ignored the cap to start reading.
    const std::string queued(2 * mib, 'q');
    for (const CapCase &row : cases) {
        SCOPED_TRACE(row.name);
        Frame frame;
        EXPECT_EQ(
            frame.read(headerBytes(replyWords(row.hmac, 16, 16, row.code, row.body)) + queued),
            FrameReader::refused);
        EXPECT_EQ(frame.requested, std::size_t{MessageHeader::size});
        EXPECT_EQ(frame.consumed, std::size_t{MessageHeader::size});
        EXPECT_EQ(frame.hmac.hmac().capacity() + frame.code.code().capacity() +
                      frame.body.body().capacity(),
                  3 * std::string().capacity());
    }
    // The cap itself is allowed: the same reader goes on past the header.
    Frame atCap;
    EXPECT_EQ(atCap.read(headerBytes(replyWords(32 * mib, 16, 16, 32 * mib, 0)) + queued),
              FrameReader::cut);
    EXPECT_GT(atCap.requested, std::size_t{MessageHeader::size});
}

TEST(FrameReader, KeepsTheStatusOfAHeaderThatArrived)
{
    std::vector<std::uint32_t> words = replyWords(0, 16, 16, 100, 0);
    words[7] = 3;
    words[8] = 9;
    Frame frame;
    EXPECT_EQ(frame.read(headerBytes(words) + std::string(32, 'p') + "cut"), FrameReader::cut);
    EXPECT_EQ(frame.header.majorErcode(), 3);
    EXPECT_EQ(frame.header.minorErcode(), 9);

    Frame early;
    EXPECT_EQ(early.read(headerBytes(words).substr(0, 40)), FrameReader::cut);
    EXPECT_EQ(early.header.majorErcode(), 1);
    EXPECT_EQ(early.header.minorErcode(), 1);
}

class FrameCipherTest : public ::testing::Test
{
protected:
    const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    MessageIvec ivec;
    MessageAtag atag;
    MessageCode code;
    MessageBody body;
};

TEST_F(FrameCipherTest, EmptyBodyIsNotEncrypted)
{
    EXPECT_EQ(FrameCipher::encrypt(ivec, atag, code, body, key), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(ivec.ivec()), 16), std::string(16, '\0'));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(atag.atag()), 16), std::string(16, '\0'));
    EXPECT_TRUE(code.code().empty());
    // Nothing to decrypt: an empty reply.
    EXPECT_EQ(FrameCipher::decrypt(ivec, atag, code, body, key), 1);
    EXPECT_TRUE(body.body().empty());
}

TEST_F(FrameCipherTest, EncryptsIntoCodeWithAFreshIvecAndDecryptsBack)
{
    const std::string payload = "serialized request \x00\x01\x02"
                                "with zero bytes";
    body.setBody(payload);
    EXPECT_EQ(FrameCipher::encrypt(ivec, atag, code, body, key), static_cast<int>(payload.size()));
    EXPECT_TRUE(body.body().empty());
    EXPECT_EQ(code.code().size(), payload.size());
    EXPECT_NE(code.code(), payload);
    const std::string firstIvec(reinterpret_cast<const char *>(ivec.ivec()), 16);
    const std::string firstCode = code.code();

    MessageIvec otherIvec;
    MessageAtag otherAtag;
    MessageCode otherCode;
    MessageBody otherBody;
    otherBody.setBody(payload);
    FrameCipher::encrypt(otherIvec, otherAtag, otherCode, otherBody, key);
    EXPECT_NE(std::string(reinterpret_cast<const char *>(otherIvec.ivec()), 16), firstIvec);
    EXPECT_NE(otherCode.code(), firstCode);

    EXPECT_EQ(FrameCipher::decrypt(ivec, atag, code, body, key), static_cast<int>(payload.size()));
    EXPECT_EQ(body.body(), payload);
    EXPECT_TRUE(code.code().empty());
}

TEST_F(FrameCipherTest, AlteredTagOrPlaintextReplyDoesNotDecrypt)
{
    body.setBody("reply");
    FrameCipher::encrypt(ivec, atag, code, body, key);
    const std::string ciphertext = code.code();
    atag.atag()[15] ^= 0x80;
    EXPECT_EQ(FrameCipher::decrypt(ivec, atag, code, body, key), -1);
    EXPECT_EQ(code.code(), ciphertext);
    EXPECT_TRUE(body.body().empty());

    // A reply that carries plaintext in Body and no Code is never taken unauthenticated.
    MessageCode emptyCode;
    MessageBody plainBody;
    plainBody.setBody("unauthenticated");
    EXPECT_EQ(FrameCipher::decrypt(ivec, atag, emptyCode, plainBody, key), -1);
}

} // namespace
