// The cost of View Permissions: turning it on (every key row and its Permissions node expanded)
// and then off (the Permissions nodes collapsed, the key rows left expanded) until the events it
// queued are done, in a folder keyring window of n keys and in a key list pane of n document keys,
// both shown; against a bare QTreeWidget of the same size holding the same rows, which expands
// and collapses the same nodes, visited in the same order, with its repaints held and its rows
// laid out once, and sizes its columns once. Each pair times a whole toggle, on then off, of the
// pane and then of its yardstick; the medians of each half and of their ratios are printed for
// each size, with the growth of each side's median time.
//
// Usage: viewpermissions_bench [pairs] [sizes...]   (5 pairs; sizes 1000 10000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

#include "bench/barekeytrees.h"
#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "client/applicationcomponent.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/folderkeyringmanager.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringmanagers.h"

namespace {

constexpr int folderId = 12;
constexpr int bareKeyRowCode = 258;  // the keyring's row code role
constexpr int bareListRowCode = 257; // the key list's

using Toggle = std::function<void(bool)>;

// The times of each half of the toggles, in pairs: the pane's and the yardstick's.
struct Halves
{
    std::vector<double> paneOn, paneOff, bareOn, bareOff;
};

// On then off; both halves kept; the whole returned.
double toggleTwice(const Toggle &toggle, std::vector<double> &on, std::vector<double> &off)
{
    on.push_back(bench::timedUntilIdle([&] { toggle(true); }));
    off.push_back(bench::timedUntilIdle([&] { toggle(false); }));
    return on.back() + off.back();
}

// The nodes of a toggle and the expansion each is to have, in the order they are visited.
using Expansions = std::vector<std::pair<QTreeWidgetItem *, bool>>;

// A bare tree's toggle in one batch: when a node changes, with repaints held, every node set and
// the rows laid out once after them, the columns sized once.
void applyInOneBatch(bench::BareTree &tree, const Expansions &expansions)
{
    if (std::none_of(expansions.begin(), expansions.end(), [](const auto &expansion) {
            return expansion.first->isExpanded() != expansion.second;
        }))
        return;
    tree.setUpdatesEnabled(false);
    tree.scheduleDelayedItemsLayout();
    for (const auto &[item, expanded] : expansions)
        item->setExpanded(expanded);
    bench::sizeColumns(tree);
    tree.setUpdatesEnabled(true);
}

// As the keyring pane visits them: each key row, then its groups.
Toggle bareKeyringToggle(bench::BareTree &tree)
{
    return [&tree](bool view) {
        Expansions expansions;
        const QVariant permissions(2);
        for (int index = 0; index < tree.topLevelItemCount(); ++index) {
            QTreeWidgetItem *row = tree.topLevelItem(index);
            if (view)
                expansions.emplace_back(row, true);
            for (int child = 0; child < row->childCount(); ++child)
                if (row->child(child)->data(0, bareKeyRowCode) == permissions)
                    expansions.emplace_back(row->child(child), view);
        }
        applyInOneBatch(tree, expansions);
    };
}

// As the key list pane visits them: every item in pre-order.
Toggle bareListToggle(bench::BareTree &tree)
{
    return [&tree](bool view) {
        Expansions expansions;
        for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
            QTreeWidgetItem *item = *it;
            if (item->parent() == nullptr) {
                if (view)
                    expansions.emplace_back(item, true);
                continue;
            }
            const QVariant code = item->data(0, bareListRowCode);
            if (code.isValid() && code.toInt() == 2)
                expansions.emplace_back(item, view);
        }
        applyInOneBatch(tree, expansions);
    };
}

std::vector<yvex::data::DocumentKey> documentKeys(int count)
{
    std::vector<yvex::data::DocumentKey> keys;
    for (int index = 0; index < count; ++index) {
        yvex::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(index + 1);
        key.mutable_document_key_document()->set_document_name("Document " + std::to_string(index));
        key.mutable_document_key_owner()->set_user_first_name("Olga");
        key.mutable_document_key_owner()->set_user_last_name("Owner");
        key.set_document_key_document_revision("2024-03-05 14:07:09");
        key.mutable_document_key_security_descriptor()->set_active(0xFFFFF);
        key.mutable_document_key_security_descriptor()->set_permissions(0xF03);
        keys.push_back(key);
    }
    return keys;
}

void mustHold(const QTreeWidget &tree, int count)
{
    if (tree.topLevelItemCount() != count) {
        std::fprintf(stderr, "a list holds %d rows, not %d\n", tree.topLevelItemCount(), count);
        std::exit(1);
    }
}

