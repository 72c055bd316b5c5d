#pragma once

#include <array>
#include <cstdint>

#include "securitydescriptor3.pb.h"

// Bit access to the integer fields of a security descriptor (active, permissions, audits), shared
// by every record reader and writer.
//
// A field's value is placed in a bit set of a fixed width: 32 bits take the value's own bits, 64
// bits take it sign-extended (so bits 32 to 63 of a negative value are set). A position outside
// 0 to width - 1 throws std::out_of_range "invalid bitset position". A 64-bit write whose result
// does not fit in 32 unsigned bits throws std::overflow_error "bitset overflow"; a 32-bit write
// never overflows.
namespace records {

// The descriptor's fields that are bit sets, by their numbers in SecurityDescriptor: each bit is a
// setting of its own (the switch, a month or a weekday; a permission; an audit severity).
constexpr std::array<int, 3> bitSetFields = {yvex::data::SecurityDescriptor::kActiveFieldNumber,
                                             yvex::data::SecurityDescriptor::kPermissionsFieldNumber,
                                             yvex::data::SecurityDescriptor::kAuditsFieldNumber};

// Widths of the bit sets in which the fields are read and written.
constexpr int narrowWidth = 32;
constexpr int wideWidth = 64;

// The bits of a descriptor's active field: bit 0 switches the key on, bits 1 to 12 allow the
// months (bit number = month number), bits 13 to 19 the weekdays (13 + weekday, Sunday = 0).
// Bits 20 to 31 have no meaning.
enum ActiveBit : int
{
    ActiveSwitch = 0,
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
    Sunday = 13,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

// Throws std::out_of_range "invalid bitset position" unless 0 <= position < width.
void checkBitPosition(int position, int width);

// Bit position of the value in a bit set of the width (32 or 64).
bool testBit(std::int32_t value, int position, int width);

// True when any of the bits first to last (both included) is set.
bool anyBitSet(std::int32_t value, int first, int last);

// The value with the bit at position set or cleared, computed in a bit set of the width (32 or
// 64); the value to store back into the 32-bit field.
std::int32_t withBit(std::int32_t value, int position, bool on, int width);

} // namespace records
