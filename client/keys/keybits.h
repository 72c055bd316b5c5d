#pragma once

#include <array>

// The bits of a key's descriptor that the key windows show, each with its word (context
// Linguist), in the order the windows list them: the key list and keyring panes, and the
// summaries of the key wizards.
namespace keybits {

// A permission box: its word, its row code in the panes and its permission bit.
struct Permission
{
    const char *textId;
    int code;
    int bit;
};

// A weekday or a month: its word and its bit of the descriptor's active field.
struct Calendar
{
    const char *textId;
    int bit;
};

// A document key's permissions: View, Update, CopyFromClipboard, CopyToClipboard,
// ExportToTextFile, ExportToPdfFile, Print, Search.
extern const std::array<Permission, 8> documentPermissions;
// A folder key's: View, Search.
extern const std::array<Permission, 2> folderPermissions;
// The weekdays from Monday to Sunday.
extern const std::array<Calendar, 7> weekdays;
// The months from January to December.
extern const std::array<Calendar, 12> months;

} // namespace keybits
