#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include <QSet>

#include "library/services/dictionaryentry.h"

class Hunspell;

// The process's one Hunspell instance, shared by every spell check of the editors, and the words
// the user added to his own dictionary during this session.
//
// Start-up sets the paths of temporary copies of the compiled-in dictionary and affix files and
// calls reset(), which reads them on a worker thread: the console is shown while the dictionary
// loads. Whatever needs the dictionary (getHunspell()) waits for that load to end, so a check
// never sees an empty checker. After a log-on, the user's own words are read from the server into
// Hunspell (loadDictionaryWords, a direct read like every other); at log-off,
// saveDictionaryEntries() writes the words added since, and reset() starts afresh. Both exchanges
// are direct server transactions (no bus, no audit line) and their failures are silent.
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
    // missing: Hunspell then knows no words) and empties the entry set. The new instance is read
    // on a worker thread; this returns at once.
    void reset();

    // As reset(), with prepare run first on the same worker thread: start-up writes the
    // copies of the compiled-in files there, off the road to the first window.
    void resetAfter(std::function<void()> prepare);

    // The current instance, once its load has ended (this waits for it); null before the first
    // reset and when the load failed. Callers use spell, suggest and add with UTF-8 words.
    Hunspell *getHunspell() const;

    // Adds a copy to the entry set; an entry with the same word already there is kept. Hunspell
    // itself is not touched.
    void addDictionaryEntry(const DictionaryEntry &entry);

    // The words added since start-up or the last reset.
    const QSet<DictionaryEntry> &dictionaryEntries() const;

    // Writes one entry for the signed-in user to the server (insert 20).
    void saveDictionaryEntry(const DictionaryEntry &entry);

    // Writes every entry of the set.
    void saveDictionaryEntries();

    // Waits for a load still running and takes its instance; a failed load is logged and leaves
    // no instance. Whoever owns the files a load reads calls this before they go.
    void finishLoading() const;

private:

    std::string m_dictionaryPath;
    std::string m_affixPath;
    mutable std::future<std::unique_ptr<Hunspell>> m_loading;
    mutable std::unique_ptr<Hunspell> m_hunspell;
    QSet<DictionaryEntry> m_entries;
};
