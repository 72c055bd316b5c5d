/*
 * Reads the folder and the properties of a folder key, beside the getters that KeyReader supplies.
 * Each call looks at the caller's key afresh.
 */
#include "library/records/folderkeyreader.h"

#include "library/common/trace.h"
#include "library/database/lib/nullableint.h"

FolderKeyReader::FolderKeyReader(const yvex::data::FolderKey *key) : KeyReader<FolderKeyTraits>(key)
{
    DORVANEL_TRACE();
}

FolderKeyReader::~FolderKeyReader()
{
    DORVANEL_TRACE();
}

int FolderKeyReader::getFolderId() const
{
    DORVANEL_TRACE();
    const yvex::data::Folder &folder = get()->folder_key_folder();
    // An absent folder reads as protobuf's default instance, so its id is unset and the null
    // results.
    return folder.has_folder_id() ? folder.folder_id() : NullableInt::null;
}

std::string FolderKeyReader::getFolderName() const
{
    DORVANEL_TRACE();
    return get()->folder_key_folder().folder_name();
}

int FolderKeyReader::getProperties() const
{
    DORVANEL_TRACE();
    // Unlike the folder id, an absent value is not turned into the null; it reads as the field's
    // default.
    return get()->folder_key_properties();
}
