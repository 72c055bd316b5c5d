#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include <QBasicTimer>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QSet>
#include <QStringList>

#include <google/protobuf/repeated_ptr_field.h>

#include "message3.pb.h"

#include "client/messages/messagetoreader.h"
#include "library/database/lib/nullableint.h"
#include "library/gui/abstractmainpanetreewidget.h"
#include "library/records/permissions.h"

class QDrag;

namespace messagelist {

// The list keeps its data in column 0 of every item under these roles.
enum Role : int
{
    SavedMessageRole = 256,  // message row: the message as listed or as last saved
    EditedMessageRole = 257, // message row: the message with the check boxes' state
    RowKindRole = 258        // every row: a RowKind, or the row kind of a permission row
};

enum RowKind : int
{
    MessageRow = 0,
    PermissionsRow = 1 // the one child of a message row; its children are the permission rows
};

// The nine permission rows under a Permissions row, in order: the row's index, its text id
// (context Linguist), its row kind and the bit of the message's security descriptor it shows.
struct PermissionRow
{
    int index;
    const char *textId;
    int rowKind;
    records::MessagePermission::Bit bit;
};
extern const std::array<PermissionRow, 9> permissionRows;

} // namespace messagelist

// The message browser's list: the messages of one message folder, the user's own and those he
// received, newest first by their Created column. Under each message row a collapsed
// Permissions row holds nine check boxes through which the author changes the permissions of
// his own messages (disabled on other authors' messages). Each message row keeps its message as
// saved and as edited, so that the window can tell which rows changed. The list starts message
// drags and takes a message dragged from another browser's list as a move into the folder it
// shows. It sends nothing itself: the window feeds its slots and handles its signals.
//
// A row is found by its message id through an index kept beside the rows. A listing (a reply of
// many messages) is added in one batch, and the To names of its rows are read off the GUI thread:
// each row's To cell is filled when its answer comes (the answers that come close together in
// one go); a row removed or a list reset meanwhile takes nothing. A single add reads its To names
// at once, as it always did. The columns are as wide as their contents: the list sizes them
// itself once a change is done, one measure for a whole listing or a batch of To names, never at
// a paint.
class MessageBrowserMainPaneTreeWidget : public AbstractMainPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserMainPaneTreeWidget)

public:
    explicit MessageBrowserMainPaneTreeWidget(QWidget *parent = nullptr);
    ~MessageBrowserMainPaneTreeWidget() override;

    NullableInt currentMessageFolderId() const { return m_currentMessageFolderId; }

    // The message row of any row of the list; null, with a warning, for an item that is no row of
    // the list.
    QTreeWidgetItem *getTopLevelItem(QTreeWidgetItem *item) const;
    // Whether the item's message row has changed permissions (edited and saved differ). The list
    // keeps the changed rows as their boxes change, so that no question reads the rows' records.
    bool isMessageModified(QTreeWidgetItem *item) const;
    // Whether any message row has.
    bool isMessageModified() const;
    // Whether the list holds a row of the message.
    bool listsMessage(int messageId) const { return findMessageItem(messageId) != nullptr; }
    // Appends the subject of every modified message row, in row order; whether there was one.
    bool isMessageModified(QStringList &subjects) const;

    // Adds the messages of one listing reply as one batch: each message as addMessageItem would,
    // with updates and sorting suspended, and the end state set once (the same rows, texts, order,
    // current row and column widths as the adds one by one). The To cells are read off the GUI
    // thread and filled as the answers come.
    void addMessageItems(const google::protobuf::RepeatedPtrField<yvex::data::Message> &messages);
    // Drops the To reads not yet made and every answer still to come (the window closes).
    void cancelToReads();
    // Whether To reads of the list are still awaited, or answers still to be shown.
    bool toReadsPending() const { return !m_pendingToReads.isEmpty() || !m_toAnswers.empty(); }

signals:
    void editMessage(yvex::data::Message message);
    void deleteMessage(yvex::data::Message message);
    void moveMessage(yvex::data::Message message, int messageFolderId);
    void resetMessageViewerPane();
    // A To read of the rows listed since the last reset failed; said once per listing.
    void toReadFailed();
    // The user toggled a permission box of that message row (by mouse or keyboard); its edited
    // message has taken the box.
    void permissionsEdited(QTreeWidgetItem *messageItem);

