/*
 * Keeps two fixed entries at the top of the list and adds shortcuts below them, looking each one
 * up in the item index first so that a record already listed is made current instead of added
 * again. A click, or showFolder(), ends in open(), which turns the entry's type and stored record
 * into a pair of signals. Drags take another path: the event is reduced to a source, a target, the
 * formats carried and the proposed action, the browserdrop functions judge these, and takeDrop()
 * carries out the decision by emitting a move signal.
 */
#include "client/documents/sidepanelistwidget.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>

#include "client/documents/browserdrop.h"
#include "client/documents/browseritems.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/services/timezonedatabase.h"
#include "library/records/folderkeyvalidator.h"
#include "schema/recordmetatypes.h"

namespace {

using namespace itemtype;
using browseritems::recordOf;

// No item means that the pointer is over the empty part of the list. Home Groups and the shortcuts
// of keys, groups and users all count as Other; only Home Folder and folder shortcuts have a
// target of their own.
browserdrop::Target targetOf(const QListWidgetItem *item)
{
    if (item == nullptr)
        return browserdrop::Target::Nothing;
    if (item->type() == HomeFolderItemType)
        return browserdrop::Target::HomeFolder;
    return item->type() == FolderItemType ? browserdrop::Target::Folder : browserdrop::Target::Other;
}

bool hasFormat(const QMimeData *data, const char *format)
{
    return data != nullptr && data->hasFormat(QString::fromLatin1(format));
}

// This pane is a QListWidget too, so a drag from it sets both flags; testing fromThisPane first
// keeps it from passing as OtherList. A drag from another application has no source object and
// gives None.
browserdrop::Source sourceOf(bool fromThisPane, bool fromAList)
{
    if (fromThisPane)
        return browserdrop::Source::ThisPane;
    return fromAList ? browserdrop::Source::OtherList : browserdrop::Source::None;
}

} // namespace

SidePaneListWidget::SidePaneListWidget(QWidget *parent)
    : AbstractSidePaneListWidget(parent), m_index(new browseritems::ItemIndex(this))
{
    DORVANEL_TRACE();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);

    // Only the id is filled in, so whoever receives this record from open() gets a folder without
    // a name. Carrying a folder record lets takeDrop() read the target id from Home Folder just as
    // from a shortcut.
    yvex::data::Folder home;
    home.set_folder_id(Registry::instance().user().user_folder_id());
    auto *homeFolder = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/home.png")),
                                           Linguist::tr("HomeFolder"), this, HomeFolderItemType);
    homeFolder->setData(FolderRecordRole, QVariant::fromValue(home));
    new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/houses.png")), Linguist::tr("HomeGroups"),
                        this, HomeGroupsItemType);
    // itemClicked comes from the mouse only. Making an entry current in code does not emit it, so
    // the add slots mark an entry without opening it.
    connect(this, &QListWidget::itemClicked, this, &SidePaneListWidget::open);
}

SidePaneListWidget::~SidePaneListWidget()
{
    DORVANEL_TRACE();
}

// The lookup uses the item type as well as the identity, so a shortcut to folder 12 and one to the
// key of folder 12 stay two entries. An entry that is found is only made current: its stored
// record is not replaced by the one passed in.
template <class Record> void SidePaneListWidget::addShortcut(const Record &record)
{
    const int identity = browseritems::identity(record);
    if (QListWidgetItem *found = m_index->find(browseritems::itemType(record), identity)) {
        setCurrentItem(found);
        return;
    }
    QListWidgetItem *made = browseritems::makeItem(record);
    addItem(made);
    m_index->add(made, identity);
    setCurrentItem(made);
}

void SidePaneListWidget::addFolderShortcutItem(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    addShortcut(folder);
}

void SidePaneListWidget::addGroupKeyShortcutItem(const yvex::data::GroupKey &groupKey)
{
    DORVANEL_TRACE();
    addShortcut(groupKey);
}

void SidePaneListWidget::addUserShortcutItem(const yvex::data::User &user)
{
    DORVANEL_TRACE();
    addShortcut(user);
}

void SidePaneListWidget::addFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    addShortcut(folderKey);
}

void SidePaneListWidget::updateFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    QListWidgetItem *item = m_index->find(FolderKeyItemType, browseritems::identity(folderKey));
    if (item == nullptr)
        return;
    const FolderKeyValidator validator(folderKey, TimeZoneDatabase::instance()->zoneMap());
    // A valid key replaces the stored record, so the next click opens with the new one. Otherwise
    // deleting the item is enough, as a QListWidgetItem takes itself out of its list when
    // destroyed.
    if (validator.valid())
        item->setData(FolderKeyRecordRole, QVariant::fromValue(folderKey));
    else
        delete item;
}

void SidePaneListWidget::renameFolderShortcutItem(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    if (QListWidgetItem *item = m_index->find(FolderItemType, folder.folder_id()); item != nullptr) {
        // The item's data holds a copy of the record, so it is read out, changed and written back.
        // Only the name is taken from the argument; the other stored fields stay as they were.
        auto stored = recordOf<yvex::data::Folder>(*item);
        stored.set_folder_name(folder.folder_name());
        item->setData(FolderRecordRole, QVariant::fromValue(stored));
        item->setText(QString::fromStdString(folder.folder_name()));
    }
}

void SidePaneListWidget::removeFolderShortcutItem(int folderId)
{
    DORVANEL_TRACE();
    // With no such shortcut find() gives null, and deleting null does nothing.
    delete m_index->find(FolderItemType, folderId);
}

