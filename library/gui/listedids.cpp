/*
 * Mirrors a list widget in two hashes by following its model's signals: one remembers the id each
 * item was counted under, the other how many items share an id. Insertions add, removals subtract,
 * changes do both, and a reset counts afresh.
 */
#include "library/gui/listedids.h"

#include <utility>

#include <QAbstractItemModel>
#include <QListWidget>

ListedIds::ListedIds(QListWidget *list, IdOf idOf)
    : QObject(list), m_list(list), m_model(list->model()), m_idOf(std::move(idOf))
{
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { take(first, last); });
    // Before the removal, not after: drop finds the items by row, so they must still be in the
    // list.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { drop(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                reread(topLeft.row(), bottomRight.row());
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListedIds::recount);
    recount();
}

ListedIds::~ListedIds() = default;

void ListedIds::take(int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (const QListWidgetItem *item = m_list->item(row))
            if (const std::optional<int> id = m_idOf(*item)) {
                m_itemIds.insert(item, *id);
                add(*id);
            }
}

void ListedIds::drop(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const auto counted = m_itemIds.constFind(m_list->item(row));
        if (counted == m_itemIds.cend())
            continue;
        // Uses the remembered id, not idOf: on a data change the item already carries its new
        // record.
        subtract(*counted);
        m_itemIds.erase(counted);
    }
}

void ListedIds::reread(int first, int last)
{
    drop(first, last);
    take(first, last);
}

void ListedIds::recount()
{
    // Read through the model: the list resets it while the list itself is being destroyed, when
    // the model no longer holds any row.
    m_itemIds.clear();
    m_counts.clear();
    // An empty model gives the range 0 to -1, which take skips.
    take(0, m_model->rowCount() - 1);
}

void ListedIds::add(int id)
{
    ++m_counts[id];
}

void ListedIds::subtract(int id)
{
    const auto counted = m_counts.find(id);
    // With two items under id 7, removing one leaves a count of 1 and contains(7) stays true;
    // removing the second erases the entry.
    if (counted != m_counts.end() && --*counted <= 0)
        m_counts.erase(counted);
}
