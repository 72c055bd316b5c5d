// Census of the yvex.data schema as compiled into the program: every file, message, field,
// oneof, enum and import, checked against the schema's conventions and totals. Most wrong field
// numbers, types, presences or imports change one of these figures; two fields of one type that
// trade their numbers change none, which is why schemafieldstest.cpp holds every field to the
// tables agreed with the server.

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>

#include <gtest/gtest.h>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// How a field is declared, reduced to one kind per field. The enumerator order is the index into
// the names in PrintTo and the key order of the maps in PresenceKinds.
enum class Presence
{
    OwnOneof,
    SharedOneof,
    Plain,
    Repeated,
    Optional
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Presence. Without it a failed comparison of the kind maps would print raw bytes instead of
// words.
void PrintTo(Presence presence, std::ostream *out)
{
    // Indexed by the enumerator's value: a new kind needs its word at the same position, or the
    // lookup reads the wrong entry or past the end.
    static const char *const names[] = {"own oneof", "shared oneof", "plain", "repeated",
                                        "optional"};
    *out << names[static_cast<int>(presence)];
}

// Sorts a field into exactly one kind; the first test that matches decides, so the counts in
// PresenceKinds add up to the number of fields.
Presence presenceOf(const FieldDescriptor *field)
{
    if (field->is_repeated())
        return Presence::Repeated;
    // Proto3 wraps an optional field in a synthetic oneof, which real_containing_oneof() does not
    // report. Without this test such a field would be counted as Plain.
    if (field->has_optional_keyword())
        return Presence::Optional;
    // A oneof with a single member is how this schema gives a lone field presence; two or more
    // members make real alternatives.
    if (const auto *oneof = field->real_containing_oneof())
        return oneof->field_count() == 1 ? Presence::OwnOneof : Presence::SharedOneof;
    // Plain covers singular message fields too, although protobuf tracks presence for those
    // without any oneof.
    return Presence::Plain;
}

// Gives the schema-language word for the types the census expects.
std::string typeWord(const FieldDescriptor *field)
{
    switch (field->type()) {
    case FieldDescriptor::TYPE_SINT32:
        return "sint32";
    case FieldDescriptor::TYPE_STRING:
        return "string";
    case FieldDescriptor::TYPE_MESSAGE:
        return "message";
    case FieldDescriptor::TYPE_BOOL:
        return "bool";
    case FieldDescriptor::TYPE_BYTES:
        return "bytes";
    case FieldDescriptor::TYPE_ENUM:
        return "enum";
    // An unexpected type gets a key of its own, such as "other:int64", so it shows up by name in
    // the failed map comparison of FieldsByType.
    default:
        return std::string("other:") + field->type_name();
    }
}

std::string lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Keeps declaration order and does not sort, so FieldNumbers also fails when fields are declared
// out of numeric order.
std::vector<int> numbersOf(const Descriptor *message)
{
    std::vector<int> numbers;
    for (int i = 0; i < message->field_count(); ++i)
        numbers.push_back(message->field(i)->number());
    return numbers;
}

// Numbers from `first` rising by 10, `count` of them.
std::vector<int> steps(int first, int count)
{
    std::vector<int> numbers;
    // steps(1000, 3) gives 1000, 1010, 1020; a count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i)
        numbers.push_back(first + 10 * i);
    return numbers;
}

// The head is taken by value, so the caller's list stays unchanged and calls can be nested.
std::vector<int> join(std::vector<int> head, const std::vector<int> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The schema files of package yvex.data known to the generated pool. The test links the whole
// schema library, so every file compiled into it has registered itself.
class SchemaCensus : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite and fills s_files, which the other helpers and
    // the tests read.
    static void SetUpTestSuite()
    {
        std::vector<std::string> names;
        // The database lists the registered files by name without building them; the descriptors
        // are built by the pool when FindFileByName asks for each one.
        ASSERT_TRUE(DescriptorPool::internal_generated_database()->FindAllFileNames(&names));
        for (const std::string &name : names) {
            const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(name);
            ASSERT_NE(file, nullptr) << name;
            // The match is exact, so protobuf's own descriptor.proto, in package google.protobuf,
            // stays out of the census.
            if (file->package() == "yvex.data")
                s_files.push_back(file);
        }
    }

    // Collects top-level messages only. That is complete as long as
    // FilesHoldOneMessageEachAndNothingElse finds no nested types, which also rules out map
    // fields, since each of those generates a nested entry type.
    static std::vector<const Descriptor *> messages()
    {
        std::vector<const Descriptor *> result;
        for (const FileDescriptor *file : s_files)
            for (int i = 0; i < file->message_type_count(); ++i)
                result.push_back(file->message_type(i));
        return result;
    }

    // Fields come grouped by message and in declaration order; PresenceKinds relies on this when
    // it compares lists of field names.
    static std::vector<const FieldDescriptor *> fields()
    {
        std::vector<const FieldDescriptor *> result;
        for (const Descriptor *message : messages())
            for (int i = 0; i < message->field_count(); ++i)
                result.push_back(message->field(i));
        return result;
    }

    // Takes the name without its package and returns null when the pool has no such message.
    static const Descriptor *message(const std::string &name)
    {
        return DescriptorPool::generated_pool()->FindMessageTypeByName("yvex.data." + name);
    }

    // The descriptors belong to the generated pool, which lives as long as the process, so these
    // pointers are neither freed nor outdated between tests.
    static inline std::vector<const FileDescriptor *> s_files;
};

// Fixes the shape of the files that the other tests build on: one top-level message per file, no
// nested messages, and no options on files, messages, fields or oneofs.
TEST_F(SchemaCensus, FilesHoldOneMessageEachAndNothingElse)
{
    // A file added to or removed from the schema changes this total and also the sum of the import
    // histogram: 30 + 76 + 21 + 3 = 130.
    ASSERT_EQ(s_files.size(), 130u);
    const std::regex upperCamel("[A-Z][A-Za-z0-9]*");
    // Accepts document_webpage_url_hash, but no capitals, doubled underscores, or underscores at
    // either end.
    const std::regex lowerSnake("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const FileDescriptor *file : s_files) {
        SCOPED_TRACE(file->name());
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
        // Fatal, unlike the checks around it, because message_type(0) below is only valid when the
        // file has a message.
        ASSERT_EQ(file->message_type_count(), 1);
        EXPECT_EQ(file->enum_type_count(), 0);
        EXPECT_EQ(file->service_count(), 0);
        EXPECT_EQ(file->extension_count(), 0);
        EXPECT_EQ(file->public_dependency_count(), 0);
        EXPECT_EQ(file->weak_dependency_count(), 0);
        // A serialized size of zero means that no option is set at all, so a single added one,
        // such as deprecated, fails here.
        EXPECT_EQ(file->options().ByteSizeLong(), 0u);

        const Descriptor *message = file->message_type(0);
        // The message DocumentKeys, for example, must be in documentkeys3.proto.
        EXPECT_EQ(file->name(), lower(message->name()) + "3.proto");
        EXPECT_TRUE(std::regex_match(message->name(), upperCamel));
        EXPECT_EQ(message->nested_type_count(), 0);
        EXPECT_EQ(message->extension_count(), 0);
        EXPECT_EQ(message->extension_range_count(), 0);
        EXPECT_EQ(message->options().ByteSizeLong(), 0u);
        for (int i = 0; i < message->field_count(); ++i) {
            const FieldDescriptor *field = message->field(i);
            EXPECT_TRUE(std::regex_match(field->name(), lowerSnake)) << field->full_name();
            EXPECT_EQ(field->options().ByteSizeLong(), 0u) << field->full_name();
            EXPECT_FALSE(field->has_json_name()) << field->full_name();
        }
        // oneof_decl_count() includes the synthetic oneof of an optional field, so that one is
        // checked as well.
        for (int i = 0; i < message->oneof_decl_count(); ++i)
            EXPECT_EQ(message->oneof_decl(i)->options().ByteSizeLong(), 0u);
    }
}

TEST_F(SchemaCensus, FieldsByType)
{
    std::map<std::string, int> byType;
    for (const FieldDescriptor *field : fields())
        ++byType[typeWord(field)];
    // The six counts add up to the 529 fields checked below, so a new field means changing its
    // type's count, the total and one of the counts in PresenceKinds.
    const std::map<std::string, int> expected = {{"sint32", 223}, {"string", 142}, {"message", 131},
                                                 {"bool", 25},    {"bytes", 4},    {"enum", 4}};
    EXPECT_EQ(byType, expected);
    EXPECT_EQ(fields().size(), 529u);

    // Message-typed fields name records of the package; bytes hold only the session key text and
    // the web-page address digest.
    for (const FieldDescriptor *field : fields()) {
        if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
            EXPECT_EQ(field->message_type()->file()->package(), "yvex.data") << field->full_name();
        }
        if (field->type() == FieldDescriptor::TYPE_BYTES) {
            EXPECT_TRUE(field->name() == "session_crypto_ekey" ||
                        field->name() == "document_webpage_url_hash")
                << field->full_name();
        }
    }
}

