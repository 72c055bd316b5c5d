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
#include "library/records/comparedfields.h"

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

// What makes a row one record in the data, written as bytes: two rows with the same key list the
// same record.
class Key
{
public:
    Key &id(std::int32_t id)
    {
        m_bytes.push_back('i');
        m_bytes.append(reinterpret_cast<const char *>(&id), sizeof id);
        return *this;
    }
    // An id the row names, else the one the request asked by, else none.
    Key &id(bool set, std::int32_t id, bool asked, std::int32_t askedId)
    {
        if (set)
            return this->id(id);
        if (asked)
            return this->id(askedId);
        m_bytes.push_back('-');
        return *this;
    }
    Key &text(const std::string &text)
    {
        m_bytes.push_back('t');
        const std::uint64_t size = text.size();
        m_bytes.append(reinterpret_cast<const char *>(&size), sizeof size);
        m_bytes.append(text);
        return *this;
    }
    std::string &&bytes() && { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// How the program knows the record a row lists:
// - acted: the ids it acts on (shows, opens, attaches, adds or writes onto), read from the very
//   fields it reads them from: each set and above 0, or the row names no record;
// - key: the ids that make the row one record in the data;
// - compared: what two rows of one record are compared on, what the program reads or writes back
//   of such rows (so that two rows of one record that differ elsewhere alone are that record once).
template <class Request, class Row> struct Record
{
    std::vector<Named> (*acted)(const Request &, const Row &);
    Key (*key)(const Request &, const Row &);
    const ComparedFields &(*compared)();
};

// What the program reads of a user wherever a row carries one (a row of users, a member, a key's
// holder, a message's sender or recipient): his id, the names it shows, and the folders it opens
// and files answers into. His description, properties, security descriptor (the signed-in user's
// own is the one log-on gave) and the date his record was made are never read.
const ComparedFields &userRead()
{
    static const ComparedFields fields{
        User::kUserIdFieldNumber,       User::kUserFirstNameFieldNumber,
        User::kUserMiddleNameFieldNumber, User::kUserLastNameFieldNumber,
        User::kUserFolderIdFieldNumber, User::kUserMessageFolderIdFieldNumber};
    return fields;
}

// A user nested in a record that the program writes back whole (a key's holder and owner, a
// message's sender and recipient): every field goes back with it but the date his record was made.
const ComparedFields &userWrittenBack()
{
    static const ComparedFields fields =
        ComparedFields::allBut({User::kUserCreationDateFieldNumber});
    return fields;
}

// A user a record names without the program reading more of him than who he is (a group key's
// holder).
const ComparedFields &userNamed()
{
    static const ComparedFields fields{User::kUserIdFieldNumber};
    return fields;
}

// A document is read and written back whole: the browser, the search (its dates included), the
// editor's save and the restore wizard.
const ComparedFields &documentRead()
{
    static const ComparedFields fields = ComparedFields::allBut({});
    return fields;
}

// A folder is written back whole by a rename or a move; the date it was made is never read.
const ComparedFields &folderRead()
{
    static const ComparedFields fields =
        ComparedFields::allBut({Folder::kFolderCreationDateFieldNumber});
    return fields;
}

// A key is written back whole by a keyring's changes and by the mark of a key opened, with the
// records it names (its document or folder, its holder and its owner) as they came: every field
// but the dates the key and those records were made.
const ComparedFields &documentKeyRead()
{
    static const ComparedFields fields = ComparedFields::allBut(
        {DocumentKey::kDocumentKeyCreationDateFieldNumber},
        {{DocumentKey::kDocumentKeyDocumentFieldNumber, documentRead()},
         {DocumentKey::kDocumentKeyUserFieldNumber, userWrittenBack()},
         {DocumentKey::kDocumentKeyOwnerFieldNumber, userWrittenBack()}});
    return fields;
}

const ComparedFields &folderKeyRead()
{
    static const ComparedFields fields =
        ComparedFields::allBut({FolderKey::kFolderKeyCreationDateFieldNumber},
                               {{FolderKey::kFolderKeyFolderFieldNumber, folderRead()},
                                {FolderKey::kFolderKeyUserFieldNumber, userWrittenBack()},
                                {FolderKey::kFolderKeyOwnerFieldNumber, userWrittenBack()}});
    return fields;
}

// A group key is read for its group alone, never written back.
const ComparedFields &groupKeyRead()
{
    static const ComparedFields fields{
        {},
        {{GroupKey::kGroupKeyGroupFieldNumber,
          ComparedFields{Group::kGroupIdFieldNumber, Group::kGroupNameFieldNumber}},
         {GroupKey::kGroupKeyUserFieldNumber, userNamed()}}};
    return fields;
}

// An attachment is read for the message and the document it names, the document by its id and
// name (a window opens it, and checks keys to it, by its id).
const ComparedFields &attachmentRead()
{
    static const ComparedFields fields{
        {MessageDocument::kMessageDocumentMessageIdFieldNumber,
         MessageDocument::kMessageDocumentDocumentIdFieldNumber},
        {{MessageDocument::kMessageDocumentDocumentFieldNumber,
          ComparedFields{Document::kDocumentIdFieldNumber, Document::kDocumentNameFieldNumber}}}};
    return fields;
}

// A message folder is shown by its name in its place; a rename writes the name alone.
const ComparedFields &messageFolderRead()
{
    static const ComparedFields fields{
        MessageFolder::kMessageFolderIdFieldNumber, MessageFolder::kMessageFolderUserIdFieldNumber,
        MessageFolder::kMessageFolderParentIdFieldNumber,
        MessageFolder::kMessageFolderNameFieldNumber};
    return fields;
}

// A message is shown whole (its dates included) and its author writes it back whole, with its
// sender and recipient as they came: every field but the dates a copy and those users were made.
const ComparedFields &messageWrittenBack()
{
    static const ComparedFields fields =
        ComparedFields::allBut({Message::kMessageUserCreationDateFieldNumber},
                               {{Message::kMessageSenderFieldNumber, userWrittenBack()},
                                {Message::kMessageRecipientFieldNumber, userWrittenBack()}});
    return fields;
}

// Of a copy or an addressee, the program reads the message (shown whole), the holder and the
// folder the copy is filed in, never the copy's properties or the date it was made; of the sender
// and the recipient, what it reads of a user. The address line is part of what names the copy,
// read as the program reads it (below), so two rows of one copy agree on it whichever gives it.
const ComparedFields &copyRead()
{
    static const ComparedFields fields =
        ComparedFields::allBut({Message::kMessageUserPropertiesFieldNumber,
                                Message::kMessageUserCreationDateFieldNumber,
                                Message::kMessageUserFieldFieldNumber},
                               {{Message::kMessageSenderFieldNumber, userRead()},
                                {Message::kMessageRecipientFieldNumber, userRead()}});
    return fields;
}

// A user's group is shown by its name and edited with its description.
const ComparedFields &userGroupRead()
{
    static const ComparedFields fields =
        ComparedFields::allBut({UserGroup::kUserGroupCreationDateFieldNumber});
    return fields;
}

// A member is read for his group and for himself; the membership's description and date never.
const ComparedFields &memberRead()
{
    static const ComparedFields fields{{},
                                       {{UserGroupUser::kUserGroupFieldNumber, userGroupRead()},
                                        {UserGroupUser::kUserFieldNumber, userRead()}}};
    return fields;
}

// The reply as the program takes it, given its rows (a mutable accessor of the reply):
// - none when a row contradicts the request (an id it asks by named otherwise, or left out where
//   it may not be, or an id it excluded), names no record (an id acted on left out or 0 or
//   below), or lists a record another row lists with other values in what the program reads: an
//   answer that could not be read;
// - else the reply with each record once, at its first row (the bytes given when none repeats).
// Each row is looked up once by its record's key, so the check takes time linear in the rows
// however many of them list one record.
template <class Request, class Reply, class Rows>
std::optional<std::string> takeRows(const std::string &requestBytes, const std::string &replyBytes,
                                    Rows *(Reply::*rows)(),
                                    std::initializer_list<Asked<Request, RowOf<Rows>>> asked,
                                    std::initializer_list<Excluded<Request, RowOf<Rows>>> excluded,
                                    std::optional<Record<Request, RowOf<Rows>>> record = {})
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
    // Each record met so far, by its key: the row it was first listed by, as compared.
    std::unordered_map<std::string, std::string> listed;
    std::vector<bool> kept;
    kept.reserve(static_cast<std::size_t>(found.size()));
    for (int index = 0; index < found.size(); ++index) {
        const RowOf<Rows> &row = found.Get(index);
        if (contradicts(row))
            return std::nullopt;
        // Rows that name no record (words, web addresses) are the caller's as they come.
        if (!record) {
            kept.push_back(true);
            continue;
        }
        for (const Named &id : record->acted(request, row))
            if (!id || *id <= 0)
                return std::nullopt;
        std::string compared = record->compared().comparedBytes(row);
        const auto [first, isNew] =
            listed.try_emplace(record->key(request, row).bytes(), std::move(compared));
        if (!isNew && first->second != compared)
            return std::nullopt;
        kept.push_back(isNew);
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
        {},
        Record<Q, DocumentKey>{[](const Q &, const DocumentKey &key) {
                                   const Document &document = key.document_key_document();
                                   const User &holder = key.document_key_user();
                                   return std::vector<Named>{
                                       ifSet(document.has_document_id(), document.document_id()),
                                       ifSet(holder.has_user_id(), holder.user_id())};
                               },
                               [](const Q &, const DocumentKey &key) {
                                   return Key()
                                       .id(key.document_key_document().document_id())
                                       .id(key.document_key_user().user_id());
                               },
                               &documentKeyRead});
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
        Record<Q, Document>{[](const Q &, const Document &row) {
                                return std::vector<Named>{
                                    ifSet(row.has_document_id(), row.document_id())};
                            },
                            // A current document is known by its id; where the request asks
                            // for a period (revisions, deletions), each of its revisions by when
                            // it began.
                            [](const Q &request, const Document &row) {
                                Key key;
                                key.id(row.document_id());
                                if (request.has_sys_period())
                                    key.text(row.sys_period().from());
                                return key;
                            },
                            &documentRead});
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
        {},
        Record<Q, FolderKey>{[](const Q &, const FolderKey &key) {
                                 const Folder &folder = key.folder_key_folder();
                                 const User &holder = key.folder_key_user();
                                 return std::vector<Named>{
                                     ifSet(folder.has_folder_id(), folder.folder_id()),
                                     ifSet(holder.has_user_id(), holder.user_id())};
                             },
                             [](const Q &, const FolderKey &key) {
                                 return Key()
                                     .id(key.folder_key_folder().folder_id())
                                     .id(key.folder_key_user().user_id());
                             },
                             &folderKeyRead});
}

