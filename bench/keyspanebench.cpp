// The cost of refreshing "My Document Keyring": the window's whole refresh (the read from the
// loopback test server, one row per key with its Permissions, Days and Months nodes and their 27
// check boxes, every row's flags, the columns sized once) against a bare-Qt yardstick doing the
// same work: the same read and parse, the same texts through the same record readers, one icon
// made once, the key kept in its row, the row codes, the flags, the columns sized once and the
// last row made visible, in a bare QTreeWidget. Both are refreshed once before the first pair
// (the window in its constructor), so that neither meets its first-use costs in a timed run.
// Single refreshes swing with the machine's load, so the two are run in pairs, alternating, and
// the median of the pairs' ratios is printed, for 1,000 keys and for 10,000, with the growth of
// each side's median time from the one to the other.
//
// Usage: keyspane_bench [pairs]   (5 pairs unless given; at least 1)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTreeWidgetItem>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "bench/barekeytrees.h"
#include "bench/medians.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/documentkeysview.h"
#include "library/common/registry.h"
#include "library/network/servertransaction.h"
#include "schema/recordmetatypes.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

QJsonArray keyRows(int first, int count, int userId)
{
    QJsonArray rows;
    for (int index = first; index < first + count; ++index)
        rows.append(QJsonObject{
            {"document_key_document",
             QJsonObject{{"document_id", index},
                         {"document_name", QStringLiteral("Document %1").arg(index)}}},
            {"document_key_owner",
             QJsonObject{{"user_first_name", "Olga"}, {"user_last_name", "Owner"}}},
            {"document_key_user", QJsonObject{{"user_id", userId}}},
            {"document_key_document_revision", "2024-03-05 14:07:09"},
            {"document_key_security_descriptor",
             QJsonObject{{"active", 0xFFFFF},
                         {"permissions", 0xF03},
                         {"expiration_date", "2030-12-31 00:00:00"}}}});
    return rows;
}

double refreshWindow(DocumentKeysView &window)
{
    const auto start = std::chrono::steady_clock::now();
    window.refresh();
    return bench::secondsSince(start);
}

// The yardstick: what a plain Qt program does to show the same list.
class BareKeyList
{
public:
    BareKeyList()
    {
        m_tree.setColumnCount(8);
        m_tree.setAlternatingRowColors(true);
    }

    double refresh()
    {
        const auto start = std::chrono::steady_clock::now();
        m_tree.clear();
        yvex::data::SelectDocumentKeyRequest request;
        request.set_document_key_user_id(Registry::instance().user().user_id());
        std::string bytes;
        request.SerializeToString(&bytes);
        network::ServerTransaction transaction(36, -27, bytes);
        yvex::data::SelectDocumentKeyReply reply;
        if (transaction.execute())
            reply.ParseFromString(transaction.reply());
        const bench::BareKeyListRows make;
        QList<QTreeWidgetItem *> rows;
        rows.reserve(reply.document_key_size());
        for (const yvex::data::DocumentKey &key : reply.document_key())
            rows.append(make.row(key));
        bench::appendShowingLast(m_tree, rows);
        return bench::secondsSince(start);
    }

    int count() const { return m_tree.topLevelItemCount(); }

private:
    bench::BareTree m_tree;
};

bench::PairedFigures measure(int keyCount, int pairs)
{
    DocumentKeysView window;
    BareKeyList bare;
    // Each side once before the pairs: the window refreshed in its constructor, the bare tree
    // here, so that neither meets its first-use costs in a timed run.
    bare.refresh();
    return bench::alternatedPairs(
        pairs, std::to_string(keyCount) + " keys", "window", "bare tree",
        [&window] { return refreshWindow(window); },
        [&] {
            const double seconds = bare.refresh();
            if (window.pane()->topLevelItemCount() != keyCount || bare.count() != keyCount) {
                std::fprintf(stderr, "the lists do not hold %d keys\n", keyCount);
                std::exit(1);
            }
            return seconds;
        });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    schema::registerRecordMetaTypes();
    const int pairs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 5;
    testsupport::TestPeer peer;
    const int userId = peer.addUser({"bench", "bench password", "",
                                     QJsonObject{{"user_first_name", "Bench"},
                                                 {"user_last_name", "User"}}})
                           .userId;
    if (!testsupport::logOn(peer, "bench", "bench password")) {
        std::fprintf(stderr, "the log-on failed\n");
        return 1;
    }
    peer.seed("document_keys", keyRows(0, 1000, userId));
    const bench::PairedFigures small = measure(1000, pairs);
    peer.seed("document_keys", keyRows(1000, 9000, userId));
    const bench::PairedFigures large = measure(10000, pairs);
    std::printf("median, 1,000 keys: window %.1f ms, bare tree %.1f ms, ratio %.2f\n",
                small.subject * 1e3, small.yardstick * 1e3, small.ratio);
    std::printf("median, 10,000 keys: window %.1f ms, bare tree %.1f ms, ratio %.2f\n",
                large.subject * 1e3, large.yardstick * 1e3, large.ratio);
    std::printf("growth from 1,000 to 10,000 keys: window %.1fx, bare tree %.1fx\n",
                large.subject / small.subject, large.yardstick / small.yardstick);
    testsupport::logOff();
    return 0;
}
