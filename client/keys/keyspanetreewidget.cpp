/*
 * Builds the tree of a key list, where each key row has Permissions, Days and Months nodes whose
 * leaves show the key's bits as check boxes. addKeyRow has makeKeyRow build a row outside the
 * tree, then adds it at once or, between beginBatchFill and endBatchFill, parks it in m_pending.
 * toggleNodes later finds nodes by the row codes stored then, and removeKeys passes the stored
 * keys to its predicate.
 */
#include "client/keys/keyspanetreewidget.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

void setCheck(QTreeWidgetItem *item, int column, bool checked)
{
    item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// Only a reference to the layout is kept, so it must outlive the pane. headerIds has to name
// activeColumn + 5 columns, as makeKeyRow fills up to activeColumn + 4: with activeColumn 3, that
// is eight headers for columns 0 to 7.
KeysPaneTreeWidget::KeysPaneTreeWidget(const Layout &layout, QWidget *parent)
    : AbstractPaneTreeWidget(parent), m_layout(layout)
{
    DORVANEL_TRACE();
    QStringList headers;
    for (const char *id : layout.headerIds)
        headers << Linguist::tr(id);
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    setAlternatingRowColors(true);
    sizeColumnsOnExpansion();
}

KeysPaneTreeWidget::~KeysPaneTreeWidget()
{
    DORVANEL_TRACE();
    // Rows of a batch that has not ended belong to no tree, so nothing else would delete them.
    qDeleteAll(m_pending);
}

KeysPaneTreeWidget::Labels KeysPaneTreeWidget::translatedLabels() const
{
    Labels labels;
    labels.permissions = Linguist::tr("Permissions");
    labels.days = Linguist::tr("Days");
    labels.months = Linguist::tr("Months");
    // The lists keep the order of their source tables, since makeKeyRow pairs text and bit by
    // index alone.
    for (const Child &child : m_layout.permissions)
        labels.permissionChildren.push_back(Linguist::tr(child.textId));
    for (const keybits::Calendar &day : keybits::weekdays)
        labels.weekdays.push_back(Linguist::tr(day.textId));
    for (const keybits::Calendar &month : keybits::months)
        labels.monthNames.push_back(Linguist::tr(month.textId));
    return labels;
}

void KeysPaneTreeWidget::addKeyRow(const KeyRow &row, const QVariant &key,
                                   const std::function<bool(int)> &permission,
                                   const std::function<bool(int)> &activeBit)
{
    DORVANEL_TRACE();
    // The row is built whole, flags included, before it enters the tree: changes to an item that
    // is already in the tree are each announced to its model.
    const Labels single = m_batchLabels ? Labels() : translatedLabels();
    QTreeWidgetItem *item =
        makeKeyRow(row, key, permission, activeBit, m_batchLabels ? *m_batchLabels : single);
    // A parked row is owned by m_pending until endBatchFill, which also takes over the sizing and
    // scrolling.
    if (m_batchFill) {
        m_pending.append(item);
        return;
    }
    addTopLevelItem(item);
    resizeColumnsToContents();
    scrollToItem(item);
}

// The returned item has no parent or tree yet, so the caller must place or delete it; nodes and
// leaves are its descendants and go with it.
QTreeWidgetItem *KeysPaneTreeWidget::makeKeyRow(const KeyRow &row, const QVariant &key,
                                                const std::function<bool(int)> &permission,
                                                const std::function<bool(int)> &activeBit,
                                                const Labels &labels) const
{
    // One key icon for every row (copies share it), read from its file once.
    static const QIcon keyIcon(QStringLiteral(":icons/32x32/key.png"));
    const int active = m_layout.activeColumn;
    auto *item = new QTreeWidgetItem;
    item->setIcon(0, keyIcon);
    item->setText(0, row.owner);
    item->setData(0, RowCodeRole, 0);
    item->setData(0, KeyRole, key);
    item->setText(1, row.name);
    if (m_layout.hasRevision)
        item->setText(2, row.revision);
    setCheck(item, active, row.active);
    item->setData(active, RowCodeRole, 1);
    item->setText(active + 1, row.hours);
    item->setText(active + 2, row.region);
    item->setText(active + 3, row.duration);
    item->setText(active + 4, row.expiration);
    // An item's default flags include ItemIsUserCheckable; leaving it out here keeps the active
    // box from being changed by a click.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // Child rows show their state only: enabled, not selectable, their boxes not changeable.
    const auto node = [item](int column, const QString &text, int code) {
        auto *child = new QTreeWidgetItem(item);
        child->setText(column, text);
        child->setData(column, RowCodeRole, code);
        child->setFlags(Qt::ItemIsEnabled);
        return child;
    };
    const auto leaf = [](QTreeWidgetItem *parent, int column, const QString &text, int code,
                         bool checked) {
        auto *child = new QTreeWidgetItem(parent);
        child->setText(column, text);
        child->setData(column, RowCodeRole, code);
        setCheck(child, column, checked);
        child->setFlags(Qt::ItemIsEnabled);
    };
    QTreeWidgetItem *permissions = node(0, labels.permissions, m_layout.permissionsCode);
    for (std::size_t index = 0; index < m_layout.permissions.size(); ++index) {
        const Child &child = m_layout.permissions[index];
        leaf(permissions, 0, labels.permissionChildren[index], child.code, permission(child.bit));
    }
    // Children take the codes after their node's: with a daysCode of 20, Monday gets 21 and Sunday
    // 27. The months use twelve codes in the same way, so a layout must leave room after both.
    QTreeWidgetItem *days = node(active, labels.days, m_layout.daysCode);
    for (std::size_t day = 0; day < keybits::weekdays.size(); ++day)
        leaf(days, active, labels.weekdays[day], m_layout.daysCode + 1 + static_cast<int>(day),
             activeBit(keybits::weekdays[day].bit));
    QTreeWidgetItem *months = node(active, labels.months, m_layout.monthsCode);
    for (std::size_t month = 0; month < keybits::months.size(); ++month)
        leaf(months, active, labels.monthNames[month],
             m_layout.monthsCode + 1 + static_cast<int>(month),
             activeBit(keybits::months[month].bit));
    return item;
}

// Each begin needs its end before the next one, because clear() drops the pointers of parked rows
// without deleting them.
void KeysPaneTreeWidget::beginBatchFill()
{
    m_batchFill = true;
    m_batchLabels = std::make_unique<Labels>(translatedLabels());
    m_pending.clear();
}

void KeysPaneTreeWidget::endBatchFill()
{
    m_batchFill = false;
    m_batchLabels.reset();
    // The list is emptied before the rows are handed over, so the destructor cannot delete rows
    // that the tree owns by then.
    const QList<QTreeWidgetItem *> rows = std::move(m_pending);
    m_pending.clear();
    appendRows(rows);
}

void KeysPaneTreeWidget::removeKeys(const std::function<bool(const QVariant &)> &gone)
{
    DORVANEL_TRACE();
    // Goes from the last row down because taking a row shifts those after it: going up, removing
    // row 2 would move row 3 into its place and skip it.
    for (int index = topLevelItemCount() - 1; index >= 0; --index)
        if (gone(topLevelItem(index)->data(0, KeyRole)))
            delete takeTopLevelItem(index);
}

void KeysPaneTreeWidget::toggleNodes(int column, int code, bool checked)
{
    // Every item in pre-order.
    std::vector<Expansion> expansions;
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->parent() == nullptr) {
            // An open node is visible only in an open key row; on closing, key rows are not listed
            // and so keep their state.
            if (checked)
                expansions.push_back({item, true});
            continue;
        }
        // An item without a code in this column gives an invalid variant, whose toInt() is 0 and
        // could pass for a real code.
        const QVariant rowCode = item->data(column, RowCodeRole);
        if (rowCode.isValid() && rowCode.toInt() == code)
            expansions.push_back({item, checked});
    }
    setExpansions(expansions);
}

void KeysPaneTreeWidget::viewPermissionsToggled(bool checked)
{
    DORVANEL_TRACE();
    toggleNodes(0, m_layout.permissionsCode, checked);
}

void KeysPaneTreeWidget::viewDaysToggled(bool checked)
{
    DORVANEL_TRACE();
    toggleNodes(m_layout.activeColumn, m_layout.daysCode, checked);
}

void KeysPaneTreeWidget::viewMonthsToggled(bool checked)
{
    DORVANEL_TRACE();
    toggleNodes(m_layout.activeColumn, m_layout.monthsCode, checked);
}
