// The spelling service: Hunspell loaded from the compiled-in files, the entry set, and the
// user's words loaded after log-on and saved at log-off against the loopback test server.

#include "library/services/spellchecker.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "library/common/registry.h"
#include "library/gui/reads/dictionaryread.h"
#include "library/services/helpers.h"
#include "selectdictionaryreply3.pb.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"

namespace {

// A spell checker over temporary copies of the compiled-in files, as the start-up makes it.
class LoadedSpellChecker
{
public:
    LoadedSpellChecker()
    {
        checker.setDictionaryPath(
            copyToTemporaryFile(QStringLiteral(":resources/resource.dic"), m_dic).toStdString());
        checker.setAffixPath(
            copyToTemporaryFile(QStringLiteral(":resources/resource.aff"), m_aff).toStdString());
        checker.reset();
    }
    SpellChecker checker;

private:
    QTemporaryFile m_dic;
    QTemporaryFile m_aff;
};

std::vector<std::string> words(const QSet<DictionaryEntry> &entries)
{
    std::vector<std::string> result;
    for (const DictionaryEntry &entry : entries)
        result.push_back(entry.word());
    std::sort(result.begin(), result.end());
    return result;
}

TEST(SpellChecker, HunspellFromTheEmbeddedFiles)
{
    SpellChecker empty;
    EXPECT_EQ(empty.getHunspell(), nullptr);

    LoadedSpellChecker loaded;
    Hunspell *hunspell = loaded.checker.getHunspell();
    ASSERT_NE(hunspell, nullptr);
    EXPECT_TRUE(hunspell->spell(std::string("dictionary")));
    EXPECT_TRUE(hunspell->spell(std::string("colors")));
    EXPECT_FALSE(hunspell->spell(std::string("dictionnary")));
    const std::vector<std::string> suggestions = hunspell->suggest("dictionnary");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "dictionary"), suggestions.end());

    // reset builds a new instance; words added to the old one are gone.
    hunspell->add("Dorvanelish");
    EXPECT_TRUE(hunspell->spell(std::string("Dorvanelish")));
    loaded.checker.reset();
    EXPECT_FALSE(loaded.checker.getHunspell()->spell(std::string("Dorvanelish")));
}

// Start-up writes the copies and reads them on the spelling service's worker thread while the
// console is shown. A check asked at once, before that work can have ended, waits for it and
// sees the whole dictionary: never a false "misspelled".
TEST(SpellChecker, TheFirstCheckWaitsForTheDictionary)
{
    for (int run = 0; run < 3; ++run) {
        QTemporaryFile dic;
        QTemporaryFile aff;
        ASSERT_TRUE(dic.open() && aff.open());
        SpellChecker checker;
        checker.setDictionaryPath(dic.fileName().toStdString());
        checker.setAffixPath(aff.fileName().toStdString());
        std::promise<void> asking;
        std::future<void> asked = asking.get_future();
        checker.resetAfter([&dic, &aff, &asked] {
            // The worker writes the files only once the test comes to ask for the check, so the
            // check is asked before the files are even written.
            asked.wait_for(std::chrono::seconds(10));
            copyToTemporaryFile(QStringLiteral(":resources/resource.dic"), dic);
            copyToTemporaryFile(QStringLiteral(":resources/resource.aff"), aff);
        });
        asking.set_value();
        Hunspell *hunspell = checker.getHunspell();
        ASSERT_NE(hunspell, nullptr);
        for (const char *word : {"house", "the", "dictionary", "colors"})
            EXPECT_TRUE(hunspell->spell(std::string(word))) << word << " on run " << run;
    }
}

TEST(SpellChecker, MissingFilesStillGiveAnInstance)
{
    SpellChecker checker;
    checker.setDictionaryPath("/nonexistent/en.dic");
    checker.setAffixPath("");
    checker.reset();
    ASSERT_NE(checker.getHunspell(), nullptr);
    EXPECT_FALSE(checker.getHunspell()->spell(std::string("dictionary")));
}

