#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Whether the reply to a select answers what the select asked for, and what of it the program
// takes. A select names what it wants by ids: a record's own id, the parent that holds the records
// (a folder, a group, a message, the document a key or a web page is of) and the owner (the user
// whose folders, keys, copies or words they are); some also name ids it must not answer (the
// users or groups a picker leaves out, the documents already chosen). A row contradicts the
// select when it names another id than one the request asks by, or an id the request excluded;
// one such row makes the whole reply one that could not be read, and nothing may be built on it:
// no row listed, no write sent.
//
// A row may leave out an id that the program does not read from such rows: a server answers the
// addressees of an address line with each addressee alone, a user's groups or group keys without
// naming him again, the members of a group without the group. Such a row is taken as it comes.
// An id that the program reads from the row (a record's own id, the folder a listed document or
// message is shown in, the holder a keyring matches a key by) is carried by every row: a row
// without it counts as naming 0.
//
// Every row names the record it lists by the ids the program acts on (the middle column below),
// read from the very fields it reads them from, a nested record's included, set and above 0: it
// is that record the program then shows, opens, attaches, adds or writes onto, and a row without
// one names none, which makes the reply one that could not be read.
//
// A record is named by the ids that make it one record in the data (the last column of the second
// table; an id a row leaves out is the one the request asked by). Rows naming one record are that
// record: the reply is taken with the first of them alone when they agree on what the program
// reads or writes back of such rows (the last table), whatever else they carry, and is an answer
// that could not be read when they differ there. So a listing shows each record once, a write
// names each once, and every window that lists a record shows the same answer. Each row is looked
// up once by its record, so the check takes time linear in the rows.
//
// Every read passes here: the direct reads (ServerReads) and the replies that the server
// component hands to the windows over the bus, so that no window lists, offers or writes onto a
// row of another owner's, one its request excluded, or one that names no record.
//
//     const std::optional<std::string> taken = records::takenReply(49, requestBytes, replyBytes);
//     if (!taken)
//         ... an answer that could not be read ...
//
// What a select asks and what its rows name, by request code (a request field that is not set
// asks nothing); "left out" tells whether a row may leave that id out:
//
// | code | request field | the row's field | left out |
// |---|---|---|---|
// | 35 dictionary words | dictionary_user_id | the same | yes |
// | 36 document keys | document_key_document_id | document_key_document.document_id | |
// | | document_key_user_id | document_key_user.user_id | |
// | | document_folder_id, not search_subfolders | document_key_document.document_folder_id | yes |
// | 37 documents | document_id, document_user_id | the same | |
// | | document_folder_id, not search_subfolders | document_folder_id | |
// | | exclude_document_id (none of them) | document_id | |
// | 38 web pages | document_webpage_document_id | the same | |
// | 39 folder keys | folder_key_folder_id | folder_key_folder.folder_id | |
// | | folder_key_user_id | folder_key_user.user_id | |
// | | folder_parent_id | folder_key_folder.folder_parent_id | yes |
// | 40 folders | folder_id, folder_parent_id, folder_user_id | the same | |
// | 41 group keys | group_key_group_id | group_key_group.group_id | |
// | | group_key_user_id | group_key_user.user_id | yes |
// | 44 attachments | message_document_message_id | the same | yes |
// | | message_document_document_id | message_document_document.document_id | |
// | 45 message folders | message_folder_id, message_folder_user_id | the same | |
// | | message_folder_parent_id | the same | |
// | 46 messages | message_id, message_user_id | the same | |
// | | message_folder_id, message_parent_id | the same | |
// | 47 addressees, copies | message_user_message_id, message_user_field | the same | yes |
// | | message_user_user_id, message_user_message_folder_id | the same | |
// | 48 user groups | user_group_group_id | the same | |
// | | user_group_user_id | the same | yes |
// | | exclude_group_id (none of them) | user_group_group_id | |
// | 49 members | user_group_user_user_group_group_id | user_group.user_group_group_id | yes |
// | | user_group_user_user_id | user.user_id | |
// | | exclude_user_id (none of them) | user.user_id | |
// | 50 users | user_id | the same | |
// | | exclude_user_id (none of them) | user_id | |
//
// The ids the program acts on, and those that make a row one record:
//
// | code | acted on | one record |
// |---|---|---|
// | 36 document keys | document_key_document.document_id, document_key_user.user_id | the same |
// | 37 documents | document_id | document_id; with sys_period asked (revisions, |
// | | | deletions), document_id and sys_period.from |
// | 39 folder keys | folder_key_folder.folder_id, folder_key_user.user_id | the same |
// | 40 folders | folder_id | the same |
// | 41 group keys | group_key_group.group_id | the group and group_key_user.user_id |
// | 44 attachments | message_document_document.document_id | the message and the document |
// | | message_document_document_id, when set, is the same | |
// | 45 message folders | message_folder_id | the same |
// | 46 messages | message_id | the same |
// | 47 addressees of a message | message_recipient.user_id | the message, the recipient and |
// | (message_user_message_id asked) | | message_user_field |
// | 47 copies of a user | message_id, message_user_id (the author) | message_id, |
// | (no message asked) | message_sender.user_id, when there is a sender | message_user_user_id and |
// | | | message_user_field |
// | 48 user groups | user_group_group_id | the group and user_group_user_id |
// | 49 members | user.user_id | user_group.user_group_group_id and the user |
// | 50 users | user_id | the same |
//
// What rows of one record are compared on: what the program reads or writes back of them, and of
// the records nested in them what it reads (a user it reads for his user_id, first, middle and
// last names, user_folder_id and user_message_folder_id). Nothing else is compared.
//
// A record the program writes back whole is compared on every field it writes back, the records
// nested in it included, but the dates the server stamped when each was made.
//
// | code | compared | never read, not compared |
// |---|---|---|
// | 36 document keys | the key (written back whole), its document as 37, | the creation dates of |
// | | its holder and its owner (written back with it) | the key, holder, owner |
// | 37 documents | the whole document (shown and written back whole, | |
// | | its creation and modification dates shown in a search) | |
// | 39 folder keys | the key (written back whole), its folder as 40, | the creation dates of |
// | | its holder and its owner (written back with it) | the key, holder, owner |
// | 40 folders | the folder (written back whole) | folder_creation_date |
// | 41 group keys | group_key_group's group_id and group_name, | everything else |
// | | group_key_user's user_id | |
// | 44 attachments | the message and document ids, and of the document | the properties, the creation |
// | | record its document_id and document_name | date, the rest of the document |
// | 45 message folders | message_folder_id, _user_id, _parent_id, _name | the description, properties, |
// | | | creation date, security descriptor |
// | 46 messages | the message (shown whole, written back whole by | the creation dates of the |
// | | its author), its sender and recipient with it | copy, sender, recipient |
// | 47 copies, addressees | the message (shown whole) with the copy's or | message_user_properties, |
// | | addressee's ids and folder; sender and recipient | message_user_creation_date; |
// | | as users; the address line names the copy (an | the rest of sender, recipient |
// | | absent one is the line asked by, else To, 0) | |
// | 48 user groups | the group (shown, edited) | user_group_creation_date |
// | 49 members | user_group as 48, user as a user | user_group_user_description, |
// | | | the membership's creation date |
// | 50 users | the user as a user | user_description, properties, |
// | | | creation date, descriptor |
//
// Dictionary words and web pages name no record the program reads by id: their rows are taken as
// they come, repeats included.
//
// A message chain (46 by message_chain_id) and the users of a group (50 by user_group_id) are
// not checked by their rows: a message names no chain, a user record no group it was listed for.
// Nor are the exclusions whose meaning is the server's own: the flags that leave out the root,
// administrator, guest or session user or group (which users those are is the server's), and the
// lists the program never fills (exclude_folder_id of 40, exclude_user_id of 41 and 47,
// exclude_group_id of 49). Other codes, and a request or reply that does not parse, are not this
// check's to judge: their reader says a reply that does not parse.
namespace records {

// The reply as the program takes it: nothing when it could not be read (a row contradicts the
// select, or names no record), else the reply with each record's first row alone (the reply's
// own bytes when none repeats). Codes that are not selects, and bytes that do not parse, are
// given back as they came.
std::optional<std::string> takenReply(std::int32_t majorOpcode, const std::string &request,
                                      const std::string &reply);

} // namespace records
