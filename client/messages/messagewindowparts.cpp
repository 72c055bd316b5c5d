/*
 * Reads the documents attached to a message and handles the list items that stand for them. An
 * item carries its whole Document record as item data, and finding an id or removing a gone
 * document works from that record, not from the item's text.
 */
#include "client/messages/messagewindowparts.h"

#include <QIcon>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPointer>

#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "schema/recordmetatypes.h"

namespace messagewindow {

// The item is created without a list, so the caller owns it until a list takes it.
QListWidgetItem *newAttachmentItem(const yvex::data::Document &document)
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/document_attachment.png")),
                                     QString::fromStdString(document.document_name()), nullptr,
                                     itemtype::DocumentItemType);
    item->setData(itemtype::DocumentRecordRole, QVariant::fromValue(document));
    return item;
}

std::int32_t attachmentDocumentId(const QListWidgetItem *item)
{
    // The type is compared before the cast because constData() is an untyped pointer; an item
    // without a record, or with data of another type, gives 0.
    const QVariant data = item->data(itemtype::DocumentRecordRole);
    return data.metaType() == QMetaType::fromType<yvex::data::Document>()
               ? static_cast<const yvex::data::Document *>(data.constData())->document_id()
               : 0;
}

void followGoneAttachments(QObject *window, QListWidget *list)
{
    // The callback holds the list through a QPointer, since the list may be destroyed while the
    // window still follows gone records.
    gonerecords::follow<yvex::data::Document>(
        window, [list = QPointer<QListWidget>(list)](std::int32_t documentId) {
            if (list == nullptr)
                return;
            // Runs from the end because deleting an item moves the later rows up. With documents
            // 7, 7, 9 and 7 gone, an upward loop would delete row 0 and then skip the second 7,
            // now in its place.
            for (int index = list->count() - 1; index >= 0; --index)
                if (attachmentDocumentId(list->item(index)) == documentId)
                    delete list->item(index);
        });
}

Attachments attachedDocuments(std::int32_t messageId)
{
    yvex::data::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(messageId);
    yvex::data::SelectMessageDocumentReply reply;
    ServerReads reads(nullptr);
    Attachments attachments;
    if (reads.read(common::opcode::SelectMessageDocument, request, reply)) {
        for (const yvex::data::MessageDocument &row : reply.message_document()) {
            // A row that names no message is accepted; only a different id is refused. For message
            // 12, rows naming 12, 15 and none give two documents and the failure Unreadable.
            if (row.has_message_document_message_id() &&
                row.message_document_message_id() != messageId) {
                attachments.failure = common::ChangeResult::Unreadable;
                continue;
            }
            attachments.documents.push_back(row.message_document_document());
        }
    }
    // The exchange's own failure comes first.
    if (reads.failed())
        attachments.failure = reads.result();
    return attachments;
}

} // namespace messagewindow
