#pragma once

#include <optional>

#include "updatedocumentkeyrequest3.pb.h"

// A document key not opened before carries bit 0 of its properties. Opening the document through
// it sends this update (52, minor -33), the key again with the bit cleared; nothing for a key
// opened before.
std::optional<yvex::data::UpdateDocumentKeyRequest> clearNewMarkRequest(const yvex::data::DocumentKey &key);
