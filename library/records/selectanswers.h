#pragma once

#include <cstdint>
#include <string>

// Whether the reply to a select answers what the select asked for. A select names what it wants
// by ids: a record's own id, the parent that holds the records (a folder, a group, a message, the
// document a key or a web page is of) and the owner (the user whose folders, keys or copies they
// are). Every row of the reply must name each of those ids as the request names it; one row that
// names another folder, group, user or message (or none) makes the whole reply one that could
// not be read, and nothing may be built on it: no row listed, no write sent.
//
// Every read passes here: the direct reads (ServerReads) and the replies that the server
// component hands to the windows over the bus, so that no window lists, offers or writes onto a
// row of another owner's.
//
//     if (!records::answersSelect(49, requestBytes, replyBytes))
//         ... an answer that could not be read ...
//
// What a select asks and what its rows name, by request code (a request field that is not set
// asks nothing):
//
// | code | request field | the row's field |
// |---|---|---|
// | 36 document keys | document_key_document_id | document_key_document.document_id |
// | | document_key_user_id | document_key_user.user_id |
// | | document_folder_id, unless search_subfolders | document_key_document.document_folder_id |
// | 37 documents | document_id, document_user_id | the same |
// | | document_folder_id, unless search_subfolders | document_folder_id |
// | 38 web pages | document_webpage_document_id | the same |
// | 39 folder keys | folder_key_folder_id | folder_key_folder.folder_id |
// | | folder_key_user_id | folder_key_user.user_id |
// | | folder_parent_id | folder_key_folder.folder_parent_id |
// | 40 folders | folder_id, folder_parent_id, folder_user_id | the same |
// | 41 group keys | group_key_group_id | group_key_group.group_id |
// | | group_key_user_id | group_key_user.user_id |
// | 44 attachments | message_document_message_id, message_document_document_id | the same |
// | 45 message folders | message_folder_id, message_folder_user_id | the same |
// | | message_folder_parent_id | the same |
// | 46 messages | message_id, message_user_id, message_folder_id, message_parent_id | the same |
// | 47 addressees, copies | message_user_message_id, message_user_user_id | the same |
// | | message_user_field, message_user_message_folder_id | the same |
// | 48 user groups | user_group_group_id, user_group_user_id | the same |
// | 49 members | user_group_user_user_group_group_id | user_group.user_group_group_id |
// | | user_group_user_user_id | user.user_id |
// | 50 users | user_id | the same |
//
// A message chain (46 by message_chain_id) and the users of a group (50 by user_group_id) are
// not checked by their rows: a message names no chain, a user record no group it was listed for.
// Other codes, and a request or reply that does not parse, are not this check's to judge: their
// reader says a reply that does not parse.
namespace records {

bool answersSelect(std::int32_t majorOpcode, const std::string &request, const std::string &reply);

} // namespace records
