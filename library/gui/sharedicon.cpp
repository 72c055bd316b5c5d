#include "library/gui/sharedicon.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

const QIcon &sharedIcon(const char *path)
{
    // Looked up by the path's text as it stands: a hit makes no copy of it.
    static std::map<std::string, QIcon, std::less<>> icons;
    auto found = icons.find(std::string_view(path));
    if (found == icons.end())
        found = icons.emplace(path, QIcon(QString::fromUtf8(path))).first;
    return found->second;
}
