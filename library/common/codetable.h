#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "library/common/trace.h"

// The row of a code table whose `code` equals the given code, or nullptr. The bus code tables are
// small and looked up once per request or reply, so a linear search serves.

namespace common {

template <typename Row, std::size_t size, typename Code>
const Row *findCodeRow(const Row (&table)[size], Code code) noexcept
{
    DORVANEL_TRACE();
    const auto row = std::find_if(std::begin(table), std::end(table),
                                  [code](const Row &candidate) { return candidate.code == code; });
    return row == std::end(table) ? nullptr : row;
}

} // namespace common
