#pragma once

#include <optional>

#include <Qt>

#include "message3.pb.h"
#include "messagefolder3.pb.h"

class QDragMoveEvent;
class QMimeData;

// The message drag between the message browser's panes: one serialized Message under
// "yvex/proto/Message" that holds only what a drop needs (the message's id, whether it is a
// received copy, and its folder and addressee fields). A drag offers the move action alone.
// The drop decisions are plain functions of what the event handlers see, so that each case can
// be checked without a window system's drag.

// The drag's data for a listed message; the caller owns the result (QDrag takes it).
QMimeData *messageDragData(const yvex::data::Message &message);

// The message the data carry; nothing when they lack the format or do not parse.
std::optional<yvex::data::Message> draggedMessage(const QMimeData *data);

// Whether a drag that enters or moves over a message pane is accepted: the data have the format
// and the move action is proposed.
bool acceptsMessageDrag(const QMimeData *data, Qt::DropAction proposedAction);

// Accepts or ignores a drag-enter or drag-move event by acceptsMessageDrag, wherever the cursor is.
void answerMessageDrag(QDragMoveEvent *event);

// A move a drop asks for: the message and the folder it goes to.
struct MessageMove
{
    yvex::data::Message message;
    int messageFolderId = 0;
};

// A drop on the message list that shows shownFolderId: taken only from another tree widget,
// with the move action, data that parse, and a message that lies in another folder
// (MessageReader::getFolderId).
std::optional<MessageMove> listDropMove(bool fromAnotherTreeWidget, Qt::DropAction proposedAction,
                                        const QMimeData *data, int shownFolderId);

// A drop on the folder tree over the folder of an item (none: empty space or an item without a
// folder): taken with the move action, data that parse, and a folder other than the message's.
std::optional<MessageMove> folderDropMove(Qt::DropAction proposedAction, const QMimeData *data,
                                          const std::optional<yvex::data::MessageFolder> &folder);
