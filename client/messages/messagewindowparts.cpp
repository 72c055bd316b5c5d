#include "client/messages/messagewindowparts.h"

#include <QIcon>
#include <QListWidgetItem>

#include "library/gui/itemtypes.h"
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

} // namespace messagewindow
