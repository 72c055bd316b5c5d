#pragma once

#include <map>
#include <optional>
#include <utility>

#include <QObject>
#include <QString>

#include "documentkey3.pb.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"

class QListWidget;
class QListWidgetItem;

// The items of the document browser's panes: one per record, of the record's item type, with
// its text and icon and a copy of the record under the type's role (library/gui/itemtypes.h),
// and the identity by which "the same" item is found:
//
// | kind         | text                           | icon                     | identity            |
// | folder       | folder_name                    | folder.png               | folder_id (0)       |
// | folder key   | its folder's folder_name       | folder_lock.png          | its folder's id     |
// | document     | document_name                  | document_empty.png       | document_id (0)     |
// | document key | its document's document_name   | document_empty_lock.png  | its document's id   |
// | group key    | its group's group_name         | users.png                | its group's id      |
// | user         | "last, first"                  | user.png                 | user_id (0)         |
//
// An absent id counts as 0, except a folder key's and a group key's (the readers' null value).
namespace browseritems {

QListWidgetItem *makeItem(const yvex::data::Folder &folder);
QListWidgetItem *makeItem(const yvex::data::FolderKey &folderKey);
QListWidgetItem *makeItem(const yvex::data::Document &document);
QListWidgetItem *makeItem(const yvex::data::DocumentKey &documentKey);
QListWidgetItem *makeItem(const yvex::data::GroupKey &groupKey);
QListWidgetItem *makeItem(const yvex::data::User &user);

int identity(const yvex::data::Folder &folder);
int identity(const yvex::data::FolderKey &folderKey);
int identity(const yvex::data::Document &document);
int identity(const yvex::data::DocumentKey &documentKey);
int identity(const yvex::data::GroupKey &groupKey);
int identity(const yvex::data::User &user);

// The item type of a record's items.
int itemType(const yvex::data::Folder &);
int itemType(const yvex::data::FolderKey &);
int itemType(const yvex::data::Document &);
int itemType(const yvex::data::DocumentKey &);
int itemType(const yvex::data::GroupKey &);
int itemType(const yvex::data::User &);

// The identity of an item's record; nothing for a type without one.
std::optional<int> identity(const QListWidgetItem &item);

// The text of a user: "last, first" (", " without names).
QString userText(const yvex::data::User &user);

// The record an item keeps, read back from its role (the empty record when absent).
template <class Record> Record recordOf(const QListWidgetItem &item);

// The items of a list by (item type, identity), kept in step with the list's model: rows the
// list removes, by whatever call, and a cleared list leave the index with them. Items that share
// an identity: the first added is found.
class ItemIndex final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemIndex)

public:
    explicit ItemIndex(QListWidget *list);
    ~ItemIndex() override;

    QListWidgetItem *find(int itemType, int identity) const;
    // Indexes an item of the list (its type and identity as it holds them now, or as given).
    void add(QListWidgetItem *item);
    void add(QListWidgetItem *item, int identity);

private:
    void forgetRows(int first, int last);

    QListWidget *m_list;
    std::map<std::pair<int, int>, QListWidgetItem *> m_items;
    std::map<QListWidgetItem *, std::pair<int, int>> m_keys;
};

} // namespace browseritems
