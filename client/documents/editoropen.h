#pragma once

#include <optional>
#include <string>

#include "document3.pb.h"
#include "documentkey3.pb.h"

#include "library/common/opcode.h"

// What the answer to a select on which a document editor opens brings: a document asked for by
// its id (37 with the minor code -35), or the signed-in user's key to a document (36 with -35).
// The answer opens the one record the select asked for; an answer that holds another record, or
// several, is no answer to the select, and opens nothing. The document editor manager opens on
// it; the window that sent the select says an answer that opens nothing as one that could not be
// read.
namespace editoropen {

// The document the answer opens: the request's document_id, when the answer holds it alone.
std::optional<yvex::data::Document> document(const std::string &requestBytes,
                                             const std::string &replyBytes);
// The key the answer opens: the key of the request's user to the request's document, when the
// answer holds it alone.
std::optional<yvex::data::DocumentKey> key(const std::string &requestBytes,
                                           const std::string &replyBytes);
// Whether the answer (the pair (0, 0)) to such a select holds what it asked for, or nothing: true
// for any other select.
bool answers(common::Opcode majorOpcode, common::Opcode minorOpcode,
             const std::string &requestBytes, const std::string &replyBytes);

} // namespace editoropen
