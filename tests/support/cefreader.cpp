/*
 * Cuts the seven header fields off the front, then reads the rest in two passes: the first records
 * where each key and its "=" stand, the second takes the text between neighbouring keys as values.
 */
#include "tests/support/cefreader.h"

#include <cctype>

namespace testsupport {

CefLine readCef(const std::string &line)
{
    CefLine cef;
    std::size_t at = 0;
    for (int field = 0; field < 7; ++field) {
        const std::size_t bar = line.find('|', at);
        // Each of the seven fields must end in a bar, the last included; otherwise the fields
        // already collected are dropped too.
        if (bar == std::string::npos)
            return {};
        cef.header.push_back(line.substr(at, bar - at));
        at = bar + 1;
    }
    // Mark where each pair starts: at the start, or after a blank, a key of letters and digits
    // followed by an unescaped "=".
    const std::string extension = line.substr(at);
    std::vector<std::pair<std::size_t, std::size_t>> keys; // key start, "=" position
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (i != 0 && extension[i - 1] != ' ')
            continue;
        std::size_t end = i;
        while (end < extension.size() && std::isalnum(static_cast<unsigned char>(extension[end])))
            ++end;
        if (end > i && end < extension.size() && extension[end] == '=')
            keys.emplace_back(i, end);
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::size_t valueStart = keys[k].second + 1;
        // Stops before the blank that parts two pairs: in "a=x y b=2" the next key starts at 6, so
        // the value ends at 5, giving "x y".
        const std::size_t valueEnd = k + 1 < keys.size() ? keys[k + 1].first - 1 : extension.size();
        std::string value;
        for (std::size_t i = valueStart; i < valueEnd; ++i) {
            // A backslash that ends the value has nothing to escape and stays.
            if (extension[i] == '\\' && i + 1 < valueEnd) {
                const char next = extension[++i];
                value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            } else {
                value += extension[i];
            }
        }
        cef.pairs[extension.substr(keys[k].first, keys[k].second - keys[k].first)] = value;
    }
    return cef;
}

} // namespace testsupport
