#pragma once

#include <QString>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "usergroup3.pb.h"

// The checks that the windows apply to what a user types into a record, applied as well to a
// record read back from the server before a change is written onto it. A record that fails them
// (a name that is empty, a folder that is its own parent) is not an answer a write may be built
// on: written back with the user's change, it would store what the client never lets a user type.
// One gate a kind serves both: the window that takes a typed name asks nameAccepted, and
// wellFormed asks it of the name read back, so a name the client lets a user type always reads
// back, and one it refuses never does.
namespace records {

// The kinds of record a user names (a message by its subject).
enum class Named
{
    Folder,        // the document browser's new folder and rename
    Document,      // the document browser's new document and rename
    Message,       // the new message dialog and the message editor's subject
    MessageFolder, // the message browser's new message folder and rename
    UserGroup      // My Groups' new group and edit
};

// Whether a window takes this text, as the user typed it, for the name of that kind of record.
// A message folder's name is taken as typed, blanks and all, and only an empty one is refused;
// every other name is taken trimmed, and one that is empty once trimmed is refused.
bool nameAccepted(Named kind, const QString &typed);

// A name accepted for a folder, and a parent other than the folder itself.
bool wellFormed(const yvex::data::Folder &folder);
// A name accepted for a document.
bool wellFormed(const yvex::data::Document &document);
// A subject accepted for a message.
bool wellFormed(const yvex::data::Message &message);
// A name accepted for a message folder, and a parent other than the folder itself.
bool wellFormed(const yvex::data::MessageFolder &folder);
// A name accepted for a user group.
bool wellFormed(const yvex::data::UserGroup &group);
// A record in which a user types nothing that the client checks (a key: its rules are chosen,
// not typed) passes.
template <class Record> bool wellFormed(const Record &)
{
    return true;
}

} // namespace records
