/*
 * The failed call's name goes straight into std::runtime_error, so what() returns exactly that
 * name; copies keep it too.
 */
#include "library/crypto/opensslruntimeerror.h"

#include "library/common/trace.h"

OpenSSLRuntimeError::OpenSSLRuntimeError(const std::string &call) : std::runtime_error(call)
{
    DORVANEL_TRACE();
}

OpenSSLRuntimeError::OpenSSLRuntimeError(const OpenSSLRuntimeError &other)
    : std::runtime_error(other)
{
    DORVANEL_TRACE();
}

OpenSSLRuntimeError::~OpenSSLRuntimeError()
{
    DORVANEL_TRACE();
}
