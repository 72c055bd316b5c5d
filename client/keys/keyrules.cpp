/*
 * Turns the choices made in a wizard into the stored rules of a document or folder key. addPages
 * supplies the pages, read collects their fields into a KeyRules, and write and writeUser put the
 * rules and a chosen user into a key through a KeyWriter. summary then describes the result as
 * HTML, taking part of it from the written key and part from the rules. Both write and summary ask
 * storesActiveHours whether an hour range counts, so the text matches what is stored.
 */
#include "client/keys/keyrules.h"

#include <QCoreApplication>
#include <QListWidgetItem>
#include <QWizard>

#include <openssl/crypto.h>

#include "user3.pb.h"

#include "client/keys/keybits.h"
#include "client/keys/selectactivedayswizardpage.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "client/keys/selectactivemonthswizardpage.h"
#include "client/keys/selectactivestatuswizardpage.h"
#include "client/keys/selectexpirationdatewizardpage.h"
#include "client/keys/selectpasscodewizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/records/recordbits.h"
#include "library/records/utcclock.h"

namespace keyrules {
namespace {

// The position matters: read fills months[i] from the name at i, and write stores it under
// records::January + i. A name moved here would store one month under the bit of another.
const char *const monthFields[] = {"january", "february", "march",     "april",
                                   "may",     "june",     "july",      "august",
                                   "september", "october", "november", "december"};
// The weekday fields from Sunday, in the order of their bits.
const char *const weekdayFields[] = {"sunday",   "monday", "tuesday", "wednesday",
                                     "thursday", "friday", "saturday"};

// Written as both ends of the range when no hours are stored.
const char *const noRestriction = "00:00:00";

// A name that no page registered gives an invalid QVariant, which read's conversions turn into
// false, 0 or an empty or invalid value.
QVariant field(const QWizard &wizard, const char *name)
{
    return wizard.field(QString::fromLatin1(name));
}

// An id without a translation comes back unchanged, so it would appear in the summary as the id
// itself.
QString text(const char *context, const char *id)
{
    return QCoreApplication::translate(context, id);
}

} // namespace

// The ids run on from firstPageId in the order of the array: from 3, the status page gets 3 and
// the passcode page 9. The wizard's other pages must keep out of that range, as QWizard ignores a
// page with an id already taken. Unless a page overrides nextId, the ids also set the order in
// which the pages are shown.
void addPages(QWizard &wizard, int firstPageId)
{
    const std::array<QWizardPage *, pageCount> pages = {
        new SelectActiveStatusWizardPage(&wizard),    new SelectActiveMonthsWizardPage(&wizard),
        new SelectActiveDaysWizardPage(&wizard),      new SelectActiveHoursWizardPage(&wizard),
        new SelectSessionDurationWizardPage(&wizard), new SelectExpirationDateWizardPage(&wizard),
        new SelectPasscodeWizardPage(&wizard)};
    int id = firstPageId;
    for (QWizardPage *page : pages)
        wizard.setPage(id++, page);
}

// Takes the values as entered, so a range may still be reversed or a date invalid;
// storesActiveHours, sessionSeconds and expirationText decide later what counts.
KeyRules read(const QWizard &wizard)
{
    DORVANEL_TRACE();
    KeyRules rules;
    rules.active = field(wizard, "active").toBool();
    for (std::size_t month = 0; month < rules.months.size(); ++month)
        rules.months[month] = field(wizard, monthFields[month]).toBool();
    for (std::size_t day = 0; day < rules.weekdays.size(); ++day)
        rules.weekdays[day] = field(wizard, weekdayFields[day]).toBool();
    rules.restrictedHours = field(wizard, "restrictedHours").toBool();
    rules.from = field(wizard, "fromTime").toDateTime().time();
    rules.to = field(wizard, "toTime").toDateTime().time();
    rules.region = field(wizard, "region").toString();
    rules.restrictedDuration = field(wizard, "restrictedDuration").toBool();
    rules.duration = field(wizard, "durationSpinBox").toUInt();
    rules.durationUnit = field(wizard, "durationComboBox").toUInt();
    rules.expiration = field(wizard, "expirationDateCalendar").toDate();
    // The passcode is fetched only when its page reports it valid; otherwise write stores an empty
    // one.
    rules.passcodeIsValid = field(wizard, "passcodeIsValid").toBool();
    if (rules.passcodeIsValid)
        rules.passcode = field(wizard, "passcode").toString();
    return rules;
}

bool storesActiveHours(const KeyRules &rules)
{
    return storesActiveHours(rules.restrictedHours, rules.from, rules.to, rules.region);
}

// A range counts only when every part is usable. 09:00 to 17:00 with a region is stored; equal
// times, 22:00 to 06:00, or a missing region count as no restriction.
bool storesActiveHours(bool restricted, const QTime &from, const QTime &to, const QString &region)
{
    return restricted && from.isValid() && to.isValid() && from < to && !region.isEmpty();
}

// Zero means no limit, and summary reads it that way. A unit of 0 is minutes and any other is
// hours: 90 with unit 0 gives 5400, 2 with unit 1 gives 7200. The product has to fit an int.
int sessionSeconds(const KeyRules &rules)
{
    if (!rules.restrictedDuration || rules.duration == 0)
        return 0;
    const unsigned unit = rules.durationUnit != 0 ? 3600U : 60U;
    return static_cast<int>(rules.duration * unit);
}

// An invalid date gives an empty string, which summary tests for. A valid one passes through its
// ISO text, such as 2031-04-09, and the timestamp parser, so that it is stored in the same format
// as the creation date.
std::string expirationText(const QDate &day)
{
    DORVANEL_TRACE();
    if (!day.isValid())
        return std::string();
    return formatTimestamp(parseTimestamp(day.toString(Qt::ISODate).toStdString()));
}

// The verifier is made from the digest of the passcode, not from the passcode itself.
std::string passcodeVerifier(const QString &passcode)
{
    DORVANEL_TRACE();
    std::string typed = passcode.toStdString();
    std::string digest = Cryptographer::instance().hashSecret(typed);
    std::string verifier = Cryptographer::instance().makeVerifier(digest);
    // Wiped only after makeVerifier has read the digest. OPENSSL_cleanse is used because a
    // compiler may drop a plain memset on memory that is about to be released.
    OPENSSL_cleanse(typed.data(), typed.size());
    OPENSSL_cleanse(digest.data(), digest.size());
    return verifier;
}

// Writes every rule, also those not chosen, as false, zero, 00:00:00 or empty, so that no earlier
// value of these fields stays in the key. The writer must be the one for this key, since audits is
// set on the record directly and the rest goes through the writer.
template <typename Traits>
void write(const KeyRules &rules, typename Traits::Record &key, KeyWriter<Traits> &writer)
{
    DORVANEL_TRACE();
    writer.setCreationDate(formatTimestamp(UtcClock::now()));
    writer.setActiveBit(records::ActiveSwitch, rules.active);
    // Relies on the month bits being consecutive: months[2] goes to January + 2, which is March.
    // The weekdays below count from Sunday in the same way.
    for (std::size_t month = 0; month < rules.months.size(); ++month)
        writer.setActiveBit(records::January + static_cast<int>(month), rules.months[month]);
    for (std::size_t day = 0; day < rules.weekdays.size(); ++day)
        writer.setActiveBit(records::Sunday + static_cast<int>(day), rules.weekdays[day]);
    // Decided once for all three fields, so that both times and the region are stored together or
    // not at all.
    const bool hours = storesActiveHours(rules);
    const QString timeFormat = QStringLiteral("hh:mm:ss");
    writer.setActiveFrom(hours ? rules.from.toString(timeFormat).toStdString() : noRestriction);
    writer.setActiveTo(hours ? rules.to.toString(timeFormat).toStdString() : noRestriction);
    writer.setActiveRegion(hours ? rules.region.toStdString() : std::string());
    (key.*Traits::mutableDescriptor)()->set_audits(0);
    writer.setPasscode(rules.passcodeIsValid ? passcodeVerifier(rules.passcode) : std::string());
    writer.setSessionDuration(sessionSeconds(rules));
    writer.setExpirationDate(expirationText(rules.expiration));
    writer.setExpirationAction(0);
}

// An item without a readable user record yields a default User, whose default id and names are
// then written over whatever the key held.
template <typename Traits> void writeUser(const QListWidgetItem &item, KeyWriter<Traits> &writer)
{
    const yvex::data::User user =
        itemtype::recordOf<yvex::data::User>(item.data(itemtype::UserRecordRole))
            .value_or(yvex::data::User());
    writer.setUserId(user.user_id());
    writer.setUserLastName(user.user_last_name());
    writer.setUserFirstName(user.user_first_name());
    writer.setUserMiddleName(user.user_middle_name());
}

// The text goes in as markup, so a caller passing text that users typed has to escape it first.
QString listEntry(const QString &text)
{
    return QStringLiteral("<li>%1</li>").arg(text);
}

// The key must already have been written from these same rules: the calendar bits and whether a
// duration, expiration or passcode exists come from the key, but the hours, the duration's number
// and the date shown come from the rules.
template <typename Traits>
QString summary(const char *context, const KeyRules &rules, const KeyReader<Traits> &key,
                const QList<QListWidgetItem *> &users)
{
    DORVANEL_TRACE();
    const QString closeList = QStringLiteral("</ul>");
    QString html;
    html +=
        text(context, key.isActiveBitSet(records::ActiveSwitch) ? "TranslationE" : "TranslationD");

    // Only the closing tag is added here, so the translated heading has to bring the opening one.
    // The weekday and user lists work alike.
    if (key.hasActiveMonths()) {
        html += text(context, "TranslationG");
        for (const keybits::Calendar &month : keybits::months)
            if (key.isActiveBitSet(month.bit))
                html += listEntry(Linguist::tr(month.textId));
        html += closeList;
    } else {
        html += text(context, "TranslationF");
    }

    if (key.hasActiveDays()) {
        html += text(context, "TranslationI");
        for (const keybits::Calendar &day : keybits::weekdays)
            if (key.isActiveBitSet(day.bit))
                html += listEntry(Linguist::tr(day.textId));
        html += closeList;
    } else {
        html += text(context, "TranslationH");
    }

    const QString hourFormat = QStringLiteral("h:mm AP");
    html += storesActiveHours(rules) ? text(context, "TranslationK")
                                           .arg(rules.from.toString(hourFormat),
                                                rules.to.toString(hourFormat))
                                     : text(context, "TranslationJ");

    // The number is shown as entered, with its unit: 2 hours reads as 2 and hours, not as the 7200
    // seconds in the key.
    html += key.getSessionDuration() != 0
                ? text(context, "TranslationO")
                      .arg(QString::number(rules.duration),
                           Linguist::tr(rules.durationUnit != 0 ? "hours" : "minutes"))
                : text(context, "TranslationN");

    if (key.getExpirationDate().empty()) {
        html += text(context, "TranslationP");
    } else {
        // Days are counted from the local calendar day. With today 3 May, an expiration on 4 May
        // gives 1 and has its own text, while 10 May gives 7 and names the count. A day already
        // past gives a negative count and takes that last text too.
        const boost::gregorian::date local = UtcClock::localToday();
        const QDate today(local.year(), local.month(), local.day());
        const qint64 days = today.daysTo(rules.expiration);
        const QString date = rules.expiration.toString(QStringLiteral("dddd, MMMM d, yyyy"));
        if (days == 0)
            html += text(context, "TranslationQ").arg(date);
        else if (days == 1)
            html += text(context, "TranslationR").arg(date);
        else
            html += text(context, "TranslationS").arg(date, QString::number(days));
    }

    // Tells only whether a passcode is set; the key holds its verifier, not the text.
    html += text(context, key.getPasscode().empty() ? "TranslationT" : "TranslationU");

    if (users.isEmpty()) {
        html += text(context, "TranslationV");
    } else {
        html += text(context, "TranslationW");
        for (const QListWidgetItem *item : users) {
            // The three names are filled in by one arg call, so a name that itself contains %2 is
            // not expanded again.
            const yvex::data::User user =
                itemtype::recordOf<yvex::data::User>(item->data(itemtype::UserRecordRole))
                    .value_or(yvex::data::User());
            // Names of other users never become markup.
            html += listEntry(QStringLiteral("%1, %2 %3")
                                  .arg(QString::fromStdString(user.user_last_name()),
                                       QString::fromStdString(user.user_first_name()),
                                       QString::fromStdString(user.user_middle_name()))
                                  .toHtmlEscaped());
        }
        html += closeList;
    }
    return html;
}

// The template bodies are visible only in this source file, so other sources can link just to the
// instantiations listed here. Another key type needs its own line for each of the three templates.
template void write<DocumentKeyTraits>(const KeyRules &, yvex::data::DocumentKey &,
                                       KeyWriter<DocumentKeyTraits> &);
template void write<FolderKeyTraits>(const KeyRules &, yvex::data::FolderKey &,
                                     KeyWriter<FolderKeyTraits> &);
template void writeUser<DocumentKeyTraits>(const QListWidgetItem &, KeyWriter<DocumentKeyTraits> &);
template void writeUser<FolderKeyTraits>(const QListWidgetItem &, KeyWriter<FolderKeyTraits> &);
template QString summary<DocumentKeyTraits>(const char *, const KeyRules &,
                                            const KeyReader<DocumentKeyTraits> &,
                                            const QList<QListWidgetItem *> &);
template QString summary<FolderKeyTraits>(const char *, const KeyRules &,
                                          const KeyReader<FolderKeyTraits> &,
                                          const QList<QListWidgetItem *> &);

} // namespace keyrules