Taken folders(const std::string &request, const std::string &reply)
{
    using Q = SelectFolderRequest;
    return takeRows<Q>(
        request, reply, &SelectFolderReply::mutable_folder,
        {{&Q::has_folder_id, &Q::folder_id,
          [](const Folder &row) { return carried(row.folder_id()); }},
         {&Q::has_folder_parent_id, &Q::folder_parent_id,
          [](const Folder &row) { return carried(row.folder_parent_id()); }},
         {&Q::has_folder_user_id, &Q::folder_user_id,
          [](const Folder &row) { return carried(row.folder_user_id()); }}},
        {},
        Record<Q, Folder>{[](const Q &, const Folder &row) {
                              return std::vector<Named>{
                                  ifSet(row.has_folder_id(), row.folder_id())};
                          },
                          [](const Q &, const Folder &row) { return Key().id(row.folder_id()); },
                          &folderRead});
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
        {},
        Record<Q, GroupKey>{
            [](const Q &, const GroupKey &key) {
                const Group &group = key.group_key_group();
                return std::vector<Named>{ifSet(group.has_group_id(), group.group_id())};
            },
            // A user's keys leave the holder out: he is the one asked for.
            [](const Q &request, const GroupKey &key) {
                const User &holder = key.group_key_user();
                return Key()
                    .id(key.group_key_group().group_id())
                    .id(holder.has_user_id(), holder.user_id(), request.has_group_key_user_id(),
                        request.group_key_user_id());
            },
            &groupKeyRead});
}

