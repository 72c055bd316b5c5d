#pragma once

#include <cstddef>
#include <string>

#include <QtGlobal>

class QString;

namespace common {

// The text's UTF-8 bytes, cut to at most maximum bytes; a character the limit would split is
// dropped whole, so the result is always valid UTF-8.
std::string cutUtf8(const QString &text, std::size_t maximum);

// The text cut to at most maximum UTF-16 units; a character the limit would split (a surrogate
// pair) is dropped whole, so the result never ends in half a character.
QString cutUtf16(const QString &text, qsizetype maximum);

} // namespace common
