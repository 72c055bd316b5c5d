#pragma once

#include <string>

#include "library/records/keywriter.h"

// Typed writing of a FolderKey: the shared key setters (see KeyWriter) with a folder key's rules
// (32-bit bit setters that never overflow; dates stored as given), the active switch and the
// key's folder. Built on the stack around a key the caller owns.
class FolderKeyWriter final : public KeyWriter<FolderKeyTraits>
{
public:
    // The key must not be null and must outlive the writer.
    explicit FolderKeyWriter(yvex::data::FolderKey *key);
    ~FolderKeyWriter() override;

    // Bit 0 of D.active, creating the descriptor and the field when absent; never fails.
    void setActive(bool value);
    // folder_key_folder.folder_id and folder_name, creating the Folder when absent.
    void setFolderId(int id);
    void setFolderName(const std::string &name);
};
