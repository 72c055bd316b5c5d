#pragma once

#include <string>

#include "library/records/keywriter.h"

// Typed writing of a DocumentKey: the shared key setters (see KeyWriter) with a document key's
// rules (64-bit month, weekday and permission setters that overflow for results beyond 32 bits;
// dates stored in the server's timestamp form), and the key's document. Built on the stack around
// a key the caller owns.
class DocumentKeyWriter final : public KeyWriter<DocumentKeyTraits>
{
public:
    // The key must not be null and must outlive the writer.
    explicit DocumentKeyWriter(yvex::data::DocumentKey *key);
    ~DocumentKeyWriter() override;

    // document_key_document.document_id, creating the Document when absent.
    void setDocumentId(int id);
    // document_key_document_revision.
    void setDocumentRevision(const std::string &revision);
};
