#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// An independent reading of an audit line in the Common Event Format, for tests: the seven header
// fields split on "|", the extension split where an unescaped "key=" begins (at the start or
// after a blank), and the values unescaped. An empty header when the line has fewer than seven
// fields.
//
//     const testsupport::CefLine cef = testsupport::readCef(line);
//     EXPECT_EQ(cef.header[5], "copy message to clipboard");
//     EXPECT_EQ(cef.pairs.at("out"), "42");
struct CefLine
{
    std::vector<std::string> header;
    std::map<std::string, std::string> pairs;
};

CefLine readCef(const std::string &line);

} // namespace testsupport
