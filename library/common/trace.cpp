/*
 * Decides whether function traces are written and cuts a compiler's function text down to the
 * qualified name that goes to the log. The switch is one atomic flag, seeded from the environment
 * on first use and then changed only through setEnabled.
 */
#include "library/common/trace.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <ace/Log_Msg.h>

namespace common::trace {
namespace {

bool fromEnvironment() noexcept
{
    const char *value = std::getenv("DORVANEL_TRACE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

std::atomic<bool> &flag() noexcept
{
    // Initialised once, on the first call from either function below; later changes to the
    // environment variable have no effect.
    static std::atomic<bool> on{fromEnvironment()};
    return on;
}

} // namespace

bool enabled() noexcept { return flag().load(std::memory_order_relaxed); }

void setEnabled(bool on) noexcept { flag().store(on, std::memory_order_relaxed); }

const char *qualifiedName(const char *prettyFunction, char *buffer, unsigned long size) noexcept
{
    if (size == 0)
        return buffer;
    // The name ends at the parameter list: the first '(' outside template brackets that does
    // not belong to "operator()".
    const char *end = prettyFunction;
    // Depth counts open template brackets, so a '(' or blank inside template arguments does not
    // end or start the name.
    int depth = 0;
    for (; *end != '\0'; ++end) {
        if (*end == '<')
            ++depth;
        else if (*end == '>' && depth > 0)
            --depth;
        else if (*end == '(' && depth == 0) {
            const bool callOperator = end - prettyFunction >= 8 && std::strncmp(end - 8, "operator", 8) == 0;
            if (!callOperator)
                break;
            ++end; // skip the ')' of "operator()"
        }
    }
    // The name begins after the last blank outside template brackets (return type, "virtual").
    const char *begin = prettyFunction;
    // A blank right after "operator" is kept: "Foo::operator bool() const" gives "Foo::operator
    // bool", not "bool".
    depth = 0;
    for (const char *p = prettyFunction; p < end; ++p) {
        if (*p == '<')
            ++depth;
        else if (*p == '>' && depth > 0)
            --depth;
        else if (*p == ' ' && depth == 0 && !(p >= prettyFunction + 8 && std::strncmp(p - 8, "operator", 8) == 0))
            begin = p + 1;
    }
    // Cut to leave room for the terminator: a 256-byte buffer holds at most 255 characters.
    unsigned long length = static_cast<unsigned long>(end - begin);
    if (length >= size)
        length = size - 1;
    std::memcpy(buffer, begin, length);
    buffer[length] = '\0';
    return buffer;
}

void write(const char *prettyFunction) noexcept
{
    char name[256];
    qualifiedName(prettyFunction, name, sizeof name);
    ACE_DEBUG((LM_TRACE, ACE_TEXT("%C\n"), name));
}

} // namespace common::trace
