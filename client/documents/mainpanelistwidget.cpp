/*
 * Keeps one list item per record, found again by item type and identity through m_index, and turns
 * user actions into signals carrying the item's stored record. The add, update, rename and remove
 * slots change the items; selecting, opening, the menu and dragging read the record back with
 * recordOf. contextMenuFor writes an integer tag into each item action, and contextMenuEvent hands
 * the chosen tag to dispatch, which looks up the method to run. Drags carry a serialized folder or
 * document under a MIME type, which takeDrop parses again. Menus and drags run nested event loops,
 * so items may go meanwhile.
 */
#include "client/documents/mainpanelistwidget.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "client/documents/browserdrop.h"
#include "client/documents/browseritems.h"
#include "library/common/trace.h"
#include "library/gui/actionbuilder.h"
#include "library/gui/itemtypes.h"
#include "library/gui/windowteardown.h"
#include "library/services/linguist.h"
#include "library/services/timezonedatabase.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeyvalidator.h"
#include "library/records/folderkeyreader.h"
#include "library/records/folderkeyvalidator.h"
#include "library/records/keycondition.h"
#include "library/records/permissions.h"
#include "schema/recordmetatypes.h"

namespace {

using namespace itemtype;
using browseritems::recordOf;

// The context menu entries of each kind: which of the pane's actions, with which tag.
enum class Entry
{
    // The values index byEntry in contextMenuFor, so both must keep the same order: Copy is 1 and
    // picks m_copyAction.
    Open,
    Copy,
    Delete,
    Rename,
    OpenItemKeyring
};

// One item type with its entries in menu order; the number beside an entry is the tag that
// dispatch later looks up.
struct MenuRow
{
    int itemType;
    std::vector<std::pair<Entry, int>> entries;
};

// The same entry has a different tag for each item type, and a tag must also stand in
// dispatchTable, or choosing the entry does nothing. For a document, Rename puts -45 on the
// action; dispatch finds it in the row with -45 and -46 and calls renameItem.
const std::vector<MenuRow> menus = {
    {FolderItemType,
     {{Entry::Open, -38}, {Entry::Delete, 10}, {Entry::Rename, -46}, {Entry::OpenItemKeyring, 39}}},
    {DocumentItemType,
     {{Entry::Open, -35},
      {Entry::Copy, -3},
      {Entry::Delete, 7},
      {Entry::Rename, -45},
      {Entry::OpenItemKeyring, 36}}},
    {FolderKeyItemType, {{Entry::Open, -36}}},
    {DocumentKeyItemType, {{Entry::Open, -33}}},
    {GroupKeyItemType, {{Entry::Open, -39}}},
    {UserItemType, {{Entry::Open, -44}}},
};

// What a chosen tag does with the item.
const std::vector<std::pair<std::vector<int>, void (MainPaneListWidget::*)(QListWidgetItem *)>>
    dispatchTable = {
        {{7, 10}, &MainPaneListWidget::deleteItem},
        {{36, 39}, &MainPaneListWidget::openItemKeyring},
        {{-45, -46}, &MainPaneListWidget::renameItem},
        {{-3}, &MainPaneListWidget::copyItem},
        {{-33, -35, -36, -38, -39, -44}, &MainPaneListWidget::openItem},
};

// Whether the key of a key item grants the view permission.
bool grantsView(const QListWidgetItem &item)
{
    // An item that is not a folder key is read as a document key, so callers must pass one of
    // these two kinds; contextMenuFor checks that with isKey first.
    if (item.type() == FolderKeyItemType) {
        const auto key = recordOf<yvex::data::FolderKey>(item);
        return FolderKeyReader(&key).hasPermission(records::FolderPermission::View);
    }
    const auto key = recordOf<yvex::data::DocumentKey>(item);
    return DocumentKeyReader(&key).hasPermission(records::DocumentPermission::View);
}

// Bit 0 of the key's properties marks it as new: 5 (binary 101) gives true, 4 (binary 100) gives
// false. The general template has no body, so a key type without a specialization does not link.
template <class Key> bool isNew(const Key &key);
template <> bool isNew(const yvex::data::DocumentKey &key)
{
    return (key.document_key_properties() & 1) != 0;
}
template <> bool isNew(const yvex::data::FolderKey &key)
{
    return (key.folder_key_properties() & 1) != 0;
}

// Changes a copy of the item's font and sets it back, so that family and size stay as they are.
void setWeight(QListWidgetItem &item, bool bold)
{
    QFont font = item.font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item.setFont(font);
}

// Whether an item keeps a record of that type for which the test holds. The record is read where
// the item keeps it, not copied: a listed document carries its whole body.
template <class Record, class Test> bool keeps(const QListWidgetItem &item, Test test)
{
    // The type is checked before the cast, which is valid only for a variant holding exactly this
    // record. Without such data the result is false and the test does not run.
    const QVariant data = item.data(recordRole(item.type()));
    return data.metaType() == QMetaType::fromType<Record>() &&
           test(*static_cast<const Record *>(data.constData()));
}

} // namespace

