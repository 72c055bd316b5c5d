/*
 * Moves entries between a source, an unselected and a selected list. The derived class says what a
 * record is, what including a source entry means and which control values belong to a mode; this
 * class decides when a mode is requested. A move takes the chosen entries, puts new entries for
 * their records into the target, deletes the chosen ones and then requests modes. While entries
 * are put or deleted, m_holdingSelection silences the selection slots, and deleteChosen reads the
 * selection once afterwards. Modes go out as a signal, so a surrounding dialog can follow them
 * too.
 */
#include "library/gui/search/selectionwidget.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/gui/listedids.h"
#include "library/gui/sharedicon.h"
#include "library/services/linguist.h"
#include "library/services/mode.h"
#include "library/gui/search/selectionitem.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/search/sortedbatch.h"

SelectionWidget::SelectionWidget(int recordRole, QWidget *parent)
    : QWidget(parent), m_recordRole(recordRole), m_mode(new Mode(this)),
      m_sourceList(new QListWidget(this)), m_unselectedList(new QListWidget(this)),
      m_selectedList(new QListWidget(this)),
      m_includeButton(new QPushButton(Linguist::tr("Include"), this)),
      m_includeAllButton(new QPushButton(Linguist::tr("IncludeAll"), this)),
      m_addButton(new QPushButton(Linguist::tr("Add"), this)),
      m_addAllButton(new QPushButton(Linguist::tr("AddAll"), this)),
      m_removeButton(new QPushButton(Linguist::tr("Remove"), this)),
      m_removeAllButton(new QPushButton(Linguist::tr("RemoveAll"), this)),
      m_unselectedIds(new ListedIds(m_unselectedList, [this](const QListWidgetItem &item) {
          // Calls the derived class's recordId, which cannot be reached until that class is built;
          // the list is still empty here, so there is no item to ask about.
          return std::optional<int>(recordId(item.data(m_recordRole)));
      })),
      m_selectedIds(new ListedIds(m_selectedList, [this](const QListWidgetItem &item) {
          return std::optional<int>(recordId(item.data(m_recordRole)));
      })),
      m_mainLayout(new QHBoxLayout)
{
    DORVANEL_TRACE();
    // The controls live in the main layout that the embedding widget installs; this widget
    // itself stays out of sight, so it never covers them.
    hide();
    // The enum values index m_modes, which holds the numbers that Mode hands out; requestMode
    // translates from one to the other.
    for (int &mode : m_modes)
        mode = m_mode->registerMode(-1, std::string());
    for (QListWidget *list : {m_sourceList, m_unselectedList, m_selectedList}) {
        // A click toggles one entry and leaves the others selected, so several can be moved
        // together.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
        list->sortItems(Qt::AscendingOrder);
    }
    connect(m_sourceList, &QListWidget::itemSelectionChanged, this,
            &SelectionWidget::sourceSelectionChanged);
    connect(m_unselectedList, &QListWidget::itemSelectionChanged, this,
            &SelectionWidget::unselectedSelectionChanged);
    connect(m_selectedList, &QListWidget::itemSelectionChanged, this,
            &SelectionWidget::selectedSelectionChanged);
    connect(m_includeButton, &QPushButton::clicked, this, &SelectionWidget::include);
    connect(m_includeAllButton, &QPushButton::clicked, this, &SelectionWidget::includeAll);
    connect(m_addButton, &QPushButton::clicked, this, &SelectionWidget::add);
    connect(m_addAllButton, &QPushButton::clicked, this, &SelectionWidget::addAll);
    connect(m_removeButton, &QPushButton::clicked, this, &SelectionWidget::remove);
    connect(m_removeAllButton, &QPushButton::clicked, this, &SelectionWidget::removeAll);
}

SelectionWidget::~SelectionWidget()
{
    DORVANEL_TRACE();
    // The main layout is installed by the embedding widget, which owns it then.
    if (m_mainLayout != nullptr && m_mainLayout->parent() == nullptr)
        delete m_mainLayout.data();
}

