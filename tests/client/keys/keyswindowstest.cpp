// The key list windows against the loopback test server, logged on over real TLS: the managers on
// the real bus, the refresh (what is asked, what is listed, a failed read in the status bar), the
// rows and their codes, the view toggles, and the open check (conditions, keypad, verifier) with
// what goes on the bus.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "openfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/documentkeysview.h"
#include "client/keys/folderkeyspanetreewidget.h"
#include "client/keys/folderkeysview.h"
#include "client/mainbody.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/gonerecords.h"
#include "library/gui/passcodedialog.h"
#include "library/network/servertransaction.h"
#include "library/records/recordtext.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/settle.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/viewstate.h"

using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;

namespace {

// Twenty one-bits: 1 for active, 12 for months and 7 for weekdays.
constexpr int allMonthsAndDays = 0xFFFFF; // active bit, months 1-12, weekdays 13-19
constexpr int viewPermission = 1;
// The open bound serves both as an expiration date that never passes and as a document revision,
// which the list then shows as blank.
constexpr char neverExpires[] = "9999-12-31 00:00:00";

// Gives a key without its holder; callers insert document_key_user themselves, since that field
// decides in whose list the key appears.
QJsonObject documentKey(int documentId, const char *name, int active, int permissions,
                        const char *revision = "9999-12-31 00:00:00")
{
    return QJsonObject{
        {"document_key_document", QJsonObject{{"document_id", documentId}, {"document_name", name}}},
        {"document_key_owner", QJsonObject{{"user_first_name", "Olga"}, {"user_last_name", "Owner"}}},
        {"document_key_document_revision", revision},
        {"document_key_security_descriptor",
         QJsonObject{{"active", active}, {"permissions", permissions}}}};
}

// One sign-in and one set of seeded keys serve all the tests here. The tests therefore count on
// these exact rows: two document keys (11 and 12) and one folder key (7) for the signed-in user. A
// test that seeds more keys gives them to other user ids.
class KeysWindowsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}}});
        QJsonArray keys;
        // Budget's permissions are 1 + 2 + 2048 = 2051, that is bits 0, 1 and 11;
        // RowsCarryTheirCodesAndBits checks the boxes that follow from them. Plan keeps the
        // default revision, for the blank cell.
        for (const QJsonObject &key :
             {documentKey(11, "Budget", allMonthsAndDays, viewPermission | 2 | (1 << 11),
                          "2024-03-05 14:07:09"),
              documentKey(12, "Plan", allMonthsAndDays, viewPermission)}) {
            // The elements of an initializer list are const, so the holder goes into a copy.
            QJsonObject held = key;
            held.insert("document_key_user", QJsonObject{{"user_id", me}});
            keys.append(held);
        }
        // Held by another user, so a window that lists three document keys has not kept to its own
        // user.
        QJsonObject other = documentKey(13, "Not mine", allMonthsAndDays, viewPermission);
        other.insert("document_key_user", QJsonObject{{"user_id", me + 100}});
        keys.append(other);
        peer->seed("document_keys", keys);
        // Active is 0, so this key would fail an active check, and 0x41 sets permission bits 0 and
        // 6. The folder window test relies on both.
        peer->seed("folder_keys",
                   QJsonArray{QJsonObject{
                       {"folder_key_folder", QJsonObject{{"folder_id", 7}, {"folder_name", "Shared"}}},
                       {"folder_key_user", QJsonObject{{"user_id", me}}},
                       {"folder_key_security_descriptor",
                        QJsonObject{{"active", 0}, {"permissions", 0x41}}}}});
    }
    // The peer outlives each test, so a behaviour set by one test, or requests recorded in it,
    // would otherwise count in the next.
    void SetUp() override
    {
        peer->resetBehaviour();
        peer->clearReceived();
    }

    // The requests the peer decrypted, with their codes.
    static std::vector<testsupport::PeerConnection> exchanges()
    {
        // Connections that did not complete are passed over, so the count covers whole requests
        // only.
        std::vector<testsupport::PeerConnection> found;
        for (const testsupport::PeerConnection &connection : peer->received())
            if (connection.complete)
                found.push_back(connection);
        return found;
    }
};

// What a window puts on the bus.
struct BusRecorder
{
    // The window's type is deduced, so the same recorder serves the document and the folder
    // window, each through its own deliverRequest signal.
    template <class Window>
    explicit BusRecorder(Window *window)
    {
        // With context as the receiver, Qt drops the connection when the recorder is destroyed, so
        // a window that outlives it cannot call into a dead object.
        QObject::connect(window, &Window::deliverRequest, &context,
                         [this](common::Opcode major, common::Opcode minor, const std::string &bytes) {
                             requests.push_back({major, minor, bytes});
                         });
    }
    struct Request
    {
        int major;
        int minor;
        std::string bytes;
    };
    QObject context;
    std::vector<Request> requests;
};

TEST_F(KeysWindowsTest, RefreshAsksOnceForTheUsersKeysAndListsThem)
{
    // Constructing the window is enough to make it read its keys; no test has to call refresh()
    // for the first listing.
    DocumentKeysView window;
    const auto asked = exchanges();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].majorOpcode, 36);
    EXPECT_EQ(asked[0].minorOpcode, -27);
    yvex::data::SelectDocumentKeyRequest request;
    ASSERT_TRUE(request.ParseFromString(asked[0].payload));
    EXPECT_EQ(request.document_key_user_id(), me);
    // Only the user narrows the request: the document and folder ids must be absent, not merely
    // zero.
    EXPECT_FALSE(request.has_document_key_document_id());
    EXPECT_FALSE(request.has_document_folder_id());

    DocumentKeysPaneTreeWidget *pane = window.pane();
    // Three document keys are seeded, but the one held by user me + 100 must not be listed.
    ASSERT_EQ(pane->topLevelItemCount(), 2);
    EXPECT_EQ(pane->columnCount(), 8);
    EXPECT_EQ(pane->headerItem()->text(7), QStringLiteral("Expiration"));
    EXPECT_EQ(window.windowTitle().left(19), QStringLiteral("My Document Keyring"));
    EXPECT_TRUE(window.readFailureNotice().isEmpty());
}