MainPaneListWidget::MainPaneListWidget(QWidget *parent)
    : AbstractMainPaneListWidget(parent), m_index(new browseritems::ItemIndex(this))
{
    DORVANEL_TRACE();
    // The item menus' actions, in no place: each menu is made for the item it is asked for.
    using Pane = MainPaneListWidget;
    using actionflag::IconInMenu;
    constexpr char shared[] = "Linguist";
    constexpr int none = ActionLook::noPlace;
    const ActionRow<Pane> rows[] = {
        {&Pane::m_openAction, {none, {shared, "Open"}}},
        {&Pane::m_copyAction, {none, {shared, "Copy"}, "copy.png", {}, {}, IconInMenu}},
        {&Pane::m_deleteAction,
         {none, {shared, "Delete"}, "folder_document_delete.png", {}, {}, IconInMenu}},
        {&Pane::m_renameAction,
         {none, {shared, "Rename"}, "folder_document_edit.png", {}, {}, IconInMenu}},
        {&Pane::m_openItemKeyringAction,
         {none, {"MainPaneListWidget", "OpenItemKeyring"}, "keys.png", {}, {}, IconInMenu}},
    };
    // contextMenuFor uses all five action members without a null check, so each of them needs its
    // row above.
    ActionBuilder(this, {}).build(*this, rows);
    // With one item selected at most, the menu, the selection signals and the slots without an
    // argument have a single item to act on, or none.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(this, &QListWidget::itemActivated, this,
            qOverload<QListWidgetItem *>(&MainPaneListWidget::openItem));
    // The slot has the name of the QListWidget signal and hides it, so both are written with their
    // class.
    connect(this, &QListWidget::itemSelectionChanged, this,
            &MainPaneListWidget::itemSelectionChanged);
}

MainPaneListWidget::~MainPaneListWidget()
{
    DORVANEL_TRACE();
}

// Null when nothing is listed under this pair. The type belongs to the search because identities
// of different kinds may coincide: folder 7 and document 7 are two items.
QListWidgetItem *MainPaneListWidget::find(int itemType, int identity) const
{
    return m_index->find(itemType, identity);
}

bool MainPaneListWidget::listsFolder(int folderId) const
{
    return find(FolderItemType, folderId) != nullptr;
}

// A record already listed is left as it is, even when the new one differs; changes come through
// the update and rename slots. The item has to go into the index as well as the list, or find
// would miss it and a second call would list the record twice.
template <class Record> void MainPaneListWidget::addRecordItem(const Record &record)
{
    const int identity = browseritems::identity(record);
    if (find(browseritems::itemType(record), identity) != nullptr)
        return;
    QListWidgetItem *made = browseritems::makeItem(record);
    QListWidget::addItem(made);
    m_index->add(made, identity);
}

void MainPaneListWidget::addFolderItem(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    addRecordItem(folder);
}

void MainPaneListWidget::addDocumentItem(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    addRecordItem(document);
}

void MainPaneListWidget::addGroupKeyItem(const yvex::data::GroupKey &groupKey)
{
    DORVANEL_TRACE();
    addRecordItem(groupKey);
}

void MainPaneListWidget::addUserItem(const yvex::data::User &user)
{
    DORVANEL_TRACE();
    addRecordItem(user);
}

