#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document3.pb.h"
#include "message3.pb.h"

class QListWidgetItem;
class ServerReads;

// What the message editor and the message reader share beyond the reader mixin.
namespace messagewindow {

// An attachment item: the document's name and the attachment icon, item type 2004, the record
// under data role 259.
QListWidgetItem *newAttachmentItem(const yvex::data::Document &document);

// The documents attached to the message as the server holds them (44), in reply order, read as
// one read of the action that reads notes it: when reads tells that it failed, they are what
// parsed.
std::vector<yvex::data::Document> attachedDocuments(std::int32_t messageId, ServerReads &reads);

// The bytes of an audit request (one of the LogEvent…MessageRequest records): a copy of the
// message and the count; empty when it does not serialize.
template <class Request> std::string auditRequest(const yvex::data::Message &message, unsigned int count)
{
    Request request;
    *request.mutable_message() = message;
    request.set_size(static_cast<std::int32_t>(count));
    std::string bytes;
    return request.SerializeToString(&bytes) ? bytes : std::string();
}

} // namespace messagewindow
