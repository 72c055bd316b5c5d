#include "library/records/selectanswers.h"

#include <algorithm>
#include <initializer_list>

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

#include "library/common/opcode.h"

namespace records {
namespace {

using namespace yvex::data;

// One id a select may ask by, and where a row of its reply names it.
template <class Request, class Row> struct Asked
{
    bool (Request::*asks)() const;              // whether the request sets it
    std::int32_t (Request::*id)() const;        // the id it asks for
    std::int32_t (*named)(const Row &row);      // the id the row names in its place
    bool (*applies)(const Request &) = nullptr; // when set: whether the id binds the rows
};

// Keeps a parameter out of template argument deduction.
template <class T> struct Given
{
    using type = T;
};

// Whether every row of the reply names every id the request asks by; rows gives the reply's rows.
template <class Request, class Reply, class Rows>
bool rowsAnswer(
    const std::string &requestBytes, const std::string &replyBytes,
    const Rows &(Reply::*rows)() const,
    std::initializer_list<Asked<Request, typename Given<typename Rows::value_type>::type>> asked)
{
    Request request;
    Reply reply;
    if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes))
        return true;
    for (const auto &by : asked) {
        if (!(request.*by.asks)() || (by.applies != nullptr && !by.applies(request)))
            continue;
        const std::int32_t id = (request.*by.id)();
        const Rows &found = (reply.*rows)();
        if (!std::all_of(found.begin(), found.end(),
                         [&by, id](const auto &row) { return by.named(row) == id; }))
            return false;
    }
    return true;
}

// A search of a folder and the folders below it answers rows of those folders too.
template <class Request> bool thisFolderOnly(const Request &request)
{
    return !request.search_subfolders();
}

bool documentKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentKeyRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectDocumentKeyReply::document_key,
        {{&Q::has_document_key_document_id, &Q::document_key_document_id,
          [](const DocumentKey &key) { return key.document_key_document().document_id(); }},
         {&Q::has_document_key_user_id, &Q::document_key_user_id,
          [](const DocumentKey &key) { return key.document_key_user().user_id(); }},
         {&Q::has_document_folder_id, &Q::document_folder_id,
          [](const DocumentKey &key) { return key.document_key_document().document_folder_id(); },
          &thisFolderOnly<Q>}});
}

bool documents(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectDocumentReply::document,
        {{&Q::has_document_id, &Q::document_id,
          [](const Document &row) { return row.document_id(); }},
         {&Q::has_document_user_id, &Q::document_user_id,
          [](const Document &row) { return row.document_user_id(); }},
         {&Q::has_document_folder_id, &Q::document_folder_id,
          [](const Document &row) { return row.document_folder_id(); }, &thisFolderOnly<Q>}});
}

bool webpages(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentWebpageRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectDocumentWebpageReply::document_webpage,
        {{&Q::has_document_webpage_document_id, &Q::document_webpage_document_id,
          [](const DocumentWebpage &row) { return row.document_webpage_document_id(); }}});
}

bool folderKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectFolderKeyRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectFolderKeyReply::folder_key,
        {{&Q::has_folder_key_folder_id, &Q::folder_key_folder_id,
          [](const FolderKey &key) { return key.folder_key_folder().folder_id(); }},
         {&Q::has_folder_key_user_id, &Q::folder_key_user_id,
          [](const FolderKey &key) { return key.folder_key_user().user_id(); }},
         {&Q::has_folder_parent_id, &Q::folder_parent_id,
          [](const FolderKey &key) { return key.folder_key_folder().folder_parent_id(); }}});
}

bool folders(const std::string &request, const std::string &reply)
{
    using Q = SelectFolderRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectFolderReply::folder,
        {{&Q::has_folder_id, &Q::folder_id, [](const Folder &row) { return row.folder_id(); }},
         {&Q::has_folder_parent_id, &Q::folder_parent_id,
          [](const Folder &row) { return row.folder_parent_id(); }},
         {&Q::has_folder_user_id, &Q::folder_user_id,
          [](const Folder &row) { return row.folder_user_id(); }}});
}

bool groupKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectGroupKeyRequest;
    return rowsAnswer<Q>(request, reply, &SelectGroupKeyReply::group_key,
                         {{&Q::has_group_key_group_id, &Q::group_key_group_id,
                           [](const GroupKey &key) { return key.group_key_group().group_id(); }},
                          {&Q::has_group_key_user_id, &Q::group_key_user_id,
                           [](const GroupKey &key) { return key.group_key_user().user_id(); }}});
}

