/*
 * Writes the document id and the revision straight into the caller's key, beside the setters that
 * KeyWriter supplies.
 */
#include "library/records/documentkeywriter.h"

#include "library/common/trace.h"

DocumentKeyWriter::DocumentKeyWriter(yvex::data::DocumentKey *key)
    : KeyWriter<DocumentKeyTraits>(key)
{
    DORVANEL_TRACE();
}

DocumentKeyWriter::~DocumentKeyWriter()
{
    DORVANEL_TRACE();
}

void DocumentKeyWriter::setDocumentId(int id)
{
    DORVANEL_TRACE();
    // A Document that is already there keeps its other fields.
    record()->mutable_document_key_document()->set_document_id(id);
}

void DocumentKeyWriter::setDocumentRevision(const std::string &revision)
{
    DORVANEL_TRACE();
    record()->set_document_key_document_revision(revision);
}
