// The cost of Add All and then Remove All in the user selection, with n users listed unselected,
// in the user selection dialog, hidden or shown, until the events they queued are done: every
// user put into the other list (sorted, its entry made with the user's icon and name), every
// entry moved deleted, the buttons set. Against the plain Qt program moving every entry at once
// at its best: two bare QListWidgets, sorted, hidden or shown alike, where a move reads each
// record of the list moved from in row order, looks its id up in and adds it to a hash of the
// ids of the list moved to, makes its entry (one icon for all, the user's name) and appends it
// with the list's sorting off (read in sorted order, the entries leave an empty list sorted; a
// list that held entries is sorted once), turns its sorting on again, and empties the list moved
// from at once. No server is reached. The two are run in pairs, alternating (each
// pair: Add All, then Remove All, of the dialog and then of the bare lists), and the medians of
// each move and of their ratios are printed for each size, hidden and shown, with the growth of
// each side's median time.
//
// Usage: selectionmoves_bench [pairs] [sizes...]   (7 pairs; sizes 1000 3000 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QSet>
#include <QWidget>

#include "user3.pb.h"

#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/helpers.h"

namespace {

const QSize dialogSize(800, 600);

void mustHold(const QListWidget &list, int count, const char *which)
{
    if (list.count() != count) {
        std::fprintf(stderr, "the %s list holds %d users, not %d\n", which, list.count(), count);
        std::exit(1);
    }
}

// n users with names in no order, some alike.
std::vector<yvex::data::User> users(int count)
{
    std::vector<yvex::data::User> result;
    for (int index = 0; index < count; ++index) {
        yvex::data::User user;
        user.set_user_id(100 + index);
        user.set_user_first_name(index % 5 == 0 ? "Ann" : "Bartholomew");
        user.set_user_last_name("User " + std::to_string((index * 7919) % (count + 1)));
        result.push_back(user);
    }
    return result;
}

// The dialog with the users listed unselected, as including their group lists them.
class Selection
{
public:
    Selection(const std::vector<yvex::data::User> &listed, bool shown)
        : m_count(static_cast<int>(listed.size()))
    {
        for (const yvex::data::User &user : listed)
            m_dialog.addUser(user);
        m_dialog.widget()->removeAll();
        m_dialog.resize(dialogSize);
        if (shown)
            m_dialog.show();
        QCoreApplication::processEvents();
        mustHold(*m_dialog.widget()->unselectedList(), m_count, "unselected");
    }

    double addAll()
    {
        const double elapsed = bench::timedUntilIdle([this] { m_dialog.widget()->addAll(); });
        mustHold(*m_dialog.widget()->selectedList(), m_count, "selected");
        return elapsed;
    }
    double removeAll()
    {
        const double elapsed = bench::timedUntilIdle([this] { m_dialog.widget()->removeAll(); });
        mustHold(*m_dialog.widget()->unselectedList(), m_count, "unselected");
        return elapsed;
    }

private:
    int m_count;
    SelectUsersDialog m_dialog;
};

// Two bare sorted lists side by side, and the ids of each.
class BareSelection
{
public:
    BareSelection(const std::vector<yvex::data::User> &listed, bool shown)
        : m_icon(QStringLiteral(":icons/32x32/user.png")), m_count(static_cast<int>(listed.size()))
    {
        auto *layout = new QHBoxLayout(&m_window);
        for (QListWidget *list : {&m_unselected, &m_selected}) {
            list->setSelectionMode(QAbstractItemView::MultiSelection);
            list->setSortingEnabled(true);
            list->sortItems(Qt::AscendingOrder);
            layout->addWidget(list);
        }
        for (const yvex::data::User &user : listed)
            put(user, m_unselected, m_unselectedIds);
        m_unselected.sortItems(Qt::AscendingOrder);
        m_window.resize(dialogSize);
        if (shown)
            m_window.show();
        QCoreApplication::processEvents();
    }

