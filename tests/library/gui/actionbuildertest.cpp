// The action builder: each row's action made as its look says (text in its context, icon,
// shortcut, object name, tips, checkable, menu icon), put in its place in table order with the
// separators it asks for, owned by the builder's parent or by its place, kept in the row's member
// and connected to the row's slot; a window may complete its actions later, part by part.

#include <ostream>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QToolBar>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include "library/gui/actionbuilder.h"
#include "tests/support/qtprinters.h"

namespace {

using namespace actionflag;

// A catalogue, installed while it lives, that gives every text as "context/id": a text shows
// the context it was translated in.
class ContextCatalogue final : public QTranslator
{
public:
    // The class is final, so in this body installTranslator's call of isEmpty already reaches the
    // override below.
    ContextCatalogue() { QCoreApplication::installTranslator(this); }
    ~ContextCatalogue() override { QCoreApplication::removeTranslator(this); }
    ContextCatalogue(const ContextCatalogue &) = delete;
    ContextCatalogue &operator=(const ContextCatalogue &) = delete;

    // No catalogue data is loaded, so the base class would answer true and installTranslator would
    // report failure.
    bool isEmpty() const override { return false; }
    // Answers every lookup, whatever the disambiguation or the plural number: "New" in KeyringView
    // becomes "KeyringView/New". A text looked up in the wrong context therefore shows it.
    QString translate(const char *context, const char *id, const char *, int) const override
    {
        return QStringLiteral("%1/%2").arg(QLatin1String(context), QLatin1String(id));
    }
};

// A window with a menu, a tool bar, an action group and a pane to put actions in.
struct Owner : QWidget
{
    // The values index the list that places() returns, so the two must keep the same order.
    enum Place : int { Menu, ToolBar, Group, Pane };

    // The places are children of the window, so Qt deletes them, and the actions they own, along
    // with it.
    QMenu *menu = new QMenu(QStringLiteral("Menu"), this);
    QToolBar *toolBar = new QToolBar(QStringLiteral("Bar"), this);
    QActionGroup *group = new QActionGroup(this);
    QWidget *pane = new QWidget(this);
    QAction *kept = nullptr;
    QAction *other = nullptr;
    int calls = 0;
    int otherCalls = 0;

