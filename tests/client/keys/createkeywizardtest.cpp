// The key creation wizards, driven offscreen without exec and logged on to the loopback test
// server: what each page setting writes into the keys (decoded by Python's schema modules, not by
// our readers), the passcode verifier (checked with Python's hashlib), one key per user, the
// expiration date (the confirmed calendar date in every zone, shown as Python's zoneinfo gives
// its instant; the test runs east and west of UTC) and the summaries. Then the five set-attribute wizards as one table.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimeEdit>
#include <QWizard>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "user3.pb.h"

#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/createfolderkeywizard.h"
#include "client/keys/keywizardconfirmationpage.h"
#include "client/keys/keyrules.h"
#include "client/keys/keywizardintroductionpage.h"
#include "client/keys/revisionhistorylistwidget.h"
#include "client/keys/selectactivedayswizardpage.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "client/keys/selectactivemonthswizardpage.h"
#include "client/keys/selectactivestatuswizardpage.h"
#include "client/keys/selectdocumentkeypermissionswizardpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectexpirationdatewizardpage.h"
#include "client/keys/selectfolderkeypermissionswizardpage.h"
#include "client/keys/selectfolderkeyuserwizardpage.h"
#include "client/keys/selectpasscodewizardpage.h"
#include "client/keys/selectrevisionwizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "client/keys/setattributewizard.h"
#include "client/keys/setactivehourswizard.h"
#include "client/keys/setexpirationdatewizard.h"
#include "client/keys/setpasscodewizard.h"
#include "client/keys/setrevisionwizard.h"
#include "client/keys/setsessiondurationwizard.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/records/folderkeyreader.h"
#include "library/services/helpers.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/timezonedatabase.h"
#include "library/records/utcclock.h"
#include "tests/support/machinezone.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"

namespace {

// Id 5 is the document for which the fixture seeds a revision, so a wizard opened on this id finds
// exactly that revision in its history list.
constexpr int document = 5;
// Passed to the folder wizards and expected back as folder_id in the keys they produce.
constexpr int folder = 12;
// Every active bit: the switch, twelve months and seven weekdays.
constexpr int allActive = (1 << 20) - 1;

// Fixes "now" while it lives.
class FixedClock
{
public:
    // Parses the text once and installs a source that holds the time by value, so the source does
    // not refer back to this object. The text is UTC, and a test that needs a local day has to
    // pick an hour that falls on that day in its zone.
    explicit FixedClock(const char *utc)
    {
        const boost::posix_time::ptime now = boost::posix_time::time_from_string(utc);
        UtcClock::setSource([now] { return now; });
    }
    // Clears the source and does not put an earlier one back. Where two clocks overlap, the end of
    // the inner one already leaves no fixed time in force, so nothing that depends on the clock
    // may follow it.
    ~FixedClock() { UtcClock::setSource({}); }
    // A copy would clear the source at its own end while the first object still seems to hold the
    // time fixed.
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

// Runs the Python helper script once for each call and returns its trimmed standard output. The
// interpreter and the source tree come from environment variables, so these must be set for the
// test process. A timeout of 60 seconds or a nonzero exit code is recorded as a test failure and
// gives an empty result.
QByteArray runKeyRecord(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess python;
    python.start(qEnvironmentVariable("DORVANEL_PYTHON"),
                 QStringList{qEnvironmentVariable("DORVANEL_SOURCE_DIR") +
                             QStringLiteral("/tests/client/keys/keyrecord.py")} +
                     arguments);
    // start() returns before the process is up; QProcess buffers the input and sends it while
    // waitForFinished runs.
    python.write(input);
    // Closing the channel gives the script an end of file, without which a script that reads its
    // whole input would wait forever.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed but lets it go on, so callers must cope with the
        // empty array that follows.
        ADD_FAILURE() << "keyrecord.py: " << python.readAllStandardError().toStdString();
        return QByteArray();
    }
    // Trimming takes off the newline that print adds, which lets verifies() compare the output
    // with a bare "yes".
    return python.readAllStandardOutput().trimmed();
}

// A serialized insert request decoded by Python: its one key.
template <class Request, class Key>
QJsonObject decoded(const Key &key, void (Request::*set)(Key *), const char *message,
                    const char *field)
{
    // The set_allocated setter takes ownership of the heap copy, so the key is freed with the
    // request and the caller's key stays untouched.
    Request request;
    (request.*set)(new Key(key));
    std::string bytes;
    EXPECT_TRUE(request.SerializeToString(&bytes));
    // The message goes over as hex text, so zero bytes and line ends in the binary form cannot be
    // changed on their way through standard input.
    const QByteArray json = runKeyRecord({QStringLiteral("decode"), QString::fromLatin1(message)},
                                         QByteArray::fromStdString(bytes).toHex());
    // After a failed run the JSON is empty and this chain yields an empty object. Its fields then
    // read as 0 and "", which can equal an expected default, but the failure recorded in
    // runKeyRecord still fails the test.
    return QJsonDocument::fromJson(json).object().value(QLatin1String(field)).toObject();
}

// The one-argument overloads name the request type explicitly, since the template cannot deduce it
// from a key alone. The message and field names must match the schema that the Python side loads.
QJsonObject decoded(const yvex::data::DocumentKey &key)
{
    return decoded<yvex::data::InsertDocumentKeyRequest>(
        key, &yvex::data::InsertDocumentKeyRequest::set_allocated_document_key,
        "InsertDocumentKeyRequest", "document_key");
}

QJsonObject decoded(const yvex::data::FolderKey &key)
{
    return decoded<yvex::data::InsertFolderKeyRequest>(
        key, &yvex::data::InsertFolderKeyRequest::set_allocated_folder_key,
        "InsertFolderKeyRequest", "folder_key");
}

// Any output but "yes" counts as no match. A broken script run also returns false here, and it is
// the failure recorded by runKeyRecord that keeps an EXPECT_FALSE on this result from passing
// unnoticed.
bool verifies(const std::string &passcode, const std::string &verifier)
{
    return runKeyRecord({QStringLiteral("verify"), QString::fromStdString(passcode),
                         QString::fromStdString(verifier)}) == "yes";
}

// The stored expiration text of a chosen day: that calendar date at 00:00:00, in every zone.
std::string storedExpiration(const QDate &day)
{
    // No zone conversion takes place: 15 December 2027 gives "2027-12-15 00:00:00" whether the
    // machine stands in Tokyo or New York.
    return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00";
}

// Takes today from UtcClock and not from QDate::currentDate(), so that expected dates follow a
// FixedClock. With the clock at 2026-06-10 12:00:00 UTC in New York, this is 10 June 2026.
QDate localToday()
{
    const boost::gregorian::date today = UtcClock::localToday();
    return {today.year(), today.month(), today.day()};
}

// Finds a page by its type among the wizard's children, which works whether or not the page has
// been shown yet. It relies on a wizard holding one page of each type, because findChild returns a
// single match.
template <class Page> Page *pageOf(const QWizard &wizard)
{
    auto *page = wizard.findChild<Page *>();
    // A non-fatal check, because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_NE(page, nullptr);
    return page;
}

// Builds a user record for the user pages and for the comparison with the decoded key holders.
yvex::data::User user(std::int32_t id, const char *first, const char *last, const char *middle = "")
{
    yvex::data::User record;
    record.set_user_id(id);
    record.set_user_first_name(first);
    record.set_user_last_name(last);
    // An empty middle name is left unset and not stored as an empty string, so the record looks
    // like that of a user without one.
    if (*middle != '\0')
        record.set_user_middle_name(middle);
    return record;
}

// Types the passcode on the keypad, confirms it and types it again.
void typePasscodeTwice(SelectPasscodeWizardPage &page, const std::string &digits)
{
    QCoreApplication::processEvents(); // the page's state machine starts from the event loop
    // The passcode option is chosen before any digit goes in, as a user would do it.
    page.passcodeRadioButton()->click();
    // The same digits go in twice, each round closed by key(10). For "11" the sequence is 1, 1,
    // key(10), 1, 1, key(10).
    for (int round = 0; round < 2; ++round) {
        for (const char digit : digits)
            page.enterPasscodeDigit(digit);
        page.key(10)->click();
    }
}

// The text of a rich text box that is drawn in red.
QString redText(const QTextEdit &edit)
{
    // Walks each block and each run of equal formatting in it. Nothing is put between blocks, so
    // two red sentences from different paragraphs come out joined without a space, and the
    // expected strings in the tables are written that way.
    QString red;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().foreground().color() == QColor(Qt::red))
                red += fragment.fragment().text();
    return red;
}

