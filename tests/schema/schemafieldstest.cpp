// Every field of every yvex.data message compiled into the program, held to the field tables
// agreed with the server (messagefields.txt): name, number, type, label and oneof. The loopback
// test server is generated from the same .proto files as the program, so a field that swapped
// its number with another field of its type passes every exchange with it; only the tables tell.

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>

#include <gtest/gtest.h>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::OneofDescriptor;

const std::string package = "yvex.data";

// One field in the words of the tables.
struct Field
{
    std::string name;
    int number = 0;
    std::string type;
    std::string presence;

    bool operator==(const Field &other) const
    {
        return name == other.name && number == other.number && type == other.type &&
               presence == other.presence;
    }
};

void PrintTo(const Field &field, std::ostream *out)
{
    *out << field.name << "  " << field.number << "  " << field.type << "  " << field.presence;
}

// The fields of each message by message name, in the order the tables give them.
using Tables = std::map<std::string, std::vector<Field>>;

// Reads one field line: name, number, type, then "oneof <name>", "plain", "repeated" or
// "optional", and nothing more.
bool readField(const std::string &line, Field &field)
{
    std::istringstream words(line);
    std::string kind;
    if (!(words >> field.name >> field.number >> field.type >> kind) || field.number <= 0)
        return false;
    if (kind == "oneof") {
        std::string oneof;
        if (!(words >> oneof))
            return false;
        field.presence = kind + ' ' + oneof;
    } else if (kind == "plain" || kind == "repeated" || kind == "optional") {
        field.presence = kind;
    } else {
        return false;
    }
    std::string extra;
    return !(words >> extra);
}

// The tables as the source tree holds them. A line that does not read, a message given twice, or
// a name or number given twice in one message is a failure of the test that reads them.
Tables readTables()
{
    const char *sourceDir = std::getenv("DORVANEL_SOURCE_DIR");
    if (sourceDir == nullptr) {
        ADD_FAILURE() << "DORVANEL_SOURCE_DIR is not set";
        return {};
    }
    const std::string path = std::string(sourceDir) + "/tests/schema/messagefields.txt";
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    Tables tables;
    std::vector<Field> *fields = nullptr;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::string where = path + ":" + std::to_string(lineNumber);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("message ", 0) == 0) {
            const std::string name = line.substr(8);
            const auto [entry, added] = tables.try_emplace(name);
            EXPECT_TRUE(added) << where << ": " << name << " given twice";
            fields = &entry->second;
            continue;
        }
        Field field;
        if (fields == nullptr || !readField(line, field)) {
            ADD_FAILURE() << where << ": unreadable line \"" << line << '"';
            continue;
        }
        for (const Field &earlier : *fields) {
            EXPECT_NE(earlier.name, field.name) << where;
            EXPECT_NE(earlier.number, field.number) << where;
        }
        fields->push_back(field);
    }
    return tables;
}

// `fullName` without the leading `scope` and its dot, or whole when it lies outside the scope.
std::string nameWithin(const std::string &fullName, const std::string &scope)
{
    const std::string prefix = scope + '.';
    return fullName.rfind(prefix, 0) == 0 ? fullName.substr(prefix.size()) : fullName;
}

// A compiled field in the words of the tables: a message type by its name in the package, an
// enum by its name in the declaring message, a scalar by its .proto keyword.
Field fieldOf(const FieldDescriptor *field)
{
    Field result;
    result.name = field->name();
    result.number = field->number();
    if (const Descriptor *type = field->message_type())
        result.type = nameWithin(type->full_name(), package);
    else if (field->enum_type() != nullptr)
        result.type =
            nameWithin(field->enum_type()->full_name(), field->containing_type()->full_name());
    else
        result.type = field->type_name();
    if (field->is_repeated())
        result.presence = "repeated";
    else if (field->has_optional_keyword())
        result.presence = "optional";
    else if (const OneofDescriptor *oneof = field->real_containing_oneof())
        result.presence = "oneof " + oneof->name();
    else
        result.presence = "plain";
    return result;
}

TEST(SchemaFields, EveryMessageHoldsExactlyTheAgreedFields)
{
    const Tables tables = readTables();
    ASSERT_FALSE(tables.empty());
    for (const auto &[name, agreed] : tables) {
        SCOPED_TRACE(name);
        const Descriptor *message =
            DescriptorPool::generated_pool()->FindMessageTypeByName(package + '.' + name);
        if (message == nullptr) {
            ADD_FAILURE() << "no message " << name << " is compiled";
            continue;
        }
        std::set<std::string> names;
        for (const Field &field : agreed) {
            names.insert(field.name);
            if (const FieldDescriptor *compiled = message->FindFieldByName(field.name))
                EXPECT_EQ(fieldOf(compiled), field);
            else
                ADD_FAILURE() << name << " has no field " << field.name;
        }
        for (int i = 0; i < message->field_count(); ++i)
            if (names.count(message->field(i)->name()) == 0)
                ADD_FAILURE() << name << " has a field that is not agreed: "
                              << ::testing::PrintToString(fieldOf(message->field(i)));
    }
}

// The check above starts from the tables; this one from what is compiled, so that a message
// added to the schema without its table is found too. The whole schema library is linked in, so
// every file of it has registered itself with the generated pool.
TEST(SchemaFields, EveryCompiledMessageIsInTheTables)
{
    const Tables tables = readTables();
    ASSERT_FALSE(tables.empty());
    std::vector<std::string> files;
    ASSERT_TRUE(DescriptorPool::internal_generated_database()->FindAllFileNames(&files));
    for (const std::string &name : files) {
        const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(name);
        ASSERT_NE(file, nullptr) << name;
        if (file->package() != package)
            continue;
        for (int i = 0; i < file->message_type_count(); ++i) {
            EXPECT_EQ(tables.count(file->message_type(i)->name()), 1u)
                << file->message_type(i)->full_name() << " of " << name << " has no table";
        }
    }
}

} // namespace
