// The cost of listing messages in the message browser.
//
// 1. The listing: the browser takes a reply 46 of n messages (rows with their Permissions row and
//    nine check boxes, records in the rows, the list sorted newest first, the columns sized to
//    their contents, the last new row current), shown offscreen, until the events it queued are
//    done; against a bare QTreeWidget taking the window's steps (the reply parsed, the same
//    items, texts through the same record reader and time conversion, icons and check boxes, both
//    records under their roles, a hash from message id to row consulted before each add, the
//    rows' To reads handed over as one list, the rows inserted in one batch, sorted once and sized
//    once, the same current row).
//    No server is reached here: the To reads fail at once. Pairs alternate; the median of the
//    pairs' ratios is printed for each size, with the growth of the median time from each size
//    to the next.
// 2. The To reads, apart: the browser lists n messages against the loopback test server, which
//    knows one To addressee per message, until every To cell is filled. A 5 ms timer measures the
//    longest time the window's event loop went without running once the listing returned (with
//    the code that reads them on the GUI thread, the listing holds them all).
//
// Usage: messagelist_bench [pairs] [sizes...] [--reads n]
//        (5 pairs; sizes 1000 10000 100000; reads 1000. "--reads 0" skips the To reads)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTimer>
#include <QTreeWidget>

#include "message3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "client/messages/messagebrowserview.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/network/servertransaction.h"
#include "library/records/messagereader.h"
#include "schema/recordmetatypes.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

constexpr int userId = 1;
constexpr int rootFolderId = 7;

using Clock = std::chrono::steady_clock;
using bench::secondsSince;

