// Mode: the warnings of misuse (exact texts), the leave/enter order along a parent chain and the
// values applied on the way.

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "library/services/mode.h"
#include "tests/support/warningcapture.h"

namespace {

// A control with an "enabled" and a "checked" property that records every change, in order, into
// a shared log.
class Control final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)

public:
    Control(const char *name, std::vector<std::string> *log) : m_name(name), m_log(log) {}
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on)
    {
        m_enabled = on;
        m_log->push_back(m_name + (on ? " on" : " off"));
    }
    bool isChecked() const { return m_checked; }
    void setChecked(bool on)
    {
        m_checked = on;
        m_log->push_back(m_name + (on ? " checked" : " unchecked"));
    }

private:
    std::string m_name;
    std::vector<std::string> *m_log;
    bool m_enabled = false;
    bool m_checked = false;
};

using testsupport::WarningCapture;

using Lines = std::vector<std::string>;

// Records the mode signals into the same log as the controls.
void watch(Mode &mode, Lines *log)
{
    QObject::connect(&mode, &Mode::enterMode,
                     [log](int m) { log->push_back("enter " + std::to_string(m)); });
    QObject::connect(&mode, &Mode::leaveMode,
                     [log](int m) { log->push_back("leave " + std::to_string(m)); });
}

TEST(Mode, RegistrationNumbersNamesAndSelfParent)
{
    WarningCapture warnings;
    Mode mode(nullptr);
    EXPECT_EQ(mode.getMode(), -1);

    mode.setMode(0);
    EXPECT_EQ(warnings.take(), Lines{"Mode::setMode: unregistered mode 0!"});
    EXPECT_EQ(mode.getMode(), -1);

    // Parent equal to the number about to be handed out: refused, number used up.
    EXPECT_EQ(mode.registerMode("", 0), 0);
    EXPECT_EQ(warnings.take(), Lines{"Mode::registerMode: a mode cannot have itself as a parent!"});
    mode.setMode(0);
    EXPECT_EQ(warnings.take(), Lines{"Mode::setMode: unregistered mode 0!"});

    EXPECT_EQ(mode.registerMode("", -1), 1);
    EXPECT_EQ(mode.registerMode(-1, ""), 2);
    EXPECT_EQ(mode.registerMode("Named", 7), 3); // unknown parent: no parent
    EXPECT_TRUE(warnings.take().empty());

    // Names appear in the duplicate warning: the number's text for an empty name.
    Lines log;
    Control control("c", &log);
    mode.registerProp(1, 0, &control, "enabled", true);
    mode.registerProp(1, 0, &control, "enabled", false);
    mode.registerProp(3, 1, &control, "enabled", true);
    mode.registerProp(3, 1, &control, "enabled", true);
    mode.registerProp(3, 2, &control, "enabled", true);
    mode.registerProp(3, 2, &control, "enabled", true);
    EXPECT_EQ(warnings.take(),
              (Lines{"Property value for entering mode 1 is already registered!",
                     "Property value for leaving mode Named is already registered!",
                     "Property value for mode Named is already registered!"}));

    // The first value stays; a value with when = 2 is never applied.
    mode.setMode(1);
    EXPECT_TRUE(control.isEnabled());
    log.clear();
    mode.setMode(3);
    mode.setMode(2);
    EXPECT_EQ(log, (Lines{"c on"})); // leaving 3 only
}

TEST(Mode, RegisterPropChecksInOrder)
{
    WarningCapture warnings;
    Mode mode(nullptr);
    Lines log;
    Control control("c", &log);
    const int m = mode.registerMode("m", -1);

    mode.registerProp(5, 0, &control, "enabled", true);
    mode.registerProp(m, 0, nullptr, "enabled", true);
    mode.registerProp(m, 0, &control, "", true);
    mode.registerProp(m, 0, &control, "enabled", QVariant());
    mode.registerProp(m, 0, &control, "visible", true);
    // The first failing check wins: unregistered mode before a null object.
    mode.registerProp(6, 0, nullptr, "", QVariant());
    EXPECT_EQ(warnings.take(),
              (Lines{"Mode::registerProp: unregistered mode 5!", "Mode::registerProp: null object!",
                     "Mode::registerProp: empty name!", "Mode::registerProp: invalid value!",
                     "Mode::registerProp: invalid property!",
                     "Mode::registerProp: unregistered mode 6!"}));
    mode.setMode(m);
    EXPECT_TRUE(log.empty());
}

