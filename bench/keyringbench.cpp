// The cost of opening a folder's keyring: the folder keyring manager takes the reply (39, -37) of
// n folder keys and opens the window (the keys sorted by their users' names, one row per key with
// the key icon, the row's font, both keys and the row codes kept in the row, its Permissions,
// Days and Months groups and their 21 check boxes, the columns sized once, the last row made
// visible, the window shown), until the events it queued are done; against a bare QTreeWidget
// taking the same steps: the same reply parsed, the keys sorted by the same name texts, the same
// items, texts, boxes, icon (made once), font and roles, inserted at once, the columns sized once,
// the last row made visible, shown at the window's size. No server is reached. Single runs swing
// with the machine's load, so the two are run in pairs, alternating, and the median of the pairs'
// ratios is printed for each size, with the growth of each side's median time.
//
// Usage: keyring_bench [pairs] [sizes...]   (5 pairs; sizes 1000 10000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "folderkey3.pb.h"
#include "selectfolderkeyreply3.pb.h"

#include "bench/barekeytrees.h"
#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "client/applicationcomponent.h"
#include "client/keys/folderkeyringmanager.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringmanagers.h"
#include "library/records/userreader.h"

namespace {

constexpr int folderId = 12;
const QSize windowSize(640, 480);

void mustHold(int rows, int count)
{
    if (rows != count) {
        std::fprintf(stderr, "the keyring holds %d rows, not %d\n", rows, count);
        std::exit(1);
    }
}

// The manager opening the keyring on the reply, until the window's events are done.
double openWindow(FolderKeyringManager &manager, const std::string &request,
                  const std::string &reply, int count)
{
    const auto start = std::chrono::steady_clock::now();
    manager.receiveReply(39, -37, request, 0, 0, reply);
    QCoreApplication::processEvents();
    const double elapsed = bench::secondsSince(start);
    FolderKeyringView *window =
        openKeyring<FolderKeyringView>(folderId, &FolderKeyringView::folderId);
    mustHold(window != nullptr ? window->pane()->topLevelItemCount() : -1, count);
    delete window;
    return elapsed;
}

bool lessByName(const yvex::data::FolderKey &first, const yvex::data::FolderKey &second)
{
    return UserReader(&first.folder_key_user()).getFullNameLastFirst() <
           UserReader(&second.folder_key_user()).getFullNameLastFirst();
}

// The same work in a bare tree.
double openBareTree(const std::string &replyBytes, int count)
{
    const auto start = std::chrono::steady_clock::now();
    yvex::data::SelectFolderKeyReply reply;
    reply.ParseFromString(replyBytes);
    std::vector<yvex::data::FolderKey> keys(reply.folder_key().begin(), reply.folder_key().end());
    std::sort(keys.begin(), keys.end(), lessByName);
    auto *tree = new bench::BareTree;
    tree->setColumnCount(6);
    tree->setHeaderLabels({Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Hours"),
                           Linguist::tr("Region"), Linguist::tr("Duration"),
                           Linguist::tr("Expiration")});
    tree->setAlternatingRowColors(true);
    const bench::BareKeyringRows make;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<int>(keys.size()));
    for (const yvex::data::FolderKey &key : keys)
        rows.append(make.row(key));
    bench::appendShowingLast(*tree, rows);
    tree->resize(windowSize);
    tree->show();
    QCoreApplication::processEvents();
    const double elapsed = bench::secondsSince(start);
    mustHold(tree->topLevelItemCount(), count);
    delete tree;
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 10000}});

    ApplicationComponent component;
    FolderKeyringManager manager(&component);
    const std::string request = bench::folderKeyringRequest(folderId);
    std::vector<bench::PairedFigures> figures;
    for (const int size : run.sizes) {
        const std::string reply = bench::folderKeyringReply(bench::folderKeys(size, folderId));
        // Each side once before the first pair: neither meets the first-use costs in a timed run.
        if (figures.empty()) {
            openWindow(manager, request, reply, size);
            openBareTree(reply, size);
        }
        figures.push_back(bench::alternatedPairs(
            run.pairs, "keyring open, " + std::to_string(size) + " keys", "window", "bare tree",
            [&] { return openWindow(manager, request, reply, size); },
            [&] { return openBareTree(reply, size); }));
    }
    bench::printBySize("keyring open", "keys", "window", "bare tree", run.sizes, figures);
    return 0;
}
