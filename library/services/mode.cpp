/*
 * Keeps a table of numbered modes with the property values bound to entering or leaving them, and
 * writes those values to live objects on a switch. Registration fills the sets and maps; a switch
 * then walks up the old mode's parent chain and down the new one's, applying values and emitting a
 * signal at each step. A mode must be registered before its properties and its children, because
 * both are checked against the known modes at the time of the call.
 */
#include "library/services/mode.h"

#include <QtGlobal>

#include "library/common/trace.h"

Mode::Mode(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
}

Mode::~Mode()
{
    DORVANEL_TRACE();
}

int Mode::registerMode(const std::string &name, int parent)
{
    DORVANEL_TRACE();
    const int mode = m_counter++;
    // The counter has moved on already, so a refused call returns a number that m_modes lacks:
    // with the counter at 3, parent 3 returns 3, and setMode(3) then only warns.
    if (mode == parent) {
        qWarning("Mode::registerMode: a mode cannot have itself as a parent!");
        return mode;
    }
    m_modes.insert(mode);
    m_names[mode] = name.empty() ? std::to_string(mode) : name;
    // Links point to lower numbers only, so the recursion in enter and leave ends at a root.
    if (m_modes.count(parent) != 0)
        m_parents[mode] = parent;
    return mode;
}

int Mode::registerMode(int parent, const std::string &name)
{
    DORVANEL_TRACE();
    return registerMode(name, parent);
}

void Mode::registerProp(int mode, int when, QObject *object, const std::string &name,
                        const QVariant &value)
{
    DORVANEL_TRACE();
    if (m_modes.count(mode) == 0) {
        qWarning("Mode::registerProp: unregistered mode %d!", mode);
        return;
    }
    if (object == nullptr) {
        qWarning("Mode::registerProp: null object!");
        return;
    }
    if (name.empty()) {
        qWarning("Mode::registerProp: empty name!");
        return;
    }
    if (!value.isValid()) {
        qWarning("Mode::registerProp: invalid value!");
        return;
    }
    // Without this test, setProperty in apply would create a dynamic property for an unknown name.
    if (!object->property(name.c_str()).isValid()) {
        qWarning("Mode::registerProp: invalid property!");
        return;
    }
    const Key key(mode, when);
    const auto range = m_values.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.object == object && it->second.name == name) {
            const char *modeName = m_names[mode].c_str();
            if (when == 0)
                qWarning("Property value for entering mode %s is already registered!", modeName);
            else if (when == 1)
                qWarning("Property value for leaving mode %s is already registered!", modeName);
            else
                qWarning("Property value for mode %s is already registered!", modeName);
            return;
        }
    }
    // The newest value goes in front of the values already under the key.
    m_values.emplace_hint(range.first, key, PropertyValue{object, name, value});
}

int Mode::getMode() const
{
    DORVANEL_TRACE();
    return m_mode;
}

void Mode::setMode(int mode)
{
    DORVANEL_TRACE();
    if (m_modes.count(mode) == 0) {
        qWarning("Mode::setMode: unregistered mode %d!", mode);
        return;
    }
    // Common ancestors are not skipped: with modes 1 and 2 under 0, going from 1 to 2 leaves 1 and
    // 0, then enters 0 and 2. While leave runs, getMode() still gives the old mode.
    leave(m_mode);
    m_mode = mode;
    enter(mode);
}

void Mode::enter(int mode)
{
    DORVANEL_TRACE();
    const auto parent = m_parents.find(mode);
    if (parent != m_parents.end())
        enter(parent->second);
    apply(Key(mode, 0));
    emit enterMode(mode);
}

void Mode::leave(int mode)
{
    DORVANEL_TRACE();
    // Ends the first switch here, when the current mode is still -1.
    if (m_modes.count(mode) == 0)
        return;
    apply(Key(mode, 1));
    emit leaveMode(mode);
    const auto parent = m_parents.find(mode);
    if (parent != m_parents.end())
        leave(parent->second);
}

void Mode::apply(const Key &key)
{
    DORVANEL_TRACE();
    const auto range = m_values.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        // A target destroyed since its registration is skipped.
        if (QObject *object = it->second.object.data())
            object->setProperty(it->second.name.c_str(), it->second.value);
    }
}