TEST_F(KeysWindowsTest, RowsCarryTheirCodesAndBits)
{
    DocumentKeysView window;
    DocumentKeysPaneTreeWidget *pane = window.pane();
    // value(0) gives null when nothing matches, which the next check reports, where indexing an
    // empty list would be out of range.
    QTreeWidgetItem *budget = pane->findItems(QStringLiteral("Budget"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->text(0), QStringLiteral("Owner, Olga"));
    // Role 257 holds a number that tells what a cell stands for: 0 for the owner cell and 1 for
    // the active cell of a key's row. The view toggles find their nodes by such codes.
    EXPECT_EQ(budget->data(0, 257).toInt(), 0);
    EXPECT_EQ(budget->data(3, 257).toInt(), 1);
    EXPECT_EQ(budget->checkState(3), Qt::Checked);
    EXPECT_FALSE(budget->text(2).isEmpty()); // a revision in local time
    // ItemIsUserCheckable is missing, so the boxes show the bits but a click cannot change them.
    EXPECT_EQ(budget->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Role 256 on column 0 carries the whole key record, so a row can be acted on without asking
    // the server again.
    const auto key = qvariant_cast<yvex::data::DocumentKey>(budget->data(0, 256));
    EXPECT_EQ(key.document_key_document().document_id(), 11);
    QTreeWidgetItem *plan = pane->findItems(QStringLiteral("Plan"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->text(2).isEmpty()); // the open bound shows blank

    ASSERT_EQ(budget->childCount(), 3);
    struct Node
    {
        int column;
        int code;
        std::vector<int> childCodes;
    };
    // Codes run on in tree order: permissions is 2 with a gap between leaves 4 and 9, days is 15
    // with 16 to 22, and months is 23 with 24 to 35. The column is where the code and the box of
    // the node and its leaves stand: 0 for permissions, 3 for the other two.
    const Node nodes[] = {{0, 2, {3, 4, 9, 10, 11, 12, 13, 14}},
                          {3, 15, {16, 17, 18, 19, 20, 21, 22}},
                          {3, 23, {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}}};
    for (int index = 0; index < 3; ++index) {
        QTreeWidgetItem *node = budget->child(index);
        EXPECT_EQ(node->data(nodes[index].column, 257).toInt(), nodes[index].code);
        EXPECT_FALSE(node->isExpanded());
        // Fatal, because the loop below indexes childCodes by child number and would run past its
        // end if the tree had more leaves.
        ASSERT_EQ(node->childCount(), static_cast<int>(nodes[index].childCodes.size()));
        for (int child = 0; child < node->childCount(); ++child) {
            QTreeWidgetItem *leaf = node->child(child);
            EXPECT_EQ(leaf->data(nodes[index].column, 257).toInt(), nodes[index].childCodes[child]);
            EXPECT_EQ(leaf->flags(), Qt::ItemIsEnabled);
        }
    }
    // Permissions View (bit 0), Update (bit 1) and Print (bit 11) are checked, the rest not.
    QTreeWidgetItem *permissions = budget->child(0);
    // The order is that of the leaves, not of the bits: bit 11 is the seventh leaf, at index 6.
    const Qt::CheckState expected[] = {Qt::Checked,   Qt::Checked,   Qt::Unchecked, Qt::Unchecked,
                                       Qt::Unchecked, Qt::Unchecked, Qt::Checked,   Qt::Unchecked};
    for (int child = 0; child < 8; ++child)
        EXPECT_EQ(permissions->child(child)->checkState(0), expected[child]) << child;
}

// Everything a pane shows, item by item in tree order, with the current item, the column widths
// and the scroll position: two panes that look and behave alike give the same lines.
std::vector<std::string> paneState(QTreeWidget *pane)
{
    // Roles 256 and 257 are compared as well as what is visible. The record in role 256 is a
    // protobuf message inside a QVariant, so recordText is passed to turn either kind of key into
    // comparable text.
    return testsupport::treeState(
        *pane, {256, 257}, testsupport::recordText<yvex::data::DocumentKey, yvex::data::FolderKey>);
}

// The keys the server holds for a user, read as the windows read them.
template <class Request, class Reply>
Reply readKeys(int major, int minor, const Request &request)
{
    std::string bytes;
    // These checks are not fatal ones because gtest's ASSERT macros return without a value, which
    // a function returning Reply does not allow.
    EXPECT_TRUE(request.SerializeToString(&bytes));
    // The caller passes the same codes the windows send: 36 and -27 for document keys, 39 and -28
    // for folder keys.
    network::ServerTransaction transaction(major, minor, bytes);
    Reply reply;
    EXPECT_TRUE(transaction.execute());
    EXPECT_TRUE(reply.ParseFromString(transaction.reply()));
    return reply;
}

// Two windows shown at the same size, so that their panes lay out alike.
void showAlike(QWidget &one, QWidget &other)
{
    for (QWidget *window : {&one, &other}) {
        // The size is set before the window is shown, so both panes are first laid out with the
        // same room for columns and rows.
        window->resize(800, 600);
        window->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&one));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
}

// The signed-in user's record with another id while it lives: the windows read that user's keys.
class ListingUser
{
public:
    // The old record is kept before the change and put back by the destructor, so the signed-in
    // user returns however the scope is left.
    explicit ListingUser(std::int32_t userId) : m_saved(Registry::instance().user())
    {
        yvex::data::User user = m_saved;
        user.set_user_id(userId);
        Registry::instance().setUser(user);
    }
    ~ListingUser() { Registry::instance().setUser(m_saved); }
    // A copy would put the saved user back a second time, at a moment nobody expects.
    ListingUser(const ListingUser &) = delete;
    ListingUser &operator=(const ListingUser &) = delete;

private:
    const yvex::data::User m_saved;
};

// Two windows of a kind shown alike, opened (with the signed-in user's keys): one refreshed with
// the keys of the user, the other emptied and filled by addRowByRow. With a precision, the panes'
// sizing measures that many rows about those in view.
template <class Window>
std::pair<std::unique_ptr<KeysView>, std::unique_ptr<KeysView>>
refreshedAndRowByRow(std::int32_t userId, const std::function<void(Window &)> &addRowByRow,
                     int precision = 0)
{
    // Both windows read the signed-in user's own keys as they are constructed, before any
    // ListingUser exists, so both begin with the same rows.
    auto window = std::make_unique<Window>();
    auto rowByRow = std::make_unique<Window>();
    // The windows are shown before the rows under test go in, since column widths and scroll
    // position depend on a pane that is laid out.
    showAlike(*window, *rowByRow);
    if (precision > 0)
        for (Window *each : {window.get(), rowByRow.get()})
            each->pane()->header()->setResizeContentsPrecision(precision);
    {
        // The other user id is needed only while refresh() builds its request; the inner block
        // puts the signed-in user back before the second window is filled.
        const ListingUser user(userId);
        window->refresh();
    }
    // Takes out the rows listed when the window opened, which a refresh replaces by itself.
    rowByRow->pane()->clear();
    // The callback runs before this function returns, so a caller may capture its local reply by
    // reference.
    addRowByRow(*rowByRow);
    return {std::move(window), std::move(rowByRow)};
}

// Both kinds of key show the owner and their rules in the columns that name them, whatever
// columns the kind has before them.
TEST_F(KeysWindowsTest, EachRuleStandsInItsColumn)
{
    // Each rule gets a value of its own, so a text that lands under the wrong header cannot pass
    // for the right one.
    yvex::data::SecurityDescriptor rules;
    rules.set_active(1);
    rules.set_active_from("08:00:00");
    rules.set_active_to("17:30:00");
    rules.set_active_region("Europe/London");
    rules.set_session_duration(5400);
    rules.set_expiration_date("2030-01-01 00:00:00");
    yvex::data::User owner;
    owner.set_user_first_name("Olga");
    owner.set_user_last_name("Owner");

    // The panes stand alone here, without a window or a read from the server: the key is added
    // directly.
    DocumentKeysPaneTreeWidget documentPane;
    yvex::data::DocumentKey documentKey;
    *documentKey.mutable_document_key_owner() = owner;
    *documentKey.mutable_document_key_security_descriptor() = rules;
    documentPane.addDocumentKey(documentKey);
    FolderKeysPaneTreeWidget folderPane;
    yvex::data::FolderKey folderKey;
    *folderKey.mutable_folder_key_owner() = owner;
    *folderKey.mutable_folder_key_security_descriptor() = rules;
    folderPane.addFolderKey(folderKey);

    // The expected texts come from the same record functions that format such values elsewhere, so
    // the test checks where they stand and not how they are worded.
    const QString hours = QString::fromStdString(records::activeHoursText("08:00:00", "17:30:00"));
    const QString duration = QString::fromStdString(records::sessionDurationText(5400));
    for (QTreeWidget *pane :
         {static_cast<QTreeWidget *>(&documentPane), static_cast<QTreeWidget *>(&folderPane)}) {
        SCOPED_TRACE(pane->metaObject()->className());
        ASSERT_EQ(pane->topLevelItemCount(), 1);
        const QTreeWidgetItem *row = pane->topLevelItem(0);
        // Cells are looked up by header text because the positions differ: the document pane has
        // eight columns and the folder pane seven.
        std::map<QString, QString> shown;
        std::map<QString, Qt::CheckState> checked;
        for (int column = 0; column < pane->columnCount(); ++column) {
            shown[pane->headerItem()->text(column)] = row->text(column);
            checked[pane->headerItem()->text(column)] = row->checkState(column);
        }
        EXPECT_EQ(checked["Active"], Qt::Checked);
        EXPECT_EQ(shown["Owner"], QStringLiteral("Owner, Olga"));
        EXPECT_EQ(shown["Hours"], hours);
        EXPECT_EQ(shown["Region"], QStringLiteral("Europe/London"));
        EXPECT_EQ(shown["Duration"], duration);
        // Only the century is checked, because the date is shown in local time: midnight UTC on 1
        // January 2030 is still 2029 west of Greenwich.
        EXPECT_TRUE(shown["Expiration"].startsWith(QStringLiteral("20")))
            << shown["Expiration"].toStdString();
    }
    // Blank expected texts would match blank cells and prove nothing.
    EXPECT_FALSE(hours.isEmpty() || duration.isEmpty());
}

// Seeds the keys of a listing for the user: document keys (or folder keys) whose names,
// revisions, bits and rules differ from row to row, the longest name first, far from the last
// rows.
void seedListing(testsupport::TestPeer &peer, std::int32_t userId, int keys, bool folders)
{
    QJsonArray rows;
    for (int row = 0; row < keys; ++row) {
        // Row 0 gets 60 letters and the others row % 7: row 8 gives "Key 8 w", while row 7 gets no
        // letter at all. A sizing that measures only rows near the view would thus miss the widest
        // name once the view is far from the top.
        const QString name = QStringLiteral("Key %1 %2")
                                 .arg(row)
                                 .arg(QString(row == 0 ? 60 : row % 7, QLatin1Char('w')));
        // The unsigned factor makes the product wrap modulo 2^32 instead of overflowing an int,
        // and the mask keeps the 20 bits of the active field. Row 0 gives 0 and row 1 gives
        // 0x779B1. The factor is odd, so odd rows have the active bit set and even rows do not.
        const int active = (row * 2654435761U) & 0xFFFFF;
        // Twelve permission bits, 0 to 11: row 1 gives 0xE37.
        const int permissions = (row * 40503) & 0xFFF;
        // Every third row has the open bound, so blank and filled revision cells are mixed in one
        // column.
        const char *revision = row % 3 == 0 ? neverExpires : "2024-03-05 14:07:09";
        if (folders) {
            // Object ids start at 500, clear of the ids 7 and 11 to 13 that the suite seeds.
            rows.append(QJsonObject{
                {"folder_key_folder", QJsonObject{{"folder_id", 500 + row}, {"folder_name", name}}},
                {"folder_key_owner",
                 QJsonObject{{"user_first_name", QStringLiteral("Olga%1").arg(row)},
                             {"user_last_name", "Owner"}}},
                {"folder_key_user", QJsonObject{{"user_id", userId}}},
                {"folder_key_security_descriptor",
                 QJsonObject{{"active", active}, {"permissions", permissions}}}});
            continue;
        }
        QJsonObject key =
            documentKey(500 + row, name.toUtf8().constData(), active, permissions, revision);
        key.insert("document_key_user", QJsonObject{{"user_id", userId}});
        rows.append(key);
    }
    peer.seed(folders ? "folder_keys" : "document_keys", rows);
}

// Two key list windows opened: one refreshed as it is with the keys of the user, and one of the
// same size filled row by row with the keys of the same reply.
std::pair<std::unique_ptr<KeysView>, std::unique_ptr<KeysView>>
listedWindows(std::int32_t userId, bool folders, int precision)
{
    // Both branches follow the same steps; they are written out twice because the request, the
    // reply, the window and its signal are of different types for each kind.
    if (folders) {
        yvex::data::SelectFolderKeyRequest request;
        request.set_folder_key_user_id(userId);
        const auto reply =
            readKeys<yvex::data::SelectFolderKeyRequest, yvex::data::SelectFolderKeyReply>(39, -28,
                                                                                           request);
        return refreshedAndRowByRow<FolderKeysView>(
            userId,
            [&reply](FolderKeysView &window) {
                // The key goes in through the window's own signal, one emission for each row, and
                // not through the pane directly.
                for (const yvex::data::FolderKey &key : reply.folder_key())
                    emit window.addFolderKey(key);
            },
            precision);
    }
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(userId);
    const auto reply =
        readKeys<yvex::data::SelectDocumentKeyRequest, yvex::data::SelectDocumentKeyReply>(36, -27,
                                                                                           request);
    return refreshedAndRowByRow<DocumentKeysView>(
        userId,
        [&reply](DocumentKeysView &window) {
            // The keys come in the order of the server's reply, so a difference in row order
            // between the two windows is the refresh's doing.
            for (const yvex::data::DocumentKey &key : reply.document_key())
                emit window.addDocumentKey(key);
        },
        precision);
}

// A refresh lists a reply's keys in one batch and ends as adding them one row at a time would
// (each add sizing the columns and showing its row, then every row's flags set): the same rows,
// texts, codes, boxes, flags, icons, order, current row, column widths and scroll position. The
// key icon is made once: every row shares it.
TEST_F(KeysWindowsTest, ARefreshEndsAsRowByRowAddsDo)
{
    struct Listing
    {
        const char *name;
        int keys;          // document keys, built from the row number
        bool folders;      // folder keys instead
        int precision = 0; // rows the sizing measures about those in view (0: the header's own)
    };
    // The cases cover no row, one row, rows that fit the window, 240 rows that do not, and 90 rows
    // with a precision of 30, where the sizing cannot measure them all and the result depends on
    // which rows are in view.
    const Listing listings[] = {
        {"no key", 0, false},
        {"one key", 1, false},
        {"a few keys of every shape", 5, false},
        {"more keys than the window shows", 240, false},
        {"folder keys", 7, true},
        {"more keys than the sizing measures", 90, false, 30},
        {"more folder keys than the sizing measures", 90, true, 30},
    };
    // Each listing gets a user id of its own, from me + 1001 on, so no listing mixes with an
    // earlier one or with the suite's own keys.
    std::int32_t userId = me + 1000;
    for (const Listing &listing : listings) {
        SCOPED_TRACE(listing.name);
        ++userId;
        seedListing(*peer, userId, listing.keys, listing.folders);
        const auto windows = listedWindows(userId, listing.folders, listing.precision);
        const std::unique_ptr<KeysView> &refreshed = windows.first;
        const std::unique_ptr<KeysView> &reference = windows.second;
        // The windows come back as their common base KeysView, so the panes are reached through
        // the central widget.
        auto *referencePane = qobject_cast<QTreeWidget *>(reference->centralWidget());
        auto *refreshedPane = qobject_cast<QTreeWidget *>(refreshed->centralWidget());
        ASSERT_NE(referencePane, nullptr);
        ASSERT_NE(refreshedPane, nullptr);
        // Adding keys singly leaves the flags as the items got them, so the final ones are set
        // here: key rows can be selected, and the nodes and leaves under them are only enabled.
        // The iterator visits collapsed items too.
        for (QTreeWidgetItemIterator it(referencePane); *it != nullptr; ++it)
            (*it)->setFlags((*it)->parent() == nullptr ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                       : Qt::ItemIsEnabled);
        // Comparing the panes alone would not notice that both lacked the same rows, so the count
        // is checked against the number seeded.
        ASSERT_EQ(refreshedPane->topLevelItemCount(), listing.keys);
        EXPECT_TRUE(testsupport::sameState(paneState(refreshedPane), paneState(referencePane)));

        QSet<qint64> icons;
        // Copies of one QIcon share a cache key, so a set of these keys counts how many different
        // icons were made.
        for (int row = 0; row < refreshedPane->topLevelItemCount(); ++row)
            icons.insert(refreshedPane->topLevelItem(row)->icon(0).cacheKey());
        // At most one rather than exactly one, because the empty listing has no icon at all.
        EXPECT_LE(icons.size(), 1);
    }
}

// The views open and close their nodes in one batch and end as the nodes opened and closed one at
// a time do, each change sizing the columns as when the user opens or closes a node.
TEST_F(KeysWindowsTest, ViewsEndAsTheirNodesOpenedOneAtATimeDo)
{
    struct Node
    {
        int column;
        int code;
    };
    const struct
    {
        const char *name;
        bool folders;
        // The folder pane has no revision column, so its days and months stand in column 2 instead
        // of 3. It has two permission leaves (3 and 4) instead of eight, so its days node is 5
        // rather than 15. Months follow the seven day leaves in both kinds: 15 + 8 = 23 and 5 + 8
        // = 13.
        Node permissions, days, months;
    } kinds[] = {
        {"document keys", false, {0, 2}, {3, 15}, {3, 23}},
        {"folder keys", true, {0, 2}, {2, 5}, {2, 13}},
    };
    using View = void (KeysPaneTreeWidget::*)(bool);
    std::int32_t userId = me + 2000;
    for (const auto &kind : kinds) {
        // The steps build on each other: nodes are opened while others are open, a view already
        // off is switched off again, which must change nothing, and the last step closes the last
        // open kind of node.
        const struct
        {
            const char *name;
            View view;
            Node node;
            bool on;
        } steps[] = {
            {"permissions on", &KeysPaneTreeWidget::viewPermissionsToggled, kind.permissions, true},
            {"days on", &KeysPaneTreeWidget::viewDaysToggled, kind.days, true},
            {"permissions off", &KeysPaneTreeWidget::viewPermissionsToggled, kind.permissions,
             false},
            {"permissions off again", &KeysPaneTreeWidget::viewPermissionsToggled, kind.permissions,
             false},
            {"months on", &KeysPaneTreeWidget::viewMonthsToggled, kind.months, true},
            {"days off", &KeysPaneTreeWidget::viewDaysToggled, kind.days, false},
            {"months off", &KeysPaneTreeWidget::viewMonthsToggled, kind.months, false},
        };
        // 0 leaves the header's own precision in place; 40 is less than the 70 rows, so the sizing
        // sees only part of them.
        for (const int precision : {0, 40}) {
            SCOPED_TRACE(std::string(kind.name) + ", precision " + std::to_string(precision));
            ++userId;
            seedListing(*peer, userId, 70, kind.folders);
            const auto windows = listedWindows(userId, kind.folders, precision);
            // The batch side needs the KeysPaneTreeWidget type for its view slots; the other is
            // driven node by node from outside and is used as a plain tree.
            auto *batch = qobject_cast<KeysPaneTreeWidget *>(windows.first->centralWidget());
            auto *oneByOne = qobject_cast<QTreeWidget *>(windows.second->centralWidget());
            ASSERT_NE(batch, nullptr);
            ASSERT_NE(oneByOne, nullptr);
            ASSERT_EQ(batch->topLevelItemCount(), 70);
            // Row 35 lies in the middle of the 70, so rows are out of view above and below, and a
            // change of scroll position shows in the comparison.
            for (QTreeWidget *pane : {static_cast<QTreeWidget *>(batch), oneByOne})
                pane->scrollToItem(pane->topLevelItem(35));
            // Fatal, because panes that differ before the first step would make each later
            // comparison fail for a reason that is not the step's.
            ASSERT_TRUE(testsupport::sameState(paneState(batch), paneState(oneByOne)));
            for (const auto &step : steps) {
                SCOPED_TRACE(step.name);
                (batch->*step.view)(step.on);
                // The reference: nodes are found by the code in role 257 and opened or closed
                // singly.
                testsupport::toggleOneNodeAtATime(*oneByOne, step.node.column, 257, step.node.code,
                                                  step.on);
                // Compared after every step and not just at the end, since a later step could
                // cover up a difference.
                EXPECT_TRUE(testsupport::sameState(paneState(batch), paneState(oneByOne)));
            }
        }
    }
}

// The action switches one kind of node on all rows, leaves the other kinds alone, and opens the
// key's row as well, because a node open inside a closed row would not be seen.
TEST_F(KeysWindowsTest, ViewTogglesExpandTheirNodes)
{
    DocumentKeysView window;
    DocumentKeysPaneTreeWidget *pane = window.pane();
    window.viewDaysAction()->trigger();
    // Permissions, days and months.
    for (int row = 0; row < pane->topLevelItemCount(); ++row)
        ASSERT_EQ(pane->topLevelItem(row)->childCount(), 3) << "row " << row;
    // This runs only after the loop above has found three children on every row, since child()
    // gives null past the end and the checks here dereference it.
    for (int row = 0; row < pane->topLevelItemCount(); ++row) {
        QTreeWidgetItem *key = pane->topLevelItem(row);
        EXPECT_TRUE(key->isExpanded());
        EXPECT_FALSE(key->child(0)->isExpanded());
        EXPECT_TRUE(key->child(1)->isExpanded());
        EXPECT_FALSE(key->child(2)->isExpanded());
    }
    window.viewPermissionsAction()->trigger();
    window.viewDaysAction()->trigger(); // off
    for (int row = 0; row < pane->topLevelItemCount(); ++row) {
        QTreeWidgetItem *key = pane->topLevelItem(row);
        // Switching days off closes the days nodes but leaves the rows open, as the permissions
        // nodes inside them are still open.
        EXPECT_TRUE(key->isExpanded());
        EXPECT_TRUE(key->child(0)->isExpanded());
        EXPECT_FALSE(key->child(1)->isExpanded());
    }
    // A refresh starts afresh: the rows come back closed and the permissions action is unchecked,
    // so the menu does not claim a view that the new rows do not show.
    window.refresh();
    EXPECT_FALSE(window.viewPermissionsAction()->isChecked());
    for (QTreeWidgetItemIterator it(pane); *it != nullptr; ++it)
        EXPECT_FALSE((*it)->isExpanded());
}

TEST_F(KeysWindowsTest, AFailedRefreshIsSaidUntilOneSucceeds)
{
    DocumentKeysView window;
    struct Case
    {
        const char *name;
        PeerBehaviour behaviour;
        bool said;
    };
    // The notice depends on the kind of failure. A cut connection, a reply that does not parse and
    // the status pair 5, 1 are failed reads. The pair 86, 0 with an empty payload means there is
    // nothing to list, so the list is empty and the status bar stays quiet.
    const Case cases[] = {{"no reply", PeerBehaviour().cutAfter(0), true},
                          {"unparsable", PeerBehaviour().payload(std::string("\x0a\xff", 2)), true},
                          {"error pair", PeerBehaviour().status(5, 1).payload(std::string()), true},
                          {"no data", PeerBehaviour().status(86, 0).payload(std::string()), false}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The behaviour lasts for one exchange, so the first refresh meets the failure and the
        // second gets the ordinary reply, without a reset between them.
        peer->setBehaviour(PeerBehaviour(row.behaviour).count(1));
        window.refresh();
        // A failed read leaves the list empty rather than keeping the rows of the refresh before.
        EXPECT_EQ(window.pane()->topLevelItemCount(), 0);
        EXPECT_EQ(window.readFailureNotice(),
                  row.said ? QStringLiteral("The keys could not be read from the server.") : QString());
        window.refresh();
        // One good read brings the rows back and also clears the notice.
        EXPECT_EQ(window.pane()->topLevelItemCount(), 2);
        EXPECT_TRUE(window.readFailureNotice().isEmpty());
    }
}

// Each case takes one key through the open check: the conditions first, then the keypad when the
// key has a verifier, and last the request on the bus. Any refusal or cancelling on the way must
// leave the bus empty.
TEST_F(KeysWindowsTest, OpenChecksTheKeyThenAsksTheBus)
{
    // A verifier is made in two steps, the passcode hashed first and the verifier made from that
    // digest, so the cases hold a real one for 1234.
    const std::string digest = Cryptographer::instance().hashSecret("1234");
    const std::string verifier = Cryptographer::instance().makeVerifier(digest);
    struct Case
    {
        const char *name;
        int active;
        int permissions;
        std::string verifier;
        // One entry for each modal the case should bring up, in the order they appear.
        std::vector<std::function<void(ModalAnswerer &)>> answers;
        QString boxText;
        bool sent;
    };
    // Gives back a function that queues the answer once an answerer exists. The digits are kept as
    // a pointer, which is sound only because the callers pass string literals.
    const auto keypad = [](const char *digits, bool accept) {
        return [digits, accept](ModalAnswerer &answerer) {
            answerer.answer([digits, accept](QWidget *modal) {
                auto *dialog = qobject_cast<PasscodeDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                for (const char *digit = digits; *digit != '\0'; ++digit)
                    dialog->enterPasscodeDigit(QLatin1Char(*digit));
                if (accept)
                    dialog->passcode10ButtonClicked(false); // Enter
                else
                    dialog->reject();
            });
        };
    };
    const auto box = [](ModalAnswerer &answerer) { answerer.answerMessageBox(QMessageBox::Ok); };
    // An inactive key or one without the view bit (permissions 2 is bit 1 alone) is refused before
    // any keypad. A wrong passcode and a verifier that cannot be read end alike, with
    // IncorrectPassword: a malformed verifier must refuse even the digits 1234, never let the key
    // open.
    const std::vector<Case> cases = {
        {"inactive", 0, viewPermission, "", {box}, "ConditionKeyNotActive", false},
        {"no view permission", allMonthsAndDays, 2, "", {box}, "ConditionKeyViewPermissionDenied",
         false},
        {"open key", allMonthsAndDays, viewPermission, "", {}, "", true},
        {"passcode cancelled", allMonthsAndDays, viewPermission, verifier, {keypad("1234", false)},
         "", false},
        {"wrong passcode", allMonthsAndDays, viewPermission, verifier, {keypad("9999", true), box},
         "IncorrectPassword", false},
        {"right passcode", allMonthsAndDays, viewPermission, verifier, {keypad("1234", true)}, "",
         true},
        {"malformed verifier", allMonthsAndDays, viewPermission, "XYZ", {keypad("1234", true), box},
         "IncorrectPassword", false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        DocumentKeysView window;
        DocumentKeysPaneTreeWidget *pane = window.pane();
        // Without this the rows from the window's own refresh would come first, and row 0 would
        // not be the key under test.
        pane->clear();
        yvex::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(42);
        key.mutable_document_key_security_descriptor()->set_active(row.active);
        key.mutable_document_key_security_descriptor()->set_permissions(row.permissions);
        key.mutable_document_key_security_descriptor()->set_expiration_date(neverExpires);
        // With no verifier the field stays unset, not set to an empty text, and the open asks for
        // no passcode.
        if (!row.verifier.empty())
            key.mutable_document_key_security_descriptor()->set_password(row.verifier);
        pane->addDocumentKey(key);
        // A child row as current item opens its key.
        QTreeWidgetItem *april = testsupport::treeItem(*pane, {0, 2, 4});
        ASSERT_NE(april, nullptr);
        pane->setCurrentItem(april);
        // Connected after the window's construction, so only what the open sends is recorded.
        BusRecorder bus(&window);
        ModalAnswerer answerer;
        // The answers must be queued before the trigger, which returns only when the last modal
        // has closed.
        for (const auto &answer : row.answers)
            answer(answerer);
        window.openAction()->trigger();
        // Together these two say that the modals were exactly the expected ones: none came
        // unforeseen and no queued answer was left over.
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_EQ(answerer.pending(), 0u);
        if (!row.boxText.isEmpty()) {
            ASSERT_FALSE(answerer.messageBoxes().empty());
            // The box is expected to show the translation of the key in the "Linguist" context;
            // translate() returns the key itself when no translation is loaded.
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      QCoreApplication::translate("Linguist", row.boxText.toLatin1().constData()));
        }
        // Fatal, because the checks below read the first request.
        ASSERT_EQ(bus.requests.size(), row.sent ? 1u : 0u);
        if (row.sent) {
            EXPECT_EQ(bus.requests[0].major, 36);
            EXPECT_EQ(bus.requests[0].minor, -35);
            yvex::data::SelectDocumentKeyRequest request;
            // The message type is the one the listing uses; minor code -35 and the document id
            // make it an open.
            ASSERT_TRUE(request.ParseFromString(bus.requests[0].bytes));
            EXPECT_EQ(request.document_key_user_id(), me);
            EXPECT_EQ(request.document_key_document_id(), 42);
        }
    }

    // No current item: nothing. A key without a document: document id 0.
    DocumentKeysView window;
    window.pane()->clear();
    BusRecorder bus(&window);
    window.openDocument();
    EXPECT_TRUE(bus.requests.empty());
    yvex::data::DocumentKey bare;
    // The descriptor passes every condition, so the missing document is the only thing out of the
    // ordinary.
    bare.mutable_document_key_security_descriptor()->set_active(allMonthsAndDays);
    bare.mutable_document_key_security_descriptor()->set_permissions(viewPermission);
    bare.mutable_document_key_security_descriptor()->set_expiration_date(neverExpires);
    window.pane()->addDocumentKey(bare);
    window.pane()->setCurrentItem(window.pane()->topLevelItem(0));
    window.openDocument();
    ASSERT_EQ(bus.requests.size(), 1u);
    yvex::data::SelectDocumentKeyRequest request;
    ASSERT_TRUE(request.ParseFromString(bus.requests[0].bytes));
    // The id is written even when it is 0, so the field is present, unlike in the listing request,
    // which leaves it out.
    EXPECT_TRUE(request.has_document_key_document_id());
    EXPECT_EQ(request.document_key_document_id(), 0);
}

// One key per refusing flag, on a fixed clock (Wednesday 2024-06-12 12:00 UTC): the first flag's
// text under "AccessDenied" and nothing sent; a key whose only flag is an expired session opens.
TEST_F(KeysWindowsTest, EachRefusingFlagIsToldAndAnExpiredSessionAlonePasses)
{
    // The zone table has to be loaded before a key with a region can have its hours judged in
    // local time.
    ASSERT_TRUE(loadTimeZoneTable(QStringLiteral(":resources/resource.tmz")));
    // The clock is shared by the whole process, so it stays fixed until the end of this test puts
    // it back.
    UtcClock::setSource([] {
        return boost::posix_time::ptime(boost::gregorian::date(2024, 6, 12),
                                        boost::posix_time::hours(12));
    });
    // Two hours, or 7200 seconds, before the fixed clock, so a session duration of 60 seconds has
    // long run out.
    network::ServerTransaction::setSessionCreationDate("2024-06-12 10:00:00");
    // Together with bit 0 these two masks make 0xFFFFF, so a case can leave out the months or the
    // days and keep all the rest.
    constexpr int months = 0x1FFE;        // bits 1 to 12
    constexpr int days = 0xFE000;         // bits 13 to 19
    struct Case
    {
        const char *name;
        int active;
        std::function<void(yvex::data::SecurityDescriptor &)> more;
        const char *refusal; // null: it opens
    };
    // At the fixed time the month is bit 6 and the weekday bit 16, counting from Sunday at 13, so
    // bit 1 alone and bit 13 alone both miss. London is an hour ahead of UTC in June, so it is
    // 13:00 there, outside 01:00 to 02:00.
    const std::vector<Case> cases = {
        {"January only", 1 | (1 << 1) | days, nullptr, "ConditionKeyNotActiveMonth"},
        {"Sunday only", 1 | months | (1 << 13), nullptr, "ConditionKeyNotActiveDay"},
        {"hours elsewhere", 1 | months | days,
         [](yvex::data::SecurityDescriptor &d) {
             d.set_active_region("Europe/London");
             d.set_active_from("01:00:00");
             d.set_active_to("02:00:00");
         },
         "ConditionKeyNotActiveNow"},
        {"expired", 1 | months | days,
         [](yvex::data::SecurityDescriptor &d) { d.set_expiration_date("2020-01-01 00:00:00"); },
         "ConditionKeyHasExpiredDate"},
        {"session run out only", 1 | months | days,
         [](yvex::data::SecurityDescriptor &d) { d.set_session_duration(60); }, nullptr},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        DocumentKeysView window;
        window.pane()->clear();
        yvex::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(5);
        auto *descriptor = key.mutable_document_key_security_descriptor();
        descriptor->set_active(row.active);
        descriptor->set_permissions(viewPermission);
        // Set before the case's own changes, so that the expired case can overwrite it.
        descriptor->set_expiration_date(neverExpires);
        // An empty std::function throws when called, so the cases that only change the bits skip
        // this step.
        if (row.more)
            row.more(*descriptor);
        window.pane()->addDocumentKey(key);
        window.pane()->setCurrentItem(window.pane()->topLevelItem(0));
        BusRecorder bus(&window);
        ModalAnswerer answerer;
        if (row.refusal != nullptr)
            answerer.answerMessageBox(QMessageBox::Ok);
        window.openDocument();
        EXPECT_TRUE(answerer.unexpected().empty());
        if (row.refusal != nullptr) {
            // Exactly one box: a refused open tells one reason and asks nothing further.
            ASSERT_EQ(answerer.messageBoxes().size(), 1u);
            EXPECT_EQ(answerer.messageBoxes()[0].title,
                      QCoreApplication::translate("Linguist", "AccessDenied"));
            EXPECT_EQ(answerer.messageBoxes()[0].text,
                      QCoreApplication::translate("Linguist", row.refusal));
            EXPECT_TRUE(bus.requests.empty());
        } else {
            EXPECT_EQ(bus.requests.size(), 1u);
        }
    }
    // Later tests in the process must not run on this test's clock or session date.
    UtcClock::setSource(nullptr);
    network::ServerTransaction::setSessionCreationDate("");
}

// A window deleted while its keypad asks for the key's passcode sends nothing: no request of the
// open reaches the server, on the program's bus or by any other road. Left open, the same window
// sends the open on the bus once the passcode is entered, and the server receives it.
TEST_F(KeysWindowsTest, AWindowClosedDuringTheKeypadSendsNothing)
{
    // Its connection to the window carries the window's requests on to the server, which a window
    // made alone, as in the other tests, does not have.
    ApplicationComponent application;
    const struct
    {
        const char *name;
        bool deleted;
        testsupport::RequestCodes received; // what the server saw
    } roads[] = {
        {"the passcode entered", false, {{36, -35}}},
        {"deleted during the keypad", true, {}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        // A plain pointer, because in one of the roads the window is deleted in the middle of its
        // own openDocument() call.
        auto *window = new DocumentKeysView;
        application.connectAbstractViewWindow(window);
        yvex::data::DocumentKey key;
        key.mutable_document_key_security_descriptor()->set_active(allMonthsAndDays);
        key.mutable_document_key_security_descriptor()->set_permissions(viewPermission);
        key.mutable_document_key_security_descriptor()->set_expiration_date(neverExpires);
        // A one-digit passcode, so the handler below enters a single digit before Enter.
        key.mutable_document_key_security_descriptor()->set_password(
            Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("1")));
        window->pane()->clear();
        window->pane()->addDocumentKey(key);
        window->pane()->setCurrentItem(window->pane()->topLevelItem(0));
        // Becomes null when the window is deleted, which lets the test see the deletion and keeps
        // the cleanup at the end of the loop from deleting twice.
        QPointer<DocumentKeysView> alive(window);
        ModalAnswerer answerer;
        answerer.answer([&alive, &road](QWidget *modal) {
            auto *dialog = qobject_cast<PasscodeDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << "the keypad is not what asks";
            if (road.deleted) {
                // openDocument() is still on the call stack, waiting for the keypad. When it
                // resumes its window is gone, so it must touch no member and send nothing.
                delete alive.data();
                return;
            }
            dialog->enterPasscodeDigit(QLatin1Char('1'));
            dialog->passcode10ButtonClicked(false); // Enter
        });
        peer->clearReceived(); // the window's own refresh went before
        window->openDocument();
        // Shows that the handler took the intended road, since an empty list of requests would
        // otherwise say little.
        EXPECT_EQ(alive.isNull(), road.deleted);
        EXPECT_EQ(answerer.pending(), 0u);
        // A request on its way by a slower road has arrived once what was set going has run.
        testsupport::settle();
        EXPECT_EQ(testsupport::receivedCodes(*peer), road.received);
        // Does nothing when the window is already gone, since the pointer is then null.
        delete alive.data();
    }
    // The console made along with the application component would otherwise remain among the
    // top-level windows that a later test searches.
    testsupport::deleteTopLevelWindows<ConsoleView>();
}

// Unlike the document window, this one does not judge the key: no modal is answered here, and the
// inactive key's request still goes out.
TEST_F(KeysWindowsTest, TheFolderWindowListsItsKeysAndOpensWhateverTheirState)
{
    FolderKeysView window;
    const auto asked = exchanges();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].majorOpcode, 39);
    EXPECT_EQ(asked[0].minorOpcode, -28);
    yvex::data::SelectFolderKeyRequest request;
    ASSERT_TRUE(request.ParseFromString(asked[0].payload));
    EXPECT_EQ(request.folder_key_user_id(), me);

    FolderKeysPaneTreeWidget *pane = window.pane();
    ASSERT_EQ(pane->topLevelItemCount(), 1);
    // One fewer than the document pane, which also has the revision column; the active box
    // therefore stands in column 2.
    EXPECT_EQ(pane->columnCount(), 7);
    QTreeWidgetItem *key = pane->topLevelItem(0);
    EXPECT_EQ(key->text(1), QStringLiteral("Shared"));
    EXPECT_EQ(key->data(2, 257).toInt(), 1);
    EXPECT_EQ(key->checkState(2), Qt::Unchecked);
    ASSERT_EQ(key->childCount(), 3);
    // A folder key shows two permission leaves, with codes 3 and 4; the second reads bit 6, which
    // 0x41 sets.
    ASSERT_EQ(key->child(0)->childCount(), 2);
    EXPECT_EQ(key->child(0)->child(1)->checkState(0), Qt::Checked); // Search, bit 6
    // The codes run on from the permission leaves: days is 5 with leaves 6 to 12, and months is 13
    // with leaves 14 to 25. December is the twelfth leaf, 14 + 11 = 25.
    EXPECT_EQ(key->child(1)->data(2, 257).toInt(), 5);
    EXPECT_EQ(key->child(2)->data(2, 257).toInt(), 13);
    QTreeWidgetItem *december = testsupport::treeItem(key, {2, 11});
    ASSERT_NE(december, nullptr);
    EXPECT_EQ(december->data(2, 257).toInt(), 25);

    pane->setCurrentItem(key);
    BusRecorder bus(&window);
    window.openAction()->trigger(); // the key is inactive: the browser checks it, not this window
    ASSERT_EQ(bus.requests.size(), 1u);
    // The codes are not of the listing's family (39), and the message carries whole folder keys
    // rather than ids.
    EXPECT_EQ(bus.requests[0].major, -26);
    EXPECT_EQ(bus.requests[0].minor, -36);
    yvex::data::OpenFolderKeyRequest open;
    ASSERT_TRUE(open.ParseFromString(bus.requests[0].bytes));
    ASSERT_EQ(open.folder_key_size(), 1);
    EXPECT_EQ(open.folder_key(0).folder_key_folder().folder_id(), 7);
}

