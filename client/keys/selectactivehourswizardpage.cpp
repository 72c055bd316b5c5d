/*
 * Lets the user limit a key to certain hours and shows what those hours mean in other regions. The
 * constructor builds the widgets, fills the combos and the table, computes the hours once and only
 * then connects the signals. After that, an edit of a time or of the region leads to
 * updateActiveHoursColumns(), which rewrites the item model, while the filter controls change only
 * the proxy's key column and pattern. The two filters share that one pattern, so setting one
 * replaces the other.
 */
#include "client/keys/selectactivehourswizardpage.h"

#include <algorithm>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/services/regionlocaltime.h"
#include "library/services/regionzone.h"
#include "library/services/timezonedatabase.h"
#include "library/records/utcclock.h"

namespace {

// The role of the region column's item that holds the region id for the recomputation.
constexpr int regionRole = Qt::UserRole;

// The time edits and the first computation of the table both start from these two, so they agree
// before a signal has been handled. The from time must not be the later one, since the slots that
// keep the order run only on edits.
const QTime defaultFromTime(8, 0);
const QTime defaultToTime(17, 0);

// Guards the work that needs a zone: without regions the table and its filter stay hidden and no
// hours are computed.
bool hasRegions()
{
    return !TimeZoneDatabase::instance()->zoneMap().empty();
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// A cell that can be neither selected nor edited.
QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

SelectActiveHoursWizardPage::SelectActiveHoursWizardPage(QWidget *parent)
    : QWizardPage(parent),
      m_unrestrictedRadioButton(new QRadioButton(tr("UnrestrictedHours"), this)),
      m_restrictedRadioButton(new QRadioButton(tr("RestrictedHours"), this)),
      m_fromLabel(new QLabel(tr("From"), this)), m_fromTimeEdit(new QTimeEdit(defaultFromTime, this)),
      m_toLabel(new QLabel(tr("To"), this)), m_toTimeEdit(new QTimeEdit(defaultToTime, this)),
      m_regionLabel(new QLabel(tr("Region"), this)), m_regionComboBox(new QComboBox(this)),
      m_tableSeparator(wizardpage::separatorLine(this)),
      m_filterGroupBox(new QGroupBox(tr("TableFilterGroupBoxTitle"), this)),
      m_continentRadioButton(new QRadioButton(tr("FilterTableByContinent"), m_filterGroupBox)),
      m_continentComboBox(new QComboBox(m_filterGroupBox)),
      m_timezoneRadioButton(new QRadioButton(tr("FilterTableByTimezone"), m_filterGroupBox)),
      m_timezoneComboBox(new QComboBox(m_filterGroupBox)),
      m_sourceModel(new QStandardItemModel(0, ColumnCount, this)),
      m_proxyModel(new QSortFilterProxyModel(this)), m_tableView(new QTableView(this))
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectActiveHoursWizardPageTitle"),
                         tr("SelectActiveHoursWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/clock.png"));
    // The order matters. Filling adds rows that updateActiveHoursColumns() then completes, and
    // connecting comes last because adding the first item to the region combo already changes its
    // current index, which would otherwise start a recomputation for each such step.
    initializeWidgets();
    fillComboBoxes();
    fillTable();
    updateActiveHoursColumns(defaultFromTime, defaultToTime,
                             TimeZoneDatabase::instance()->region());
    connectWidgets();

    registerField(QStringLiteral("restrictedHours"), m_restrictedRadioButton);
    registerField(QStringLiteral("fromTime"), m_fromTimeEdit);
    registerField(QStringLiteral("toTime"), m_toTimeEdit);
    // A combo box registers its current index by default; naming the property and its change
    // signal makes the field hold the region's name instead.
    registerField(QStringLiteral("region"), m_regionComboBox, "currentText",
                  SIGNAL(currentTextChanged(QString)));

    // Called directly, because the unrestricted radio was checked before the signals were
    // connected. Without regions the call returns before it reaches the table's widgets, so the
    // lines below hide those in either case.
    toggleRestrictedHours(false);
    m_tableSeparator->setVisible(false);
    m_filterGroupBox->setVisible(false);
    m_tableView->setVisible(false);
}

