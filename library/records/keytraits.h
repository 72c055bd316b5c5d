#pragma once

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

#include "library/records/permissions.h"

// What differs between the two kinds of key that the key readers and writers share their code
// for: the accessors of the fields of the same meaning, and the rules that differ.
//
// - Permission: the names of the key's permission bits; with them the bit set in which they are
//   read and written (a document key's bits 32 to 63 read the sign of the value; a write beyond
//   32 bits overflows), and the last bit that hasNoPermissions looks at;
// - calendarWidth: the month and weekday setters work on a 64-bit sign-extended copy of active,
//   which overflows for a negative value, or on the 32-bit value, which never does;
// - normalizesDates: the creation and expiration dates are written in the server's timestamp
//   form (a text that is no timestamp stores the empty text), or stored as given;
// - expirationFraction: the expiration date is shown with its fraction when that is not zero.
struct DocumentKeyTraits final
{
    using Record = yvex::data::DocumentKey;
    using Permission = records::DocumentPermission;

    static constexpr auto descriptor = &Record::document_key_security_descriptor;
    static constexpr auto mutableDescriptor = &Record::mutable_document_key_security_descriptor;
    static constexpr auto user = &Record::document_key_user;
    static constexpr auto owner = &Record::document_key_owner;
    static constexpr auto mutableUser = &Record::mutable_document_key_user;
    static constexpr auto mutableDescription = &Record::mutable_document_key_description;
    static constexpr auto mutableCreationDate = &Record::mutable_document_key_creation_date;
    static constexpr auto setPropertiesField = &Record::set_document_key_properties;

    static constexpr int permissionWidth = Permission::width;
    static constexpr int lastPermissionBit = Permission::last;
    static constexpr int calendarWidth = 64;
    static constexpr bool normalizesDates = true;
    static constexpr bool expirationFraction = true;
};

struct FolderKeyTraits final
{
    using Record = yvex::data::FolderKey;
    using Permission = records::FolderPermission;

    static constexpr auto descriptor = &Record::folder_key_security_descriptor;
    static constexpr auto mutableDescriptor = &Record::mutable_folder_key_security_descriptor;
    static constexpr auto user = &Record::folder_key_user;
    static constexpr auto owner = &Record::folder_key_owner;
    static constexpr auto mutableUser = &Record::mutable_folder_key_user;
    static constexpr auto mutableDescription = &Record::mutable_folder_key_description;
    static constexpr auto mutableCreationDate = &Record::mutable_folder_key_creation_date;
    static constexpr auto setPropertiesField = &Record::set_folder_key_properties;

    static constexpr int permissionWidth = Permission::width;
    static constexpr int lastPermissionBit = Permission::last;
    static constexpr int calendarWidth = 32;
    static constexpr bool normalizesDates = false;
    static constexpr bool expirationFraction = false;
};
