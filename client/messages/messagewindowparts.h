#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document3.pb.h"
#include "message3.pb.h"

#include "library/common/changeoutcome.h"

class QListWidget;
class QListWidgetItem;
class QObject;

// What the message editor and the message reader share beyond the reader mixin.
namespace messagewindow {

// An attachment item: the document's name and the attachment icon, item type 2004, the record
// under data role 259.
QListWidgetItem *newAttachmentItem(const yvex::data::Document &document);

// The id of an attachment item's document, read in place: the record (which may carry the
// document's body) is not copied to compare an id; 0 for an item without one.
std::int32_t attachmentDocumentId(const QListWidgetItem *item);

// From now on, for as long as the window lists attachments in the list, an attachment whose
// document any window learned gone leaves it, as a delete of the document would take it.
void followGoneAttachments(QObject *window, QListWidget *list);

// The documents attached to a message as the server holds them, and how their read failed.
struct Attachments
{
    // In reply order; when the read failed, what parsed.
    std::vector<yvex::data::Document> documents;
    // How the read failed; Made when it did not.
    common::ChangeResult failure = common::ChangeResult::Made;

    bool failed() const { return failure != common::ChangeResult::Made; }
};

// The documents attached to the message (44). A row that names another message answers another
// read: it is left out, and the read counts as one whose answer could not be read.
Attachments attachedDocuments(std::int32_t messageId);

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
