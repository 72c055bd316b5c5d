#pragma once

#include "document3.pb.h"
#include "folder3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "usergroup3.pb.h"

// The checks that the windows apply to what a user types into a record, applied as well to a
// record read back from the server before a change is written onto it. A record that fails them
// (a name that is empty, a folder that is its own parent) is not an answer a write may be built
// on: written back with the user's change, it would store what the client never lets a user type.
namespace records {

// A name that is not empty once trimmed, and a parent other than the folder itself.
bool wellFormed(const yvex::data::Folder &folder);
// A name that is not empty once trimmed.
bool wellFormed(const yvex::data::Document &document);
// A subject that is not empty once trimmed.
bool wellFormed(const yvex::data::Message &message);
// A name that is not empty once trimmed, and a parent other than the folder itself.
bool wellFormed(const yvex::data::MessageFolder &folder);
// A name that is not empty once trimmed.
bool wellFormed(const yvex::data::UserGroup &group);
// A record in which a user types nothing that the client checks (a key: its rules are chosen,
// not typed) passes.
template <class Record> bool wellFormed(const Record &)
{
    return true;
}

} // namespace records