SelectActiveHoursWizardPage::~SelectActiveHoursWizardPage()
{
    DORVANEL_TRACE();
}

// The base class would reset the fields to their first values when the user goes back. Leaving out
// its call keeps the hours chosen so far.
void SelectActiveHoursWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

void SelectActiveHoursWizardPage::initializeWidgets()
{
    DORVANEL_TRACE();
    // Radio buttons exclude each other among siblings. This pair belongs to the page and the
    // filter pair to the group box, so choosing a filter does not disturb the choice of hours.
    m_unrestrictedRadioButton->setChecked(true);
    m_fromLabel->setBuddy(m_fromTimeEdit);
    m_toLabel->setBuddy(m_toTimeEdit);
    m_regionLabel->setBuddy(m_regionComboBox);

    auto *timeRow = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_fromLabel, m_fromTimeEdit, m_toLabel, m_toTimeEdit, m_regionLabel, m_regionComboBox})
        timeRow->addWidget(widget);
    timeRow->addStretch();

    m_filterGroupBox->setFlat(false);
    m_filterGroupBox->setCheckable(true);
    // An unchecked group box disables its children, so the filter radios and combos can be used
    // only once the box is ticked.
    m_filterGroupBox->setChecked(false);
    auto *filterRow = new QHBoxLayout(m_filterGroupBox);
    filterRow->addWidget(m_continentRadioButton);
    filterRow->addWidget(m_continentComboBox);
    filterRow->addWidget(m_timezoneRadioButton);
    filterRow->addWidget(m_timezoneComboBox);
    filterRow->addStretch();

    m_sourceModel->setHorizontalHeaderLabels(
        {tr("Region"), tr("STZ"), tr("DTZ"), tr("ActiveHours"), tr("Duration")});
    m_proxyModel->setSourceModel(m_sourceModel);
    m_proxyModel->setFilterCaseSensitivity(Qt::CaseSensitive);
    m_tableView->setModel(m_proxyModel);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->verticalHeader()->hide();
    // Sorting starts ascending by region, which is the table's own order.
    m_tableView->horizontalHeader()->setSortIndicator(RegionColumn, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator has to be set
    // before this.
    m_tableView->setSortingEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_unrestrictedRadioButton);
    layout->addWidget(m_restrictedRadioButton);
    layout->addWidget(wizardpage::separatorLine(this));
    layout->addLayout(timeRow);
    layout->addWidget(m_tableSeparator);
    layout->addWidget(m_filterGroupBox);
    layout->addWidget(m_tableView);
}

