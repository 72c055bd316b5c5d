/*
 * Writes the active switch and the folder of a folder key, beside the setters that KeyWriter
 * supplies; changes go straight into the caller's key.
 */
#include "library/records/folderkeywriter.h"

#include "library/common/trace.h"
#include "library/records/recordbits.h"

FolderKeyWriter::FolderKeyWriter(yvex::data::FolderKey *key) : KeyWriter<FolderKeyTraits>(key)
{
    DORVANEL_TRACE();
}

FolderKeyWriter::~FolderKeyWriter()
{
    DORVANEL_TRACE();
}

void FolderKeyWriter::setActive(bool value)
{
    DORVANEL_TRACE();
    setActiveBit(records::ActiveSwitch, value);
}

void FolderKeyWriter::setFolderId(int id)
{
    DORVANEL_TRACE();
    record()->mutable_folder_key_folder()->set_folder_id(id);
}

void FolderKeyWriter::setFolderName(const std::string &name)
{
    DORVANEL_TRACE();
    // Shares the nested Folder with setFolderId, so the two may be called in either order without
    // losing a value.
    record()->mutable_folder_key_folder()->set_folder_name(name);
}
