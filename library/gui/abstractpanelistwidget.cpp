/*
 * Builds the list pane base by handing the parent both to QListWidget and to the pane's own
 * pointer, and completes the IComponent interface with empty handlers.
 */
#include "library/gui/abstractpanelistwidget.h"

#include <QList>

#include "library/common/trace.h"

AbstractPaneListWidget::AbstractPaneListWidget(QWidget *parent)
    : QListWidget(parent), m_parent(parent)
{
    DORVANEL_TRACE();
}

AbstractPaneListWidget::~AbstractPaneListWidget()
{
    DORVANEL_TRACE();
}

QListWidgetItem *AbstractPaneListWidget::getSelectedListWidgetItem() const
{
    DORVANEL_TRACE();
    // The list is a copy, but its items still belong to the widget: the pointer returned is valid
    // only until that row is removed or the list is cleared.
    const QList<QListWidgetItem *> items = selectedItems();
    return items.size() == 1 ? items.front() : nullptr;
}

void AbstractPaneListWidget::receiveEvent(common::Evcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractPaneListWidget::receiveReply(common::Opcode, common::Opcode, const std::string &,
                                          common::Ercode, common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractPaneListWidget::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}
