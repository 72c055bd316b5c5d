/*
 * Offers preset periods and a free choice as radio buttons beside a calendar, whose selected date
 * is the one result the wizard reads. A radio that goes on runs its slot: a preset slot goes
 * through applyPreset(), which locks the calendar and moves its date, while the Select slot merely
 * unlocks it. The periods table joins each radio to its text, period and slot, and is indexed by
 * Choice throughout.
 */
#include "client/keys/selectexpirationdatewizardpage.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/records/utcclock.h"

namespace {

using Page = SelectExpirationDateWizardPage;

// A radio: its text, the period it adds to today (none for Select) and its slot.
struct Period
{
    const char *textId;
    int days;
    int months;
    int years;
    void (Page::*slot)(bool);
};

// Rows must stand in the order of Choice, since the position serves as the Choice value for the
// radio buttons and for applyPreset(). A row left out would still compile: the last entry of the
// array would then have a null text and a null slot.
const std::array<Period, Page::ChoiceCount> periods = {{
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneWeekExpirationDate"), 7, 0, 0,
     &Page::toggleOneWeekExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TwoWeeksExpirationDate"), 14, 0, 0,
     &Page::toggleTwoWeeksExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneMonthExpirationDate"), 0, 1, 0,
     &Page::toggleOneMonthExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "ThreeMonthsExpirationDate"), 0, 3, 0,
     &Page::toggleThreeMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "SixMonthsExpirationDate"), 0, 6, 0,
     &Page::toggleSixMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "NineMonthsExpirationDate"), 0, 9, 0,
     &Page::toggleNineMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "OneYearExpirationDate"), 0, 0, 1,
     &Page::toggleOneYearExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TwoYearsExpirationDate"), 0, 0, 2,
     &Page::toggleTwoYearsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "ThreeYearsExpirationDate"), 0, 0, 3,
     &Page::toggleThreeYearsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "FourYearsExpirationDate"), 0, 0, 4,
     &Page::toggleFourYearsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "FiveYearsExpirationDate"), 0, 0, 5,
     &Page::toggleFiveYearsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "TenYearsExpirationDate"), 0, 0, 10,
     &Page::toggleTenYearsExpirationDate},
    {QT_TRANSLATE_NOOP("SelectExpirationDateWizardPage", "SelectExpirationDate"), 0, 0, 0,
     &Page::toggleSelectExpirationDate},
}};

// Today on the machine's local calendar.
QDate today()
{
    const boost::gregorian::date date = UtcClock::localToday();
    return {date.year(), date.month(), date.day()};
}

} // namespace

SelectExpirationDateWizardPage::SelectExpirationDateWizardPage(QWidget *parent)
    : QWizardPage(parent), m_calendar(new QCalendarWidget(this))
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectExpirationDateWizardPageTitle"),
                         tr("SelectExpirationDateWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/hourglass.png"));

    auto *radios = new QVBoxLayout;
    for (std::size_t choice = 0; choice < periods.size(); ++choice) {
        // The radios share this page as their parent, which makes them exclusive without a button
        // group: checking one unchecks the other.
        m_radioButtons[choice] = new QRadioButton(tr(periods[choice].textId), this);
        radios->addWidget(m_radioButtons[choice]);
    }
    radios->addStretch();
    // Checked before the slots are connected, so no slot runs here; applyPreset(OneYear) below
    // sets the date instead.
    m_radioButtons[OneYear]->setChecked(true);

    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setMinimumDate(today().addDays(1));

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(m_calendar);

    for (std::size_t choice = 0; choice < periods.size(); ++choice)
        connect(m_radioButtons[choice], &QRadioButton::toggled, this, periods[choice].slot);
    applyPreset(OneYear);

    // QWizard knows no default property for a calendar: the field names it.
    registerField(QStringLiteral("expirationDateCalendar"), m_calendar, "selectedDate",
                  SIGNAL(selectionChanged()));
}

SelectExpirationDateWizardPage::~SelectExpirationDateWizardPage()
{
    DORVANEL_TRACE();
}

// The radios are not wizard fields. The base version would put only the calendar back to its first
// date, leaving for example OneWeek checked beside a date a year away, so it is not called.
void SelectExpirationDateWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

void SelectExpirationDateWizardPage::applyPreset(Choice choice)
{
    DORVANEL_TRACE();
    const Period &period = periods[choice];
    // Stops clicks by the user only; the call below still moves the date from code.
    m_calendar->setSelectionMode(QCalendarWidget::NoSelection);
    // From 31 January, OneMonth gives 28 February, or 29 February in a leap year; from 29
    // February, OneYear gives 28 February.
    m_calendar->setSelectedDate(
        today().addDays(period.days).addMonths(period.months).addYears(period.years));
}

// A change of radio sends toggled twice, false from the old one and true from the new one. Without
// the test on the flag, the old radio would apply its period as well.
#define DORVANEL_EXPIRATION_SLOT(slot, choice)                                                   \
    void SelectExpirationDateWizardPage::slot(bool on)                                            \
    {                                                                                             \
        DORVANEL_TRACE();                                                                         \
        if (on)                                                                                   \
            applyPreset(choice);                                                                  \
    }

DORVANEL_EXPIRATION_SLOT(toggleOneWeekExpirationDate, OneWeek)
DORVANEL_EXPIRATION_SLOT(toggleTwoWeeksExpirationDate, TwoWeeks)
DORVANEL_EXPIRATION_SLOT(toggleOneMonthExpirationDate, OneMonth)
DORVANEL_EXPIRATION_SLOT(toggleThreeMonthsExpirationDate, ThreeMonths)
DORVANEL_EXPIRATION_SLOT(toggleSixMonthsExpirationDate, SixMonths)
DORVANEL_EXPIRATION_SLOT(toggleNineMonthsExpirationDate, NineMonths)
DORVANEL_EXPIRATION_SLOT(toggleOneYearExpirationDate, OneYear)
DORVANEL_EXPIRATION_SLOT(toggleTwoYearsExpirationDate, TwoYears)
DORVANEL_EXPIRATION_SLOT(toggleThreeYearsExpirationDate, ThreeYears)
DORVANEL_EXPIRATION_SLOT(toggleFourYearsExpirationDate, FourYears)
DORVANEL_EXPIRATION_SLOT(toggleFiveYearsExpirationDate, FiveYears)
DORVANEL_EXPIRATION_SLOT(toggleTenYearsExpirationDate, TenYears)

#undef DORVANEL_EXPIRATION_SLOT

void SelectExpirationDateWizardPage::toggleSelectExpirationDate(bool on)
{
    DORVANEL_TRACE();
    // Nothing is needed when the radio goes off, as the preset that comes on locks the calendar
    // itself.
    if (on)
        m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
}