TEST(SpellChecker, EntrySetKeepsTheFirstOfEachWord)
{
    LoadedSpellChecker loaded;
    SpellChecker &checker = loaded.checker;
    checker.addDictionaryEntry(DictionaryEntry("Dorvanel", "first", "", 0));
    checker.addDictionaryEntry(DictionaryEntry("Dorvanel", "second", "x", 3));
    checker.addDictionaryEntry(DictionaryEntry("dorvanel", "", "", 0)); // other bytes: another word
    ASSERT_EQ(checker.dictionaryEntries().size(), 2);
    for (const DictionaryEntry &entry : checker.dictionaryEntries()) {
        if (entry.word() == "Dorvanel") {
            EXPECT_EQ(entry.description(), "first");
        }
    }
    // Entries do not touch Hunspell.
    EXPECT_FALSE(checker.getHunspell()->spell(std::string("Dorvanel")));
    checker.reset();
    EXPECT_TRUE(checker.dictionaryEntries().isEmpty());
}

TEST(DictionaryEntry, EqualityHashAndRecord)
{
    const DictionaryEntry a("wörd", "d", "def", 4);
    const DictionaryEntry b("wörd", "other", "", 0);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == DictionaryEntry("word", "d", "def", 4));

    const auto record = static_cast<yvex::data::Dictionary>(a);
    EXPECT_EQ(record.dictionary_word(), "wörd");
    EXPECT_EQ(record.dictionary_description(), "d");
    EXPECT_EQ(record.dictionary_definition(), "def");
    EXPECT_EQ(record.dictionary_access(), 4);
    EXPECT_FALSE(record.has_dictionary_user_id());

    // Zero and empty values are sent as set fields.
    const auto plain = static_cast<yvex::data::Dictionary>(DictionaryEntry("w", "", "", 0));
    EXPECT_TRUE(plain.has_dictionary_description());
    EXPECT_TRUE(plain.has_dictionary_access());

    const auto empty = static_cast<yvex::data::Dictionary>(DictionaryEntry("", "d", "def", 4));
    EXPECT_EQ(empty.ByteSizeLong(), 0u);
}

// Against the loopback test server, logged on as a user whose words are in the peer's store.
class SpellCheckerServer : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "correct horse", "", QJsonObject()}});
        ASSERT_EQ(Registry::instance().user().user_id(), me);
        peer->seed(
            "dictionary",
            QJsonArray{
                QJsonObject{{"dictionary_user_id", me}, {"dictionary_word", "Dorvanelish"}},
                QJsonObject{{"dictionary_user_id", me + 1000}, {"dictionary_word", "Otherish"}},
                QJsonObject{{"dictionary_user_id", me}, {"dictionary_word", "Pellidorian"}}});
    }
    void SetUp() override { peer->clearReceived(); }

    // The insert requests the peer received, decoded.
    static std::vector<yvex::data::InsertDictionaryRequest> inserts()
    {
        std::vector<yvex::data::InsertDictionaryRequest> result;
        for (const testsupport::PeerConnection &connection : peer->received()) {
            if (connection.majorOpcode != 20)
                continue;
            EXPECT_EQ(connection.minorOpcode, 1);
            EXPECT_TRUE(connection.decrypted);
            yvex::data::InsertDictionaryRequest request;
            EXPECT_TRUE(request.ParseFromString(connection.payload));
            result.push_back(request);
        }
        return result;
    }
};

TEST_F(SpellCheckerServer, LoadsTheUsersWordsIntoHunspellOnly)
{
    LoadedSpellChecker loaded;
    SpellChecker &checker = loaded.checker;
    loadDictionaryWords(checker);
    EXPECT_TRUE(checker.getHunspell()->spell(std::string("Dorvanelish")));
    EXPECT_TRUE(checker.getHunspell()->spell(std::string("Pellidorian")));
    EXPECT_FALSE(checker.getHunspell()->spell(std::string("Otherish"))); // another user's word
    EXPECT_TRUE(checker.dictionaryEntries().isEmpty());

    const auto connections = peer->received();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].majorOpcode, 35);
    EXPECT_EQ(connections[0].minorOpcode, 1);
    EXPECT_EQ(connections[0].key, "session");
}