// To be called once, from the derived constructor: before it no request reaches m_mode, and a
// second call would connect the signal twice.
void SelectionWidget::initializeModeValues(const std::vector<ModeValue> &values)
{
    DORVANEL_TRACE();
    for (const ModeValue &value : values)
        m_mode->registerProp(m_modes[static_cast<std::size_t>(value.mode)], 0, value.control,
                             value.property, value.value);
    // Connected once the values are registered and before the first request, so that InitialMode
    // finds its values.
    connect(this, &SelectionWidget::setMode, m_mode, &Mode::setMode);
    requestMode(InitialMode);
}

// Emits a signal instead of calling m_mode directly, so that other listeners receive the same
// number.
void SelectionWidget::requestMode(ModeNumber mode)
{
    emit setMode(m_modes[mode]);
}

QIcon SelectionWidget::icon(const char *name)
{
    return QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(name));
}

void SelectionWidget::layOutColumns(QLayout *sourceTop, QLayout *unselectedTop,
                                    QLayout *selectedTop)
{
    // Builds one column from top to bottom: the caller's row, the list, its two buttons. A column
    // is appended to the main layout, so the order of the calls below is the order on screen.
    const auto column = [this](QLayout *top, QListWidget *list, QPushButton *first,
                               QPushButton *second) {
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(first);
        buttons->addWidget(second);
        auto *layout = new QVBoxLayout;
        layout->addLayout(top);
        layout->addWidget(list);
        layout->addLayout(buttons);
        m_mainLayout->addLayout(layout);
    };
    column(sourceTop, m_sourceList, m_includeButton, m_includeAllButton);
    column(unselectedTop, m_unselectedList, m_addButton, m_addAllButton);
    column(selectedTop, m_selectedList, m_removeButton, m_removeAllButton);
}

QList<QListWidgetItem *> SelectionWidget::allItems(const QListWidget *list)
{
    // Walked by row: a wildcard search would miss an item whose text holds a slash.
    QList<QListWidgetItem *> items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row));
    return items;
}

bool SelectionWidget::isUnselected(const QVariant &record) const
{
    return m_unselectedIds->contains(recordId(record));
}

// Records count as the same when their ids match, whatever their other fields hold.
bool SelectionWidget::isSelected(const QVariant &record) const
{
    return m_selectedIds->contains(recordId(record));
}

// The type and role given here are what dropSource later matches and reads, so one source list can
// mix kinds of entries whose records lie under different roles.
void SelectionWidget::listSource(const QVariant &record, const std::string &name, int type,
                                 int role, const char *iconPath)
{
    auto *item = new SelectionItem(sharedIcon(iconPath), QString::fromStdString(name), type);
    item->setData(role, record);
    m_sourceList->addItem(item);
}

// Adds without looking for duplicates and without requesting a mode; the caller checks first, and
// afterInclude sees to the mode.
void SelectionWidget::includeRecord(const QVariant &record)
{
    m_unselectedList->addItem(recordItem(record));
}

// Puts a record straight into the selected list; one already there changes nothing and requests no
// mode.
void SelectionWidget::addRecord(const QVariant &record)
{
    if (isSelected(record))
        return;
    m_selectedList->addItem(recordItem(record));
    requestMode(SelectedAddedMode);
}

// Removes the entries of a record from the unselected and selected lists, whichever hold it. The
// source list has its own way, dropSource, as its entries hold other records.
void SelectionWidget::dropRecord(int id)
{
    DORVANEL_TRACE();
    const struct
    {
        QListWidget *list;
        ModeNumber emptied;
    } lists[] = {{m_unselectedList, NoUnselectedMode}, {m_selectedList, NoSelectedMode}};
    for (const auto &entry : lists) {
        // Collected first and deleted afterwards, since deleting during the walk would shift the
        // rows.
        QList<QListWidgetItem *> gone;
        for (QListWidgetItem *item : allItems(entry.list))
            if (recordId(item->data(m_recordRole)) == id)
                gone << item;
        // A list without the record is left alone, so one that was already empty requests no mode.
        if (gone.isEmpty())
            continue;
        deleteChosen(entry.list, gone);
        // Comes after deleteChosen, which has just requested the mode of no selection; the mode of
        // an empty list has to be the last word.
        if (entry.list->count() == 0)
            requestMode(entry.emptied);
    }
}

