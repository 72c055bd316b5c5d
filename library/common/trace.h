#pragma once

// Function traces: every function may name itself on entry in the debug log. Traces are written
// at ACE's lowest priority (LM_TRACE) and are off unless the environment variable DORVANEL_TRACE
// is set to a non-empty value other than "0", so they never flood the system log. A trace names
// the function only; it never carries arguments, and so never a secret.

namespace common::trace {

// True when traces are written.
bool enabled() noexcept;

// Turns traces on or off for the whole process.
void setEnabled(bool on) noexcept;

// The qualified function name from a compiler's pretty function text:
// "virtual void ClockComponent::handleTimeout()" gives "ClockComponent::handleTimeout".
const char *qualifiedName(const char *prettyFunction, char *buffer, unsigned long size) noexcept;

// Writes the qualified name of the function to the debug log.
void write(const char *prettyFunction) noexcept;

} // namespace common::trace

#define DORVANEL_TRACE()                                                                          \
    do {                                                                                           \
        if (::common::trace::enabled())                                                            \
            ::common::trace::write(static_cast<const char *>(__PRETTY_FUNCTION__));                \
    } while (false)
