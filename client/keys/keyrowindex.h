#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class QAbstractItemModel;
class QTreeWidget;
class QTreeWidgetItem;

// The top-level rows of a tree by the user they stand for, and which of them are modified, kept
// up to date as the tree changes: rows inserted, given other data under a watched role, taken or
// deleted, the tree cleared. The row of a user is found in constant time instead of by reading
// every row's key, which made a whole-list action (Save All, Revert All, the replies to its saves)
// quadratic in the rows; and whether any row is modified is known without reading a row, so that
// such an action with nothing to do, or the question before a close, costs nothing per row.
//
// When two rows stand for one user, the first in the tree is the one found, as a walk over the
// rows would find it.
class KeyRowIndex final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyRowIndex)

public:
    // The user a top-level row stands for; none for a row that stands for no user.
    using UserOf = std::function<std::optional<int>(const QTreeWidgetItem &)>;
    // Whether a row that stands for a user is modified.
    using ModifiedOf = std::function<bool(const QTreeWidgetItem &)>;

    // Follows the tree's rows; a change of the row's data under one of the roles may change its
    // user or whether it is modified. Counts what the tree already holds.
    KeyRowIndex(QTreeWidget *tree, QList<int> roles, UserOf userOf, ModifiedOf modifiedOf);
    ~KeyRowIndex() override;

    // The first row of the user in the tree, or null.
    QTreeWidgetItem *row(int userId) const;
    // Whether some row that stands for a user is modified.
    bool anyModified() const;

private:
    void take(int first, int last);
    void drop(int first, int last);
    void reread(int first, int last);
    void forget();
    void recount();
    void add(QTreeWidgetItem *row, int userId);

    QTreeWidget *m_tree;
    const QAbstractItemModel *m_model;
    QList<int> m_roles;
    UserOf m_userOf;
    ModifiedOf m_modifiedOf;
    // The user each indexed row was counted under, the rows of each user (usually one), and the
    // indexed rows that are modified.
    QHash<const QTreeWidgetItem *, int> m_rowUsers;
    QHash<int, QList<QTreeWidgetItem *>> m_userRows;
    QSet<const QTreeWidgetItem *> m_modifiedRows;
};
