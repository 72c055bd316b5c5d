// The wire form of the yvex.data messages as the server and the loopback peer see it: which
// fields are written for each presence kind, the tags of the unusual field numbers, packed
// lists, shared oneofs, UTF-8 checks and unknown fields.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/stubs/logging.h>

#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "dictionary3.pb.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "documentkeys3.pb.h"
#include "documentwebpage3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "message3.pb.h"
#include "openfolderkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "sqldiagrec3.pb.h"
#include "usergroupuser3.pb.h"

namespace {

namespace data = yvex::data;
using google::protobuf::Message;

// "C0 3E 00" <-> the three bytes.
std::string bytes(const std::string &hex)
{
    // Steps by three, two digits plus a separator, so the text needs exactly one character between
    // bytes. The test i + 1 < size lets the last pair go without a separator: "C0 3E 00" has 8
    // characters and is read at 0, 3 and 6. Empty text gives empty bytes, and a pair that does not
    // start with a hex digit makes std::stoi throw.
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Upper case, single spaces and no trailing space, so that the result can be compared as text with
// the byte strings written in the tests.
std::string hex(const std::string &raw)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned char because a plain char may be signed: FF would then be
    // -1, and c >> 4 would index before the start of digits.
    for (const unsigned char c : raw) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// One row of the table: a message to build and the bytes it must have on the wire. The bytes serve
// in both directions, as the expected output and as the input of the read-back.
struct WireCase
{
    // Shown by SCOPED_TRACE with a failure, which is what tells the rows apart in one shared loop.
    const char *what;
    // Returns a newly built message through the base class, so that rows of different message
    // types fit one vector.
    std::function<std::unique_ptr<Message>()> build;
    const char *expected;
};

// Turns a function that fills a T into a builder for the table. T has to be named at the call,
// since it cannot be deduced from a lambda; the auto parameter of the lambdas in the rows then
// becomes T.
template <typename T> std::function<std::unique_ptr<Message>()> make(std::function<void(T &)> fill)
{
    // fill is captured by value because the builder outlives this call: it stays in the table and
    // runs when the test reaches its row.
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        return std::unique_ptr<Message>(std::move(message));
    };
}

// Each expected string must be in the form the serializer itself writes, with fields in number
// order and lists packed, because the test also parses it and expects the same bytes back. Input
// in another form belongs in a test of its own.
const std::vector<WireCase> &wireCases()
{
    static const std::vector<WireCase> cases = {
        {"oneof integers set to 0 are written", make<data::DeleteDocumentKeyRequest>([](auto &m) {
             // A tag is the field number times 8 plus the wire type, as a varint with the low
             // seven bits first. Field 1000 with wire type 0 is 8000 = 62 * 128 + 64, which gives
             // C0 3E; field 1010 gives 90 3F.
             m.set_document_key_document_id(0);
             m.set_document_key_user_id(0);
         }),
         "C0 3E 00 90 3F 00"},
        {"oneof integers are zigzag varints", make<data::DeleteDocumentKeyRequest>([](auto &m) {
             // Zigzag maps n >= 0 to 2n and n < 0 to -2n - 1, so 7 becomes 0E and -1 becomes 01.
             // As a plain int32 or int64, -1 would take ten bytes.
             m.set_document_key_document_id(7);
             m.set_document_key_user_id(-1);
         }),
         "C0 3E 0E 90 3F 01"},
        {"a message with nothing set is empty", make<data::DeleteDocumentKeyRequest>([](auto &) {}),
         ""},
        {"unset oneof members write nothing", make<data::DeleteDocumentWebpageRequest>([](auto &m) {
             m.set_document_webpage_document_id(5);
         }),
         "C0 3E 0A"},
        {"a set bool false is written",
         make<data::Message>([](auto &m) { m.set_message_user_is_recipient(false); }), "A0 47 00"},
        {"a record's zero property is written",
         make<data::Dictionary>([](auto &m) { m.set_dictionary_access(0); }), "80 41 00"},
        {"an empty oneof text is written with length 0",
         make<data::UserGroupUser>([](auto &m) { m.set_user_group_user_description(""); }),
         "E2 3F 00"},
        {"plain zero and empty texts are not written", make<data::SQLDiagRec>([](auto &m) {
             // These fields have no presence: a value equal to the default cannot be told from one
             // never set, so calling the setter leaves no trace on the wire.
             m.set_sqlc(0);
             m.set_sqls("");
             m.set_sqlm("");
         }),
         ""},
        {"plain false flags are not written", make<data::SelectGroupKeyRequest>([](auto &m) {
             m.set_exclude_session_user_id(false);
             m.set_exclude_guest_user_id(false);
         }),
         ""},
        {"a plain true flag is written",
         make<data::SelectGroupKeyRequest>([](auto &m) { m.set_exclude_session_user_id(true); }),
         "B0 40 01"},
        {"an empty sub-message made current is written with length 0",
         make<data::InsertFolderRequest>([](auto &m) { m.mutable_folder(); }), "C2 3E 00"},
        {"an empty record inside a key is written",
         make<data::DocumentKey>([](auto &m) { m.mutable_document_key_document(); }), "C2 3E 00"},
        {"status reply: return code 0 and no lists write nothing",
         make<data::DeleteFolderReply>([](auto &m) { m.set_return_code(0); }), ""},
        {"status reply: return code and packed keys", make<data::DeleteFolderReply>([](auto &m) {
             // Return code 1 is zigzag 02 under field 1010. The keys share one tag, E2 3F (field
             // 1020, wire type 2), then the length 02 and the elements 3 as 06 and -2 as 03.
             m.set_return_code(1);
             m.add_ckey(3);
             m.add_ckey(-2);
         }),
         "90 3F 02 E2 3F 02 06 03"},
        {"status reply: a present empty diagnostic record",
         make<data::DeleteFolderReply>([](auto &m) { m.mutable_sql_diag_rec(); }), "C2 3E 00"},
        {"packed list -1, 1", make<data::DeleteFolderReply>([](auto &m) {
             m.add_ckey(-1);
             m.add_ckey(1);
         }),
         "E2 3F 02 01 02"},
        {"packed exclusion list",
         make<data::SelectDocumentRequest>([](auto &m) { m.add_exclude_document_id(1); }),
         "C2 43 01 02"},
        {"a list holding one empty text writes one empty element",
         make<data::SelectMessageRequest>([](auto &m) { m.add_message_from_equal(""); }),
         "C2 43 00"},
        {"new id present and return code absent", make<data::InsertDocumentReply>([](auto &m) {
             // Both are set to 0, but only the id tracks presence, so the reader can tell a new id
             // of 0 from no id at all.
             m.set_document_id(0);
             m.set_return_code(0);
         }),
         "90 3F 00"},
        {"a reply without field 1010", make<data::InsertDocumentKeyReply>([](auto &m) {
             // Here the return code is field 1020 (E0 3F) and the key list 1030 (B2 40), unlike
             // DeleteFolderReply, which has them at 1010 and 1020.
             m.set_return_code(1);
             m.add_ckey(1);
         }),
         "E0 3F 02 B2 40 01 02"},
        {"shared oneof: the member set last is written",
         make<data::SelectFolderRequest>([](auto &m) {
             // Setting folder_parent_id clears folder_id, as both are in one oneof. Only field
             // 1020 remains, with 7 as zigzag 0E.
             m.set_folder_id(5);
             m.set_folder_parent_id(7);
         }),
         "E0 3F 0E"},
        {"the optional name is written when empty",
         make<data::SelectFolderKeyRequest>([](auto &m) { m.set_folder_key_folder_name(""); }),
         "82 41 00"},
        {"field 10 of DocumentKeys has a one-byte tag",
         make<data::DocumentKeys>([](auto &m) { m.add_document_key(); }), "52 00"},
        {"field 10 of OpenFolderKeyRequest has a one-byte tag",
         make<data::OpenFolderKeyRequest>([](auto &m) { m.add_folder_key(); }), "52 00"},
        {"the recipient at 1135 lies between sender and recipient flag",
         make<data::Message>([](auto &m) {
             // Set in an order other than that of the numbers, to show that the output follows the
             // field numbers 1130, 1135 and 1140 and not the calls.
             m.set_message_user_is_recipient(true);
             m.mutable_message_recipient();
             m.mutable_message_sender();
         }),
         "D2 46 00 FA 46 00 A0 47 01"},
        {"the signed-in user at 1170", make<data::AuthenticateUserReply>([](auto &m) {
             m.mutable_user();
             m.set_session_id(0);
         }),
         "A0 42 00 92 49 00"},
        {"logical AND is written", make<data::SelectDocumentRequest>([](auto &m) {
             // LOGICAL_AND has the value 0 and is written all the same, because the field tracks
             // presence; a request that never set it writes nothing here.
             m.set_logical_operator(data::SelectDocumentRequest::LOGICAL_AND);
         }),
         "A0 42 00"},
        {"a negative enum value is sign-extended to ten bytes",
         make<data::SelectDocumentRequest>([](auto &m) {
             // Enums are not zigzag encoded. The value is widened to 64 bits, and at seven bits a
             // byte that takes nine bytes of FF and a last 01 for the remaining bit.
             m.set_logical_operator(static_cast<data::SelectDocumentRequest::operator_>(-1));
         }),
         "A0 42 FF FF FF FF FF FF FF FF FF 01"},
        {"a message writes its record, then recipients, then attachments",
         make<data::InsertMessageRequest>([](auto &m) {
             // Filled in reverse: the record is field 1000, the users 1010 and the documents 1020,
             // and the output comes in that order.
             m.add_message_document();
             m.add_message_user();
             m.mutable_message();
         }),
         "C2 3E 00 92 3F 00 E2 3F 00"},
    };
    return cases;
}

TEST(SchemaWire, EncodesAndReadsBackTheTable)
{
    for (const WireCase &wireCase : wireCases()) {
        SCOPED_TRACE(wireCase.what);
        const std::unique_ptr<Message> message = wireCase.build();
        std::string written;
        // An ASSERT leaves the whole test, so the rows after a failed one are not run; the EXPECT
        // comparisons let the loop go on.
        ASSERT_TRUE(message->SerializeToString(&written));
        EXPECT_EQ(hex(written), wireCase.expected);

        // New() makes an empty message of the same concrete type, which the loop knows only as
        // Message. The caller owns the result, hence the unique_ptr.
        std::unique_ptr<Message> read(message->New());
        // Parses the expected bytes rather than those just written, so that a mistake in writing
        // cannot hide one in reading.
        ASSERT_TRUE(read->ParseFromString(bytes(wireCase.expected)));
        EXPECT_EQ(hex(read->SerializeAsString()), wireCase.expected);
    }
}

TEST(SchemaWire, PresenceSurvivesParsing)
{
    data::DeleteDocumentKeyRequest zeros;
    ASSERT_TRUE(zeros.ParseFromString(bytes("C0 3E 00")));
    EXPECT_TRUE(zeros.has_document_key_document_id());
    // Each of these fields sits in a oneof of its own, which gives it a case accessor besides
    // has_; the two must agree after parsing.
    EXPECT_EQ(zeros.document_key_document_id_enum_case(),
              data::DeleteDocumentKeyRequest::kDocumentKeyDocumentId);
    EXPECT_FALSE(zeros.has_document_key_user_id());
    EXPECT_EQ(zeros.document_key_user_id_enum_case(),
              data::DeleteDocumentKeyRequest::DOCUMENT_KEY_USER_ID_ENUM_NOT_SET);

    data::DocumentKey key;
    ASSERT_TRUE(key.ParseFromString(bytes("C2 3E 00")));
    EXPECT_TRUE(key.has_document_key_document());
    EXPECT_FALSE(key.has_document_key_user());
    // Reading an unset sub-message yields the shared default instance and not null, so only has_
    // tells whether a record was received.
    EXPECT_EQ(&key.document_key_user(), &data::User::default_instance());

    // An empty body reads as a status reply with nothing set.
    data::DeleteFolderReply empty;
    ASSERT_TRUE(empty.ParseFromString(std::string()));
    EXPECT_FALSE(empty.has_sql_diag_rec());
    EXPECT_EQ(empty.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(empty.return_code(), 0);

    data::SelectFolderKeyRequest named;
    named.set_folder_key_folder_name("");
    EXPECT_TRUE(named.has_folder_key_folder_name());
    // Clearing removes the presence as well as the text, whereas setting "" keeps the field and
    // would write 82 41 00.
    named.clear_folder_key_folder_name();
    EXPECT_FALSE(named.has_folder_key_folder_name());
    EXPECT_EQ(named.SerializeAsString(), "");
}

TEST(SchemaWire, SharedOneofsHoldOneMember)
{
    data::SelectDocumentRequest document;
    document.set_document_id(4);
    document.set_document_folder_id(9);
    EXPECT_FALSE(document.has_document_id());
    // The case values of a oneof are the field numbers of its members, and 0 when none is set, so
    // they can be compared with plain numbers.
    EXPECT_EQ(document.id_enum_case(), 1020);

    data::SelectFolderRequest folder;
    folder.set_folder_user_id(3);
    folder.set_folder_id(1);
    folder.set_folder_parent_id(2);
    EXPECT_EQ(folder.id_folder_id_parent_id_enum_case(), 1020);
    EXPECT_FALSE(folder.has_folder_id());
    // folder_user_id is outside the shared oneof, so the two ids set after it leave it alone.
    EXPECT_EQ(folder.folder_user_id(), 3);

    data::SelectUserGroupRequest group;
    group.set_user_group_user_id(1);
    // A member set to 0 still takes over the oneof: user id 1 is dropped and the group id is
    // written as 00.
    group.set_user_group_group_id(0);
    EXPECT_EQ(group.id_enum_case(), 1000);
    EXPECT_EQ(hex(group.SerializeAsString()), "C0 3E 00");

    // Both members on the wire: the later one wins.
    data::SelectUserRequest user;
    ASSERT_TRUE(user.ParseFromString(bytes("C0 3E 02 90 3F 04")));
    EXPECT_EQ(user.id_enum_case(), 1010);
    EXPECT_EQ(user.user_group_id(), 2);
    EXPECT_FALSE(user.has_user_id());
}

TEST(SchemaWire, ListsAcceptUnpackedElements)
{
    data::DeleteFolderReply reply;
    // Three pieces of field 1020: a single element 06 (3), a packed run of one byte 02 (1), and a
    // single element 03 (-2). The parser takes both forms and appends in the order of arrival.
    ASSERT_TRUE(reply.ParseFromString(bytes("E0 3F 06 E2 3F 01 02 E0 3F 03")));
    ASSERT_EQ(reply.ckey_size(), 3);
    EXPECT_EQ(reply.ckey(0), 3);
    EXPECT_EQ(reply.ckey(1), 1);
    EXPECT_EQ(reply.ckey(2), -2);

    // Records of two lists interleaved keep their order within each list.
    data::InsertMessageRequest request;
    // A user holding 02 in its field 1000, an empty document, then a user holding 04. Writing the
    // request again groups the users ahead of the document, so the bytes differ from the input.
    ASSERT_TRUE(request.ParseFromString(bytes("92 3F 03 C0 3E 02 E2 3F 00 92 3F 03 C0 3E 04")));
    ASSERT_EQ(request.message_user_size(), 2);
    EXPECT_EQ(request.message_document_size(), 1);
    EXPECT_EQ(hex(request.SerializeAsString()), "92 3F 03 C0 3E 02 92 3F 03 C0 3E 04 E2 3F 00");
}

TEST(SchemaWire, OpenEnumKeepsUnknownValues)
{
    data::SelectMessageRequest request;
    // Field 1070 with the value 7, which the enum does not define. Proto3 enums are open, so the
    // number is stored in the field itself and not among the unknown fields. It reads as 7, not
    // zigzag -4.
    ASSERT_TRUE(request.ParseFromString(bytes("F0 42 07")));
    EXPECT_EQ(request.logical_operator(), 7);
    EXPECT_EQ(hex(request.SerializeAsString()), "F0 42 07");
}

TEST(SchemaWire, UnknownFieldsAreKeptAndWrittenLast)
{
    // Field 5000 (varint 1) ahead of document_id 7.
    data::DeleteDocumentRequest request;
    ASSERT_TRUE(request.ParseFromString(bytes("C0 B8 02 01 C0 3E 0E")));
    EXPECT_EQ(request.document_id(), 7);
    EXPECT_EQ(hex(request.SerializeAsString()), "C0 3E 0E C0 B8 02 01");
    // The copy constructor has to take over the unknown fields too; otherwise a copied message
    // would lose them without notice.
    const data::DeleteDocumentRequest copy(request);
    EXPECT_EQ(hex(copy.SerializeAsString()), "C0 3E 0E C0 B8 02 01");

    // Field 1010 is no field of this reply: it does not set return_code and travels on.
    data::InsertDocumentKeyReply reply;
    ASSERT_TRUE(reply.ParseFromString(bytes("90 3F 02 E0 3F 04")));
    EXPECT_EQ(reply.return_code(), 2);
    // Known fields are written first, so 1010 now follows 1020 although its number is lower.
    EXPECT_EQ(hex(reply.SerializeAsString()), "E0 3F 04 90 3F 02");
}

TEST(SchemaWire, TextMustBeUtf8ButBytesNeedNot)
{
    data::Document document;
    // Field 1030 is a string and FF never occurs in UTF-8, so the parse fails. The URL hash below
    // is a bytes field and takes the same byte as it is.
    EXPECT_FALSE(document.ParseFromString(bytes("B2 40 01 FF")));
    data::DocumentWebpage webpage;
    ASSERT_TRUE(webpage.ParseFromString(bytes("E2 3F 01 FF")));
    EXPECT_EQ(webpage.document_webpage_url_hash(), "\xFF");
    // An embedded record with bad text fails the whole reply.
    data::SelectDocumentReply reply;
    EXPECT_FALSE(reply.ParseFromString(bytes("92 3F 04 B2 40 01 FF")));
    // Other malformed input: truncated tag, length past the end, tag 0.
    for (const char *malformed : {"C0", "C2 3E 05 00", "00 00"})
        EXPECT_FALSE(document.ParseFromString(bytes(malformed))) << malformed;

    // Bad text being written is logged under the field's full name and written unchanged.
    static std::string logged;
    // The log handler is a plain function pointer, so the lambda cannot capture and needs a static
    // string to write to. A static keeps its text when the test is repeated in one process, hence
    // the clear.
    logged.clear();
    // The handler is global to the process; the previous one is put back before the checks, so
    // that later tests log as before.
    const auto previous =
        google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char *, int,
                                           const std::string &text) { logged += text; });
    // The failed parses above may have left fields behind, and the exact comparison below needs a
    // document that holds nothing but the name.
    document.Clear();
    document.set_document_name("\xFF");
    std::string written;
    EXPECT_TRUE(document.SerializeToString(&written));
    google::protobuf::SetLogHandler(previous);
    EXPECT_EQ(hex(written), "B2 40 01 FF");
    EXPECT_NE(logged.find("yvex.data.Document.document_name"), std::string::npos) << logged;
}

TEST(SchemaWire, CopyingOrMovingOntoItselfChangesNothing)
{
    data::Message message;
    message.set_message_id(12);
    message.set_message_subject("RE: plan");
    message.mutable_message_sender()->set_user_id(3);
    // MergeFromString adds to what is already set, where ParseFromString would clear it first. The
    // unknown field 5000 is there so that the steps below must preserve unknown data as well.
    ASSERT_TRUE(message.MergeFromString(bytes("C0 B8 02 01")));
    const std::string before = message.SerializeAsString();

    // A copy clears the target before merging the source, so without a check for the same object
    // this would empty the message.
    message.CopyFrom(message);
    EXPECT_EQ(message.SerializeAsString(), before);
    // The reference avoids writing message = std::move(message) directly, which compilers warn
    // about.
    data::Message &alias = message;
    message = std::move(alias);
    EXPECT_EQ(message.SerializeAsString(), before);
    message.Swap(&message);
    EXPECT_EQ(message.SerializeAsString(), before);

    // From here on message is moved from and its content is not to be relied on; only moved is
    // read.
    data::Message moved(std::move(message));
    EXPECT_EQ(moved.SerializeAsString(), before);
}

} // namespace