// Fills the region, continent and abbreviation combos in one pass over the region list. The
// continent is the part before the first slash: "Europe/Paris" gives "Europe". A name without a
// slash is taken whole, since find() then returns npos.
void SelectActiveHoursWizardPage::fillComboBoxes()
{
    DORVANEL_TRACE();
    const TimeZoneDatabase &database = *TimeZoneDatabase::instance();
    const std::vector<std::string> regions = database.regionList();
    std::vector<std::string> abbreviations;
    QString lastContinent;
    for (const std::string &region : regions) {
        m_regionComboBox->addItem(text(region));
        // The list is sorted, so dropping adjacent repeats gives each continent once.
        const QString continent = text(region.substr(0, region.find('/')));
        if (continent != lastContinent)
            m_continentComboBox->addItem(continent);
        lastContinent = continent;
        abbreviations.push_back(RegionZone(region).stdAbbreviation());
    }
    // Unlike the continents, the abbreviations arrive in region order, so they are sorted first:
    // unique() drops only adjacent repeats.
    std::sort(abbreviations.begin(), abbreviations.end());
    abbreviations.erase(std::unique(abbreviations.begin(), abbreviations.end()),
                        abbreviations.end());
    for (const std::string &abbreviation : abbreviations)
        m_timezoneComboBox->addItem(text(abbreviation));

    // findText() gives -1 when the database's region is not in the list; the first region is then
    // selected.
    const int current = m_regionComboBox->findText(text(database.region()),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_regionComboBox->setCurrentIndex(std::max(current, 0));
}

// Adds one row per region with the parts that do not depend on the chosen times. The year for the
// daylight-time tool tip is read once, when the page is built.
void SelectActiveHoursWizardPage::fillTable()
{
    DORVANEL_TRACE();
    const int year = static_cast<int>(UtcClock::localToday().year());
    for (const std::string &region : TimeZoneDatabase::instance()->regionList()) {
        const RegionZone zone(region);
        auto *regionItem = cell(text(region));
        regionItem->setData(text(region), regionRole);
        auto *dtzItem = cell(text(zone.dstAbbreviation()));
        dtzItem->setToolTip(zone.hasDst() ? text(zone.dstPeriodText(year)) : tr("DSTNotObserved"));
        // The last two cells start empty but must exist, because updateActiveHoursColumns() sets
        // their text without checking for a null item.
        m_sourceModel->appendRow(
            {regionItem, cell(text(zone.stdAbbreviation())), dtzItem, cell(QString()), cell(QString())});
    }
}

void SelectActiveHoursWizardPage::connectWidgets()
{
    DORVANEL_TRACE();
    using Page = SelectActiveHoursWizardPage;
    connect(this, &Page::invalidateTableFilter, m_proxyModel, &QSortFilterProxyModel::invalidate);
    // One connection covers both radios: checking the unrestricted one unchecks this one, which
    // then emits toggled(false).
    connect(m_restrictedRadioButton, &QRadioButton::toggled, this, &Page::toggleRestrictedHours);
    connect(m_fromTimeEdit, &QTimeEdit::timeChanged, this, &Page::fromTimeChanged);
    connect(m_toTimeEdit, &QTimeEdit::timeChanged, this, &Page::toTimeChanged);
    connect(m_regionComboBox, &QComboBox::currentIndexChanged, this, &Page::regionChanged);
    connect(m_filterGroupBox, &QGroupBox::toggled, this, &Page::toggleTableFilter);
    connect(m_continentRadioButton, &QRadioButton::toggled, this,
            &Page::toggleFilterTableByContinent);
    // activated() comes only from the user's choice, also when the same item is chosen again, so
    // filling the combo or setting its index in code applies no filter.
    connect(m_continentComboBox, &QComboBox::activated, this,
            &Page::filterTableByContinentActivated);
    connect(m_timezoneRadioButton, &QRadioButton::toggled, this,
            &Page::toggleFilterTableByTimezone);
    connect(m_timezoneComboBox, &QComboBox::activated, this,
            &Page::filterTableByTimezoneActivated);
}

void SelectActiveHoursWizardPage::toggleRestrictedHours(bool on)
{
    DORVANEL_TRACE();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_fromLabel, m_fromTimeEdit, m_toLabel, m_toTimeEdit, m_regionLabel, m_regionComboBox})
        widget->setVisible(on);
    // Without regions there is nothing to list, so the table's widgets stay hidden as the
    // constructor left them.
    if (!hasRegions())
        return;
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_tableSeparator, m_filterGroupBox, m_continentRadioButton, m_continentComboBox,
             m_timezoneRadioButton, m_timezoneComboBox, m_tableView})
        widget->setVisible(on);
}

// With 08:00 to 17:00 on show, a from time of 18:00 sets the to time to 18:00 as well. That emits
// timeChanged and runs toTimeChanged(), which finds the times equal and changes nothing, so the
// two slots cannot chase each other.
void SelectActiveHoursWizardPage::fromTimeChanged(const QTime &time)
{
    DORVANEL_TRACE();
    if (m_toTimeEdit->time() < time)
        m_toTimeEdit->setTime(time);
    updateActiveHoursColumns(m_fromTimeEdit->time(), m_toTimeEdit->time(),
                             m_regionComboBox->currentText().toStdString());
}

// The mirror case: with 08:00 to 17:00, a to time of 06:30 moves the from time to 06:30.
void SelectActiveHoursWizardPage::toTimeChanged(const QTime &time)
{
    DORVANEL_TRACE();
    if (m_fromTimeEdit->time() > time)
        m_fromTimeEdit->setTime(time);
    updateActiveHoursColumns(m_fromTimeEdit->time(), m_toTimeEdit->time(),
                             m_regionComboBox->currentText().toStdString());
}

