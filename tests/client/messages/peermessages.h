#pragma once

#include <cstdint>

#include <QJsonObject>
#include <QLatin1Char>
#include <QString>

// The test server's message rows as the message browser's tests seed them.
namespace peermessages {

// View, search, reply and reply to all.
constexpr int readable = 0x381;

// A row of "messages": written by the author, who is its sender (Ada when the author is ada,
// the user signed in, else Bob), in the author's folder, with a body made from the subject,
// readable, made on that day of June 2024.
inline QJsonObject message(int id, std::int32_t author, std::int32_t ada, int folder,
                           const char *subject, int day)
{
    return QJsonObject{
        {"message_id", id},
        {"message_user_id", author},
        {"message_folder_id", folder},
        {"message_subject", subject},
        {"message_body", QStringLiteral("<p>Body of %1</p>").arg(subject)},
        {"message_sender", QJsonObject{{"user_id", author},
                                       {"user_first_name", author == ada ? "Ada" : "Bob"},
                                       {"user_last_name", author == ada ? "Lovelace" : "Brown"}}},
        {"message_security_descriptor", QJsonObject{{"permissions", readable}}},
        {"message_creation_date", QStringLiteral("2024-06-%1 09:00:00").arg(day, 2, 10, QLatin1Char('0'))}};
}

// A row of "received_messages": the user's copy of the message row, filed in that folder.
inline QJsonObject receivedCopy(QJsonObject row, std::int32_t user, int folder)
{
    row.insert("message_user_user_id", user);
    row.insert("message_user_message_id", row.value("message_id"));
    row.insert("message_user_message_folder_id", folder);
    return row;
}

} // namespace peermessages