// The attached document as the program takes it: the record the row carries, by its own id.
Named attachedDocument(const MessageDocument &row)
{
    const Document &document = row.message_document_document();
    return ifSet(row.has_message_document_document() && document.has_document_id(),
                 document.document_id());
}

Taken attachments(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageDocumentRequest;
    return takeRows<Q>(
        request, reply, &SelectMessageDocumentReply::mutable_message_document,
        {{&Q::has_message_document_message_id, &Q::message_document_message_id,
          [](const MessageDocument &row) {
              return ifSet(row.has_message_document_message_id(),
                           row.message_document_message_id());
          }},
         {&Q::has_message_document_document_id, &Q::message_document_document_id,
          &attachedDocument}},
        {},
        Record<Q, MessageDocument>{
            // The row's own document id, when it gives one, is the record's it carries.
            [](const Q &, const MessageDocument &row) {
                const Named document = attachedDocument(row);
                const bool agrees = !row.has_message_document_document_id() || !document ||
                                    row.message_document_document_id() == *document;
                return std::vector<Named>{document, agrees ? Named(1) : std::nullopt};
            },
            [](const Q &request, const MessageDocument &row) {
                return Key()
                    .id(row.has_message_document_message_id(), row.message_document_message_id(),
                        request.has_message_document_message_id(),
                        request.message_document_message_id())
                    .id(*attachedDocument(row));
            },
            &attachmentRead});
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
        {},
        Record<Q, MessageFolder>{
            [](const Q &, const MessageFolder &row) {
                return std::vector<Named>{
                    ifSet(row.has_message_folder_id(), row.message_folder_id())};
            },
            [](const Q &, const MessageFolder &row) { return Key().id(row.message_folder_id()); },
            &messageFolderRead});
}