// A value is refused only for the same object and property under the same mode and when; a value
// that differs in any one of them is kept beside the first.
TEST(Mode, ADuplicateIsTheSameObjectAndPropertyUnderTheSameModeAndWhen)
{
    WarningCapture warnings;
    Mode mode(nullptr);
    Lines log;
    Control first("first", &log), second("second", &log);
    const int a = mode.registerMode("A", -1);
    const int b = mode.registerMode("B", -1);
    const struct
    {
        const char *name;
        int mode;
        int when;
        Control *object;
        const char *property;
        bool value;
        Lines warned;
    } rows[] = {
        {"the first value", a, 0, &first, "enabled", true, {}},
        {"the same object and property again", a, 0, &first, "enabled", false,
         {"Property value for entering mode A is already registered!"}},
        {"another property of the same object", a, 0, &first, "checked", true, {}},
        {"the same property of another object", a, 0, &second, "enabled", true, {}},
        {"the same on leaving", a, 1, &first, "enabled", false, {}},
        {"the same under another mode", b, 0, &first, "checked", false, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        mode.registerProp(row.mode, row.when, row.object, row.property, row.value);
        EXPECT_EQ(warnings.take(), row.warned);
    }

    // Newest first, the refused value nowhere.
    mode.setMode(a);
    EXPECT_EQ(log, (Lines{"second on", "first checked", "first on"}));
    log.clear();
    mode.setMode(b);
    EXPECT_EQ(log, (Lines{"first off", "first unchecked"}));
}

// A (root), B and C children of A: from B to C, B's leaving values and signal, A's leaving, then
// A's entering and C's entering, values before each signal.
TEST(Mode, LeavesLeafUpAndEntersRootDown)
{
    WarningCapture warnings;
    Mode mode(nullptr);
    Lines log;
    watch(mode, &log);
    Control a("a", &log), b("b", &log), c("c", &log);
    const int modeA = mode.registerMode("A", -1);
    const int modeB = mode.registerMode("B", modeA);
    const int modeC = mode.registerMode("C", modeA);
    mode.registerProp(modeA, 0, &a, "enabled", true);
    mode.registerProp(modeA, 1, &a, "enabled", false);
    mode.registerProp(modeB, 0, &b, "enabled", true);
    mode.registerProp(modeB, 1, &b, "enabled", false);
    mode.registerProp(modeC, 0, &c, "enabled", true);
    mode.registerProp(modeC, 1, &c, "enabled", false);

    mode.setMode(modeB);
    EXPECT_EQ(log, (Lines{"a on", "enter 0", "b on", "enter 1"}));
    log.clear();

    mode.setMode(modeC);
    EXPECT_EQ(
        log, (Lines{"b off", "leave 1", "a off", "leave 0", "a on", "enter 0", "c on", "enter 2"}));
    EXPECT_EQ(mode.getMode(), modeC);
    log.clear();

    // The current mode again: left and entered again.
    mode.setMode(modeC);
    EXPECT_EQ(
        log, (Lines{"c off", "leave 2", "a off", "leave 0", "a on", "enter 0", "c on", "enter 2"}));
    EXPECT_TRUE(warnings.take().empty());
}

TEST(Mode, NewestValueFirstAndGoneTargetsSkipped)
{
    Mode mode(nullptr);
    Lines log;
    auto first = std::make_unique<Control>("first", &log);
    Control second("second", &log);
    const int m = mode.registerMode("m", -1);
    mode.registerProp(m, 0, first.get(), "enabled", true);
    mode.registerProp(m, 0, &second, "enabled", true);
    mode.setMode(m);
    EXPECT_EQ(log, (Lines{"second on", "first on"}));

    log.clear();
    first.reset();
    mode.setMode(m); // the destroyed target is skipped, no crash
    EXPECT_EQ(log, (Lines{"second on"}));
}

} // namespace

#include "modetest.moc"
