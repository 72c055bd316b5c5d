#pragma once

#include <QString>

class QAction;

// A text of the translation catalogue: the context it is translated in (a class name, or
// "Linguist" for the shared words) and its id. A text without an id is no text.
struct CatalogueText
{
    const char *context = nullptr;
    const char *id = nullptr;

    bool isEmpty() const { return id == nullptr; }
    // The text in the installed catalogue; empty for no text.
    QString translated() const;
};

// What a row asks of its action besides its texts and icon, as bits of ActionLook::flags.
namespace actionflag {
enum : unsigned {
    // A separator between the action and what stands before it in its place.
    SeparatorBefore = 1u << 0,
    // The action goes in front of what its place holds instead of after it.
    First = 1u << 1,
    // A separator follows the action, unless what follows it is one already.
    SeparatorAfter = 1u << 2,
    Checkable = 1u << 3,
    // Menus show the action's icon, or never show it; without either the application decides.
    IconInMenu = 1u << 4,
    NoIconInMenu = 1u << 5,
    // The action's object name is its text id, so that others can find it by name.
    NamedById = 1u << 6,
};
} // namespace actionflag

// How an action is made and where it goes: the place (a number of the places its builder was
// given, or noPlace), its text, its icon (a file under ":icons/32x32/"), its status and tool
// tips, its flags and its shortcut (in portable text, as "Ctrl+S").
struct ActionLook
{
    static constexpr int noPlace = -1;

    int place = noPlace;
    CatalogueText text{};
    const char *icon = nullptr;
    CatalogueText statusTip{};
    CatalogueText toolTip{};
    unsigned flags = 0;
    const char *shortcut = nullptr;
};

// One action of a window or pane: the member that keeps it (or none), its look, and the slot of
// the owner that its triggered signal calls (or none). A window's actions are a table of rows,
// in the order the actions are made; see ActionBuilder.
//
//     const ActionRow<KeysView> rows[] = {
//         {&KeysView::m_refreshAction,
//          {View, {"Linguist", "Refresh"}, "refresh.png", {"KeysView", "RefreshStatusTip"}, {},
//           actionflag::IconInMenu},
//          &KeysView::refresh},
//     };
template <class Owner>
struct ActionRow
{
    QAction *Owner::*member = nullptr;
    ActionLook look{};
    void (Owner::*slot)() = nullptr;
};
