// The key wizard pages that need no server, hosted in a plain QWizard offscreen and read only
// through their wizard fields: initial values, the check-box pages, the expiration presets over a
// fixed clock (in a zone east of UTC, so the local date is not the UTC date), the session
// duration and the passcode keypad with its state machine.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>
#include <QTranslator>
#include <QWizard>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "client/keys/revisionhistorylistwidget.h"
#include "client/keys/selectactivedayswizardpage.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "client/keys/selectactivemonthswizardpage.h"
#include "client/keys/selectactivestatuswizardpage.h"
#include "client/keys/selectdocumentkeypermissionswizardpage.h"
#include "client/keys/selectexpirationdatewizardpage.h"
#include "client/keys/selectfolderkeypermissionswizardpage.h"
#include "client/keys/selectpasscodewizardpage.h"
#include "client/keys/selectrevisionwizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "library/services/helpers.h"
#include "library/services/timezonedatabase.h"
#include "library/records/utcclock.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// These strings double as the wizard field names of the months page, in the order of its
// checkBoxes(): index 2 is march and index 7 is august. QWizard::field() gives an invalid QVariant
// for an unknown name, so a misspelt entry fails its comparison.
const std::vector<std::string> months = {"january", "february", "march",     "april",
                                         "may",     "june",     "july",      "august",
                                         "september", "october", "november", "december"};
// The week starts on Monday, matching the order of the days page's checkBoxes(), where index 6 is
// Sunday.
const std::vector<std::string> days = {"monday", "tuesday",  "wednesday", "thursday",
                                       "friday", "saturday", "sunday"};

// Fixes "now" for the test's life.
class FixedClock
{
public:
    // Takes UTC in the "YYYY-MM-DD hh:mm:ss" form that boost's time_from_string() parses;
    // malformed text throws out of the constructor.
    explicit FixedClock(const std::string &utc)
    {
        const ptime now = time_from_string(utc);
        // The lambda holds its own copy of the time, since the local variable is gone once the
        // constructor returns.
        UtcClock::setSource([now] { return now; });
    }
    // Installs an empty source, not the one that was set before. When two clocks overlap, the end
    // of the inner one therefore ends the outer one's effect as well.
    ~FixedClock() { UtcClock::setSource({}); }
    // A copy would clear the source on its own destruction while the first object still counts on
    // it, so copying is ruled out.
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

// Converts to QImage because QPixmap has no comparison by content, while QImage's operator==
// compares size and pixels.
QImage logoOf(const QWizardPage &page)
{
    return page.pixmap(QWizard::LogoPixmap).toImage();
}

// A function rather than a constant at namespace scope, because a QPixmap may be made only once
// the GUI application object exists.
QImage icon(const char *name)
{
    return QPixmap(QStringLiteral(":icons/32x32/%1.png").arg(QLatin1String(name))).toImage();
}

class KeyWizardPagesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The tests compare visible texts in English, so the catalogue must be in place before a
        // page is built. The static pointer keeps it installed for the whole suite.
        translator = testsupport::installEnglishCatalogue();
        // Declared here so that it outlives load() below: a QTemporaryFile deletes its file when
        // it is destroyed.
        QTemporaryFile file;
        const QString path = copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file);
        ASSERT_FALSE(path.isEmpty());
        TimeZoneDatabase::instance()->load(path.toStdString());
        // This is the region the hours page is expected to start with. It is separate from the
        // process's local zone: at 12:00 UTC on 30 January Berlin is still on the 30th, while the
        // presets below count from the 31st.
        TimeZoneDatabase::instance()->setRegion("Europe/Berlin");
    }
    // Releases the translator at the end of the suite instead of leaving it to static destruction
    // after main().
    static void TearDownTestSuite() { translator.reset(); }

    // Shows the wizard on its first page.
    void start()
    {
        // The pages must have been added already. Showing the wizard matters to more than looks:
        // isVisible() stays false for children of a hidden window, and the calendar and keypad
        // tests send mouse clicks to widgets.
        wizard.show();
        wizard.restart();
        QCoreApplication::processEvents();
    }

    // Fields become known to the wizard when their page is added, so this also reads values of
    // pages that are not the current one.
    QVariant field(const char *name) const { return wizard.field(QString::fromLatin1(name)); }

    static std::unique_ptr<QTranslator> translator;
    // Takes ownership of the pages passed to addPage(), so the raw pointers the tests keep stay
    // valid until the fixture is destroyed.
    QWizard wizard;
};

