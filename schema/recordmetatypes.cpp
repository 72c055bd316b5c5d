#include "schema/recordmetatypes.h"

#include "library/common/trace.h"

namespace schema {

void registerRecordMetaTypes()
{
    DORVANEL_TRACE();
    // Fetching a meta type's id registers it; the order of the table is the start-up order.
    const QMetaType startUpTypes[] = {
        QMetaType::fromType<yvex::data::User>(),
        QMetaType::fromType<yvex::data::Folder>(),
        QMetaType::fromType<yvex::data::Document>(),
        QMetaType::fromType<yvex::data::GroupKey>(),
        QMetaType::fromType<yvex::data::FolderKey>(),
        QMetaType::fromType<yvex::data::DocumentKey>(),
        QMetaType::fromType<yvex::data::SecurityDescriptor>(),
        QMetaType::fromType<yvex::data::Message>(),
        QMetaType::fromType<yvex::data::MessageFolder>(),
    };
    for (const QMetaType &type : startUpTypes)
        type.id();
}

} // namespace schema
