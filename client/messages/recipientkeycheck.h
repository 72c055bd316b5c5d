#pragma once

#include <cstdint>

#include "users3.pb.h"

// The addressees of a message (To, Cc and Bcc, in the server's order, a user addressed twice
// listed twice) who hold no key to the document, read directly from the server (47, then 36).
// A read that failed gives what its reply held when that parsed (under an error pair), else
// nothing: no addressees, or no key holders and so every addressee. Either sets readFailed, when
// given, so that the caller never reports such a result as a passed check; so does a key to
// another document in the answer, which is passed over.
yvex::data::Users selectMessageUsersWithoutDocumentKey(std::int32_t messageId, std::int32_t documentId,
                                                        bool *readFailed = nullptr);
