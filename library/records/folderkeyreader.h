#pragma once

#include <string>

#include "library/records/keyreader.h"

// Typed reading of a FolderKey: the shared key getters (see KeyReader) with a folder key's 32-bit
// permissions (meaningful bits 0 and 6) and an expiration text without fraction, and the key's
// folder and properties. Built on the stack around a key the caller owns.
class FolderKeyReader final : public KeyReader<FolderKeyTraits>
{
public:
    // The key must not be null and must outlive the reader.
    explicit FolderKeyReader(const yvex::data::FolderKey *key);
    ~FolderKeyReader() override;

    // folder_key_folder.folder_id; INT_MIN (the null NullableInt) when absent.
    int getFolderId() const;
    // folder_key_folder.folder_name.
    std::string getFolderName() const;
    // folder_key_properties; bit 0 marks a key its holder has not opened yet.
    int getProperties() const;
};
