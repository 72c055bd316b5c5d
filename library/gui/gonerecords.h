#pragma once

#include <cstdint>
#include <functional>

#include "library/gui/writechecks.h"

class QObject;

// The one road by which a record that the client learned is no longer on the server leaves every
// window that lists it, whichever road learned it: a read made right before a write that found
// nothing (a rename, a move, a save, a folder a record was to be placed in), a wizard's read of
// the folder it was to restore into, a reply that says the record is not there. The window that
// learned it says so in its own words and tells it here; every window that lists records of that
// kind (the browsers, the wizard pages) follows, the one that learned it included, and lets the
// record go as a delete of it would.
//
// A record is known by its type and id, as the write checks know it (WriteChecks::record): a
// folder, a document, a message folder, a message (the signed-in user's own, or his received
// copy of it), a group, the signed-in user's key to a document (by the document).
//
//     gonerecords::follow<yvex::data::Folder>(this, [this](std::int32_t id) { dropFolder(id); });
//     ...
//     if (read.gone())
//         gonerecords::tell<yvex::data::Folder>(folderId);
namespace gonerecords {

using Record = WriteChecks::Record;

// Says that the server holds the record no more: every follower of its type takes it, in the
// order they began to follow, on the GUI thread, before this returns. Told again while its
// followers take it, it is not taken twice.
void tell(const Record &record);

template <class Type> void tell(std::int32_t id)
{
    tell(WriteChecks::record<Type>(id));
}

// From now on, take runs with the id of each record of that type told gone, for as long as the
// follower exists and its window's close was not accepted (windowteardown::closed). A take lets
// the record go from what the follower shows; it opens no box of its own.
void follow(QObject *follower, const google::protobuf::Descriptor *type,
            std::function<void(std::int32_t)> take);

template <class Type> void follow(QObject *follower, std::function<void(std::int32_t)> take)
{
    follow(follower, Type::descriptor(), std::move(take));
}

} // namespace gonerecords