// The times in the edits stay as they are and are read anew as wall-clock times of the new region,
// so the table's hours shift.
void SelectActiveHoursWizardPage::regionChanged(int index)
{
    DORVANEL_TRACE();
    updateActiveHoursColumns(m_fromTimeEdit->time(), m_toTimeEdit->time(),
                             m_regionComboBox->itemText(index).toStdString());
}

void SelectActiveHoursWizardPage::resetTableFilter()
{
    DORVANEL_TRACE();
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    // The wildcard matches every text and replaces whichever pattern a filter had set.
    m_proxyModel->setFilterWildcard(QStringLiteral("*"));
}

// Unticking the box leaves the radios as they are, so ticking it again brings back the same
// filter. While neither radio is checked, all rows stay visible.
void SelectActiveHoursWizardPage::toggleTableFilter(bool on)
{
    DORVANEL_TRACE();
    resetTableFilter();
    if (!on)
        return;
    if (m_continentRadioButton->isChecked())
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else if (m_timezoneRadioButton->isChecked())
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
}

// When the user switches radios, the one being left toggles off first, so its reset runs before
// the new filter is set and does not wipe it out.
void SelectActiveHoursWizardPage::toggleFilterTableByContinent(bool on)
{
    DORVANEL_TRACE();
    if (on)
        filterTableByContinentActivated(m_continentComboBox->currentIndex());
    else
        resetTableFilter();
}

void SelectActiveHoursWizardPage::filterTableByContinentActivated(int index)
{
    DORVANEL_TRACE();
    // If the radio was not yet checked, this emits toggled and enters this method once more
    // through toggleFilterTableByContinent(). The inner call finds it checked, so the nesting ends
    // there, and the outer call then applies its own index.
    m_continentRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(RegionColumn);
    // The continent names come from the compiled-in table, so they are taken as they stand.
    m_proxyModel->setFilterRegularExpression(
        QStringLiteral("^%1").arg(m_continentComboBox->itemText(index)));
    m_tableView->resizeColumnsToContents();
}

void SelectActiveHoursWizardPage::toggleFilterTableByTimezone(bool on)
{
    DORVANEL_TRACE();
    if (on)
        filterTableByTimezoneActivated(m_timezoneComboBox->currentIndex());
    else
        resetTableFilter();
}

// Works like the continent filter, including the nested call through the radio, but matches the
// standard abbreviation's column.
void SelectActiveHoursWizardPage::filterTableByTimezoneActivated(int index)
{
    DORVANEL_TRACE();
    m_timezoneRadioButton->setChecked(true);
    emit invalidateTableFilter();
    m_proxyModel->setFilterKeyColumn(StzColumn);
    // A fixed string is matched literally, so a sign such as the plus in "+03" has no pattern
    // meaning.
    m_proxyModel->setFilterFixedString(m_timezoneComboBox->itemText(index));
    m_tableView->resizeColumnsToContents();
}

// Reads both times in the given region on today's date, which settles whether daylight time
// applies, and converts them for each row. For 08:00 to 17:00 in a region one hour ahead of UTC, a
// row at UTC stands for 07:00 to 16:00.
void SelectActiveHoursWizardPage::updateActiveHoursColumns(const QTime &from, const QTime &to,
                                                           const std::string &region)
{
    DORVANEL_TRACE();
    if (hasRegions()) {
        const RegionZone zone(region);
        const boost::gregorian::date today = UtcClock::localToday();
        const RegionLocalTime fromTime(from.hour(), from.minute(), from.second(), zone, today);
        const RegionLocalTime toTime(to.hour(), to.minute(), to.second(), zone, today);
        // The length of the span does not depend on the row's zone, so it is worked out once and
        // written to each row.
        const QString duration = text(fromTime.durationText(toTime));
        for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
            const RegionZone rowZone(
                m_sourceModel->item(row, RegionColumn)->data(regionRole).toString().toStdString());
            m_sourceModel->item(row, ActiveHoursColumn)
                ->setText(text(fromTime.timeTextInZone(rowZone)) + QStringLiteral(" - ") +
                          text(toTime.timeTextInZone(rowZone)));
            m_sourceModel->item(row, DurationColumn)->setText(duration);
        }
    }
    m_tableView->resizeColumnsToContents();
}