std::unique_ptr<QTranslator> KeyWizardPagesTest::translator;

// restart() initializes the first page alone. The values read from the other nine pages therefore
// have to be in place from their construction and registration, without a visit to the page.
TEST_F(KeyWizardPagesTest, EveryFieldStartsWithItsValue)
{
    // Set before the pages are built, since the expiration page is never opened here and must
    // already have its date. 12:00 UTC plus fourteen hours is 02:00 on 31 January, and one year on
    // gives the expected 2025-01-31.
    const FixedClock clock("2024-01-30 12:00:00");
    wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
    wizard.addPage(new SelectActiveMonthsWizardPage(&wizard));
    wizard.addPage(new SelectActiveDaysWizardPage(&wizard));
    wizard.addPage(new SelectActiveHoursWizardPage(&wizard));
    wizard.addPage(new SelectSessionDurationWizardPage(&wizard));
    wizard.addPage(new SelectExpirationDateWizardPage(&wizard));
    wizard.addPage(new SelectPasscodeWizardPage(&wizard));
    // The second argument is a document id. Opening the wizard leaves the current revision chosen,
    // and the history is read when the previous one is clicked, so no server is needed here.
    wizard.addPage(new SelectRevisionWizardPage(&wizard, 5));
    wizard.addPage(new SelectDocumentKeyPermissionsWizardPage(&wizard));
    wizard.addPage(new SelectFolderKeyPermissionsWizardPage(&wizard));
    start();

    // Local today is 2024-01-31 here: fourteen hours east of UTC.
    const std::vector<std::pair<std::string, QVariant>> expected = {
        {"active", true},
        {"restrictedHours", false},
        {"fromTime", QTime(8, 0)},
        {"toTime", QTime(17, 0)},
        {"region", QStringLiteral("Europe/Berlin")},
        {"restrictedDuration", false},
        {"durationSpinBox", 60},
        {"durationComboBox", 0},
        {"expirationDateCalendar", QDate(2025, 1, 31)},
        {"noPasscode", true},
        {"passcode", QString()},
        {"passcodeIsValid", false},
        {"currentRevision", true},
        {"previousRevision", false},
        {"revisionDateTime", QString()},
        {"revisionSysStart", QString()},
        {"permissionViewDocumentContents", true},
        {"permissionUpdateDocument", false},
        {"permissionCopyDocumentContentsFromClipboard", false},
        {"permissionCopyDocumentContentsToClipboard", false},
        {"permissionExportDocumentContentsToTextFile", false},
        {"permissionExportDocumentContentsToPdfFile", false},
        {"permissionPrintDocumentContents", false},
        {"permissionSearchDocumentContents", false},
        {"permissionViewFolderContents", true},
        {"permissionSearchFolderContents", false},
    };
    for (const auto &[name, value] : expected) {
        QVariant actual = field(name.c_str());
        // The time edits' field is their date-time; readers take the time part.
        if (value.typeId() == QMetaType::QTime)
            actual = actual.toDateTime().time();
        // QString() stands for both null and empty text here, because Qt compares the two as
        // equal.
        EXPECT_EQ(actual, value) << name;
    }
    for (const std::string &month : months)
        EXPECT_EQ(field(month.c_str()), QVariant(true)) << month;
    for (const std::string &day : days)
        EXPECT_EQ(field(day.c_str()), QVariant(true)) << day;
}

