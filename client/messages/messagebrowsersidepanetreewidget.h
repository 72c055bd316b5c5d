#pragma once

#include <QTreeWidget>

#include "messagefolder3.pb.h"
#include "message3.pb.h"

#include "library/gui/abstractsidepanetreewidget.h"

// The message browser's folder tree: one root item, "Messages", standing for the signed-in
// user's root message folder, and under it the user's first-level message folders in the order
// they were added. The tree sends nothing itself: clicks, the folder actions and message drops
// become signals that the window handles, and the window's slots tell it what to show. The arrow
// and page keys and typed letters never move the current item; folders are chosen with the mouse.
class MessageBrowserSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserSidePaneTreeWidget)

public:
    // Builds the root item from the signed-in user's record, read now.
    explicit MessageBrowserSidePaneTreeWidget(QWidget *parent = nullptr);
    ~MessageBrowserSidePaneTreeWidget() override;

    QTreeWidgetItem *rootMessageFolderItem() const { return m_rootMessageFolderItem; }

signals:
    void messagesSelected();
    void messageFolderItemSelected(yvex::data::MessageFolder messageFolder);
    void newMessage(int messageFolderId);
    void newMessageFolder(int messageFolderParentId);
    void moveMessage(yvex::data::Message message, int messageFolderId);
    void editMessageFolder(yvex::data::MessageFolder messageFolder);
    void deleteMessageFolder(yvex::data::MessageFolder messageFolder);

public slots:
    void hidePane();
    // Selects the root item, scrolls to the top, expands the root item and shows the tree.
    void showPane();
    // Deletes every folder item; the root item stays.
    void resetPane();
    // Emits newMessage with the folder of the single selected item (root or folder).
    void newMessage();
    // Emits newMessageFolder with the user's root message folder, whatever is selected.
    void newMessageFolder();
    // Emit their signals with the single selected folder item's record; nothing on the root item.
    void editMessageFolder();
    void deleteMessageFolder();
    // The root item lists the root folder, a folder item its folder; both expand the root item.
    void itemClicked(QTreeWidgetItem *item);
    // Appends a folder whose parent is the user's root message folder; others are not shown.
    void addMessageFolderItem(yvex::data::MessageFolder messageFolder);
    // Gives the first folder item of the same id the folder's name and record; it stays in place.
    void updateMessageFolderItem(yvex::data::MessageFolder messageFolder);
    // Deletes the first folder item of that id, signals blocked, and makes the root item current.
    void removeMessageFolderItem(int messageFolderId);
    // Highlights the item of that folder again (the root item for the root folder), lists
    // nothing: the window keeps showing it when a change of folder stopped. Nothing when no item
    // shows that folder.
    void selectMessageFolderItem(int messageFolderId);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // Typing a letter chooses nothing either: a keyboard search would move the current entry
    // without opening it.
    void keyboardSearch(const QString &search) override;

private:
    // The single selected item when it is a folder item, else null.
    QTreeWidgetItem *selectedFolderItem() const;

    QTreeWidgetItem *const m_rootMessageFolderItem;
};
