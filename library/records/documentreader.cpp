/*
 * Wraps a caller's Document for reading through RecordProxy and adds only tracing of its lifetime.
 */
#include "library/records/documentreader.h"

#include "library/common/trace.h"

DocumentReader::DocumentReader(const yvex::data::Document *document)
    : RecordProxy<const yvex::data::Document>(document)
{
    DORVANEL_TRACE();
}

DocumentReader::~DocumentReader()
{
    DORVANEL_TRACE();
}