TEST_F(KeyWizardPagesTest, MonthsFollowTheirGroupBoxAndKeepTheirBoxes)
{
    auto *monthsPage = new SelectActiveMonthsWizardPage(&wizard);
    auto *daysPage = new SelectActiveDaysWizardPage(&wizard);
    wizard.addPage(monthsPage);
    wizard.addPage(daysPage);
    start();
    EXPECT_EQ(monthsPage->groupBox()->title(), QStringLiteral("Active months"));
    EXPECT_EQ(monthsPage->checkBoxes().at(4)->text(), QStringLiteral("May"));

    // Single choices are lost when the group box goes off and on again.
    monthsPage->checkBoxes().at(2)->click();
    // Unchecked from code where march was clicked, so both ways of clearing a box come before the
    // group box is switched.
    monthsPage->checkBoxes().at(10)->setChecked(false);
    EXPECT_EQ(field("march"), QVariant(false));
    monthsPage->groupBox()->setChecked(false);
    for (const std::string &month : months)
        EXPECT_EQ(field(month.c_str()), QVariant(false)) << month;
    // A checkable QGroupBox disables its children while it is unchecked, so single months cannot
    // be changed in that state.
    EXPECT_FALSE(monthsPage->checkBoxes().front()->isEnabled());
    // march and november were cleared one by one above, yet they read true again with the rest:
    // switching the group on starts from a full year.
    monthsPage->groupBox()->setChecked(true);
    for (const std::string &month : months)
        EXPECT_EQ(field(month.c_str()), QVariant(true)) << month;

    // Choices survive Next and Back in both directions.
    monthsPage->checkBoxes().at(7)->setChecked(false);
    wizard.next();
    daysPage->groupBox()->setChecked(false);
    // Back calls cleanupPage() on the page being left, and the QWizardPage default puts that
    // page's fields back to their initial values. The days must still read false after the return,
    // so this page has to keep its choices through that call.
    wizard.back();
    EXPECT_EQ(field("august"), QVariant(false));
    EXPECT_EQ(field("july"), QVariant(true));
    wizard.next();
    for (const std::string &day : days)
        EXPECT_EQ(field(day.c_str()), QVariant(false)) << day;
    EXPECT_EQ(daysPage->checkBoxes().at(6)->text(), QStringLiteral("Sunday"));
}

TEST_F(KeyWizardPagesTest, StatusLogoFollowsItsBox)
{
    auto *page = new SelectActiveStatusWizardPage(&wizard);
    wizard.addPage(page);
    start();
    EXPECT_EQ(page->activeStatusCheckBox()->text(), QStringLiteral("Enable active status"));
    EXPECT_EQ(logoOf(*page), icon("key_play"));
    page->activeStatusCheckBox()->click();
    EXPECT_EQ(field("active"), QVariant(false));
    EXPECT_EQ(logoOf(*page), icon("key_stop"));
    // The second click brings the first icon back, which shows that the logo follows the box in
    // both directions and does not merely change once.
    page->activeStatusCheckBox()->click();
    EXPECT_EQ(logoOf(*page), icon("key_play"));
}

TEST_F(KeyWizardPagesTest, FolderPermissionsSurviveBackAndNext)
{
    auto *page = new SelectFolderKeyPermissionsWizardPage(&wizard);
    wizard.addPage(page);
    wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
    start();
    // Both boxes are turned away from their starting values, view from true to false and search
    // from false to true, so a reset to the defaults on the way would show in either field.
    page->checkBoxes().at(0)->setChecked(false);
    page->checkBoxes().at(1)->setChecked(true);
    wizard.next();
    wizard.back();
    EXPECT_EQ(field("permissionViewFolderContents"), QVariant(false));
    EXPECT_EQ(field("permissionSearchFolderContents"), QVariant(true));
    EXPECT_EQ(page->checkBoxes().at(1)->text(),
              QStringLiteral("Allow the contents of the folder to be searched"));
}