// A summary's text, its red part, and the wizard behind it.
struct Summary
{
    // Plain text with a newline between paragraphs, which lets a test pin the order of lines with
    // one multi-line string.
    QString text;
    QString red;
};

// Reads the page on which walk() stopped. The template takes the concrete wizard type because each
// wizard declares its own ConfirmationPage id.
template <class Wizard> Summary summaryOf(Wizard &wizard)
{
    auto *page = static_cast<KeyWizardConfirmationPage *>(wizard.currentPage());
    // The static_cast above is not checked at run time; this comparison is what shows that the
    // walk reached the summary.
    EXPECT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
    return {page->textEdit()->toPlainText(), redText(*page->textEdit())};
}

// The wizards read the time zone list and the revision history, so the suite loads the one and
// seeds the other once, before the first test. Each test then builds its own wizards and shares
// only this setup.
class CreateKeyWizardTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Loading takes a file path, so the zone resource is first copied to disk. The temporary
        // file is deleted with this object, which therefore has to live until load() has returned.
        QTemporaryFile file;
        const QString path = copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file);
        // Without the zone file there is nothing to load, so the setup stops here.
        ASSERT_FALSE(path.isEmpty());
        TimeZoneDatabase::instance()->load(path.toStdString());
        TimeZoneDatabase::instance()->setRegion("America/New_York");
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}}});
        // One revision with a fractional start. The quarter second separates the stored text,
        // which must keep ".250000", from the displayed text, which is compared with the local
        // time of 12:00:00.
        peer->seed("document_revisions",
                   QJsonArray{QJsonObject{
                       {"document_id", document},
                       {"sys_period", QJsonObject{{"from", "2023-05-01 12:00:00.250000"}}}}});
    }

    // The users preset on a creation wizard's user page.
    static std::vector<yvex::data::User> users()
    {
        // The order matters: expectUsers compares the keys with this list index by index. Carol
        // alone has a middle name, so both forms of a displayed name occur.
        return {user(21, "Bob", "Brown"), user(22, "Carol", "Clark", "Ann"), user(23, "Dave", "Dunn")};
    }

    // Takes the place of a person at modal dialogs. The rules test ends by checking that none came
    // up unexpectedly.
    testsupport::ModalAnswerer answerer;
};

// Page settings common to both creation wizards, and what they write into the descriptor.
struct RuleRow
{
    // Shown through SCOPED_TRACE, so a failed expectation inside the shared code names its row.
    const char *name;
    // Takes the QWizard base and looks pages up by type, so one row can drive the document wizard
    // and the folder wizard alike.
    std::function<void(QWizard &)> set;
    std::function<void(const QJsonObject &descriptor)> check;
};

// Builds the table that is run against both creation wizards. The returned functions outlive this
// call, so they capture the helper lambdas below by value; a capture by reference would dangle.
std::vector<RuleRow> ruleRows()
{
    // A field missing from the JSON reads as "", so an expected "" accepts both an unset and an
    // empty field. The number helper does the same with 0.
    const auto string = [](const QJsonObject &object, const char *name) {
        return object.value(QLatin1String(name)).toString().toStdString();
    };
    const auto number = [](const QJsonObject &object, const char *name) {
        return object.value(QLatin1String(name)).toInt();
    };
    // Makes a setter for the restricted hours page from two times and a region name.
    const auto hours = [](const char *from, const char *to, const char *region) {
        return [=](QWizard &wizard) {
            auto *page = pageOf<SelectActiveHoursWizardPage>(wizard);
            page->restrictedRadioButton()->click();
            page->toTimeEdit()->setTime(QTime::fromString(QString::fromLatin1(to)));
            page->fromTimeEdit()->setTime(QTime::fromString(QString::fromLatin1(from)));
            // findText returns -1 for a name that is not in the list, and setCurrentIndex(-1)
            // leaves the box with no selection. That is how the row with "no such region" gets a
            // page without a region.
            page->regionComboBox()->setCurrentIndex(
                page->regionComboBox()->findText(QString::fromLatin1(region)));
        };
    };
    // Unit index 0 is minutes and 1 is hours, as the expected seconds show: 90 at index 0 gives 90
    // * 60 = 5400, and 2 at index 1 gives 2 * 3600 = 7200.
    const auto session = [](bool restricted, int count, int unit) {
        return [=](QWizard &wizard) {
            auto *page = pageOf<SelectSessionDurationWizardPage>(wizard);
            // Without the click the count is still entered, so a row can show that a number left
            // in the box is ignored while the duration is unrestricted.
            if (restricted)
                page->restrictedRadioButton()->click();
            page->durationSpinBox()->setValue(count);
            page->unitsComboBox()->setCurrentIndex(unit);
        };
    };
    return {
        {"defaults", [](QWizard &) {},
         [=](const QJsonObject &d) {
             // Untouched pages give a key that is switched on in each month and on each weekday,
             // so all twenty bits are set.
             EXPECT_EQ(number(d, "active"), allActive);
             EXPECT_EQ(string(d, "active_from"), "00:00:00");
             EXPECT_EQ(string(d, "active_to"), "00:00:00");
             // With no restriction the two times are both midnight and the region is empty; the
             // rows for unusable hours further down expect this same form.
             EXPECT_EQ(string(d, "active_region"), "");
             EXPECT_EQ(number(d, "audits"), 0);
             EXPECT_EQ(string(d, "password"), "");
             EXPECT_EQ(number(d, "session_duration"), 0);
             // No clock is fixed in this test, so the expected date is worked out from today and
             // not written as a constant.
             EXPECT_EQ(string(d, "expiration_date"), storedExpiration(localToday().addYears(1)));
             EXPECT_EQ(number(d, "expiration_action"), 0);
         }},
        {"inactive, no March, no Sunday",
         [](QWizard &wizard) {
             // The box starts checked, as the defaults row shows, so one click switches the key
             // off.
             pageOf<SelectActiveStatusWizardPage>(wizard)->activeStatusCheckBox()->click();
             // The month boxes start with January at index 0, while bit 0 is the switch, so a
             // month's bit is its index plus one: March is index 2 and bit 3.
             pageOf<SelectActiveMonthsWizardPage>(wizard)->checkBoxes().at(2)->click();
             // The day boxes run from Monday to Sunday, but the bits start with Sunday. The box at
             // index 6 therefore clears bit 13, the first weekday bit, and not bit 19.
             pageOf<SelectActiveDaysWizardPage>(wizard)->checkBoxes().at(6)->click();
         },
         [=](const QJsonObject &d) {
             // The three cleared bits are worth 1, 8 and 8192, so the expected value is 1048575 -
             // 8201 = 1040374.
             EXPECT_EQ(number(d, "active"), allActive & ~1 & ~(1 << 3) & ~(1 << 13));
         }},
        {"no months, no days",
         [](QWizard &wizard) {
             // Unchecking the group stands for no month at all, whatever its boxes show. With the
             // days treated alike, the switch in bit 0 is all that remains, hence the value 1.
             pageOf<SelectActiveMonthsWizardPage>(wizard)->groupBox()->setChecked(false);
             pageOf<SelectActiveDaysWizardPage>(wizard)->groupBox()->setChecked(false);
         },
         [=](const QJsonObject &d) { EXPECT_EQ(number(d, "active"), 1); }},
        {"restricted hours", hours("09:00", "17:00", "America/New_York"),
         [=](const QJsonObject &d) {
             // The page deals in hours and minutes; the stored text carries seconds as well.
             EXPECT_EQ(string(d, "active_from"), "09:00:00");
             EXPECT_EQ(string(d, "active_to"), "17:00:00");
             EXPECT_EQ(string(d, "active_region"), "America/New_York");
         }},
        {"equal hours", hours("09:00", "09:00", "America/New_York"),
         [=](const QJsonObject &d) {
             // An interval that starts where it ends is empty. It is stored as no restriction,
             // region included, although the restricted option was chosen.
             EXPECT_EQ(string(d, "active_from"), "00:00:00");
             EXPECT_EQ(string(d, "active_region"), "");
         }},
        {"hours without a region", hours("09:00", "17:00", "no such region"),
         [=](const QJsonObject &d) {
             // Hours mean nothing without a zone to read them in, so the valid 09:00 and 17:00 are
             // dropped together with the missing region.
             EXPECT_EQ(string(d, "active_to"), "00:00:00");
             EXPECT_EQ(string(d, "active_region"), "");
         }},
        {"unrestricted session with a count", session(false, 30, 0),
         [=](const QJsonObject &d) { EXPECT_EQ(number(d, "session_duration"), 0); }},
        {"90 minutes", session(true, 90, 0),
         [=](const QJsonObject &d) { EXPECT_EQ(number(d, "session_duration"), 5400); }},
        {"2 hours", session(true, 2, 1),
         [=](const QJsonObject &d) { EXPECT_EQ(number(d, "session_duration"), 7200); }},
        {"passcode",
         [](QWizard &wizard) { typePasscodeTwice(*pageOf<SelectPasscodeWizardPage>(wizard), "80731"); },
         [=](const QJsonObject &d) {
             // The key holds a verifier of 64 characters and not the passcode itself, so the test
             // cannot compare texts and asks Python whether the two match.
             EXPECT_EQ(string(d, "password").size(), 64u);
             EXPECT_TRUE(verifies("80731", string(d, "password")));
             // One wrong last digit must fail, which shows that the whole passcode counts and that
             // the check does not accept everything.
             EXPECT_FALSE(verifies("80732", string(d, "password")));
         }},
        {"expiration chosen on the calendar",
         [](QWizard &wizard) {
             auto *page = pageOf<SelectExpirationDateWizardPage>(wizard);
             // The Select option is chosen first, so that the calendar's date is the one that
             // applies and not the one-year default.
             page->radioButton(SelectExpirationDateWizardPage::Select)->click();
             // Forty days ahead is longer than any month, so the chosen day always lies on another
             // calendar page than today.
             page->calendar()->setSelectedDate(localToday().addDays(40));
         },
         [=](const QJsonObject &d) {
             EXPECT_EQ(string(d, "expiration_date"), storedExpiration(localToday().addDays(40)));
         }},
    };
}