// The ids the program acts on in a user's copy of a message: the message's own, its author's (a
// reply is written to him) and its sender's, when it names one (a reply to all is written to him
// too).
std::vector<Named> copyActedOn(const Message &row)
{
    std::vector<Named> ids{ifSet(row.has_message_id(), row.message_id()),
                           ifSet(row.has_message_user_id(), row.message_user_id())};
    if (row.has_message_sender()) {
        const User &sender = row.message_sender();
        ids.push_back(ifSet(sender.has_user_id(), sender.user_id()));
    }
    return ids;
}

Taken messages(const std::string &request, const std::string &reply)
{
    using Q = SelectMessageRequest;
    return takeRows<Q>(
        request, reply, &SelectMessageReply::mutable_message,
        {{&Q::has_message_id, &Q::message_id,
          [](const Message &row) { return carried(row.message_id()); }},
         {&Q::has_message_user_id, &Q::message_user_id,
          [](const Message &row) { return carried(row.message_user_id()); }},
         {&Q::has_message_folder_id, &Q::message_folder_id,
          [](const Message &row) { return carried(row.message_folder_id()); }},
         {&Q::has_message_parent_id, &Q::message_parent_id,
          [](const Message &row) { return carried(row.message_parent_id()); }}},
        {},
        Record<Q, Message>{
            [](const Q &, const Message &row) {
                return std::vector<Named>{ifSet(row.has_message_id(), row.message_id())};
            },
            [](const Q &, const Message &row) { return Key().id(row.message_id()); },
            &messageWrittenBack});
}

// The address line of a copy or an addressee as the program reads it: the row's, else the one the
// request asked by, else To (0), which an absent line is.
std::int32_t addressLine(const SelectMessageUserRequest &request, const Message &row)
{
    if (row.has_message_user_field())
        return row.message_user_field();
    return request.has_message_user_field() ? request.message_user_field() : 0;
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
        // The addressees of a message are known by their recipient, a user's copies as the
        // messages they are; an addressee is one record on each of the message's address lines,
        // and so is a copy: a user on two lines of one message holds two copies of it.
        Record<Q, Message>{
            [](const Q &request, const Message &row) {
                if (request.has_message_user_message_id()) {
                    const User &recipient = row.message_recipient();
                    return std::vector<Named>{ifSet(recipient.has_user_id(), recipient.user_id())};
                }
                return copyActedOn(row);
            },
            [](const Q &request, const Message &row) {
                Key key;
                if (request.has_message_user_message_id()) {
                    key.id(row.has_message_user_message_id(), row.message_user_message_id(), true,
                           request.message_user_message_id())
                        .id(row.message_recipient().user_id())
                        .id(addressLine(request, row));
                } else {
                    key.id(row.message_id())
                        .id(row.has_message_user_user_id(), row.message_user_user_id(),
                            request.has_message_user_user_id(), request.message_user_user_id())
                        .id(addressLine(request, row));
                }
                return key;
            },
            &copyRead});
}

Taken userGroups(const std::string &request, const std::string &reply)
{
    using Q = SelectUserGroupRequest;
    return takeRows<Q>(
        request, reply, &SelectUserGroupReply::mutable_user_group,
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
        Record<Q, UserGroup>{[](const Q &, const UserGroup &row) {
                                 return std::vector<Named>{ifSet(row.has_user_group_group_id(),
                                                                 row.user_group_group_id())};
                             },
                             // A user's groups leave him out: he is the one asked for.
                             [](const Q &request, const UserGroup &row) {
                                 return Key()
                                     .id(row.user_group_group_id())
                                     .id(row.has_user_group_user_id(), row.user_group_user_id(),
                                         request.has_user_group_user_id(),
                                         request.user_group_user_id());
                             },
                             &userGroupRead});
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
        Record<Q, UserGroupUser>{
            [](const Q &, const UserGroupUser &row) { return std::vector<Named>{memberId(row)}; },
            // The members of a group leave the group out: it is the one asked for.
            [](const Q &request, const UserGroupUser &row) {
                const UserGroup &group = row.user_group();
                return Key()
                    .id(group.has_user_group_group_id(), group.user_group_group_id(),
                        request.has_user_group_user_user_group_group_id(),
                        request.user_group_user_user_group_group_id())
                    .id(row.user().user_id());
            },
            &memberRead});
}

Taken users(const std::string &request, const std::string &reply)
{
    using Q = SelectUserRequest;
    return takeRows<Q>(
        request, reply, &SelectUserReply::mutable_user,
        {{&Q::has_user_id, &Q::user_id, [](const User &row) { return carried(row.user_id()); }}},
        {{&Q::exclude_user_id,
          [](const User &row) { return ifSet(row.has_user_id(), row.user_id()); }}},
        Record<Q, User>{[](const Q &, const User &row) {
                            return std::vector<Named>{ifSet(row.has_user_id(), row.user_id())};
                        },
                        [](const Q &, const User &row) { return Key().id(row.user_id()); },
                        &userRead});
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
