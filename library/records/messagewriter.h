#pragma once

#include <string>

#include "library/records/recordproxy.h"
#include "message3.pb.h"
#include "user3.pb.h"

// Completes a new, replied or forwarded Message with defaults for the fields the caller left
// absent, and sets the fields the message dialogs change. The fill writes each field only when it
// is absent:
//
// 1. message_id and message_user_id null (INT_MIN);
// 2. when neither folder id is present, null into message_user_message_folder_id on a recipient's
//    copy (message_user_is_recipient present and true), else into message_folder_id;
// 3. message_parent_id -2147483647 (one above the null value);
// 4. message_parent_relation 0, subject and description empty, properties 0;
// 5. creation and modification dates the server timestamp text of the current UTC time (two
//    readings of the clock);
// 6. body empty, body format 0;
// 7. in the descriptor (created when absent): active 1 (active, no month, no weekday),
//    active_region the TimeZoneDatabase's current region, active_from and active_to "00:00:00",
//    audits 0, password empty, permissions 0, session_duration 0, expiration_date
//    "9999-12-31 00:00:00", expiration_action 0.
class MessageWriter final : public RecordProxy<yvex::data::Message>
{
public:
    // Wraps the message (not null; it must outlive the writer) and runs the fill.
    explicit MessageWriter(yvex::data::Message *message);

    // Replaces message_sender with a copy of the sender and, when message_user_id is absent, sets
    // it to the sender's user_id (0 when that is absent); then runs the fill.
    MessageWriter(yvex::data::Message *message, const yvex::data::User &sender);

    ~MessageWriter() override;

    // message_user_message_folder_id on a recipient's copy, else message_folder_id.
    void setFolderId(int id);
    void setParentId(int id);
    void setParentRelation(int relation);
    void setSubject(const std::string &subject);
    void setUserId(int id);

    // Permission bit n (0 to 31) of the descriptor's permissions; throws std::out_of_range
    // "invalid bitset position" before the descriptor is created for any other n; never
    // overflows.
    void setPermission(int n, bool value);

private:
    void fill();
};
