#pragma once

#include <string>

#include <QString>

// What the log-on and the password-reset pages share about secrets: a typed password, its digest
// and verifier are wiped (overwritten) once they have served, never only let go.
namespace passwordsecrets {

// A typed secret's UTF-8 bytes, wiped when they go. Taking another's bytes wipes them there.
class Secret final
{
public:
    // The text's UTF-8 bytes; the UTF-8 copy made on the way is wiped (the text is the caller's).
    explicit Secret(const QString &text);
    explicit Secret(std::string bytes);
    Secret(Secret &&other) noexcept;
    ~Secret();
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
    Secret &operator=(Secret &&) = delete;

    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Overwrites the bytes a string holds, its whole capacity, then empties it.
void wipe(std::string &bytes);

// Overwrites the characters a text holds where they are, its whole allocation, then lets the
// text go. The characters are overwritten for every holder of that shared text too (a line edit's
// own text, say): they are not copied away first. A text that owns no allocation (a literal) is
// only let go.
void wipe(QString &text);

// Overwrites the characters of a text that holds them alone, as wipe does, then lets the text go.
// A text that shares its characters with another holder (the clipboard's own text, say), or owns
// none, is only let go: they are that holder's, who still serves them.
void wipeUnshared(QString &text);

// Overwrites the stack below the caller's frame, as deep as the calls a secret goes through
// reach: the functions the caller ran on a secret (conversions, copies, digests) may have left
// pieces of it in their frames and spilled registers, which nothing else overwrites.
void wipeStack();

// Whether the digest matches the verifier; a verifier the cryptographer refuses (a malformed
// one) matches nothing.
bool matches(const std::string &digest, const std::string &verifier);

} // namespace passwordsecrets
