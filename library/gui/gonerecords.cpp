#include "library/gui/gonerecords.h"

#include <algorithm>
#include <vector>

#include <QPointer>
#include <QScopeGuard>

#include "library/common/trace.h"
#include "library/gui/windowteardown.h"

namespace gonerecords {
namespace {

struct Follower
{
    QPointer<QObject> follower;
    const google::protobuf::Descriptor *type = nullptr;
    std::function<void(std::int32_t)> take;
};

// The followers of the process, in the order they began to follow. Only the GUI thread touches
// them.
std::vector<Follower> &followers()
{
    static std::vector<Follower> all;
    return all;
}

} // namespace

void tell(const Record &record)
{
    DORVANEL_TRACE();
    // A take that learns the same record gone again on the way (a page whose change of state
    // makes its wizard read the folder again) adds nothing: the followers are taking it.
    static std::vector<Record> telling;
    if (std::find(telling.begin(), telling.end(), record) != telling.end())
        return;
    telling.push_back(record);
    const auto told = qScopeGuard([&record] {
        telling.erase(std::find(telling.begin(), telling.end(), record));
    });
    std::vector<Follower> &all = followers();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const Follower &one) { return one.follower == nullptr; }),
              all.end());
    // A take may make or end followers (a window that opens another folder): the ones following
    // now take the record, each only while it still exists.
    const std::vector<Follower> now = all;
    for (const Follower &one : now) {
        if (one.type != record.type || one.follower == nullptr ||
            windowteardown::closed(one.follower.data()))
            continue;
        one.take(record.id);
    }
}

void follow(QObject *follower, const google::protobuf::Descriptor *type,
            std::function<void(std::int32_t)> take)
{
    followers().push_back({follower, type, std::move(take)});
}

} // namespace gonerecords