void SelectionWidget::dropSource(int type, int role,
                                 const std::function<int(const QVariant &)> &sourceId, int id)
{
    DORVANEL_TRACE();
    QList<QListWidgetItem *> gone;
    // The type is tested first, so sourceId is never handed the data of an entry of another kind.
    for (QListWidgetItem *item : allItems(m_sourceList))
        if (item->type() == type && sourceId(item->data(role)) == id)
            gone << item;
    if (gone.isEmpty())
        return;
    deleteChosen(m_sourceList, gone);
    if (m_sourceList->count() == 0)
        requestMode(SourceEmptiedMode);
}

// Requests the mode just when the list grew: with three entries before and three after, the
// controls stay as they are.
void SelectionWidget::afterInclude(int unselectedBefore)
{
    if (m_unselectedList->count() > unselectedBefore)
        requestMode(UnselectedFilledMode);
}

namespace {

// Holds a flag and the repaints of some lists for a scope.
class ListBatch final
{
public:
    ListBatch(bool &flag, std::initializer_list<QListWidget *> lists)
        : m_flag(flag), m_flagBefore(flag)
    {
        // The earlier value is put back at the end, so a batch inside another leaves the flag
        // raised for the outer one.
        m_flag = true;
        // A list whose repaints are already off is not taken up, so this batch does not switch
        // them on while someone else still holds them.
        for (QListWidget *list : lists)
            if (list->updatesEnabled()) {
                list->setUpdatesEnabled(false);
                m_held.push_back(list);
            }
    }
    ~ListBatch()
    {
        // The pointers turn null when a list is destroyed during the batch, and such a list is
        // skipped.
        for (const QPointer<QListWidget> &list : m_held)
            if (list != nullptr)
                list->setUpdatesEnabled(true);
        m_flag = m_flagBefore;
    }
    ListBatch(const ListBatch &) = delete;
    ListBatch &operator=(const ListBatch &) = delete;

private:
    bool &m_flag;
    const bool m_flagBefore;
    std::vector<QPointer<QListWidget>> m_held;
};

} // namespace

// Deletes the chosen entries and reports the remaining selection once. They must belong to the
// list and occur once each, because their number decides whether the whole list is cleared. The
// pointers are dead afterwards.
void SelectionWidget::deleteChosen(QListWidget *list, const QList<QListWidgetItem *> &chosen)
{
    {
        const ListBatch batch(m_holdingSelection, {list});
        // Three chosen of three clears the list; two of three are deleted singly, each item taking
        // itself out of the list.
        if (chosen.size() == list->count()) {
            // Every entry goes: the list ends empty, without a current entry, as deleting them
            // one by one leaves it, in one reset instead of a removal per entry.
            list->clear();
        } else {
            // Each deletion still moves the list's current entry as Qt moves it; only the slots
            // that would read the whole selection again after each one wait.
            qDeleteAll(chosen);
        }
    }
    // The selection slots did nothing during the batch, so the mode for what is still selected is
    // requested here.
    takeUpSelection(list);
}

// Makes a new entry in the target list for each chosen record and leaves the chosen entries where
// they are; the caller deletes them afterwards. With once set, records the target already holds
// are skipped.
void SelectionWidget::putRecords(const QList<QListWidgetItem *> &chosen, QListWidget *list,
                                 bool once)
{
    const ListBatch batch(m_holdingSelection, {list});
    // Declared after the repaint batch and so destroyed before it: the list is in its final order
    // by the time it may repaint.
    SortedBatch sorted(list);
    const ListedIds &listed = list == m_selectedList ? *m_selectedIds : *m_unselectedIds;
    // The ids put in this batch: a record chosen twice goes in once.
    QSet<int> put;
    std::vector<SelectionItem *> entries;
    entries.reserve(static_cast<std::size_t>(chosen.size()));
    for (const QListWidgetItem *item : chosen) {
        const QVariant record = item->data(m_recordRole);
        if (once) {
            const int id = recordId(record);
            // The new entries join the list after the loop, so listed knows nothing of them and
            // put has to catch repeats. Chosen ids 4, 4 and 7 with 7 already listed give one
            // entry, for 4.
            if (listed.contains(id) || put.contains(id))
                continue;
            put.insert(id);
        }
        // Being newly made, these entries count as younger than those already in the list and sort
        // before entries of the same text.
        entries.push_back(recordItem(record));
    }
    sorted.add(std::move(entries));
}

