#include "library/records/selectanswers.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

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

#include "library/common/opcode.h"

namespace records {
namespace {

using namespace yvex::data;

// The id a row names where its select asked by one, or none when the row leaves it out.
using Named = std::optional<std::int32_t>;

// An id every row carries: a row without it counts as naming 0.
Named carried(std::int32_t id)
{
    return id;
}

// An id a row may leave out: a row without it contradicts nothing, and is taken by what else it
// carries.
Named ifSet(bool set, std::int32_t id)
{
    return set ? Named(id) : std::nullopt;
}

// One id a select may ask by, and where a row of its reply names it.
template <class Request, class Row> struct Asked
{
    bool (Request::*asks)() const;              // whether the request sets it
    std::int32_t (Request::*id)() const;        // the id it asks for
    Named (*named)(const Row &row);             // the id the row names in its place
    bool (*applies)(const Request &) = nullptr; // when set: whether the id binds the rows
};

// A list of ids a select excludes, and the id of a row it would exclude.
template <class Request, class Row> struct Excluded
{
    const google::protobuf::RepeatedField<std::int32_t> &(Request::*ids)() const;
    Named (*named)(const Row &row);
};

// Keeps a parameter out of template argument deduction.
template <class T> struct Given
{
    using type = T;
};
template <class Rows> using RowOf = typename Given<typename Rows::value_type>::type;

// The ids by which the program knows a row's record: each is read from every row, so a row without
// one (or with one of 0 or below) names no record.
template <class Request, class Row>
using Read = std::vector<Named> (*)(const Request &, const Row &);

// The reply as the program takes it, given its rows (a mutable accessor of the reply):
// - none when a row contradicts the request (an id it asks by named otherwise, or left out where
//   it may not be, or an id it excluded), or names no record (an id read leaves out or is 0 or
//   below): an answer that could not be read;
// - else the reply with each row once: a row the reply repeats whole is taken at its first place
//   alone (the bytes given when none repeats). Rows of one record that differ (two revisions of a
//   document, an addressee on two lines) are each the caller's.
template <class Request, class Reply, class Rows>
std::optional<std::string> takeRows(const std::string &requestBytes, const std::string &replyBytes,
                                    Rows *(Reply::*rows)(),
                                    std::initializer_list<Asked<Request, RowOf<Rows>>> asked,
                                    std::initializer_list<Excluded<Request, RowOf<Rows>>> excluded,
                                    Read<Request, RowOf<Rows>> read = nullptr)
{
    Request request;
    Reply reply;
    if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes))
        return replyBytes;
    const auto contradicts = [&request, asked, excluded](const RowOf<Rows> &row) {
        for (const auto &by : asked) {
            if (!(request.*by.asks)() || (by.applies != nullptr && !by.applies(request)))
                continue;
            const Named named = by.named(row);
            if (named && *named != (request.*by.id)())
                return true;
        }
        for (const auto &list : excluded) {
            const auto &ids = (request.*list.ids)();
            const Named named = list.named(row);
            if (named && std::find(ids.begin(), ids.end(), *named) != ids.end())
                return true;
        }
        return false;
    };
    Rows &found = *(reply.*rows)();
    // The rows kept so far by the record they name, to find a repeat among the few of a record
    // alone.
    std::unordered_map<std::string, std::vector<int>> byRecord;
    std::vector<bool> kept;
    kept.reserve(static_cast<std::size_t>(found.size()));
    for (int index = 0; index < found.size(); ++index) {
        const auto &row = found.Get(index);
        if (contradicts(row))
            return std::nullopt;
        // Rows that name no record (words, web addresses) are the caller's as they come.
        if (read == nullptr) {
            kept.push_back(true);
            continue;
        }
        std::string record;
        for (const Named &id : read(request, row)) {
            if (!id || *id <= 0)
                return std::nullopt;
            record.append(reinterpret_cast<const char *>(&*id), sizeof *id);
        }
        std::vector<int> &same = byRecord[record];
        const bool repeat = std::any_of(same.begin(), same.end(), [&found, &row](int earlier) {
            return found.Get(earlier).SerializeAsString() == row.SerializeAsString();
        });
        if (!repeat)
            same.push_back(index);
        kept.push_back(!repeat);
    }
    if (std::all_of(kept.begin(), kept.end(), [](bool keep) { return keep; }))
        return replyBytes;
    Rows once;
    for (int index = 0; index < found.size(); ++index)
        if (kept[static_cast<std::size_t>(index)])
            *once.Add() = std::move(*found.Mutable(index));
    found.Swap(&once);
    return reply.SerializeAsString();
}