// Serves the first arrival of a key and each later version of it. An expired key loses its item if
// it has one and is otherwise passed over. Any other key gets an item if it has none yet, and then
// its record and looks are set anew, so repeating the call leaves a single item.
template <class Key, class Validator> void MainPaneListWidget::addKeyItem(const Key &key)
{
    const Validator validator(key, TimeZoneDatabase::instance()->zoneMap());
    const int itemType =
        std::is_same_v<Key, yvex::data::DocumentKey> ? DocumentKeyItemType : FolderKeyItemType;
    QListWidgetItem *item = find(itemType, browseritems::identity(key));
    if (item != nullptr && validator.expired()) {
        // Deleting a QListWidgetItem also takes it out of its list.
        delete item;
        return;
    }
    if (item == nullptr) {
        if (validator.expired())
            return;
        item = browseritems::makeItem(key);
        QListWidget::addItem(item);
        m_index->add(item, browseritems::identity(key));
    }
    // The item follows the later key: its record, looks and tool tip.
    item->setData(recordRole(itemType), QVariant::fromValue(key));
    // Back to plain, disabled and without tool tip first, so that nothing of the earlier version
    // stays: a key that was not valid before and is now must lose its tool tip.
    setWeight(*item, false);
    item->setFlags(Qt::NoItemFlags);
    item->setToolTip(QString());
    if (validator.valid()) {
        setWeight(*item, isNew(key));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    } else {
        // Without flags the user cannot select the item, so the tool tip is where the reason
        // shows.
        item->setToolTip(validator.viewPermissionDenied() ? tr("KeyViewPermissionDenied")
                                                          : tr("KeyInactive"));
    }
}

void MainPaneListWidget::addDocumentKeyItem(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    addKeyItem<yvex::data::DocumentKey, DocumentKeyValidator>(documentKey);
}

void MainPaneListWidget::addFolderKeyItem(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    addKeyItem<yvex::data::FolderKey, FolderKeyValidator>(folderKey);
}

// A document that is not listed is passed over, not added. Text and record change together,
// because later signals are filled from the record and not from the text shown.
void MainPaneListWidget::updateDocumentItem(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = find(DocumentItemType, document.document_id()); item != nullptr) {
        item->setText(QString::fromStdString(document.document_name()));
        item->setData(DocumentRecordRole, QVariant::fromValue(document));
    }
}

void MainPaneListWidget::renameFolderItem(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = find(FolderItemType, folder.folder_id()); item != nullptr) {
        // Just the name is taken over; the other fields of the stored record stay, whatever the
        // argument holds in them.
        auto stored = recordOf<yvex::data::Folder>(*item);
        stored.set_folder_name(folder.folder_name());
        item->setData(FolderRecordRole, QVariant::fromValue(stored));
        item->setText(QString::fromStdString(folder.folder_name()));
    }
    // Sent even when the folder has no item here, since its shortcut may exist all the same.
    emit renameFolderShortcutItem(folder);
}

// Runs no validator, unlike addKeyItem: weight and record follow the new key, while flags and tool
// tip stay as they were. A key that is not listed is not added.
void MainPaneListWidget::updateDocumentKeyItem(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    QListWidgetItem *item = find(DocumentKeyItemType, browseritems::identity(documentKey));
    if (item == nullptr)
        return;
    setWeight(*item, isNew(documentKey));
    item->setData(DocumentKeyRecordRole, QVariant::fromValue(documentKey));
}

// For a key that is not listed find gives null, and deleting null does nothing;
// removeFolderKeyItem and removeDocumentItem rely on this too.
void MainPaneListWidget::removeDocumentKeyItem(int documentId)
{
    DORVANEL_TRACE();
    delete find(DocumentKeyItemType, documentId);
}

void MainPaneListWidget::removeFolderKeyItem(int folderId)
{
    DORVANEL_TRACE();
    delete find(FolderKeyItemType, folderId);
}

void MainPaneListWidget::removeDocumentItem(int documentId)
{
    DORVANEL_TRACE();
    delete find(DocumentItemType, documentId);
}