// Counts the kinds of presence and checks the oneof naming rules: a lone field folder_id would
// need the oneof folder_id_enum, while shared oneofs and optional fields are listed by name.
TEST_F(SchemaCensus, PresenceKinds)
{
    std::map<Presence, int> byKind;
    std::map<std::string, std::vector<std::string>> shared;
    std::vector<std::string> optional;
    for (const FieldDescriptor *field : fields()) {
        const Presence presence = presenceOf(field);
        ++byKind[presence];
        if (presence == Presence::OwnOneof) {
            EXPECT_EQ(field->containing_oneof()->name(), field->name() + "_enum")
                << field->full_name();
        }
        // Keyed by the oneof's full name, which includes the message, so the id_enum oneofs of
        // different messages stay apart.
        if (presence == Presence::SharedOneof)
            shared[field->containing_oneof()->full_name()].push_back(field->name());
        if (presence == Presence::Optional) {
            optional.push_back(field->full_name());
            // For a proto3 optional field containing_oneof() returns the synthetic oneof, which
            // the compiler names with a leading underscore, here _folder_key_folder_name.
            EXPECT_TRUE(field->containing_oneof()->is_synthetic());
            EXPECT_EQ(field->containing_oneof()->name(), "_" + field->name());
        }
    }
    // The counts add up to 529, the same total as in FieldsByType. The nine shared fields are the
    // 3 + 2 + 2 + 2 names listed below.
    const std::map<Presence, int> expected = {{Presence::OwnOneof, 247},
                                              {Presence::SharedOneof, 9},
                                              {Presence::Plain, 114},
                                              {Presence::Repeated, 158},
                                              {Presence::Optional, 1}};
    EXPECT_EQ(byKind, expected);

    const std::map<std::string, std::vector<std::string>> expectedShared = {
        {"yvex.data.SelectDocumentRequest.id_enum",
         {"document_id", "document_user_id", "document_folder_id"}},
        {"yvex.data.SelectFolderRequest.id_folder_id_parent_id_enum",
         {"folder_id", "folder_parent_id"}},
        {"yvex.data.SelectUserGroupRequest.id_enum", {"user_group_group_id", "user_group_user_id"}},
        {"yvex.data.SelectUserRequest.id_enum", {"user_id", "user_group_id"}},
    };
    EXPECT_EQ(shared, expectedShared);
    EXPECT_EQ(optional,
              std::vector<std::string>{"yvex.data.SelectFolderKeyRequest.folder_key_folder_name"});
}

