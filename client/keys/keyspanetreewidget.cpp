#include "client/keys/keyspanetreewidget.h"

#include <functional>

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "library/common/trace.h"
#include "library/gui/linguist.h"

namespace {

const char *const weekdayIds[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                  "Friday", "Saturday", "Sunday"};
const int weekdayBits[] = {14, 15, 16, 17, 18, 19, 13};
const char *const monthIds[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

void setCheck(QTreeWidgetItem *item, int column, bool checked)
{
    item->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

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
    connect(this, &QTreeWidget::itemExpanded, this, &KeysPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this, &KeysPaneTreeWidget::resizeColumnsToContents);
}

KeysPaneTreeWidget::~KeysPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void KeysPaneTreeWidget::addKeyRow(const KeyRow &row, const QVariant &key,
                                   const std::function<bool(int)> &permission,
                                   const std::function<bool(int)> &activeBit)
{
    DORVANEL_TRACE();
    const int active = m_layout.activeColumn;
    auto *item = new QTreeWidgetItem(this);
    item->setIcon(0, QIcon(QStringLiteral(":icons/32x32/key.png")));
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

    const auto node = [item](int column, const char *id, int code) {
        auto *child = new QTreeWidgetItem(item);
        child->setText(column, Linguist::tr(id));
        child->setData(column, RowCodeRole, code);
        return child;
    };
    const auto leaf = [](QTreeWidgetItem *parent, int column, const char *id, int code,
                         bool checked) {
        auto *child = new QTreeWidgetItem(parent);
        child->setText(column, Linguist::tr(id));
        child->setData(column, RowCodeRole, code);
        setCheck(child, column, checked);
    };
    QTreeWidgetItem *permissions = node(0, "Permissions", m_layout.permissionsCode);
    for (const Child &child : m_layout.permissions)
        leaf(permissions, 0, child.textId, child.code, permission(child.bit));
    QTreeWidgetItem *days = node(active, "Days", m_layout.daysCode);
    for (int day = 0; day < 7; ++day)
        leaf(days, active, weekdayIds[day], m_layout.daysCode + 1 + day, activeBit(weekdayBits[day]));
    QTreeWidgetItem *months = node(active, "Months", m_layout.monthsCode);
    for (int month = 0; month < 12; ++month)
        leaf(months, active, monthIds[month], m_layout.monthsCode + 1 + month,
             activeBit(month + 1));
    if (m_batchFill) {
        m_lastAdded = item;
        return;
    }
    resizeColumnsToContents();
    scrollToItem(item);
}

void KeysPaneTreeWidget::beginBatchFill()
{
    m_batchFill = true;
    m_lastAdded = nullptr;
}

void KeysPaneTreeWidget::endBatchFill()
{
    m_batchFill = false;
    if (m_lastAdded == nullptr)
        return;
    resizeColumnsToContents();
    scrollToItem(m_lastAdded);
    m_lastAdded = nullptr;
}

void KeysPaneTreeWidget::resizeColumnsToContents()
{
    if (m_batchFill)
        return;
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void KeysPaneTreeWidget::toggleNodes(int column, int code, bool checked)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->parent() == nullptr) {
            if (checked)
                item->setExpanded(true);
            continue;
        }
        const QVariant rowCode = item->data(column, RowCodeRole);
        if (rowCode.isValid() && rowCode.toInt() == code)
            item->setExpanded(checked);
    }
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
