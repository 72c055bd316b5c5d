// What a read takes from the server's answer, against the loopback test server over real TLS: a
// record read back passes exactly when a window would let a user type its name.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "client/documents/documentreads.h"
#include "client/messages/messagereads.h"
#include "client/users/usergroupreads.h"
#include "library/common/registry.h"
#include "library/records/recordchecks.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"

namespace {

using testsupport::PeerBehaviour;
using namespace yvex::data;

constexpr int home = 100;
constexpr int messageRoot = 200;

class ReadChecksTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_folder_id", home}, {"user_message_folder_id", messageRoot}}},
                {"bob", "secret", "", QJsonObject{}}});
        bob = userId(1);
    }
    void SetUp() override { peer->resetBehaviour(); }
    void TearDown() override { peer->resetBehaviour(); }

    static std::int32_t bob;
};
std::int32_t ReadChecksTest::bob = 0;

// Each kind of named record, read back by the road a window reads it before it writes onto it,
// with a name as stored. A name the kind's windows take from a user reads back; one they refuse
// is an answer that could not be read. The message browser takes a folder's name as typed (blanks
// and all); every other window trims what is typed.
TEST_F(ReadChecksTest, ARecordReadsBackExactlyWhenItsWindowsTakeItsName)
{
    using records::Named;
    struct Kind
    {
        const char *name;
        Named named;
        // Seeds a record of that id and name, and reads it back: whether the read found it, and
        // whether it failed as unreadable.
        std::function<std::pair<bool, bool>(int id, const QString &name)> readBack;
    };
    const auto outcome = [](const auto &read) {
        return std::make_pair(read.record.has_value(),
                              read.failure == common::ChangeResult::Unreadable);
    };
    const std::vector<Kind> kinds = {
        {"folder", Named::Folder,
         [outcome](int id, const QString &name) {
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
             return outcome(messagereads::readTargetFolder(id, Registry::instance().user()));
         }},
        {"user group", Named::UserGroup,
         [outcome](int id, const QString &name) {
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
        QString name;
        std::vector<bool> taken;
    } names[] = {
        {QStringLiteral("Plan"), {true, true, true, true, true}},
        {QStringLiteral(" Plan "), {true, true, true, true, true}},
        {QStringLiteral("\tPlan"), {true, true, true, true, true}},
        {QStringLiteral("   "), {false, false, false, true, false}},
        {QStringLiteral(" \t "), {false, false, false, true, false}},
        {QString(), {false, false, false, false, false}},
    };
    int id = 9000;
    for (const auto &name : names) {
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            const Kind &kind = kinds[index];
            SCOPED_TRACE(std::string(kind.name) + " named '" + name.name.toStdString() + "'");
            const bool taken = name.taken[index];
            EXPECT_EQ(records::nameAccepted(kind.named, name.name), taken);
            const auto [found, unreadable] = kind.readBack(++id, name.name);
            EXPECT_EQ(found, taken);
            EXPECT_EQ(unreadable, !taken);
        }
    }
}

} // namespace