// Runs a creation wizard through all its pages: the revision page's and permission page's
// settings in their turn, the rules anywhere, then on to the summary.
void walk(QWizard &wizard, const std::function<void(QWizard &)> &onRevision,
          const std::function<void(QWizard &)> &onPermissions,
          const std::function<void(QWizard &)> &rules)
{
    // restart() puts the wizard on its first page. The events are then processed so that work
    // queued by the pages is done before the first step.
    wizard.restart();
    QCoreApplication::processEvents();
    // Leaves the introduction, which has no settings.
    wizard.next();
    // The folder wizard has no revision page, so this block is skipped for it and onRevision is
    // never called. That is why folder tests can pass an empty function there; calling one would
    // throw.
    if (auto *revision = wizard.findChild<SelectRevisionWizardPage *>(); revision != nullptr) {
        onRevision(wizard);
        wizard.next();
    }
    // Runs while the permissions page is the current one, after the revision has been chosen,
    // because the choice of revision affects which permission boxes can be clicked.
    onPermissions(wizard);
    // The rule pages are set here before they have been shown, so their values must survive each
    // page being entered on the way to the summary.
    rules(wizard);
    // The walk stops at the page without a successor, nine steps from the permissions page in
    // either wizard. The limit of 12 ends the loop if a page refuses to let the wizard go on;
    // summaryOf() or the checks of the keys then show the failure.
    for (int step = 0; step < 12 && wizard.nextId() != -1; ++step)
        wizard.next();
}

// Every page id of both creation wizards names its own page, and the pages follow in id order:
// what a user walks through with Next, and what a caller that turns to a page by its id finds.
TEST_F(CreateKeyWizardTest, EachPageStandsUnderItsId)
{
    using Document = CreateDocumentKeyWizard;
    using Folder = CreateFolderKeyWizard;
    // Listed in the order a user meets the pages, because the ids gathered from this table are
    // compared with the wizard's own list as a sequence.
    const std::vector<std::pair<int, const char *>> documentPages = {
        {Document::IntroductionPage, "KeyWizardIntroductionPage"},
        {Document::RevisionPage, "SelectRevisionWizardPage"},
        {Document::PermissionsPage, "SelectDocumentKeyPermissionsWizardPage"},
        {Document::ActiveStatusPage, "SelectActiveStatusWizardPage"},
        {Document::ActiveMonthsPage, "SelectActiveMonthsWizardPage"},
        {Document::ActiveDaysPage, "SelectActiveDaysWizardPage"},
        {Document::ActiveHoursPage, "SelectActiveHoursWizardPage"},
        {Document::SessionDurationPage, "SelectSessionDurationWizardPage"},
        {Document::ExpirationDatePage, "SelectExpirationDateWizardPage"},
        {Document::PasscodePage, "SelectPasscodeWizardPage"},
        {Document::UserPage, "SelectDocumentKeyUserWizardPage"},
        {Document::ConfirmationPage, "KeyWizardConfirmationPage"},
    };
    // The same run without a revision page, and with the folder versions of the permissions and
    // user pages.
    const std::vector<std::pair<int, const char *>> folderPages = {
        {Folder::IntroductionPage, "KeyWizardIntroductionPage"},
        {Folder::PermissionsPage, "SelectFolderKeyPermissionsWizardPage"},
        {Folder::ActiveStatusPage, "SelectActiveStatusWizardPage"},
        {Folder::ActiveMonthsPage, "SelectActiveMonthsWizardPage"},
        {Folder::ActiveDaysPage, "SelectActiveDaysWizardPage"},
        {Folder::ActiveHoursPage, "SelectActiveHoursWizardPage"},
        {Folder::SessionDurationPage, "SelectSessionDurationWizardPage"},
        {Folder::ExpirationDatePage, "SelectExpirationDateWizardPage"},
        {Folder::PasscodePage, "SelectPasscodeWizardPage"},
        {Folder::UserPage, "SelectFolderKeyUserWizardPage"},
        {Folder::ConfirmationPage, "KeyWizardConfirmationPage"},
    };
    Document documentWizard(document, QStringLiteral("Budget"), nullptr);
    Folder folderWizard(folder, QStringLiteral("Reports"), nullptr);
    // Pointers let one loop go over two wizards of different classes and two tables of different
    // lengths.
    const std::pair<QWizard *, const std::vector<std::pair<int, const char *>> *> wizards[] = {
        {&documentWizard, &documentPages}, {&folderWizard, &folderPages}};
    for (const auto &[wizard, pages] : wizards) {
        SCOPED_TRACE(wizard->metaObject()->className());
        QList<int> ids;
        for (const auto &[id, className] : *pages) {
            ids << id;
            const QWizardPage *page = wizard->page(id);
            // Stops before the null pointer would be used in the next check.
            ASSERT_NE(page, nullptr) << className;
            // The class name from the meta object is that of the page's exact class, so a base
            // class or a neighbouring page under the id does not pass.
            EXPECT_STREQ(page->metaObject()->className(), className) << "page " << id;
        }
        // pageIds() returns the ids in ascending order. Equality therefore proves two things at
        // once: the ids rise in the order of the table, and the wizard has no page that the table
        // leaves out.
        EXPECT_EQ(wizard->pageIds(), ids);
    }
}

// Runs each row of ruleRows() on a fresh document wizard and a fresh folder wizard. A new wizard
// for each row keeps the settings of one row out of the next.
TEST_F(CreateKeyWizardTest, RulesAreWrittenIntoBothKindsOfKey)
{
    const auto none = [](QWizard &) {};
    for (const RuleRow &row : ruleRows()) {
        SCOPED_TRACE(row.name);
        {
            CreateDocumentKeyWizard wizard(document, QStringLiteral("Budget"), nullptr);
            // Keys are made per user, so one user must be added to get a key to look at; one is
            // enough here.
            wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(users()[0]);
            walk(wizard, none, none, row.set);
            const auto keys = wizard.documentKeys();
            // Fatal, because keys[0] is read next.
            ASSERT_EQ(keys.size(), 1u);
            const QJsonObject key = decoded(keys[0]);
            row.check(key.value("document_key_security_descriptor").toObject());
        }
        {
            CreateFolderKeyWizard wizard(folder, QStringLiteral("Reports"), nullptr);
            wizard.selectFolderKeyUserWizardPage()->selectUsersWidget()->addUser(users()[0]);
            walk(wizard, none, none, row.set);
            const auto keys = wizard.folderKeys();
            ASSERT_EQ(keys.size(), 1u);
            row.check(decoded(keys[0]).value("folder_key_security_descriptor").toObject());
        }
    }
    // Checked once at the end, so a dialog raised by any of the rows fails the test.
    EXPECT_TRUE(answerer.unexpected().empty());
}

