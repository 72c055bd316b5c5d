// What a read takes from the server's answer, against the loopback test server over real TLS: a
// record read back passes exactly when a window would let a user type its name, and a select
// whose reply holds a row of another folder, group, user or message than the one asked for, or a
// row its request excluded, is an answer that could not be read, on both roads a read takes (a
// direct read, and a reply the server component hands to the windows over the bus).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "client/documents/documentreads.h"
#include "client/messages/messagereads.h"
#include "client/servercomponent.h"
#include "client/users/usergroupreads.h"
#include "library/common/registry.h"
#include "library/gui/reads/serverreads.h"
#include "library/records/recordchecks.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"

namespace {

using testsupport::PeerBehaviour;
using namespace yvex::data;

// Ada's own folder, given to her as user_folder_id at sign-in. The tests ask for rows under this
// id and write home + 1 (101) for a row of a folder that was not asked for, so no other id here
// should mean "some other folder" by being 101.
constexpr int home = 100;
// The root of ada's message folders, given as user_message_folder_id at sign-in. It plays the part
// home plays for documents: rows under 200 answer a request for the root, and messageRoot + 1
// (201) stands for a row filed elsewhere.
constexpr int messageRoot = 200;

// A select's reply, and whether every row of it answers what the select asked.
struct Case
{
    // The text a failure is traced by. It is a bare pointer and is not copied, so it has to be a
    // string literal or something else that outlives the list of cases.
    const char *name;
    // The request code sent on both roads. The test server is told to answer with the same number
    // as its major code, so a case states it once for the question and the answer.
    std::int32_t code;
    // The minor code sent with the request, handed to the direct read as its last argument and to
    // the bus handler as its second. Most cases use 1; the revision and keyring cases use the
    // negative code of that particular request.
    std::int32_t minor;
    // Held by the protobuf base class so that cases of different request types fit in one vector.
    // Several cases share one request object, which is why nothing may change it after it has been
    // built.
    std::shared_ptr<google::protobuf::Message> request;
    std::shared_ptr<google::protobuf::Message> reply;
    // True when the reply must be taken. False means that both roads must report an unreadable
    // answer and hand over nothing, the good rows of the reply included: one wrong row spoils the
    // whole answer.
    bool answers;
    // What is taken of an answer that repeats a record: each record once; the reply itself when
    // none is given.
    std::shared_ptr<google::protobuf::Message> taken = nullptr;
};

// Builds a message of the given type and lets the callback fill it in one expression, so that
// requests and replies can be const and stand directly inside a table. The type has to be named at
// the call, as made<SelectUserReply>(...): nothing can be deduced from a lambda, and naming it is
// also what gives a callback's "auto &" parameter its type.
template <class Message>
std::shared_ptr<google::protobuf::Message> made(std::function<void(Message &)> fill)
{
    auto message = std::make_shared<Message>();
    // The callback runs here, before made returns, so a lambda passed in may refer to locals of
    // the caller. The result is then handed out as a pointer to the base class, and the concrete
    // type is no longer visible to the compiler.
    fill(*message);
    return message;
}

// The row and the row again with a change, as one reply: two rows of one record when the change
// leaves the ids that make the record alone. Read tells whether the program reads the field
// changed: then the reply is an answer that could not be read; else it is taken as the first row
// alone.
template <class Reply, class Row, class Change>
Case oneRecord(const char *name, std::int32_t code, std::shared_ptr<google::protobuf::Message> request,
               Row *(Reply::*add)(), const Row &row, Change change, bool read,
               std::int32_t minor = 1)
{
    // Reply and Row are both deduced from the pointer to the add method, so a caller passes for
    // example &SelectUserReply::add_user and names no type. The row is copied into the reply,
    // which leaves the caller's base row untouched for the next case built from it.
    const auto reply = std::make_shared<Reply>();
    *((*reply).*add)() = row;
    // The second row starts as a full copy of the first and is changed afterwards. In that order
    // the two rows differ in what the change touches and in nothing else, so the outcome of the
    // case can be put down to that one field.
    Row *again = ((*reply).*add)();
    *again = row;
    change(*again);
    // A field the program reads makes the pair contradictory, hence answers is the opposite of
    // read. The member taken is left out of the braces and so keeps its default, nullptr, which
    // suits the unreadable case, where nothing is taken.
    Case c{name, code, minor, std::move(request), reply, !read};
    if (!read) {
        // For a field that is not read, the expected result is the row as it was before the
        // change. With a key made on another day, the first row has no creation date and the
        // second has 2001-02-03; a result that carried the date would show that the later row had
        // been kept, and the case would fail.
        const auto once = std::make_shared<Reply>();
        *((*once).*add)() = row;
        c.taken = once;
    }
    return c;
}

// The suite signs in two users once, ada and bob, and shares the connection to the test server
// among its tests. What differs from test to test is how the server behaves, which is therefore
// reset around each of them. The tests describe their expectations as a list of Case and leave the
// checking to expectTakenOnBothRoads.
class ReadChecksTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Ada comes first and is given the two folder ids the tests ask by. Bob gets no folders:
        // he is needed as a user who exists but is not the one asked for, so that rows of his can
        // be told from rows of hers.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_folder_id", home}, {"user_message_folder_id", messageRoot}}},
                {"bob", "secret", "", QJsonObject{}}});
        // The index counts the users in the order of the list above, from 0, so 1 is bob. The ids
        // are known once the sign-in is done, which is why this line has to follow it.
        bob = userId(1);
    }
    // A test sets replies of its own on the shared server. Resetting before and after means that a
    // prepared reply which a failed test left unused cannot answer the first request of another
    // test.
    void SetUp() override { peer->resetBehaviour(); }
    void TearDown() override { peer->resetBehaviour(); }

    // Each case answered by the server, on both roads a read takes: a direct read, and a reply the
    // server component hands to the windows over the bus.
    static void expectTakenOnBothRoads(const std::vector<Case> &cases)
    {
        // One component serves the whole list of cases, and its signal is connected once. What a
        // case delivers is kept apart from the one before by emptying the record of deliveries,
        // not by making a new component.
        ServerComponent server;
        struct Delivered
        {
            // The two error numbers as the windows get them over the bus. An answer that was taken
            // comes with 0 and 0, one that could not be read with -1 and 2.
            int majorErcode;
            int minorErcode;
            // The serialized reply, kept as bytes and not parsed. A std::string holds them whole,
            // zero bytes included, so it can be compared directly with the expected serialization.
            std::string reply;
        };
        std::vector<Delivered> delivered;
        // No receiver object is given, so the lambda is called directly when the signal is
        // emitted, without an event loop. The checks below depend on this: they look at the record
        // right after the handler returns. The first three arguments of the signal are not
        // compared.
        QObject::connect(&server, &ServerComponent::deliverReply,
                         [&delivered](int, int, const std::string &, int majorEr, int minorEr,
                                      const std::string &reply) {
                             delivered.push_back({majorEr, minorEr, reply});
                         });
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // Serialized once and used twice: as what the server sends and, where the case names
            // nothing else, as what must come back. An accepted reply is thus compared byte for
            // byte, which also catches a row that was dropped, added or moved.
            const std::string payload = c.reply->SerializeAsString();
            // Arms the server for one reply. It is a lambda because it has to be called again
            // before the second road: the first request uses up the one answer prepared with
            // count(1).
            const auto answer = [&c, &payload] {
                peer->setBehaviour(PeerBehaviour().payload(payload).major(c.code).count(1));
            };

            // A direct read.
            answer();
            // A new reader for each case, so that failed() and result() below speak of this one
            // read and cannot carry over the failure of an earlier case in the list.
            ServerReads reads(nullptr);
            // New() is called on the reply through its base class and gives an empty message of
            // the same concrete type, for example a SelectFolderReply for a folder case. The
            // caller owns it, hence the unique_ptr.
            const std::unique_ptr<google::protobuf::Message> read(c.reply->New());
            // Where the case says what is left after repeated records are dropped, that is the
            // expectation; otherwise the reply must come back unchanged. Two addressees sent as
            // 77, 79, 77, 79 are for instance expected as 77, 79.
            const std::string taken = c.taken != nullptr ? c.taken->SerializeAsString() : payload;
            EXPECT_EQ(reads.read(c.code, *c.request, *read, c.minor), c.answers);
            // Checked beside the return value because callers may ask either: a read that returns
            // false has to leave the reader marked as failed, and one that returns true must not.
            EXPECT_EQ(reads.failed(), !c.answers);
            if (c.answers) {
                EXPECT_EQ(read->SerializeAsString(), taken);
            } else {
                // The failure must be of this kind and not merely some failure. A lost connection
                // or a refusal by the server would also make the read return false, and would let
                // a case pass without the rows ever having been looked at.
                EXPECT_EQ(reads.result(), common::ChangeResult::Unreadable);
                // A size of 0 means that no field at all is set. The caller's message must stay
                // empty on a refused answer, so that code which forgets to look at the result
                // still finds no rows in it.
                EXPECT_EQ(read->ByteSizeLong(), 0u) << "rows of another owner's were given";
            }

            // A reply over the bus (web pages are read directly alone; their code goes on no bus).
            answer();
            // Emptied just before the request, so that the count below covers this request alone
            // and index 0 is its delivery.
            delivered.clear();
            // The handler takes the request as bytes, as it would come over the bus, whereas the
            // direct read took the message object. Both are made from the same request, so a
            // difference in the outcome lies in the road and not in the question.
            server.defaultRequestHandler(c.code, c.minor, c.request->SerializeAsString());
            // An assertion that stops the function, because the lines below index element 0. It
            // ends the run through the list too, so after a failure here the remaining cases have
            // not been tried. Exactly one delivery is asked for: none would leave a window
            // waiting, and two would answer it twice.
            ASSERT_EQ(delivered.size(), 1u);
            if (c.answers) {
                EXPECT_EQ(delivered[0].majorErcode, 0);
                EXPECT_EQ(delivered[0].minorErcode, 0);
                // The same expectation as on the direct road, repeated records included: the bytes
                // handed to the windows are those of the reply after the check, not those that the
                // server sent.
                EXPECT_EQ(delivered[0].reply, taken);
            } else {
                EXPECT_EQ(delivered[0].majorErcode, -1);
                EXPECT_EQ(delivered[0].minorErcode, 2);
                // On a refused answer the bytes are withheld as well as the error being set, which
                // matches the empty message on the direct road.
                EXPECT_EQ(delivered[0].reply, "");
            }
        }
    }

    // Bob's user id, used in rows that belong to somebody other than the signed-in user. It is
    // static because it is set once for the suite, and the lambdas in the tests can use it without
    // capturing it.
    static std::int32_t bob;
};
// Holds 0 until the suite has signed in. Since 0 is not a usable id in these tests, code that runs
// before SetUpTestSuite must not build rows from it.
std::int32_t ReadChecksTest::bob = 0;

