#pragma once

// The program's fixed start-up values: its identity and the compiled-in files the main body
// loads. The rich-text documents' default font is TextDocument's (library/gui/textpanes/textdocument.h).
namespace startup {

inline constexpr char applicationName[] = "DorvanelClient"; // also the system log's program name
inline constexpr char applicationVersion[] = "1.0.0";
inline constexpr char organizationName[] = "Pellidor Works Inc"; // the settings scope
inline constexpr char organizationDomain[] = "pellidor.example";

inline constexpr char windowIcon[] = ":icons/32x32/shield_key.png";
inline constexpr char translationCatalogue[] = ":build/client_en.qm";
inline constexpr char timeZoneTable[] = ":resources/resource.tmz";
inline constexpr char spellingDictionary[] = ":resources/resource.dic";
inline constexpr char spellingAffixes[] = ":resources/resource.aff";

} // namespace startup
