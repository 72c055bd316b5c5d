/*
 * Gives a Document its starting values. All the work happens in the constructor, directly on the
 * caller's record, and the type chooses between no change, plain defaults, and defaults with a
 * filled descriptor.
 */
#include "library/records/documentwriter.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/database/lib/nullableint.h"
#include "library/records/securitydescriptorwriter.h"
#include "library/records/utcclock.h"

namespace {

constexpr int everythingAllowed = 1;
constexpr int nothingAllowed = 2;

} // namespace

DocumentWriter::DocumentWriter(yvex::data::Document *document, int type)
    : RecordProxy<yvex::data::Document>(document)
{
    DORVANEL_TRACE();
    // Returning before the mutable_ call below matters: that call alone would create a descriptor.
    if (type == 0)
        return;
    const std::string now = formatTimestamp(UtcClock::now());
    const NullableInt null;
    yvex::data::SecurityDescriptor *descriptor = document->mutable_document_security_descriptor();
    // The null is stored as a value, so has_document_id() is true afterwards although the id is
    // INT_MIN.
    document->set_document_id(null.value());
    document->set_document_user_id(null.value());
    document->set_document_folder_id(null.value());
    document->set_document_name(std::string());
    document->set_document_description(std::string());
    document->set_document_properties(0);
    document->set_document_creation_date(now);
    document->set_document_modification_date(now);
    document->set_document_body(std::string());
    document->set_document_body_format(0);
    // Constructing the object is what fills the descriptor; nothing else is called on it, and it
    // ends with this statement.
    if (type == everythingAllowed || type == nothingAllowed)
        const SecurityDescriptorWriter fill(descriptor, type);
}

DocumentWriter::~DocumentWriter()
{
    DORVANEL_TRACE();
}
