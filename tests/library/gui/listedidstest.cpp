// The ids a list holds, followed as the list changes: after every step of each script the ids
// counted are exactly those a walk over every row finds, however the items entered, were given
// their record, moved by sorting, or left.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "library/gui/listedids.h"

namespace {

// The role that itemWith writes and idOf reads; Qt leaves roles from Qt::UserRole up to
// applications.
constexpr int IdRole = Qt::UserRole + 7;

std::optional<int> idOf(const QListWidgetItem &item)
{
    const QVariant id = item.data(IdRole);
    // An item with no id yet gives nullopt. Without the isValid check, toInt would turn the
    // missing value into 0, a false id.
    return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
}

QListWidgetItem *itemWith(int id, const QString &text)
{
    auto *item = new QListWidgetItem(text);
    // Set while the item is in no list, so it enters with its id complete; the list that takes it
    // then owns it.
    item->setData(IdRole, id);
    return item;
}

// Every row's id, as a walk over the list finds them.
std::set<int> walked(const QListWidget &list)
{
    // A set, so an id held by two rows is found once, just as contains() answers for an id and not
    // for a row.
    std::set<int> ids;
    for (int row = 0; row < list.count(); ++row)
        if (const std::optional<int> id = idOf(*list.item(row)))
            ids.insert(*id);
    return ids;
}

struct Step
{
    const char *name;
    std::function<void(QListWidget &)> run;
};

struct Script
{
    const char *name;
    bool sorted;
    std::vector<Step> steps;
};

QListWidgetItem *itemOf(QListWidget &list, int id)
{
    // Gives the first row that has the id, or null when there is none.
    for (int row = 0; row < list.count(); ++row)
        if (idOf(*list.item(row)) == id)
            return list.item(row);
    return nullptr;
}

TEST(ListedIdsTest, TheIdsCountedAreTheIdsListedAfterEveryChange)
{
    // The item is made when the step runs, not when the table is built, and the list becomes its
    // owner.
    const auto add = [](int id, const char *text) {
        return [id, text](QListWidget &list) { list.addItem(itemWith(id, QString::fromLatin1(text))); };
    };
    const std::vector<Script> scripts = {
        {"items added whole, one deleted, one taken",
         false,
         {{"add 1", add(1, "a")},
          {"add 2", add(2, "b")},
          {"add 3", add(3, "c")},
          {"delete 2", [](QListWidget &list) { delete itemOf(list, 2); }},
          {"take 1", [](QListWidget &list) { delete list.takeItem(list.row(itemOf(list, 1))); }}}},
        {"an item given its record after it entered the list, then another",
         false,
         {{"add a bare item", [](QListWidget &list) { new QListWidgetItem(QStringLiteral("x"), &list); }},
          {"give it 5", [](QListWidget &list) { list.item(0)->setData(IdRole, 5); }},
          {"give it 6 instead", [](QListWidget &list) { list.item(0)->setData(IdRole, 6); }},
          {"change its text", [](QListWidget &list) { list.item(0)->setText(QStringLiteral("y")); }},
          {"delete it", [](QListWidget &list) { delete list.item(0); }}}},
        {"one id held twice, one of the two leaving",
         false,
         {{"add 4", add(4, "a")},
          {"add 4 again", add(4, "b")},
          {"delete the first", [](QListWidget &list) { delete list.item(0); }},
          {"delete the second", [](QListWidget &list) { delete list.item(0); }}}},
        {"a sorted list whose rows move",
         true,
         {{"add 1 as z", add(1, "z")},
          {"add 2 as a", add(2, "a")},
          {"add 3 as m", add(3, "m")},
          {"rename 1 to b, moving it", [](QListWidget &list) { itemOf(list, 1)->setText(QStringLiteral("b")); }},
          {"delete the selected rows",
           [](QListWidget &list) {
               // The items with ids 1 and 3 must be selected together, which the default single
               // selection does not allow.
               list.setSelectionMode(QAbstractItemView::MultiSelection);
               itemOf(list, 1)->setSelected(true);
               itemOf(list, 3)->setSelected(true);
               // selectedItems returns a list of its own, so deleting the items does not disturb
               // the loop over them. Ids 2 and 9 remain.
               qDeleteAll(list.selectedItems());
           }},
          {"add 1 again as b", add(1, "b")}}},
        {"the list cleared and filled again",
         false,
         {{"add 1", add(1, "a")},
          {"add 2", add(2, "b")},
          {"clear", [](QListWidget &list) { list.clear(); }},
          {"add 2 again", add(2, "b")}}},
    };
    for (const Script &script : scripts) {
        QListWidget list;
        list.setSortingEnabled(script.sorted);
        // Listed before ListedIds exists, so it must count rows it never saw enter.
        list.addItem(itemWith(9, QStringLiteral("there before")));
        // Goes with the list it is given, so nothing deletes it here.
        const auto *ids = new ListedIds(&list, idOf);
        for (const Step &step : script.steps) {
            SCOPED_TRACE(std::string(script.name) + ": " + step.name);
            step.run(list);
            const std::set<int> listed = walked(list);
            // Also asks for ids that no script lists, such as 0, 7, 8 and 10, so a false hit fails
            // as well as a missed id.
            for (int id = 0; id <= 10; ++id)
                EXPECT_EQ(ids->contains(id), listed.count(id) == 1) << "id " << id;
        }
    }
}

TEST(ListedIdsTest, AListDestroyedWithItsItemsLeavesNothingBehind)
{
    // The list resets its model while it is being destroyed; the ids follow it out quietly.
    auto *list = new QListWidget;
    list->addItem(itemWith(1, QStringLiteral("a")));
    // A QPointer turns null once its object is destroyed, which shows below that deleting the list
    // deleted its ListedIds too.
    const QPointer<ListedIds> ids = new ListedIds(list, idOf);
    delete list;
    EXPECT_TRUE(ids.isNull());
}

} // namespace