// A key of the user's, or its document or folder, that any window learned gone (gonerecords: a
// read before a write found it gone) leaves the list; the other keys stay, and a record of the
// other kind with the same id takes nothing.
TEST_F(KeysWindowsTest, AKeyOrItsObjectLearnedGoneLeavesTheList)
{
    // The names stand in column 1 in both panes, and sorting keeps the comparison free of row
    // order.
    const auto names = [](const QTreeWidget &pane) {
        QStringList found;
        for (int index = 0; index < pane.topLevelItemCount(); ++index)
            found << pane.topLevelItem(index)->text(1);
        found.sort();
        return found;
    };
    DocumentKeysView documents;
    FolderKeysView folders;
    ASSERT_EQ(names(*documents.pane()), (QStringList{"Budget", "Plan"}));
    ASSERT_EQ(names(*folders.pane()), QStringList{"Shared"});

    // Neither may take a row: folder 11 shares its number with the document Budget but is another
    // kind of record, and no listed key goes with 99.
    gonerecords::tell<yvex::data::Folder>(11);
    gonerecords::tell<yvex::data::DocumentKey>(99);
    EXPECT_EQ(names(*documents.pane()), (QStringList{"Budget", "Plan"}));
    // A key is told gone by the id of its document, 11 here, for the signed-in user.
    gonerecords::tell<yvex::data::DocumentKey>(11);
    EXPECT_EQ(names(*documents.pane()), QStringList{"Plan"});
    gonerecords::tell<yvex::data::Document>(12);
    EXPECT_EQ(names(*documents.pane()), QStringList{});

    // The same check the other way round: document 7 shares its number with the folder Shared.
    gonerecords::tell<yvex::data::Document>(7);
    EXPECT_EQ(names(*folders.pane()), QStringList{"Shared"});
    gonerecords::tell<yvex::data::Folder>(7);
    EXPECT_EQ(names(*folders.pane()), QStringList{});
    // The server still holds the key, so a refresh lists it again and the same row can be used to
    // try the key's own kind of record.
    folders.refresh();
    ASSERT_EQ(names(*folders.pane()), QStringList{"Shared"});
    gonerecords::tell<yvex::data::FolderKey>(7);
    EXPECT_EQ(names(*folders.pane()), QStringList{});
}

