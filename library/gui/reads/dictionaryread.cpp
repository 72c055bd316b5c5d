/*
 * Adds the held user's words to the Hunspell object's run-time dictionary, so no dictionary file
 * changes and the words last only as long as that object does.
 */
#include "library/gui/reads/dictionaryread.h"

#include <hunspell/hunspell.hxx>

#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/reads/serverreads.h"
#include "library/services/spellchecker.h"

void loadDictionaryWords(SpellChecker &checker)
{
    DORVANEL_TRACE();
    Hunspell *const hunspell = checker.getHunspell();
    if (hunspell == nullptr)
        return;
    yvex::data::SelectDictionaryRequest request;
    // 0 when the held user has none.
    request.set_dictionary_user_id(Registry::instance().user().user_id());
    ServerReads reads(nullptr);
    // read gives true once the reply has parsed, and a user without words gives an empty list that
    // adds nothing.
    yvex::data::SelectDictionaryReply reply;
    if (reads.read(common::opcode::SelectDictionary, request, reply))
        for (const yvex::data::Dictionary &record : reply.dictionary())
            hunspell->add(record.dictionary_word());
}
