// The cost of a search dialog's results: the folder document search, shown, asks the loopback test
// server (request 37), which answers with n documents, and lists them (each row's three cells
// placed with sorting off, the rows sorted by name, last first, the columns sized to their
// contents) until the events it queued are done; against a bare QTableWidget of the same size
// taking the same steps: the same read and parse, the rows emptied, the row count set, the same
// cells (the record in the first), sorting turned on once, the columns sized once. The server
// answers both with the same bytes, made in advance. Single runs swing with the machine's load,
// so the two are run in pairs, alternating, and the median of the pairs' ratios is printed for
// each size, with the growth of each side's median time.
//
// Usage: searchresults_bench [pairs] [sizes...]   (5 pairs; sizes 1000 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QHeaderView>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/network/servertransaction.h"
#include "library/services/linguist.h"
#include "schema/recordmetatypes.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

constexpr int folderId = 12;

// n documents whose names come in no order.
std::string selectReply(int count)
{
    yvex::data::SelectDocumentReply reply;
    for (int index = 0; index < count; ++index) {
        yvex::data::Document &document = *reply.add_document();
        document.set_document_id(index + 1);
        document.set_document_folder_id(folderId);
        document.set_document_name("Document " + std::to_string((index * 7919) % (count + 1)));
        document.set_document_creation_date("2024-03-05 14:07:09");
        document.set_document_modification_date("2024-03-06 10:00:00");
    }
    return reply.SerializeAsString();
}

void mustHold(const QTableWidget &table, int count)
{
    if (table.rowCount() != count) {
        std::fprintf(stderr, "a result table holds %d rows, not %d\n", table.rowCount(), count);
        std::exit(1);
    }
}

double searchDialog(FolderDocumentSearchDialog &dialog, int count)
{
    const auto start = std::chrono::steady_clock::now();
    dialog.searchButton()->click();
    QCoreApplication::processEvents();
    const double elapsed = bench::secondsSince(start);
    mustHold(*dialog.resultTable(), count);
    return elapsed;
}

QString localTime(const std::string &text)
{
    return QString::fromStdString(formatLocalTimestampSeconds(parseTimestamp(text)));
}

// The yardstick: a result table as the dialog's, filled by a plain Qt program.
class BareResults
{
public:
    explicit BareResults(const QSize &size)
    {
        m_table.setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table.setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table.setSelectionMode(QAbstractItemView::MultiSelection);
        m_table.setSortingEnabled(true);
        m_table.setColumnCount(3);
        m_table.setHorizontalHeaderLabels({Linguist::tr("DocumentName"),
                                           Linguist::tr("CreationDate"),
                                           Linguist::tr("ModificationDate")});
        m_table.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        m_table.horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        m_table.resize(size);
        m_table.show();
    }

    double search(const std::string &request, int count)
    {
        const auto start = std::chrono::steady_clock::now();
        m_table.setFocus(Qt::OtherFocusReason);
        m_table.model()->removeRows(0, m_table.rowCount());
        network::ServerTransaction transaction(37, 1, request);
        yvex::data::SelectDocumentReply reply;
        if (transaction.execute())
            reply.ParseFromString(transaction.reply());
        m_table.setSortingEnabled(false);
        m_table.setRowCount(reply.document_size());
        int row = 0;
        for (const yvex::data::Document &document : reply.document()) {
            auto *name = new QTableWidgetItem(QString::fromStdString(document.document_name()));
            name->setData(itemtype::DocumentRecordRole, QVariant::fromValue(document));
            m_table.setItem(row, 0, name);
            m_table.setItem(row, 1,
                            new QTableWidgetItem(localTime(document.document_creation_date())));
            m_table.setItem(row, 2,
                            new QTableWidgetItem(localTime(document.document_modification_date())));
            ++row;
        }
        m_table.setSortingEnabled(true);
        if (m_table.rowCount() > 0)
            m_table.resizeColumnsToContents();
        QCoreApplication::processEvents();
        const double elapsed = bench::secondsSince(start);
        mustHold(m_table, count);
        return elapsed;
    }

private:
    QTableWidget m_table;
};

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 10000}});
    testsupport::TestPeer peer;
    peer.addUser({"bench", "bench password", "",
                  QJsonObject{{"user_first_name", "Bench"},
                              {"user_last_name", "User"},
                              {"user_folder_id", 3}}});
    if (!testsupport::logOn(peer, "bench", "bench password")) {
        std::fprintf(stderr, "the log-on failed\n");
        return 1;
    }

    yvex::data::Folder folder;
    folder.set_folder_id(folderId);
    folder.set_folder_name("Reports");
    FolderDocumentSearchDialog dialog(folder, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const std::string request = dialog.getSelectDocumentRequest().SerializeAsString();
    BareResults bare(dialog.resultTable()->size());

    std::vector<bench::PairedFigures> figures;
    for (const int size : run.sizes) {
        peer.setBehaviour(testsupport::PeerBehaviour().major(37).payload(selectReply(size)));
        // Each side once before the first pair: neither meets the first-use costs in a timed run.
        if (figures.empty()) {
            searchDialog(dialog, size);
            bare.search(request, size);
        }
        figures.push_back(bench::alternatedPairs(
            run.pairs, "search results, " + std::to_string(size) + " documents", "dialog",
            "bare table", [&] { return searchDialog(dialog, size); },
            [&] { return bare.search(request, size); }));
    }
    bench::printBySize("search results", "documents", "dialog", "bare table", run.sizes, figures);
    testsupport::logOff();
    return 0;
}
