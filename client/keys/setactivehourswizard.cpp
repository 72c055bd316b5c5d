/*
 * Describes the active hours variant of the shared three-page wizard and reads the choice back
 * from its fields. The confirmation sentence and the Finish rule both rely on storedHours(), so an
 * interval is restated only when it would be stored. The getters return the fields as they stand,
 * so restrictedHours() tells whether the times and region apply.
 */
#include "client/keys/setactivehourswizard.h"

#include <QCoreApplication>
#include <QDateTime>

#include "client/keys/keyrules.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "library/common/trace.h"

namespace {

// Drops the date part of the field and keeps the time of day.
QTime timeField(const QWizard &wizard, const char *name)
{
    return wizard.field(QString::fromLatin1(name)).toDateTime().time();
}

bool storedHours(const QWizard &wizard)
{
    return keyrules::storesActiveHours(wizard.field(QStringLiteral("restrictedHours")).toBool(),
                                       timeField(wizard, "fromTime"), timeField(wizard, "toTime"),
                                       wizard.field(QStringLiteral("region")).toString());
}

// Holds text ids rather than translated texts, because it is built during static initialization;
// translation waits until a wizard needs the sentence.
const SetAttributeWizard::Look look = {
    "SetActiveHours",
    QStringLiteral(":icons/32x32/clock.png"),
    "Text",
    false,
    [](QWizard *wizard) { return new SelectActiveHoursWizardPage(wizard); },
    [](const QWizard &wizard, const char *context, const QString &object, const QString &user) {
        // Restricted hours that would not be stored, such as 17:00 to 9:00, also take this branch,
        // but the rule below keeps Finish disabled for them.
        if (!storedHours(wizard))
            return QCoreApplication::translate(context, "NoRestrictedHours").arg(object, user);
        // Twelve-hour clock: 21:05 is shown as 9:05 PM.
        const QString format = QStringLiteral("h:mm AP");
        return QCoreApplication::translate(context, "RestrictedHours")
            .arg(object, user, timeField(wizard, "fromTime").toString(format),
                 timeField(wizard, "toTime").toString(format));
    },
    [](const QWizard &wizard) {
        return !wizard.field(QStringLiteral("restrictedHours")).toBool() || storedHours(wizard);
    },
};

} // namespace

SetActiveHoursWizard::SetActiveHoursWizard(const QString &objectName, const QString &userName,
                                           QWidget *parent)
    : SetAttributeWizard(objectName, userName, parent, look)
{
    DORVANEL_TRACE();
}

SetActiveHoursWizard::~SetActiveHoursWizard()
{
    DORVANEL_TRACE();
}

QTime SetActiveHoursWizard::activeFrom() const
{
    return timeField(*this, "fromTime");
}

QTime SetActiveHoursWizard::activeTo() const
{
    return timeField(*this, "toTime");
}

QString SetActiveHoursWizard::activeRegion() const
{
    return field(QStringLiteral("region")).toString();
}

bool SetActiveHoursWizard::restrictedHours() const
{
    return field(QStringLiteral("restrictedHours")).toBool();
}
