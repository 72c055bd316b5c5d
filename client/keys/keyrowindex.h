#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>

class QAbstractItemModel;
class QTreeWidget;
class QTreeWidgetItem;

// The top-level rows of a tree by the user they stand for, kept up to date as the tree changes:
// rows inserted, given other data under a watched role, taken or deleted, the tree cleared. The
// row of a user is found in constant time instead of by reading every row's key, which made a
// whole-list action (Save All, Revert All, the replies to its saves) quadratic in the rows.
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

    // Follows the tree's rows; a change of the row's data under one of the roles may change its
    // user. Counts what the tree already holds.
    KeyRowIndex(QTreeWidget *tree, QList<int> roles, UserOf userOf);
    ~KeyRowIndex() override;

    // The first row of the user in the tree, or null.
    QTreeWidgetItem *row(int userId) const;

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
    // The user each indexed row was counted under, and the rows of each user (usually one).
    QHash<const QTreeWidgetItem *, int> m_rowUsers;
    QHash<int, QList<QTreeWidgetItem *>> m_userRows;
};