void SelectionWidget::include()
{
    DORVANEL_TRACE();
    const QList<QListWidgetItem *> chosen = m_sourceList->selectedItems();
    if (chosen.isEmpty())
        return;
    const int unselectedBefore = m_unselectedList->count();
    ServerReads reads(this);
    // Lends the local reader to includeSourceItem for the loop; it is taken back below, before the
    // reader goes out of scope.
    m_reads = &reads;
    {
        // One batch spans all the chosen entries, and its scope ends before the source entries are
        // deleted and the counts are read.
        const SortedBatch sorted(m_unselectedList);
        for (const QListWidgetItem *item : chosen)
            includeSourceItem(*item);
    }
    m_reads = nullptr;
    deleteChosen(m_sourceList, chosen);
    requestMode(m_sourceList->count() > 0 ? SourceLeftMode : SourceEmptiedMode);
    afterInclude(unselectedBefore);
    // Told last and once for all chosen entries, when lists and modes are settled.
    reads.tellFailure();
}

void SelectionWidget::includeAll()
{
    DORVANEL_TRACE();
    // On an empty list this selects nothing, and include returns at once.
    m_sourceList->selectAll();
    include();
}

void SelectionWidget::add()
{
    DORVANEL_TRACE();
    const QList<QListWidgetItem *> chosen = m_unselectedList->selectedItems();
    if (chosen.isEmpty())
        return;
    const int selectedBefore = m_selectedList->count();
    // Has to come before deleteChosen, which destroys the entries that the records are read from.
    putRecords(chosen, m_selectedList, true);
    // A chosen entry whose record was already selected goes as well, though no second one was put;
    // if that was the only one, the selected count is unchanged and SelectedAddedMode is not
    // requested.
    deleteChosen(m_unselectedList, chosen);
    requestMode(m_unselectedList->count() > 0 ? NoUnselectedSelectionMode : NoUnselectedMode);
    // Once for all the entries put into the selected list.
    if (m_selectedList->count() > selectedBefore)
        requestMode(SelectedAddedMode);
}

void SelectionWidget::addAll()
{
    DORVANEL_TRACE();
    m_unselectedList->selectAll();
    add();
}

// The counterpart of add: entries return to the unselected list first and leave the selected list
// afterwards, for the same reason.
void SelectionWidget::remove()
{
    DORVANEL_TRACE();
    const QList<QListWidgetItem *> chosen = m_selectedList->selectedItems();
    if (chosen.isEmpty())
        return;
    const int unselectedBefore = m_unselectedList->count();
    putRecords(chosen, m_unselectedList, false);
    deleteChosen(m_selectedList, chosen);
    // Follows the request made inside deleteChosen, so an emptied list ends in NoSelectedMode, the
    // mode a dialog can watch to disable its Ok button.
    requestMode(m_selectedList->count() > 0 ? NoSelectedSelectionMode : NoSelectedMode);
    if (m_unselectedList->count() > unselectedBefore)
        requestMode(UnselectedFilledMode);
}

void SelectionWidget::removeAll()
{
    DORVANEL_TRACE();
    m_selectedList->selectAll();
    remove();
}

void SelectionWidget::takeUpSelection(const QListWidget *list)
{
    // Each list with the modes of a selection and of none.
    const struct
    {
        const QListWidget *list;
        ModeNumber none;
        ModeNumber some;
    } lists[] = {
        {m_sourceList, NoSourceSelectionMode, SourceSelectionMode},
        {m_unselectedList, NoUnselectedSelectionMode, UnselectedSelectionMode},
        {m_selectedList, NoSelectedSelectionMode, SelectedSelectionMode},
    };
    // Requests one mode, that of the list given; asking the selection model whether anything is
    // selected avoids gathering the selected entries.
    for (const auto &entry : lists)
        if (entry.list == list)
            requestMode(list->selectionModel()->hasSelection() ? entry.some : entry.none);
}

void SelectionWidget::sourceSelectionChanged()
{
    // While a batch holds the flag, the change is passed over; deleteChosen takes up the selection
    // itself when its batch ends.
    if (!m_holdingSelection)
        takeUpSelection(m_sourceList);
}

void SelectionWidget::unselectedSelectionChanged()
{
    if (!m_holdingSelection)
        takeUpSelection(m_unselectedList);
}

void SelectionWidget::selectedSelectionChanged()
{
    if (!m_holdingSelection)
        takeUpSelection(m_selectedList);
}
