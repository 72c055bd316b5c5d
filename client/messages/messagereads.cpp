#include "client/messages/messagereads.h"

#include <set>
#include <utility>

#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

#include "library/common/opcode.h"
#include "library/gui/reads/serverreads.h"

namespace messagereads {
namespace {

// Runs one select; what it found is added to found, keyed by id. False when the read failed.
bool select(const yvex::data::SelectMessageRequest &request, ServerReads &reads,
            std::map<std::int32_t, yvex::data::Message> &found)
{
    yvex::data::SelectMessageReply reply;
    const bool parsed = reads.read(common::opcode::SelectMessage, request, reply);
    if (!parsed || reads.failed())
        return false;
    for (const yvex::data::Message &message : reply.message())
        found[message.message_id()] = message;
    return true;
}

bool selectById(std::int32_t messageId, ServerReads &reads,
                std::map<std::int32_t, yvex::data::Message> &found)
{
    yvex::data::SelectMessageRequest request;
    request.set_message_id(messageId);
    return select(request, reads, found);
}

} // namespace

RecordRead<yvex::data::Message> readMessage(std::int32_t messageId)
{
    yvex::data::SelectMessageRequest request;
    request.set_message_id(messageId);
    return readRecord<yvex::data::Message, yvex::data::SelectMessageReply>(
        common::opcode::SelectMessage, request, messageId,
        [](const yvex::data::SelectMessageReply &reply) -> const auto & {
            return reply.message();
        },
        [](const yvex::data::Message &message) { return message.message_id(); });
}

std::optional<std::map<std::int32_t, yvex::data::Message>>
readMessages(const std::vector<yvex::data::Message> &held, ServerReads &reads)
{
    std::map<std::int32_t, yvex::data::Message> found;
    if (held.size() == 1) {
        if (!selectById(held.front().message_id(), reads, found))
            return std::nullopt;
    } else {
        // The folders the messages were held in, each with its author: one read a folder.
        std::set<std::pair<std::int32_t, std::int32_t>> folders;
        for (const yvex::data::Message &message : held)
            if (message.has_message_folder_id())
                folders.emplace(message.message_user_id(), message.message_folder_id());
        for (const auto &[author, folder] : folders) {
            yvex::data::SelectMessageRequest request;
            request.set_message_user_id(author);
            request.set_message_folder_id(folder);
            if (!select(request, reads, found))
                return std::nullopt;
        }
        // A message another client moved (or deleted) is not in its folder's answer.
        for (const yvex::data::Message &message : held)
            if (found.count(message.message_id()) == 0 &&
                !selectById(message.message_id(), reads, found))
                return std::nullopt;
    }
    // Only the messages asked for: a folder's read brings its other messages too.
    std::map<std::int32_t, yvex::data::Message> asked;
    for (const yvex::data::Message &message : held) {
        const auto fresh = found.find(message.message_id());
        if (fresh != found.end())
            asked.insert(*fresh);
    }
    return asked;
}

} // namespace messagereads
