#pragma once

namespace google::protobuf {
class Message;
}

// The change a user made to a record a window holds, carried over to the record as the server
// holds it now. A window lists a record, the user changes one or two of its fields (a name, a
// parent, a permission), and the update carries the whole record; written from the window's copy
// it would put back every field that another client changed meanwhile. So the record is read
// again when the change is written, and only what the user changed goes onto it.
namespace recordchanges {

// Sets in onto every field in which after differs from before, as after has it: its value, or its
// absence. A nested record present in both is compared and set field by field in the same way;
// a repeated field is taken whole when it differs. The bit sets of a security descriptor (its
// active months and weekdays, its permissions, its audits) are carried bit by bit: only the bits
// the user turned over are set in onto. Every other field of onto keeps its value.
// The three are records of one type; onto may be read from the server after before was.
//
//     yvex::data::Folder renamed = listed;
//     renamed.set_folder_name(name);
//     yvex::data::Folder written = heldNow;                 // read from the server just now
//     recordchanges::apply(listed, renamed, written);       // heldNow with the new name
void apply(const google::protobuf::Message &before, const google::protobuf::Message &after,
           google::protobuf::Message &onto);

} // namespace recordchanges
