/*
 * Builds an update request for a key with odd properties, and no request for other keys.
 */
#include "client/keys/documentkeynewmark.h"

std::optional<yvex::data::UpdateDocumentKeyRequest> clearNewMarkRequest(const yvex::data::DocumentKey &key)
{
    if ((key.document_key_properties() & 1) == 0)
        return std::nullopt;
    yvex::data::UpdateDocumentKeyRequest update;
    *update.mutable_document_key() = key;
    // Properties 5 become 4; the other bits stay.
    update.mutable_document_key()->set_document_key_properties(key.document_key_properties() & ~1);
    return update;
}