// Compares each file's imports with the files its message fields refer to, so an unused import
// fails.
TEST_F(SchemaCensus, ImportsAreExactlyTheFieldTypes)
{
    std::map<int, int> histogram;
    for (const FileDescriptor *file : s_files) {
        std::set<std::string> imported;
        for (int i = 0; i < file->dependency_count(); ++i)
            imported.insert(file->dependency(i)->name());
        std::set<std::string> used;
        const Descriptor *message = file->message_type(0);
        // message_type() is null for scalar and enum fields, which therefore ask for no import;
        // the enums are nested in the messages that use them.
        for (int i = 0; i < message->field_count(); ++i)
            if (const Descriptor *type = message->field(i)->message_type())
                used.insert(type->file()->name());
        EXPECT_EQ(imported, used) << file->name();
        // The set hides a repeated import, so its size is compared with the raw count.
        EXPECT_EQ(imported.size(), static_cast<size_t>(file->dependency_count())) << file->name();
        ++histogram[file->dependency_count()];
    }
    // The histogram stands for 76 + 2 * 21 + 3 * 3 = 127 imports against 131 message fields: four
    // fields reuse a type their file already imports.
    const std::map<int, int> expected = {{0, 30}, {1, 76}, {2, 21}, {3, 3}};
    EXPECT_EQ(histogram, expected);
}

