/*
 * Keeps a spelling engine and a set of newly added words side by side and moves words between them
 * and the server. Words read from the server go straight into the engine, while words to be saved
 * wait in the set and go out one request each. A path set later has no effect until the next
 * reset, which builds the engine from both paths.
 */
#include "library/gui/spellchecker.h"

#include <hunspell/hunspell.hxx>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "insertdictionaryrequest3.pb.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/network/servertransaction.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

namespace {

constexpr std::int32_t insertDictionary = 20;
constexpr std::int32_t selectDictionary = 35;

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
    // The null mutex locks nothing, so the first call, which makes the object, must not run on two
    // threads at once.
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
    // The old instance goes first, so two dictionaries are not in memory at once. Pointers handed
    // out earlier by getHunspell dangle from here on.
    m_hunspell.reset();
    m_hunspell = std::make_unique<Hunspell>(m_affixPath.c_str(), m_dictionaryPath.c_str());
    m_entries.clear();
}

Hunspell *SpellChecker::getHunspell() const
{
    DORVANEL_TRACE();
    return m_hunspell.get();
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

void SpellChecker::loadDictionaryEntries()
{
    DORVANEL_TRACE();
    if (!m_hunspell)
        return;
    yvex::data::SelectDictionaryRequest request;
    request.set_dictionary_user_id(signedInUserId());
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return;
    network::ServerTransaction transaction(selectDictionary, 1, bytes);
    if (!transaction.execute())
        return;
    yvex::data::SelectDictionaryReply reply;
    if (!reply.ParseFromString(transaction.reply()))
        return;
    // Hunspell holds added words in memory only, so after a reset they have to be loaded again.
    for (const yvex::data::Dictionary &record : reply.dictionary())
        m_hunspell->add(record.dictionary_word());
}

void SpellChecker::saveDictionaryEntry(const DictionaryEntry &entry)
{
    DORVANEL_TRACE();
    yvex::data::InsertDictionaryRequest request;
    yvex::data::Dictionary *record = request.mutable_dictionary();
    *record = static_cast<yvex::data::Dictionary>(entry);
    // Set after the assignment above, which replaces the whole record and would overwrite the id.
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
    // Saving leaves the set as it is: a second call before a reset sends the same words again.
    for (const DictionaryEntry &entry : m_entries)
        saveDictionaryEntry(entry);
}
