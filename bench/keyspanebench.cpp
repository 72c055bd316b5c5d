// The cost of listing keys: filling the document key pane of "My Document Keyring" with 1,000 keys
// as a refresh does (one row each with its Permissions, Days and Months nodes and their 27 check
// boxes, the columns sized once at the end) against filling a bare QTreeWidget with the same tree
// of items, texts and check boxes, sized once. One fill this
// short is noisy, so the two are run in pairs, alternating, and the median of the pairs' ratios
// is printed.
//
// Usage: keyspane_bench [pairs]   (9 pairs unless given)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QTreeWidget>

#include "documentkey3.pb.h"

#include "client/keys/documentkeyspanetreewidget.h"
#include "library/gui/timezonedatabase.h"

namespace {

constexpr int keyCount = 1000;

std::vector<yvex::data::DocumentKey> keys()
{
    std::vector<yvex::data::DocumentKey> list;
    for (int index = 0; index < keyCount; ++index) {
        yvex::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(index);
        key.mutable_document_key_document()->set_document_name("Document " + std::to_string(index));
        key.mutable_document_key_owner()->set_user_first_name("Olga");
        key.mutable_document_key_owner()->set_user_last_name("Owner");
        key.set_document_key_document_revision("2024-03-05 14:07:09");
        auto *descriptor = key.mutable_document_key_security_descriptor();
        descriptor->set_active(0xFFFFF);
        descriptor->set_permissions(0xF03);
        descriptor->set_expiration_date("2030-12-31 00:00:00");
        list.push_back(key);
    }
    return list;
}

double seconds(const std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double fillPane(const std::vector<yvex::data::DocumentKey> &list)
{
    DocumentKeysPaneTreeWidget pane;
    const auto start = std::chrono::steady_clock::now();
    // As the window's refresh fills it: one batch.
    pane.beginBatchFill();
    for (const yvex::data::DocumentKey &key : list)
        pane.addDocumentKey(key);
    pane.endBatchFill();
    return seconds(start);
}

// The same tree of items in a bare tree: eight columns, a key row, three nodes, 27 boxes.
double fillBareTree()
{
    QTreeWidget tree;
    tree.setColumnCount(8);
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < keyCount; ++index) {
        auto *row = new QTreeWidgetItem(&tree);
        for (int column = 0; column < 8; ++column)
            row->setText(column, QStringLiteral("text %1").arg(column));
        row->setCheckState(3, Qt::Checked);
        for (const int children : {8, 7, 12}) {
            auto *node = new QTreeWidgetItem(row);
            node->setText(0, QStringLiteral("node"));
            for (int child = 0; child < children; ++child) {
                auto *leaf = new QTreeWidgetItem(node);
                leaf->setText(0, QStringLiteral("leaf"));
                leaf->setCheckState(0, Qt::Checked);
            }
        }
    }
    for (int column = 0; column < 8; ++column)
        tree.resizeColumnToContents(column);
    tree.scrollToItem(tree.topLevelItem(keyCount - 1));
    return seconds(start);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const int pairs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::vector<yvex::data::DocumentKey> list = keys();
    std::vector<double> ratios;
    std::vector<double> paneTimes;
    std::vector<double> bareTimes;
    for (int pair = 1; pair <= pairs; ++pair) {
        const double pane = fillPane(list);
        const double bare = fillBareTree();
        ratios.push_back(pane / bare);
        paneTimes.push_back(pane);
        bareTimes.push_back(bare);
        std::printf("pair %d: pane %.1f ms, bare tree %.1f ms, ratio %.2f\n", pair, pane * 1e3,
                    bare * 1e3, pane / bare);
    }
    std::printf("median: pane %.1f ms, bare tree %.1f ms\n", median(paneTimes) * 1e3,
                median(bareTimes) * 1e3);
    std::printf("fill ratio, %d keys (median of %d pairs): %.2f\n", keyCount, pairs, median(ratios));
    return 0;
}
