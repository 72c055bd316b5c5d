#include "library/gui/abstractpanetreewidget.h"

#include <algorithm>
#include <tuple>

#include <QList>
#include <QScrollBar>

#include "library/common/trace.h"

namespace {

// Marks a batch and holds a widget's repaints for a scope.
class Batch final
{
public:
    Batch(QWidget &widget, bool &flag)
        : m_widget(widget), m_flag(flag), m_flagBefore(flag),
          m_updatesBefore(widget.updatesEnabled())
    {
        m_flag = true;
        m_widget.setUpdatesEnabled(false);
    }
    ~Batch()
    {
        m_widget.setUpdatesEnabled(m_updatesBefore);
        m_flag = m_flagBefore;
    }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    QWidget &m_widget;
    bool &m_flag;
    const bool m_flagBefore;
    const bool m_updatesBefore;
};

} // namespace

AbstractPaneTreeWidget::AbstractPaneTreeWidget(QWidget *parent)
    : QTreeWidget(parent), m_parent(parent)
{
    DORVANEL_TRACE();
}

AbstractPaneTreeWidget::~AbstractPaneTreeWidget()
{
    DORVANEL_TRACE();
}

QTreeWidgetItem *AbstractPaneTreeWidget::getSelectedTreeWidgetItem() const
{
    DORVANEL_TRACE();
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.size() == 1 ? items.front() : nullptr;
}

void AbstractPaneTreeWidget::resizeColumnsToContents()
{
    DORVANEL_TRACE();
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

void AbstractPaneTreeWidget::sizeColumnsOnExpansion()
{
    connect(this, &QTreeWidget::itemExpanded, this, &AbstractPaneTreeWidget::expansionChanged);
    connect(this, &QTreeWidget::itemCollapsed, this, &AbstractPaneTreeWidget::expansionChanged);
}

void AbstractPaneTreeWidget::expansionChanged()
{
    if (!m_batch)
        resizeColumnsToContents();
}

void AbstractPaneTreeWidget::setExpansions(const std::vector<Expansion> &expansions)
{
    DORVANEL_TRACE();
    if (std::none_of(expansions.begin(), expansions.end(), [](const Expansion &expansion) {
            return expansion.item->isExpanded() != expansion.expanded;
        }))
        return;
    const Batch batch(*this, m_batch);
    // The rows are laid out at the next use of the layout (the sizing below) instead of once per
    // node, which moves every row after it.
    scheduleDelayedItemsLayout();
    for (const Expansion &expansion : expansions)
        expansion.item->setExpanded(expansion.expanded);
    resizeColumnsToContents();
}

void AbstractPaneTreeWidget::appendRows(const QList<QTreeWidgetItem *> &rows)
{
    DORVANEL_TRACE();
    if (rows.isEmpty())
        return;
    const Batch batch(*this, m_batch);
    addTopLevelItems(rows);
    // Sizing measures the rows about those in view (up to the header's precision): the last row
    // to join sized the columns while the row before it was the one made visible.
    settleScrollBars();
    if (rows.size() > 1)
        scrollToItem(rows[rows.size() - 2]);
    resizeColumnsToContents();
    settleScrollBars();
    scrollToItem(rows.last());
}

void AbstractPaneTreeWidget::settleScrollBars()
{
    // Each step lays the scroll bars out for the ranges of the step before; a few steps settle
    // them, as the rows joining one by one did.
    const auto layout = [this] {
        return std::make_tuple(viewport()->size(), horizontalScrollBar()->maximum(),
                               verticalScrollBar()->maximum());
    };
    for (int step = 0; step < 4; ++step) {
        const auto before = layout();
        updateGeometries();
        if (layout() == before)
            break;
    }
}

void AbstractPaneTreeWidget::receiveEvent(common::Evcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractPaneTreeWidget::receiveReply(common::Opcode, common::Opcode, const std::string &,
                                          common::Ercode, common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractPaneTreeWidget::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}
