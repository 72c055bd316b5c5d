/*
 * Holds a Hunspell dictionary that is built on a worker thread, together with the set of words
 * added since the last reset, which can be sent to the server. Both paths must be set before a
 * reset, which hands copies of them to the worker. The finished dictionary moves from the future
 * into m_hunspell when it is first asked for or when the next reset begins.
 */
#include "library/services/spellchecker.h"

#include <exception>

#include <QtGlobal>

#include <hunspell/hunspell.hxx>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "insertdictionaryrequest3.pb.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/network/servertransaction.h"

namespace {

constexpr std::int32_t insertDictionary = 20;

// The signed-in user's id, 0 when the held user has none.
std::int32_t signedInUserId()
{
    const yvex::data::User &user = Registry::instance().user();
    return user.has_user_id() ? user.user_id() : 0;
}

} // namespace

SpellChecker::SpellChecker()
{
    DORVANEL_TRACE();
}

SpellChecker::~SpellChecker()
{
    DORVANEL_TRACE();
}

SpellChecker *SpellChecker::instance()
{
    DORVANEL_TRACE();
    return ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

void SpellChecker::setDictionaryPath(const std::string &path)
{
    DORVANEL_TRACE();
    m_dictionaryPath = path;
}

void SpellChecker::setAffixPath(const std::string &path)
{
    DORVANEL_TRACE();
    m_affixPath = path;
}

void SpellChecker::reset()
{
    DORVANEL_TRACE();
    resetAfter(nullptr);
}

void SpellChecker::resetAfter(std::function<void()> prepare)
{
    DORVANEL_TRACE();
    // A load still running is waited for (and dropped) before the next one starts.
    finishLoading();
    // Pointers that getHunspell() gave out earlier are invalid from here on.
    m_hunspell.reset();
    // The paths are captured by value, so the worker reads no member, and a path set later counts
    // only from the next reset. An exception from prepare is kept in the future and treated like a
    // failed load.
    m_loading = std::async(std::launch::async, [prepare = std::move(prepare),
                                                affixPath = m_affixPath,
                                                dictionaryPath = m_dictionaryPath] {
        if (prepare)
            prepare();
        return std::make_unique<Hunspell>(affixPath.c_str(), dictionaryPath.c_str());
    });
    m_entries.clear();
}

Hunspell *SpellChecker::getHunspell() const
{
    DORVANEL_TRACE();
    finishLoading();
    return m_hunspell.get();
}

void SpellChecker::finishLoading() const
{
    DORVANEL_TRACE();
    // The future is invalid before the first reset and once its result has been taken, so repeated
    // calls return at once.
    if (!m_loading.valid())
        return;
    try {
        // get() blocks until the worker ends and rethrows its exception. It empties the future in
        // both cases, so a failed load is logged once.
        m_hunspell = m_loading.get();
    } catch (const std::exception &error) {
        m_hunspell.reset();
        qWarning("SpellChecker: the dictionary could not be loaded: %s", error.what());
    }
}

void SpellChecker::addDictionaryEntry(const DictionaryEntry &entry)
{
    DORVANEL_TRACE();
    // QSet::insert would replace an equal entry; the first one added stays.
    if (!m_entries.contains(entry))
        m_entries.insert(entry);
}

const QSet<DictionaryEntry> &SpellChecker::dictionaryEntries() const
{
    DORVANEL_TRACE();
    return m_entries;
}

void SpellChecker::saveDictionaryEntry(const DictionaryEntry &entry)
{
    DORVANEL_TRACE();
    yvex::data::InsertDictionaryRequest request;
    yvex::data::Dictionary *record = request.mutable_dictionary();
    *record = static_cast<yvex::data::Dictionary>(entry);
    // Set after the copy, because the assignment replaces the whole record, including this field.
    record->set_dictionary_user_id(signedInUserId());
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return;
    network::ServerTransaction transaction(insertDictionary, 1, bytes);
    transaction.execute();
}

void SpellChecker::saveDictionaryEntries()
{
    DORVANEL_TRACE();
    // Each word is a transaction of its own, and the set is not emptied, so a second call before a
    // reset sends the same words again.
    for (const DictionaryEntry &entry : m_entries)
        saveDictionaryEntry(entry);
}
