/*
 * Carries a message between panes as serialized bytes and decides what a drop of it means. The
 * bytes are written when a drag starts; while it moves, only the format and the proposed action
 * are checked, and the bytes are parsed at the drop. The drop functions change nothing themselves:
 * they return the move to make, or nothing, and leave carrying it out to the caller.
 */
#include "client/messages/messagedrag.h"

#include <string>

#include <QByteArray>
#include <QDragMoveEvent>
#include <QMimeData>

#include "library/records/messagereader.h"
#include "schema/recordmetatypes.h"

namespace {

QString mimeType()
{
    return QString::fromLatin1(schema::messageMimeType);
}

} // namespace

QMimeData *messageDragData(const yvex::data::Message &message)
{
    // Each field is copied only when it is set, because setting it from an unset one would mark a
    // default value as present. Other fields, such as the subject, do not travel, so the dropped
    // message is not a full record and must not be saved as one.
    yvex::data::Message carried;
    if (message.has_message_id())
        carried.set_message_id(message.message_id());
    if (message.has_message_user_is_recipient())
        carried.set_message_user_is_recipient(message.message_user_is_recipient());
    if (message.has_message_folder_id())
        carried.set_message_folder_id(message.message_folder_id());
    if (message.has_message_user_message_id())
        carried.set_message_user_message_id(message.message_user_message_id());
    if (message.has_message_user_user_id())
        carried.set_message_user_user_id(message.message_user_user_id());
    if (message.has_message_user_message_folder_id())
        carried.set_message_user_message_folder_id(message.message_user_message_folder_id());
    const std::string bytes = carried.SerializeAsString();
    auto *data = new QMimeData;
    // The size is passed explicitly because serialized bytes may contain zeros, at which a plain C
    // string would end.
    data->setData(mimeType(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return data;
}

std::optional<yvex::data::Message> draggedMessage(const QMimeData *data)
{
    // Null is handled here, which lets the drop functions pass their data on unchecked.
    if (data == nullptr || !data->hasFormat(mimeType()))
        return std::nullopt;
    const QByteArray bytes = data->data(mimeType());
    yvex::data::Message message;
    if (!message.ParseFromArray(bytes.constData(), static_cast<int>(bytes.size())))
        return std::nullopt;
    return message;
}

bool acceptsMessageDrag(const QMimeData *data, Qt::DropAction proposedAction)
{
    // The payload is not parsed here, so an accepted drag can still end in no move, when its bytes
    // do not parse or the message already lies in the target folder.
    return proposedAction == Qt::MoveAction && data != nullptr && data->hasFormat(mimeType());
}

void answerMessageDrag(QDragMoveEvent *event)
{
    if (acceptsMessageDrag(event->mimeData(), event->proposedAction()))
        event->accept();
    else
        event->ignore();
}

std::optional<MessageMove> listDropMove(bool fromAnotherTreeWidget, Qt::DropAction proposedAction,
                                        const QMimeData *data, int shownFolderId)
{
    if (!fromAnotherTreeWidget || proposedAction != Qt::MoveAction)
        return std::nullopt;
    const std::optional<yvex::data::Message> message = draggedMessage(data);
    // With folder 7 shown, a message from folder 7 gives nothing, while one from folder 3 gives a
    // move to 7. The returned message still names folder 3; only messageFolderId holds the target.
    if (!message || MessageReader(&*message).getFolderId() == shownFolderId)
        return std::nullopt;
    return MessageMove{*message, shownFolderId};
}

std::optional<MessageMove> folderDropMove(Qt::DropAction proposedAction, const QMimeData *data,
                                          const std::optional<yvex::data::MessageFolder> &folder)
{
    // The folder is tested before anything reads its id below.
    if (proposedAction != Qt::MoveAction || !folder)
        return std::nullopt;
    const std::optional<yvex::data::Message> message = draggedMessage(data);
    if (!message || MessageReader(&*message).getFolderId() == folder->message_folder_id())
        return std::nullopt;
    return MessageMove{*message, folder->message_folder_id()};
}
