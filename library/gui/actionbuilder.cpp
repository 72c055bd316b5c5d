/*
 * Turns ActionLook descriptions into QActions: make builds an action and hands it to put, which
 * inserts it into the group or widget that the look's index picks from the constructor's list.
 * complete sets further properties on an existing action. The builder keeps bare pointers, so
 * parent and places must outlive its calls.
 */
#include "library/gui/actionbuilder.h"

#include <utility>

#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

constexpr char iconFolder[] = ":icons/32x32/";

// A separator in a menu, tool bar or pane, before the given action (at the end for none), made
// as menus and tool bars make their own.
void insertSeparator(QWidget *place, QAction *before)
{
    auto *separator = new QAction(place);
    separator->setSeparator(true);
    place->insertAction(before, separator);
}

} // namespace

QString CatalogueText::translated() const
{
    return id != nullptr ? QCoreApplication::translate(context, id) : QString();
}

ActionBuilder::ActionBuilder(QObject *parent, std::vector<QObject *> places)
    : m_parent(parent), m_places(std::move(places))
{
}

QAction *ActionBuilder::make(const ActionLook &look) const
{
    // An index past the list makes at throw std::out_of_range before any action is created.
    QObject *place = look.place == ActionLook::noPlace ? nullptr : m_places.at(look.place);
    const QIcon icon = look.icon != nullptr
                           ? QIcon(QLatin1String(iconFolder) + QLatin1String(look.icon))
                           : QIcon();
    // With neither a builder parent nor a place, the action has no parent and the caller must own
    // it.
    auto *action = new QAction(icon, look.text.translated(), m_parent != nullptr ? m_parent : place);
    if (look.shortcut != nullptr)
        action->setShortcut(QKeySequence(QString::fromLatin1(look.shortcut)));
    if (look.flags & actionflag::NamedById)
        action->setObjectName(QString::fromLatin1(look.text.id));
    if (place != nullptr)
        put(action, place, look.flags);
    return action;
}

void ActionBuilder::put(QAction *action, QObject *place, unsigned flags) const
{
    if (auto *group = qobject_cast<QActionGroup *>(place)) {
        // An action made with its group as parent is in it already.
        if (action->actionGroup() != group)
            group->addAction(action);
        return;
    }
    auto *widget = qobject_cast<QWidget *>(place);
    if (widget == nullptr)
        return;
    // value(0) is null for an empty widget, so First then simply appends.
    QAction *next = (flags & actionflag::First) ? widget->actions().value(0) : nullptr;
    if (flags & actionflag::SeparatorBefore)
        insertSeparator(widget, next);
    widget->insertAction(next, action);
    // With First and both separator flags, [A, B] becomes [separator, action, separator, A, B]; if
    // A is itself a separator, the second one is left out.
    if ((flags & actionflag::SeparatorAfter) && (next == nullptr || !next->isSeparator()))
        insertSeparator(widget, next);
}

void ActionBuilder::complete(QAction *action, const ActionLook &look, unsigned parts)
{
    if ((parts & StatusTip) && !look.statusTip.isEmpty())
        action->setStatusTip(look.statusTip.translated());
    if ((parts & ToolTip) && !look.toolTip.isEmpty())
        action->setToolTip(look.toolTip.translated());
    if ((parts & Checkable) && (look.flags & actionflag::Checkable))
        action->setCheckable(true);
    // With neither flag the action's setting stays as it was; with both, NoIconInMenu wins because
    // it is applied last.
    if ((parts & MenuIcon) && (look.flags & actionflag::IconInMenu))
        action->setIconVisibleInMenu(true);
    if ((parts & MenuIcon) && (look.flags & actionflag::NoIconInMenu))
        action->setIconVisibleInMenu(false);
}

void ActionBuilder::addInOrder(QWidget *place, std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions) {
        // A null entry stands for a separator: {a, null, b} appends a, a separator, then b.
        if (action != nullptr)
            place->addAction(action);
        else
            insertSeparator(place, nullptr);
    }
}
