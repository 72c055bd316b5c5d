#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include <QAction>
#include <QObject>

#include "library/gui/actionrow.h"

class QWidget;

// Makes the actions of a window or pane from its table of rows (ActionRow). The builder knows
// the places the rows name by number (menus, tool bars, action groups, panes) and the parent of
// the actions: the window or pane, or, when none is given, the place each action is made in.
//
// build makes each row's action in table order: the text translated in its context, the icon,
// the shortcut and the object name; it puts the action in its place (after what the place holds,
// or first) with the separators the row asks for; it completes the action (tips, checkable,
// menu icon); it stores the action in the row's member and connects its triggered signal to the
// row's slot. A window that completes its actions later, step by step, builds with fewer parts
// and calls complete itself.
class ActionBuilder final
{
public:
    // The parts of a row that complete its action.
    enum Part : unsigned {
        StatusTip = 1u << 0,
        ToolTip = 1u << 1,
        Checkable = 1u << 2,
        MenuIcon = 1u << 3,
        NoParts = 0,
        AllParts = StatusTip | ToolTip | Checkable | MenuIcon,
    };

    ActionBuilder(QObject *parent, std::vector<QObject *> places);

    template <class Owner, std::size_t N>
    std::array<QAction *, N> build(Owner &owner, const ActionRow<Owner> (&rows)[N],
                                   unsigned parts = AllParts) const;

    // Sets the parts of the look on the action: the tips it has, checkable when it asks to be,
    // the menu icon shown or hidden when it asks for either.
    static void complete(QAction *action, const ActionLook &look, unsigned parts);

    // Adds the actions to a menu, tool bar or pane in turn, a separator for each null.
    static void addInOrder(QWidget *place, std::initializer_list<QAction *> actions);

private:
    // The action of a look, made and put in its place.
    QAction *make(const ActionLook &look) const;
    void put(QAction *action, QObject *place, unsigned flags) const;

    QObject *m_parent;
    std::vector<QObject *> m_places;
};

template <class Owner, std::size_t N>
std::array<QAction *, N> ActionBuilder::build(Owner &owner, const ActionRow<Owner> (&rows)[N],
                                              unsigned parts) const
{
    std::array<QAction *, N> actions{};
    for (std::size_t index = 0; index < N; ++index) {
        const ActionRow<Owner> &row = rows[index];
        QAction *action = make(row.look);
        complete(action, row.look, parts);
        if (row.member != nullptr)
            owner.*row.member = action;
        if (row.slot != nullptr)
            QObject::connect(action, &QAction::triggered, &owner, row.slot);
        actions[index] = action;
    }
    return actions;
}
