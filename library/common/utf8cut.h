#pragma once

#include <cstddef>
#include <string>

class QString;

namespace common {

// The text's UTF-8 bytes, cut to at most maximum bytes; a character the limit would split is
// dropped whole, so the result is always valid UTF-8.
std::string cutUtf8(const QString &text, std::size_t maximum);

} // namespace common
