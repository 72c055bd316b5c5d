/*
 * Reads the document and the bound revision of a document key, beside the getters that KeyReader
 * supplies. Nothing is cached: each getter goes through get() to the caller's key.
 */
#include "library/records/documentkeyreader.h"

#include "library/common/trace.h"
#include "library/database/lib/nullableint.h"

DocumentKeyReader::DocumentKeyReader(const yvex::data::DocumentKey *key)
    : KeyReader<DocumentKeyTraits>(key)
{
    DORVANEL_TRACE();
}

DocumentKeyReader::~DocumentKeyReader()
{
    DORVANEL_TRACE();
}

int DocumentKeyReader::getDocumentId() const
{
    DORVANEL_TRACE();
    const yvex::data::Document &document = get()->document_key_document();
    // An absent document reads as protobuf's default instance, whose id is unset, so that case
    // gives the null too.
    return document.has_document_id() ? document.document_id() : NullableInt::null;
}

std::string DocumentKeyReader::getDocumentName() const
{
    DORVANEL_TRACE();
    return get()->document_key_document().document_name();
}

std::string DocumentKeyReader::getDocumentRevision() const
{
    DORVANEL_TRACE();
    return get()->document_key_document_revision();
}
