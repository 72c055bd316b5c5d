#pragma once

#include <string>

#include "user3.pb.h"

// The process-wide holder of the signed-in user: the User record that the server returned at
// log-on, exactly as it came, or an empty record while nobody is signed in. Its security
// descriptor's password field holds the user's password verifier, never the password.
class Registry final
{
public:
    // An empty record.
    Registry();
    virtual ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;
    Registry(Registry &&) = delete;
    Registry &operator=(Registry &&) = delete;

    // The process instance (an ACE_Singleton over ACE_Null_Mutex, destroyed at process exit).
    static Registry &instance();

    // The held record, for reading.
    const yvex::data::User &user() const;
    // Clears every field of the held record.
    void clear();
    // Replaces the held record by a copy of the given one.
    void setUser(const yvex::data::User &user);
    // The user name when set, else the empty text.
    std::string userName() const;
    // The security descriptor's password (the verifier) when both are set, else the empty text.
    std::string password() const;
    // Empty text: nothing changes. Otherwise sets the security descriptor's password, creating
    // an empty descriptor first when there is none.
    void setPassword(const std::string &password);

private:
    yvex::data::User m_user;
};
