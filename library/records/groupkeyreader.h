#pragma once

#include <string>

#include "groupkey3.pb.h"
#include "library/records/recordproxy.h"

// Typed reading of a GroupKey's group, for the document browser's group panes. Built on the
// stack around a key the caller owns; there is no group key writer.
class GroupKeyReader final : public RecordProxy<const yvex::data::GroupKey>
{
public:
    // The key must not be null and must outlive the reader.
    explicit GroupKeyReader(const yvex::data::GroupKey *key);
    ~GroupKeyReader() override;

    // group_key_group.group_id; INT_MIN (the null NullableInt) when absent.
    int getGroupId() const;
    // group_key_group.group_name; empty when absent.
    std::string getGroupName() const;
};
