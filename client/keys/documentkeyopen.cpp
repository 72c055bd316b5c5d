/*
 * Builds a select request from the Registry's current user, not the key's own user, and the key's
 * document id.
 */
#include "client/keys/documentkeyopen.h"

#include "library/common/registry.h"

yvex::data::SelectDocumentKeyRequest openDocumentKeyRequest(const yvex::data::DocumentKey &key)
{
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(Registry::instance().user().user_id());
    request.set_document_key_document_id(key.document_key_document().document_id());
    return request;
}