// Removes the folder's own item and also the listed folders and documents directly inside it, so
// it serves both a pane showing the folder and one showing its contents. For id 5 these are folder
// 5, folders with parent 5 and documents with folder id 5.
void MainPaneListWidget::removeFolderItem(int folderId)
{
    DORVANEL_TRACE();
    using yvex::data::Document;
    using yvex::data::Folder;
    // The items are collected before any is deleted, because a deletion moves the later rows up:
    // with row 2 gone, the old row 3 becomes row 2, and a loop going on at 3 would skip it.
    std::vector<QListWidgetItem *> doomed;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *candidate = item(row);
        const bool gone =
            candidate->type() == FolderItemType
                ? keeps<Folder>(*candidate,
                                [folderId](const Folder &folder) {
                                    return folder.folder_id() == folderId ||
                                           folder.folder_parent_id() == folderId;
                                })
                : candidate->type() == DocumentItemType &&
                      keeps<Document>(*candidate, [folderId](const Document &document) {
                          return document.document_folder_id() == folderId;
                      });
        if (gone)
            doomed.push_back(candidate);
    }
    for (QListWidgetItem *gone : doomed)
        delete gone;
    // Sent whether or not an item was removed, as the shortcut is kept apart from the list.
    emit removeFolderShortcutItem(folderId);
}

void MainPaneListWidget::itemSelectionChanged()
{
    DORVANEL_TRACE();
    const QListWidgetItem *item = getSelectedListWidgetItem();
    // Without a selection the switch gets 0 and ends in the default branch, so listeners learn
    // that nothing is selected.
    switch (item != nullptr ? item->type() : 0) {
    case FolderItemType:
        emit folderItemSelected(recordOf<yvex::data::Folder>(*item));
        break;
    case FolderKeyItemType:
        emit folderKeyItemSelected(recordOf<yvex::data::FolderKey>(*item));
        break;
    case DocumentItemType:
        emit documentItemSelected(recordOf<yvex::data::Document>(*item));
        break;
    case DocumentKeyItemType:
        emit documentKeyItemSelected(recordOf<yvex::data::DocumentKey>(*item));
        break;
    case GroupKeyItemType:
        emit groupKeyItemSelected(recordOf<yvex::data::GroupKey>(*item));
        break;
    case UserItemType:
        emit userItemSelected(recordOf<yvex::data::User>(*item));
        break;
    default:
        emit noItemSelected();
    }
}

// Folders, folder keys, group keys and users are reported for a shortcut first and then opened;
// documents and document keys are just opened. Null does nothing.
void MainPaneListWidget::openItem(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    switch (item != nullptr ? item->type() : 0) {
    case FolderItemType: {
        // The copy is taken before the first signal, so the second still has the record should a
        // slot have removed the item.
        const auto folder = recordOf<yvex::data::Folder>(*item);
        emit addFolderShortcutItem(folder);
        emit openFolder(folder);
        break;
    }
    case FolderKeyItemType: {
        const auto key = recordOf<yvex::data::FolderKey>(*item);
        emit addFolderKeyShortcutItem(key);
        emit openFolderKey(key);
        break;
    }
    case DocumentItemType:
        emit openDocument(recordOf<yvex::data::Document>(*item));
        break;
    case DocumentKeyItemType:
        emit openDocumentKey(recordOf<yvex::data::DocumentKey>(*item));
        break;
    case GroupKeyItemType: {
        const auto key = recordOf<yvex::data::GroupKey>(*item);
        emit addGroupKeyShortcutItem(key);
        emit openGroupKey(key);
        break;
    }
    case UserItemType: {
        const auto user = recordOf<yvex::data::User>(*item);
        emit addUserShortcutItem(user);
        emit openUser(user);
        break;
    }
    default:
        break;
    }
}

// The menu offers Copy for documents alone, but copyItem() passes on whatever is selected, so the
// type is checked here too.
void MainPaneListWidget::copyItem(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item != nullptr && item->type() == DocumentItemType)
        emit copyDocument(recordOf<yvex::data::Document>(*item));
}

