/*
 * Keeps hashes from row to user and from user to rows in step with a tree by listening to its
 * model. Inserted rows go through take and add, rows about to leave through drop, changed rows
 * through both, and a reset empties the hashes and counts anew. A row in m_modifiedRows is also in
 * m_rowUsers and in its user's list, so the three have to change together.
 */
#include "client/keys/keyrowindex.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemModel>
#include <QTreeWidget>

KeyRowIndex::KeyRowIndex(QTreeWidget *tree, QList<int> roles, UserOf userOf,
                         ModifiedOf modifiedOf)
    : m_tree(tree), m_model(tree->model()), m_roles(std::move(roles)), m_userOf(std::move(userOf)),
      m_modifiedOf(std::move(modifiedOf))
{
    // Only the top-level rows count; a change below them (a check box) changes no row's user and
    // no row's key.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    take(first, last);
            });
    // Heard before the removal, while topLevelItem still gives the items; afterwards the hashes
    // would hold pointers to rows that may be deleted.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    drop(first, last);
            });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QList<int> &roles) {
                // An empty role list is Qt's way of saying that any role may have changed, so it
                // counts as watched.
                const bool watched =
                    roles.isEmpty() || std::any_of(roles.begin(), roles.end(), [this](int role) {
                        return m_roles.contains(role);
                    });
                if (!topLeft.parent().isValid() && watched)
                    reread(topLeft.row(), bottomRight.row());
            });
    // A reset deletes the rows before it ends: they are forgotten at its start.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &KeyRowIndex::forget);
    connect(m_model, &QAbstractItemModel::modelReset, this, &KeyRowIndex::recount);
    recount();
}

KeyRowIndex::~KeyRowIndex() = default;

QTreeWidgetItem *KeyRowIndex::row(int userId) const
{
    const auto found = m_userRows.constFind(userId);
    if (found == m_userRows.cend() || found->isEmpty())
        return nullptr;
    if (found->size() == 1)
        return found->first();
    // Rows of one user twice are rare: the first in the tree is found by its place.
    return *std::min_element(
        found->begin(), found->end(), [this](QTreeWidgetItem *left, QTreeWidgetItem *right) {
            return m_tree->indexOfTopLevelItem(left) < m_tree->indexOfTopLevelItem(right);
        });
}

bool KeyRowIndex::anyModified() const
{
    return !m_modifiedRows.isEmpty();
}

void KeyRowIndex::take(int first, int last)
{
    for (int index = first; index <= last; ++index)
        if (QTreeWidgetItem *item = m_tree->topLevelItem(index))
            if (const std::optional<int> userId = m_userOf(*item))
                add(item, *userId);
}

// The row must not be indexed yet: a second add would put it twice into its user's list. That is
// why reread drops before it takes.
void KeyRowIndex::add(QTreeWidgetItem *row, int userId)
{
    m_rowUsers.insert(row, userId);
    m_userRows[userId].append(row);
    if (m_modifiedOf(*row))
        m_modifiedRows.insert(row);
}

// Looks up the user the row was counted under instead of asking m_userOf, because after a data
// change the row may already name another user while its entry still sits under the old one.
void KeyRowIndex::drop(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        QTreeWidgetItem *item = m_tree->topLevelItem(index);
        const auto counted = m_rowUsers.constFind(item);
        if (counted == m_rowUsers.cend())
            continue;
        const auto rows = m_userRows.find(*counted);
        if (rows != m_userRows.end()) {
            rows->removeOne(item);
            if (rows->isEmpty())
                m_userRows.erase(rows);
        }
        // Erased only now, because counted points into this hash and its value was the key for the
        // lookup above.
        m_rowUsers.erase(counted);
        m_modifiedRows.remove(item);
    }
}

// When a row changes from user 7 to user 9, drop takes it out of the list of 7 and take adds it
// under 9.
void KeyRowIndex::reread(int first, int last)
{
    drop(first, last);
    take(first, last);
}

void KeyRowIndex::forget()
{
    m_rowUsers.clear();
    m_userRows.clear();
    m_modifiedRows.clear();
}

void KeyRowIndex::recount()
{
    forget();
    // An empty tree gives take(0, -1), whose loop does not run.
    take(0, m_model->rowCount() - 1);
}