// n messages of the user, every fourth one answering another, some sharing a creation second.
std::vector<yvex::data::Message> messages(int count, int author)
{
    std::vector<yvex::data::Message> list;
    const QDateTime base(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (int index = 0; index < count; ++index) {
        yvex::data::Message message;
        message.set_message_id(index + 1);
        message.set_message_user_id(author);
        message.set_message_folder_id(rootFolderId);
        message.set_message_subject("Subject " + std::to_string(index));
        const QDateTime created = base.addSecs((index * 7919) % (count * 3) / 2);
        message.set_message_creation_date(
            created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        message.set_message_modification_date(
            created.addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
        message.set_message_parent_relation(index % 4);
        message.mutable_message_security_descriptor()->set_permissions(0x3C1);
        message.mutable_message_sender()->set_user_first_name("Ada");
        message.mutable_message_sender()->set_user_last_name("Lovelace");
        list.push_back(message);
    }
    return list;
}

std::string selectReply(const std::vector<yvex::data::Message> &list)
{
    yvex::data::SelectMessageReply reply;
    for (const yvex::data::Message &message : list)
        *reply.add_message() = message;
    return reply.SerializeAsString();
}

std::string selectRequest()
{
    yvex::data::SelectMessageRequest request;
    request.set_message_user_id(userId);
    return request.SerializeAsString();
}

// The browser listing one reply 46.
double listWindow(const std::string &reply)
{
    auto *view = new MessageBrowserView;
    view->show();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    MessageBrowserView::setActiveView(view);
    view->processReply(common::opcode::SelectMessage, 1, selectRequest(), reply);
    QCoreApplication::processEvents();
    const double elapsed = secondsSince(start);
    delete view;
    return elapsed;
}

// A server time in local time, to the second, as the window writes it.
QString localSeconds(const std::string &text)
{
    return QString::fromStdString(formatLocalTimestampSeconds(parseTimestamp(text)));
}

// The same work in a bare tree, in the window's steps: the tree sorted by its fourth column, newest
// first, before the reply comes; then the reply parsed, and, with repaints held and the columns
// left unsized, each message looked up in a hash before its row is made, the rows inserted at
// once with sorting off, sorted once when sorting is turned back on, the last new row made
// current, and the columns sized once to their contents.
double listBareTree(const std::string &reply)
{
    static const char *const iconFiles[] = {":icons/32x32/mail_out.png", ":icons/32x32/mail_reply.png",
                                            ":icons/32x32/mail_reply_all.png",
                                            ":icons/32x32/mail_forward.png"};
    static const char *const boxTexts[] = {"View", "Copy to the Clipboard", "Export to a Text File",
                                           "Export to a PDF File", "Print", "Search", "Reply",
                                           "Reply to All", "Forward"};
    auto *tree = new QTreeWidget;
    tree->setColumnCount(5);
    tree->setHeaderLabels({QStringLiteral("To"), QStringLiteral("From"), QStringLiteral("Subject"),
                           QStringLiteral("Created"), QStringLiteral("Modified")});
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setSortingEnabled(true);
    tree->sortByColumn(3, Qt::DescendingOrder);
    tree->show();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    yvex::data::SelectMessageReply list;
    if (!list.ParseFromString(reply))
        return 0;
    QIcon icons[4];
    for (int kind = 0; kind < 4; ++kind)
        icons[kind] = QIcon(QString::fromLatin1(iconFiles[kind]));
    QHash<int, QTreeWidgetItem *> rows;
    QList<QTreeWidgetItem *> added;
    std::vector<int> toReads;
    toReads.reserve(static_cast<std::size_t>(list.message_size()));
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->setUpdatesEnabled(false);
    tree->setSortingEnabled(false);
    for (const yvex::data::Message &message : list.message()) {
        if (rows.contains(message.message_id()))
            continue;
        auto *item = new QTreeWidgetItem;
        item->setText(1, QString::fromStdString(MessageReader(&message).getSenderName()));
        item->setText(2, QString::fromStdString(message.message_subject()));
        item->setText(3, localSeconds(message.message_creation_date()));
        item->setText(4, localSeconds(message.message_modification_date()));
        item->setIcon(0, icons[message.message_parent_relation() % 4]);
        item->setData(0, 258, 0);
        item->setData(0, 257, QVariant::fromValue(message));
        item->setData(0, 256, QVariant::fromValue(message));
        auto *permissions = new QTreeWidgetItem(item);
        permissions->setText(0, QStringLiteral("Permissions"));
        permissions->setData(0, 258, 1);
        for (int index = 0; index < 9; ++index) {
            auto *box = new QTreeWidgetItem(permissions);
            box->setText(0, QString::fromLatin1(boxTexts[index]));
            box->setData(0, 258, index + 2);
            box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
            box->setCheckState(0, (message.message_security_descriptor().permissions() >> index) & 1
                                      ? Qt::Checked
                                      : Qt::Unchecked);
        }
        rows.insert(message.message_id(), item);
        added << item;
        toReads.push_back(message.message_id());
    }
    tree->addTopLevelItems(added);
    tree->setSortingEnabled(true);
    if (!added.isEmpty())
        tree->setCurrentItem(added.last());
    tree->setUpdatesEnabled(true);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QCoreApplication::processEvents();
    const double elapsed = secondsSince(start);
    delete tree;
    return elapsed;
}

void benchListing(int pairs, const std::vector<int> &sizes)
{
    std::vector<bench::PairedFigures> medians;
    for (const int size : sizes) {
        const std::string reply = selectReply(messages(size, userId));
        const bench::PairedFigures figures = bench::alternatedPairs(
            pairs, std::to_string(size) + " messages", "window", "bare tree",
            [&reply] { return listWindow(reply); }, [&reply] { return listBareTree(reply); });
        std::printf("%d messages: median window %.1f ms, bare tree %.1f ms, ratio %.2f\n", size,
                    figures.subject * 1e3, figures.yardstick * 1e3, figures.ratio);
        medians.push_back(figures);
    }
    for (std::size_t index = 1; index < sizes.size(); ++index)
        std::printf(
            "growth from %d to %d messages (%.1fx the rows): window %.2fx, bare tree %.2fx\n",
            sizes[index - 1], sizes[index], static_cast<double>(sizes[index]) / sizes[index - 1],
            medians[index].subject / medians[index - 1].subject,
            medians[index].yardstick / medians[index - 1].yardstick);
}

void benchReads(testsupport::TestPeer &peer, int count)
{
    const auto ada = peer.addUser(
        {"ada", "secret", "",
         QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"},
                     {"user_message_folder_id", rootFolderId}}});
    const auto bob = peer.addUser(
        {"bob", "secret", "", QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}});
    if (!testsupport::logOn(peer, "ada", "secret")) {
        std::printf("log-on failed\n");
        return;
    }
    QJsonArray addressees;
    for (int index = 1; index <= count; ++index)
        addressees.append(QJsonObject{{"message_id", index}, {"user_id", bob.userId}, {"field", 0}});
    peer.seed("message_users", addressees);
    const std::string reply = selectReply(messages(count, ada.userId));

    auto *view = new MessageBrowserView;
    view->show();
    QCoreApplication::processEvents();
    QTreeWidget *list = view->findChild<MessageBrowserMainPaneTreeWidget *>();
    const auto filled = [list, count] {
        if (list->topLevelItemCount() != count)
            return false;
        for (int index = 0; index < count; ++index)
            if (list->topLevelItem(index)->text(0).isEmpty())
                return false;
        return true;
    };
    // The longest gap between two runs of the event loop while the reads go on.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    double listing = 0;
    QTimer::singleShot(0, view, [&] {
        MessageBrowserView::setActiveView(view);
        view->processReply(common::opcode::SelectMessage, 1, selectRequest(), reply);
        // The listing itself is measured above: from here on, the To reads alone.
        listing = secondsSince(start);
        longestGap = 0;
        sinceTick.restart();
    });
    const auto limit = Clock::now() + std::chrono::minutes(10);
    do {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    } while (!filled() && Clock::now() < limit);
    const double elapsed = secondsSince(start);
    // A block that lasted to the end has had no tick after it.
    longestGap = std::max(longestGap, sinceTick.elapsed());
    ticker.stop();
    std::printf("To reads, %d messages: listed in %.1f ms, every To cell filled after %.1f ms "
                "(%.2f ms a row)%s; longest event-loop block after the listing %lld ms\n",
                count, listing * 1e3, elapsed * 1e3, elapsed * 1e3 / count,
                filled() ? "" : " (NOT all filled)", static_cast<long long>(longestGap));
    delete view;
    testsupport::logOff();
}

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);

    int pairs = 5;
    std::vector<int> sizes;
    int reads = 1000;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--reads") == 0 && index + 1 < argc)
            reads = std::atoi(argv[++index]);
        else if (index == 1)
            pairs = std::max(1, std::atoi(argv[index]));
        else
            sizes.push_back(std::max(1, std::atoi(argv[index])));
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    yvex::data::User user;
    user.set_user_id(userId);
    user.set_user_message_folder_id(rootFolderId);
    Registry::instance().setUser(user);
    // The peer first: the process reads its trust store at its first connection, and the
    // listing's reads (to no server) come before the log-on.
    std::unique_ptr<testsupport::TestPeer> peer;
    if (reads > 0)
        peer = std::make_unique<testsupport::TestPeer>();
    benchListing(pairs, sizes);
    if (reads > 0)
        benchReads(*peer, reads);
    return 0;
}