// Expiration presets: the local date the clock gives, plus calendar months and years.
TEST_F(KeyWizardPagesTest, ExpirationPresetsCountFromTheLocalDate)
{
    using Page = SelectExpirationDateWizardPage;
    struct Case
    {
        const char *utc; // the clock; local time is fourteen hours later
        Page::Choice choice;
        QDate expected;
    };
    // The start dates are month ends, where month arithmetic has to clamp. Local 2024-01-31 plus
    // one month is 29 February, but 28 February in 2023. Local 2024-02-29 plus one year falls back
    // to 28 February 2025, while plus four years lands on 29 February 2028. The six-month row
    // gives 31 July, where counting from the UTC date would give 30 July.
    const Case cases[] = {
        {"2024-01-30 12:00:00", Page::OneWeek, QDate(2024, 2, 7)},
        {"2024-01-30 12:00:00", Page::TwoWeeks, QDate(2024, 2, 14)},
        {"2024-01-30 12:00:00", Page::OneMonth, QDate(2024, 2, 29)},
        {"2024-01-30 12:00:00", Page::ThreeMonths, QDate(2024, 4, 30)},
        {"2024-01-30 12:00:00", Page::SixMonths, QDate(2024, 7, 31)},
        {"2024-01-30 12:00:00", Page::NineMonths, QDate(2024, 10, 31)},
        {"2024-01-30 12:00:00", Page::OneYear, QDate(2025, 1, 31)},
        {"2024-01-30 12:00:00", Page::TenYears, QDate(2034, 1, 31)},
        {"2023-01-30 12:00:00", Page::OneMonth, QDate(2023, 2, 28)},
        {"2024-02-28 12:00:00", Page::OneYear, QDate(2025, 2, 28)},
        {"2024-02-28 12:00:00", Page::TwoYears, QDate(2026, 2, 28)},
        {"2024-02-28 12:00:00", Page::ThreeYears, QDate(2027, 2, 28)},
        {"2024-02-28 12:00:00", Page::FourYears, QDate(2028, 2, 29)},
        {"2024-02-28 12:00:00", Page::FiveYears, QDate(2029, 2, 28)},
        {"2024-02-28 12:00:00", Page::OneMonth, QDate(2024, 3, 29)},
        {"2023-12-30 12:00:00", Page::TwoWeeks, QDate(2024, 1, 14)},
        {"2023-12-30 12:00:00", Page::SixMonths, QDate(2024, 6, 30)},
        {"2023-12-30 12:00:00", Page::NineMonths, QDate(2024, 9, 30)},
    };
    for (const Case &c : cases) {
        QWizard host;
        // Comes before the page, so the fixed time holds both while the page is built and when a
        // preset is clicked. Each round has its own wizard and no date carries over.
        const FixedClock clock(c.utc);
        auto *page = new Page(&host);
        host.addPage(page);
        host.show();
        host.restart();
        // From another preset, so that the chosen one toggles.
        page->radioButton(c.choice == Page::OneWeek ? Page::TwoWeeks : Page::OneWeek)->click();
        // The page opens with the one-year date already set. Without the detour through another
        // preset, clicking a choice that is already checked would not toggle it, and the row would
        // prove little.
        page->radioButton(c.choice)->click();
        EXPECT_EQ(host.field(QStringLiteral("expirationDateCalendar")).toDate(), c.expected)
            << c.utc << " choice " << c.choice;
        EXPECT_EQ(page->calendar()->selectionMode(), QCalendarWidget::NoSelection);
    }
}

// Clicks the cell of the calendar's shown month that displays the day number.
void clickDay(QCalendarWidget &calendar, int day)
{
    // The grid is a child widget inside QCalendarWidget with no public accessor, so it is looked
    // up by type. The assertion below returns from this helper alone; the calling test carries on.
    auto *view = calendar.findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel *model = view->model();
    // Takes the first cell, row by row, that shows the number. The grid also shows days of the
    // neighbouring months, so pass a day from the middle of the month: 15 and 20 appear once,
    // while 30 could match the month before.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() == QString::number(day)) {
                // Item rectangles are in viewport coordinates, so the click goes to the viewport.
                // A mouse event passes through the calendar's own selection mode and date range,
                // which is what the callers want to observe.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
                return;
            }
        }
    }
    ADD_FAILURE() << "no cell for day " << day;
}

