#include "library/records/recordchanges.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include "library/common/trace.h"

namespace recordchanges {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The integer fields that are sets of bits, each bit a setting of its own (a permission, a month,
// a weekday, an audit severity): the bits the user turned over are carried one by one, so that a
// bit another client turned over in the same field meanwhile stays as the server holds it.
bool isBitSet(const FieldDescriptor *field)
{
    static const char *const bitSets[] = {"yvex.data.SecurityDescriptor.active",
                                          "yvex.data.SecurityDescriptor.permissions",
                                          "yvex.data.SecurityDescriptor.audits"};
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_INT32)
        return false;
    for (const char *name : bitSets) {
        if (field->full_name() == name)
            return true;
    }
    return false;
}

// Carries the bits of a bit set that differ between before and after onto what onto holds.
void carryBits(const Message &before, const Message &after, Message &onto,
               const FieldDescriptor *field)
{
    const Reflection *r = after.GetReflection();
    const std::int32_t turned = r->GetInt32(before, field) ^ r->GetInt32(after, field);
    const std::int32_t held = r->GetInt32(onto, field);
    r->SetInt32(&onto, field, (held & ~turned) | (r->GetInt32(after, field) & turned));
}

// A copy of the record with that field alone: how a repeated field is compared and copied whole.
std::unique_ptr<Message> fieldAlone(const Message &record, const FieldDescriptor *field)
{
    std::unique_ptr<Message> alone(record.New());
    const Reflection *reflection = record.GetReflection();
    std::vector<const FieldDescriptor *> set;
    reflection->ListFields(record, &set);
    alone->CopyFrom(record);
    for (const FieldDescriptor *each : set) {
        if (each != field)
            reflection->ClearField(alone.get(), each);
    }
    return alone;
}

// Whether the singular scalar field holds one value in both records (both present or both absent).
bool sameScalar(const Message &a, const Message &b, const FieldDescriptor *field)
{
    const Reflection *r = a.GetReflection();
    if (r->HasField(a, field) != r->HasField(b, field))
        return false;
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        return r->GetInt32(a, field) == r->GetInt32(b, field);
    case FieldDescriptor::CPPTYPE_INT64:
        return r->GetInt64(a, field) == r->GetInt64(b, field);
    case FieldDescriptor::CPPTYPE_UINT32:
        return r->GetUInt32(a, field) == r->GetUInt32(b, field);
    case FieldDescriptor::CPPTYPE_UINT64:
        return r->GetUInt64(a, field) == r->GetUInt64(b, field);
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return r->GetDouble(a, field) == r->GetDouble(b, field);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return r->GetFloat(a, field) == r->GetFloat(b, field);
    case FieldDescriptor::CPPTYPE_BOOL:
        return r->GetBool(a, field) == r->GetBool(b, field);
    case FieldDescriptor::CPPTYPE_ENUM:
        return r->GetEnumValue(a, field) == r->GetEnumValue(b, field);
    case FieldDescriptor::CPPTYPE_STRING:
        return r->GetString(a, field) == r->GetString(b, field);
    case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
    return google::protobuf::util::MessageDifferencer::Equals(r->GetMessage(a, field),
                                                              r->GetMessage(b, field));
}

// Sets the singular scalar field of onto as from has it.
void copyScalar(const Message &from, Message &onto, const FieldDescriptor *field)
{
    const Reflection *r = from.GetReflection();
    if (!r->HasField(from, field)) {
        r->ClearField(&onto, field);
        return;
    }
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&onto, field, r->GetInt32(from, field));
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&onto, field, r->GetInt64(from, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        r->SetUInt32(&onto, field, r->GetUInt32(from, field));
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        r->SetUInt64(&onto, field, r->GetUInt64(from, field));
        break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        r->SetDouble(&onto, field, r->GetDouble(from, field));
        break;
    case FieldDescriptor::CPPTYPE_FLOAT:
        r->SetFloat(&onto, field, r->GetFloat(from, field));
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        r->SetBool(&onto, field, r->GetBool(from, field));
        break;
    case FieldDescriptor::CPPTYPE_ENUM:
        r->SetEnumValue(&onto, field, r->GetEnumValue(from, field));
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&onto, field, r->GetString(from, field));
        break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
        r->MutableMessage(&onto, field)->CopyFrom(r->GetMessage(from, field));
        break;
    }
}

} // namespace

void apply(const Message &before, const Message &after, Message &onto)
{
    DORVANEL_TRACE();
    const google::protobuf::Descriptor *type = after.GetDescriptor();
    const Reflection *r = after.GetReflection();
    for (int index = 0; index < type->field_count(); ++index) {
        const FieldDescriptor *field = type->field(index);
        if (field->is_repeated()) {
            const std::unique_ptr<Message> was = fieldAlone(before, field);
            const std::unique_ptr<Message> is = fieldAlone(after, field);
            if (!google::protobuf::util::MessageDifferencer::Equals(*was, *is)) {
                r->ClearField(&onto, field);
                onto.MergeFrom(*is);
            }
            continue;
        }
        // A nested record that both hold is changed field by field, so that a change of one of
        // its fields (a permission of the security descriptor) leaves the others as they are now.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && r->HasField(before, field) &&
            r->HasField(after, field)) {
            if (r->HasField(onto, field))
                apply(r->GetMessage(before, field), r->GetMessage(after, field),
                      *r->MutableMessage(&onto, field));
            else if (!sameScalar(before, after, field))
                copyScalar(after, onto, field);
            continue;
        }
        if (sameScalar(before, after, field))
            continue;
        if (isBitSet(field) && r->HasField(after, field))
            carryBits(before, after, onto, field);
        else
            copyScalar(after, onto, field);
    }
}

} // namespace recordchanges
