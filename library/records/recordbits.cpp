#include "library/records/recordbits.h"

#include <bitset>
#include <stdexcept>

#include "library/common/trace.h"

namespace records {

namespace {

constexpr unsigned long long lowWord = 0xFFFFFFFFULL;

// The value's bits as they stand in a bit set of the width.
std::bitset<64> bitsOf(std::int32_t value, int width)
{
    // Widening through the signed type copies the sign upwards: -1 fills all 64 bits, and the mask
    // for width 32 leaves 0xFFFFFFFF.
    const auto extended = static_cast<unsigned long long>(static_cast<long long>(value));
    return std::bitset<64>(width == 64 ? extended : extended & lowWord);
}

} // namespace

void checkBitPosition(int position, int width)
{
    DORVANEL_TRACE();
    if (position < 0 || position >= width)
        throw std::out_of_range("invalid bitset position");
}

bool testBit(std::int32_t value, int position, int width)
{
    DORVANEL_TRACE();
    checkBitPosition(position, width);
    return bitsOf(value, width).test(static_cast<std::size_t>(position));
}

// Stops at the first set bit, so later positions are not checked; with first above last it returns
// false.
bool anyBitSet(std::int32_t value, int first, int last)
{
    DORVANEL_TRACE();
    for (int position = first; position <= last; ++position) {
        if (testBit(value, position, 32))
            return true;
    }
    return false;
}

std::int32_t withBit(std::int32_t value, int position, bool on, int width)
{
    DORVANEL_TRACE();
    checkBitPosition(position, width);
    std::bitset<64> bits = bitsOf(value, width);
    bits.set(static_cast<std::size_t>(position), on);
    const unsigned long long result = bits.to_ullong();
    // Reached only at width 64: by setting a bit from 32 up, or by any change to a negative value,
    // since clearing one bit leaves other high bits set.
    if (result > lowWord)
        throw std::overflow_error("bitset overflow");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}

} // namespace records