// A search of a folder and the folders below it answers rows of those folders too.
template <class Request> bool thisFolderOnly(const Request &request)
{
    return !request.search_subfolders();
}

using Taken = std::optional<std::string>;

Taken dictionary(const std::string &request, const std::string &reply)
{
    using Q = SelectDictionaryRequest;
    return takeRows<Q>(request, reply, &SelectDictionaryReply::mutable_dictionary,
                       {{&Q::has_dictionary_user_id, &Q::dictionary_user_id,
                         [](const Dictionary &row) {
                             return ifSet(row.has_dictionary_user_id(), row.dictionary_user_id());
                         }}},
                       {});
}

Taken documentKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentKeyRequest;
    return takeRows<Q>(
        request, reply, &SelectDocumentKeyReply::mutable_document_key,
        {{&Q::has_document_key_document_id, &Q::document_key_document_id,
          [](const DocumentKey &key) {
              return carried(key.document_key_document().document_id());
          }},
         {&Q::has_document_key_user_id, &Q::document_key_user_id,
          [](const DocumentKey &key) { return carried(key.document_key_user().user_id()); }},
         {&Q::has_document_folder_id, &Q::document_folder_id,
          [](const DocumentKey &key) {
              const Document &document = key.document_key_document();
              return ifSet(document.has_document_folder_id(), document.document_folder_id());
          },
          &thisFolderOnly<Q>}},
        {}, [](const Q &, const DocumentKey &key) {
            const Document &document = key.document_key_document();
            const User &holder = key.document_key_user();
            return std::vector<Named>{ifSet(document.has_document_id(), document.document_id()),
                                      ifSet(holder.has_user_id(), holder.user_id())};
        });
}

Taken documents(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentRequest;
    return takeRows<Q>(
        request, reply, &SelectDocumentReply::mutable_document,
        {{&Q::has_document_id, &Q::document_id,
          [](const Document &row) { return carried(row.document_id()); }},
         {&Q::has_document_user_id, &Q::document_user_id,
          [](const Document &row) { return carried(row.document_user_id()); }},
         {&Q::has_document_folder_id, &Q::document_folder_id,
          [](const Document &row) { return carried(row.document_folder_id()); },
          &thisFolderOnly<Q>}},
        {{&Q::exclude_document_id,
          [](const Document &row) { return ifSet(row.has_document_id(), row.document_id()); }}},
        [](const Q &, const Document &row) {
            return std::vector<Named>{ifSet(row.has_document_id(), row.document_id())};
        });
}

Taken webpages(const std::string &request, const std::string &reply)
{
    using Q = SelectDocumentWebpageRequest;
    return takeRows<Q>(
        request, reply, &SelectDocumentWebpageReply::mutable_document_webpage,
        {{&Q::has_document_webpage_document_id, &Q::document_webpage_document_id,
          [](const DocumentWebpage &row) { return carried(row.document_webpage_document_id()); }}},
        {});
}

Taken folderKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectFolderKeyRequest;
    return takeRows<Q>(
        request, reply, &SelectFolderKeyReply::mutable_folder_key,
        {{&Q::has_folder_key_folder_id, &Q::folder_key_folder_id,
          [](const FolderKey &key) { return carried(key.folder_key_folder().folder_id()); }},
         {&Q::has_folder_key_user_id, &Q::folder_key_user_id,
          [](const FolderKey &key) { return carried(key.folder_key_user().user_id()); }},
         {&Q::has_folder_parent_id, &Q::folder_parent_id,
          [](const FolderKey &key) {
              const Folder &folder = key.folder_key_folder();
              return ifSet(folder.has_folder_parent_id(), folder.folder_parent_id());
          }}},
        {}, [](const Q &, const FolderKey &key) {
            const Folder &folder = key.folder_key_folder();
            const User &holder = key.folder_key_user();
            return std::vector<Named>{ifSet(folder.has_folder_id(), folder.folder_id()),
                                      ifSet(holder.has_user_id(), holder.user_id())};
        });
}

