// The cost of Add All and then Remove All in the user selection, with n users listed unselected,
// in the user selection dialog, shown, until the events they queued are done: every user put
// into the other list (sorted, its entry made with the user's icon and name), every entry moved
// deleted, the buttons set. Against two bare QListWidgets, sorted, shown at the same size,
// taking the same steps: all selected, each chosen user's record read, its id looked up in and
// added to a hash of the listed ids, an entry made (one icon for all) and added, the chosen
// entries deleted with the list's selection signals held and repaints held. No server is
// reached. The two are run in pairs, alternating (each pair: Add All, then Remove All, of the
// dialog and then of the bare lists), and the medians of each move and of their ratios are
// printed for each size, with the growth of each side's median time.
//
// Usage: selectionmoves_bench [pairs] [sizes...]   (5 pairs; sizes 1000 10000)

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
#include <QSignalBlocker>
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
    explicit Selection(const std::vector<yvex::data::User> &listed)
        : m_count(static_cast<int>(listed.size()))
    {
        for (const yvex::data::User &user : listed)
            m_dialog.addUser(user);
        m_dialog.widget()->removeAll();
        m_dialog.resize(dialogSize);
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
    explicit BareSelection(const std::vector<yvex::data::User> &listed)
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
        m_window.resize(dialogSize);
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
        from.selectAll();
        const QList<QListWidgetItem *> chosen = from.selectedItems();
        from.setUpdatesEnabled(false);
        to.setUpdatesEnabled(false);
        for (const QListWidgetItem *item : chosen) {
            const auto user = item->data(itemtype::UserRecordRole).value<yvex::data::User>();
            if (!toIds.contains(user.user_id()))
                put(user, to, toIds);
        }
        {
            const QSignalBlocker held(from.selectionModel());
            for (QListWidgetItem *item : chosen) {
                fromIds.remove(
                    item->data(itemtype::UserRecordRole).value<yvex::data::User>().user_id());
                delete item;
            }
        }
        from.setUpdatesEnabled(true);
        to.setUpdatesEnabled(true);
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
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 10000}});

    std::vector<bench::PairedFigures> adds;
    std::vector<bench::PairedFigures> removes;
    std::vector<bench::PairedFigures> both;
    for (const int size : run.sizes) {
        const std::vector<yvex::data::User> listed = users(size);
        Selection selection(listed);
        BareSelection bare(listed);
        // Each side once before the first pair: neither meets the first-use costs in a timed run.
        selection.addAll();
        selection.removeAll();
        bare.addAll();
        bare.removeAll();
        std::vector<double> addTimes[2];
        std::vector<double> removeTimes[2];
        both.push_back(bench::alternatedPairs(
            run.pairs, "add all + remove all, " + std::to_string(size) + " users", "dialog",
            "bare lists",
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
    bench::printBySize("add all", "users", "dialog", "bare lists", run.sizes, adds);
    bench::printBySize("remove all", "users", "dialog", "bare lists", run.sizes, removes);
    bench::printBySize("add all + remove all", "users", "dialog", "bare lists", run.sizes, both);
    return 0;
}