bool attachments(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageDocumentRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectMessageDocumentReply::message_document,
        {{&Q::has_message_document_message_id, &Q::message_document_message_id,
          [](const MessageDocument &row) { return row.message_document_message_id(); }},
         {&Q::has_message_document_document_id, &Q::message_document_document_id,
          [](const MessageDocument &row) { return row.message_document_document_id(); }}});
}

bool messageFolders(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageFolderRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectMessageFolderReply::message_folder,
        {{&Q::has_message_folder_id, &Q::message_folder_id,
          [](const MessageFolder &row) { return row.message_folder_id(); }},
         {&Q::has_message_folder_user_id, &Q::message_folder_user_id,
          [](const MessageFolder &row) { return row.message_folder_user_id(); }},
         {&Q::has_message_folder_parent_id, &Q::message_folder_parent_id,
          [](const MessageFolder &row) { return row.message_folder_parent_id(); }}});
}

bool messages(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectMessageReply::message,
        {{&Q::has_message_id, &Q::message_id, [](const Message &row) { return row.message_id(); }},
         {&Q::has_message_user_id, &Q::message_user_id,
          [](const Message &row) { return row.message_user_id(); }},
         {&Q::has_message_folder_id, &Q::message_folder_id,
          [](const Message &row) { return row.message_folder_id(); }},
         {&Q::has_message_parent_id, &Q::message_parent_id,
          [](const Message &row) { return row.message_parent_id(); }}});
}

bool messageUsers(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageUserRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectMessageUserReply::message,
        {{&Q::has_message_user_message_id, &Q::message_user_message_id,
          [](const Message &row) { return row.message_user_message_id(); }},
         {&Q::has_message_user_user_id, &Q::message_user_user_id,
          [](const Message &row) { return row.message_user_user_id(); }},
         {&Q::has_message_user_field, &Q::message_user_field,
          [](const Message &row) { return row.message_user_field(); }},
         {&Q::has_message_user_message_folder_id, &Q::message_user_message_folder_id,
          [](const Message &row) { return row.message_user_message_folder_id(); }}});
}

bool userGroups(const std::string &request, const std::string &reply)
{
    using Q = SelectUserGroupRequest;
    return rowsAnswer<Q>(request, reply, &SelectUserGroupReply::user_group,
                         {{&Q::has_user_group_group_id, &Q::user_group_group_id,
                           [](const UserGroup &row) { return row.user_group_group_id(); }},
                          {&Q::has_user_group_user_id, &Q::user_group_user_id,
                           [](const UserGroup &row) { return row.user_group_user_id(); }}});
}

bool members(const std::string &request, const std::string &reply)
{
    using Q = SelectUserGroupUserRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectUserGroupUserReply::user_group_user,
        {{&Q::has_user_group_user_user_group_group_id, &Q::user_group_user_user_group_group_id,
          [](const UserGroupUser &row) { return row.user_group().user_group_group_id(); }},
         {&Q::has_user_group_user_user_id, &Q::user_group_user_user_id,
          [](const UserGroupUser &row) { return row.user().user_id(); }}});
}

bool users(const std::string &request, const std::string &reply)
{
    using Q = SelectUserRequest;
    return rowsAnswer<Q>(
        request, reply, &SelectUserReply::user,
        {{&Q::has_user_id, &Q::user_id, [](const User &row) { return row.user_id(); }}});
}

// The selects whose rows are checked, by request code.
struct Select
{
    common::Opcode code;
    bool (*answers)(const std::string &request, const std::string &reply);
};

constexpr Select selects[] = {
    {common::opcode::SelectDocumentKey, &documentKeys},
    {common::opcode::SelectDocument, &documents},
    {common::opcode::SelectDocumentWebpage, &webpages},
    {common::opcode::SelectFolderKey, &folderKeys},
    {common::opcode::SelectFolder, &folders},
    {common::opcode::SelectGroupKey, &groupKeys},
    {common::opcode::SelectMessageDocument, &attachments},
    {common::opcode::SelectMessageFolder, &messageFolders},
    {common::opcode::SelectMessage, &messages},
    {common::opcode::SelectMessageUser, &messageUsers},
    {common::opcode::SelectUserGroup, &userGroups},
    {common::opcode::SelectUserGroupUser, &members},
    {common::opcode::SelectUser, &users},
};

} // namespace

bool answersSelect(std::int32_t majorOpcode, const std::string &request, const std::string &reply)
{
    const auto found =
        std::find_if(std::begin(selects), std::end(selects),
                     [majorOpcode](const Select &select) { return select.code == majorOpcode; });
    return found == std::end(selects) || found->answers(request, reply);
}

} // namespace records
