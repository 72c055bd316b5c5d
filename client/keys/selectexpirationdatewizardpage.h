#pragma once

#include <array>

#include <QDate>
#include <QWizardPage>

class QCalendarWidget;
class QRadioButton;

// The date on which a new key expires: one of twelve periods counted from today (the machine's
// local date, from UtcClock, at the moment the period is chosen), or, after "Select", any date
// from the day after the page was built that the user clicks on the calendar. Months and years
// are calendar months and years: a day the target month lacks becomes its last day. The wizard
// field "expirationDateCalendar" is the calendar's selectedDate, a year from today at first.
class SelectExpirationDateWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectExpirationDateWizardPage)

public:
    // The radios, top to bottom.
    enum Choice
    {
        OneWeek,
        TwoWeeks,
        OneMonth,
        ThreeMonths,
        SixMonths,
        NineMonths,
        OneYear,
        TwoYears,
        ThreeYears,
        FourYears,
        FiveYears,
        TenYears,
        Select,
        ChoiceCount
    };

    explicit SelectExpirationDateWizardPage(QWidget *parent);
    ~SelectExpirationDateWizardPage() override;

    void cleanupPage() override;

    QRadioButton *radioButton(Choice choice) const { return m_radioButtons[choice]; }
    QCalendarWidget *calendar() const { return m_calendar; }

public slots:
    // Each acts only when on: the calendar takes no clicks and shows today plus the period.
    void toggleOneWeekExpirationDate(bool on);
    void toggleTwoWeeksExpirationDate(bool on);
    void toggleOneMonthExpirationDate(bool on);
    void toggleThreeMonthsExpirationDate(bool on);
    void toggleSixMonthsExpirationDate(bool on);
    void toggleNineMonthsExpirationDate(bool on);
    void toggleOneYearExpirationDate(bool on);
    void toggleTwoYearsExpirationDate(bool on);
    void toggleThreeYearsExpirationDate(bool on);
    void toggleFourYearsExpirationDate(bool on);
    void toggleFiveYearsExpirationDate(bool on);
    void toggleTenYearsExpirationDate(bool on);
    // When on, the calendar takes a click; the date shown stays until the user picks another.
    void toggleSelectExpirationDate(bool on);

private:
    // Fixes the calendar on today plus the period of a preset choice.
    void applyPreset(Choice choice);

    std::array<QRadioButton *, ChoiceCount> m_radioButtons{};
    QCalendarWidget *m_calendar;
};