// Sends a request only: the item stays listed until removeFolderItem or removeDocumentItem is
// called.
void MainPaneListWidget::deleteItem(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item != nullptr && item->type() == FolderItemType)
        emit deleteFolder(recordOf<yvex::data::Folder>(*item));
    else if (item != nullptr && item->type() == DocumentItemType)
        emit deleteDocument(recordOf<yvex::data::Document>(*item));
}

// The shown name stays until renameFolderItem or updateDocumentItem brings the new one.
void MainPaneListWidget::renameItem(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item != nullptr && item->type() == FolderItemType)
        emit renameFolder(recordOf<yvex::data::Folder>(*item));
    else if (item != nullptr && item->type() == DocumentItemType)
        emit renameDocument(recordOf<yvex::data::Document>(*item));
}

void MainPaneListWidget::openItemKeyring(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item != nullptr && item->type() == FolderItemType)
        emit openFolderKeyring(recordOf<yvex::data::Folder>(*item));
    else if (item != nullptr && item->type() == DocumentItemType)
        emit openDocumentKeyring(recordOf<yvex::data::Document>(*item));
}

// This and the following overloads without an argument act on the selected item and do nothing
// when there is none.
void MainPaneListWidget::openItem()
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = getSelectedListWidgetItem(); item != nullptr)
        openItem(item);
}

void MainPaneListWidget::copyItem()
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = getSelectedListWidgetItem(); item != nullptr)
        copyItem(item);
}

void MainPaneListWidget::deleteItem()
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = getSelectedListWidgetItem(); item != nullptr)
        deleteItem(item);
}

void MainPaneListWidget::renameItem()
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = getSelectedListWidgetItem(); item != nullptr)
        renameItem(item);
}

void MainPaneListWidget::openItemKeyring()
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = getSelectedListWidgetItem(); item != nullptr)
        openItemKeyring(item);
}

// The caller must delete the returned menu; null means there was nothing to show. The menu does
// not own the actions added to it, so they outlive it. The item actions are shared between menus,
// and their tags hold only until the next item menu is built.
QMenu *MainPaneListWidget::contextMenuFor(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    auto *menu = new QMenu(this);
    if (item == nullptr) {
        // The window's own actions, when it has them and they are on.
        const auto windowAction = [this](const char *name) -> QAction * {
            if (paneParent() == nullptr)
                return nullptr;
            // Looked up by object name at each call, so an action that the window lacks or has
            // switched off is left out instead of shown grey.
            QAction *action = paneParent()->findChild<QAction *>(QString::fromLatin1(name));
            return action != nullptr && action->isEnabled() ? action : nullptr;
        };
        if (QAction *paste = windowAction("PasteItem")) {
            menu->addAction(paste);
            menu->addSeparator();
        }
        for (const char *name : {"NewFolder", "NewDocument"})
            if (QAction *action = windowAction(name))
                menu->addAction(action);
    } else {
        // An earlier call may have left the shared open action disabled, so the state is reset
        // before this item is judged.
        for (QAction *action : {m_openAction, m_deleteAction, m_renameAction, m_openItemKeyringAction})
            action->setEnabled(true);
        QAction *const byEntry[] = {m_openAction, m_copyAction, m_deleteAction, m_renameAction,
                                    m_openItemKeyringAction};
        for (const MenuRow &row : menus) {
            if (row.itemType != item->type())
                continue;
            const bool isKey = row.itemType == FolderKeyItemType || row.itemType == DocumentKeyItemType;
            if (isKey && !grantsView(*item)) {
                // A key that does not grant viewing gets no entry at all: the menu stays empty and
                // the method returns null. The open action stays disabled until the next item
                // menu.
                m_openAction->setEnabled(false);
                break;
            }
            for (const auto &[entry, tag] : row.entries) {
                // Separators go between entries and not before the first: a folder's four entries
                // get three.
                if (!menu->isEmpty())
                    menu->addSeparator();
                QAction *action = byEntry[static_cast<int>(entry)];
                // Set at each build because one action serves several item types: Open carries -38
                // for a folder and -35 for a document.
                action->setData(tag);
                menu->addAction(action);
            }
        }
    }
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

// A tag stands in one row at most, so one method runs, or none for an unknown tag. For example,
// -36 is in the last row and calls openItem, which then goes by the item's own type.
void MainPaneListWidget::dispatch(int tag, QListWidgetItem *item)
{
    DORVANEL_TRACE();
    for (const auto &[tags, operation] : dispatchTable)
        if (std::find(tags.begin(), tags.end(), tag) != tags.end())
            (this->*operation)(item);
}

void MainPaneListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    DORVANEL_TRACE();
    // The menu follows the selection, not the position of the click. A press beside the items has
    // already cleared the selection in mousePressEvent, which leads to the menu of the empty area.
    const QList<QListWidgetItem *> selected = selectedItems();
    QListWidgetItem *item = nullptr;
    if (selected.size() == 1) {
        if (selected.first()->isHidden())
            return;
        item = selected.first();
    } else if (!selected.isEmpty()) {
        return;
    }
    // The pane may be deleted while the menu runs its loop. The menu is its child and goes with
    // it, so after runMenu no member may be touched before this pointer is checked.
    const QPointer<MainPaneListWidget> self(this);
    QMenu *menu = contextMenuFor(item);
    if (menu == nullptr)
        return;
    const QPointer<QMenu> guard(menu);
    // An item may also go while the menu is open. The later test with selectedItems() just
    // compares pointers, so a deleted item is neither read nor passed to dispatch.
    QAction *chosen = runMenu(*menu, event->globalPos());
    if (self == nullptr)
        return;
    // The window's own actions run through their own connections.
    if (item != nullptr && chosen != nullptr && chosen->data().typeId() == QMetaType::Int &&
        selectedItems().contains(item))
        dispatch(chosen->data().toInt(), item);
    // The operation may have taken the menu with it; the guard is then null and the delete does
    // nothing.
    delete guard.data();
}

