#pragma once

#include <string>

#include "library/records/keyreader.h"

// Typed reading of a DocumentKey: the shared key getters (see KeyReader) with a document key's
// 64-bit permissions, and the key's document. Built on the stack around a key the caller owns.
class DocumentKeyReader final : public KeyReader<DocumentKeyTraits>
{
public:
    // The key must not be null and must outlive the reader.
    explicit DocumentKeyReader(const yvex::data::DocumentKey *key);
    ~DocumentKeyReader() override;

    // document_key_document.document_id; INT_MIN (the null NullableInt) when absent.
    int getDocumentId() const;
    // document_key_document.document_name.
    std::string getDocumentName() const;
    // document_key_document_revision: the revision the key is bound to.
    std::string getDocumentRevision() const;
};
