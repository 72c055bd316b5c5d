#pragma once

#include <stdexcept>
#include <string>

// Thrown when a verifier operation is handed a digest or verifier of the wrong length:
// "bad pass size" for the digest, "bad key size" for the verifier.
class CryptoLengthError final : public std::length_error
{
public:
    explicit CryptoLengthError(const std::string &message);
    CryptoLengthError(const CryptoLengthError &other);
    ~CryptoLengthError() override;
};
