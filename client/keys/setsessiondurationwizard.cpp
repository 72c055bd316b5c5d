/*
 * Sets up SetAttributeWizard for choosing a session duration. The duration is a count, a unit
 * index and a restricted flag, each in its own wizard field; the helpers count() and restricted()
 * serve both the Look's callbacks and the getters.
 */
#include "client/keys/setsessiondurationwizard.h"

#include <QCoreApplication>

#include "client/keys/selectsessiondurationwizardpage.h"
#include "library/common/trace.h"

namespace {

int count(const QWizard &wizard)
{
    return wizard.field(QStringLiteral("durationSpinBox")).toInt();
}

bool restricted(const QWizard &wizard)
{
    return wizard.field(QStringLiteral("restrictedDuration")).toBool();
}

const SetAttributeWizard::Look look = {
    "SetSessionDuration",
    QStringLiteral(":icons/32x32/stopwatch.png"),
    "Text",
    false,
    [](QWizard *wizard) { return new SelectSessionDurationWizardPage(wizard); },
    [](const QWizard &wizard, const char *context, const QString &object, const QString &user) {
        // A restricted duration of 0 is worded as no restriction, though the Finish test below
        // refuses that combination.
        if (!restricted(wizard) || count(wizard) == 0)
            return QCoreApplication::translate(context, "NoRestrictedDuration").arg(object, user);
        const bool hours = wizard.field(QStringLiteral("durationComboBox")).toInt() != 0;
        // With a count of 8 and unit index 1, the third and fourth arguments are "8" and the
        // translated "hours". One arg() call fills all the places in a single pass, so a "%1"
        // inside a name is not itself replaced.
        return QCoreApplication::translate(context, "RestrictedDuration")
            .arg(object, user, QString::number(count(wizard)),
                 QCoreApplication::translate(context, hours ? "hours" : "minutes"));
    },
    [](const QWizard &wizard) { return !restricted(wizard) || count(wizard) != 0; },
};

} // namespace

SetSessionDurationWizard::SetSessionDurationWizard(const QString &objectName,
                                                   const QString &userName, QWidget *parent)
    : SetAttributeWizard(objectName, userName, parent, look)
{
    DORVANEL_TRACE();
}

SetSessionDurationWizard::~SetSessionDurationWizard()
{
    DORVANEL_TRACE();
}

int SetSessionDurationWizard::durationComboBox() const
{
    return field(QStringLiteral("durationComboBox")).toInt();
}

// The raw count, also when the duration is unrestricted: read it together with
// restrictedDuration().
int SetSessionDurationWizard::durationSpinBox() const
{
    return count(*this);
}

bool SetSessionDurationWizard::restrictedDuration() const
{
    return restricted(*this);
}