    double addAll()
    {
        const double elapsed = bench::timedUntilIdle(
            [this] { moveAll(m_unselected, m_unselectedIds, m_selected, m_selectedIds); });
        mustHold(m_selected, m_count, "selected");
        return elapsed;
    }
    double removeAll()
    {
        const double elapsed = bench::timedUntilIdle(
            [this] { moveAll(m_selected, m_selectedIds, m_unselected, m_unselectedIds); });
        mustHold(m_unselected, m_count, "unselected");
        return elapsed;
    }

private:
    // Adds an entry for the user: at its end while the list's sorting is off.
    void put(const yvex::data::User &user, QListWidget &list, QSet<int> &ids)
    {
        auto *item = new QListWidgetItem(
            m_icon,
            userDisplayName(user.user_first_name(), user.user_middle_name(), user.user_last_name()),
            nullptr, itemtype::UserItemType);
        item->setData(itemtype::UserRecordRole, QVariant::fromValue(user));
        list.addItem(item);
        ids.insert(user.user_id());
    }

    void moveAll(QListWidget &from, QSet<int> &fromIds, QListWidget &to, QSet<int> &toIds)
    {
        // Entries read in the sorted order of the list moved from and appended to an empty
        // list leave it sorted; into a list that holds entries they are sorted in once.
        const bool sorted = to.count() == 0;
        to.setSortingEnabled(false);
        for (int row = 0; row < from.count(); ++row) {
            const auto user =
                from.item(row)->data(itemtype::UserRecordRole).value<yvex::data::User>();
            if (!toIds.contains(user.user_id()))
                put(user, to, toIds);
        }
        if (!sorted)
            to.sortItems(Qt::AscendingOrder);
        to.setSortingEnabled(true);
        from.clear();
        fromIds.clear();
    }

    const QIcon m_icon;
    const int m_count;
    QWidget m_window;
    QListWidget m_unselected;
    QListWidget m_selected;
    QSet<int> m_unselectedIds;
    QSet<int> m_selectedIds;
};

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {7, {1000, 3000, 10000}});

    for (const bool shown : {false, true}) {
        const std::string lists = shown ? "lists shown" : "lists hidden";
        std::vector<bench::PairedFigures> adds;
        std::vector<bench::PairedFigures> removes;
        std::vector<bench::PairedFigures> both;
        for (const int size : run.sizes) {
            const std::vector<yvex::data::User> listed = users(size);
            Selection selection(listed, shown);
            BareSelection bare(listed, shown);
            // Each side once before the first pair: neither meets the first-use costs in a timed
            // run.
            selection.addAll();
            selection.removeAll();
            bare.addAll();
            bare.removeAll();
            std::vector<double> addTimes[2];
            std::vector<double> removeTimes[2];
            both.push_back(bench::alternatedPairs(
                run.pairs, "add all + remove all, " + std::to_string(size) + " users, " + lists,
                "dialog", "bare lists",
                [&] {
                    addTimes[0].push_back(selection.addAll());
                    removeTimes[0].push_back(selection.removeAll());
                    return addTimes[0].back() + removeTimes[0].back();
                },
                [&] {
                    addTimes[1].push_back(bare.addAll());
                    removeTimes[1].push_back(bare.removeAll());
                    return addTimes[1].back() + removeTimes[1].back();
                }));
            adds.push_back(bench::pairedFigures(addTimes[0], addTimes[1]));
            removes.push_back(bench::pairedFigures(removeTimes[0], removeTimes[1]));
        }
        bench::printBySize("add all, " + lists, "users", "dialog", "bare lists", run.sizes, adds);
        bench::printBySize("remove all, " + lists, "users", "dialog", "bare lists", run.sizes,
                           removes);
        bench::printBySize("add all + remove all, " + lists, "users", "dialog", "bare lists",
                           run.sizes, both);
    }
    return 0;
}
