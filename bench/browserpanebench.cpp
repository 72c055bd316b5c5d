// The cost of listing a large folder: adding documents to the document browser's main pane (each
// looked up by its identity before it is added, its record kept in its item, the document icon)
// against a bare-Qt yardstick doing the same work: a QListWidget whose items carry the same icon
// (made once), text and record, each looked up by id in a map before it is added. Single fills
// swing with the machine's load, so the two are run in pairs, alternating, and the median of the
// pairs' ratios is printed, for 1,000 documents and for 10,000, with the growth of each side's
// median time from the one to the other.
//
// Usage: browserpane_bench [pairs]   (9 pairs unless given; at least 1)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QListWidget>

#include "document3.pb.h"

#include "client/documents/mainpanelistwidget.h"
#include "bench/medians.h"
#include "schema/recordmetatypes.h"

namespace {

std::vector<yvex::data::Document> documents(int count)
{
    std::vector<yvex::data::Document> list;
    for (int index = 0; index < count; ++index) {
        yvex::data::Document document;
        document.set_document_id(index + 1);
        document.set_document_folder_id(7);
        document.set_document_name("Document " + std::to_string(index));
        list.push_back(document);
    }
    return list;
}

double fillPane(const std::vector<yvex::data::Document> &list)
{
    MainPaneListWidget pane(nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (const yvex::data::Document &document : list)
        pane.addDocumentItem(document);
    const double elapsed = bench::secondsSince(start);
    if (pane.count() != static_cast<int>(list.size()))
        std::exit(1);
    return elapsed;
}

double fillBareList(const std::vector<yvex::data::Document> &list)
{
    QListWidget bare;
    std::unordered_map<int, QListWidgetItem *> byId;
    const auto start = std::chrono::steady_clock::now();
    const QIcon icon(QStringLiteral(":icons/32x32/document_empty.png"));
    for (const yvex::data::Document &document : list) {
        if (byId.count(document.document_id()) != 0)
            continue;
        auto *item = new QListWidgetItem(icon, QString::fromStdString(document.document_name()),
                                         nullptr, QListWidgetItem::UserType + 3);
        item->setData(Qt::UserRole + 3, QVariant::fromValue(document));
        bare.addItem(item);
        byId.emplace(document.document_id(), item);
    }
    const double elapsed = bench::secondsSince(start);
    if (bare.count() != static_cast<int>(list.size()))
        std::exit(1);
    return elapsed;
}

bench::PairedFigures measure(int count, int pairs)
{
    const std::vector<yvex::data::Document> list = documents(count);
    return bench::alternatedPairs(
        pairs, std::to_string(count) + " documents", "pane", "bare list",
        [&list] { return fillPane(list); }, [&list] { return fillBareList(list); });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    schema::registerRecordMetaTypes();
    const int pairs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 9;
    const bench::PairedFigures small = measure(1000, pairs);
    const bench::PairedFigures large = measure(10000, pairs);
    std::printf("median, 1,000 documents: pane %.1f ms, bare list %.1f ms, ratio %.2f\n",
                small.subject * 1e3, small.yardstick * 1e3, small.ratio);
    std::printf("median, 10,000 documents: pane %.1f ms, bare list %.1f ms, ratio %.2f\n",
                large.subject * 1e3, large.yardstick * 1e3, large.ratio);
    std::printf("growth from 1,000 to 10,000 documents: pane %.1fx, bare list %.1fx\n",
                large.subject / small.subject, large.yardstick / small.yardstick);
    return 0;
}
