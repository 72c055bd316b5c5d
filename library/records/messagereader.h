#pragma once

#include <string>

#include "library/records/recordproxy.h"
#include "message3.pb.h"

// Typed values and display texts of a Message for the message windows and the message search.
// Reading never creates anything; absent parts give the values named below. Built on the stack
// around a message the caller owns.
class MessageReader final : public RecordProxy<const yvex::data::Message>
{
public:
    // The message must not be null and must outlive the reader.
    explicit MessageReader(const yvex::data::Message *message);
    ~MessageReader() override;

    // The wrapped message.
    const yvex::data::Message *get() const;

    // message_id and message_user_id; INT_MIN (the null NullableInt) when absent.
    int getMessageId() const;
    int getUserId() const;

    // The message's folder: message_user_message_folder_id on a recipient's copy
    // (message_user_is_recipient present and true), else message_folder_id; 0 when absent.
    int getFolderId() const;

    // message_parent_relation (0 none, 1 reply, 2 reply to all, 3 forward); -1 when absent.
    int getParentRelation() const;

    std::string getSubject() const;

    // The stored timestamps in the UTC ISO text of formatIsoUtcTimestamp; empty when absent or
    // not a valid timestamp.
    std::string getCreationDate() const;
    std::string getModificationDate() const;

    // Permission bit n (0 to 31) of the descriptor's permissions; otherwise throws
    // std::out_of_range "invalid bitset position".
    bool hasPermission(int n) const;

    // A copy of message_sender; an empty User when absent.
    yvex::data::User getSender() const;

    // The sender's "last, first middle" or "last, first"; empty without a sender or a first or
    // last name.
    std::string getSenderName() const;

    // message_sender.user_message_folder_id; INT_MIN when absent.
    int getSenderMessageFolderId() const;
};
