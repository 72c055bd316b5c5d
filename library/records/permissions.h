#pragma once

#include "library/records/recordbits.h"

// The bits of a security descriptor's permissions field, by the kind of record the descriptor
// gates. Every window names a permission through these, never through its number: one wrong
// number would open a copy or print gate.
//
// Each kind also says the width of the bit set in which its permissions are read and written
// (see recordbits.h): a document's 64-bit set reads bits 32 to 63 as the sign of the value and
// refuses a write that does not fit in 32 bits; the 32-bit sets of folders and messages never
// overflow. The enumerators convert to int, the bit position that the record readers and
// writers take.
namespace records {

// A document key, and a document's own descriptor, read as its keys are. Bits 2 to 5 have no
// meaning.
struct DocumentPermission final
{
    enum Bit : int
    {
        View = 0,
        Update = 1,
        Search = 6,
        CopyFromClipboard = 7, // paste into the document
        CopyToClipboard = 8,
        ExportToTextFile = 9,
        ExportToPdfFile = 10,
        Print = 11,
    };
    static constexpr int width = wideWidth;
    // A key without any of the bits View to Print grants nothing.
    static constexpr Bit last = Print;
};

// A folder key: view the folder's contents and search them. No other bit has a meaning.
struct FolderPermission final
{
    enum Bit : int
    {
        View = 0,
        Search = 6,
    };
    static constexpr int width = narrowWidth;
    static constexpr Bit last = Search;
};

// A message: what its sender lets the recipients do. Bits 1 and 2 have no meaning that the user
// sees, but an answer copies every bit from View to Forward, those two included.
struct MessagePermission final
{
    enum Bit : int
    {
        View = 0,
        CopyToClipboard = 3,
        ExportToTextFile = 4,
        ExportToPdfFile = 5,
        Print = 6,
        Search = 7,
        Reply = 8,
        ReplyToAll = 9,
        Forward = 10,
    };
    static constexpr int width = narrowWidth;
    static constexpr Bit last = Forward;
};

} // namespace records
