/*
 * Reads the id and name of a group key's group. It derives from RecordProxy and not from
 * KeyReader, so the shared month, weekday and permission getters do not exist here.
 */
#include "library/records/groupkeyreader.h"

#include "library/common/trace.h"
#include "library/database/lib/nullableint.h"

GroupKeyReader::GroupKeyReader(const yvex::data::GroupKey *key)
    : RecordProxy<const yvex::data::GroupKey>(key)
{
    DORVANEL_TRACE();
}

GroupKeyReader::~GroupKeyReader()
{
    DORVANEL_TRACE();
}

int GroupKeyReader::getGroupId() const
{
    DORVANEL_TRACE();
    const yvex::data::Group &group = record()->group_key_group();
    // An absent group reads as protobuf's default instance, so it gives the null as well.
    return group.has_group_id() ? group.group_id() : NullableInt::null;
}

std::string GroupKeyReader::getGroupName() const
{
    DORVANEL_TRACE();
    return record()->group_key_group().group_name();
}