Taken folders(const std::string &request, const std::string &reply)
{
    using Q = SelectFolderRequest;
    return takeRows<Q>(request, reply, &SelectFolderReply::mutable_folder,
                       {{&Q::has_folder_id, &Q::folder_id,
                         [](const Folder &row) { return carried(row.folder_id()); }},
                        {&Q::has_folder_parent_id, &Q::folder_parent_id,
                         [](const Folder &row) { return carried(row.folder_parent_id()); }},
                        {&Q::has_folder_user_id, &Q::folder_user_id,
                         [](const Folder &row) { return carried(row.folder_user_id()); }}},
                       {}, [](const Q &, const Folder &row) {
                           return std::vector<Named>{ifSet(row.has_folder_id(), row.folder_id())};
                       });
}

Taken groupKeys(const std::string &request, const std::string &reply)
{
    using Q = SelectGroupKeyRequest;
    return takeRows<Q>(
        request, reply, &SelectGroupKeyReply::mutable_group_key,
        {{&Q::has_group_key_group_id, &Q::group_key_group_id,
          [](const GroupKey &key) { return carried(key.group_key_group().group_id()); }},
         {&Q::has_group_key_user_id, &Q::group_key_user_id,
          [](const GroupKey &key) {
              const User &holder = key.group_key_user();
              return ifSet(holder.has_user_id(), holder.user_id());
          }}},
        {}, [](const Q &, const GroupKey &key) {
            const Group &group = key.group_key_group();
            return std::vector<Named>{ifSet(group.has_group_id(), group.group_id())};
        });
}

Taken attachments(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageDocumentRequest;
    return takeRows<Q>(request, reply, &SelectMessageDocumentReply::mutable_message_document,
                       {{&Q::has_message_document_message_id, &Q::message_document_message_id,
                         [](const MessageDocument &row) {
                             return ifSet(row.has_message_document_message_id(),
                                          row.message_document_message_id());
                         }},
                        {&Q::has_message_document_document_id, &Q::message_document_document_id,
                         [](const MessageDocument &row) {
                             return ifSet(row.has_message_document_document_id(),
                                          row.message_document_document_id());
                         }}},
                       {}, [](const Q &, const MessageDocument &row) {
                           return std::vector<Named>{ifSet(row.has_message_document_document_id(),
                                                           row.message_document_document_id())};
                       });
}

Taken messageFolders(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageFolderRequest;
    return takeRows<Q>(
        request, reply, &SelectMessageFolderReply::mutable_message_folder,
        {{&Q::has_message_folder_id, &Q::message_folder_id,
          [](const MessageFolder &row) { return carried(row.message_folder_id()); }},
         {&Q::has_message_folder_user_id, &Q::message_folder_user_id,
          [](const MessageFolder &row) { return carried(row.message_folder_user_id()); }},
         {&Q::has_message_folder_parent_id, &Q::message_folder_parent_id,
          [](const MessageFolder &row) { return carried(row.message_folder_parent_id()); }}},
        {}, [](const Q &, const MessageFolder &row) {
            return std::vector<Named>{ifSet(row.has_message_folder_id(), row.message_folder_id())};
        });
}

Taken messages(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageRequest;
    return takeRows<Q>(request, reply, &SelectMessageReply::mutable_message,
                       {{&Q::has_message_id, &Q::message_id,
                         [](const Message &row) { return carried(row.message_id()); }},
                        {&Q::has_message_user_id, &Q::message_user_id,
                         [](const Message &row) { return carried(row.message_user_id()); }},
                        {&Q::has_message_folder_id, &Q::message_folder_id,
                         [](const Message &row) { return carried(row.message_folder_id()); }},
                        {&Q::has_message_parent_id, &Q::message_parent_id,
                         [](const Message &row) { return carried(row.message_parent_id()); }}},
                       {}, [](const Q &, const Message &row) {
                           return std::vector<Named>{ifSet(row.has_message_id(), row.message_id())};
                       });
}