// A key expires on the day the user confirmed, east and west of UTC: the confirmed calendar date
// is stored at 00:00:00 (a key counts as expired from the UTC date of its expiration on), and the
// keyring shows the instant it stops in local time, as Python's zoneinfo gives it. The default
// expiration (one year) is confirmed a year from a fixed today; Cairo's 26 April 2024 and
// Santiago's 8 September 2024 begin at 01:00, where the clocks jump at midnight.
TEST_F(CreateKeyWizardTest, AKeyExpiresOnTheConfirmedDayInEveryZone)
{
    // In Tokyo, noon UTC on 15 December 2026 is 21:00 on the same day, and the default expiration
    // is 15 December 2027. The start of that day in Tokyo is 15:00 UTC on the 14th, so a stored
    // value converted from local midnight would show the wrong date; the row expects the plain
    // 2027-12-15 00:00:00.
    const struct
    {
        const char *zone;
        const char *now; // UTC, the same local day in each zone
        // The date as the summary spells it out, which is what the user agrees to.
        const char *confirmed;
        const char *stored;
    } rows[] = {
        {"Asia/Tokyo", "2026-12-15 12:00:00", "Wednesday, December 15, 2027", "2027-12-15 00:00:00"},
        {"Africa/Cairo", "2026-12-15 12:00:00", "Wednesday, December 15, 2027",
         "2027-12-15 00:00:00"},
        {"UTC", "2026-12-15 12:00:00", "Wednesday, December 15, 2027", "2027-12-15 00:00:00"},
        {"America/New_York", "2026-12-15 12:00:00", "Wednesday, December 15, 2027",
         "2027-12-15 00:00:00"},
        {"Africa/Cairo", "2023-04-26 12:00:00", "Friday, April 26, 2024", "2024-04-26 00:00:00"},
        {"America/Santiago", "2023-09-08 12:00:00", "Sunday, September 8, 2024",
         "2024-09-08 00:00:00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " " + row.stored);
        // Zone and clock are set before the wizard is built, so that its pages work out their
        // default date under both. They are undone at the end of each row, after the wizard is
        // gone.
        const testsupport::MachineZone zone(row.zone);
        const FixedClock clock(row.now);
        CreateFolderKeyWizard wizard(folder, QStringLiteral("Reports"), nullptr);
        wizard.selectFolderKeyUserWizardPage()->selectUsersWidget()->addUser(users()[0]);
        const auto none = [](QWizard &) {};
        walk(wizard, none, none, none);
        // Ties the text the user saw to the value checked below; a right value under a wrong text
        // would still be an error.
        EXPECT_TRUE(summaryOf(wizard).text.contains(QLatin1String(row.confirmed)))
            << summaryOf(wizard).text.toStdString();
        const auto keys = wizard.folderKeys();
        ASSERT_EQ(keys.size(), 1u);
        const QJsonObject descriptor =
            decoded(keys[0]).value("folder_key_security_descriptor").toObject();
        EXPECT_EQ(descriptor.value("expiration_date").toString().toStdString(), row.stored);
        // The stored text is read as UTC here. For New York, 2027-12-15 00:00:00 is 19:00 on 14
        // December local time, so the keyring rightly shows a moment on the day before the stored
        // date.
        EXPECT_EQ(FolderKeyReader(&keys[0]).getExpirationDateText(), pythonLocalTime(row.stored));
    }
}

TEST_F(CreateKeyWizardTest, DocumentRevisionAndPermissions)
{
    // The two setters run on their pages in turn through walk(); the last two fields are the
    // stored revision start and the permission bits.
    struct Row
    {
        const char *name;
        std::function<void(QWizard &)> onRevision;
        std::function<void(QWizard &)> onPermissions;
        const char *revision;
        int permissions;
    };
    // Chooses the earlier revision option. With keepSelection the list's own preselected entry
    // stays, which is the seeded revision; otherwise no entry is left to take a start from.
    const auto previous = [](bool keepSelection) {
        return [keepSelection](QWizard &wizard) {
            auto *page = pageOf<SelectRevisionWizardPage>(wizard);
            page->previousRevisionRadioButton()->click();
            if (!keepSelection)
                page->revisionHistoryListWidget()->clearSelection();
        };
    };
    // Checks boxes by index. By default the view box is cleared first, so that the expected value
    // holds just the bits of the boxes named; with viewOff false the view bit stays set.
    const auto check = [](std::vector<int> boxes, bool viewOff = true) {
        return [boxes, viewOff](QWizard &wizard) {
            auto *page = pageOf<SelectDocumentKeyPermissionsWizardPage>(wizard);
            if (viewOff)
                page->checkBoxes().at(0)->setChecked(false);
            // Clicked as a user would: a greyed box takes no click.
            for (const int box : boxes)
                if (!page->checkBoxes().at(static_cast<std::size_t>(box))->isChecked())
                    page->checkBoxes().at(static_cast<std::size_t>(box))->click();
        };
    };
    // View off, then the box that shows the label checked, as a user finds it.
    const auto checkLabelled = [](const char *label) {
        // Looks the box up by its text and not by its index, so the test ties the label a user
        // reads to the bit that lands in the key.
        return [label](QWizard &wizard) {
            auto *page = pageOf<SelectDocumentKeyPermissionsWizardPage>(wizard);
            page->checkBoxes().at(0)->setChecked(false);
            QCheckBox *labelled = nullptr;
            for (QCheckBox *box : page->checkBoxes())
                if (box->text() == QLatin1String(label))
                    labelled = box;
            // The macro returns from this lambda alone and the row goes on, but the failure has
            // been recorded.
            ASSERT_NE(labelled, nullptr) << label;
            labelled->click();
        };
    };
    const auto none = [](QWizard &) {};
    // 9999-12-31 00:00:00 is the stored form of the current revision, and an earlier revision
    // without a selected entry falls back to it. In the second row two boxes are clicked, yet the
    // expected 0x801 holds view and a single further bit, 11: on an earlier revision one of the
    // two takes no click.
    std::vector<Row> rows = {
        {"current revision, view only", none, none, "9999-12-31 00:00:00", 0x1},
        {"earlier revision", previous(true), check({1, 6}, false), "2023-05-01 12:00:00.250000",
         0x1 | (1 << 11)},
        {"earlier revision with no start", previous(false), none, "9999-12-31 00:00:00", 0x1},
        {"no permission", none, check({}), "9999-12-31 00:00:00", 0},
    };
    // Each box by its label, and the one bit of the key that the label names.
    const struct
    {
        // Also serves as the row's name and as the text that checkLabelled searches for, so it
        // must match the page letter for letter.
        const char *label;
        // A bit position and not a mask: the PDF row has 10, which becomes 1 << 10 = 1024. Bits 2
        // to 5 belong to none of these labels.
        int bit;
    } labelled[] = {
        {"Allow the contents of the document to be viewed", 0},
        {"Allow the contents of the document to be updated", 1},
        {"Allow the contents of the document to be searched", 6},
        {"Allow the contents of the document to be copied from the clipboard", 7},
        {"Allow the contents of the document to be copied to the clipboard", 8},
        {"Allow the contents of the document to be exported to a text file", 9},
        {"Allow the contents of the document to be exported to a PDF file", 10},
        {"Allow the contents of the document to be printed", 11},
    };
    for (const auto &box : labelled)
        rows.push_back({box.label, none, checkLabelled(box.label), "9999-12-31 00:00:00", 1 << box.bit});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CreateDocumentKeyWizard wizard(document, QStringLiteral("Budget"), nullptr);
        wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(users()[0]);
        walk(wizard, row.onRevision, row.onPermissions, none);
        // at() throws when no key was made, which fails the test and does not read past the end.
        const QJsonObject key = decoded(wizard.documentKeys().at(0));
        EXPECT_EQ(key.value("document_key_document_revision").toString().toStdString(), row.revision);
        EXPECT_EQ(key.value("document_key_security_descriptor").toObject().value("permissions").toInt(),
                  row.permissions);
    }
}

