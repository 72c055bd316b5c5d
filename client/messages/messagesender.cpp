/*
 * Copies the registry's user, so clearing the password leaves the signed-in record as it was.
 */
#include "client/messages/messagesender.h"

#include "library/common/registry.h"

yvex::data::User messageSender()
{
    yvex::data::User sender = Registry::instance().user();
    // Without this test, the mutable accessor would add an empty descriptor.
    if (sender.has_user_security_descriptor())
        sender.mutable_user_security_descriptor()->clear_password();
    return sender;
}
