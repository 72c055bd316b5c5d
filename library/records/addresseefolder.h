#pragma once

#include <cstdint>

#include "user3.pb.h"

// The message folder a new addressee row files a user's copy in (an answer's rows, an addressee
// added in the editor): the folder his record names, or the null when it names none, which leaves
// the filing of that copy to the server. One reading for every road that writes such a row.
//
//     row->set_message_user_message_folder_id(records::addresseeFolder(user));
//     if (!records::fileable(row->message_user_message_folder_id()))
//         ... an answer that could not be read ...
namespace records {

// user_message_folder_id; INT_MIN (the null NullableInt) when absent.
std::int32_t addresseeFolder(const yvex::data::User &user);

// Whether a new addressee row may name this folder: one above 0, or the null. A folder the
// record names at 0 or below is none of the user's.
bool fileable(std::int32_t folder);

} // namespace records