    void call() { ++calls; }
    void callOther() { ++otherCalls; }
    // QObject and not QWidget, because an action group is not a widget.
    std::vector<QObject *> places() const { return {menu, toolBar, group, pane}; }
};

// What a menu, tool bar or pane holds: the texts of its actions, "|" for a separator.
QStringList entries(const QWidget &place)
{
    QStringList texts;
    for (const QAction *action : place.actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// A row that only places an action, its text the id given.
ActionRow<Owner> placed(int place, const char *id, unsigned flags = 0)
{
    // No member keeps the action and no slot is connected; the empty braces leave the status tip
    // and the tool tip unset.
    return {nullptr, {place, {"None", id}, nullptr, {}, {}, flags}};
}

TEST(ActionBuilder, PutsEachRowInItsPlaceWithTheSeparatorsItAsks)
{
    Owner owner;
    // Row order matters, as each row works on what is already in its place. The menu grows as "a",
    // then "a | b", "c | a | b", "d c | a | b" and "e | d c | a | b". In the pane, k brings a
    // separator in front of itself, and l goes before that one without adding another.
    const ActionRow<Owner> rows[] = {
        placed(Owner::Menu, "a"),
        placed(Owner::Menu, "b", SeparatorBefore),
        // In front, a separator after it.
        placed(Owner::Menu, "c", First | SeparatorAfter),
        placed(Owner::Menu, "d", First),
        placed(Owner::Menu, "e", First | SeparatorAfter),
        placed(Owner::ToolBar, "f"),
        placed(Owner::ToolBar, "g", SeparatorBefore),
        // Last, so the separator after it ends the bar.
        placed(Owner::ToolBar, "h", SeparatorAfter),
        placed(Owner::Group, "i"),
        placed(Owner::Group, "j"),
        placed(Owner::Pane, "k", SeparatorBefore),
        // In front of a separator that is there already: no second one.
        placed(Owner::Pane, "l", First | SeparatorAfter),
        placed(ActionLook::noPlace, "m"),
    };
    const auto actions = ActionBuilder(&owner, owner.places()).build(owner, rows);

    EXPECT_EQ(entries(*owner.menu), (QStringList{"e", "|", "d", "c", "|", "a", "|", "b"}));
    EXPECT_EQ(entries(*owner.toolBar), (QStringList{"f", "|", "g", "h", "|"}));
    EXPECT_EQ(entries(*owner.pane), (QStringList{"l", "|", "k"}));
    // The actions come back in table order whatever their place, so indexes 8 and 9 are i and j.
    EXPECT_EQ(owner.group->actions(), (QList<QAction *>{actions[8], actions[9]}));
    for (std::size_t index = 0; index < actions.size(); ++index) {
        EXPECT_EQ(actions[index]->parent(), &owner) << index;
        EXPECT_EQ(actions[index]->text(), QString::fromLatin1(rows[index].look.text.id));
    }
    // With noPlace the action is still made, returned and given its parent, but added to nothing.
    EXPECT_TRUE(actions[12]->associatedObjects().isEmpty());
}

TEST(ActionBuilder, WithoutAParentEachActionBelongsToItsPlace)
{
    Owner owner;
    const ActionRow<Owner> rows[] = {placed(Owner::Menu, "a"), placed(Owner::ToolBar, "b"),
                                     placed(Owner::Group, "c"), placed(Owner::Pane, "d")};
    const auto actions = ActionBuilder(nullptr, owner.places()).build(owner, rows);
    // One index serves both lists because the rows name the places in the order places() gives
    // them.
    for (std::size_t index = 0; index < actions.size(); ++index)
        EXPECT_EQ(actions[index]->parent(), owner.places()[index]) << index;
    // Qt itself adds an action to a group that is its parent, so this also checks that the action
    // is in the group just once.
    EXPECT_EQ(owner.group->actions(), QList<QAction *>{actions[2]});
    EXPECT_EQ(entries(*owner.menu), QStringList{"a"});
}

// Whether menus show the icon: "shown", "hidden", or "default" when the application decides.
QString menuIcon(const QAction &action)
{
    // An action with no setting of its own follows this application attribute, one with a setting
    // ignores it. Asking under both values tells them apart: true then false is "default", true
    // twice "shown", false twice "hidden".
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    const bool unlessForbidden = action.isIconVisibleInMenu();
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, true);
    const bool whenForbidden = action.isIconVisibleInMenu();
    // The attribute belongs to the whole application, so it is left off for whatever runs next.
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    if (unlessForbidden != whenForbidden)
        return QStringLiteral("default");
    return unlessForbidden ? QStringLiteral("shown") : QStringLiteral("hidden");
}

QImage pictureOf(const QIcon &icon)
{
    // QIcon has no equality operator, so icons are compared by their pixels, drawn at the size of
    // the 32x32 files.
    return icon.pixmap(32, 32).toImage();
}

TEST(ActionBuilder, MakesEachActionAsItsLookSays)
{
    struct Case
    {
        const char *name;
        // The input; the fields after it are what the finished action must report.
        ActionLook look;
        const char *text;
        const char *iconFile; // under :icons/32x32/, or none
        const char *shortcut;
        const char *objectName;
        const char *statusTip;
        const char *toolTip;
        bool checkable;
        const char *menuIcon;
    };
    // Where a look names no tool tip, Qt falls back to the action's text, as with
    // "Linguist/Print". NamedById takes the untranslated id, so the object name is "New" while the
    // text is "KeyringView/New".
    const Case cases[] = {
        {"a text of the shared context",
         {Owner::Menu, {"Linguist", "Print"}},
         "Linguist/Print", nullptr, "", "", "", "Linguist/Print", false, "default"},
        {"the same id in a class's context",
         {Owner::Menu, {"AbstractTextEditorView", "Print"}},
         "AbstractTextEditorView/Print", nullptr, "", "", "", "AbstractTextEditorView/Print", false,
         "default"},
        {"everything a look may ask",
         {Owner::ToolBar, {"KeyringView", "New"}, "key_add.png", {"Linguist", "NewStatusTip"},
          {"KeysView", "NewToolTip"}, Checkable | IconInMenu | NamedById, "Ctrl+N"},
         "KeyringView/New", "key_add.png", "Ctrl+N", "New", "Linguist/NewStatusTip",
         "KeysView/NewToolTip", true, "shown"},
        {"an icon that menus never show",
         {Owner::Pane, {"Linguist", "Save"}, "floppy_disk.png", {}, {}, NoIconInMenu},
         "Linguist/Save", "floppy_disk.png", "", "", "", "Linguist/Save", false, "hidden"},
    };
    // Installed before the first build, since the texts are translated while the action is being
    // made.
    const ContextCatalogue catalogue;
    Owner owner;
    const ActionBuilder builder(&owner, owner.places());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const ActionRow<Owner> rows[] = {{nullptr, test.look}};
        // The returned container is a temporary, but the action belongs to owner and outlives it.
        const QAction *action = builder.build(owner, rows)[0];
        EXPECT_EQ(action->text(), QString::fromUtf8(test.text));
        if (test.iconFile == nullptr)
            EXPECT_TRUE(action->icon().isNull());
        else
            EXPECT_EQ(pictureOf(action->icon()),
                      pictureOf(QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(test.iconFile))));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(test.shortcut)));
        EXPECT_EQ(action->objectName(), QString::fromLatin1(test.objectName));
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(test.statusTip));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(test.toolTip));
        EXPECT_EQ(action->isCheckable(), test.checkable);
        EXPECT_EQ(menuIcon(*action), QString::fromLatin1(test.menuIcon));
    }
}

