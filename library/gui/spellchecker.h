#pragma once

#include <memory>
#include <string>

#include <QSet>

#include "library/gui/dictionaryentry.h"

class Hunspell;

// The process's one Hunspell instance, shared by every spell check of the editors, and the words
// the user added to his own dictionary during this session.
//
// Start-up sets the paths of temporary copies of the compiled-in dictionary and affix files and
// calls reset(). After a log-on, loadDictionaryEntries() reads the user's words from the server
// into Hunspell; at log-off, saveDictionaryEntries() writes the words added since, and reset()
// starts afresh. Both exchanges are direct server transactions (no bus, no audit line) and their
// failures are silent.
class SpellChecker
{
public:
    SpellChecker();
    virtual ~SpellChecker();

    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // The process-wide service (an ACE singleton, made on first use).
    static SpellChecker *instance();

    void setDictionaryPath(const std::string &path);
    void setAffixPath(const std::string &path);

    // Replaces the Hunspell instance by a new one over the stored paths (also when the files are
    // missing: Hunspell then knows no words) and empties the entry set.
    void reset();

    // The current instance; null before the first reset. Callers use spell, suggest and add
    // with UTF-8 words.
    Hunspell *getHunspell() const;

    // Adds a copy to the entry set; an entry with the same word already there is kept. Hunspell
    // itself is not touched.
    void addDictionaryEntry(const DictionaryEntry &entry);

    // The words added since start-up or the last reset.
    const QSet<DictionaryEntry> &dictionaryEntries() const;

    // Reads the signed-in user's words from the server (select 35) into Hunspell; does nothing
    // without a Hunspell instance. The words do not go into the entry set.
    void loadDictionaryEntries();

    // Writes one entry for the signed-in user to the server (insert 20).
    void saveDictionaryEntry(const DictionaryEntry &entry);

    // Writes every entry of the set.
    void saveDictionaryEntries();

private:
    std::string m_dictionaryPath;
    std::string m_affixPath;
    std::unique_ptr<Hunspell> m_hunspell;
    QSet<DictionaryEntry> m_entries;
};
