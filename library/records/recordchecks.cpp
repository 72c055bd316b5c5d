#include "library/records/recordchecks.h"

#include <string>

#include <QString>

namespace records {
namespace {

bool named(const std::string &name)
{
    return !QString::fromStdString(name).trimmed().isEmpty();
}

} // namespace

bool wellFormed(const yvex::data::Folder &folder)
{
    return named(folder.folder_name()) && folder.folder_parent_id() != folder.folder_id();
}

bool wellFormed(const yvex::data::Document &document)
{
    return named(document.document_name());
}

bool wellFormed(const yvex::data::Message &message)
{
    return named(message.message_subject());
}

bool wellFormed(const yvex::data::MessageFolder &folder)
{
    return named(folder.message_folder_name()) &&
           folder.message_folder_parent_id() != folder.message_folder_id();
}

bool wellFormed(const yvex::data::UserGroup &group)
{
    return named(group.user_group_name());
}

} // namespace records