TEST_F(CreateKeyWizardTest, FolderPermissions)
{
    // Search is 0x40, bit 6, the same bit as in document keys, although its box is the second on
    // this page. Both together give 0x01 + 0x40 = 0x41.
    const struct
    {
        bool view;
        bool search;
        int permissions;
    } rows[] = {{true, false, 0x01}, {false, true, 0x40}, {true, true, 0x41}, {false, false, 0}};
    for (const auto &row : rows) {
        CreateFolderKeyWizard wizard(folder, QStringLiteral("Reports"), nullptr);
        wizard.selectFolderKeyUserWizardPage()->selectUsersWidget()->addUser(users()[0]);
        // The empty first function is never called, because this wizard has no revision page.
        walk(wizard, {}, [&row](QWizard &w) {
            auto *page = pageOf<SelectFolderKeyPermissionsWizardPage>(w);
            page->checkBoxes().at(0)->setChecked(row.view);
            page->checkBoxes().at(1)->setChecked(row.search);
        }, [](QWizard &) {});
        const QJsonObject key = decoded(wizard.folderKeys().at(0));
        EXPECT_EQ(key.value("folder_key_security_descriptor").toObject().value("permissions").toInt(),
                  row.permissions);
    }
}

// The keys of one call must differ in their holder and agree in the rest. The document half also
// asks the same wizard for its keys twice, to see what is made anew for each call.
TEST_F(CreateKeyWizardTest, OneKeyPerUserAllFromOneTemplate)
{
    const auto none = [](QWizard &) {};
    const auto passcode = [](QWizard &wizard) {
        typePasscodeTwice(*pageOf<SelectPasscodeWizardPage>(wizard), "4242");
    };
    // Expects the keys in the order in which the users were added. The field name is a parameter
    // because the two kinds of key name their holder differently.
    const auto expectUsers = [](const std::vector<QJsonObject> &keys, const char *userField) {
        ASSERT_EQ(keys.size(), 3u);
        const auto expected = users();
        for (std::size_t index = 0; index < keys.size(); ++index) {
            const QJsonObject holder = keys[index].value(QLatin1String(userField)).toObject();
            EXPECT_EQ(holder.value("user_id").toInt(), expected[index].user_id());
            EXPECT_EQ(holder.value("user_first_name").toString().toStdString(),
                      expected[index].user_first_name());
            EXPECT_EQ(holder.value("user_last_name").toString().toStdString(),
                      expected[index].user_last_name());
            // For the two users without a middle name both sides read as "", so this holds whether
            // the field is unset or empty.
            EXPECT_EQ(holder.value("user_middle_name").toString().toStdString(),
                      expected[index].user_middle_name());
        }
    };
    std::vector<std::string> verifiers;
    std::vector<std::string> creationDates;
    {
        CreateDocumentKeyWizard wizard(document, QStringLiteral("Budget"), nullptr);
        for (const auto &holder : users())
            wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(holder);
        walk(wizard, none, none, passcode);
        // The wizard is not walked again between the runs; documentKeys() alone is repeated.
        for (int run = 0; run < 2; ++run) {
            std::vector<QJsonObject> keys;
            for (const auto &key : wizard.documentKeys())
                keys.push_back(decoded(key));
            expectUsers(keys, "document_key_user");
            for (const QJsonObject &key : keys) {
                EXPECT_EQ(key.value("document_key_document").toObject().value("document_id").toInt(), document);
                EXPECT_EQ(key.value("document_key_document").toObject().value("document_name").toString(),
                          QStringLiteral("Budget"));
                EXPECT_EQ(key.value("document_key_description").toString(), QString());
                EXPECT_EQ(key.value("document_key_properties").toInt(), 0);
                // contains() tells an absent owner from an empty one, which a comparison of values
                // would not do.
                EXPECT_FALSE(key.contains("document_key_owner"));
                // The passcode is turned into a verifier once for each call and shared by the keys
                // of that call. Made separately for each user the verifiers would differ, as those
                // of the two runs do.
                EXPECT_EQ(key.value("document_key_security_descriptor").toObject().value("password"),
                          keys[0].value("document_key_security_descriptor").toObject().value("password"));
                EXPECT_EQ(key.value("document_key_creation_date"), keys[0].value("document_key_creation_date"));
            }
            // The first key stands for its run, since the loop above has shown that the others
            // equal it.
            verifiers.push_back(keys[0]["document_key_security_descriptor"].toObject()["password"].toString().toStdString());
            creationDates.push_back(keys[0]["document_key_creation_date"].toString().toStdString());
        }
    }
    {
        CreateFolderKeyWizard wizard(folder, QStringLiteral("Reports"), nullptr);
        for (const auto &holder : users())
            wizard.selectFolderKeyUserWizardPage()->selectUsersWidget()->addUser(holder);
        // No passcode this time; this half covers the folder fields and the common creation date.
        walk(wizard, none, none, none);
        std::vector<QJsonObject> keys;
        for (const auto &key : wizard.folderKeys())
            keys.push_back(decoded(key));
        expectUsers(keys, "folder_key_user");
        for (const QJsonObject &key : keys) {
            EXPECT_EQ(key.value("folder_key_folder").toObject().value("folder_id").toInt(), folder);
            EXPECT_EQ(key.value("folder_key_folder").toObject().value("folder_name").toString(),
                      QStringLiteral("Reports"));
            EXPECT_EQ(key.value("folder_key_description").toString(), QString());
            EXPECT_EQ(key.value("folder_key_properties").toInt(), 0);
            EXPECT_FALSE(key.contains("folder_key_owner"));
            EXPECT_EQ(key.value("folder_key_creation_date"), keys[0].value("folder_key_creation_date"));
        }
    }
    // Two runs: two verifiers of the one passcode, two creation dates.
    ASSERT_EQ(verifiers.size(), 2u);
    // The passcode is the same in both runs and both verifiers match it, so a fresh value must go
    // into each one. Verifiers can thus not be compared with each other to find equal passcodes.
    EXPECT_NE(verifiers[0], verifiers[1]);
    EXPECT_TRUE(verifies("4242", verifiers[0]));
    EXPECT_TRUE(verifies("4242", verifiers[1]));
    // The date is taken when the keys are made and not when the wizard is opened, and it is fine
    // enough to separate two calls in one test.
    EXPECT_NE(creationDates[0], creationDates[1]);
    // Shows that the differing texts are real timestamps that the program's own parser accepts.
    EXPECT_TRUE(isValidTimestamp(parseTimestamp(creationDates[0])));
}

