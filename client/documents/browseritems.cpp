/*
 * Makes the list items of the browser's panes from records and finds them again by type and
 * identity. The makeItem overloads store a copy of the record in the item, under a role that
 * belongs to the item's type; recordOf goes back from the type to the role to the record, and
 * identity builds on that. ItemIndex keeps two maps over one list, from key to item and from item
 * to key, and listens to the list's model so that neither map holds an item the list has dropped.
 */
#include "client/documents/browseritems.h"

#include <QIcon>
#include <QListWidget>

#include "library/gui/itemtypes.h"
#include "library/gui/sharedicon.h"
#include "library/records/folderkeyreader.h"
#include "library/records/groupkeyreader.h"
#include "schema/recordmetatypes.h"

namespace browseritems {
namespace {

using namespace itemtype;

// The item is made without a list, so the caller owns it until it is put into one.
QListWidgetItem *item(int type, int role, const QVariant &record, const QString &text,
                      const char *icon)
{
    // One icon per kind, shared by its items.
    auto *made = new QListWidgetItem(sharedIcon(icon), text, nullptr, type);
    made->setData(role, record);
    return made;
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

QString userText(const yvex::data::User &user)
{
    return text(user.user_last_name()) + QStringLiteral(", ") + text(user.user_first_name());
}

QListWidgetItem *makeItem(const yvex::data::Folder &folder)
{
    return item(FolderItemType, FolderRecordRole, QVariant::fromValue(folder),
                text(folder.folder_name()), ":icons/32x32/folder.png");
}

QListWidgetItem *makeItem(const yvex::data::FolderKey &folderKey)
{
    return item(FolderKeyItemType, FolderKeyRecordRole, QVariant::fromValue(folderKey),
                text(FolderKeyReader(&folderKey).getFolderName()), ":icons/32x32/folder_lock.png");
}

QListWidgetItem *makeItem(const yvex::data::Document &document)
{
    return item(DocumentItemType, DocumentRecordRole, QVariant::fromValue(document),
                text(document.document_name()), ":icons/32x32/document_empty.png");
}

QListWidgetItem *makeItem(const yvex::data::DocumentKey &documentKey)
{
    return item(DocumentKeyItemType, DocumentKeyRecordRole, QVariant::fromValue(documentKey),
                text(documentKey.document_key_document().document_name()),
                ":icons/32x32/document_empty_lock.png");
}

QListWidgetItem *makeItem(const yvex::data::GroupKey &groupKey)
{
    return item(GroupKeyItemType, GroupKeyRecordRole, QVariant::fromValue(groupKey),
                text(GroupKeyReader(&groupKey).getGroupName()), ":icons/32x32/users.png");
}

QListWidgetItem *makeItem(const yvex::data::User &user)
{
    return item(UserItemType, UserRecordRole, QVariant::fromValue(user), userText(user),
                ":icons/32x32/user.png");
}

int identity(const yvex::data::Folder &folder)
{
    return folder.folder_id();
}

int identity(const yvex::data::FolderKey &folderKey)
{
    // The id is read through the reader and not from the message, so that a key without one gives
    // the reader's null value and not 0.
    return FolderKeyReader(&folderKey).getFolderId();
}

int identity(const yvex::data::Document &document)
{
    return document.document_id();
}

int identity(const yvex::data::DocumentKey &documentKey)
{
    return documentKey.document_key_document().document_id();
}

int identity(const yvex::data::GroupKey &groupKey)
{
    return GroupKeyReader(&groupKey).getGroupId();
}

int identity(const yvex::data::User &user)
{
    return user.user_id();
}

int itemType(const yvex::data::Folder &)
{
    return FolderItemType;
}

int itemType(const yvex::data::FolderKey &)
{
    return FolderKeyItemType;
}

int itemType(const yvex::data::Document &)
{
    return DocumentItemType;
}

int itemType(const yvex::data::DocumentKey &)
{
    return DocumentKeyItemType;
}

int itemType(const yvex::data::GroupKey &)
{
    return GroupKeyItemType;
}

int itemType(const yvex::data::User &)
{
    return UserItemType;
}

// The role is chosen by the item's own type and not by Record, so the caller must ask for the
// record kind that belongs to that type, as the switch in identity does.
template <class Record> Record recordOf(const QListWidgetItem &item)
{
    return itemtype::recordOf<Record>(item.data(itemtype::recordRole(item.type())))
        .value_or(Record());
}

// The template's body stands in this file and the header just declares it, so each record kind
// used elsewhere needs its instantiation here; a new kind without one fails at link time.
template yvex::data::Folder recordOf<yvex::data::Folder>(const QListWidgetItem &);
template yvex::data::FolderKey recordOf<yvex::data::FolderKey>(const QListWidgetItem &);
template yvex::data::Document recordOf<yvex::data::Document>(const QListWidgetItem &);
template yvex::data::DocumentKey recordOf<yvex::data::DocumentKey>(const QListWidgetItem &);
template yvex::data::GroupKey recordOf<yvex::data::GroupKey>(const QListWidgetItem &);
template yvex::data::User recordOf<yvex::data::User>(const QListWidgetItem &);

std::optional<int> identity(const QListWidgetItem &item)
{
    switch (item.type()) {
    case FolderItemType:
        return identity(recordOf<yvex::data::Folder>(item));
    case FolderKeyItemType:
        return identity(recordOf<yvex::data::FolderKey>(item));
    case DocumentItemType:
        return identity(recordOf<yvex::data::Document>(item));
    case DocumentKeyItemType:
        return identity(recordOf<yvex::data::DocumentKey>(item));
    case GroupKeyItemType:
        return identity(recordOf<yvex::data::GroupKey>(item));
    case UserItemType:
        return identity(recordOf<yvex::data::User>(item));
    // Types without a record of these six kinds end here. The side pane's Home Folder entry is
    // one: its type differs from FolderItemType although it stands for a folder.
    default:
        return std::nullopt;
    }
}

// The list becomes the parent, so the index is destroyed along with it and m_list needs no check
// for null.
ItemIndex::ItemIndex(QListWidget *list) : QObject(list), m_list(list)
{
    QAbstractItemModel *model = list->model();
    // The signal from before the removal is needed: forgetRows looks the items up by row, and
    // afterwards those rows would hold other items or none.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { forgetRows(first, last); });
    // Clearing the list resets its model and does not report removed rows, so both maps are
    // emptied here.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_items.clear();
        m_keys.clear();
    });
}

ItemIndex::~ItemIndex() = default;

QListWidgetItem *ItemIndex::find(int itemType, int identity) const
{
    const auto found = m_items.find({itemType, identity});
    return found == m_items.end() ? nullptr : found->second;
}

void ItemIndex::add(QListWidgetItem *item)
{
    // An item whose type has no identity is left out of the index without notice.
    if (const auto id = identity(*item))
        add(item, *id);
}

void ItemIndex::add(QListWidgetItem *item, int identity)
{
    const auto key = std::make_pair(item->type(), identity);
    // The second map is written just when the first took the key, so the two mirror each other. If
    // items A and B both have identity 7 and one type, A alone is indexed: find gives A, and
    // removing B finds no entry and leaves A's in place.
    if (m_items.emplace(key, item).second)
        m_keys.emplace(item, key);
}

void ItemIndex::forgetRows(int first, int last)
{
    // The model reports both ends as part of the range, so last is included: 2 to 4 covers three
    // rows.
    for (int row = first; row <= last; ++row) {
        const auto entry = m_keys.find(m_list->item(row));
        if (entry == m_keys.end())
            continue;
        // The key is read through entry, so the entry itself must be erased second.
        m_items.erase(entry->second);
        m_keys.erase(entry);
    }
}

} // namespace browseritems