TEST_F(SpellCheckerServer, WithoutHunspellNothingIsAsked)
{
    SpellChecker checker;
    loadDictionaryWords(checker);
    EXPECT_TRUE(peer->received().empty());
}

TEST_F(SpellCheckerServer, SavesEachNewWordOnceForTheUser)
{
    LoadedSpellChecker loaded;
    SpellChecker &checker = loaded.checker;
    checker.saveDictionaryEntries(); // nothing added: nothing sent
    EXPECT_TRUE(peer->received().empty());

    checker.addDictionaryEntry(DictionaryEntry("Keyring", "", "", 0));
    checker.addDictionaryEntry(DictionaryEntry("Keyring", "again", "", 0));
    checker.addDictionaryEntry(DictionaryEntry("Passcode", "", "", 0));
    checker.saveDictionaryEntries();

    const auto sent = inserts();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> sentWords;
    for (const auto &request : sent) {
        EXPECT_EQ(request.dictionary().dictionary_user_id(), me);
        EXPECT_EQ(request.dictionary().dictionary_description(), "");
        sentWords.push_back(request.dictionary().dictionary_word());
    }
    std::sort(sentWords.begin(), sentWords.end());
    EXPECT_EQ(sentWords, words(checker.dictionaryEntries()));

    // The words are in the server's store and come back at the next log-on.
    LoadedSpellChecker next;
    loadDictionaryWords(next.checker);
    EXPECT_TRUE(next.checker.getHunspell()->spell(std::string("Keyring")));
    EXPECT_TRUE(next.checker.getHunspell()->spell(std::string("Passcode")));
}

TEST_F(SpellCheckerServer, EmptyWordSendsOnlyTheUserId)
{
    SpellChecker checker;
    checker.saveDictionaryEntry(DictionaryEntry("", "d", "def", 2));
    const auto sent = inserts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dictionary().dictionary_user_id(), me);
    EXPECT_FALSE(sent[0].dictionary().has_dictionary_word());
    EXPECT_FALSE(sent[0].dictionary().has_dictionary_access());
}

TEST_F(SpellCheckerServer, FailedLoadAddsNothing)
{
    LoadedSpellChecker loaded;
    peer->setBehaviour(testsupport::PeerBehaviour().tamperTag().count(1));
    loadDictionaryWords(loaded.checker);
    EXPECT_FALSE(loaded.checker.getHunspell()->spell(std::string("Dorvanelish")));

    // A refused request (no session) adds nothing either.
    peer->setBehaviour(testsupport::PeerBehaviour().status(64, 1).payload("").count(1));
    loadDictionaryWords(loaded.checker);
    EXPECT_FALSE(loaded.checker.getHunspell()->spell(std::string("Dorvanelish")));
    peer->resetBehaviour();
}

// The words of a reply are the user's only when every row is his: a row that names another
// user's dictionary makes the answer one that could not be read, and none of its words is taken,
// his own included. A row that names no user is taken, as a server may answer the words alone.
TEST_F(SpellCheckerServer, AWordOfAnotherUsersDictionaryTakesNoneOfTheReply)
{
    struct Row
    {
        std::optional<std::int32_t> user;
        const char *word;
    };
    const struct
    {
        const char *name;
        std::vector<Row> rows;
        bool taken;
    } cases[] = {
        {"a word of another user", {{me, "Mineish"}, {me + 1000, "Otherish"}}, false},
        {"a word of no user", {{me, "Mineish"}, {std::nullopt, "Otherish"}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        yvex::data::SelectDictionaryReply reply;
        for (const Row &row : c.rows) {
            yvex::data::Dictionary *record = reply.add_dictionary();
            if (row.user)
                record->set_dictionary_user_id(*row.user);
            record->set_dictionary_word(row.word);
        }
        peer->setBehaviour(
            testsupport::PeerBehaviour().payload(reply.SerializeAsString()).major(35).count(1));
        LoadedSpellChecker loaded;
        loadDictionaryWords(loaded.checker);
        for (const char *word : {"Mineish", "Otherish"})
            EXPECT_EQ(loaded.checker.getHunspell()->spell(std::string(word)), c.taken) << word;
        peer->resetBehaviour();
    }
}

} // namespace