void SidePaneListWidget::removeFolderKeyShortcutItem(int folderId)
{
    DORVANEL_TRACE();
    delete m_index->find(FolderKeyItemType, folderId);
}

void SidePaneListWidget::showFolder(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    QListWidgetItem *entry = nullptr;
    // The home entry is not added to the index with the shortcuts, so it is looked for by its
    // type. Without this branch the home folder would get a second entry as an ordinary shortcut.
    if (folder.folder_id() == Registry::instance().user().user_folder_id()) {
        for (int row = 0; row < count() && entry == nullptr; ++row)
            if (item(row)->type() == HomeFolderItemType)
                entry = item(row);
    } else {
        addShortcut(folder);
        // addShortcut() leaves the entry current whether it found or made it, so the current item
        // is the one wanted.
        entry = currentItem();
    }
    setCurrentItem(entry);
    // Called directly, since setCurrentItem() does not emit the click that normally leads here.
    open(entry);
}

void SidePaneListWidget::open(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    // A null item counts as type 0, the type of a plain QListWidgetItem, instead of being
    // dereferenced.
    switch (item != nullptr ? item->type() : 0) {
    case HomeFolderItemType:
        emit folderShortcutItemSelected(recordOf<yvex::data::Folder>(*item));
        emit openHomeFolder();
        break;
    case FolderItemType: {
        // The record is copied out before the first signal, so the second can still carry it if a
        // slot changes or deletes the item. The other shortcut cases do the same.
        const auto folder = recordOf<yvex::data::Folder>(*item);
        emit folderShortcutItemSelected(folder);
        emit openFolder(folder);
        break;
    }
    case FolderKeyItemType: {
        const auto key = recordOf<yvex::data::FolderKey>(*item);
        emit folderKeyShortcutItemSelected(key);
        emit openFolderKey(key);
        break;
    }
    case HomeGroupsItemType:
        // Home Groups stands for no single group, so an empty key is sent and the entry needs no
        // stored record.
        emit groupKeyItemSelected(yvex::data::GroupKey());
        emit openHomeGroups();
        break;
    case GroupKeyItemType: {
        const auto key = recordOf<yvex::data::GroupKey>(*item);
        emit groupKeyItemSelected(key);
        emit openGroupKey(key);
        break;
    }
    case UserItemType: {
        const auto user = recordOf<yvex::data::User>(*item);
        emit userItemSelected(user);
        emit openUser(user);
        break;
    }
    default:
        break;
    }
}

// The empty body leaves the event accepted, so it does not go on to the parent widget.
void SidePaneListWidget::contextMenuEvent(QContextMenuEvent *)
{
}

// An invalid index tells the view that there is nowhere to go. Otherwise an arrow key would move
// the current entry away from the location the window shows.
QModelIndex SidePaneListWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return QModelIndex();
}

void SidePaneListWidget::keyboardSearch(const QString &)
{
}

// Judges only what is dragged and where it came from; the entry under the pointer comes into it
// with the move events.
void SidePaneListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QObject *source = event->source();
    event->setAccepted(browserdrop::sidePaneAccepts(
        sourceOf(source == this, qobject_cast<const QListWidget *>(source) != nullptr),
        hasFormat(event->mimeData(), schema::documentMimeType),
        hasFormat(event->mimeData(), schema::folderMimeType), event->proposedAction()));
}

// Answered anew at each move, because the same drag may be welcome over one entry and not over the
// next.
void SidePaneListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const QObject *source = event->source();
    event->setAccepted(browserdrop::sidePaneAcceptsOver(
        sourceOf(source == this, qobject_cast<const QListWidget *>(source) != nullptr),
        hasFormat(event->mimeData(), schema::documentMimeType),
        hasFormat(event->mimeData(), schema::folderMimeType), event->proposedAction(),
        targetOf(itemAt(event->position().toPoint()))));
}

void SidePaneListWidget::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    const QObject *source = event->source();
    takeDrop(event, source == this, qobject_cast<const QListWidget *>(source) != nullptr);
}

void SidePaneListWidget::takeDrop(QDropEvent *event, bool fromThisPane, bool fromAList)
{
    const QMimeData *data = event->mimeData();
    const QListWidgetItem *item = itemAt(event->position().toPoint());
    const auto decision = browserdrop::sidePaneDrop(
        sourceOf(fromThisPane, fromAList), hasFormat(data, schema::documentMimeType),
        hasFormat(data, schema::folderMimeType), event->proposedAction(), targetOf(item));
    // Refused until the end: each early return below leaves the event ignored, and only a move
    // that was really asked for accepts it.
    event->ignore();
    if (decision == browserdrop::Decision::Ignore)
        return;
    // Relies on sidePaneDrop() answering Ignore when there is no item or the item holds no folder
    // record, since the item is dereferenced here.
    const int target = recordOf<yvex::data::Folder>(*item).folder_id();
    if (decision == browserdrop::Decision::MoveDocumentInto) {
        yvex::data::Document document;
        // Data that do not parse as a document end the drop without a signal.
        if (!document.ParseFromString(
                data->data(QString::fromLatin1(schema::documentMimeType)).toStdString()))
            return;
        emit moveDocument(document, target);
    } else {
        // Every decision other than Ignore and MoveDocumentInto is handled as a folder move, so a
        // new decision value would need its own branch.
        yvex::data::Folder folder;
        if (!folder.ParseFromString(
                data->data(QString::fromLatin1(schema::folderMimeType)).toStdString()))
            return;
        emit moveFolder(folder, target);
    }
    event->accept();
}
