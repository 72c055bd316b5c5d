/*
 * Defines the tables behind the check boxes that the key windows show. A permission entry joins a
 * word, a row code and a bit; a calendar entry joins a word and a bit. The entries' order is the
 * order shown, so moving one moves its box.
 */
#include "client/keys/keybits.h"

#include "library/records/permissions.h"
#include "library/records/recordbits.h"

namespace keybits {

namespace {
using Document = records::DocumentPermission;
using Folder = records::FolderPermission;
} // namespace

// Codes run 3, 4, then 9 to 14 and cannot be computed from the index: Print is entry 6 with code
// 13.
const std::array<Permission, 8> documentPermissions = {{
    {"View", 3, Document::View},
    {"Update", 4, Document::Update},
    {"CopyFromClipboard", 9, Document::CopyFromClipboard},
    {"CopyToClipboard", 10, Document::CopyToClipboard},
    {"ExportToTextFile", 11, Document::ExportToTextFile},
    {"ExportToPdfFile", 12, Document::ExportToPdfFile},
    {"Print", 13, Document::Print},
    {"Search", 14, Document::Search},
}};

// Search is 4 here but 14 for documents.
const std::array<Permission, 2> folderPermissions = {{
    {"View", 3, Folder::View},
    {"Search", 4, Folder::Search},
}};

const std::array<Calendar, 7> weekdays = {{
    {"Monday", records::Monday},
    {"Tuesday", records::Tuesday},
    {"Wednesday", records::Wednesday},
    {"Thursday", records::Thursday},
    {"Friday", records::Friday},
    {"Saturday", records::Saturday},
    {"Sunday", records::Sunday},
}};

const std::array<Calendar, 12> months = {{
    {"January", records::January},
    {"February", records::February},
    {"March", records::March},
    {"April", records::April},
    {"May", records::May},
    {"June", records::June},
    {"July", records::July},
    {"August", records::August},
    {"September", records::September},
    {"October", records::October},
    {"November", records::November},
    {"December", records::December},
}};

} // namespace keybits
