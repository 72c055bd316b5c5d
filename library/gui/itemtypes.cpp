/*
 * Finds the data role for an item type by walking a small constant table.
 */
#include "library/gui/itemtypes.h"

#include "library/common/trace.h"

namespace itemtype {

namespace {

struct TypeRole
{
    ItemType type;
    RecordRole role;
};

// The two folder types share a role because both hold a Folder, and the two message folder types
// likewise. HomeGroupsItemType has no row, so 2006 falls through to 0.
constexpr TypeRole typeRoles[] = {
    {HomeFolderItemType, FolderRecordRole},
    {FolderItemType, FolderRecordRole},
    {FolderKeyItemType, FolderKeyRecordRole},
    {DocumentItemType, DocumentRecordRole},
    {DocumentKeyItemType, DocumentKeyRecordRole},
    {GroupItemType, GroupRecordRole},
    {GroupKeyItemType, GroupKeyRecordRole},
    {UserItemType, UserRecordRole},
    {RootMessageFolderItemType, MessageFolderRecordRole},
    {MessageFolderItemType, MessageFolderRecordRole},
    {UserGroupItemType, UserGroupRecordRole},
};

} // namespace

int recordRole(int itemType) noexcept
{
    DORVANEL_TRACE();
    for (const TypeRole &row : typeRoles)
        if (row.type == itemType)
            return row.role;
    return 0;
}

} // namespace itemtype
