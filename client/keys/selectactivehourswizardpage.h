#pragma once

#include <string>

#include <QWizardPage>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTime;
class QTimeEdit;

// The hours of the day in which a new key may be used: unrestricted, or from a time to a time in
// one time-zone region. While the hours are restricted, a table of every region of the
// time-zone table shows its standard and daylight-time abbreviations and the chosen hours as
// that region's wall-clock time on today's date (the machine's local date, from UtcClock), so
// that the owner can see what the hours mean elsewhere; the table can be filtered by continent
// or by standard abbreviation. The from time is never later than the to time: each edit pulls
// the other along.
//
// Wizard fields: "restrictedHours" (bool, false), "fromTime" and "toTime" (the time edits'
// date-time, 08:00 and 17:00 on the edits' default date: readers take the time part) and "region"
// (the region combo's text, the current region of the time-zone table at first).
//
// The table is a view over a filter proxy over an item model: the filters work on the proxy, the
// recomputation of the hours on the item model, so filtered-out rows are kept up to date too.
class SelectActiveHoursWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectActiveHoursWizardPage)

public:
    // The table's columns.
    enum Column
    {
        RegionColumn,
        StzColumn,
        DtzColumn,
        ActiveHoursColumn,
        DurationColumn,
        ColumnCount
    };

    explicit SelectActiveHoursWizardPage(QWidget *parent);
    ~SelectActiveHoursWizardPage() override;

    void cleanupPage() override;

    QRadioButton *unrestrictedRadioButton() const { return m_unrestrictedRadioButton; }
    QRadioButton *restrictedRadioButton() const { return m_restrictedRadioButton; }
    QTimeEdit *fromTimeEdit() const { return m_fromTimeEdit; }
    QTimeEdit *toTimeEdit() const { return m_toTimeEdit; }
    QComboBox *regionComboBox() const { return m_regionComboBox; }
    QGroupBox *filterGroupBox() const { return m_filterGroupBox; }
    QRadioButton *continentRadioButton() const { return m_continentRadioButton; }
    QComboBox *continentComboBox() const { return m_continentComboBox; }
    QRadioButton *timezoneRadioButton() const { return m_timezoneRadioButton; }
    QComboBox *timezoneComboBox() const { return m_timezoneComboBox; }
    QTableView *tableView() const { return m_tableView; }
    QStandardItemModel *sourceModel() const { return m_sourceModel; }
    QSortFilterProxyModel *proxyModel() const { return m_proxyModel; }

signals:
    // Emitted before each new filter is set; invalidates the proxy.
    void invalidateTableFilter();

public slots:
    // Shows or hides the time row, and, when the time-zone table holds regions, the filter and
    // the table.
    void toggleRestrictedHours(bool on);
    // Pulls the to time up to a later from time, then recomputes.
    void fromTimeChanged(const QTime &time);
    // Pulls the from time down to an earlier to time, then recomputes.
    void toTimeChanged(const QTime &time);
    // Recomputes for the region of the item.
    void regionChanged(int index);
    // Shows every row, then applies the checked filter radio's filter when on.
    void toggleTableFilter(bool on);
    void toggleFilterTableByContinent(bool on);
    // Checks the continent radio and keeps the rows whose region begins with the continent.
    void filterTableByContinentActivated(int index);
    void toggleFilterTableByTimezone(bool on);
    // Checks the time-zone radio and keeps the rows whose standard abbreviation contains the
    // item's text.
    void filterTableByTimezoneActivated(int index);

private:
    void initializeWidgets();
    void fillComboBoxes();
    void fillTable();
    void connectWidgets();
    // Shows every row.
    void resetTableFilter();
    // Fills the ActiveHours and Duration columns of every source row for the times read in the
    // region's zone.
    void updateActiveHoursColumns(const QTime &from, const QTime &to, const std::string &region);

    QRadioButton *m_unrestrictedRadioButton;
    QRadioButton *m_restrictedRadioButton;
    QLabel *m_fromLabel;
    QTimeEdit *m_fromTimeEdit;
    QLabel *m_toLabel;
    QTimeEdit *m_toTimeEdit;
    QLabel *m_regionLabel;
    QComboBox *m_regionComboBox;
    QLabel *m_tableSeparator;
    QGroupBox *m_filterGroupBox;
    QRadioButton *m_continentRadioButton;
    QComboBox *m_continentComboBox;
    QRadioButton *m_timezoneRadioButton;
    QComboBox *m_timezoneComboBox;
    QStandardItemModel *m_sourceModel;
    QSortFilterProxyModel *m_proxyModel;
    QTableView *m_tableView;
};