// Each kind of named record, read back by the road a window reads it before it writes onto it,
// with a name as stored. A name the kind's windows take from a user reads back; one they refuse
// is an answer that could not be read. The message browser takes a folder's name as typed (blanks
// and all); every other window trims what is typed.
TEST_F(ReadChecksTest, ARecordReadsBackExactlyWhenItsWindowsTakeItsName)
{
    using records::Named;
    // Ties together, for one kind of record, the rule for its name and the read a window makes of
    // it. The test holds the two against each other, so a kind whose rule changes without its
    // read, or the other way round, is caught.
    struct Kind
    {
        const char *name;
        // Chooses the rule in records::nameAccepted. It has to match the kind that readBack seeds
        // and reads, since both are checked against the same expected value.
        Named named;
        // Seeds a record of that id and name, and reads it back: whether the read found it, and
        // whether it failed as unreadable.
        std::function<std::pair<bool, bool>(int id, const QString &name)> readBack;
    };
    // Reduces the results of five differently typed reads to the same pair. It is generic because
    // the reads share the members record and failure but not a type. The second value is true for
    // Unreadable alone, so a read that fails for another reason gives {false, false} and fails the
    // test.
    const auto outcome = [](const auto &read) {
        return std::make_pair(read.record.has_value(),
                              read.failure == common::ChangeResult::Unreadable);
    };
    // The order of this list matters: the table of names below gives its expectations by position,
    // from folder at 0 to user group at 4. A kind that is added or moved here needs the same
    // change in each row of that table.
    const std::vector<Kind> kinds = {
        {"folder", Named::Folder,
         [outcome](int id, const QString &name) {
             // The record is put into the server's data, not prepared as a reply, so the server
             // answers the read with what it has stored. Apart from the name the record is well
             // formed, with a proper id and a parent, which leaves the name as the one reason a
             // read could be refused.
             peer->seed("folders",
                        QJsonArray{QJsonObject{
                            {"folder_id", id}, {"folder_name", name}, {"folder_parent_id", home}}});
             return outcome(documentreads::readFolder(id));
         }},
        {"document", Named::Document,
         [outcome](int id, const QString &name) {
             peer->seed("documents", QJsonArray{QJsonObject{{"document_id", id},
                                                            {"document_name", name},
                                                            {"document_folder_id", home},
                                                            {"document_user_id", me}}});
             return outcome(documentreads::readDocument(id));
         }},
        {"message", Named::Message,
         [outcome](int id, const QString &name) {
             // The message belongs to ada and lies in her root folder, so a check on the owner or
             // the folder has nothing to object to and the subject decides. For a message, the
             // subject is what counts as its name.
             peer->seed("messages", QJsonArray{QJsonObject{{"message_id", id},
                                                           {"message_user_id", me},
                                                           {"message_folder_id", messageRoot},
                                                           {"message_subject", name}}});
             return outcome(messagereads::readMessage(id));
         }},
        {"message folder", Named::MessageFolder,
         [outcome](int id, const QString &name) {
             peer->seed("message_folders",
                        QJsonArray{QJsonObject{{"message_folder_id", id},
                                               {"message_folder_user_id", me},
                                               {"message_folder_parent_id", messageRoot},
                                               {"message_folder_name", name}}});
             // This read takes a user besides the id. The folder was seeded as ada's, and the user
             // passed is the one the registry holds for the session, so the row has to come back
             // as belonging to the user asked for.
             return outcome(messagereads::readTargetFolder(id, Registry::instance().user()));
         }},
        {"user group", Named::UserGroup,
         [outcome](int id, const QString &name) {
             // The stored row has two levels: the outer user_id and the group itself with an owner
             // of its own. Both are set to the signed-in user, and the name under test sits in the
             // inner object.
             peer->seed(
                 "user_groups",
                 QJsonArray{QJsonObject{{"user_id", me},
                                        {"user_group", QJsonObject{{"user_group_group_id", id},
                                                                   {"user_group_user_id", me},
                                                                   {"user_group_name", name}}}}});
             return outcome(usergroupreads::readUserGroup(id));
         }},
    };
    // Whether the windows of each kind take the name, in the order of kinds above.
    const struct
    {
        // A null QString stands for the empty name in the last row. The names are seeded as they
        // are written here, blanks included, because trimming belongs to the windows and not to
        // the store.
        QString name;
        // One value per kind, in the order of kinds. In the row of three blanks the value at index
        // 3, the message folder, is the one that is true: trimmed, the name would be empty and is
        // refused, while taken as typed it is three characters long.
        std::vector<bool> taken;
    } names[] = {
        {QStringLiteral("Plan"), {true, true, true, true, true}},
        {QStringLiteral(" Plan "), {true, true, true, true, true}},
        {QStringLiteral("\tPlan"), {true, true, true, true, true}},
        {QStringLiteral("   "), {false, false, false, true, false}},
        {QStringLiteral(" \t "), {false, false, false, true, false}},
        {QString(), {false, false, false, false, false}},
    };
    // Each pair of name and kind gets an id of its own, so a read cannot come back with a record
    // seeded for an earlier pair. The id is raised before use: six names and five kinds give 9001
    // to 9030.
    int id = 9000;
    for (const auto &name : names) {
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            const Kind &kind = kinds[index];
            SCOPED_TRACE(std::string(kind.name) + " named '" + name.name.toStdString() + "'");
            const bool taken = name.taken[index];
            // The rule is checked first on its own and then through the read. When both fail, the
            // rule is at fault or the table is out of date; when the read alone fails, the read
            // does not follow the rule.
            EXPECT_EQ(records::nameAccepted(kind.named, name.name), taken);
            const auto [found, unreadable] = kind.readBack(++id, name.name);
            // The two values have to be opposites. A refused name must not look like a record that
            // is missing, since that would be found false and unreadable false: the window has to
            // be told that the answer was bad, not that the record is gone.
            EXPECT_EQ(found, taken);
            EXPECT_EQ(unreadable, !taken);
        }
    }
}

