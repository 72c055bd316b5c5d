#pragma once

#include "document3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"

#include "library/gui/abstractsidepanelistwidget.h"

namespace browseritems {
class ItemIndex;
}

// The left-hand list of the document browser: Home Folder and Home Groups, then a shortcut for
// every folder, folder key, group key and user opened in this window, in the order first opened.
// A click opens the entry's location (a selection signal, then an open signal); the current entry
// stands for the location the window shows. Documents and folders dragged from a main pane onto
// Home Folder or a folder shortcut are moved there. No menu; the keyboard (keys or typed letters)
// does not move the current entry; shortcuts are kept nowhere but here.
class SidePaneListWidget : public AbstractSidePaneListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidePaneListWidget)

public:
    explicit SidePaneListWidget(QWidget *parent);
    ~SidePaneListWidget() override;

    // Takes a drop whose source is known: the drop event handler finds it from the drag; a caller
    // that delivers a drop itself says where it came from.
    void takeDrop(QDropEvent *event, bool fromThisPane, bool fromAList);

signals:
    void openHomeFolder();
    void openHomeGroups();
    void folderShortcutItemSelected(const yvex::data::Folder &folder);
    void folderKeyShortcutItemSelected(const yvex::data::FolderKey &folderKey);
    void groupKeyItemSelected(const yvex::data::GroupKey &groupKey);
    void userItemSelected(const yvex::data::User &user);
    void openFolder(const yvex::data::Folder &folder);
    void openGroupKey(const yvex::data::GroupKey &groupKey);
    void openUser(const yvex::data::User &user);
    void openFolderKey(const yvex::data::FolderKey &folderKey);
    void moveDocument(const yvex::data::Document &document, int folderId);
    void moveFolder(const yvex::data::Folder &folder, int folderId);

public slots:
    void open(QListWidgetItem *item);
    void addFolderShortcutItem(const yvex::data::Folder &folder);
    void addGroupKeyShortcutItem(const yvex::data::GroupKey &groupKey);
    void addUserShortcutItem(const yvex::data::User &user);
    void addFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey);
    // Keeps a still valid key as the shortcut's record and drops the shortcut of one that is not;
    // adds none.
    void updateFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey);
    void renameFolderShortcutItem(const yvex::data::Folder &folder);
    void removeFolderShortcutItem(int folderId);
    // Drops the shortcut of the signed-in user's key to the folder.
    void removeFolderKeyShortcutItem(int folderId);
    // Makes the folder's entry current and opens it as a click would: Home Folder for the
    // signed-in user's home folder, else the folder's shortcut, added when there is none.
    void showFolder(const yvex::data::Folder &folder);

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
    template <class Record> void addShortcut(const Record &record);

    browseritems::ItemIndex *m_index;
};
