#pragma once

#include <string>

#include <QtGlobal>

#include "dictionary3.pb.h"

// A word of the user's own dictionary, as added in the spell-check dialog. Entries are equal,
// and hash alike, when their words are equal byte for byte; description, definition and access
// play no part.
class DictionaryEntry
{
public:
    DictionaryEntry(std::string word, std::string description, std::string definition, int access);
    DictionaryEntry(const DictionaryEntry &) = default;
    DictionaryEntry &operator=(const DictionaryEntry &) = default;
    virtual ~DictionaryEntry();

    bool operator==(const DictionaryEntry &other) const;

    // The record of the entry: word, description, definition and access when the word is not
    // empty, an empty record otherwise. dictionary_user_id is left for the caller.
    explicit operator yvex::data::Dictionary() const;

    const std::string &word() const;
    const std::string &description() const;
    const std::string &definition() const;
    int access() const;

private:
    std::string m_word; // UTF-8; the entry's identity
    std::string m_description;
    std::string m_definition;
    int m_access;
};

// The hash of the word's bytes.
size_t qHash(const DictionaryEntry &entry, size_t seed = 0) noexcept;
