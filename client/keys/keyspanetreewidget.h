#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QString>
#include <QVariant>

#include "client/keys/keybits.h"
#include "library/gui/abstractpanetreewidget.h"
#include "library/records/keyreader.h"
#include "library/records/recordbits.h"

class QTreeWidgetItem;

// The pane of a key list window: one top-level row per key (owner, object name, for a document
// key its revision, the active check box, hours, region, duration, expiration) with three nodes
// underneath, Permissions, Days and Months, whose children show the key's bits as check boxes.
// Every item carries its row code under role 257 of the column that holds its text or box; a key
// row also carries the whole key under role 256 of column 0. The document and folder panes differ
// only in the layout they give (columns, codes, permission children).
class KeysPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeysPaneTreeWidget)

public:
    static constexpr int KeyRole = 256;
    static constexpr int RowCodeRole = 257;

    // One checkable child of the Permissions node: its text id (context Linguist), row code and
    // bit.
    using Child = keybits::Permission;
    // Where the pane puts what.
    struct Layout
    {
        std::vector<const char *> headerIds; // context Linguist
        int activeColumn;                    // the key row's check box (row code 1)
        bool hasRevision;                    // column 2 shows the revision
        int permissionsCode;                 // the Permissions node, column 0
        std::vector<Child> permissions;
        int daysCode;   // the Days node, in the active column; children follow it
        int monthsCode; // the Months node, likewise
    };

    // A key row's texts.
    struct KeyRow
    {
        QString owner;
        QString name;
        QString revision;
        bool active = false;
        QString hours;
        QString region;
        QString duration;
        QString expiration;
    };

    // While a batch fill runs, added rows are kept aside: they enter the tree together when the
    // batch ends, and the columns are then sized to their contents and the last row made visible
    // once. The result is the same as adding, sizing and showing row by row, without the cost
    // that grows with the square of the rows.
    void beginBatchFill();
    void endBatchFill();

    // Lets the rows of the keys that gone names go, their nodes with them.
    void removeKeys(const std::function<bool(const QVariant &key)> &gone);

public slots:
    // Each view opens or closes its node in every key row (opening the key rows too) in one
    // batch, the columns sized once.
    void viewPermissionsToggled(bool checked);
    void viewDaysToggled(bool checked);
    void viewMonthsToggled(bool checked);

protected:
    KeysPaneTreeWidget(const Layout &layout, QWidget *parent);
    ~KeysPaneTreeWidget() override;

    // Appends the row of a key read through its kind's reader, and its three nodes: the owner,
    // the active state, hours, region, duration and expiration, the permissions, weekdays and
    // months are read from the key; row brings what only the kind has (the name of the key's
    // object, a document key's revision).
    template <typename Traits>
    void addKeyRow(KeyRow row, const QVariant &key, const KeyReader<Traits> &reader);

private:
    // Appends a key's row and its three nodes, every row with its final flags (a key row
    // selectable and enabled, the rows under it enabled only). permission and activeBit tell the
    // bits: permission bits, and the active bits of the weekdays (13 Sunday to 19 Saturday) and
    // months (1 to 12).
    void addKeyRow(const KeyRow &row, const QVariant &key,
                   const std::function<bool(int)> &permission,
                   const std::function<bool(int)> &activeBit);

    // The texts of the nodes and their children, translated once for a whole fill.
    struct Labels
    {
        QString permissions;
        QString days;
        QString months;
        std::vector<QString> permissionChildren; // in the layout's order
        std::vector<QString> weekdays;           // Monday to Sunday
        std::vector<QString> monthNames;         // January to December
    };
    Labels translatedLabels() const;
    // A key row with its nodes, not yet in the tree.
    QTreeWidgetItem *makeKeyRow(const KeyRow &row, const QVariant &key,
                                const std::function<bool(int)> &permission,
                                const std::function<bool(int)> &activeBit,
                                const Labels &labels) const;

    // Expands the nodes whose code in the column is the code (and every key row when checked), or
    // collapses those nodes.
    void toggleNodes(int column, int code, bool checked);

    const Layout &m_layout;
    bool m_batchFill = false;
    std::unique_ptr<Labels> m_batchLabels;   // while a batch fill runs
    QList<QTreeWidgetItem *> m_pending;      // rows of the batch, not yet in the tree
};

template <typename Traits>
void KeysPaneTreeWidget::addKeyRow(KeyRow row, const QVariant &key, const KeyReader<Traits> &reader)
{
    row.owner = QString::fromStdString(reader.getOwnerFullNameLastFirst());
    row.active = reader.isActiveBitSet(records::ActiveSwitch);
    row.hours = QString::fromStdString(reader.getActiveHoursText());
    row.region = QString::fromStdString(reader.getActiveRegion());
    row.duration = QString::fromStdString(reader.getSessionDurationText());
    row.expiration = QString::fromStdString(reader.getExpirationDateText());
    addKeyRow(
        row, key, [&reader](int bit) { return reader.hasPermission(bit); },
        [&reader](int bit) { return reader.isActiveBitSet(bit); });
}
