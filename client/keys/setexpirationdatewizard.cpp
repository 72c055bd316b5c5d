/*
 * Describes the expiration date variant of the shared wizard. The sentence, the Finish rule and
 * the getter all read the date through chosenDate(), so they agree on what was chosen.
 */
#include "client/keys/setexpirationdatewizard.h"

#include <QCoreApplication>

#include "client/keys/selectexpirationdatewizardpage.h"
#include "library/common/trace.h"
#include "library/records/utcclock.h"

namespace {

QDate chosenDate(const QWizard &wizard)
{
    return wizard.field(QStringLiteral("expirationDateCalendar")).toDate();
}

const SetAttributeWizard::Look look = {
    "SetExpirationDate",
    QStringLiteral(":icons/32x32/hourglass.png"),
    "Text",
    false,
    [](QWizard *wizard) { return new SelectExpirationDateWizardPage(wizard); },
    [](const QWizard &wizard, const char *context, const QString &, const QString &) {
        // Today is read anew for each sentence, so the count does not go stale while the wizard
        // stays open.
        const boost::gregorian::date local = UtcClock::localToday();
        const QDate date = chosenDate(wizard);
        // Calendar days from today: 30 January to 2 February gives 3. An invalid date gives 0 and
        // so takes the first text, but the rule below keeps Finish disabled for it.
        const auto days = static_cast<qint32>(QDate(local.year(), local.month(), local.day()).daysTo(date));
        const QString text = date.toString(QStringLiteral("dddd, MMMM d, yyyy"));
        if (days == 0)
            return QCoreApplication::translate(context, "Translation0").arg(text);
        if (days == 1)
            return QCoreApplication::translate(context, "Translation1").arg(text);
        return QCoreApplication::translate(context, "TranslationN").arg(text, QString::number(days));
    },
    [](const QWizard &wizard) { return chosenDate(wizard).isValid(); },
};

} // namespace

SetExpirationDateWizard::SetExpirationDateWizard(const QString &objectName,
                                                 const QString &userName, QWidget *parent)
    : SetAttributeWizard(objectName, userName, parent, look)
{
    DORVANEL_TRACE();
}

SetExpirationDateWizard::~SetExpirationDateWizard()
{
    DORVANEL_TRACE();
}

QDate SetExpirationDateWizard::expirationDate() const
{
    return chosenDate(*this);
}