public slots:
    void hidePane();
    // Scrolls to the top and shows the list.
    void showPane();
    // Shows the signed-in user's root message folder (read now), empty until the window lists.
    void resetPane();
    // Shows that folder, empty until the window lists.
    void resetPane(int messageFolderId);
    // Emit their signals with the highlighted message row's edited message; nothing on other
    // rows, nor when no row is highlighted (whatever row the keyboard left current).
    void editMessage();
    void deleteMessage();
    // Adds the message's row, or refreshes it when the list holds one of the same id; the row
    // becomes current.
    void addMessageItem(yvex::data::Message message);
    // Refreshes the row of the same id (its Created text stays): texts, icon, check boxes, and
    // the message as saved and as edited, so that the row is no longer modified.
    void updateMessageItem(yvex::data::Message message);
    // Copies the check boxes of the item's message row into that row's edited message.
    void updateMessageItem(QTreeWidgetItem *item, int column = 0);
    // After a move: a listed message takes the move's folder fields and keeps its row when that
    // folder is the one shown, else loses it; a message the list does not hold is not added.
    void moveMessageItem(yvex::data::Message message);
    // Removes the row of that message and clears the preview.
    void removeMessageItem(int messageId);
    // After a folder was deleted: the list of that folder empties and shows the root folder;
    // otherwise the rows of that folder go.
    void removeMessageFolderMessageItems(int messageFolderId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // Also sizes the columns anew once the change is done.
    void updateGeometries() override;

    // Starts the drag of the current message row (nothing on other rows).
    void performDrag();
    // Runs the drag with the move action; it returns when the drop is done.
    virtual void runDrag(QDrag *drag);

private:
    // The message row of that id; null when none.
    QTreeWidgetItem *findMessageItem(int messageId) const;
    // A new message row with its Permissions row and permission rows, not yet in the list; its To
    // text is left to the caller.
    QTreeWidgetItem *createMessageItem(const yvex::data::Message &message);
    // Texts but To and Created (a row keeps the Created text it was made with), icon, check boxes
    // and records of a row from the message.
    void showMessage(QTreeWidgetItem *item, const yvex::data::Message &message);
    // The To text read now, on this thread; a read of the row still awaited is dropped.
    void showToNames(QTreeWidgetItem *item, const yvex::data::Message &message);
    // Keeps answers to To reads; the answers that come within a short time are applied
    // together, so that the columns are sized once for them.
    void takeToNames(const std::vector<MessageToReader::Answer> &answers);
    void applyToAnswers();
    // The columns are sized to their contents once the change in hand is done, whatever it
    // brings: one measure of the rows for a whole listing or a run of changes.
    void scheduleColumnSizing();
    // Each column but the stretched last one as wide as a header sized to the contents makes it.
    void sizeColumns();
    // One column so (the To names change the To column alone).
    void sizeColumn(int column);
    // Removes a row from the list, the index and the awaited reads.
    void deleteMessageRow(QTreeWidgetItem *item);
    // Removes every row.
    void clearRows();
    // Takes a permission box the user toggled into its row's edited message.
    void permissionToggled(QTreeWidgetItem *item, int column);
    // Notes whether the row's edited and saved messages differ in their permissions.
    void noteModified(const QTreeWidgetItem *row);

    QPoint m_dragStartPosition;
    NullableInt m_currentMessageFolderId;
    QHash<std::int32_t, QTreeWidgetItem *> m_rowsById;
    // The message rows whose permissions were changed and not saved.
    QSet<const QTreeWidgetItem *> m_modifiedRows;
    // The row icons by parent relation, and the texts of the permission rows, made once.
    std::array<QIcon, 4> m_icons;
    QString m_permissionsText;
    std::array<QString, std::tuple_size_v<decltype(messagelist::permissionRows)>> m_boxTexts;
    MessageToReader *m_toReader;
    // The To reads awaited, by message id: the ticket of the latest read asked for that row.
    QHash<std::int32_t, quint64> m_pendingToReads;
    // Answers kept until the timer applies them.
    std::vector<MessageToReader::Answer> m_toAnswers;
    QBasicTimer m_toAnswerTimer;
    QBasicTimer m_sizingTimer;
    quint64 m_nextTicket = 1;
    bool m_toReadFailureSaid = false;
    // Set while the list shows a message's boxes itself, which are no edit.
    bool m_filling = false;
};
