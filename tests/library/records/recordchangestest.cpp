// A user's change to a listed record, carried over to the record as the server holds it now: what
// the user changed is taken, everything else is the server's, including what another client
// changed after the window listed the record.

#include <string>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "message3.pb.h"
#include "usergroup3.pb.h"

#include "library/records/recordchanges.h"

namespace {

yvex::data::Folder folder(int parent, const std::string &name, const std::string &description,
                          int permissions)
{
    yvex::data::Folder record;
    record.set_folder_id(7);
    record.set_folder_user_id(2);
    record.set_folder_parent_id(parent);
    record.set_folder_name(name);
    record.set_folder_description(description);
    record.mutable_folder_security_descriptor()->set_permissions(permissions);
    record.mutable_folder_security_descriptor()->set_audits(3);
    return record;
}

// The record with a varint field of a number this client does not know, as a newer server may
// send; on the descriptor too when nested is set.
yvex::data::Folder withUnknown(yvex::data::Folder record, int value, bool nested = false)
{
    constexpr int unknownNumber = 1999;
    record.GetReflection()->MutableUnknownFields(&record)->AddVarint(unknownNumber, value);
    if (nested) {
        auto *descriptor = record.mutable_folder_security_descriptor();
        descriptor->GetReflection()->MutableUnknownFields(descriptor)->AddVarint(unknownNumber,
                                                                                 value);
    }
    return record;
}

struct Case
{
    const char *road;
    yvex::data::Folder listed;  // as the window listed it
    yvex::data::Folder changed; // the listed record with the user's change
    yvex::data::Folder heldNow; // as the server holds it when the change is written
    yvex::data::Folder written; // what the update must carry
};

class RecordChanges : public ::testing::TestWithParam<Case>
{
};

TEST_P(RecordChanges, TakeTheUsersChangeOntoWhatTheServerHolds)
{
    const Case &c = GetParam();
    yvex::data::Folder onto = c.heldNow;
    recordchanges::apply(c.listed, c.changed, onto);
    EXPECT_EQ(onto.DebugString(), c.written.DebugString()) << c.road;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RecordChanges,
    ::testing::Values(
        // A move keeps the name another client gave the folder meanwhile.
        Case{"move after a rename elsewhere", folder(1, "Contracts", "", 5),
             folder(4, "Contracts", "", 5), folder(1, "Contracts-renamed-elsewhere", "", 5),
             folder(4, "Contracts-renamed-elsewhere", "", 5)},
        // A rename keeps the parent another client gave the folder meanwhile: written from the
        // listed record it would put the folder back under its old parent.
        Case{"rename after a move elsewhere", folder(1, "X", "", 5), folder(1, "Y", "", 5),
             folder(9, "X", "", 5), folder(9, "Y", "", 5)},
        // A change of one bit field of the nested descriptor leaves its other fields as they
        // are now.
        Case{"permissions after an audit change elsewhere", folder(1, "X", "", 5),
             folder(1, "X", "", 7),
             [] {
                 auto now = folder(1, "X", "d", 5);
                 now.mutable_folder_security_descriptor()->set_audits(0);
                 return now;
             }(),
             [] {
                 auto written = folder(1, "X", "d", 7);
                 written.mutable_folder_security_descriptor()->set_audits(0);
                 return written;
             }()},
        // A bit set is changed bit by bit: the permission the user granted is added, the one
        // another client withdrew meanwhile stays withdrawn (5 = 0b101, granted 0b010, the server
        // now 0b001: 0b011).
        Case{"a permission granted after another withdrawn elsewhere", folder(1, "X", "", 5),
             folder(1, "X", "", 7), folder(1, "X", "", 1), folder(1, "X", "", 3)},
        // The user withdrew bit 0 (5 to 4) while another client withdrew it too and granted bit 3
        // (12): the server's 12 stands.
        Case{"a bit turned the same way on both sides", folder(1, "X", "", 5),
             folder(1, "X", "", 4), folder(1, "X", "", 12), folder(1, "X", "", 12)},
        // The user's change wins over another client's change of the same field.
        Case{"the same field changed on both sides", folder(1, "X", "", 5),
             folder(1, "Mine", "", 5), folder(1, "Theirs", "", 5), folder(1, "Mine", "", 5)},
        // Nothing changed: the server's record as it stands.
        Case{"no change", folder(1, "X", "", 5), folder(1, "X", "", 5), folder(3, "Z", "q", 1),
             folder(3, "Z", "q", 1)},
        // A field the user cleared is cleared; one the user set is set.
        Case{"a field cleared and one set", folder(1, "X", "old", 5),
             [] {
                 auto changed = folder(1, "X", "old", 5);
                 changed.clear_folder_description_enum();
                 changed.set_folder_properties(4);
                 return changed;
             }(),
             folder(2, "X", "old", 5),
             [] {
                 auto written = folder(2, "X", "old", 5);
                 written.clear_folder_description_enum();
                 written.set_folder_properties(4);
                 return written;
             }()},
        // Present at the default value is not absent: a description the user set to "" is sent
        // empty, properties the user took away (0 before) are left out.
        Case{"a field held at its default cleared and one set to its default",
             [] {
                 auto listed = folder(1, "X", "", 5);
                 listed.clear_folder_description_enum();
                 listed.set_folder_properties(0);
                 return listed;
             }(),
             folder(1, "X", "", 5),
             [] {
                 auto now = folder(2, "X", "", 5);
                 now.clear_folder_description_enum();
                 now.set_folder_properties(0);
                 return now;
             }(),
             folder(2, "X", "", 5)},
        // What the server holds and this client does not know is written as the server sent it,
        // once, whatever the window's copy held: a server that takes the last value of a field
        // must not get the window's stale one.
        Case{"fields this client does not know, with two fields changed",
             withUnknown(folder(1, "X", "", 5), 1), withUnknown(folder(4, "Y", "", 5), 1),
             withUnknown(folder(1, "X", "", 5), 2), withUnknown(folder(4, "Y", "", 5), 2)},
        Case{"fields this client does not know in the nested descriptor",
             withUnknown(folder(1, "X", "", 5), 1, true), [] {
                 auto changed = withUnknown(folder(1, "X", "", 5), 1, true);
                 changed.mutable_folder_security_descriptor()->set_expiration_date("2031-03-01");
                 return changed;
             }(),
             withUnknown(folder(1, "X", "", 5), 2, true), [] {
                 auto written = withUnknown(folder(1, "X", "", 5), 2, true);
                 written.mutable_folder_security_descriptor()->set_expiration_date("2031-03-01");
                 return written;
             }()}));

TEST(RecordChangesOfOtherRecords, NestedRecordsAndOtherTypesFollowTheSameRule)
{
    // A message whose permissions the user changed in a list, while its author changed the
    // subject and the body in an editor.
    yvex::data::Message listed;
    listed.set_message_id(5);
    listed.set_message_subject("Plan");
    listed.set_message_body("<p>draft</p>");
    listed.mutable_message_security_descriptor()->set_permissions(1);
    listed.mutable_message_sender()->set_user_id(2);
    yvex::data::Message changed = listed;
    changed.mutable_message_security_descriptor()->set_permissions(3);
    yvex::data::Message heldNow = listed;
    heldNow.set_message_subject("Plan B");
    heldNow.set_message_body("<p>final</p>");
    recordchanges::apply(listed, changed, heldNow);
    EXPECT_EQ(heldNow.message_subject(), "Plan B");
    EXPECT_EQ(heldNow.message_body(), "<p>final</p>");
    EXPECT_EQ(heldNow.message_security_descriptor().permissions(), 3);
    EXPECT_EQ(heldNow.message_sender().user_id(), 2);

    // A group whose description alone the user changed keeps the name given elsewhere.
    yvex::data::UserGroup group;
    group.set_user_group_group_id(4);
    group.set_user_group_name("Book club");
    group.set_user_group_description("");
    yvex::data::UserGroup described = group;
    described.set_user_group_description("Thursdays");
    yvex::data::UserGroup groupNow = group;
    groupNow.set_user_group_name("Reading circle");
    recordchanges::apply(group, described, groupNow);
    EXPECT_EQ(groupNow.user_group_name(), "Reading circle");
    EXPECT_EQ(groupNow.user_group_description(), "Thursdays");

    // A nested record that the server's copy lacks is taken whole from the change.
    yvex::data::Document document;
    document.set_document_name("A");
    document.mutable_document_security_descriptor()->set_permissions(1);
    yvex::data::Document changedDocument = document;
    changedDocument.mutable_document_security_descriptor()->set_permissions(2);
    yvex::data::Document documentNow;
    documentNow.set_document_name("B");
    recordchanges::apply(document, changedDocument, documentNow);
    EXPECT_EQ(documentNow.document_name(), "B");
    EXPECT_EQ(documentNow.document_security_descriptor().permissions(), 2);
}

} // namespace
