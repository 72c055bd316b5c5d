#pragma once

#include <string>

class QDate;

// Texts of search requests, as the server takes them.
namespace requesttext {

// The UTC server timestamp text ("%Y-%m-%d %H:%M:%S") of the first local instant of the date:
// its midnight, or where the clocks jump forward at midnight the end of that gap; for a day the
// local zone skips altogether, the first instant after it (the next day's start). Empty for an
// invalid date or one whose start lies outside 1400-01-01 to 9999-12-31.
std::string localMidnightUtc(const QDate &date);

} // namespace requesttext