QAction *MainPaneListWidget::runMenu(QMenu &menu, const QPoint &globalPosition)
{
    return menu.exec(globalPosition);
}

void MainPaneListWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex pressed = indexAt(point);
    // Holds for every button, so a right press on the empty area also drops the selection before
    // the menu is asked for.
    if (!pressed.isValid())
        clearSelection();
    if (event->button() == Qt::LeftButton) {
        m_dragStartPosition = point;
        // A persistent index follows its item when rows above it come or go, and becomes invalid
        // when the item is removed, so mouseMoveEvent does not take a neighbour for the pressed
        // item.
        m_dragStartIndex = pressed;
    }
    QListWidget::mousePressEvent(event);
}

void MainPaneListWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The base class is not called in this handler, so the view's own dragging does not start
    // beside performDrag.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Only what the user pressed on is dragged: a press on the empty area (or on an item that
    // could not become current) leaves the current item where it is.
    if (!m_dragStartIndex.isValid() || m_dragStartIndex != currentIndex())
        return;
    // Horizontal and vertical way are added up and must exceed the start distance. With a distance
    // of 10, a move by 6 and 4 does not start a drag, one by 7 and 4 does.
    const QPoint distance = event->position().toPoint() - m_dragStartPosition;
    if (std::abs(distance.x()) + std::abs(distance.y()) > QApplication::startDragDistance())
        performDrag();
}

void MainPaneListWidget::performDrag()
{
    DORVANEL_TRACE();
    // The drag runs a loop of its own: the window is deleted only after the drag returned.
    const windowteardown::NestedLoopGuard dragRuns(*this);
    QListWidgetItem *item = currentItem();
    if (item == nullptr)
        return;
    // Folders and documents are the kinds that can be dragged; others return before a drag is
    // made. The format tells the receiver which record type to parse.
    std::string bytes;
    const char *format = nullptr;
    const char *icon = nullptr;
    if (item->type() == FolderItemType) {
        bytes = recordOf<yvex::data::Folder>(*item).SerializeAsString();
        format = schema::folderMimeType;
        icon = ":icons/32x32/folder.png";
    } else if (item->type() == DocumentItemType) {
        bytes = recordOf<yvex::data::Document>(*item).SerializeAsString();
        format = schema::documentMimeType;
        icon = ":icons/32x32/document_empty.png";
    } else {
        return;
    }
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(format), QByteArray::fromStdString(bytes));
    // The drag takes over the MIME data, and Qt deletes the drag after it has run, so neither is
    // deleted here.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap(QString::fromLatin1(icon)));
    runDrag(drag);
}

