/*
 * Reduces a protobuf row to the fields that count and serializes the rest away, so that rows can
 * be compared as bytes. comparedBytes works on a copy; cut clears the copy's other fields through
 * reflection and calls itself for nested records; compared decides for a field without a nested
 * entry.
 */
#include "library/records/comparedfields.h"

#include <algorithm>
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

namespace records {

ComparedFields::ComparedFields(std::initializer_list<int> fields,
                               std::initializer_list<Nested> nested)
    : m_fields(fields)
{
    for (const Nested &record : nested)
        m_nested.emplace_back(record.field, record.compared);
}

ComparedFields ComparedFields::allBut(std::initializer_list<int> fields,
                                      std::initializer_list<Nested> nested)
{
    ComparedFields compared(fields, nested);
    // Reverses the list at this level only; each nested selection keeps its own sense.
    compared.m_listed = false;
    return compared;
}

std::string ComparedFields::comparedBytes(const google::protobuf::Message &row) const
{
    // New() gives an empty message of the row's actual type, so one method serves every record and
    // the caller's row stays uncut.
    const std::unique_ptr<google::protobuf::Message> copy(row.New());
    copy->CopyFrom(row);
    cut(*copy);
    return copy->SerializeAsString();
}

bool ComparedFields::compared(int field) const
{
    const bool listed = std::find(m_fields.begin(), m_fields.end(), field) != m_fields.end();
    // With {3} listed, field 3 is compared and field 5 is not; after allBut({3}) it is the other
    // way round.
    return listed == m_listed;
}

void ComparedFields::cut(google::protobuf::Message &row) const
{
    const google::protobuf::Reflection *reflection = row.GetReflection();
    // The set fields are collected before the loop, so clearing some of them does not disturb the
    // iteration.
    std::vector<const google::protobuf::FieldDescriptor *> set;
    reflection->ListFields(row, &set);
    for (const google::protobuf::FieldDescriptor *field : set) {
        // A nested entry takes precedence over the list: its field is never cleared here. If it is
        // repeated or not a message, it stays whole. A record emptied by its own cut is still
        // present, so it differs from an absent one.
        const auto nested =
            std::find_if(m_nested.begin(), m_nested.end(),
                         [field](const auto &record) { return record.first == field->number(); });
        if (nested != m_nested.end() && !field->is_repeated() &&
            field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
            nested->second.cut(*reflection->MutableMessage(&row, field));
        else if (nested == m_nested.end() && !compared(field->number()))
            reflection->ClearField(&row, field);
    }
    // Unknown fields are serialized too, and would make otherwise equal rows differ.
    reflection->MutableUnknownFields(&row)->Clear();
}

} // namespace records
