#pragma once

#include "documentkey3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

// The request that opens a document through a key: a select of the signed-in user's key to the
// key's document (36), which the window sends with the minor code -35 and the document editor
// manager answers by opening the editor. The document browser, the key list and the message
// reader send it after the key's check.
yvex::data::SelectDocumentKeyRequest openDocumentKeyRequest(const yvex::data::DocumentKey &key);
