#include "library/records/recordchanges.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include "library/common/trace.h"
#include "library/records/recordbits.h"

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
    return field->containing_type() == yvex::data::SecurityDescriptor::descriptor() &&
           field->cpp_type() == FieldDescriptor::CPPTYPE_INT32 &&
           std::find(records::bitSetFields.begin(), records::bitSetFields.end(),
                     field->number()) != records::bitSetFields.end();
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

// The field in a list of its own when the record holds it (a value, a present record, a repeated
// field with entries), else an empty list: what the differencer compares, presence included.
std::vector<const FieldDescriptor *> heldField(const Message &record, const FieldDescriptor *field)
{
    const Reflection *r = record.GetReflection();
    const bool held = field->is_repeated() ? r->FieldSize(record, field) > 0
                                           : r->HasField(record, field);
    if (held)
        return {field};
    return {};
}

// Whether the field holds one value in both records: both absent, or both present and equal.
bool sameField(const Message &a, const Message &b, const FieldDescriptor *field)
{
    google::protobuf::util::MessageDifferencer differencer;
    return differencer.CompareWithFields(a, b, heldField(a, field), heldField(b, field));
}

// Sets the field of onto as from has it, its absence included; a repeated field is taken whole.
void copyField(const Message &from, Message &onto, const FieldDescriptor *field)
{
    const Reflection *r = from.GetReflection();
    r->ClearField(&onto, field);
    if (heldField(from, field).empty())
        return;
    // A copy of from with that field alone, merged into onto: one road for every field type. The
    // fields this client does not know go too, or each merge would add from's to onto's: onto
    // keeps those it holds, as the server sent them, once.
    const std::unique_ptr<Message> alone(from.New());
    alone->CopyFrom(from);
    std::vector<const FieldDescriptor *> set;
    r->ListFields(from, &set);
    for (const FieldDescriptor *each : set) {
        if (each != field)
            r->ClearField(alone.get(), each);
    }
    r->MutableUnknownFields(alone.get())->Clear();
    onto.MergeFrom(*alone);
}

} // namespace

void apply(const Message &before, const Message &after, Message &onto)
{
    DORVANEL_TRACE();
    const google::protobuf::Descriptor *type = after.GetDescriptor();
    const Reflection *r = after.GetReflection();
    for (int index = 0; index < type->field_count(); ++index) {
        const FieldDescriptor *field = type->field(index);
        if (sameField(before, after, field))
            continue;
        // A nested record that all three hold is changed field by field, so that a change of one
        // of its fields (a permission of the security descriptor) leaves the others as they are now.
        if (!field->is_repeated() && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
            r->HasField(before, field) && r->HasField(after, field) && r->HasField(onto, field)) {
            apply(r->GetMessage(before, field), r->GetMessage(after, field),
                  *r->MutableMessage(&onto, field));
            continue;
        }
        if (isBitSet(field) && r->HasField(after, field))
            carryBits(before, after, onto, field);
        else
            copyField(after, onto, field);
    }
}

} // namespace recordchanges