TEST_F(KeyWizardPagesTest, SelectLetsTheUserPickOnlyFromTomorrow)
{
    const FixedClock clock("2024-01-30 12:00:00"); // local 2024-01-31
    auto *page = new SelectExpirationDateWizardPage(&wizard);
    wizard.addPage(page);
    wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
    start();
    QCalendarWidget &calendar = *page->calendar();
    // Tomorrow is counted from the local date: 31 January plus one day. Counted from the UTC date
    // it would be 31 January itself.
    EXPECT_EQ(calendar.minimumDate(), QDate(2024, 2, 1));

    // A preset's date cannot be clicked away.
    clickDay(calendar, 15);
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2025, 1, 31));

    // Select keeps the date until a click; a day before tomorrow cannot be picked.
    page->radioButton(SelectExpirationDateWizardPage::Select)->click();
    // Going over to Select changes what a click may do, not the date. The month on show is
    // therefore still January 2025, and the next click lands on the 15th of that month.
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2025, 1, 31));
    clickDay(calendar, 15);
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2025, 1, 15));
    // Turning the page does not move the selection. January 2024 lies wholly before the minimum of
    // 1 February, so the click is ignored and the field keeps the year 2025; the same day number
    // in February 2024 is accepted.
    calendar.setCurrentPage(2024, 1);
    clickDay(calendar, 15);
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2025, 1, 15));
    calendar.setCurrentPage(2024, 2);
    clickDay(calendar, 15);
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2024, 2, 15));

    // A preset fixes the calendar again; Back and Next recompute nothing.
    page->radioButton(SelectExpirationDateWizardPage::ThreeMonths)->click();
    clickDay(calendar, 20);
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2024, 4, 30));
    wizard.next();
    // Replaces the first clock while the wizard is on the next page. Local today becomes 2 March,
    // so a recomputed three-month preset would read 2024-06-02 instead of the expected 2024-04-30.
    const FixedClock later("2024-03-01 12:00:00");
    wizard.back();
    EXPECT_EQ(field("expirationDateCalendar").toDate(), QDate(2024, 4, 30));
    EXPECT_TRUE(page->radioButton(SelectExpirationDateWizardPage::ThreeMonths)->isChecked());
}

TEST_F(KeyWizardPagesTest, SessionDurationKeepsItsRangeAndItsHiddenValues)
{
    auto *page = new SelectSessionDurationWizardPage(&wizard);
    wizard.addPage(page);
    start();
    EXPECT_FALSE(page->durationSpinBox()->isVisible());
    page->restrictedRadioButton()->click();
    EXPECT_EQ(field("restrictedDuration"), QVariant(true));
    EXPECT_TRUE(page->durationSpinBox()->isVisible());
    EXPECT_TRUE(page->unitsComboBox()->isVisible());
    EXPECT_EQ(page->unitsComboBox()->itemText(1), QStringLiteral("Hours"));

    // The limits 1 and 28800 are the same in both units, minutes or hours are not converted.
    // QSpinBox::setValue() clamps, so 0 is stored as 1 and 28801 as 28800. The loop leaves index
    // 1, Hours, selected for the checks below.
    for (const int unit : {0, 1}) {
        page->unitsComboBox()->setCurrentIndex(unit);
        page->durationSpinBox()->setValue(0);
        EXPECT_EQ(field("durationSpinBox"), QVariant(1));
        page->durationSpinBox()->setValue(28801);
        EXPECT_EQ(field("durationSpinBox"), QVariant(28800));
    }
    // 90 is neither a limit nor the starting value of 60, so finding it after the widgets are
    // hidden shows that it was kept. The duration fields stay filled in while unrestricted;
    // restrictedDuration is the field that tells the two cases apart.
    page->durationSpinBox()->setValue(90);
    page->unrestrictedRadioButton()->click();
    EXPECT_FALSE(page->durationSpinBox()->isVisible());
    EXPECT_EQ(field("restrictedDuration"), QVariant(false));
    EXPECT_EQ(field("durationSpinBox"), QVariant(90));
    EXPECT_EQ(field("durationComboBox"), QVariant(1));
}

