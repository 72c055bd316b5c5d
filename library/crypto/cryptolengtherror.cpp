/*
 * Each constructor hands its argument to std::length_error, which holds the message for what();
 * the bodies only trace object lifetime.
 */
#include "library/crypto/cryptolengtherror.h"

#include "library/common/trace.h"

CryptoLengthError::CryptoLengthError(const std::string &message) : std::length_error(message)
{
    DORVANEL_TRACE();
}

CryptoLengthError::CryptoLengthError(const CryptoLengthError &other) : std::length_error(other)
{
    DORVANEL_TRACE();
}

CryptoLengthError::~CryptoLengthError()
{
    DORVANEL_TRACE();
}