// Offers a move only, and the result is not used: the dragged item stays listed until a remove
// slot is called.
void MainPaneListWidget::runDrag(QDrag *drag)
{
    drag->exec(Qt::MoveAction);
}

namespace {

// Looks at the announced format alone; whether the bytes parse shows in takeDrop.
bool hasDocument(const QMimeData *data)
{
    return data != nullptr && data->hasFormat(QString::fromLatin1(schema::documentMimeType));
}

bool hasFolder(const QMimeData *data)
{
    return data != nullptr && data->hasFormat(QString::fromLatin1(schema::folderMimeType));
}

// Folders are the one kind told apart as a target; documents, keys and users all count as Other,
// and the empty area as Nothing.
browserdrop::Target targetOf(const QListWidgetItem *item)
{
    if (item == nullptr)
        return browserdrop::Target::Nothing;
    return item->type() == FolderItemType ? browserdrop::Target::Folder
                                          : browserdrop::Target::Other;
}

} // namespace

// On entry just the formats and the proposed action count. The item under the pointer is judged in
// dragMoveEvent, at each move.
void MainPaneListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(browserdrop::mainPaneAccepts(hasDocument(event->mimeData()),
                                                    hasFolder(event->mimeData()),
                                                    event->proposedAction()));
}

void MainPaneListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const QListWidgetItem *item = itemAt(event->position().toPoint());
    event->setAccepted(browserdrop::mainPaneAcceptsOver(
        hasDocument(event->mimeData()), hasFolder(event->mimeData()), event->proposedAction(),
        targetOf(item)));
}

void MainPaneListWidget::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    // The source is null when the drag comes from another program. The cast then gives null as
    // well, and takeDrop is told neither this pane nor a list.
    const QObject *source = event->source();
    takeDrop(event, source == this, qobject_cast<const QListWidget *>(source) != nullptr);
}

void MainPaneListWidget::takeDrop(QDropEvent *event, bool fromThisPane, bool fromAList)
{
    using browserdrop::Decision;
    // This pane is a list too, so fromThisPane must be asked first, or its own drags would count
    // as coming from another list.
    const browserdrop::Source source = fromThisPane ? browserdrop::Source::ThisPane
                                       : fromAList  ? browserdrop::Source::OtherList
                                                    : browserdrop::Source::None;
    const QMimeData *data = event->mimeData();
    const QListWidgetItem *item = itemAt(event->position().toPoint());
    const Decision decision = browserdrop::mainPaneDrop(source, hasDocument(data), hasFolder(data),
                                                        event->proposedAction(), targetOf(item));
    // Refused from the start, so that an early return, for a drop to be ignored or for bytes that
    // do not parse, leaves the event unaccepted.
    event->ignore();
    if (decision == Decision::Ignore)
        return;
    // Matters only when the drop goes into a folder; MoveDocument and MoveFolder send the signal
    // overload without a folder id.
    const int target =
        item != nullptr ? recordOf<yvex::data::Folder>(*item).folder_id() : 0;
    if (decision == Decision::MoveDocument || decision == Decision::MoveDocumentInto) {
        yvex::data::Document document;
        if (!document.ParseFromString(data->data(QString::fromLatin1(schema::documentMimeType)).toStdString())) {
            qCritical("document.ParseFromString() error!");
            return;
        }
        if (decision == Decision::MoveDocument)
            emit moveDocument(document);
        else
            emit moveDocument(document, target);
    } else {
        yvex::data::Folder folder;
        if (!folder.ParseFromString(data->data(QString::fromLatin1(schema::folderMimeType)).toStdString())) {
            qCritical("folder.ParseFromString() error!");
            return;
        }
        if (decision == Decision::MoveFolder)
            emit moveFolder(folder);
        else
            emit moveFolder(folder, target);
    }
    // Reached only after the record was parsed and the move signal sent.
    event->accept();
}
