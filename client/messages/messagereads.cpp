/*
 * Selects messages, received copies and folders from the server and keeps a failed read apart from
 * a record that is simply not there. Single records by id go through readRecord, which gets the
 * request, the id and lambdas for the rows and their ids; the other reads call ServerReads and
 * check each row themselves. readMessages joins both ways: folder selects fill its map first, then
 * readMessage fetches the ids still absent from it.
 */
#include "client/messages/messagereads.h"

#include <set>
#include <utility>

#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/gui/reads/serverreads.h"
#include "library/records/recordchecks.h"

namespace messagereads {
namespace {

using common::ChangeResult;

// The held messages that one folder's answer holds, taken into found. How the read failed: the
// exchange's failure, or Unreadable for an answer that holds one of them twice, outside the
// author and folder asked for, or malformed.
ChangeResult selectFolder(std::int32_t author, std::int32_t folder,
                          const std::set<std::int32_t> &asked,
                          std::map<std::int32_t, yvex::data::Message> &found)
{
    yvex::data::SelectMessageRequest request;
    request.set_message_user_id(author);
    request.set_message_folder_id(folder);
    yvex::data::SelectMessageReply reply;
    ServerReads reads(nullptr);
    const bool parsed = reads.read(common::opcode::SelectMessage, request, reply);
    // The exchange's own failure is tested first so that it reaches the caller; only a reply that
    // arrived but did not parse becomes Unreadable.
    if (reads.failed())
        return reads.result();
    if (!parsed)
        return ChangeResult::Unreadable;
    // Local to one reply, since found is shared by the folder reads: a message moved between two
    // of them may come in both, and the later row then replaces the earlier. With 5 and 9 asked
    // for, rows 5, 7, 5 skip 7 and fail on the second 5.
    std::set<std::int32_t> answered;
    for (const yvex::data::Message &message : reply.message()) {
        if (asked.count(message.message_id()) == 0)
            continue;
        // Rows accepted before a bad one stay in found; readMessages clears the map on failure.
        if (!answered.insert(message.message_id()).second || message.message_user_id() != author ||
            message.message_folder_id() != folder || !records::wellFormed(message))
            return ChangeResult::Unreadable;
        found[message.message_id()] = message;
    }
    return ChangeResult::Made;
}

} // namespace

RecordRead<yvex::data::Message> readMessage(std::int32_t messageId)
{
    yvex::data::SelectMessageRequest request;
    request.set_message_id(messageId);
    // The explicit reference return type of the first lambda keeps it from copying the whole
    // repeated field.
    return readRecord<yvex::data::Message, yvex::data::SelectMessageReply>(
        common::opcode::SelectMessage, request, messageId,
        [](const yvex::data::SelectMessageReply &reply) -> const auto & {
            return reply.message();
        },
        [](const yvex::data::Message &message) { return message.message_id(); });
}

RecordRead<yvex::data::Message> readReceivedCopy(std::int32_t messageId, std::int32_t userId)
{
    yvex::data::SelectMessageUserRequest request;
    // The request names only the user, so the message is picked out of the reply by its id below.
    request.set_message_user_user_id(userId);
    yvex::data::SelectMessageUserReply reply;
    ServerReads reads(nullptr);
    const bool parsed = reads.read(common::opcode::SelectMessageUser, request, reply);
    RecordRead<yvex::data::Message> read;
    if (reads.failed() || !parsed) {
        read.failure = reads.failed() ? reads.result() : ChangeResult::Unreadable;
        return read;
    }
    // A user on two address lines of the message holds a copy on each: the first is his.
    for (const yvex::data::Message &copy : reply.message()) {
        if (copy.message_id() != messageId)
            continue;
        if (copy.message_user_user_id() != userId || !records::wellFormed(copy)) {
            // An earlier row may already have been kept, and a failed read must not carry a
            // record.
            read.record.reset();
            read.failure = ChangeResult::Unreadable;
            return read;
        }
        // The loop goes on after the first copy, so a malformed second copy still fails the read.
        if (!read.record)
            read.record = copy;
    }
    return read;
}

MessagesRead readMessages(const std::vector<yvex::data::Message> &held)
{
    MessagesRead read;
    std::set<std::int32_t> asked;
    for (const yvex::data::Message &message : held)
        asked.insert(message.message_id());
    // An empty list makes no read and returns an empty map with Made. Five messages, three in one
    // folder and two in another of the same author, take two selects instead of five.
    if (held.size() > 1) {
        // The folders the messages were held in, each with its author: one read a folder.
        std::set<std::pair<std::int32_t, std::int32_t>> folders;
        // A message without a folder id is left to the reads by id below.
        for (const yvex::data::Message &message : held)
            if (message.has_message_folder_id())
                folders.emplace(message.message_user_id(), message.message_folder_id());
        for (const auto &[author, folder] : folders) {
            read.failure = selectFolder(author, folder, asked, read.messages);
            if (read.failed()) {
                read.messages.clear();
                return read;
            }
        }
    }
    // One message alone, and each that another client moved (or deleted): by its id.
    for (const std::int32_t id : asked) {
        if (read.messages.count(id) != 0)
            continue;
        const RecordRead<yvex::data::Message> one = readMessage(id);
        if (one.failed()) {
            read.failure = one.failure;
            read.messages.clear();
            return read;
        }
        // A message that is gone adds no entry and is no failure, so callers must look an id up
        // before using it.
        if (one.record)
            read.messages[id] = *one.record;
    }
    return read;
}

RecordRead<yvex::data::MessageFolder> readTargetFolder(std::int32_t folderId,
                                                       const yvex::data::User &user)
{
    // The record built here carries only the folder's id and its user's id; its other fields stay
    // unset.
    if (folderId == user.user_message_folder_id()) {
        RecordRead<yvex::data::MessageFolder> root;
        root.record.emplace();
        root.record->set_message_folder_id(folderId);
        root.record->set_message_folder_user_id(user.user_id());
        return root;
    }
    yvex::data::SelectMessageFolderRequest request;
    request.set_message_folder_id(folderId);
    request.set_message_folder_user_id(user.user_id());
    return readRecord<yvex::data::MessageFolder, yvex::data::SelectMessageFolderReply>(
        common::opcode::SelectMessageFolder, request, folderId,
        [](const yvex::data::SelectMessageFolderReply &reply) -> const auto & {
            return reply.message_folder();
        },
        [](const yvex::data::MessageFolder &folder) { return folder.message_folder_id(); });
}

} // namespace messagereads
