#pragma once

#include <string_view>

// Event codes of the component bus. An event is (majorEvcode, minorEvcode, event bytes); the
// minor code is 1 unless the event's row says otherwise, and it means something only together
// with its major code.

namespace common {

using Evcode = int;

namespace evcode {

inline constexpr Evcode OpenConsole = -1;                  // application started: open the console
inline constexpr Evcode Timeout = -3;                      // clock tick, every 60000 ms
inline constexpr Evcode LogEventLine = -32;                // an audit line; the minor is its kind
inline constexpr Evcode UpdateDocumentEditorOptions = -47; // document editors reread options
inline constexpr Evcode UpdateWebBrowserOptions = -64;     // web browsers reread options

namespace variant {

// The minor code of every event but LogEventLine.
inline constexpr Evcode Plain = 1;

// The audit kind of a LogEventLine event: which audited reply or local report made the line.
namespace LogEventLine {
inline constexpr Evcode AuthenticateUser = -2;
inline constexpr Evcode CopyDocumentToClipboard = -6;
inline constexpr Evcode CopyMessageToClipboard = -7;
inline constexpr Evcode DeleteDocument = -8;
inline constexpr Evcode DeleteFolder = -11;
inline constexpr Evcode DeleteMessageDocument = -14;
inline constexpr Evcode DeleteMessage = -15;
inline constexpr Evcode DeleteMessageUser = -16;
inline constexpr Evcode ExportDocumentToPdfFile = -18;
inline constexpr Evcode ExportDocumentToTextFile = -19;
inline constexpr Evcode ExportMessageToPdfFile = -20;
inline constexpr Evcode ExportMessageToTextFile = -21;
inline constexpr Evcode InsertDocument = -22;
inline constexpr Evcode InsertDocumentKey = -23;
inline constexpr Evcode InsertFolder = -24;
inline constexpr Evcode InsertFolderKey = -25;
inline constexpr Evcode InsertMessageDocument = -28;
inline constexpr Evcode InsertMessage = -29;
inline constexpr Evcode InsertMessageUser = -30;
inline constexpr Evcode PasteDocumentFromClipboard = -33;
inline constexpr Evcode PasteMessageFromClipboard = -34;
inline constexpr Evcode PrintDocument = -35;
inline constexpr Evcode PrintMessage = -36;
inline constexpr Evcode SelectDocument = -37;
inline constexpr Evcode SelectFolder = -39;
inline constexpr Evcode SelectMessage = -43;
inline constexpr Evcode SelectUser = -44;
inline constexpr Evcode TerminateUserSession = -45;
inline constexpr Evcode UpdateDocument = -48;
inline constexpr Evcode UpdateFolder = -52;
inline constexpr Evcode UpdateMessage = -60;
} // namespace LogEventLine

} // namespace variant
} // namespace evcode

// One row of the event table.
struct EventCode
{
    Evcode code;
    std::string_view name;
    // True when the minor code carries a meaning of its own (the audit kind); otherwise the
    // minor code is Plain.
    bool minorIsKind;
};

inline constexpr EventCode eventCodes[] = {
    {evcode::OpenConsole, "OpenConsole", false},
    {evcode::Timeout, "Timeout", false},
    {evcode::LogEventLine, "LogEventLine", true},
    {evcode::UpdateDocumentEditorOptions, "UpdateDocumentEditorOptions", false},
    {evcode::UpdateWebBrowserOptions, "UpdateWebBrowserOptions", false},
};

// The row of an event code, or nullptr for a code the program does not use.
const EventCode *eventCode(Evcode majorEvcode) noexcept;

} // namespace common