TEST(ActionBuilder, KeepsEachActionInItsMemberAndCallsItsSlot)
{
    Owner owner;
    // The middle row has neither member nor slot, so the rows around it also show that members and
    // slots are matched by row.
    const ActionRow<Owner> rows[] = {
        {&Owner::kept, {Owner::Menu, {"Linguist", "Save"}}, &Owner::call},
        {nullptr, {Owner::Menu, {"Linguist", "Print"}}},
        {&Owner::other, {Owner::Menu, {"Linguist", "Close"}}, &Owner::callOther},
    };
    const auto actions = ActionBuilder(&owner, owner.places()).build(owner, rows);
    EXPECT_EQ(owner.kept, actions[0]);
    EXPECT_EQ(owner.other, actions[2]);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Print"));
    // Each action calls its own row's slot and no other.
    actions[0]->trigger();
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.otherCalls, 0);
    // This action has no slot, so the counts below grow by the third row's call alone, to 1 and 1.
    actions[1]->trigger();
    actions[2]->trigger();
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.otherCalls, 1);
}

TEST(ActionBuilder, LeavesThePartsItIsNotAskedForToComplete)
{
    Owner owner;
    // Checkable here is the look's flag, while ActionBuilder::Checkable further down names a part
    // to apply. Asking for something in the look and applying it are separate steps.
    const ActionLook look{Owner::Menu, {"None", "New"}, "key_add.png", {"None", "NewStatusTip"},
                          {"None", "NewToolTip"}, Checkable | IconInMenu};
    const ActionRow<Owner> rows[] = {{nullptr, look}};
    QAction *action =
        ActionBuilder(&owner, owner.places()).build(owner, rows, ActionBuilder::NoParts)[0];
    EXPECT_EQ(entries(*owner.menu), QStringList{"New"});
    EXPECT_TRUE(action->statusTip().isEmpty());
    // No tool tip has been set yet, so Qt returns the text.
    EXPECT_EQ(action->toolTip(), QStringLiteral("New"));
    EXPECT_FALSE(action->isCheckable());
    EXPECT_EQ(menuIcon(*action), QStringLiteral("default"));

    // The same look is passed again and just the named part is applied, so the tool tip stays as
    // it was.
    ActionBuilder::complete(action, look, ActionBuilder::StatusTip);
    EXPECT_EQ(action->statusTip(), QStringLiteral("NewStatusTip"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("New"));
    ActionBuilder::complete(action, look, ActionBuilder::ToolTip | ActionBuilder::Checkable);
    EXPECT_EQ(action->toolTip(), QStringLiteral("NewToolTip"));
    EXPECT_TRUE(action->isCheckable());
    // The look has held IconInMenu from the start, yet it takes effect only once MenuIcon is asked
    // for.
    EXPECT_EQ(menuIcon(*action), QStringLiteral("default"));
    ActionBuilder::complete(action, look, ActionBuilder::MenuIcon);
    EXPECT_EQ(menuIcon(*action), QStringLiteral("shown"));
}

TEST(ActionBuilder, AddsActionsInOrderWithASeparatorForEachNull)
{
    Owner owner;
    auto *a = new QAction(QStringLiteral("a"), &owner);
    auto *b = new QAction(QStringLiteral("b"), &owner);
    ActionBuilder::addInOrder(owner.toolBar, {a, nullptr, b, nullptr});
    // b is now in both places, as one action may sit in several at once; the leading null puts a
    // separator first.
    ActionBuilder::addInOrder(owner.menu, {nullptr, b});
    EXPECT_EQ(entries(*owner.toolBar), (QStringList{"a", "|", "b", "|"}));
    EXPECT_EQ(entries(*owner.menu), (QStringList{"|", "b"}));
    // The casts give both elements the same type, without which the list's type could not be
    // deduced.
    for (const QWidget *place : {static_cast<QWidget *>(owner.toolBar), static_cast<QWidget *>(owner.menu)}) {
        for (const QAction *action : place->actions()) {
            if (action->isSeparator()) {
                // A separator serves one place, so that place owns it and takes it along when it
                // is deleted.
                EXPECT_EQ(action->parent(), place);
            }
        }
    }
}

} // namespace