Taken messageUsers(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageUserRequest;
    return takeRows<Q>(
        request, reply, &SelectMessageUserReply::mutable_message,
        {{&Q::has_message_user_message_id, &Q::message_user_message_id,
          [](const Message &row) {
              return ifSet(row.has_message_user_message_id(), row.message_user_message_id());
          }},
         {&Q::has_message_user_user_id, &Q::message_user_user_id,
          [](const Message &row) { return carried(row.message_user_user_id()); }},
         {&Q::has_message_user_field, &Q::message_user_field,
          [](const Message &row) {
              return ifSet(row.has_message_user_field(), row.message_user_field());
          }},
         {&Q::has_message_user_message_folder_id, &Q::message_user_message_folder_id,
          [](const Message &row) { return carried(row.message_user_message_folder_id()); }}},
        {},
        // The addressees of a message are known by their recipient, a user's copies by their
        // message.
        [](const Q &request, const Message &row) {
            if (request.has_message_user_message_id()) {
                const User &recipient = row.message_recipient();
                return std::vector<Named>{ifSet(recipient.has_user_id(), recipient.user_id())};
            }
            return std::vector<Named>{ifSet(row.has_message_id(), row.message_id())};
        });
}

Taken userGroups(const std::string &request, const std::string &reply)
{
    using Q = SelectUserGroupRequest;
    return takeRows<Q>(request, reply, &SelectUserGroupReply::mutable_user_group,
                       {{&Q::has_user_group_group_id, &Q::user_group_group_id,
                         [](const UserGroup &row) { return carried(row.user_group_group_id()); }},
                        {&Q::has_user_group_user_id, &Q::user_group_user_id,
                         [](const UserGroup &row) {
                             return ifSet(row.has_user_group_user_id(), row.user_group_user_id());
                         }}},
                       {{&Q::exclude_group_id,
                         [](const UserGroup &row) {
                             return ifSet(row.has_user_group_group_id(), row.user_group_group_id());
                         }}},
                       [](const Q &, const UserGroup &row) {
                           return std::vector<Named>{
                               ifSet(row.has_user_group_group_id(), row.user_group_group_id())};
                       });
}

// The member's own id, when his record names one.
Named memberId(const UserGroupUser &row)
{
    return ifSet(row.user().has_user_id(), row.user().user_id());
}

Taken members(const std::string &request, const std::string &reply)
{
    using Q = SelectUserGroupUserRequest;
    return takeRows<Q>(
        request, reply, &SelectUserGroupUserReply::mutable_user_group_user,
        {{&Q::has_user_group_user_user_group_group_id, &Q::user_group_user_user_group_group_id,
          [](const UserGroupUser &row) {
              const UserGroup &group = row.user_group();
              return ifSet(group.has_user_group_group_id(), group.user_group_group_id());
          }},
         {&Q::has_user_group_user_user_id, &Q::user_group_user_user_id,
          [](const UserGroupUser &row) { return carried(row.user().user_id()); }}},
        {{&Q::exclude_user_id, &memberId}},
        [](const Q &, const UserGroupUser &row) { return std::vector<Named>{memberId(row)}; });
}

Taken users(const std::string &request, const std::string &reply)
{
    using Q = SelectUserRequest;
    return takeRows<Q>(
        request, reply, &SelectUserReply::mutable_user,
        {{&Q::has_user_id, &Q::user_id, [](const User &row) { return carried(row.user_id()); }}},
        {{&Q::exclude_user_id,
          [](const User &row) { return ifSet(row.has_user_id(), row.user_id()); }}},
        [](const Q &, const User &row) {
            return std::vector<Named>{ifSet(row.has_user_id(), row.user_id())};
        });
}

// The selects whose rows are checked, by request code.
struct Select
{
    common::Opcode code;
    Taken (*take)(const std::string &request, const std::string &reply);
};

constexpr Select selects[] = {
    {common::opcode::SelectDictionary, &dictionary},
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

std::optional<std::string> takenReply(std::int32_t majorOpcode, const std::string &request,
                                      const std::string &reply)
{
    const auto found =
        std::find_if(std::begin(selects), std::end(selects),
                     [majorOpcode](const Select &select) { return select.code == majorOpcode; });
    if (found == std::end(selects))
        return reply;
    return found->take(request, reply);
}

} // namespace records
