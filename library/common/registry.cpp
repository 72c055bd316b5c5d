/*
 * Keeps one user record for the whole process; the setters write it and the getters copy text out,
 * giving empty text for an unset field. No method takes a lock, so callers must order their own
 * access across threads.
 */
#include "library/common/registry.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "library/common/trace.h"

Registry::Registry()
{
    DORVANEL_TRACE();
}

Registry::~Registry()
{
    DORVANEL_TRACE();
}

Registry &Registry::instance()
{
    DORVANEL_TRACE();
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

// Refers to the live record, so a later setUser, setPassword or clear shows through it.
const yvex::data::User &Registry::user() const
{
    DORVANEL_TRACE();
    return m_user;
}

void Registry::clear()
{
    DORVANEL_TRACE();
    m_user.Clear();
}

void Registry::setUser(const yvex::data::User &user)
{
    DORVANEL_TRACE();
    // CopyFrom clears the target first, so no field of the previous user survives.
    m_user.CopyFrom(user);
}

std::string Registry::userName() const
{
    DORVANEL_TRACE();
    return m_user.has_user_name() ? m_user.user_name() : std::string();
}

std::string Registry::password() const
{
    DORVANEL_TRACE();
    if (!m_user.has_user_security_descriptor())
        return std::string();
    const yvex::data::SecurityDescriptor &descriptor = m_user.user_security_descriptor();
    return descriptor.has_password() ? descriptor.password() : std::string();
}

void Registry::setPassword(const std::string &password)
{
    DORVANEL_TRACE();
    if (password.empty())
        return;
    m_user.mutable_user_security_descriptor()->set_password(password);
}
