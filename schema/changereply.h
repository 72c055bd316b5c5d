#pragma once

#include <string>

// Whether the reply to an insert, update or delete says that the server made the change: the
// bytes parse as the change's reply record and its return_code is not 0. An answer (0, 0) whose
// return_code is 0 is a refusal (the reason is in its diagnostic record), so a window that shows
// the change only on such a reply never shows what the server did not do.
//
//     if (majorErcode == 0 && minorErcode == 0 &&
//         changeMadeByServer<yvex::data::UpdateDocumentKeyReply>(reply)) ...
template <typename Reply> bool changeMadeByServer(const std::string &replyBytes)
{
    Reply reply;
    return reply.ParseFromString(replyBytes) && reply.return_code() != 0;
}