// Numbers start at 1000 and rise by 10 unless the message is in the exceptions table. A rule gets
// the field count and returns the full list expected, so gaps and order are checked together.
TEST_F(SchemaCensus, FieldNumbers)
{
    using Rule = std::function<std::vector<int>(int count)>;
    // The inner lambda copies first, since the rule is called long after from() has returned.
    const auto from = [](int first) {
        return Rule([first](int count) { return steps(first, count); });
    };
    // Ignores the count, so the list also fixes how many fields the message has.
    const auto fixed = [](std::vector<int> numbers) {
        return Rule([numbers](int) { return numbers; });
    };
    // Skips 1010: four fields give 1000, 1020, 1030, 1040.
    const Rule gapAt1010 = [](int count) { return join({1000}, steps(1020, count - 1)); };
    // The joined lists read as follows: AuthenticateUserReply has 1000 to 1060 and then 1170;
    // Message has 1000 to 1130, then 1135 squeezed in, then 1140 to 1220, which makes 24 fields.
    const std::map<std::string, Rule> exceptions = {
        {"DocumentKeys", fixed({10})},
        {"OpenFolderKeyRequest", fixed({10})},
        {"AuthenticateUserReply", fixed(join(steps(1000, 7), {1170}))},
        {"Message", fixed(join(join(steps(1000, 14), {1135}), steps(1140, 9)))},
        {"InsertDocumentKeyReply", gapAt1010},
        {"SelectDocumentWebpageRequest", gapAt1010},
        {"SelectMessageRequest", from(1010)},
        {"SelectMessageReply", from(1010)},
        {"SelectMessageFolderRequest", from(1010)},
        {"SelectMessageFolderReply", from(1010)},
    };
    // Catches an entry whose message was renamed or removed; the loop below looks up by message
    // name and would never notice a stale one.
    for (const auto &[name, rule] : exceptions)
        ASSERT_NE(message(name), nullptr) << name;
    for (const Descriptor *message : messages()) {
        const auto exception = exceptions.find(message->name());
        // The conditional yields a temporary Rule in either case, and binding it to a const
        // reference keeps it alive until the end of the iteration.
        const Rule &rule = exception == exceptions.end() ? from(1000) : exception->second;
        EXPECT_EQ(numbersOf(message), rule(message->field_count())) << message->full_name();
    }
}

// Checks the replies in three ways: which messages have the bare status shape, how each reply
// begins, and how replies and requests pair up by name.
TEST_F(SchemaCensus, Replies)
{
    const std::set<std::string> expectedStatus = {
        "DeleteDocumentKeyReply",     "DeleteDocumentReply",        "DeleteDocumentWebpageReply",
        "DeleteFolderReply",          "DeleteMessageDocumentReply", "DeleteMessageFolderReply",
        "DeleteMessageReply",         "DeleteMessageUserReply",     "DeleteUserGroupReply",
        "DeleteUserGroupUserReply",   "InsertFolderKeyReply",       "InsertMessageDocumentReply",
        "InsertUserGroupUserReply",   "UpdateDocumentKeyReply",     "UpdateDocumentReply",
        "UpdateDocumentWebpageReply", "UpdateFolderKeyReply",       "UpdateFolderReply",
        "UpdateMessageFolderReply",   "UpdateMessageReply",         "UpdateMessageUserReply",
        "UpdateUserGroupReply",       "UpdateUserGroupUserReply"};
    const auto isStatusReply = [](const Descriptor *message) {
        // The type argument is a message name for message fields and a typeWord() word for the
        // others, so one helper serves both.
        const auto is = [message](int i, const char *name, int number, const char *type,
                                  Presence presence) {
            const FieldDescriptor *field = message->field(i);
            return field->name() == name && field->number() == number &&
                   presence == presenceOf(field) &&
                   (field->message_type() ? field->message_type()->name() : typeWord(field)) ==
                       type;
        };
        // The count comes first: the short circuit keeps field(0) to field(2) from being asked of
        // a message with fewer fields.
        return message->field_count() == 3 &&
               is(0, "sql_diag_rec", 1000, "SQLDiagRec", Presence::Plain) &&
               is(1, "return_code", 1010, "sint32", Presence::Plain) &&
               is(2, "ckey", 1020, "sint32", Presence::Repeated);
    };

    std::set<std::string> status;
    std::set<std::string> names;
    // All names are gathered before the main loop, because a reply can come before its request in
    // s_files.
    for (const Descriptor *message : messages())
        names.insert(message->name());
    // The strict comparison demands a non-empty stem and keeps the subtraction from wrapping
    // around for short texts.
    const auto endsWith = [](const std::string &text, const std::string &tail) {
        return text.size() > tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const Descriptor *message : messages()) {
        const std::string &name = message->name();
        // Tested before the name filter, so a message of this shape whose name does not end in
        // Reply also lands in the set and fails the comparison.
        if (isStatusReply(message))
            status.insert(name);
        if (!endsWith(name, "Reply"))
            continue;
        // Every reply starts with the diagnostic record and answers a request of the same stem.
        ASSERT_GT(message->field_count(), 0) << name;
        const FieldDescriptor *first = message->field(0);
        // These two replies are also in the exceptions of FieldNumbers with a first number of
        // 1010; both places must change together.
        const int expectedNumber =
            name == "SelectMessageReply" || name == "SelectMessageFolderReply" ? 1010 : 1000;
        EXPECT_EQ(first->name(), "sql_diag_rec") << name;
        EXPECT_EQ(first->number(), expectedNumber) << name;
        ASSERT_NE(first->message_type(), nullptr) << name;
        EXPECT_EQ(first->message_type()->full_name(), "yvex.data.SQLDiagRec") << name;
        EXPECT_EQ(presenceOf(first), Presence::Plain) << name;
        // Cuts the five letters of Reply, so DeleteFolderReply looks for DeleteFolderRequest.
        EXPECT_EQ(names.count(name.substr(0, name.size() - 5) + "Request"), 1u) << name;
    }
    EXPECT_EQ(status, expectedStatus);

    // Requests without a reply: three server requests and the twelve local ones.
    std::set<std::string> withoutReply;
    for (const std::string &name : names)
        if (endsWith(name, "Request") &&
            names.count(name.substr(0, name.size() - 7) + "Reply") == 0)
            withoutReply.insert(name);
    const std::set<std::string> expectedWithoutReply = {"DeleteFolderKeyRequest",
                                                        "InsertDictionaryRequest",
                                                        "InsertDocumentWebpageRequest",
                                                        "OpenFolderKeyRequest",
                                                        "OpenMessageRequest",
                                                        "LogEventCopyDocumentToClipboardRequest",
                                                        "LogEventCopyMessageToClipboardRequest",
                                                        "LogEventExportDocumentToPdfFileRequest",
                                                        "LogEventExportDocumentToTextFileRequest",
                                                        "LogEventExportMessageToPdfFileRequest",
                                                        "LogEventExportMessageToTextFileRequest",
                                                        "LogEventPasteDocumentFromClipboardRequest",
                                                        "LogEventPasteMessageFromClipboardRequest",
                                                        "LogEventPrintDocumentRequest",
                                                        "LogEventPrintMessageRequest"};
    EXPECT_EQ(withoutReply, expectedWithoutReply);
}

