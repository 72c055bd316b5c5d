#pragma once

#include <array>
#include <string>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "library/records/keyreader.h"
#include "library/records/keywriter.h"

class QListWidgetItem;
class QWizard;

// The rules of a new key that both key creation wizards collect on the same pages (active status,
// months, weekdays, hours, session duration, expiration date, passcode), read from the wizard
// fields those pages register, written into a key, and restated in the wizards' summaries.
namespace keyrules {

struct KeyRules
{
    bool active = false;
    std::array<bool, 12> months{};  // January to December
    std::array<bool, 7> weekdays{}; // Sunday to Saturday
    bool restrictedHours = false;
    QTime from;
    QTime to;
    QString region;
    bool restrictedDuration = false;
    unsigned duration = 0;
    unsigned durationUnit = 0; // 0 minutes, otherwise hours
    QDate expiration;
    bool passcodeIsValid = false;
    QString passcode;
};

// The number of rule pages.
inline constexpr int pageCount = 7;

// Adds the rule pages to a key creation wizard, in this order, under the page ids from
// firstPageId on: active status, months, weekdays, hours, session duration, expiration date and
// passcode.
void addPages(QWizard &wizard, int firstPageId);

// Reads the fields of the rule pages.
KeyRules read(const QWizard &wizard);

// Whether the hours restrict the key: restricted, both times valid, from strictly before to and a
// region named. Only then are they stored, and only then does a summary state them.
bool storesActiveHours(const KeyRules &rules);
bool storesActiveHours(bool restricted, const QTime &from, const QTime &to, const QString &region);

// The session length in seconds: the count in minutes or hours when restricted, else 0.
int sessionSeconds(const KeyRules &rules);

// The stored expiration of a chosen day: that calendar date at 00:00:00, in every zone. A key
// counts as expired from the UTC date of its expiration on (here and on the server), so it stops
// at 00:00 UTC of the chosen date, never a day before it. Empty for an invalid date or one
// outside the timestamps' range.
std::string expirationText(const QDate &day);

// A new verifier of the passcode's digest (a fresh salt on each call); the intermediate texts are
// wiped.
std::string passcodeVerifier(const QString &passcode);

// Writes the rules into a key: the creation date (now), the active, month and weekday bits, the
// hours, audits 0, the passcode verifier (when valid, else none), the session duration, the
// expiration date and expiration action 0.
template <typename Traits>
void write(const KeyRules &rules, typename Traits::Record &key, KeyWriter<Traits> &writer);

// The summary lines that follow the permissions, for a summary page of a translation context
// with the ids "TranslationD" to "TranslationW": active status, months, weekdays, hours, session,
// expiration (days counted from today on UtcClock), passcode and the users to receive a key.
template <typename Traits>
QString summary(const char *context, const KeyRules &rules, const KeyReader<Traits> &key,
                const QList<QListWidgetItem *> &users);

// Writes the user an item of a user selection list holds as the key's holder (id and names).
template <typename Traits> void writeUser(const QListWidgetItem &item, KeyWriter<Traits> &writer);

// "<li>text</li>".
QString listEntry(const QString &text);

extern template void write<DocumentKeyTraits>(const KeyRules &, yvex::data::DocumentKey &,
                                              KeyWriter<DocumentKeyTraits> &);
extern template void write<FolderKeyTraits>(const KeyRules &, yvex::data::FolderKey &,
                                            KeyWriter<FolderKeyTraits> &);
extern template void writeUser<DocumentKeyTraits>(const QListWidgetItem &,
                                                  KeyWriter<DocumentKeyTraits> &);
extern template void writeUser<FolderKeyTraits>(const QListWidgetItem &,
                                                KeyWriter<FolderKeyTraits> &);
extern template QString summary<DocumentKeyTraits>(const char *, const KeyRules &,
                                                   const KeyReader<DocumentKeyTraits> &,
                                                   const QList<QListWidgetItem *> &);
extern template QString summary<FolderKeyTraits>(const char *, const KeyRules &,
                                                 const KeyReader<FolderKeyTraits> &,
                                                 const QList<QListWidgetItem *> &);

} // namespace keyrules
