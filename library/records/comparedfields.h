#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace records {

// What two rows that name one record are compared on: the fields of the record that the program
// reads or writes back, by field number, and of each record nested in it that the program reads,
// the fields it reads of that one. Rows that agree there are one record, whatever else they carry
// (a date the server stamped, a text the program never shows, a field it does not know); rows
// that differ there are not.
//
//     const ComparedFields folder = ComparedFields::allBut({Folder::kFolderCreationDateFieldNumber});
//     if (folder.comparedBytes(first) != folder.comparedBytes(second))
//         ... two answers about one folder ...
class ComparedFields final
{
public:
    struct Nested;

    // These fields; a record nested in one of them is compared whole, one of nested on its own.
    ComparedFields(std::initializer_list<int> fields, std::initializer_list<Nested> nested = {});

    // Every field but these; a record nested in a field of nested is compared on its own.
    static ComparedFields allBut(std::initializer_list<int> fields,
                                 std::initializer_list<Nested> nested = {});

    // The row cut to what is compared, as bytes: two rows of one type agree on what is compared
    // exactly when these are the same.
    std::string comparedBytes(const google::protobuf::Message &row) const;

private:
    ComparedFields() = default;
    void cut(google::protobuf::Message &row) const;
    bool compared(int field) const;

    bool m_listed = true; // whether m_fields are the fields compared, else those left out
    std::vector<int> m_fields;
    std::vector<std::pair<int, ComparedFields>> m_nested;
};

// A record nested in a field, compared on its own fields.
struct ComparedFields::Nested
{
    int field;
    ComparedFields compared;
};

} // namespace records