// The same command given twice must give two windows, not bring the first one forward.
TEST_F(KeysWindowsTest, TheManagersOpenANewWindowForEveryRequest)
{
    // Constructing this puts a console among the top-level windows, which is where the loop below
    // finds it.
    ApplicationComponent application;
    ConsoleView *console = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ConsoleView *>(widget))
            console = found;
    ASSERT_NE(console, nullptr);
    console->newDocumentKeys();
    console->newDocumentKeys();
    console->newFolderKeys();
    int documentWindows = 0;
    int folderWindows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only windows on the screen count, so the managers must show what they make, not just
        // construct it.
        if (qobject_cast<DocumentKeysView *>(widget) != nullptr && widget->isVisible())
            ++documentWindows;
        if (qobject_cast<FolderKeysView *>(widget) != nullptr && widget->isVisible())
            ++folderWindows;
    }
    EXPECT_EQ(documentWindows, 2);
    EXPECT_EQ(folderWindows, 1);
    // Collected before anything is deleted, and as guarded pointers: if deleting one window takes
    // another with it, that entry turns null and its delete does nothing.
    QList<QPointer<QWidget>> windows;
    // Windows that were never shown are collected too, and the console with them, so nothing made
    // here is left for another test to find.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<KeysView *>(widget) != nullptr || widget == console)
            windows.append(widget);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

} // namespace