// The passcode page on the second page of a wizard, driven by keypad clicks.
class PasscodePageTest : public KeyWizardPagesTest
{
protected:
    void SetUp() override
    {
        // The pages get the ids 0, 1 and 2 in order of addition. The passcode page sits at 1, so
        // Back and Next both have somewhere to go, and the tests read currentId() to see whether
        // Next was refused.
        wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
        page = new SelectPasscodeWizardPage(&wizard);
        wizard.addPage(page);
        wizard.addPage(new SelectFolderKeyPermissionsWizardPage(&wizard));
        start();
        wizard.next();
        QCoreApplication::processEvents(); // starts the state machine
    }

    // Keys 1 to 9 carry their own digit, 10 is Enter, 11 is the zero and 12 deletes. "4071" thus
    // clicks keys 4, 11, 7 and 1. Characters other than digits are not checked for.
    void type(const std::string &digits)
    {
        for (const char digit : digits)
            QTest::mouseClick(page->key(digit == '0' ? 11 : digit - '0'), Qt::LeftButton);
    }
    void enter() { QTest::mouseClick(page->key(10), Qt::LeftButton); }
    void erase() { QTest::mouseClick(page->key(12), Qt::LeftButton); }
    // Uses click() on purpose: the page reacts to the click, and setChecked() from code leaves the
    // keypad hidden, as the end of the reset test shows.
    void choosePasscode() { page->passcodeRadioButton()->click(); }
    void chooseNoPasscode() { page->noPasscodeRadioButton()->click(); }

    // Not the opposite of keypadHidden(): with some keys visible and others not, both return
    // false, so a half-switched keypad fails whichever is expected.
    bool keypadShown() const
    {
        for (int key = 1; key <= 12; ++key)
            if (!page->key(key)->isVisible())
                return false;
        return page->passcodeField()->isVisible();
    }
    bool keypadHidden() const
    {
        for (int key = 1; key <= 12; ++key)
            if (page->key(key)->isVisible())
                return false;
        return !page->passcodeField()->isVisible();
    }
    // The three fields are read together because they change at different times: passcode is
    // filled by the first Enter, while passcodeIsValid waits for a matching second entry.
    void expectFields(bool noPasscode, const QString &passcode, bool valid)
    {
        EXPECT_EQ(field("noPasscode"), QVariant(noPasscode));
        EXPECT_EQ(field("passcode"), QVariant(passcode));
        EXPECT_EQ(field("passcodeIsValid"), QVariant(valid));
    }

    SelectPasscodeWizardPage *page = nullptr;
    testsupport::ModalAnswerer answerer;
};

const QString enterPrompt = QStringLiteral("Please enter a passcode.");
const QString reenterPrompt = QStringLiteral("Please re-enter the passcode.");
const QString enteredPrompt =
    QStringLiteral("A passcode has been successfully validated and associated with the key.");
const QString emptyWarning = QStringLiteral("A passcode cannot be empty.");
const QString mismatchWarning = QStringLiteral("The passcodes you entered do not match.");
// Style sheets are compared as plain text, so the spacing inside the braces counts too.
const QString black = QStringLiteral("QLabel {color : black; }");
const QString red = QStringLiteral("QLabel {color : red; }");

