#pragma once

#include <optional>

#include <QVariant>

// The one convention that every pane, list and result table of the program follows for items that
// stand for a record: the item's type (a QListWidgetItem or QTreeWidgetItem user type) tells what
// it stands for, and its record is kept as item data (a QVariant holding a copy of the yvex::data
// record) under the role of the record's class, in column 0 for tree items. Code that handles an
// item decides by its type before it reads its data. Other items (message rows, key rows, plain
// text lists) keep the default type 0.
//
// Drag and drop and the document browser's clipboard copies carry one serialized record under the
// MIME types of schema/recordmetatypes.h.
namespace itemtype {

enum ItemType : int
{
    HomeFolderItemType = 2001,        // the "Home Folder" shortcut; the user's home Folder
    FolderItemType = 2002,            // a Folder
    FolderKeyItemType = 2003,         // a FolderKey
    DocumentItemType = 2004,          // a Document
    DocumentKeyItemType = 2005,       // a DocumentKey
    HomeGroupsItemType = 2006,        // the "Home Groups" shortcut; no record
    GroupItemType = 2007,             // a Group
    GroupKeyItemType = 2008,          // a GroupKey
    UserItemType = 2009,              // a User
    RootMessageFolderItemType = 2012, // the user's root MessageFolder
    MessageFolderItemType = 2013,     // a MessageFolder
    UserGroupItemType = 2014          // a UserGroup
};

enum RecordRole : int
{
    FolderRecordRole = 257,        // yvex::data::Folder
    FolderKeyRecordRole = 258,     // yvex::data::FolderKey
    DocumentRecordRole = 259,      // yvex::data::Document
    DocumentKeyRecordRole = 260,   // yvex::data::DocumentKey
    GroupRecordRole = 261,         // yvex::data::Group
    GroupKeyRecordRole = 262,      // yvex::data::GroupKey
    UserRecordRole = 263,          // yvex::data::User
    MessageRecordRole = 265,       // yvex::data::Message (rows of the message search results)
    MessageFolderRecordRole = 266, // yvex::data::MessageFolder
    UserGroupRecordRole = 267      // yvex::data::UserGroup
};

// The role under which an item of the type keeps its record; 0 for a type that carries none
// (HomeGroupsItemType, the default type 0 and every type not listed above). Reading an item's
// record: check recordRole(item->type()), read the item's data under that role, convert it.
int recordRole(int itemType) noexcept;

// The record an item keeps under a role; nothing when the data hold no record of that class.
//
//     const auto folder = itemtype::recordOf<yvex::data::MessageFolder>(
//         item->data(0, itemtype::MessageFolderRecordRole));
template <class Record>
std::optional<Record> recordOf(const QVariant &data)
{
    if (!data.isValid() || !data.canConvert<Record>())
        return std::nullopt;
    return data.value<Record>();
}

} // namespace itemtype