// Walks each row to the summary and checks the text for pieces that must be there, pieces that
// must not, and the exact text in red.
TEST_F(CreateKeyWizardTest, DocumentSummarySaysWhatTheKeysHold)
{
    struct Row
    {
        const char *name;
        bool withUsers;
        std::function<void(QWizard &)> onRevision;
        std::function<void(QWizard &)> onPermissions;
        std::function<void(QWizard &)> rules;
        // Pieces may stand anywhere in the text; where the order matters, one piece spans several
        // lines.
        std::vector<QString> present;
        std::vector<QString> absent;
        // Compared as a whole, so an empty string demands that nothing on the summary is red.
        QString red;
        const char *summaryClock = nullptr; // the clock when the summary is shown
    };
    const auto none = [](QWizard &) {};
    // The day is counted from localToday() when the rule runs, not when the table is built, so it
    // follows the clock fixed for the row.
    const auto expiration = [](int days) {
        return [days](QWizard &wizard) {
            auto *page = pageOf<SelectExpirationDateWizardPage>(wizard);
            page->radioButton(SelectExpirationDateWizardPage::Select)->click();
            page->calendar()->setSelectedDate(localToday().addDays(days));
        };
    };
    // Worked out without the quarter second of the seeded start, because the summary shows the
    // revision to the second.
    const QString localRevision =
        QString::fromStdString(pythonLocalTime("2023-05-01 12:00:00"));
    // With the clock at 10 June 2026 the default expiration is 10 June 2027. No 29 February lies
    // between, so the text says 365 days. Names are shown as last name, first name and middle
    // name, as in "Clark, Carol Ann".
    const std::vector<Row> rows = {
        {"defaults",
         true, none, none, none,
         {"The document key will access the current revision of the document.",
          "The document key will have the following permissions associated with it:",
          "Allow the contents of the document to be viewed",
          "The document key will have an active status.",
          "The document key will be active during the following months:", "January", "December",
          "The document key will be active on the following days:", "Monday", "Sunday",
          "The document key will not be restricted to a time interval during the day.",
          "The document key will not have a session duration associated with it.",
          "The document key's expiration date will be Thursday, June 10, 2027, in 365 days.",
          "The document key will not have a passcode.",
          "A document key with these selections will be created for each of the following users:",
          "Brown, Bob", "Clark, Carol Ann", "Dunn, Dave"},
         {"updated"},
         ""},
        {"nothing granted",
         false, none,
         [](QWizard &wizard) {
             // View is the one permission granted by default, so clearing it leaves none and
             // brings up the first of the red sentences. The five sentences are expected joined
             // without spaces because redText() puts nothing between paragraphs.
             pageOf<SelectDocumentKeyPermissionsWizardPage>(wizard)->checkBoxes().at(0)->setChecked(false);
         },
         [](QWizard &wizard) {
             pageOf<SelectActiveStatusWizardPage>(wizard)->activeStatusCheckBox()->click();
             pageOf<SelectActiveMonthsWizardPage>(wizard)->groupBox()->setChecked(false);
             pageOf<SelectActiveDaysWizardPage>(wizard)->groupBox()->setChecked(false);
         },
         {}, {"January", "Monday"},
         "The document key does not have any permissions associated with it."
         "The document key will not have an active status."
         "The document key will not be active during any months."
         "The document key will not be active on any days."
         "No users have been selected."},
        {"every permission, in the summary's order",
         true, none,
         [](QWizard &wizard) {
             // The expected piece is one string with line breaks, so it fixes the order of the
             // lines too: the exports come before updating, whatever order the boxes have on the
             // page.
             for (QCheckBox *box : pageOf<SelectDocumentKeyPermissionsWizardPage>(wizard)->checkBoxes())
                 box->setChecked(true);
         },
         none,
         {"viewed\nAllow the contents of the document to be exported to a text file\n"
          "Allow the contents of the document to be exported to a PDF file\n"
          "Allow the contents of the document to be updated\n"
          "Allow the contents of the document to be copied to the clipboard\n"
          "Allow the contents of the document to be copied from the clipboard\n"
          "Allow the contents of the document to be printed\n"
          "Allow the contents of the document to be searched"},
         {}, ""},
        {"earlier revision",
         true,
         [](QWizard &wizard) { pageOf<SelectRevisionWizardPage>(wizard)->previousRevisionRadioButton()->click(); },
         none, none,
         {"The document key will access revision " + localRevision + " of the document."},
         {}, ""},
        {"restricted hours",
         true, none, none,
         [](QWizard &wizard) {
             auto *page = pageOf<SelectActiveHoursWizardPage>(wizard);
             page->restrictedRadioButton()->click();
             // Only the start is set. The end of 5:00 PM in the expected sentence is the page's
             // own default.
             page->fromTimeEdit()->setTime(QTime(9, 0));
         },
         {"The document key will be active during the time interval from 9:00 AM to 5:00 PM."},
         {"not be restricted"}, ""},
        {"restricted hours that are not stored",
         true, none, none,
         [](QWizard &wizard) {
             auto *page = pageOf<SelectActiveHoursWizardPage>(wizard);
             page->restrictedRadioButton()->click();
             // 17:00 equals the page's default end, so the interval is empty and will not be
             // stored. The summary must then speak of no restriction, although the restricted
             // option is chosen.
             page->fromTimeEdit()->setTime(QTime(17, 0));
         },
         {"The document key will not be restricted to a time interval during the day."},
         {"time interval from"}, ""},
        {"90 minutes and a passcode",
         true, none, none,
         [](QWizard &wizard) {
             auto *page = pageOf<SelectSessionDurationWizardPage>(wizard);
             page->restrictedRadioButton()->click();
             // The unit is left alone, and the sentence shows that it starts on minutes.
             page->durationSpinBox()->setValue(90);
             typePasscodeTwice(*pageOf<SelectPasscodeWizardPage>(wizard), "11");
         },
         {"The document key will have a session duration of 90 minutes.",
          "The document key has a passcode that has been entered and validated."},
         {}, ""},
        {"2 hours",
         true, none, none,
         [](QWizard &wizard) {
             auto *page = pageOf<SelectSessionDurationWizardPage>(wizard);
             page->restrictedRadioButton()->click();
             page->durationSpinBox()->setValue(2);
             page->unitsComboBox()->setCurrentIndex(1);
         },
         {"The document key will have a session duration of 2 hours."}, {}, ""},
        {"tomorrow", true, none, none, expiration(1),
         {"The document key's expiration date will be Thursday, June 11, 2026, tommorrow."}, {}, ""},
        {"30 days", true, none, none, expiration(30),
         {"The document key's expiration date will be Friday, July 10, 2026, in 30 days."}, {}, ""},
        {"today, after midnight passed", true, none, none, expiration(1), {}, {},
         "The document key's expiration date will be Thursday, June 11, 2026, today.",
         "2026-06-11 12:00:00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Noon UTC is 10 June 2026 in zones from UTC-12 to UTC+11, so the expected dates do not
        // hang on the machine's zone within that range.
        const FixedClock clock("2026-06-10 12:00:00");
        CreateDocumentKeyWizard wizard(document, QStringLiteral("Budget"), nullptr);
        if (row.withUsers)
            for (const auto &holder : users())
                wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(holder);
        // Declared outside the callback so that the second clock is still in force when the
        // summary is read. It ends before the first clock does.
        std::unique_ptr<FixedClock> later;
        // The rules run under the first clock and the time moves on before walk() steps towards
        // the summary. In the midnight row the user picks 11 June on the 10th; by the time the
        // summary is shown it is the 11th, so the text says today and turns red.
        walk(wizard, row.onRevision, row.onPermissions, [&](QWizard &w) {
            row.rules(w);
            if (row.summaryClock != nullptr) {
                UtcClock::setSource({});
                later = std::make_unique<FixedClock>(row.summaryClock);
            }
        });
        const Summary summary = summaryOf(wizard);
        for (const QString &piece : row.present)
            EXPECT_TRUE(summary.text.contains(piece)) << piece.toStdString() << "\n---\n"
                                                      << summary.text.toStdString();
        for (const QString &piece : row.absent)
            EXPECT_FALSE(summary.text.contains(piece)) << piece.toStdString();
        EXPECT_EQ(summary.red, row.red);
        // The creation wizards can be finished in each of these rows, even with no permissions and
        // no users. The red text warns and does not block.
        EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
    }
}

// The folder wizard has its own wording and just two permissions, so the four combinations cover
// them.
TEST_F(CreateKeyWizardTest, FolderSummaryPermissions)
{
    const struct
    {
        bool view;
        bool search;
        // In the first two rows the piece begins with the end of the heading, which proves that
        // the permission stands directly below it with nothing in between.
        const char *present;
        const char *red;
    } rows[] = {
        {true, false, "associated with it:\nAllow the contents of the folder to be viewed\n", ""},
        {false, true, "associated with it:\nAllow the contents of the folder to be searched\n", ""},
        {true, true,
         "Allow the contents of the folder to be viewed\nAllow the contents of the folder to be searched",
         ""},
        {false, false, "The folder key will have an active status.",
         "The folder key does not have any permissions associated with it."},
    };
    for (const auto &row : rows) {
        const FixedClock clock("2026-06-10 12:00:00");
        CreateFolderKeyWizard wizard(folder, QStringLiteral("Reports"), nullptr);
        // Carol is the user with a middle name, so the full form of a name is checked here as
        // well.
        wizard.selectFolderKeyUserWizardPage()->selectUsersWidget()->addUser(users()[1]);
        walk(wizard, {}, [&row](QWizard &w) {
            auto *page = pageOf<SelectFolderKeyPermissionsWizardPage>(w);
            page->checkBoxes().at(0)->setChecked(row.view);
            page->checkBoxes().at(1)->setChecked(row.search);
        }, [](QWizard &) {});
        const Summary summary = summaryOf(wizard);
        EXPECT_TRUE(summary.text.contains(QLatin1String(row.present))) << summary.text.toStdString();
        EXPECT_TRUE(summary.text.contains(
            QStringLiteral("The folder key's expiration date will be Thursday, June 10, 2027, in 365 days.")));
        EXPECT_TRUE(summary.text.contains(QStringLiteral("Clark, Carol Ann")));
        EXPECT_EQ(summary.red, QLatin1String(row.red));
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Create Folder Key Wizard"));
    }
}

// The five set-attribute wizards as one table: the introduction and its order of names, the
// window, the sentence of each branch, whether Finish is enabled, and the getters.
TEST_F(CreateKeyWizardTest, SetWizardsConfirmOnlyWhatCanBeStored)
{
    // Names that must stay text.
    const QString object = QStringLiteral("Budget <b>2026</b>");
    // The ampersand and the tags in the name above would be read as markup if put into rich text
    // unescaped: the tags would vanish from the plain text, and the comparison would fail.
    const QString user = QStringLiteral("Bob & Co");
    struct Row
    {
        const char *name;
        // A factory and not a finished wizard, so that each row gets a new one, built after its
        // clock has been fixed.
        std::function<std::unique_ptr<SetAttributeWizard>()> make;
        const char *title;
        const char *icon;
        QString introduction;
        std::function<void(SetAttributeWizard &)> set;
        // The whole confirmation text apart from surrounding white space, not just a part of it.
        QString sentence;
        QString red;
        // Whether Finish must be enabled. Unlike the creation wizards, these block a choice that
        // cannot be stored.
        bool complete;
        // Casts to the concrete wizard, which is valid because each row pairs it with the matching
        // factory.
        std::function<void(SetAttributeWizard &)> getters;
        // Null leaves the clock of the row unchanged; otherwise the time moves to this value just
        // before the confirmation page is entered.
        const char *confirmationClock = nullptr;
    };
    // Takes QTime values; an unknown region name again leaves the region box without a selection.
    const auto hours = [](bool restricted, QTime from, QTime to, const char *region) {
        return [=](SetAttributeWizard &wizard) {
            auto *page = pageOf<SelectActiveHoursWizardPage>(wizard);
            if (restricted)
                page->restrictedRadioButton()->click();
            page->toTimeEdit()->setTime(to);
            page->fromTimeEdit()->setTime(from);
            page->regionComboBox()->setCurrentIndex(
                page->regionComboBox()->findText(QString::fromLatin1(region)));
        };
    };
    // The factories refer to the two names above by reference, which holds because the rows are
    // used up within this test.
    const auto makeHours = [&] { return std::make_unique<SetActiveHoursWizard>(object, user, nullptr); };
    const auto makeExpiration = [&] {
        return std::make_unique<SetExpirationDateWizard>(object, user, nullptr);
    };
    const auto makePasscode = [&] { return std::make_unique<SetPasscodeWizard>(object, user, nullptr); };
    // The revision wizard also needs the document's id, since it offers that document's history;
    // the others work from the two names alone.
    const auto makeRevision = [&] {
        return std::make_unique<SetRevisionWizard>(object, user, nullptr, document);
    };
    const auto makeSession = [&] {
        return std::make_unique<SetSessionDurationWizard>(object, user, nullptr);
    };
    const auto expiration = [](int days) {
        return [days](SetAttributeWizard &wizard) {
            auto *page = pageOf<SelectExpirationDateWizardPage>(wizard);
            page->radioButton(SelectExpirationDateWizardPage::Select)->click();
            page->calendar()->setSelectedDate(localToday().addDays(days));
        };
    };
    const auto session = [](bool restricted, int count, int unit) {
        return [=](SetAttributeWizard &wizard) {
            auto *page = pageOf<SelectSessionDurationWizardPage>(wizard);
            if (restricted)
                page->restrictedRadioButton()->click();
            page->durationSpinBox()->setValue(count);
            page->unitsComboBox()->setCurrentIndex(unit);
        };
    };
    // Serves both as a setter that leaves the page at its defaults and as a getter check with
    // nothing to look at.
    const auto nothing = [](SetAttributeWizard &) {};
    const QString hoursIntroduction = QStringLiteral(
        "This wizard allows you to select the hours of the day during which Bob & Co will have "
        "access to 'Budget <b>2026</b>' and its contents.");
    const QString expirationIntroduction = QStringLiteral(
        "This wizard allows you to set or modify the expiration date of the key that grants Bob & "
        "Co access to 'Budget <b>2026</b>' and its contents.");
    const QString passcodeIntroduction = QStringLiteral(
        "This wizard allows you to set or modify the passcode of the key that grants Bob & Co "
        "access to 'Budget <b>2026</b>' and its contents.");
    const QString revisionIntroduction = QStringLiteral(
        "This wizard will allow you to select which revision of the document (Budget <b>2026</b>) "
        "you want to associate with the document key created for the user (Bob & Co). This "
        "determines which revision of the document the user is allowed to view. You can select "
        "either the current revision of the document or a previous revision of the document.");
    const QString sessionIntroduction = QStringLiteral(
        "This wizard allows you to set the session duration of the key that grants Bob & Co "
        "access to 'Budget <b>2026</b>' and its contents.");
    const QString localRevision = QString::fromStdString(pythonLocalTime("2023-05-01 12:00:00"));

    // Equal hours and a missing region show the sentence for unrestricted hours but keep Finish
    // disabled: the user asked for a restriction that would not take effect. An expiration that
    // has become today is drawn in red and can still be confirmed.
    const std::vector<Row> rows = {
        {"hours unrestricted", makeHours, "Set Active Hours Wizard", "clock", hoursIntroduction,
         nothing,
         "The key that grants Bob & Co access to 'Budget <b>2026</b>' will not have restricted hours.",
         "", true,
         [](SetAttributeWizard &w) {
             EXPECT_FALSE(static_cast<SetActiveHoursWizard &>(w).restrictedHours());
         }},
        {"hours restricted", makeHours, "Set Active Hours Wizard", "clock", hoursIntroduction,
         hours(true, QTime(8, 0), QTime(17, 0), "Asia/Tokyo"),
         "The key that grants Bob & Co access to 'Budget <b>2026</b>' will be active from 8:00 AM to 5:00 PM.",
         "", true,
         [](SetAttributeWizard &w) {
             auto &wizard = static_cast<SetActiveHoursWizard &>(w);
             EXPECT_TRUE(wizard.restrictedHours());
             EXPECT_EQ(wizard.activeFrom(), QTime(8, 0));
             EXPECT_EQ(wizard.activeTo(), QTime(17, 0));
             EXPECT_EQ(wizard.activeRegion(), QStringLiteral("Asia/Tokyo"));
         }},
        {"hours restricted to nothing", makeHours, "Set Active Hours Wizard", "clock",
         hoursIntroduction, hours(true, QTime(8, 0), QTime(8, 0), "Asia/Tokyo"),
         "The key that grants Bob & Co access to 'Budget <b>2026</b>' will not have restricted hours.",
         "", false, nothing},
        {"hours without a region", makeHours, "Set Active Hours Wizard", "clock",
         hoursIntroduction, hours(true, QTime(8, 0), QTime(17, 0), "none"),
         "The key that grants Bob & Co access to 'Budget <b>2026</b>' will not have restricted hours.",
         "", false, nothing},
        {"expiration tomorrow", makeExpiration, "Set Expiration Date Wizard", "hourglass",
         expirationIntroduction, expiration(1),
         "The expiration date of the key will be Thursday, June 11, 2026, tommorrow.", "", true,
         [](SetAttributeWizard &w) {
             // The getter hands over the calendar date as picked, without a time or a zone.
             EXPECT_EQ(static_cast<SetExpirationDateWizard &>(w).expirationDate(), QDate(2026, 6, 11));
         }},
        {"expiration in 30 days", makeExpiration, "Set Expiration Date Wizard", "hourglass",
         expirationIntroduction, expiration(30),
         "The expiration date of the key will be Friday, July 10, 2026, in 30 days.", "", true,
         nothing},
        {"expiration today, after midnight passed", makeExpiration, "Set Expiration Date Wizard",
         "hourglass", expirationIntroduction, expiration(1),
         "The expiration date of the key will be Thursday, June 11, 2026, today.",
         "The expiration date of the key will be Thursday, June 11, 2026, today.", true, nothing,
         "2026-06-11 12:00:00"},
        {"no passcode", makePasscode, "Set Passcode Wizard", "lock3", passcodeIntroduction, nothing,
         "No passcode will be set for the key that grants Bob & Co access to 'Budget <b>2026</b>' "
         "and its contents.",
         "", true,
         [](SetAttributeWizard &w) {
             EXPECT_TRUE(static_cast<SetPasscodeWizard &>(w).noPasscode());
         }},
        {"passcode typed twice", makePasscode, "Set Passcode Wizard", "lock3", passcodeIntroduction,
         [](SetAttributeWizard &w) { typePasscodeTwice(*pageOf<SelectPasscodeWizardPage>(w), "9021"); },
         "A valid passcode has been selected and will be set for the key that grants Bob & Co "
         "access to 'Budget <b>2026</b>' and its contents.",
         "", true,
         [](SetAttributeWizard &w) {
             auto &wizard = static_cast<SetPasscodeWizard &>(w);
             EXPECT_FALSE(wizard.noPasscode());
             EXPECT_TRUE(wizard.passcodeIsValid());
             // Each call makes a new verifier, so a caller that needs one value in two places must
             // keep the result of a single call.
             const std::string first = wizard.passcode();
             const std::string second = wizard.passcode();
             EXPECT_NE(first, second);
             // The first verifier is checked with the program's own code, which compares a digest
             // of the passcode, and the second with Python, so the two implementations have to
             // agree on the format.
             const std::string digest = Cryptographer::instance().hashSecret("9021");
             EXPECT_TRUE(Cryptographer::instance().checkVerifier(digest, first));
             EXPECT_TRUE(verifies("9021", second));
         }},
        {"current revision", makeRevision, "Set Revision Wizard", "document_empty_clock_back",
         revisionIntroduction, nothing,
         "You have selected the current (i.e. latest) revision of the document.", "", true,
         [](SetAttributeWizard &w) {
             EXPECT_TRUE(static_cast<SetRevisionWizard &>(w).currentRevision());
         }},
        {"earlier revision", makeRevision, "Set Revision Wizard", "document_empty_clock_back",
         revisionIntroduction,
         [](SetAttributeWizard &w) {
             // Choosing the option is enough: the history list already has the seeded revision
             // selected.
             pageOf<SelectRevisionWizardPage>(w)->previousRevisionRadioButton()->click();
         },
         "You have selected a previous (" + localRevision + ") revision of the document.", "", true,
         [](SetAttributeWizard &w) {
             auto &wizard = static_cast<SetRevisionWizard &>(w);
             EXPECT_FALSE(wizard.currentRevision());
             // The getter keeps the full stored start with its fraction, while the sentence above
             // shows the local time to the second. The fraction is needed to name the revision
             // exactly.
             EXPECT_EQ(wizard.revisionSysStart(), "2023-05-01 12:00:00.250000");
         }},
        {"earlier revision, none selected", makeRevision, "Set Revision Wizard",
         "document_empty_clock_back", revisionIntroduction,
         [](SetAttributeWizard &w) {
             auto *page = pageOf<SelectRevisionWizardPage>(w);
             page->previousRevisionRadioButton()->click();
             // With no entry selected the start is empty, the sentence shows empty brackets, and
             // Finish is disabled.
             page->revisionHistoryListWidget()->clearSelection();
         },
         "You have selected a previous () revision of the document.", "", false,
         [](SetAttributeWizard &w) {
             EXPECT_EQ(static_cast<SetRevisionWizard &>(w).revisionSysStart(), "");
         }},
        {"session of 2 hours", makeSession, "Set Session Duration Wizard", "stopwatch",
         sessionIntroduction, session(true, 2, 1),
         "The session duration of the key that grants Bob & Co access to 'Budget <b>2026</b>' and "
         "its contents will be set to 2 hours.",
         "", true,
         [](SetAttributeWizard &w) {
             auto &wizard = static_cast<SetSessionDurationWizard &>(w);
             EXPECT_TRUE(wizard.restrictedDuration());
             // The getters return what the page shows, the count 2 and the unit index 1, and not a
             // number of seconds; turning them into 7200 is left to the caller.
             EXPECT_EQ(wizard.durationSpinBox(), 2);
             EXPECT_EQ(wizard.durationComboBox(), 1);
         }},
        {"session unrestricted", makeSession, "Set Session Duration Wizard", "stopwatch",
         sessionIntroduction, session(false, 45, 0),
         "The session duration of the key that grants Bob & Co access to 'Budget <b>2026</b>' and "
         "its contents will not be set.",
         "", true,
         [](SetAttributeWizard &w) {
             // The 45 in the box plays no part while the restricted option is not chosen.
             EXPECT_FALSE(static_cast<SetSessionDurationWizard &>(w).restrictedDuration());
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const FixedClock clock("2026-06-10 12:00:00");
        std::unique_ptr<SetAttributeWizard> wizard = row.make();
        EXPECT_EQ(wizard->windowTitle(), QLatin1String(row.title));
        // Icons cannot be compared directly, so both sides are drawn at 32 pixels and compared as
        // images.
        EXPECT_EQ(wizard->windowIcon().pixmap(32).toImage(),
                  QPixmap(QStringLiteral(":icons/32x32/%1.png").arg(QLatin1String(row.icon))).toImage());
        // Read before restart(), so the introduction must already be filled in when the
        // constructor returns.
        EXPECT_EQ(wizard->introductionPage()->textEdit()->toPlainText(), row.introduction);
        // One step from the introduction leads to the single settings page, and a second one to
        // the confirmation.
        wizard->restart();
        QCoreApplication::processEvents();
        wizard->next();
        row.set(*wizard);
        std::unique_ptr<FixedClock> later;
        // Put in place after the setting and before the next step, because the confirmation page
        // compares the chosen date with today when it is entered.
        if (row.confirmationClock != nullptr)
            later = std::make_unique<FixedClock>(row.confirmationClock);
        wizard->next();
        // Fatal: on any other page the checks below would read a text that was never filled in.
        ASSERT_EQ(wizard->currentId(), SetAttributeWizard::ConfirmationPage);
        const QTextEdit &text = *wizard->confirmationPage()->textEdit();
        EXPECT_EQ(text.toPlainText().trimmed().toStdString(), row.sentence.toStdString());
        // Compared for each row, so a sentence that turns red without cause fails too.
        EXPECT_EQ(redText(text).toStdString(), row.red.toStdString());
        EXPECT_EQ(wizard->button(QWizard::FinishButton)->isEnabled(), row.complete);
        row.getters(*wizard);
    }
}

// Covers a state that the other tests do not reach: the passcode option is chosen, but no passcode
// has been typed and confirmed.
TEST_F(CreateKeyWizardTest, PasscodeRuleWithoutAValidatedPasscode)
{
    SetPasscodeWizard wizard(QStringLiteral("Budget"), QStringLiteral("Bob"), nullptr);
    wizard.restart();
    wizard.next();
    // The confirmation page is reached first with no passcode chosen, which the wizard allows. The
    // state is changed afterwards, behind its back.
    wizard.next();
    // A passcode chosen but never confirmed cannot be stored.
    pageOf<SelectPasscodeWizardPage>(wizard)->passcodeRadioButton()->setChecked(true);
    // Sets the wizard field directly, so that the rule is tested without relying on what the
    // keypad page would report.
    wizard.setField(QStringLiteral("passcodeIsValid"), false);
    // The page has already been entered, and its text was made for the earlier state. Calling
    // initializePage() by hand rebuilds it from the changed fields.
    wizard.confirmationPage()->initializePage();
    // QWizard enables Finish according to isComplete(), so false here means that the user cannot
    // store the key's passcode in this state.
    EXPECT_FALSE(wizard.confirmationPage()->isComplete());
    EXPECT_EQ(redText(*wizard.confirmationPage()->textEdit()).toStdString(),
              "An invalid passcode has been selected for the key that grants Bob access to "
              "'Budget' and its contents.");
}

} // namespace