TEST_F(PasscodePageTest, TypedTwiceItIsValid)
{
    EXPECT_TRUE(keypadHidden());
    EXPECT_FALSE(page->promptLabel()->isVisible());
    expectFields(true, QString(), false);
    EXPECT_EQ(page->key(2)->text(), QStringLiteral("2  ABC"));
    // The labels from 2 to 0 are padded to six characters, so the trailing spaces are part of the
    // expected text.
    EXPECT_EQ(page->key(11)->text(), QStringLiteral("0     "));

    choosePasscode();
    EXPECT_TRUE(keypadShown());
    EXPECT_EQ(page->promptLabel()->text(), enterPrompt);
    EXPECT_EQ(page->promptLabel()->styleSheet(), black);
    type("4071");
    EXPECT_EQ(page->passcodeField()->text(), QStringLiteral("4071"));
    EXPECT_EQ(page->passcodeField()->echoMode(), QLineEdit::Password);
    // Typed digits live in the line edit alone until Enter; the wizard's passcode field is still
    // empty at this point.
    expectFields(false, QString(), false);

    enter();
    EXPECT_EQ(page->promptLabel()->text(), reenterPrompt);
    EXPECT_EQ(page->promptLabel()->styleSheet(), red);
    EXPECT_TRUE(page->passcodeField()->text().isEmpty());
    expectFields(false, QStringLiteral("4071"), false);

    type("4071");
    enter();
    EXPECT_EQ(page->promptLabel()->text(), enteredPrompt);
    EXPECT_EQ(page->promptLabel()->styleSheet(), black);
    // The final state hides the keys and the line edit but leaves the prompt, which now carries
    // the confirmation.
    EXPECT_TRUE(keypadHidden());
    EXPECT_TRUE(page->promptLabel()->isVisible());
    expectFields(false, QStringLiteral("4071"), true);

    wizard.next();
    EXPECT_EQ(wizard.currentId(), 2);
    EXPECT_TRUE(answerer.messageBoxes().empty());
    expectFields(false, QStringLiteral("4071"), true);
}

// Every digit key of the keypad, found by its label, enters the digit it shows; the ten typed
// twice are the passcode the key is given.
TEST_F(PasscodePageTest, EveryKeyEntersTheDigitItShows)
{
    const struct
    {
        const char *label;
        const char *digit;
    } keys[] = {{"1", "1"},      {"2  ABC", "2"}, {"3  DEF", "3"}, {"4  GHI", "4"},
                {"5  JKL", "5"}, {"6  MNO", "6"}, {"7 PQRS", "7"}, {"8  TUV", "8"},
                {"9 WXYZ", "9"}, {"0     ", "0"}};
    // Searches by visible label and not through page->key(), so the test does not depend on the
    // key numbering that type() uses.
    const auto keyLabelled = [this](const char *label) -> QPushButton * {
        for (QPushButton *button : page->findChildren<QPushButton *>())
            if (button->text() == QLatin1String(label))
                return button;
        return nullptr;
    };
    choosePasscode();
    for (const auto &key : keys) {
        SCOPED_TRACE(key.label);
        QPushButton *button = keyLabelled(key.label);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(page->passcodeField()->text(), QString::fromLatin1(key.digit));
        // Empties the line edit, so the next key's digit is again the whole text.
        erase();
    }
    // The first round is the entry and the second the confirmation. keyLabelled() cannot return
    // null here, because the loop above asserted each label and a failed assertion would have
    // ended the test.
    for (int round = 0; round < 2; ++round) {
        for (const auto &key : keys)
            QTest::mouseClick(keyLabelled(key.label), Qt::LeftButton);
        enter();
    }
    expectFields(false, QStringLiteral("1234567890"), true);
    EXPECT_TRUE(answerer.messageBoxes().empty());
}

TEST_F(PasscodePageTest, EmptyAndMismatchedEntriesWarn)
{
    choosePasscode();
    // Arranged before the click, because a modal message box holds up the call that opens it until
    // it is answered.
    answerer.answerMessageBox();
    enter();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes().at(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(answerer.messageBoxes().at(0).text, emptyWarning);
    EXPECT_EQ(page->promptLabel()->text(), enterPrompt);
    expectFields(false, QString(), false);

    type("12");
    enter();
    type("13");
    answerer.answerMessageBox();
    // "13" is compared with the stored "12". The mismatch empties the line edit but keeps the page
    // in the re-entering state, so a single further "12" is enough to finish.
    enter();
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes().at(1).text, mismatchWarning);
    EXPECT_EQ(page->promptLabel()->text(), reenterPrompt);
    EXPECT_EQ(page->promptLabel()->styleSheet(), red);
    EXPECT_TRUE(page->passcodeField()->text().isEmpty());
    // The first entry stays; only the second is asked again.
    expectFields(false, QStringLiteral("12"), false);
    type("12");
    enter();
    expectFields(false, QStringLiteral("12"), true);
    EXPECT_TRUE(answerer.unexpected().empty());
}

