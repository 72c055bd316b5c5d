/*
 * Holds one dictionary word with its details and converts it to a protobuf record. Equality and
 * qHash both look at the word alone, so a QSet keeps a single entry per word, whatever the other
 * fields say.
 */
#include "library/services/dictionaryentry.h"

#include <utility>

#include <QHashFunctions>

#include "library/common/trace.h"

DictionaryEntry::DictionaryEntry(std::string word, std::string description, std::string definition,
                                 int access)
    : m_word(std::move(word)), m_description(std::move(description)),
      m_definition(std::move(definition)), m_access(access)
{
    DORVANEL_TRACE();
}

DictionaryEntry::~DictionaryEntry()
{
    DORVANEL_TRACE();
}

bool DictionaryEntry::operator==(const DictionaryEntry &other) const
{
    DORVANEL_TRACE();
    // Case and Unicode form count: "Word" and "word" are two entries.
    return m_word == other.m_word;
}

DictionaryEntry::operator yvex::data::Dictionary() const
{
    DORVANEL_TRACE();
    yvex::data::Dictionary record;
    // With an empty word the other fields are dropped too, even when they hold text.
    if (!m_word.empty()) {
        record.set_dictionary_word(m_word);
        record.set_dictionary_description(m_description);
        record.set_dictionary_definition(m_definition);
        record.set_dictionary_access(m_access);
    }
    return record;
}

const std::string &DictionaryEntry::word() const
{
    DORVANEL_TRACE();
    return m_word;
}

const std::string &DictionaryEntry::description() const
{
    DORVANEL_TRACE();
    return m_description;
}

const std::string &DictionaryEntry::definition() const
{
    DORVANEL_TRACE();
    return m_definition;
}

int DictionaryEntry::access() const
{
    DORVANEL_TRACE();
    return m_access;
}

size_t qHash(const DictionaryEntry &entry, size_t seed) noexcept
{
    DORVANEL_TRACE();
    // Must cover the same field as operator==, since equal entries with different hashes would be
    // missed in a lookup. Passing the size keeps embedded zero bytes in the hash.
    return qHashBits(entry.word().data(), entry.word().size(), seed);
}