// Every request code a read lists rows by, asked by a folder, group, user, message or document,
// answered with rows that name it, with a row that names another, with a row that leaves it out,
// and, where the request excludes ids, with a row of an excluded id. A row of another id or an
// excluded one makes an answer that could not be read, on both roads alike, and nothing of it
// reaches the caller or the windows. A row that leaves out an id the program does not read from
// it (a line's addressee, a member without his group, a group key without its holder) is taken as
// it comes; one that leaves out an id the program reads from it (a copy's user, a key's holder,
// the id of the record a row lists), or gives it as 0 or below, names none, and is not. A record
// a reply repeats is taken once, on both roads.
TEST_F(ReadChecksTest, ARowOfAnotherOwnerMakesTheAnswerUnreadableOnEveryRoad)
{
    const std::int32_t ada = me;
    // A request by group alone. Rows are held against the group id 401, and since no user is named
    // or excluded, the users 77 and 79 in the replies are free to be anybody.
    const auto membersOf401 = made<SelectUserGroupUserRequest>(
        [](auto &request) { request.set_user_group_user_user_group_group_id(401); });
    // Member rows, each of a group, or of none (0), and of a user.
    const auto members = [](std::vector<std::pair<int, int>> rows) {
        // The rows are captured by value, because the callback must not depend on a braced list
        // that was written at the call. The same is done in the other helpers that take a vector.
        return made<SelectUserGroupUserReply>([rows](auto &reply) {
            for (const auto &[group, user] : rows) {
                UserGroupUser *member = reply.add_user_group_user();
                // A group of 0 leaves the nested group out, which is different from naming another
                // group: {0, 77} is accepted for group 401 and {402, 77} is not. The user is
                // written whatever its value, so {401, 0} gives a row whose member has no usable
                // id, and that one is refused.
                if (group != 0)
                    member->mutable_user_group()->set_user_group_group_id(group);
                member->mutable_user()->set_user_id(user);
            }
        });
    };
    // Excludes two users, ada and 78. The replies used with it show that an excluded user is
    // refused whether or not the row names its group: {401, 78} and {0, ada} both spoil the
    // answer.
    const auto membersOf401But78 = made<SelectUserGroupUserRequest>([ada](auto &request) {
        request.set_user_group_user_user_group_group_id(401);
        request.add_exclude_user_id(ada);
        request.add_exclude_user_id(78);
    });
    const auto messageFolder = [](int id, int user, int parent) {
        return made<SelectMessageFolderReply>([id, user, parent](auto &reply) {
            MessageFolder *folder = reply.add_message_folder();
            folder->set_message_folder_id(id);
            folder->set_message_folder_user_id(user);
            folder->set_message_folder_parent_id(parent);
            folder->set_message_folder_name("Travel");
        });
    };
    // Asks for one folder by its id and its owner together. Both have to match: folder 202 of bob
    // is refused for the owner, and folder 203 of ada for the id.
    const auto targetFolder = made<SelectMessageFolderRequest>([ada](auto &request) {
        request.set_message_folder_id(202);
        request.set_message_folder_user_id(ada);
    });
    // Asks by owner and parent, without an id, so the id in the reply may be any proper one. Row
    // 210 under 200 is accepted, and the same row under 201 is refused.
    const auto foldersUnderRoot = made<SelectMessageFolderRequest>([ada](auto &request) {
        request.set_message_folder_user_id(ada);
        request.set_message_folder_parent_id(messageRoot);
    });
    const auto folderRows = [](int parent) {
        return made<SelectFolderReply>([parent](auto &reply) {
            Folder *folder = reply.add_folder();
            folder->set_folder_id(7);
            folder->set_folder_parent_id(parent);
            folder->set_folder_name("Reports");
        });
    };
    const auto documentRows = [](int id, int folder) {
        return made<SelectDocumentReply>([id, folder](auto &reply) {
            Document *document = reply.add_document();
            document->set_document_id(id);
            document->set_document_folder_id(folder);
            document->set_document_name("Budget");
        });
    };
    // The flag changes what counts as an answer. Without it a document of folder 101 is refused
    // when 100 was asked for; with it the same row is accepted, because a search through the
    // subfolders rightly finds documents whose folder is another one.
    const auto inFolder = [](bool subfolders) {
        return made<SelectDocumentRequest>([subfolders](auto &request) {
            request.set_document_folder_id(home);
            if (subfolders)
                request.set_search_subfolders(true);
        });
    };
    // The excluded document is later sent in the right folder, so the exclusion is the one thing
    // wrong with it. Document 20 in the same folder shows that the exclusion does not turn away
    // others.
    const auto inFolderBut21 = made<SelectDocumentRequest>([](auto &request) {
        request.set_document_folder_id(home);
        request.add_exclude_document_id(21);
    });
    // A document's history, as the revision windows ask for it: its id and a period.
    const auto revisionsOf20 = made<SelectDocumentRequest>([](auto &request) {
        // The period matters to later cases as well as to this one: with a period in the request,
        // two rows of document 20 with different starts are two revisions, whereas without one
        // they would be one record given twice.
        request.set_document_id(20);
        request.mutable_sys_period()->set_from("1400-01-01 00:00:00");
        request.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    });
    const auto documentKeys = [](int document, int folder, int user) {
        // Folder and user can be left out by passing 0, but the document id is written even when
        // it is 0. The two omissions end differently: a key that names no folder is accepted,
        // while one that names no holder is refused, because the program reads the holder from the
        // row.
        return made<SelectDocumentKeyReply>([document, folder, user](auto &reply) {
            DocumentKey *key = reply.add_document_key();
            key->mutable_document_key_document()->set_document_id(document);
            if (folder != 0)
                key->mutable_document_key_document()->set_document_folder_id(folder);
            if (user != 0)
                key->mutable_document_key_user()->set_user_id(user);
        });
    };
    // Names a holder and a folder, so there are two ways for a row to be wrong: a key of bob's in
    // folder 100, or a key of ada's in folder 101. The folder is compared with that of the
    // document nested in the key.
    const auto adasKeysHere = made<SelectDocumentKeyRequest>([ada](auto &request) {
        request.set_document_key_user_id(ada);
        request.set_document_folder_id(home);
    });
    // The keyring request asks by document and names no holder, so keys of other users belong in
    // its answer. When document 21 comes back it is the document that is wrong, not bob as its
    // holder.
    const auto keysOf20 = made<SelectDocumentKeyRequest>(
        [](auto &request) { request.set_document_key_document_id(20); });
    // Here a parent of 0 leaves the field out, and the folder and the user are always written. A
    // folder of 0 is therefore how a key without a usable folder is made, and that is refused,
    // whereas a missing parent is accepted.
    const auto folderKeys = [](int folder, int parent, int user) {
        return made<SelectFolderKeyReply>([folder, parent, user](auto &reply) {
            FolderKey *key = reply.add_folder_key();
            key->mutable_folder_key_folder()->set_folder_id(folder);
            if (parent != 0)
                key->mutable_folder_key_folder()->set_folder_parent_id(parent);
            key->mutable_folder_key_user()->set_user_id(user);
        });
    };
    const auto adasFolderKeysHere = made<SelectFolderKeyRequest>([ada](auto &request) {
        request.set_folder_parent_id(home);
        request.set_folder_key_user_id(ada);
    });
    const auto keysOfFolder7 =
        made<SelectFolderKeyRequest>([](auto &request) { request.set_folder_key_folder_id(7); });
    // The group is fixed at 3 and the holder is optional. A group key without a holder is
    // accepted, unlike a document key without one: the program does not take the holder from this
    // kind of row.
    const auto groupKeys = [](int user) {
        return made<SelectGroupKeyReply>([user](auto &reply) {
            GroupKey *key = reply.add_group_key();
            key->mutable_group_key_group()->set_group_id(3);
            if (user != 0)
                key->mutable_group_key_user()->set_user_id(user);
        });
    };
    const auto adasGroupKeys =
        made<SelectGroupKeyRequest>([ada](auto &request) { request.set_group_key_user_id(ada); });
    const auto pagesOf20 = made<SelectDocumentWebpageRequest>(
        [](auto &request) { request.set_document_webpage_document_id(20); });
    const auto pages = [](int document) {
        return made<SelectDocumentWebpageReply>([document](auto &reply) {
            reply.add_document_webpage()->set_document_webpage_document_id(document);
        });
    };
    const auto attachmentsOf501 = made<SelectMessageDocumentRequest>(
        [](auto &request) { request.set_message_document_message_id(501); });
    // The document is given twice, as an id on the row and as the id of the nested record, and the
    // two agree. Later cases break this on purpose. The message may be left out with 0, and the
    // row is then accepted as it is.
    const auto attachments = [](int message) {
        return made<SelectMessageDocumentReply>([message](auto &reply) {
            MessageDocument *row = reply.add_message_document();
            if (message != 0)
                row->set_message_document_message_id(message);
            row->set_message_document_document_id(20);
            row->mutable_message_document_document()->set_document_id(20);
        });
    };
    // Each tuple is id, author and folder, in that order. All three are plain ints, so the
    // compiler will not notice two of them swapped in a case.
    const auto messageRows = [](std::vector<std::tuple<int, int, int>> rows) {
        return made<SelectMessageReply>([rows](auto &reply) {
            for (const auto &[id, author, folder] : rows) {
                Message *message = reply.add_message();
                message->set_message_id(id);
                message->set_message_user_id(author);
                message->set_message_folder_id(folder);
                message->set_message_subject("Plan");
            }
        });
    };
    // With a user and a folder both named, one message by bob is enough to refuse a reply whose
    // first message is ada's own: the good row is not given on its own.
    const auto adasMessagesAtRoot = made<SelectMessageRequest>([ada](auto &request) {
        request.set_message_user_id(ada);
        request.set_message_folder_id(messageRoot);
    });
    const auto message1 =
        made<SelectMessageRequest>([](auto &request) { request.set_message_id(1); });
    // A chain is asked by its id alone, so authors and folders are not held against the request.
    // The reply to it mixes bob's message 11 in folder 300 with ada's message 1 in her root, and
    // both are accepted.
    const auto chainOf11 =
        made<SelectMessageRequest>([](auto &request) { request.set_message_chain_id(11); });
    // Names the field 0, a real address line (To). A check that took 0 for "no field asked" would
    // let the row with field 1 through, and the case for addressees of another field would fail.
    const auto toOf501 = made<SelectMessageUserRequest>([](auto &request) {
        request.set_message_user_message_id(501);
        request.set_message_user_field(0);
    });
    // An addressee row, naming its message and field where they are given.
    const auto addressees = [](std::optional<int> message, std::optional<int> field) {
        // Optionals are used here, and not the 0 of the other helpers, because 0 is a real field.
        // With std::nullopt a row can leave the field out and with 0 it can name To, and both have
        // to be tried.
        return made<SelectMessageUserReply>([message, field](auto &reply) {
            Message *row = reply.add_message();
            if (message)
                row->set_message_user_message_id(*message);
            row->set_message_user_user_id(77);
            if (field)
                row->set_message_user_field(*field);
            row->mutable_message_recipient()->set_user_id(77);
        });
    };
    // Without a field in the request, rows of field 1 and 2 are accepted, but the message is still
    // compared where the row names one: 501 passes, a row without a message passes, and 502 does
    // not.
    const auto addresseesOf501 = made<SelectMessageUserRequest>(
        [](auto &request) { request.set_message_user_message_id(501); });
    const auto adasCopiesAtRoot = made<SelectMessageUserRequest>([ada](auto &request) {
        request.set_message_user_user_id(ada);
        request.set_message_user_message_folder_id(messageRoot);
    });
    // A row of this reply is a message and a user's copy of it at once: id, author 77 and subject
    // belong to the message, the message_user fields to the copy. The user and the folder of the
    // copy are what the request asked by; a user of 0 is left out, and the row is then refused.
    const auto copies = [](int user, int folder) {
        return made<SelectMessageUserReply>([user, folder](auto &reply) {
            Message *row = reply.add_message();
            row->set_message_id(11);
            row->set_message_user_id(77);
            row->set_message_subject("Plan");
            row->set_message_user_message_id(11);
            if (user != 0)
                row->set_message_user_user_id(user);
            row->set_message_user_message_folder_id(folder);
        });
    };
    const auto adasGroups =
        made<SelectUserGroupRequest>([ada](auto &request) { request.set_user_group_user_id(ada); });
    const auto group401 =
        made<SelectUserGroupRequest>([](auto &request) { request.set_user_group_group_id(401); });
    // An owner of 0 is left out, and such a group is accepted for ada's request, while one that
    // names bob is refused. The group id is written in any case and is compared when the request
    // asked by id.
    const auto groups = [](int id, int owner) {
        return made<SelectUserGroupReply>([id, owner](auto &reply) {
            UserGroup *group = reply.add_user_group();
            group->set_user_group_group_id(id);
            if (owner != 0)
                group->set_user_group_user_id(owner);
            group->set_user_group_name("Falcon");
        });
    };
    const auto adasGroupsBut402 = made<SelectUserGroupRequest>([ada](auto &request) {
        request.set_user_group_user_id(ada);
        request.add_exclude_group_id(402);
    });
    // The users sent back carry no group, so whether they belong to group 3 cannot be seen from
    // the rows. What can be checked is the exclusion and that every row has a proper user id.
    const auto usersOfGroup3 = made<SelectUserRequest>([ada](auto &request) {
        request.set_user_group_id(3);
        request.add_exclude_user_id(ada);
        request.add_exclude_user_id(78);
    });
    const auto someUser = [](int id) {
        return made<SelectUserReply>([id](auto &reply) { reply.add_user()->set_user_id(id); });
    };
    const auto adasWords = made<SelectDictionaryRequest>(
        [ada](auto &request) { request.set_dictionary_user_id(ada); });
    // Dictionary rows, each of a user, or of none (0).
    const auto words = [](std::vector<int> users) {
        // A list with a 0 in it mixes a word that names no user with ada's own, and the reply is
        // accepted. With ada and bob it is refused, although her word comes first.
        return made<SelectDictionaryReply>([users](auto &reply) {
            for (const int user : users) {
                Dictionary *word = reply.add_dictionary();
                if (user != 0)
                    word->set_dictionary_user_id(user);
                word->set_dictionary_word("Plan");
            }
        });
    };
    // The reply to a change holds no rows. It goes through the same two roads to show that the
    // checks made for selects leave such a reply alone and hand it over unchanged.
    const auto newMessageId =
        made<InsertMessageReply>([](auto &reply) { reply.set_message_id(9); });

    // The members stand in the order name, code, minor, request, reply, answers and, where records
    // repeat, taken. The codes go with the requests: 49 group members, 45 message folders, 40
    // folders, 37 documents, 36 document keys, 39 folder keys, 41 group keys, 38 web pages, 44
    // attachments, 46 messages, 47 addressees and copies, 48 groups, 50 users, 35 words. Accepted
    // and refused replies to the same request stand next to each other, so that a check which
    // refuses everything, or nothing, fails at least one of them.
    const std::vector<Case> cases = {
        {"members of the group asked", 49, 1, membersOf401, members({{401, 77}, {401, 79}}), true},
        {"members of another group", 49, 1, membersOf401, members({{402, 77}}), false},
        {"members, one of another group", 49, 1, membersOf401, members({{401, 77}, {402, 79}}),
         false},
        {"members naming no group", 49, 1, membersOf401, members({{0, 77}, {401, 79}}), true},
        {"no members", 49, 1, membersOf401, members({}), true},
        {"members, none excluded", 49, 1, membersOf401But78, members({{0, 77}, {401, 79}}), true},
        {"a member the request excluded", 49, 1, membersOf401But78, members({{0, 77}, {401, 78}}),
         false},
        {"the signed-in user, whom the request excluded", 49, 1, membersOf401But78,
         members({{0, ada}}), false},
        {"the target folder of the user asked", 45, 1, targetFolder,
         messageFolder(202, ada, messageRoot), true},
        {"the target folder of another user", 45, 1, targetFolder,
         messageFolder(202, bob, messageRoot), false},
        {"another target folder", 45, 1, targetFolder, messageFolder(203, ada, messageRoot), false},
        {"message folders under the root asked", 45, 1, foldersUnderRoot,
         messageFolder(210, ada, messageRoot), true},
        {"message folders under another folder", 45, 1, foldersUnderRoot,
         messageFolder(210, ada, messageRoot + 1), false},
        {"subfolders of the folder asked", 40, 1,
         made<SelectFolderRequest>([](auto &request) { request.set_folder_parent_id(home); }),
         folderRows(home), true},
        {"subfolders of another folder", 40, 1,
         made<SelectFolderRequest>([](auto &request) { request.set_folder_parent_id(home); }),
         folderRows(home + 1), false},
        {"documents of the folder asked", 37, 1, inFolder(false), documentRows(20, home), true},
        {"documents of another folder", 37, 1, inFolder(false), documentRows(20, home + 1), false},
        {"documents found below the folder searched", 37, 1, inFolder(true),
         documentRows(20, home + 1), true},
        {"documents of the folder, none excluded", 37, 1, inFolderBut21, documentRows(20, home),
         true},
        {"a document the request excluded", 37, 1, inFolderBut21, documentRows(21, home), false},
        {"revisions of the document asked", 37, -49, revisionsOf20, documentRows(20, home), true},
        {"revisions of another document", 37, -49, revisionsOf20, documentRows(21, home), false},
        {"keys of the user in the folder asked", 36, 1, adasKeysHere, documentKeys(20, home, ada),
         true},
        {"keys of another user", 36, 1, adasKeysHere, documentKeys(20, home, bob), false},
        {"keys in another folder", 36, 1, adasKeysHere, documentKeys(20, home + 1, ada), false},
        {"keys whose document names no folder", 36, 1, adasKeysHere, documentKeys(20, 0, ada),
         true},
        {"keys naming no holder", 36, 1, adasKeysHere, documentKeys(20, home, 0), false},
        {"a keyring's keys of another document", 36, -34, keysOf20, documentKeys(21, home, bob),
         false},
        {"folder keys of the user under the folder asked", 39, 1, adasFolderKeysHere,
         folderKeys(7, home, ada), true},
        {"folder keys under another folder", 39, 1, adasFolderKeysHere,
         folderKeys(7, home + 1, ada), false},
        {"folder keys of another user", 39, 1, adasFolderKeysHere, folderKeys(7, home, bob), false},
        {"folder keys whose folder names no parent", 39, 1, adasFolderKeysHere,
         folderKeys(7, 0, ada), true},
        {"a keyring's keys of another folder", 39, -37, keysOfFolder7, folderKeys(8, home, bob),
         false},
        {"group keys of the user asked", 41, 1, adasGroupKeys, groupKeys(ada), true},
        {"group keys of another user", 41, 1, adasGroupKeys, groupKeys(bob), false},
        {"group keys naming no holder", 41, 1, adasGroupKeys, groupKeys(0), true},
        {"web pages of the document asked", 38, 1, pagesOf20, pages(20), true},
        {"web pages of another document", 38, 1, pagesOf20, pages(21), false},
        {"attachments of the message asked", 44, 1, attachmentsOf501, attachments(501), true},
        {"attachments of another message", 44, 1, attachmentsOf501, attachments(502), false},
        {"attachments naming no message", 44, 1, attachmentsOf501, attachments(0), true},
        {"messages of the user in the folder asked", 46, 1, adasMessagesAtRoot,
         messageRows({{1, ada, messageRoot}}), true},
        {"a message of another user", 46, 1, adasMessagesAtRoot,
         messageRows({{1, ada, messageRoot}, {12, bob, messageRoot}}), false},
        {"a message in another folder", 46, 1, adasMessagesAtRoot,
         messageRows({{1, ada, messageRoot + 1}}), false},
        {"another message than the one asked", 46, 1, message1,
         messageRows({{2, ada, messageRoot}}), false},
        {"a chain, of its authors", 46, 1, chainOf11,
         messageRows({{11, bob, 300}, {1, ada, messageRoot}}), true},
        {"addressees of the message and field asked", 47, 1, toOf501, addressees(501, 0), true},
        {"addressees of another message", 47, 1, toOf501, addressees(502, 0), false},
        {"addressees of another field", 47, 1, toOf501, addressees(501, 1), false},
        {"addressees naming neither message nor field", 47, 1, toOf501,
         addressees(std::nullopt, std::nullopt), true},
        {"addressees naming the field alone", 47, 1, toOf501, addressees(std::nullopt, 0), true},
        {"addressees of every field", 47, 1, addresseesOf501, addressees(501, 2), true},
        {"addressees of every field, naming no message", 47, 1, addresseesOf501,
         addressees(std::nullopt, 1), true},
        {"addressees of every field, of another message", 47, 1, addresseesOf501,
         addressees(502, 1), false},
        {"copies of the user in the folder asked", 47, 1, adasCopiesAtRoot,
         copies(ada, messageRoot), true},
        {"copies of another user", 47, 1, adasCopiesAtRoot, copies(bob, messageRoot), false},
        {"copies in another folder", 47, 1, adasCopiesAtRoot, copies(ada, messageRoot + 1), false},
        {"copies naming no user", 47, 1, adasCopiesAtRoot, copies(0, messageRoot), false},
        {"groups of the user asked", 48, 1, adasGroups, groups(401, ada), true},
        {"groups of another user", 48, 1, adasGroups, groups(401, bob), false},
        {"another group than the one asked", 48, 1, group401, groups(402, ada), false},
        {"groups naming no owner", 48, 1, adasGroups, groups(401, 0), true},
        {"groups, none excluded", 48, 1, adasGroupsBut402, groups(401, 0), true},
        {"a group the request excluded", 48, 1, adasGroupsBut402, groups(402, ada), false},
        {"the users of a group, which name no group", 50, 1, usersOfGroup3, someUser(77), true},
        {"a user the request excluded", 50, 1, usersOfGroup3, someUser(78), false},
        {"the signed-in user, whom the request excluded", 50, 1, usersOfGroup3, someUser(ada),
         false},
        {"the words of the user asked", 35, 1, adasWords, words({ada, ada}), true},
        {"words naming no user", 35, 1, adasWords, words({0, ada}), true},
        {"a word of another user", 35, 1, adasWords, words({ada, bob}), false},
        {"a change's reply", 30, 1, made<InsertMessageRequest>([](auto &) {}), newMessageId, true},

        // Rows without the id of the record they list, or with one of 0 or below.
        {"a document without its id", 37, 1, inFolder(false),
         made<SelectDocumentReply>([](auto &reply) {
             // Folder and name are right, so the missing id is the one thing to object to. The
             // case after it gives the id as 0, and both must end alike.
             Document *document = reply.add_document();
             document->set_document_folder_id(home);
             document->set_document_name("Budget");
         }),
         false},
        {"a document of id 0", 37, 1, inFolder(false), documentRows(0, home), false},
        {"a user of id 0", 50, 1, usersOfGroup3, someUser(0), false},
        {"a user without his id", 50, 1, usersOfGroup3,
         made<SelectUserReply>([](auto &reply) { reply.add_user()->set_user_first_name("Cy"); }),
         false},
        {"an addressee whose recipient names no user", 47, 1, toOf501,
         made<SelectMessageUserReply>([](auto &reply) {
             // The row does name user 77, but not in the place the program reads him from: the
             // nested recipient has a first name and no id. The id on the row does not make up for
             // it.
             Message *row = reply.add_message();
             row->set_message_user_user_id(77);
             row->mutable_message_recipient()->set_user_first_name("Cy");
         }),
         false},
        {"a copy without its message", 47, 1, adasCopiesAtRoot,
         made<SelectMessageUserReply>([ada](auto &reply) {
             Message *row = reply.add_message();
             row->set_message_user_user_id(ada);
             row->set_message_user_message_folder_id(messageRoot);
         }),
         false},
        {"a key naming no document", 36, 1, adasKeysHere, documentKeys(0, home, ada), false},
        {"a folder key naming no folder", 39, 1, adasFolderKeysHere, folderKeys(0, home, ada),
         false},
        {"a group key naming no group", 41, 1, adasGroupKeys,
         made<SelectGroupKeyReply>([ada](auto &reply) {
             // The holder asked for is named, but the group is missing. It is the reverse of the
             // accepted key that names its group and no holder.
             reply.add_group_key()->mutable_group_key_user()->set_user_id(ada);
         }),
         false},
        {"a folder without its id", 40, 1,
         made<SelectFolderRequest>([](auto &request) { request.set_folder_parent_id(home); }),
         made<SelectFolderReply>([](auto &reply) {
             Folder *folder = reply.add_folder();
             folder->set_folder_parent_id(home);
             folder->set_folder_name("Reports");
         }),
         false},
        {"an attachment naming no document", 44, 1, attachmentsOf501,
         made<SelectMessageDocumentReply>([](auto &reply) {
             reply.add_message_document()->set_message_document_message_id(501);
         }),
         false},
        {"a message folder of id 0", 45, 1, foldersUnderRoot, messageFolder(0, ada, messageRoot),
         false},
        {"a message of id -1", 46, 1, adasMessagesAtRoot, messageRows({{-1, ada, messageRoot}}),
         false},
        {"a group without its id", 48, 1, adasGroups,
         made<SelectUserGroupReply>([](auto &reply) {
             reply.add_user_group()->set_user_group_name("Falcon");
         }),
         false},
        {"a member without his id", 49, 1, membersOf401, members({{401, 0}}), false},
        // The ids the program acts on are read where it reads them: the attached document's own
        // record, a copy's author and sender.
        {"an attachment naming its document by id alone", 44, 1, attachmentsOf501,
         made<SelectMessageDocumentReply>([](auto &reply) {
             // The row names document 20 itself but brings no nested record. It is refused because
             // the id is taken from the nested document, which the accepted attachments above
             // carry with the same id.
             MessageDocument *row = reply.add_message_document();
             row->set_message_document_message_id(501);
             row->set_message_document_document_id(20);
         }),
         false},
        {"an attachment whose record has no id", 44, 1, attachmentsOf501,
         made<SelectMessageDocumentReply>([](auto &reply) {
             MessageDocument *row = reply.add_message_document();
             row->set_message_document_document_id(20);
             row->mutable_message_document_document()->set_document_name("Budget");
         }),
         false},
        {"an attachment whose record is of another document", 44, 1, attachmentsOf501,
         made<SelectMessageDocumentReply>([](auto &reply) {
             // Both ids are proper, 20 on the row and 21 in the record, but they contradict each
             // other, so it cannot be told which document is attached. Having an id in both places
             // is therefore not enough: they have to agree.
             MessageDocument *row = reply.add_message_document();
             row->set_message_document_document_id(20);
             row->mutable_message_document_document()->set_document_id(21);
         }),
         false},
        {"a copy without its author", 47, 1, adasCopiesAtRoot,
         made<SelectMessageUserReply>([ada](auto &reply) {
             // Message, user and folder are in order, and what is missing is message_user_id, the
             // author. Compare the last copy of this group, which differs from this one by that
             // field alone and is accepted.
             Message *row = reply.add_message();
             row->set_message_id(11);
             row->set_message_user_user_id(ada);
             row->set_message_user_message_folder_id(messageRoot);
         }),
         false},
        {"a copy whose sender names no user", 47, 1, adasCopiesAtRoot,
         made<SelectMessageUserReply>([ada](auto &reply) {
             // The author is given as 77, but a sender is present and has no id. A sender that is
             // there has to name a user; in the next case there is no sender at all, and that is
             // accepted.
             Message *row = reply.add_message();
             row->set_message_id(11);
             row->set_message_user_id(77);
             row->mutable_message_sender()->set_user_first_name("Bo");
             row->set_message_user_user_id(ada);
             row->set_message_user_message_folder_id(messageRoot);
         }),
         false},
        {"a copy of a message without a sender", 47, 1, adasCopiesAtRoot,
         made<SelectMessageUserReply>([ada](auto &reply) {
             Message *row = reply.add_message();
             row->set_message_id(11);
             row->set_message_user_id(77);
             row->set_message_user_user_id(ada);
             row->set_message_user_message_folder_id(messageRoot);
         }),
         true},

        // Rows naming one record are that record: once when they differ in a field the program
        // never reads, an answer that could not be read when they differ in one it reads.
        {"an addressee again with another creation date", 47, 1, addresseesOf501,
         made<SelectMessageUserReply>([](auto &reply) {
             // The two rows have the same field and recipient and differ in the date alone. They
             // count as one record, and the first is the one that is kept, as the date in the
             // expected reply shows.
             for (const char *date : {"2025-01-02 10:00:00", "2025-03-04 11:00:00"}) {
                 Message *row = reply.add_message();
                 row->set_message_user_field(1);
                 row->set_message_user_creation_date(date);
                 row->mutable_message_recipient()->set_user_id(77);
             }
         }),
         true,
         made<SelectMessageUserReply>([](auto &reply) {
             Message *row = reply.add_message();
             row->set_message_user_field(1);
             row->set_message_user_creation_date("2025-01-02 10:00:00");
             row->mutable_message_recipient()->set_user_id(77);
         })},
        {"an addressee again with another name", 47, 1, addresseesOf501,
         made<SelectMessageUserReply>([](auto &reply) {
             // The same pair as before, but now the first name differs, which the program does
             // read. There is no ground for preferring "Cy" to "Di", so the whole answer is
             // refused and neither row is picked.
             for (const char *name : {"Cy", "Di"}) {
                 Message *row = reply.add_message();
                 row->set_message_user_field(1);
                 row->mutable_message_recipient()->set_user_id(77);
                 row->mutable_message_recipient()->set_user_first_name(name);
             }
         }),
         false},
        {"a key again with other permissions", 36, -34, keysOf20,
         made<SelectDocumentKeyReply>([](auto &reply) {
             // One document and one holder make it the same key, once with permissions 1 and once
             // with 3. Keeping either row would show rights that the other denies, so the answer
             // is refused.
             for (const int permissions : {1, 3}) {
                 DocumentKey *key = reply.add_document_key();
                 key->mutable_document_key_document()->set_document_id(20);
                 key->mutable_document_key_user()->set_user_id(77);
                 key->mutable_document_key_security_descriptor()->set_permissions(permissions);
             }
         }),
         false},
        {"a key again with another creation date", 36, -34, keysOf20,
         made<SelectDocumentKeyReply>([](auto &reply) {
             for (const char *date : {"2025-01-02 10:00:00", "2025-03-04 11:00:00"}) {
                 DocumentKey *key = reply.add_document_key();
                 key->mutable_document_key_document()->set_document_id(20);
                 key->mutable_document_key_user()->set_user_id(77);
                 key->set_document_key_creation_date(date);
             }
         }),
         true,
         made<SelectDocumentKeyReply>([](auto &reply) {
             // The expected reply carries the date of the first row, 2025-01-02. An implementation
             // that kept the last row, or that removed the date to make the rows equal, would fail
             // on the comparison of bytes.
             DocumentKey *key = reply.add_document_key();
             key->mutable_document_key_document()->set_document_id(20);
             key->mutable_document_key_user()->set_user_id(77);
             key->set_document_key_creation_date("2025-01-02 10:00:00");
         })},
        {"a group of a user's again under another name", 48, 1, adasGroups,
         made<SelectUserGroupReply>([](auto &reply) {
             // Both rows are group 401 and neither names its owner. The missing owner is accepted
             // by itself, as a case above shows, so the refusal comes from the two names.
             for (const char *name : {"Falcon", "Hawk"}) {
                 UserGroup *row = reply.add_user_group();
                 row->set_user_group_group_id(401);
                 row->set_user_group_name(name);
             }
         }),
         false},
        {"a document again with another name", 37, 1, inFolder(false),
         made<SelectDocumentReply>([](auto &reply) {
             for (const char *name : {"Budget", "Plan"}) {
                 Document *document = reply.add_document();
                 document->set_document_id(20);
                 document->set_document_folder_id(home);
                 document->set_document_name(name);
             }
         }),
         false},

        // Records a reply repeats: taken once; rows of one id that are records of their own stay.
        {"each addressee twice", 47, 1, toOf501,
         made<SelectMessageUserReply>([](auto &reply) {
             // The repeated rows are not next to each other: 77, 79, 77, 79 must come out as 77,
             // 79. Comparing a row with the one before it would drop nothing here, and the order
             // in which the addressees first appear has to be kept.
             for (const int user : {77, 79, 77, 79}) {
                 Message *row = reply.add_message();
                 row->mutable_message_recipient()->set_user_id(user);
             }
         }),
         true,
         made<SelectMessageUserReply>([](auto &reply) {
             for (const int user : {77, 79})
                 reply.add_message()->mutable_message_recipient()->set_user_id(user);
         })},
        {"one addressee on two lines", 47, 1, addresseesOf501,
         made<SelectMessageUserReply>([](auto &reply) {
             // The address line is part of what makes an addressee: user 77 on field 0 and on
             // field 1 is two records. No taken reply is given, so both rows must come back as
             // they were sent.
             for (const int field : {0, 1}) {
                 Message *row = reply.add_message();
                 row->set_message_user_field(field);
                 row->mutable_message_recipient()->set_user_id(77);
             }
         }),
         true},
        {"each group twice", 48, 1, adasGroups,
         made<SelectUserGroupReply>([](auto &reply) {
             // Group 401 comes back after 402, and the result must be 401, 402: the later row is
             // dropped, and the first keeps its place. The rows of 401 are alike in all fields, so
             // there is no contradiction to refuse.
             for (const int group : {401, 402, 401}) {
                 UserGroup *row = reply.add_user_group();
                 row->set_user_group_group_id(group);
                 row->set_user_group_name("Falcon");
             }
         }),
         true,
         made<SelectUserGroupReply>([](auto &reply) {
             for (const int group : {401, 402}) {
                 UserGroup *row = reply.add_user_group();
                 row->set_user_group_group_id(group);
                 row->set_user_group_name("Falcon");
             }
         })},
        {"each document twice", 37, 1, inFolder(false),
         made<SelectDocumentReply>([](auto &reply) {
             // Two identical rows, adjacent this time, leave one. They have no document_name, and
             // the reply is still accepted: what the check of a list asks for is the id.
             for (const int id : {20, 20}) {
                 Document *document = reply.add_document();
                 document->set_document_id(id);
                 document->set_document_folder_id(home);
             }
         }),
         true,
         made<SelectDocumentReply>([](auto &reply) {
             Document *document = reply.add_document();
             document->set_document_id(20);
             document->set_document_folder_id(home);
         })},
        {"two revisions of the document", 37, -49, revisionsOf20,
         made<SelectDocumentReply>([](auto &reply) {
             // The same id twice, yet two records, since the request asked for a period and the
             // rows start at different times. Dropping the second as a repeat would lose a
             // revision from the history.
             for (const char *from : {"2024-03-01 09:00:00", "2024-07-15 18:30:00"}) {
                 Document *document = reply.add_document();
                 document->set_document_id(20);
                 document->mutable_sys_period()->set_from(from);
             }
         }),
         true},
    };

    // Runs the whole table, on both roads for each case. The cases are independent of each other,
    // so new ones can be added at any point of the list.
    expectTakenOnBothRoads(cases);
}


