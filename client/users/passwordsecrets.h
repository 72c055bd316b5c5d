#pragma once

#include <string>

#include <QString>

// What the password-reset pages share about secrets.
namespace passwordsecrets {

// A typed secret's UTF-8 bytes, wiped when they go.
class Secret final
{
public:
    explicit Secret(const QString &text);
    explicit Secret(std::string bytes);
    ~Secret();
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;

    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Whether the digest matches the verifier; a verifier the cryptographer refuses (a malformed
// one) matches nothing.
bool matches(const std::string &digest, const std::string &verifier);

} // namespace passwordsecrets