// One pane against its yardstick in pairs; when warm is asked for, each is toggled once before the
// first pair, so that neither meets the first-use costs in a timed run.
std::pair<bench::PairedFigures, bench::PairedFigures>
measure(const std::string &what, int pairs, bool warm, const Toggle &pane, const Toggle &bare)
{
    Halves halves;
    if (warm) {
        std::vector<double> unused;
        toggleTwice(pane, unused, unused);
        toggleTwice(bare, unused, unused);
    }
    bench::alternatedPairs(
        pairs, what, "pane", "bare tree",
        [&] { return toggleTwice(pane, halves.paneOn, halves.paneOff); },
        [&] { return toggleTwice(bare, halves.bareOn, halves.bareOff); });
    return {bench::pairedFigures(halves.paneOn, halves.bareOn),
            bench::pairedFigures(halves.paneOff, halves.bareOff)};
}

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 10000}});

    ApplicationComponent component;
    FolderKeyringManager manager(&component);
    const std::string request = bench::folderKeyringRequest(folderId);

    std::vector<bench::PairedFigures> keyringOn, keyringOff, listOn, listOff;
    for (const int size : run.sizes) {
        // The keyring window, as its manager opens it, and its yardstick of the pane's size.
        const std::vector<yvex::data::FolderKey> keys = bench::folderKeys(size, folderId);
        manager.receiveReply(39, -37, request, 0, 0, bench::folderKeyringReply(keys));
        std::unique_ptr<FolderKeyringView> window(
            openKeyring<FolderKeyringView>(folderId, &FolderKeyringView::folderId));
        if (window == nullptr) {
            std::fprintf(stderr, "no keyring window\n");
            return 1;
        }
        QCoreApplication::processEvents();
        bench::BareTree bareKeyring;
        bareKeyring.setColumnCount(6);
        bareKeyring.setAlternatingRowColors(true);
        const bench::BareKeyringRows keyringRows;
        QList<QTreeWidgetItem *> rows;
        for (const yvex::data::FolderKey &key : keys)
            rows.append(keyringRows.row(key));
        bench::appendShowingLast(bareKeyring, rows);
        bareKeyring.resize(window->pane()->size());
        bareKeyring.show();
        mustHold(*window->pane(), size);
        mustHold(bareKeyring, size);
        QAction *viewPermissions = window->viewPermissionsAction();
        const bool first = keyringOn.empty();
        const auto keyring = measure(
            "keyring, " + std::to_string(size) + " keys", run.pairs, first,
            [viewPermissions](bool view) { viewPermissions->setChecked(view); },
            bareKeyringToggle(bareKeyring));
        keyringOn.push_back(keyring.first);
        keyringOff.push_back(keyring.second);
        window.reset();

        // The key list pane, filled as a refresh fills it, and its yardstick.
        DocumentKeysPaneTreeWidget list;
        const std::vector<yvex::data::DocumentKey> documents = documentKeys(size);
        list.beginBatchFill();
        for (const yvex::data::DocumentKey &key : documents)
            list.addDocumentKey(key);
        list.endBatchFill();
        bench::BareTree bareList;
        bareList.setColumnCount(8);
        bareList.setAlternatingRowColors(true);
        const bench::BareKeyListRows listRows;
        rows.clear();
        for (const yvex::data::DocumentKey &key : documents)
            rows.append(listRows.row(key));
        bench::appendShowingLast(bareList, rows);
        for (QTreeWidget *tree :
             {static_cast<QTreeWidget *>(&list), static_cast<QTreeWidget *>(&bareList)}) {
            tree->resize(640, 480);
            tree->show();
        }
        mustHold(list, size);
        mustHold(bareList, size);
        const auto keysList = measure(
            "key list, " + std::to_string(size) + " keys", run.pairs, first,
            [&list](bool view) { list.viewPermissionsToggled(view); }, bareListToggle(bareList));
        listOn.push_back(keysList.first);
        listOff.push_back(keysList.second);
    }
    bench::printBySize("keyring, View Permissions on", "keys", "pane", "bare tree", run.sizes,
                       keyringOn);
    bench::printBySize("keyring, View Permissions off", "keys", "pane", "bare tree", run.sizes,
                       keyringOff);
    bench::printBySize("key list, View Permissions on", "keys", "pane", "bare tree", run.sizes,
                       listOn);
    bench::printBySize("key list, View Permissions off", "keys", "pane", "bare tree", run.sizes,
                       listOff);
    return 0;
}
