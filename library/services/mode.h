#pragma once

#include <map>
#include <set>
#include <string>

#include <QObject>
#include <QPointer>
#include <QVariant>

// A small state machine that switches a window's or widget's controls between numbered modes.
//
// Each mode has a name (used only in warnings), may have a parent mode, and carries property
// values that are set on objects when the mode is entered (when = 0) or left (when = 1), such as
// the "enabled" property of actions. Entering a mode enters its parent first (root down);
// leaving a mode leaves its parent afterwards (leaf up). Any registered mode may follow any
// other, and switching to the current mode leaves and enters it again.
//
// Misuse (an unregistered mode, a null object, an unknown property...) writes a Qt warning and
// changes nothing. Target objects are held through QPointer: a target destroyed since it was
// registered is skipped.
class Mode final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Mode)

public:
    explicit Mode(QObject *parent);
    ~Mode() override;

    // Registers a new mode under the next number of the counter and returns that number; the
    // number is used up even when the registration is refused (parent equal to the number). An
    // empty name becomes the number's decimal text; a parent that is not registered (callers pass
    // -1) gives a mode without parent.
    int registerMode(const std::string &name, int parent);
    int registerMode(int parent, const std::string &name);

    // Records a value for the object's property, applied when the mode is entered (when = 0) or
    // left (when = 1); other values of when are recorded but never applied. A second value for the
    // same object and property under the same (mode, when) is refused; the first one stays.
    void registerProp(int mode, int when, QObject *object, const std::string &name,
                      const QVariant &value);

    // The current mode, -1 before the first switch.
    int getMode() const;

public slots:
    // Leaves the current mode and enters the given one; an unregistered mode only warns.
    void setMode(int mode);

signals:
    // Emitted for each mode entered or left along the parent chain, after its values are applied.
    void enterMode(int mode);
    void leaveMode(int mode);

private:
    struct PropertyValue
    {
        QPointer<QObject> object;
        std::string name;
        QVariant value;
    };
    using Key = std::pair<int, int>; // mode, when

    void enter(int mode);
    void leave(int mode);
    void apply(const Key &key);

    int m_counter = 0;
    int m_mode = -1;
    std::set<int> m_modes;
    std::map<int, std::string> m_names;
    std::map<int, int> m_parents;
    std::multimap<Key, PropertyValue> m_values;
};
