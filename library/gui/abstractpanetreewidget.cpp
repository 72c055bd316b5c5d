#include "library/gui/abstractpanetreewidget.h"

#include <QList>

#include "library/common/trace.h"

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
