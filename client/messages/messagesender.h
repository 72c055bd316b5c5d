#pragma once

#include "user3.pb.h"

// The signed-in user's record as a message carries it in message_sender: everything but the
// password verifier of its security descriptor, which is no business of the recipients.
yvex::data::User messageSender();
