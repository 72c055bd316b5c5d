#pragma once

#include <cstddef>
#include <string>

class QDate;
class QString;

// Texts of search requests, as the server takes them.
namespace requesttext {

// The text's UTF-8 bytes, cut to at most maximum bytes; a character the limit would split is
// dropped whole, so the result is always valid UTF-8.
std::string cutUtf8(const QString &text, std::size_t maximum);

// The UTC server timestamp text ("%Y-%m-%d %H:%M:%S") of the first local instant of the date:
// its midnight, or where the clocks jump forward at midnight the end of that gap; for a day the
// local zone skips altogether, the first instant after it (the next day's start). Empty for an
// invalid date or one whose start lies outside 1400-01-01 to 9999-12-31.
std::string localMidnightUtc(const QDate &date);

} // namespace requesttext