// Rows of one record, per request code, that differ in a field the program reads (or writes back)
// or in one it never reads: the former make an answer that could not be read, the latter are the
// record once, as its first row gives it. Never read: the dates the server stamped on a key, a
// folder, an attachment, a copy, a group, a membership or a user; the descriptions of a group key,
// a message folder, a membership and a user; the properties of a copy and of an attachment. Read:
// the dates a document search and a message list show, and every field of a record the program
// writes back whole (a key, a folder, a document, one's own message), the users nested in it
// included, but the dates they were made; a copy's address line as the program reads it, an
// absent one being To.
TEST_F(ReadChecksTest, RowsOfOneRecordAreComparedOnWhatTheProgramReadsAlone)
{
    const std::int32_t ada = me;
    // A value that no base row below has. Those rows leave their creation dates unset, so setting
    // this date in the second row makes the two differ, here as a missing date against a given
    // one.
    const std::string date = "2001-02-03 04:05:06";

    // The base rows are built once and copied by oneRecord, so each case starts from the same
    // state. A change must leave alone the ids by which two rows are one record: for this key the
    // document 20 and the holder 77. The owner is a third part and carries an id of its own.
    DocumentKey key;
    key.mutable_document_key_document()->set_document_id(20);
    key.mutable_document_key_document()->set_document_name("Budget");
    key.mutable_document_key_user()->set_user_id(77);
    key.mutable_document_key_user()->set_user_last_name("Cruz");
    key.mutable_document_key_owner()->set_user_id(ada);
    key.set_document_key_description("for the review");
    const auto keysOf20 = made<SelectDocumentKeyRequest>(
        [](auto &request) { request.set_document_key_document_id(20); });

    Document document;
    document.set_document_id(1001);
    document.set_document_folder_id(home);
    document.set_document_name("Quarterly report");
    // The base row has a start, so that a case can send the same document under another one.
    // Neither of the two requests below names a period, and the second start is then a
    // contradiction and not another revision.
    document.mutable_sys_period()->set_from("2024-03-01 09:00:00");
    const auto inHome = made<SelectDocumentRequest>(
        [](auto &request) { request.set_document_folder_id(home); });
    // Asks by id where the request before asks by folder. Both are needed to show that a document
    // asked for by its id is not taken for a request for its history: that depends on the period.
    const auto document1001 =
        made<SelectDocumentRequest>([](auto &request) { request.set_document_id(1001); });

    FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(7);
    folderKey.mutable_folder_key_folder()->set_folder_name("Reports");
    folderKey.mutable_folder_key_user()->set_user_id(77);
    folderKey.set_folder_key_description("for the review");
    const auto keysOfFolder7 =
        made<SelectFolderKeyRequest>([](auto &request) { request.set_folder_key_folder_id(7); });

    Folder folder;
    folder.set_folder_id(7);
    folder.set_folder_parent_id(home);
    folder.set_folder_name("Reports");
    const auto underHome =
        made<SelectFolderRequest>([](auto &request) { request.set_folder_parent_id(home); });

    // The key names no holder, although the request asks for ada's keys. Such rows are accepted,
    // so the cases built on it are decided by the field they change.
    GroupKey groupKey;
    groupKey.mutable_group_key_group()->set_group_id(3);
    groupKey.mutable_group_key_group()->set_group_name("Staff");
    groupKey.set_group_key_description("all of the staff");
    const auto adasGroupKeys =
        made<SelectGroupKeyRequest>([ada](auto &request) { request.set_group_key_user_id(ada); });

    // The id on the row and the id in the nested document agree, as the check of attachments
    // demands. A base row without this would be refused in each case, and the cases that expect to
    // see it accepted would fail for the wrong reason.
    MessageDocument attachment;
    attachment.set_message_document_message_id(501);
    attachment.set_message_document_document_id(20);
    attachment.mutable_message_document_document()->set_document_id(20);
    attachment.mutable_message_document_document()->set_document_name("Budget");
    const auto attachmentsOf501 = made<SelectMessageDocumentRequest>(
        [](auto &request) { request.set_message_document_message_id(501); });

    MessageFolder messageFolder;
    messageFolder.set_message_folder_id(210);
    messageFolder.set_message_folder_user_id(ada);
    messageFolder.set_message_folder_parent_id(messageRoot);
    messageFolder.set_message_folder_name("Travel");
    messageFolder.set_message_folder_description("trips");
    const auto foldersUnderRoot = made<SelectMessageFolderRequest>([ada](auto &request) {
        request.set_message_folder_user_id(ada);
        request.set_message_folder_parent_id(messageRoot);
    });

    // Ada's own message, and also the starting point of two further rows: the copy, which adds
    // what belongs to a recipient, and the message with its sender. A field added here shows up in
    // both of them.
    Message message;
    message.set_message_id(11);
    message.set_message_user_id(ada);
    message.set_message_folder_id(messageRoot);
    message.set_message_subject("Plan");
    const auto adasMessagesAtRoot = made<SelectMessageRequest>([ada](auto &request) {
        request.set_message_user_id(ada);
        request.set_message_folder_id(messageRoot);
    });

    // A row with more in it than the request asks for: the recipient's name and the folder 300 in
    // which his copy lies. Both are read by the program, so a second row that differs in either
    // one makes the answer unreadable.
    Message addressee;
    addressee.set_message_user_message_id(501);
    addressee.set_message_user_user_id(77);
    addressee.set_message_user_field(1);
    addressee.set_message_user_message_folder_id(300);
    addressee.mutable_message_recipient()->set_user_id(77);
    addressee.mutable_message_recipient()->set_user_first_name("Cy");
    const auto addresseesOf501 = made<SelectMessageUserRequest>(
        [](auto &request) { request.set_message_user_message_id(501); });

    Message copy = message;
    // Replaces the author taken over from ada's own message, so that this is a message from user
    // 77 of which ada holds a copy. Author and sender are then the same user, and message 11 is
    // named both as the message and as what the copy belongs to.
    copy.set_message_user_id(77);
    copy.mutable_message_sender()->set_user_id(77);
    copy.set_message_user_is_recipient(true);
    copy.set_message_user_message_id(11);
    copy.set_message_user_user_id(ada);
    // Set to 0 explicitly, so that a case can clear it. An absent address line is read as To, and
    // the row with 0 and the row without the field must therefore count as one copy.
    copy.set_message_user_field(0);
    copy.set_message_user_message_folder_id(messageRoot);
    const auto adasCopiesAtRoot = made<SelectMessageUserRequest>([ada](auto &request) {
        request.set_message_user_user_id(ada);
        request.set_message_user_message_folder_id(messageRoot);
    });
    // Asks for ada's copies without naming a folder. One case sends the same copy in two folders,
    // and with a folder in the request the second row would be refused for lying elsewhere, before
    // the difference between the rows came into it.
    const auto adasCopies = made<SelectMessageUserRequest>(
        [ada](auto &request) { request.set_message_user_user_id(ada); });

    // Ada's own message as her editor writes it back whole: with her as its sender.
    Message sentMessage = message;
    // The sender is added to the copy of the message and not to the original, so the cases on the
    // plain message run without one. His description is set to a value, so that the change to
    // another one is a difference between two given texts.
    sentMessage.mutable_message_sender()->set_user_id(ada);
    sentMessage.mutable_message_sender()->set_user_first_name("Ada");
    sentMessage.mutable_message_sender()->set_user_description("of the staff");

    UserGroup group;
    group.set_user_group_group_id(401);
    group.set_user_group_user_id(ada);
    group.set_user_group_name("Falcon");
    const auto adasGroups =
        made<SelectUserGroupRequest>([ada](auto &request) { request.set_user_group_user_id(ada); });

    // Group and user are both nested and both have a name. This allows one case to change the
    // user's and another the group's, and both changes are read by the program; the description
    // that belongs to the membership itself is not.
    UserGroupUser member;
    member.mutable_user_group()->set_user_group_group_id(401);
    member.mutable_user_group()->set_user_group_name("Falcon");
    member.mutable_user()->set_user_id(77);
    member.mutable_user()->set_user_last_name("Cruz");
    member.set_user_group_user_description("joined in spring");
    const auto membersOf401 = made<SelectUserGroupUserRequest>(
        [](auto &request) { request.set_user_group_user_user_group_group_id(401); });

    // The folder id is part of the base row because the program reads it: a second row with 401 in
    // place of 400 makes the answer unreadable, while another description or creation date does
    // not.
    User user;
    user.set_user_id(77);
    user.set_user_first_name("Cy");
    user.set_user_last_name("Cruz");
    user.set_user_message_folder_id(400);
    user.set_user_description("of the staff");
    const auto usersOfGroup3 =
        made<SelectUserRequest>([](auto &request) { request.set_user_group_id(3); });

    // Names for the last flag of oneRecord, so that a row of the table says what is expected of
    // the changed field. Passing read expects the answer to be refused, and unread expects the
    // first row alone.
    constexpr bool read = true;
    constexpr bool unread = false;
    // These pointers tell oneRecord which reply to build and what kind of row goes into it. The
    // type of the reply is deduced from them, so passing the wrong one for a code would send a
    // reply of the wrong kind or, where the row types differ, not compile.
    const auto keys = &SelectDocumentKeyReply::add_document_key;
    const auto documents = &SelectDocumentReply::add_document;
    const auto folderKeys = &SelectFolderKeyReply::add_folder_key;
    const auto folders = &SelectFolderReply::add_folder;
    const auto groupKeys = &SelectGroupKeyReply::add_group_key;
    const auto attachments = &SelectMessageDocumentReply::add_message_document;
    const auto messageFolders = &SelectMessageFolderReply::add_message_folder;
    const auto messages = &SelectMessageReply::add_message;
    // The same row type as for messages, but in the reply of another request. The two have to be
    // kept apart, since the same field can count differently: other copy properties are refused
    // under code 46 and ignored under code 47.
    const auto messageUsers = &SelectMessageUserReply::add_message;
    const auto groups = &SelectUserGroupReply::add_user_group;
    const auto members = &SelectUserGroupUserReply::add_user_group_user;
    const auto users = &SelectUserReply::add_user;

    // Each entry gives the name, the code, the request, the add method, the base row, the change
    // and whether the field is read; the minor code comes last and is 1 when left out. Read and
    // unread fields of the same kind of record are both present, so neither comparing whole rows
    // nor comparing ids alone would pass the list.
    const std::vector<Case> cases = {
        oneRecord("a key made on another day", 36, keysOf20, keys, key,
                  [date](DocumentKey &row) { row.set_document_key_creation_date(date); }, unread, -34),
        oneRecord("a key whose holder was made on another day", 36, keysOf20, keys, key,
                  [date](DocumentKey &row) {
                      // The date lies one level down, in the holder. Ignoring the date of the key
                      // itself is not enough: the dates in the users nested in it have to be left
                      // out of the comparison too.
                      row.mutable_document_key_user()->set_user_creation_date(date);
                  },
                  unread, -34),
        oneRecord("a key whose owner has another name", 36, keysOf20, keys, key,
                  [](DocumentKey &row) {
                      // The owner had an id and no name in the base row, so this is a name against
                      // no name. The owner is not the holder and does not help to identify the
                      // key, but he is written back with it, and a difference in him therefore
                      // counts.
                      row.mutable_document_key_owner()->set_user_first_name("Di");
                  },
                  read, -34),
        oneRecord("a key whose owner was made on another day", 36, keysOf20, keys, key,
                  [date](DocumentKey &row) {
                      row.mutable_document_key_owner()->set_user_creation_date(date);
                  },
                  unread, -34),
        oneRecord("a key with another description", 36, keysOf20, keys, key,
                  [](DocumentKey &row) { row.set_document_key_description("changed"); }, read,
                  -34),
        oneRecord("a key whose document has another name", 36, keysOf20, keys, key,
                  [](DocumentKey &row) {
                      row.mutable_document_key_document()->set_document_name("Plan");
                  },
                  read, -34),
        oneRecord("a key whose holder has another last name", 36, keysOf20, keys, key,
                  [](DocumentKey &row) {
                      row.mutable_document_key_user()->set_user_last_name("Dunn");
                  },
                  read, -34),
        oneRecord("a document with another description", 37, inHome, documents, document,
                  [](Document &row) { row.set_document_description("changed"); }, read),
        oneRecord("a document made on another day", 37, inHome, documents, document,
                  [date](Document &row) { row.set_document_creation_date(date); }, read),
        oneRecord("a current document under another start and name", 37, inHome, documents,
                  document,
                  [](Document &row) {
                      // Both start and name change, as when a document is renamed and a new
                      // revision begins. For a request about the current state the two rows cannot
                      // both be true, and the answer is refused, not shown as two documents.
                      row.mutable_sys_period()->set_from("2024-07-15 18:30:00");
                      row.set_document_name("Renamed report");
                  },
                  read),
        oneRecord("the document asked, again under another start", 37, document1001, documents,
                  document,
                  [](Document &row) { row.mutable_sys_period()->set_from("2024-07-15 18:30:00"); },
                  read),
        oneRecord("a folder key made on another day", 39, keysOfFolder7, folderKeys, folderKey,
                  [date](FolderKey &row) { row.set_folder_key_creation_date(date); }, unread, -37),
        oneRecord("a folder key whose folder was made on another day", 39, keysOfFolder7,
                  folderKeys, folderKey,
                  [date](FolderKey &row) {
                      // The nested folder is compared by the same measure as the nested users: its
                      // creation date is ignored, while its name, changed in a case further down,
                      // is not.
                      row.mutable_folder_key_folder()->set_folder_creation_date(date);
                  },
                  unread, -37),
        oneRecord("a folder key whose holder has another description", 39, keysOfFolder7,
                  folderKeys, folderKey,
                  [](FolderKey &row) {
                      // A user's description counts here, because a folder key is written back
                      // whole with its holder in it. The same field is ignored for a user in a
                      // list and for the recipient of a message, so the comparison depends on the
                      // record the user is nested in.
                      row.mutable_folder_key_user()->set_user_description("changed");
                  },
                  read, -37),
        oneRecord("a folder key with another description", 39, keysOfFolder7, folderKeys,
                  folderKey, [](FolderKey &row) { row.set_folder_key_description("changed"); },
                  read, -37),
        oneRecord("a folder key whose folder has another name", 39, keysOfFolder7, folderKeys,
                  folderKey,
                  [](FolderKey &row) { row.mutable_folder_key_folder()->set_folder_name("Plans"); },
                  read, -37),
        oneRecord("a folder made on another day", 40, underHome, folders, folder,
                  [date](Folder &row) { row.set_folder_creation_date(date); }, unread),
        oneRecord("a folder with another description", 40, underHome, folders, folder,
                  [](Folder &row) { row.set_folder_description("changed"); }, read),
        oneRecord("a group key with another description", 41, adasGroupKeys, groupKeys, groupKey,
                  [](GroupKey &row) { row.set_group_key_description("changed"); }, unread),
        oneRecord("a group key with other permissions", 41, adasGroupKeys, groupKeys, groupKey,
                  [](GroupKey &row) {
                      // Permissions on a group key are ignored, though on a document key they are
                      // compared, as the keys with permissions 1 and 3 in the test before show.
                      // The rule belongs to the kind of key and cannot be shared between them.
                      row.mutable_group_key_security_descriptor()->set_permissions(3);
                  },
                  unread),
        oneRecord("a group key whose group has another name", 41, adasGroupKeys, groupKeys,
                  groupKey,
                  [](GroupKey &row) { row.mutable_group_key_group()->set_group_name("Board"); },
                  read),
        oneRecord("an attachment with other properties", 44, attachmentsOf501, attachments,
                  attachment,
                  [](MessageDocument &row) { row.set_message_document_properties(5); }, unread),
        oneRecord("an attachment made on another day", 44, attachmentsOf501, attachments,
                  attachment,
                  [date](MessageDocument &row) { row.set_message_document_creation_date(date); },
                  unread),
        oneRecord("an attachment whose document has another name", 44, attachmentsOf501,
                  attachments, attachment,
                  [](MessageDocument &row) {
                      row.mutable_message_document_document()->set_document_name("Plan");
                  },
                  read),
        oneRecord("a message folder with another description", 45, foldersUnderRoot,
                  messageFolders, messageFolder,
                  [](MessageFolder &row) { row.set_message_folder_description("changed"); },
                  unread),
        oneRecord("a message folder with other properties", 45, foldersUnderRoot, messageFolders,
                  messageFolder, [](MessageFolder &row) { row.set_message_folder_properties(4); },
                  unread),
        oneRecord("a message folder under another name", 45, foldersUnderRoot, messageFolders,
                  messageFolder,
                  [](MessageFolder &row) { row.set_message_folder_name("Trips"); }, read),
        oneRecord("a message made on another day", 46, adasMessagesAtRoot, messages, message,
                  [date](Message &row) { row.set_message_creation_date(date); }, read),
        oneRecord("a message under another subject", 46, adasMessagesAtRoot, messages, message,
                  [](Message &row) { row.set_message_subject("Lunch"); }, read),
        oneRecord("a message whose sender has another description", 46, adasMessagesAtRoot,
                  messages, sentMessage,
                  [](Message &row) {
                      // The sender of one's own message is written back with it, so his
                      // description counts. On a copy that ada received, the same change to the
                      // sender is ignored.
                      row.mutable_message_sender()->set_user_description("changed");
                  },
                  read),
        oneRecord("a message with other copy properties", 46, adasMessagesAtRoot, messages,
                  sentMessage, [](Message &row) { row.set_message_user_properties(4); }, read),
        oneRecord("a message whose sender was made on another day", 46, adasMessagesAtRoot,
                  messages, sentMessage,
                  [date](Message &row) { row.mutable_message_sender()->set_user_creation_date(date); },
                  unread),
        oneRecord("an addressee with other properties", 47, addresseesOf501, messageUsers,
                  addressee, [](Message &row) { row.set_message_user_properties(4); }, unread),
        oneRecord("an addressee made on another day", 47, addresseesOf501, messageUsers,
                  addressee, [date](Message &row) { row.set_message_user_creation_date(date); },
                  unread),
        oneRecord("an addressee whose user has another description", 47, addresseesOf501,
                  messageUsers, addressee,
                  [](Message &row) {
                      row.mutable_message_recipient()->set_user_description("changed");
                  },
                  unread),
        oneRecord("an addressee whose user has another name", 47, addresseesOf501, messageUsers,
                  addressee,
                  [](Message &row) { row.mutable_message_recipient()->set_user_first_name("Di"); },
                  read),
        oneRecord("an addressee filed in another folder", 47, addresseesOf501, messageUsers,
                  addressee,
                  [](Message &row) { row.set_message_user_message_folder_id(301); }, read),
        oneRecord("a copy with other properties", 47, adasCopiesAtRoot, messageUsers, copy,
                  [](Message &row) { row.set_message_user_properties(4); }, unread),
        oneRecord("a copy whose sender has another description", 47, adasCopiesAtRoot,
                  messageUsers, copy,
                  [](Message &row) {
                      // The counterpart of the case for one's own message: a copy is not written
                      // back whole, and the first row is taken with the sender as it stood there.
                      row.mutable_message_sender()->set_user_description("changed");
                  },
                  unread),
        oneRecord("a copy under another subject", 47, adasCopiesAtRoot, messageUsers, copy,
                  [](Message &row) { row.set_message_subject("Lunch"); }, read),
        oneRecord("a copy on To, again without its address line", 47, adasCopies, messageUsers,
                  copy, [](Message &row) { row.clear_message_user_field(); }, unread),
        oneRecord("a copy on To, again without its address line in another folder", 47,
                  adasCopies, messageUsers, copy,
                  [](Message &row) {
                      // Cleared from 0 to absent, which still means To, so the rows are one copy,
                      // and the folder then contradicts itself: 200 against 210. If an absent line
                      // were taken for a different one, these would be two copies, both accepted,
                      // and the case would fail.
                      row.clear_message_user_field();
                      row.set_message_user_message_folder_id(210);
                  },
                  read),
        oneRecord("a group made on another day", 48, adasGroups, groups, group,
                  [date](UserGroup &row) { row.set_user_group_creation_date(date); }, unread),
        oneRecord("a group with another description", 48, adasGroups, groups, group,
                  [](UserGroup &row) { row.set_user_group_description("changed"); }, read),
        oneRecord("a member with another description", 49, membersOf401, members, member,
                  [](UserGroupUser &row) { row.set_user_group_user_description("changed"); },
                  unread),
        oneRecord("a member whose user was made on another day", 49, membersOf401, members,
                  member,
                  [date](UserGroupUser &row) { row.mutable_user()->set_user_creation_date(date); },
                  unread),
        oneRecord("a member with another last name", 49, membersOf401, members, member,
                  [](UserGroupUser &row) { row.mutable_user()->set_user_last_name("Dunn"); },
                  read),
        oneRecord("a member whose group has another name", 49, membersOf401, members, member,
                  [](UserGroupUser &row) {
                      // The group's id stays at 401, so the row still answers the request and is
                      // still the same membership. Its name is read from the nested group, and
                      // "Falcon" against "Hawk" leaves the answer unreadable.
                      row.mutable_user_group()->set_user_group_name("Hawk");
                  },
                  read),
        oneRecord("a user made on another day", 50, usersOfGroup3, users, user,
                  [date](User &row) { row.set_user_creation_date(date); }, unread),
        oneRecord("a user with another description", 50, usersOfGroup3, users, user,
                  [](User &row) { row.set_user_description("changed"); }, unread),
        oneRecord("a user with other properties", 50, usersOfGroup3, users, user,
                  [](User &row) { row.set_user_properties(2); }, unread),
        oneRecord("a user with another first name", 50, usersOfGroup3, users, user,
                  [](User &row) { row.set_user_first_name("Di"); }, read),
        oneRecord("a user filed in another message folder", 50, usersOfGroup3, users, user,
                  [](User &row) { row.set_user_message_folder_id(401); }, read),
    };
    // For the cases marked unread, the helper compares with the single first row that oneRecord
    // prepared; for the others it expects an empty result and the unreadable error on both roads.
    expectTakenOnBothRoads(cases);
}

