#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>

class QAbstractItemModel;
class QListWidget;
class QListWidgetItem;

// The ids of the records a list widget holds, with how many items hold each, kept up to date as
// the list changes: items inserted, given their record, taken or deleted, the list cleared. A
// record is checked against the list in constant time instead of by reading every row's record,
// which made a list filled one record at a time quadratic in its length.
//
// An item without a record (idOf gives none) is not counted until it is given one.
class ListedIds final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListedIds)

public:
    using IdOf = std::function<std::optional<int>(const QListWidgetItem &)>;

    // Follows the list, whose child it becomes; counts what the list already holds.
    ListedIds(QListWidget *list, IdOf idOf);
    ~ListedIds() override;

    bool contains(int id) const { return m_counts.contains(id); }

private:
    void take(int first, int last);
    void drop(int first, int last);
    void reread(int first, int last);
    void recount();
    void add(int id);
    void subtract(int id);

    QListWidget *m_list;
    const QAbstractItemModel *m_model;
    IdOf m_idOf;
    // The id each listed item was counted under, and how many items hold each id.
    QHash<const QListWidgetItem *, int> m_itemIds;
    QHash<int, int> m_counts;
};
