#pragma once

#include <cstdint>

#include "users3.pb.h"

// The addressees of a message (To, Cc and Bcc, in the server's order, a user addressed twice
// listed twice) who hold no key to the document, read directly from the server (47, then 36).
// A failed addressee read gives nobody and a failed key read gives every addressee; either sets
// readFailed, when given, so that the caller never reports such a result as a passed check.
yvex::data::Users selectMessageUsersWithoutDocumentKey(std::int32_t messageId, std::int32_t documentId,
                                                        bool *readFailed = nullptr);
