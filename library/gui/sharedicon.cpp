#include "library/gui/sharedicon.h"

#include <map>
#include <string>

const QIcon &sharedIcon(const char *path)
{
    static std::map<std::string, QIcon> icons;
    auto found = icons.find(path);
    if (found == icons.end())
        found = icons.emplace(path, QIcon(QString::fromUtf8(path))).first;
    return found->second;
}
