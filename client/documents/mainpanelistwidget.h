#pragma once

#include <QPersistentModelIndex>
#include <QPoint>

#include "documentkey3.pb.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"

#include "library/gui/abstractmainpanelistwidget.h"

class QAction;
class QDrag;
class QMenu;
class QMimeData;
namespace browseritems {
class ItemIndex;
}

// The right-hand list of the document browser: the subfolders and documents of a folder, the
// folder and document keys the user holds in another user's folder, his group keys, or the users
// of a group, one item per record (see browseritems.h), in the order they were added. A key's item
// shows whether the key may be used now: greyed with the reason as tool tip when it may not, bold
// while the key is new to its holder; an expired key is not listed. The pane reports the selected
// record, offers open, copy, delete, rename and open keyring (activation, context menu, the
// window's actions), starts drags of folders and documents and takes them as drops, each as one
// serialized record. It never talks to the bus: the window turns its signals into requests.
class MainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainPaneListWidget)

public:
    explicit MainPaneListWidget(QWidget *parent);
    ~MainPaneListWidget() override;

    // Takes a drop whose source is known: the drop event handler finds it from the drag; a caller
    // that delivers a drop itself says where it came from.
    void takeDrop(QDropEvent *event, bool fromThisPane, bool fromAList);

    // Whether the pane lists the folder as an item of its own.
    bool listsFolder(int folderId) const;

    void deleteItem(QListWidgetItem *item);
    void renameItem(QListWidgetItem *item);
    void openItemKeyring(QListWidgetItem *item);
    // Starts a drag of the current item (a folder or document).
    void performDrag();

    // The context menu of an item or of the empty area, as it would be run (for the window's
    // actions, null when no entry would be shown); and what choosing the action with a tag does.
    QMenu *contextMenuFor(QListWidgetItem *item);
    void dispatch(int tag, QListWidgetItem *item);

signals:
    void noItemSelected();
    void folderItemSelected(const yvex::data::Folder &folder);
    void documentItemSelected(const yvex::data::Document &document);
    void groupKeyItemSelected(const yvex::data::GroupKey &groupKey);
    void userItemSelected(const yvex::data::User &user);
    void folderKeyItemSelected(const yvex::data::FolderKey &folderKey);
    void documentKeyItemSelected(const yvex::data::DocumentKey &documentKey);
    void addFolderShortcutItem(const yvex::data::Folder &folder);
    void addGroupKeyShortcutItem(const yvex::data::GroupKey &groupKey);
    void addUserShortcutItem(const yvex::data::User &user);
    void addFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey);
    void removeFolderShortcutItem(int folderId);
    void renameFolderShortcutItem(const yvex::data::Folder &folder);
    void openFolder(const yvex::data::Folder &folder);
    void deleteFolder(const yvex::data::Folder &folder);
    void renameFolder(const yvex::data::Folder &folder);
    void openFolderKeyring(const yvex::data::Folder &folder);
    void moveFolder(const yvex::data::Folder &folder);
    void moveFolder(const yvex::data::Folder &folder, int folderId);
    void openDocument(const yvex::data::Document &document);
    void copyDocument(const yvex::data::Document &document);
    void deleteDocument(const yvex::data::Document &document);
    void renameDocument(const yvex::data::Document &document);
    void openDocumentKeyring(const yvex::data::Document &document);
    void moveDocument(const yvex::data::Document &document);
    void moveDocument(const yvex::data::Document &document, int folderId);
    void openGroupKey(const yvex::data::GroupKey &groupKey);
    void openUser(const yvex::data::User &user);
    void openFolderKey(const yvex::data::FolderKey &folderKey);
    void openDocumentKey(const yvex::data::DocumentKey &documentKey);

public slots:
    void itemSelectionChanged();
    void openItem(QListWidgetItem *item);
    void copyItem(QListWidgetItem *item);
    void openItem();
    void copyItem();
    void deleteItem();
    void renameItem();
    void openItemKeyring();
    void addFolderItem(const yvex::data::Folder &folder);
    void removeFolderItem(int folderId);
    void renameFolderItem(const yvex::data::Folder &folder);
    void addDocumentItem(const yvex::data::Document &document);
    void removeDocumentItem(int documentId);
    void updateDocumentItem(const yvex::data::Document &document);
    void addGroupKeyItem(const yvex::data::GroupKey &groupKey);
    void addUserItem(const yvex::data::User &user);
    void addFolderKeyItem(const yvex::data::FolderKey &folderKey);
    void addDocumentKeyItem(const yvex::data::DocumentKey &documentKey);
    void updateDocumentKeyItem(const yvex::data::DocumentKey &documentKey);
    // Drops the item of the signed-in user's key to the document.
    void removeDocumentKeyItem(int documentId);
    // Drops the item of the signed-in user's key to the folder.
    void removeFolderKeyItem(int folderId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Seams around the calls that block: running the menu (the chosen action, or null) and the
    // drag.
    virtual QAction *runMenu(QMenu &menu, const QPoint &globalPosition);
    virtual void runDrag(QDrag *drag);

private:
    template <class Record> void addRecordItem(const Record &record);
    // Adds or refreshes the item of a key (document or folder key).
    template <class Key, class Validator> void addKeyItem(const Key &key);
    QListWidgetItem *find(int itemType, int identity) const;

    QAction *m_openAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_renameAction = nullptr;
    QAction *m_openItemKeyringAction = nullptr;
    QPoint m_dragStartPosition;
    // The item of the last left-button press (invalid after a press on the empty area).
    QPersistentModelIndex m_dragStartIndex;
    browseritems::ItemIndex *m_index;
};