// Rows that name two records by the ids that make one are two records, each taken: a user on two
// address lines of one message holds a copy on each; a document's revisions, asked with a period,
// are each its own.
TEST_F(ReadChecksTest, RowsOfTwoRecordsOfOneIdAreEachTaken)
{
    const std::int32_t ada = me;
    const auto adasCopiesAtRoot = made<SelectMessageUserRequest>([ada](auto &request) {
        request.set_message_user_user_id(ada);
        request.set_message_user_message_folder_id(messageRoot);
    });
    const auto revisionsOf20 = made<SelectDocumentRequest>([](auto &request) {
        request.set_document_id(20);
        request.mutable_sys_period()->set_from("1400-01-01 00:00:00");
        request.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    });
    // Asks by folder, not by document, and yet expects more than one row for an id: a document can
    // be deleted, restored and deleted again. As in the history of one document, it is the period
    // that makes the start part of what identifies a row.
    const auto deletedIn2024 = made<SelectDocumentRequest>([](auto &request) {
        request.set_document_folder_id(home);
        request.set_select_deleted_documents(true);
        request.mutable_sys_period()->set_from("2024-01-01 00:00:00");
        request.mutable_sys_period()->set_to("2025-01-01 00:00:00");
    });
    const auto history = [](int folder) {
        return made<SelectDocumentReply>([folder](auto &reply) {
            for (const char *from : {"2024-03-01 09:00:00", "2024-07-15 18:30:00"}) {
                Document *document = reply.add_document();
                document->set_document_id(20);
                document->set_document_folder_id(folder);
                // The name is set to the start as well, so the rows differ in a field the program
                // reads. If they were wrongly taken for one record, the answer would be refused as
                // contradictory, and the case would not pass by accident.
                document->set_document_name(from);
                document->mutable_sys_period()->set_from(from);
            }
        });
    };
    const std::vector<Case> cases = {
        {"a copy on To and one on Bcc", 47, 1, adasCopiesAtRoot,
         made<SelectMessageUserReply>([ada](auto &reply) {
             // The rows agree in all but the address line, 0 for To and 2 for Bcc. That line alone
             // has to keep them apart: without it they would be equal, and the second would be
             // dropped as a repeat.
             for (const int field : {0, 2}) {
                 Message *row = reply.add_message();
                 row->set_message_id(11);
                 row->set_message_user_id(77);
                 row->set_message_subject("Plan");
                 row->set_message_user_message_id(11);
                 row->set_message_user_user_id(ada);
                 row->set_message_user_field(field);
                 row->set_message_user_message_folder_id(messageRoot);
             }
         }),
         true},
        {"two revisions of the document asked", 37, -49, revisionsOf20, history(home), true},
        {"a document deleted twice", 37, 1, deletedIn2024, history(home), true},
    };
    // None of these cases names a taken reply, so the helper expects the bytes that were sent,
    // with both rows in their order.
    expectTakenOnBothRoads(cases);
}

} // namespace
