/*
 * Decides whether a record's name, and for folders its parent, is acceptable. Each wellFormed
 * overload passes its name through named() to nameAccepted, so typed and stored names meet one
 * rule.
 */
#include "library/records/recordchecks.h"

#include <string>

namespace records {
namespace {

// fromStdString reads the bytes as UTF-8, so trimmed() treats stored blanks as it does typed ones.
bool named(Named kind, const std::string &name)
{
    return nameAccepted(kind, QString::fromStdString(name));
}

} // namespace

bool nameAccepted(Named kind, const QString &typed)
{
    // Two blanks pass for a message folder and fail for the other kinds.
    return kind == Named::MessageFolder ? !typed.isEmpty() : !typed.trimmed().isEmpty();
}

bool wellFormed(const yvex::data::Folder &folder)
{
    return named(Named::Folder, folder.folder_name()) &&
           folder.folder_parent_id() != folder.folder_id();
}

bool wellFormed(const yvex::data::Document &document)
{
    return named(Named::Document, document.document_name());
}

bool wellFormed(const yvex::data::Message &message)
{
    return named(Named::Message, message.message_subject());
}

bool wellFormed(const yvex::data::MessageFolder &folder)
{
    return named(Named::MessageFolder, folder.message_folder_name()) &&
           folder.message_folder_parent_id() != folder.message_folder_id();
}

bool wellFormed(const yvex::data::UserGroup &group)
{
    return named(Named::UserGroup, group.user_group_name());
}

} // namespace records