TEST_F(PasscodePageTest, DeleteRemovesTheLastDigit)
{
    choosePasscode();
    erase();
    EXPECT_TRUE(page->passcodeField()->text().isEmpty());
    type("987");
    erase();
    EXPECT_EQ(page->passcodeField()->text(), QStringLiteral("98"));
    // Two digits are left and three deletes follow, so the last one meets an empty field and must
    // do nothing, like the delete before typing.
    erase();
    erase();
    erase();
    EXPECT_TRUE(page->passcodeField()->text().isEmpty());
}

TEST_F(PasscodePageTest, NoPasscodeResetsFromEveryState)
{
    // Each road ends in a different state: entering, re-entering, entered.
    const std::vector<std::function<void()>> roads = {
        [this] { type("5"); },
        [this] {
            type("55");
            enter();
            type("5");
        },
        [this] {
            type("55");
            enter();
            type("55");
            enter();
        },
    };
    for (std::size_t road = 0; road < roads.size(); ++road) {
        choosePasscode();
        roads[road]();
        chooseNoPasscode();
        expectFields(true, QString(), false);
        EXPECT_TRUE(keypadHidden()) << road;
        EXPECT_FALSE(page->promptLabel()->isVisible()) << road;
        // Choosing a passcode again must start from the first prompt with an empty line edit,
        // whichever state the road ended in, so that no digit from the earlier attempt joins the
        // new one.
        choosePasscode();
        EXPECT_EQ(page->promptLabel()->text(), enterPrompt) << road;
        EXPECT_TRUE(page->passcodeField()->text().isEmpty()) << road;
        EXPECT_TRUE(keypadShown()) << road;
        chooseNoPasscode();
    }
    // Checking a radio from code moves no state.
    page->passcodeRadioButton()->setChecked(true);
    EXPECT_TRUE(keypadHidden());
}

TEST_F(PasscodePageTest, BackResetsTheFieldsButNotTheEntry)
{
    choosePasscode();
    type("31");
    enter();
    type("31");
    enter();
    // The fields go back to no passcode, while the page's own state stays at entered, as its
    // prompt shows. The click on No Passcode after the return is what puts that state back to the
    // start.
    wizard.back();
    expectFields(true, QString(), false);
    EXPECT_EQ(page->promptLabel()->text(), enteredPrompt);
    wizard.next();
    chooseNoPasscode();
    choosePasscode();
    EXPECT_EQ(page->promptLabel()->text(), enterPrompt);
}

TEST_F(PasscodePageTest, NextChecksTheEntryAsItStands)
{
    // While entering: digits without Enter do not match the (empty) passcode.
    choosePasscode();
    type("24");
    answerer.answerMessageBox();
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes().at(0).text, mismatchWarning);

    // An empty entry.
    chooseNoPasscode();
    choosePasscode();
    answerer.answerMessageBox();
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes().at(1).text, emptyWarning);

    // While re-entering: a different entry stays, an equal one is kept as valid.
    type("24");
    enter();
    // Next checks a pending second entry as Enter would, but on a mismatch it leaves the digits in
    // place. "25" is still there, so one delete and a 4 turn it into the matching "24".
    type("25");
    answerer.answerMessageBox();
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 3u);
    EXPECT_EQ(answerer.messageBoxes().at(2).text, mismatchWarning);
    erase();
    type("4");
    // No Enter is pressed: Next itself accepts the matching entry and marks it valid, with no
    // further message box.
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 2);
    EXPECT_EQ(field("passcode"), QVariant(QStringLiteral("24")));
    EXPECT_EQ(field("passcodeIsValid"), QVariant(true));
    EXPECT_EQ(answerer.messageBoxes().size(), 3u);
    EXPECT_TRUE(answerer.unexpected().empty());
}

} // namespace
