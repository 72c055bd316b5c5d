#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <QList>
#include <QPointer>
#include <QVariant>

#include "client/keys/keybits.h"
#include "client/keys/keyringkind.h"
#include "client/keys/keyrowindex.h"
#include "library/gui/abstractpanetreewidget.h"

class QTreeWidgetItem;

// The tree of a keyring window: one row per key granted on a document or folder, with child rows
// for the key's permissions, weekdays and months, whose check boxes the owner toggles (by mouse
// or keyboard). Each key row holds the key as last loaded or saved (BaseKeyRole) and the key
// with the owner's edits (EditedKeyRole); a row whose descriptors differ is modified and shows
// the edit icon. A key usable at all (active, on some weekday and month, with some permission)
// is bold, any other struck out. Keys from outside are matched to rows by their user id (the
// first such row), through an index kept as rows enter, change and leave. The pane's own fills
// never count as edits, and a bit the key's writer refuses puts the box back.
//
// The two panes differ only in their table (Layout) and their key kind.
class KeyringPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyringPaneTreeWidget)

public:
    enum Role
    {
        BaseKeyRole = 256,
        EditedKeyRole = 257,
        RowCodeRole = 258
    };

    // A check box row: its row code, the column of its text and box, its text id (context
    // Linguist) and the descriptor bit it stands for.
    struct Row
    {
        int code;
        const char *textId;
        KeyringKind::Field field;
        int bit;
    };

    // A group of check box rows under a group row.
    struct Group
    {
        int code;
        int column;
        const char *textId;
        std::vector<Row> rows;
    };

    struct Layout
    {
        std::vector<const char *> headerIds; // context Linguist
        std::vector<Group> groups;           // permissions, days, months
    };

    ~KeyringPaneTreeWidget() override;

    const KeyringKind &kind() const { return m_kind; }

    // The key row an item belongs to, or null.
    static QTreeWidgetItem *keyRow(QTreeWidgetItem *item);
    // Whether a key row's edited key differs from its base key.
    bool isModifiedRow(const QTreeWidgetItem &row) const;
    // The key rows, in order.
    std::vector<QTreeWidgetItem *> keyRows() const;
    // The first key row of the user, or null; in constant time.
    QTreeWidgetItem *rowOfUser(int userId) const;
    // Whether some key row is modified; in constant time.
    bool hasModifiedRows() const;

    // Adds, refreshes and removes rows as one whole-list action (Save All, Revert All, New for
    // many users, and the replies to their requests) while it lives: from its first row change on
    // repaints are held and the rows laid out once, the rows added join the tree together at its
    // end, and the columns are sized once, as the last row added or refreshed would have left them
    // (the last row added made visible). A batch that changed no row leaves the pane as it was,
    // neither laid out nor repainted. Nothing of the pane is touched at its end when the pane
    // went meanwhile.
    class RowBatch final
    {
    public:
        explicit RowBatch(KeyringPaneTreeWidget &pane);
        ~RowBatch();
        RowBatch(const RowBatch &) = delete;
        RowBatch &operator=(const RowBatch &) = delete;

    private:
        QPointer<KeyringPaneTreeWidget> m_pane;
    };

public slots:
    // Each view opens or closes its group in every key row (opening the key rows too) in one
    // batch, the columns sized once.
    void viewPermissionsToggled(bool view);
    void viewDaysToggled(bool view);
    void viewMonthsToggled(bool view);

protected:
    KeyringPaneTreeWidget(QWidget *parent, const Layout &layout, const KeyringKind &kind);

    // The groups of a layout: the key's permissions (column 0) under the group row
    // permissionsCode, each with its own row code; then the weekdays from Monday and the months
    // (the Active column) under daysCode and monthsCode, their rows coded one after the other.
    template <std::size_t N>
    static std::vector<Group> groups(int permissionsCode,
                                     const std::array<keybits::Permission, N> &permissions,
                                     int daysCode, int monthsCode)
    {
        Group permissionGroup{permissionsCode, 0, "Permissions", {}};
        for (const keybits::Permission &permission : permissions)
            permissionGroup.rows.push_back({permission.code, permission.textId,
                                            KeyringKind::Field::Permission, permission.bit});
        return {permissionGroup, calendarGroup(daysCode, "Days", keybits::weekdays),
                calendarGroup(monthsCode, "Months", keybits::months)};
    }

    // Appends a row for the key, sizes the columns and makes the row visible; at the end of the
    // row batch that runs.
    void addKey(const QVariant &key);
    // Appends a row for each key of a reply, in order, in one batch: the rows, columns and view
    // end as addKey one key at a time leaves them.
    void addKeys(const std::vector<QVariant> &keys);
    // The row of the key's user takes it as base and edited key and is redrawn; the columns are
    // sized now, or at the end of the row batch that runs.
    void refreshKey(const QVariant &key);
    // Removes the row of the user.
    void removeKey(int userId);
    // Applies a toggled check box to the row's edited key.
    void keyChanged(QTreeWidgetItem *item, int column);

private:
    template <std::size_t N>
    static Group calendarGroup(int code, const char *textId,
                               const std::array<keybits::Calendar, N> &entries)
    {
        Group group{code, 1, textId, {}};
        for (const keybits::Calendar &entry : entries)
            group.rows.push_back({code + 1 + static_cast<int>(group.rows.size()), entry.textId,
                                  KeyringKind::Field::Active, entry.bit});
        return group;
    }

    // The texts of the groups and of their boxes, in the layout's order.
    struct Labels
    {
        std::vector<QString> groups;
        std::vector<std::vector<QString>> boxes;
    };
    Labels translatedLabels() const;
    // The row of a key with its groups, not yet in the tree.
    QTreeWidgetItem *makeRow(const QVariant &key, const Labels &labels);
    void fillRow(QTreeWidgetItem &row, const QVariant &key);
    void setRowFont(QTreeWidgetItem &row, const QVariant &key);
    void toggleGroups(int group, bool view);
    // Before a row batch's first row change: holds the repaints and lays the rows out at the
    // next use of the layout (the sizing at the end), so that a changed row is not looked up
    // among the rows in view to be repainted. Nothing outside a batch.
    void holdBatch();

    const Layout &m_layout;
    const KeyringKind &m_kind;
    // While the pane fills its own items, their changes are no edits.
    bool m_filling = false;
    // The row batches running, the rows they added (not yet in the tree, owned here), whether
    // they refreshed a row, and whether they hold the repaints (and whether the pane repainted
    // before).
    int m_batches = 0;
    QList<QTreeWidgetItem *> m_addedInBatch;
    bool m_refreshedInBatch = false;
    bool m_batchHeld = false;
    bool m_updatesBeforeBatch = true;
    // The key rows by user, and which are modified. A member, so that it stops following the
    // tree before the tree's own teardown clears it.
    KeyRowIndex m_rows;
};
