#pragma once

#include <string>

class QWidget;

// The one rule by which a key may be opened, shared by the key lists, the document browser and the
// message reader:
// 1. a key refused by its validator flags (any flag but SessionExpired) shows the first flag's
//    text in a warning box titled "AccessDenied" (context Linguist);
// 2. a key with a passcode verifier asks for the passcode on the keypad; cancelling stops;
// 3. the passcode's digest must match the verifier; a mismatch, or a verifier the check refuses
//    as malformed, shows "IncorrectPassword" in a warning box titled "PasscodeDialog", both looked
//    up in the caller's translation context.
// Every box and the keypad are children of the window, made on the heap: when the window goes
// while one of them runs, the check ends there and says no. Nothing secret is logged or kept.
namespace keyopencheck {

// True when the key may be opened.
bool mayOpen(QWidget *window, int conditions, const std::string &verifier,
             const char *passcodeContext = "Linguist");

} // namespace keyopencheck
