#include "client/messages/messagewindowparts.h"

#include <QIcon>
#include <QListWidgetItem>

#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "schema/recordmetatypes.h"

namespace messagewindow {

QListWidgetItem *newAttachmentItem(const yvex::data::Document &document)
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/document_attachment.png")),
                                     QString::fromStdString(document.document_name()), nullptr,
                                     itemtype::DocumentItemType);
    item->setData(itemtype::DocumentRecordRole, QVariant::fromValue(document));
    return item;
}

std::vector<yvex::data::Document> attachedDocuments(std::int32_t messageId, ServerReads &reads)
{
    yvex::data::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(messageId);
    yvex::data::SelectMessageDocumentReply reply;
    std::vector<yvex::data::Document> documents;
    if (reads.read(common::opcode::SelectMessageDocument, request, reply))
        for (const yvex::data::MessageDocument &row : reply.message_document())
            documents.push_back(row.message_document_document());
    return documents;
}

} // namespace messagewindow
