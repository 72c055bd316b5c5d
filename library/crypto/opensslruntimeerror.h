#pragma once

#include <stdexcept>
#include <string>

// Thrown when a call into the cipher library fails; the message is the name of the call
// ("EVP_EncryptInit_ex", "RAND_bytes", ...).
class OpenSSLRuntimeError final : public std::runtime_error
{
public:
    explicit OpenSSLRuntimeError(const std::string &call);
    OpenSSLRuntimeError(const OpenSSLRuntimeError &other);
    ~OpenSSLRuntimeError() override;
};