// Lists the enums by message, enum name and values in declaration order, so a renamed, renumbered
// or reordered value fails.
TEST_F(SchemaCensus, NestedEnums)
{
    using Values = std::vector<std::pair<std::string, int>>;
    const Values logical = {{"LOGICAL_AND", 0}, {"LOGICAL_OR", 1}};
    const std::map<std::string, std::map<std::string, Values>> expected = {
        {"Message",
         {{"rfield",
           {{"PARENT_RELATION_NONE", 0},
            {"PARENT_RELATION_REPLY", 1},
            {"PARENT_RELATION_REPLY_ALL", 2},
            {"PARENT_RELATION_FORWARD", 3}}},
          {"ufield", {{"TO", 0}, {"CC", 1}, {"BCC", 2}}}}},
        {"SelectDocumentKeyRequest", {{"operator", logical}}},
        {"SelectDocumentRequest", {{"operator", logical}}},
        {"SelectMessageRequest", {{"operator", logical}}},
        {"SelectMessageUserRequest", {{"operator", logical}}},
    };

    std::map<std::string, std::map<std::string, Values>> found;
    for (const Descriptor *message : messages()) {
        for (int i = 0; i < message->enum_type_count(); ++i) {
            const EnumDescriptor *type = message->enum_type(i);
            EXPECT_EQ(type->options().ByteSizeLong(), 0u) << type->full_name();
            // The entry is created only once an enum is met, so messages without enums leave no
            // empty key that would spoil the comparison.
            Values &values = found[message->name()][type->name()];
            for (int v = 0; v < type->value_count(); ++v)
                values.emplace_back(type->value(v)->name(), type->value(v)->number());
        }
    }
    EXPECT_EQ(found, expected);

    // The enum fields are the four logical operators, each of its own message's type; the
    // Message enums type no field.
    for (const FieldDescriptor *field : fields()) {
        if (field->type() != FieldDescriptor::TYPE_ENUM)
            continue;
        EXPECT_EQ(field->name(), "logical_operator") << field->full_name();
        // Four messages have their own enum called operator. Comparing the containing types
        // catches a field that borrows the one of another message.
        EXPECT_EQ(field->enum_type()->containing_type(), field->containing_type())
            << field->full_name();
    }
}

} // namespace
