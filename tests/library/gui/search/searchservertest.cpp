// The search dialogs and selection widgets against the loopback test server over real TLS,
// logged on: what the result tables and lists show and return, what the server was asked, and
// failed reads told once per action (the no-data answer told not at all).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "library/common/registry.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/network/servertransaction.h"
#include "schema/recordmetatypes.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/viewstate.h"

using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;

namespace {

// Registered while the globals are initialised, before the tests run. Google Test takes ownership
// of the environment, so it must not be deleted here; the constant exists to give the registration
// call a place at namespace scope.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// The signed-in user's record names this id as user_folder_id, and the folder tree and two of the
// seeded documents hang from it.
constexpr std::int32_t home = 3;
// The one text that the failure tests expect, whichever request code failed.
const QString failedRead = QStringLiteral("The list could not be read from the server.");

// Builds a row of the documents table. A null date leaves its key out altogether instead of
// sending an empty text, which gives a record without that field.
QJsonObject document(int id, int folder, const char *name, const char *created,
                     const char *modified)
{
    QJsonObject row{{"document_id", id}, {"document_folder_id", folder}, {"document_name", name}};
    if (created != nullptr)
        row.insert("document_creation_date", created);
    if (modified != nullptr)
        row.insert("document_modification_date", modified);
    return row;
}

// The keys are those of a user record, so the object can be nested as a message's sender.
QJsonObject person(int id, const char *first, const char *last)
{
    return QJsonObject{{"user_id", id}, {"user_first_name", first}, {"user_last_name", last}};
}

// Sign-in and the basic rows are set up once for the suite, while behaviour and received requests
// are reset before each test. The signed-in user is Ada, whose id the tests read as "me"; the
// other three users serve as group members and as exclusions.
class SearchServerTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The first entry is the account that the suite signs in with, and the one that has a home
        // folder. Order matters, as ids are looked up by index below.
        std::vector<testsupport::PeerUser> users{{"ada", "secret", "",
                                                  QJsonObject{{"user_first_name", "Ada"},
                                                              {"user_last_name", "Lovelace"},
                                                              {"user_folder_id", home}}}};
        for (const auto &[name, first, last] :
             std::vector<std::tuple<const char *, const char *, const char *>>{
                 {"bo", "Bo", "Berg"}, {"cy", "Cy", "Cruz"}, {"di", "Di", "Dahl"}})
            users.push_back({name, "pw", "",
                             QJsonObject{{"user_first_name", first}, {"user_last_name", last}}});
        signIn(users);
        // Starts at 1 to leave out Ada, so others[0] is Bo, others[1] is Cy and others[2] is Di.
        // The tests rely on these positions.
        for (std::size_t index = 1; index < users.size(); ++index)
            others.push_back(userId(index));
        // Reports (12) and Drafts (13) lie directly in the home folder, and Old (14) lies in
        // Reports. So home lists two subfolders, Reports one, and Drafts and Old none.
        peer->seed("folders", QJsonArray{QJsonObject{{"folder_id", 12}, {"folder_name", "Reports"},
                                                     {"folder_parent_id", home}},
                                         QJsonObject{{"folder_id", 13}, {"folder_name", "Drafts"},
                                                     {"folder_parent_id", home}},
                                         QJsonObject{{"folder_id", 14}, {"folder_name", "Old"},
                                                     {"folder_parent_id", 12}}});
        // Home and Reports hold two documents each; Drafts and Old are left empty. Expected counts
        // such as two rows for a home search come from here.
        peer->seed("documents",
                   QJsonArray{document(101, home, "Budget", "2024-03-05 14:07:09",
                                       "2024-03-06 10:00:00"),
                              document(102, home, "Agenda", "2024-02-01 08:00:00",
                                       "2024-02-02 09:00:00"),
                              document(103, 12, "Report Q1", "2024-04-01 12:00:00",
                                       "2024-04-02 12:00:00"),
                              document(104, 12, "Report Q2", "2024-07-01 12:00:00",
                                       "2024-07-02 12:00:00")});
    }
    void SetUp() override
    {
        // A failure armed by an earlier test and not used up would hit the first read of the next
        // one, and old requests would spoil the checks that exactly one was sent.
        peer->resetBehaviour();
        peer->clearReceived();
    }

    // The requests of one code the peer decrypted, parsed.
    template <class Request>
    static std::vector<Request> requests(int code)
    {
        // Starts as false, so the check below fails unless the helper reports that the requests
        // were parsed. It is an EXPECT because Google Test's ASSERT macros cannot be used in a
        // function that returns a value.
        bool parsed = false;
        std::vector<Request> found = testsupport::receivedRequests<Request>(*peer, code, {}, &parsed);
        EXPECT_TRUE(parsed);
        return found;
    }

    // The failure that FailedReadsAreToldOnce is going through. It is a member so that a step that
    // makes two reads can arm the same failure again with a count of two.
    PeerBehaviour currentFailure;
    // The ids of Bo, Cy and Di, in that order, filled when the suite is set up.
    static std::vector<std::int32_t> others;
};
std::vector<std::int32_t> SearchServerTest::others;

// A row that is sorted while its cells are still being set would end up with cells of two
// documents. The test compares every cell with the record the row itself carries, then checks
// sorting, picking and the request that was sent.
TEST_F(SearchServerTest, DocumentResultsKeepEachRowWhole)
{
    yvex::data::Folder homeFolder;
    homeFolder.set_folder_id(home);
    // The title has to say 'Home Folder' for the user's own folder, whatever name the record
    // holds, so the record is given a name that must not show up.
    homeFolder.set_folder_name("ignored");
    FolderDocumentSearchDialog dialog(homeFolder, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Home Folder'"));
    dialog.searchButton()->click();
    QTableWidget *results = dialog.resultTable();
    ASSERT_EQ(results->rowCount(), 2);
    // The cells are dereferenced below, so a missing one has to end the test here.
    for (int row = 0; row < results->rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            ASSERT_NE(results->item(row, column), nullptr) << row << ", " << column;
    // Sorted by name, last first; every row's cells come from one document.
    EXPECT_EQ(results->item(0, 0)->text(), QStringLiteral("Budget"));
    // The record is stored with the first cell. Comparing the other cells of the row with it shows
    // a mix-up wherever the sort has placed the row.
    for (int row = 0; row < results->rowCount(); ++row) {
        const auto record =
            qvariant_cast<yvex::data::Document>(results->item(row, 0)->data(itemtype::DocumentRecordRole));
        EXPECT_EQ(results->item(row, 0)->text().toStdString(), record.document_name());
        // The table shows local time, so the expected text is computed from the record with the
        // same helpers; a fixed text would hold in one time zone only.
        EXPECT_EQ(results->item(row, 1)->text().toStdString(),
                  formatLocalTimestampSeconds(parseTimestamp(record.document_creation_date())));
        EXPECT_EQ(results->item(row, 2)->text().toStdString(),
                  formatLocalTimestampSeconds(parseTimestamp(record.document_modification_date())));
    }
    // By creation date Agenda (2024-02-01) comes before Budget (2024-03-05), the reverse of the
    // order the search left.
    results->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(results->item(0, 0)->text(), QStringLiteral("Agenda"));
    // The second call has to add to the selection and not replace it: two documents are expected
    // back.
    results->selectRow(0);
    results->selectRow(1);
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    const yvex::data::Documents picked = dialog.selectedDocuments();
    ASSERT_EQ(picked.document_size(), 2);
    // Compared as a set, since the order in which picked documents are returned is not part of the
    // check.
    std::set<int> ids{picked.document(0).document_id(), picked.document(1).document_id()};
    EXPECT_EQ(ids, (std::set<int>{101, 102}));

    // 37 is the code under which document requests are sent. One click must give one request, for
    // the searched folder.
    const auto sent = requests<yvex::data::SelectDocumentRequest>(37);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].document_folder_id(), home);
}

TEST_F(SearchServerTest, DocumentKeyResults)
{
    // Builds a key of the signed-in user for a document in folder 21. A null modification date
    // leaves the field out, and properties is 0 or 1 in the rows below.
    const auto key = [](int id, const char *name, const char *modified, int properties) {
        QJsonObject documentRecord{{"document_id", id},
                                   {"document_name", name},
                                   {"document_creation_date", "2024-03-05 14:07:09"}};
        if (modified != nullptr)
            documentRecord.insert("document_modification_date", modified);
        return QJsonObject{{"document_key_document", documentRecord},
                           {"document_key_user", QJsonObject{{"user_id", me}}},
                           {"document_key_properties", properties},
                           {"document_folder_id", 21}};
    };
    // Each row differs in one point: "Undated" lacks the modification date, and "New" has
    // properties 1. The first leads to a blank row, the second to a bold name.
    peer->seed("document_keys", QJsonArray{key(201, "Seen", "2024-03-06 10:00:00", 0),
                                           key(202, "Undated", nullptr, 0),
                                           key(203, "New", "2024-03-06 10:00:00", 1)});
    yvex::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(21);
    folderKey.mutable_folder_key_folder()->set_folder_name("Shared");
    FolderKeyDocumentSearchDialog dialog(folderKey, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Shared'"));
    dialog.searchButton()->click();
    QTableWidget *results = dialog.resultTable();
    ASSERT_EQ(results->rowCount(), 3);
    // The key without a modification date still takes a row, but that row has no items at all. So
    // item() may return null here and is counted, not treated as an error.
    int blank = 0;
    for (int row = 0; row < results->rowCount(); ++row) {
        const QTableWidgetItem *name = results->item(row, 0);
        if (name == nullptr) {
            ++blank;
            continue;
        }
        // The comparison works both ways: "New" has to be bold, and "Seen" must not be.
        EXPECT_EQ(name->font().weight() == QFont::Bold, name->text() == QStringLiteral("New"));
    }
    EXPECT_EQ(blank, 1);
    results->selectAll();
    const yvex::data::DocumentKeys picked = dialog.selectedDocumentKeys();
    EXPECT_EQ(picked.document_key_size(), 2); // the blank row returns nothing
    const auto sent = requests<yvex::data::SelectDocumentKeyRequest>(36);
    ASSERT_EQ(sent.size(), 1u);
    // A search through a folder key is bound to both the user who holds the keys and the folder,
    // so both ids are checked.
    EXPECT_EQ(sent[0].document_key_user_id(), me);
    EXPECT_EQ(sent[0].document_folder_id(), 21);
}

TEST_F(SearchServerTest, MessageResultsFromBothAnswers)
{
    // Without a sender the whole nested object is left out, not just its names.
    const auto message = [](int id, const char *subject, bool withSender) {
        QJsonObject row{{"message_id", id},
                        {"message_user_id", me},
                        {"message_folder_id", 4},
                        {"message_subject", subject},
                        {"message_creation_date", "2024-03-05 14:07:09"}};
        if (withSender)
            row.insert("message_sender", person(77, "Eve", "Evans"));
        return row;
    };
    // Two messages of the user's own plus the three received ones built below give the five rows
    // expected.
    peer->seed("messages", QJsonArray{message(1, "Own one", true), message(2, "Own two", false)});
    QJsonArray received;
    for (int id = 3; id <= 5; ++id) {
        QJsonObject row = message(id, "Received", true);
        // A received copy has a folder and a user of its own, apart from those of the message.
        // These two fields are what place it in folder 4 for the signed-in user.
        row.insert("message_user_message_folder_id", 4);
        row.insert("message_user_user_id", me);
        received.append(row);
    }
    peer->seed("received_messages", received);

    MessageSearchDialog dialog(4, me, nullptr);
    dialog.searchButton()->click();
    QTableWidget *results = dialog.resultTable();
    ASSERT_EQ(results->rowCount(), 5);
    results->selectAll();
    const yvex::data::Messages picked = dialog.selectedMessages();
    ASSERT_EQ(picked.message_size(), 5);
    // A message without a sender has a first cell with empty text, unlike the undated document
    // key, whose row has no cells. "Own two" is the one such row.
    int withoutSender = 0;
    for (int row = 0; row < results->rowCount(); ++row) {
        ASSERT_NE(results->item(row, 0), nullptr) << row;
        if (results->item(row, 0)->text().isEmpty())
            ++withoutSender;
    }
    EXPECT_EQ(withoutSender, 1);

    // The first read failing and the second answering one message gives that one row.
    peer->command(QJsonObject{{"cmd", "dump"}, {"table", "received_messages"}});
    // The warning is modal and would hold up click() until somebody closes it, so the answer has
    // to be prepared before the search starts.
    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    // The count of 1 limits the failure to the next reply. The request for the user's own messages
    // fails, and the one for received messages still answers.
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    dialog.searchButton()->click();
    // The rows of the first search are gone, the failed read adds nothing, and the three received
    // messages remain. One warning covers the whole search.
    EXPECT_EQ(results->rowCount(), 3);
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, failedRead);
    EXPECT_EQ(answerer.messageBoxes()[0].title, QStringLiteral("Warning"));
}

// The records of a direct read, each as its bytes, in reply order.
template <class Reply, class Request, class Record>
std::vector<std::string>
readRecords(int code, const Request &request,
            const google::protobuf::RepeatedPtrField<Record> &(Reply::*records)() const)
{
    // Sends the request on a transaction of its own, past the dialog, so the records arrive in the
    // server's order with no table in between.
    network::ServerTransaction transaction(code, 1, request.SerializeAsString());
    Reply reply;
    // These are EXPECTs because the function returns a value. After a failure it goes on and
    // returns whatever was parsed.
    EXPECT_TRUE(transaction.execute());
    EXPECT_TRUE(reply.ParseFromString(transaction.reply()));
    std::vector<std::string> found;
    // The accessor is passed in as a pointer to a member function, so one template serves replies
    // whose repeated fields have different names and record types.
    for (const Record &record : (reply.*records)())
        found.push_back(record.SerializeAsString());
    return found;
}

// A record a result row carries, as its bytes or their text.
std::string recordBytes(const QVariant &value)
{
    // The three types are those that the result tables under test store in their rows; a table
    // with another record type would need it added here and in recordText.
    return testsupport::recordBytes<yvex::data::Document, yvex::data::DocumentKey,
                                    yvex::data::Message>(value);
}

// Given to tableState below to turn the record of a row into text that can be compared and shown
// when two tables differ.
QString recordText(const QVariant &value)
{
    return testsupport::recordText<yvex::data::Document, yvex::data::DocumentKey,
                                   yvex::data::Message>(value);
}

// A search's steps one result at a time: the table emptied, then for each record of the replies,
// in order, its row placed with sorting off and sorting turned back on (which sorts the table),
// and at the end the columns sized when a row was placed. A record's cells are those of the row
// that carries it in listed; a record that no row of listed carries gives a blank row.
void placeOneAtATime(QTableWidget &table, const QTableWidget &listed, int role,
                     const std::vector<std::string> &records)
{
    // The table starts with the same focus and the same emptying as a search would give it, since
    // the current cell and the selection are part of what is compared afterwards.
    table.setFocus(Qt::OtherFocusReason);
    table.model()->removeRows(0, table.rowCount());
    // Marks the rows of listed that are used up. Two records can have the same bytes when a
    // message comes in both answers; the second then takes the next matching row and not the same
    // one again.
    std::vector<bool> taken(static_cast<std::size_t>(listed.rowCount()));
    for (const std::string &record : records) {
        QList<QTableWidgetItem *> cells;
        // The loop ends at the first match, as cells is no longer empty then. Without a match
        // cells stays empty, and the row added below stays blank.
        for (int row = 0; row < listed.rowCount() && cells.isEmpty(); ++row) {
            const QTableWidgetItem *first = listed.item(row, 0);
            // Passed over are rows already used, blank rows, which have no first item to ask, and
            // rows of another record.
            if (taken[static_cast<std::size_t>(row)] || first == nullptr ||
                recordBytes(first->data(role)) != record)
                continue;
            taken[static_cast<std::size_t>(row)] = true;
            for (int column = 0; column < listed.columnCount(); ++column) {
                ASSERT_NE(listed.item(row, column), nullptr) << row << ", " << column;
                // An item can belong to one table only, and setItem hands over ownership, so the
                // cells are cloned and listed is left as it was.
                cells << listed.item(row, column)->clone();
            }
        }
        const bool sorting = table.isSortingEnabled();
        // With sorting on, setting the cell in the sort column could move the row at once, and the
        // remaining cells would land in another row.
        table.setSortingEnabled(false);
        const int row = table.rowCount();
        table.setRowCount(row + 1);
        for (int column = 0; column < cells.size(); ++column)
            table.setItem(row, column, cells[column]);
        // Restores the earlier setting. If sorting was on, this call also sorts the table, so the
        // order builds up record by record.
        table.setSortingEnabled(sorting);
    }
    // An empty table keeps its column widths.
    if (table.rowCount() > 0)
        table.resizeColumnsToContents();
}

// A search lists its results in one batch and ends as its results placed one at a time do: the
// same rows, cells, fonts, records, order (ties in reply order, blank rows last), current cell,
// selection, sort, column widths and scroll; also when the user sorted by another column first.
TEST_F(SearchServerTest, ResultsEndAsPlacedOneAtATime)
{
    static constexpr int folder = 30;
    static constexpr int keyFolder = 22;
    // This is static so that the lambda without captures below can pass it to make_unique, which
    // takes its arguments by reference.
    static constexpr int messageFolder = 9;
    QJsonArray documents;
    QJsonArray keys;
    QJsonArray messages;
    QJsonArray received;
    // The names differ in length from "Result 0" to ones with eight extra letters, so the column
    // widths depend on which rows are measured.
    for (int index = 0; index < 70; ++index) {
        // Names of many lengths, a few alike; dates that differ.
        const QByteArray name =
            "Result " + QByteArray(index % 9, 'w') + QByteArray::number(index % 23);
        // The day is 1 + index % 28, written with two digits: index 30 gives 03. Indexes 0, 28 and
        // 56 all give the first of March, which makes ties when the table is sorted by date.
        const QByteArray created = QStringLiteral("2024-03-%1 14:07:09")
                                       .arg(1 + index % 28, 2, 10, QLatin1Char('0'))
                                       .toLatin1();
        documents.append(document(1000 + index, folder, name.constData(), created.constData(),
                                  "2024-04-01 10:00:00"));
        QJsonObject keyDocument{{"document_id", 2000 + index},
                                {"document_name", QString::fromLatin1(name)},
                                {"document_creation_date", QString::fromLatin1(created)}};
        // Seven of the 70 keys have no modification date, those with index 3, 14, 25 and so on up
        // to 69. They bring blank rows into the comparison.
        if (index % 11 != 3)
            keyDocument.insert("document_modification_date", "2024-04-01 10:00:00");
        // Every third key has properties 1, so bold and plain names are mixed and the fonts count
        // in the comparison and in the column widths.
        keys.append(QJsonObject{{"document_key_document", keyDocument},
                                {"document_key_user", QJsonObject{{"user_id", me}}},
                                {"document_key_properties", index % 3 == 0 ? 1 : 0},
                                {"document_folder_id", keyFolder}});
        QJsonObject message{{"message_id", 3000 + index},
                            {"message_user_id", me},
                            {"message_folder_id", messageFolder},
                            {"message_subject", QString::fromLatin1(name)},
                            {"message_creation_date", QString::fromLatin1(created)}};
        // Every fourth message has no sender, which gives cells with empty text among the filled
        // ones.
        if (index % 4 != 0)
            message.insert("message_sender", person(80 + index % 5, "Eve", name.constData()));
        QJsonObject copy = message; // the signed-in user's received copy
        copy.insert("message_user_message_folder_id", messageFolder);
        copy.insert("message_user_user_id", me);
        // The even indexes make 35 messages of the user's own. The odd ones and the multiples of
        // 10 make 35 + 7 = 42 received ones. So 77 rows come from 70 messages, and seven messages
        // are in both answers.
        if (index % 2 == 0)
            messages.append(message);
        if (index % 2 == 1 || index % 10 == 0) // some listed by both answers
            received.append(copy);
    }
    peer->seed("documents", documents);
    peer->seed("document_keys", keys);
    peer->seed("messages", messages);
    peer->seed("received_messages", received);

    yvex::data::Folder searched;
    searched.set_folder_id(folder);
    yvex::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(keyFolder);
    // What the test needs to know about one kind of search. make is called twice for each run,
    // once for the dialog that searches and once for the reference that is filled by hand.
    struct Search
    {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
        // The item data role under which the first cell of a row keeps its record.
        int role;
        // The records the dialog's requests read, in reply order.
        std::function<std::vector<std::string>(QDialog &)> records;
    };
    // The three kinds of search, each with the read that repeats its request. The casts inside are
    // valid because records is given a dialog built by make of the same entry.
    const Search searches[] = {
        {"documents of a folder",
         [&searched] { return std::make_unique<FolderDocumentSearchDialog>(searched, nullptr); },
         itemtype::DocumentRecordRole,
         [](QDialog &dialog) {
             // The request is built by the dialog itself, so it asks for the same folder and
             // criteria as the search did.
             return readRecords<yvex::data::SelectDocumentReply>(
                 37, static_cast<FolderDocumentSearchDialog &>(dialog).getSelectDocumentRequest(),
                 &yvex::data::SelectDocumentReply::document);
         }},
        {"documents through a folder key",
         [&folderKey] {
             return std::make_unique<FolderKeyDocumentSearchDialog>(folderKey, nullptr);
         },
         itemtype::DocumentKeyRecordRole,
         [](QDialog &dialog) {
             return readRecords<yvex::data::SelectDocumentKeyReply>(
                 36,
                 static_cast<FolderKeyDocumentSearchDialog &>(dialog).getSelectDocumentKeyRequest(),
                 &yvex::data::SelectDocumentKeyReply::document_key);
         }},
        {"messages, from both answers",
         [] { return std::make_unique<MessageSearchDialog>(messageFolder, me, nullptr); },
         itemtype::MessageRecordRole,
         [](QDialog &dialog) {
             auto &search = static_cast<MessageSearchDialog &>(dialog);
             // The user's own messages come first and the received ones are added after them. This
             // order decides how ties end up in the reference table, so the two reads must not be
             // swapped.
             std::vector<std::string> found = readRecords<yvex::data::SelectMessageReply>(
                 46, search.getSelectMessageRequest(), &yvex::data::SelectMessageReply::message);
             for (std::string &record : readRecords<yvex::data::SelectMessageUserReply>(
                      47, search.getSelectMessageUserRequest(),
                      &yvex::data::SelectMessageUserReply::message))
                 found.push_back(std::move(record));
             return found;
         }},
    };
    for (const Search &search : searches) {
        // 0 leaves the sort that the dialog starts with, 1 sorts by the second column before the
        // search. Only the second run has a name suffix in the trace.
        for (const int sortedBy : {0, 1}) {
            SCOPED_TRACE(std::string(search.name) + (sortedBy == 0 ? "" : ", sorted by the user"));
            // A new pair of dialogs for each run, so no sort, width or selection is carried over
            // from the run before.
            const std::unique_ptr<QDialog> dialog = search.make();
            const std::unique_ptr<QDialog> reference = search.make();
            QTableWidget *results = dialog->findChild<QTableWidget *>();
            QTableWidget *placed = reference->findChild<QTableWidget *>();
            ASSERT_NE(results, nullptr);
            ASSERT_NE(placed, nullptr);
            // Both are shown at the same size and waited for, because scroll position and layout
            // are settled only for a window that is really on the screen.
            for (QDialog *shown : {dialog.get(), reference.get()}) {
                shown->resize(700, 500);
                shown->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            }
            // Both tables are sorted before any row arrives; the search has to respect a sort it
            // finds.
            if (sortedBy != 0)
                for (QTableWidget *table : {results, placed})
                    table->sortByColumn(sortedBy, Qt::AscendingOrder);
            // The dialogs are held as plain QDialogs here, so the button that starts the search is
            // found through the button box, as its Apply button.
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            QPushButton *apply = buttons->button(QDialogButtonBox::Apply);
            ASSERT_NE(apply, nullptr);
            apply->click();
            // Guards against an empty success: two tables with hardly any rows would agree
            // whatever the order of the steps.
            ASSERT_GT(results->rowCount(), 60);
            // Reads the same records again and builds the reference from them. An ASSERT that
            // fails in there leaves only that function, so the comparison below runs in either
            // case.
            placeOneAtATime(*placed, *results, search.role, search.records(*dialog));
            EXPECT_TRUE(testsupport::sameState(
                testsupport::tableState(*results, {search.role}, recordText),
                testsupport::tableState(*placed, {search.role}, recordText)));
        }
    }
}

// Each failure of a read: the list shows what parsed, and one warning is said; the no-data
// answer says nothing.
TEST_F(SearchServerTest, FailedReadsAreToldOnce)
{
    // One way in which a reply can go wrong, with what the user is expected to notice of it.
    struct Failure
    {
        const char *name;
        PeerBehaviour behaviour;
        bool warned;
        bool listsNothing; // an error status with records lists them all the same
    };
    const Failure failures[] = {
        {"no reply", PeerBehaviour().cutAfter(0), true, true},
        {"unparsable reply", PeerBehaviour().payload(std::string("\x0a\xff", 2)), true, true},
        {"error status", PeerBehaviour().status(5, 1), true, false},
        {"no data", PeerBehaviour().status(86, 0).payload(std::string()), false, true},
    };
    // One action that reads from the server. It is a function and not just a request code, because
    // the rule tested is one warning for each action, however many requests the action makes.
    struct Read
    {
        const char *name;
        std::function<int(QWidget &)> run; // the rows or items listed
    };
    yvex::data::Folder homeFolder;
    homeFolder.set_folder_id(home);
    const std::vector<Read> reads = {
        {"37 document search",
         [&homeFolder](QWidget &) {
             FolderDocumentSearchDialog dialog(homeFolder, nullptr);
             dialog.searchButton()->click();
             return dialog.resultTable()->rowCount();
         }},
        {"40 folder listing",
         [](QWidget &) {
             SelectDocumentsWidget widget;
             // The failure is used up by the folder request, which comes first. The documents that
             // follow go to the other list, so the folder list is the one to count.
             widget.init(); // 40 fails, 37 answers
             return widget.sourceList()->count();
         }},
        {"41 home groups",
         [](QWidget &) {
             SelectUsersWidget widget;
             widget.init();
             return widget.sourceList()->count();
         }},
        {"48 user groups",
         [](QWidget &) {
             SelectUsersWidget widget;
             // Switching to the user groups is what sends this request; init() would ask for the
             // home groups.
             widget.selectUserGroups(true);
             return widget.sourceList()->count();
         }},
        {"36 document key search",
         [](QWidget &) {
             // Folder 21 is named by its id alone, which is enough for the search request.
             yvex::data::FolderKey key;
             key.mutable_folder_key_folder()->set_folder_id(21);
             FolderKeyDocumentSearchDialog dialog(key, nullptr);
             dialog.searchButton()->click();
             return dialog.resultTable()->rowCount();
         }},
        {"46 and 47 message search, both failing",
         [this](QWidget &) {
             // Replaces the single failure armed by the loop with one that lasts for two replies,
             // since this search sends two requests. One warning is still expected.
             peer->setBehaviour(PeerBehaviour(currentFailure).count(2));
             MessageSearchDialog dialog(4, me, nullptr);
             dialog.searchButton()->click();
             return dialog.resultTable()->rowCount();
         }},
        {"50 and 49 group members",
         [this](QWidget &) {
             // Takes back the failure armed by the loop; it is armed again just before the
             // include, so that the two member reads are the ones it hits.
             peer->resetBehaviour();
             SelectUsersWidget widget;
             // The list is filled by hand, which needs no listing request. The item type tells a
             // group from a user group and so decides which of the two member requests is sent.
             auto *group = new QListWidgetItem(QStringLiteral("Staff"), widget.sourceList(),
                                               itemtype::GroupItemType);
             yvex::data::Group staff;
             staff.set_group_id(2);
             group->setData(itemtype::GroupRecordRole, QVariant::fromValue(staff));
             auto *userGroup = new QListWidgetItem(QStringLiteral("Falcon"), widget.sourceList(),
                                                   itemtype::UserGroupItemType);
             yvex::data::UserGroup falcon;
             falcon.set_user_group_group_id(8);
             userGroup->setData(itemtype::UserGroupRecordRole, QVariant::fromValue(falcon));
             // Two replies, one for the users of the group and one for the members of the user
             // group.
             peer->setBehaviour(PeerBehaviour(currentFailure).count(2));
             widget.includeAll(); // two reads, one action: one warning
             return widget.unselectedList()->count();
         }},
    };
    for (const Read &read : reads) {
        for (const Failure &failure : failures) {
            SCOPED_TRACE(std::string(read.name) + ", " + failure.name);
            // Has to be set before run is called, as two of the steps read it.
            currentFailure = failure.behaviour;
            ModalAnswerer answerer;
            // No answer is prepared for the no-data case, since the checks below require that no
            // box appears there.
            if (failure.warned)
                answerer.answerMessageBox(QMessageBox::Ok);
            peer->setBehaviour(PeerBehaviour(failure.behaviour).count(1));
            QWidget parent;
            const int listed = read.run(parent);
            // The number of rows is left open for the error status, where records that came with
            // it are listed and the count depends on the read.
            if (failure.listsNothing) {
                EXPECT_EQ(listed, 0);
            }
            EXPECT_EQ(answerer.messageBoxes().size(), failure.warned ? 1u : 0u);
            EXPECT_TRUE(answerer.unexpected().empty());
            peer->resetBehaviour();
        }
    }
}

TEST_F(SearchServerTest, UserSelectionListsAndExcludes)
{
    peer->seed("group_keys", QJsonArray{QJsonObject{
                                 {"user_id", me},
                                 {"group_key", QJsonObject{{"group_key_group",
                                                            QJsonObject{{"group_id", 2},
                                                                        {"group_name", "Staff"}}}}}},
                             QJsonObject{{"user_id", me},
                                         {"group_key",
                                          QJsonObject{{"group_key_group",
                                                       QJsonObject{{"group_id", 5},
                                                                   {"group_name", "Board"}}}}}}});
    // Cy (others[1]) is in both groups, Ada is in Staff, and Di (others[2]) is in Board. So the
    // rows hold a duplicate, the signed-in user and an excluded user.
    peer->seed("group_members",
               QJsonArray{QJsonObject{{"group_id", 2}, {"user_id", others[0]}},
                          QJsonObject{{"group_id", 2}, {"user_id", others[1]}},
                          QJsonObject{{"group_id", 2}, {"user_id", me}},
                          QJsonObject{{"group_id", 5}, {"user_id", others[1]}},
                          QJsonObject{{"group_id", 5}, {"user_id", others[2]}}});
    SelectUsersDialog dialog;
    SelectUsersWidget *widget = dialog.widget();
    // The exclusion has to come before the reads, because it travels in the requests.
    dialog.addExcludedUser(others[2]);
    dialog.init();
    EXPECT_TRUE(widget->homeGroupsRadioButton()->isChecked());
    ASSERT_EQ(widget->sourceList()->count(), 2);
    // Include All needs an entry in the list, Include needs a selected one; nothing is selected
    // right after a listing.
    EXPECT_TRUE(widget->includeAllButton()->isEnabled());
    EXPECT_FALSE(widget->includeButton()->isEnabled());
    widget->includeAll(); // both groups: Bo and Cy, Cy once, never Ada nor the excluded Di
    QStringList listed;
    for (int row = 0; row < widget->unselectedList()->count(); ++row)
        listed << widget->unselectedList()->item(row)->text();
    // Entries read "last name, first name" and are sorted by that text.
    EXPECT_EQ(listed, (QStringList{"Berg, Bo", "Cruz, Cy"}));
    EXPECT_TRUE(widget->addAllButton()->isEnabled());
    // Both groups were taken out of the source list by the include, so nothing is left to include.
    EXPECT_FALSE(widget->includeAllButton()->isEnabled());
    for (const auto &request : requests<yvex::data::SelectUserRequest>(50)) {
        // The first two places are fixed: the signed-in user, then the exclusion set by the
        // caller. The check allows further ids after them.
        ASSERT_GE(request.exclude_user_id_size(), 2);
        EXPECT_EQ(request.exclude_user_id(0), me);
        EXPECT_EQ(request.exclude_user_id(1), others[2]);
    }
    // One init() must ask for the home groups once.
    ASSERT_EQ(requests<yvex::data::SelectGroupKeyRequest>(41).size(), 1u);
    EXPECT_EQ(requests<yvex::data::SelectGroupKeyRequest>(41)[0].group_key_user_id(), me);

    ASSERT_NE(widget->unselectedList()->item(0), nullptr);
    // Item 0 is "Berg, Bo" after sorting, which is why others[0] is expected among the selected
    // users.
    widget->unselectedList()->item(0)->setSelected(true);
    EXPECT_TRUE(widget->addButton()->isEnabled());
    widget->add();
    ASSERT_EQ(widget->selectedUsers().user_size(), 1);
    EXPECT_EQ(widget->selectedUsers().user(0).user_id(), others[0]);
    EXPECT_TRUE(widget->removeAllButton()->isEnabled());
    // A selected user is never listed again; Remove puts him back though his group is gone.
    dialog.init();
    widget->includeAll();
    // Bo is selected, so of the two users that the groups offered before only Cy is listed.
    EXPECT_EQ(widget->unselectedList()->count(), 1);
    widget->removeAll();
    EXPECT_EQ(widget->unselectedList()->count(), 2);
    EXPECT_EQ(widget->selectedUsers().user_size(), 0);
    EXPECT_FALSE(widget->removeAllButton()->isEnabled());
    ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Ok), nullptr);
    // In this dialog Ok stays available with nobody selected, unlike in the document dialog, where
    // an empty selection turns it off.
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());

    // Two users without an id count as one.
    yvex::data::User first;
    // No id is set, and an unset number in a protobuf message reads as 0. Both users therefore
    // have the same id, and their different first names do not count.
    first.set_user_first_name("No");
    first.set_user_last_name("Id");
    yvex::data::User second = first;
    second.set_user_first_name("Other");
    widget->addUser(first);
    widget->addUser(second);
    EXPECT_EQ(widget->selectedUsers().user_size(), 1);
}

TEST_F(SearchServerTest, DocumentSelectionBrowsesAndSelects)
{
    SelectDocumentsDialog dialog;
    SelectDocumentsWidget *widget = dialog.widget();
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    // Agenda is left out before the first listing, so its id goes into the document requests
    // checked below.
    dialog.addExcludedDocument(102);
    dialog.init();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(widget->sourceList()->count(), 2); // Reports, Drafts
    ASSERT_EQ(widget->unselectedList()->count(), 1); // Budget; Agenda excluded
    // A listing alone does not turn Add All on, although Budget is in the list. The include
    // further down does.
    EXPECT_FALSE(widget->addAllButton()->isEnabled());
    for (const auto &request : requests<yvex::data::SelectDocumentRequest>(37))
        EXPECT_EQ(std::vector<int>(request.exclude_document_id().begin(),
                                   request.exclude_document_id().end()),
                  std::vector<int>{102});
    // The last entry of the back stack is the folder being shown, so a fresh dialog holds the home
    // folder and not an empty stack.
    EXPECT_EQ(widget->backStack(), std::vector<std::int32_t>{home});

    widget->unselectedList()->item(0)->setSelected(true);
    widget->add();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(widget->selectedDocuments().document_size(), 1);

    // Into Reports, Back, then into Drafts keeps the forward stack.
    const auto into = [&](const QString &name) {
        const auto found = widget->sourceList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        widget->folderItemDoubleClicked(found.first());
    };
    into(QStringLiteral("Reports"));
    EXPECT_EQ(widget->backStack(), (std::vector<std::int32_t>{home, 12}));
    EXPECT_EQ(widget->sourceList()->count(), 1); // Old
    // Back moves 12 from the end of the back stack to the forward stack and lists the home folder
    // again.
    widget->undoSelectFolder();
    EXPECT_EQ(widget->backStack(), std::vector<std::int32_t>{home});
    EXPECT_EQ(widget->forwardStack(), std::vector<std::int32_t>{12});
    into(QStringLiteral("Drafts"));
    EXPECT_EQ(widget->forwardStack(), std::vector<std::int32_t>{12});
    // Forward takes 12 and puts it on top of the folder now shown, so the path reads home, 13, 12
    // although 12 does not lie in 13.
    widget->redoSelectFolder();
    EXPECT_EQ(widget->backStack(), (std::vector<std::int32_t>{home, 13, 12}));

    // Back after a failed listing goes to the folder before the one shown before it.
    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    // One reply is cut, which hits the listing of Old. Its id 14 must not get onto the back stack.
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    into(QStringLiteral("Old"));
    EXPECT_EQ(widget->backStack(), (std::vector<std::int32_t>{home, 13, 12}));
    // The stack still ends in 12, so Back removes 12 and goes to 13.
    widget->undoSelectFolder();
    EXPECT_EQ(widget->backStack(), (std::vector<std::int32_t>{home, 13}));

    // Home empties the history, and shows the home folder; include Reports: its documents, the
    // Include buttons as the selection allows; Remove of the last selected document turns Ok off.
    ASSERT_EQ(widget->forwardStack(), std::vector<std::int32_t>{12});
    // Clicked as a button, so the connection to the slot is tested along with it.
    widget->homeButton()->click();
    EXPECT_EQ(widget->backStack(), std::vector<std::int32_t>{home});
    EXPECT_EQ(widget->forwardStack(), std::vector<std::int32_t>{});
    const auto reports = widget->sourceList()->findItems(QStringLiteral("Reports"), Qt::MatchExactly);
    ASSERT_EQ(reports.size(), 1);
    reports.first()->setSelected(true);
    EXPECT_TRUE(widget->includeButton()->isEnabled());
    widget->include();
    // An included folder leaves the source list, and its documents go to the unselected list.
    EXPECT_EQ(widget->sourceList()->count(), 1); // Drafts left
    EXPECT_EQ(widget->unselectedList()->count(), 2); // Report Q1 and Q2; Budget is selected
    EXPECT_TRUE(widget->addAllButton()->isEnabled());
    widget->removeAll();
    EXPECT_FALSE(ok->isEnabled());
    // Removing puts Budget back among the two reports, so three documents can be chosen again.
    EXPECT_EQ(widget->unselectedList()->count(), 3);
}

TEST_F(SearchServerTest, UserRequestsCarryTheirExclusionsAndNamesMayBeEmpty)
{
    // Two user groups are offered by the server, and Hawk (9) is excluded by the widget, so the
    // request decides which one is listed.
    peer->seed("user_groups",
               QJsonArray{QJsonObject{{"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", 8},
                                                                 {"user_group_name", "Falcon"}}}},
                          QJsonObject{{"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", 9},
                                                                 {"user_group_name", "Hawk"}}}}});
    peer->seed("user_group_members", QJsonArray{QJsonObject{{"user_group_id", 8},
                                                            {"user_id", others[0]}}});
    SelectUsersWidget widget;
    // Both exclusions are set before the listing: the group goes into the request for user groups,
    // the user into the one for members.
    widget.addExcludedUserGroup(9);
    widget.addExcludedUser(others[1]);
    widget.selectUserGroups(true);
    EXPECT_TRUE(widget.userGroupsRadioButton()->isChecked());
    ASSERT_EQ(widget.sourceList()->count(), 1);
    widget.includeAll();
    // Falcon has the one member Bo, who is not excluded at this point.
    EXPECT_EQ(widget.unselectedList()->count(), 1);
    // An exclusion after the listing leaves the list as it is.
    widget.addExcludedUser(others[0]);
    EXPECT_EQ(widget.unselectedList()->count(), 1);

    const auto groups = requests<yvex::data::SelectUserGroupRequest>(48);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].user_group_user_id(), me);
    EXPECT_EQ(std::vector<int>(groups[0].exclude_group_id().begin(), groups[0].exclude_group_id().end()),
              std::vector<int>{9});
    // One member request, for the one group that was listed.
    const auto members = requests<yvex::data::SelectUserGroupUserRequest>(49);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].user_group_user_user_group_group_id(), 8);
    // The signed-in user comes first, then Cy. Bo is missing because he was excluded after this
    // request had been sent.
    EXPECT_EQ(std::vector<int>(members[0].exclude_user_id().begin(), members[0].exclude_user_id().end()),
              (std::vector<int>{me, others[1]}));

    // Has an id and a last name but no first name. The user is still added, and the entry's text
    // is empty instead of half a name.
    yvex::data::User nameless;
    nameless.set_user_id(999);
    nameless.set_user_last_name("OnlyLast");
    widget.addUser(nameless);
    ASSERT_EQ(widget.selectedList()->count(), 1);
    EXPECT_EQ(widget.selectedList()->item(0)->text(), QString());
}

// A row that its request excluded (the signed-in user, a user or user group that the picker's
// owner left out, a document already chosen), or that names no record (the id of the user or the
// document it offers left out, or 0), makes the answer one that could not be read: the selection
// says so once and offers nothing of it, that row least of all. The same answer without that row
// is taken, the members named without their group as a server may answer them.
TEST_F(SearchServerTest, ARowTheRequestExcludedOrThatNamesNoRecordIsAnAnswerThatCouldNotBeRead)
{
    // Short names for two ids: Bo is the user who may be offered, Cy the one whom the picker
    // excludes.
    const std::int32_t bo = others[0];
    const std::int32_t cy = others[1];
    const auto named = [](std::int32_t id, const char *first, const char *last) {
        yvex::data::User user;
        user.set_user_id(id);
        user.set_user_first_name(first);
        user.set_user_last_name(last);
        return user;
    };
    const yvex::data::User ada = named(me, "Ada", "Lovelace");
    const yvex::data::User berg = named(bo, "Bo", "Berg");
    const yvex::data::User cruz = named(cy, "Cy", "Cruz");
    // Builds a whole answer as bytes. The answers are made by hand so that they can break the
    // request's own exclusions, whatever the test server would send.
    const auto users = [](std::vector<yvex::data::User> rows) {
        yvex::data::SelectUserReply reply;
        for (const yvex::data::User &user : rows)
            *reply.add_user() = user;
        return reply.SerializeAsString();
    };
    // Sets the user of each member and leaves the group out, which the widget has to accept.
    const auto members = [](std::vector<yvex::data::User> rows) {
        yvex::data::SelectUserGroupUserReply reply;
        for (const yvex::data::User &user : rows)
            *reply.add_user_group_user()->mutable_user() = user;
        return reply.SerializeAsString();
    };
    const auto userGroups = [](std::vector<std::pair<int, const char *>> rows) {
        yvex::data::SelectUserGroupReply reply;
        for (const auto &[id, name] : rows) {
            yvex::data::UserGroup *group = reply.add_user_group();
            group->set_user_group_group_id(id);
            group->set_user_group_name(name);
        }
        return reply.SerializeAsString();
    };
    // An id of 0 stands for a document that names no record. The folder is the home folder
    // throughout, so the rows differ in id and name.
    const auto documents = [](std::vector<std::pair<int, const char *>> rows) {
        yvex::data::SelectDocumentReply reply;
        for (const auto &[id, name] : rows) {
            yvex::data::Document *document = reply.add_document();
            document->set_document_id(id);
            document->set_document_folder_id(home);
            document->set_document_name(name);
        }
        return reply.SerializeAsString();
    };
    const auto texts = [](const QListWidget *list) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        return shown;
    };
    // Includes one group or user group of the picker, which excludes Cy: the users it offers.
    const auto include = [cy, &texts](QListWidgetItem *(*source)(QListWidget *)) {
        SelectUsersWidget widget;
        widget.addExcludedUser(cy);
        source(widget.sourceList());
        widget.includeAll();
        return texts(widget.unselectedList());
    };
    // An entry of the group type makes the include ask for the users of a group, code 50.
    const auto staff = [](QListWidget *list) {
        auto *item = new QListWidgetItem(QStringLiteral("Staff"), list, itemtype::GroupItemType);
        yvex::data::Group group;
        group.set_group_id(2);
        item->setData(itemtype::GroupRecordRole, QVariant::fromValue(group));
        return item;
    };
    // An entry of the user group type makes it ask for the members instead, code 49.
    const auto falcon = [](QListWidget *list) {
        auto *item =
            new QListWidgetItem(QStringLiteral("Falcon"), list, itemtype::UserGroupItemType);
        yvex::data::UserGroup group;
        group.set_user_group_group_id(8);
        item->setData(itemtype::UserGroupRecordRole, QVariant::fromValue(group));
        return item;
    };
    // The same action with two answers that differ in one row. The code tells which request the
    // prepared answer is for.
    struct Case
    {
        const char *name;
        int code;
        std::string excludedToo; // the server's answer, with a row its request excluded
        std::string kept;        // the same answer without it
        std::function<QStringList()> offered; // runs the action: what the selection offers
        // The text that the offending row would show in the list; it must not appear with either
        // answer.
        QString excluded;
    };
    // Covers the four requests that the two pickers offer entries from (50, 49, 48 and 37), with
    // rows that were excluded and rows without an id.
    const std::vector<Case> cases = {
        {"the signed-in user among a group's users", 50, users({berg, ada}), users({berg}),
         [&] { return include(staff); }, QStringLiteral("Lovelace, Ada")},
        {"an excluded user among a group's users", 50, users({cruz, berg}), users({berg}),
         [&] { return include(staff); }, QStringLiteral("Cruz, Cy")},
        {"the signed-in user among a user group's members", 49, members({ada, berg}),
         members({berg}), [&] { return include(falcon); }, QStringLiteral("Lovelace, Ada")},
        {"an excluded user among a user group's members", 49, members({berg, cruz}),
         members({berg}), [&] { return include(falcon); }, QStringLiteral("Cruz, Cy")},
        {"an excluded user group", 48, userGroups({{8, "Falcon"}, {9, "Hawk"}}),
         userGroups({{8, "Falcon"}}),
         [&texts] {
             // This case looks at the source list, since it is the user groups themselves that are
             // offered here.
             SelectUsersWidget widget;
             widget.addExcludedUserGroup(9);
             widget.selectUserGroups(true);
             return texts(widget.sourceList());
         },
         QStringLiteral("Hawk")},
        {"a document already chosen", 37, documents({{101, "Budget"}, {102, "Agenda"}}),
         documents({{101, "Budget"}}),
         [&texts] {
             // init() asks for the folders as well as the documents. The answer is bound to code
             // 37, so the folder request gets its normal reply.
             SelectDocumentsWidget widget;
             widget.addExcludedDocument(102);
             widget.init();
             return texts(widget.unselectedList());
         },
         QStringLiteral("Agenda")},
        // Rows that name no record: the id the picker offers, attaches or adds left out or 0.
        {"a document without its id", 37, documents({{101, "Budget"}, {0, "Agenda"}}),
         documents({{101, "Budget"}}),
         [&texts] {
             SelectDocumentsWidget widget;
             widget.init();
             return texts(widget.unselectedList());
         },
         QStringLiteral("Agenda")},
        {"a user of id 0 among a group's users", 50, users({berg, named(0, "Di", "Dahl")}),
         users({berg}), [&] { return include(staff); }, QStringLiteral("Dahl, Di")},
        {"a member without his id among a user group's members", 49,
         members({berg, named(0, "Di", "Dahl")}), members({berg}),
         [&] { return include(falcon); }, QStringLiteral("Dahl, Di")},
    };
    for (const Case &c : cases) {
        // The second round is the control: it shows that the answer was refused because of the one
        // row and not for some other reason, such as the members having no group.
        for (const bool excludedToo : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (excludedToo ? "" : ", left out"));
            ModalAnswerer answerer;
            if (excludedToo)
                answerer.answerMessageBox(QMessageBox::Ok);
            // The prepared bytes are used once, for the request with the code of this case.
            peer->setBehaviour(PeerBehaviour()
                                   .payload(excludedToo ? c.excludedToo : c.kept)
                                   .major(c.code)
                                   .count(1));
            const QStringList offered = c.offered();
            EXPECT_FALSE(offered.contains(c.excluded)) << offered.join(", ").toStdString();
            // One bad row spoils the whole answer: with it the list stays empty, though Bo or
            // Budget in the same answer would be fine. Without it the list must not be empty.
            EXPECT_EQ(offered.isEmpty(), excludedToo) << offered.join(", ").toStdString();
            EXPECT_EQ(answerer.messageBoxes().size(), excludedToo ? 1u : 0u);
            if (excludedToo) {
                EXPECT_EQ(answerer.messageBoxes().front().text, failedRead);
            }
            EXPECT_TRUE(answerer.unexpected().empty());
            peer->resetBehaviour();
        }
    }
}

// Checks that entries are compared by id when a folder is listed again, when a duplicate is added
// and when the id is missing.
TEST_F(SearchServerTest, DocumentsAreIdentifiedByTheirIds)
{
    SelectDocumentsWidget widget;
    widget.init();
    ASSERT_EQ(widget.unselectedList()->count(), 2); // Budget, Agenda
    widget.unselectedList()->item(0)->setSelected(true);
    widget.add();
    ASSERT_EQ(widget.selectedList()->count(), 1);
    // Listed again (Home), the selected one stays out of the unselected list.
    widget.selectHomeFolder();
    EXPECT_EQ(widget.unselectedList()->count(), 1);
    // Adding a document that is selected already deletes its unselected item, adds no copy.
    ASSERT_NE(widget.selectedList()->item(0), nullptr);
    const auto record = widget.selectedList()->item(0)->data(itemtype::DocumentRecordRole);
    // A listing would not offer a document that is selected already, so the duplicate is put into
    // the list by hand, with the record of the selected entry.
    auto *copy = new QListWidgetItem(QStringLiteral("copy"), widget.unselectedList(),
                                     itemtype::DocumentItemType);
    copy->setData(itemtype::DocumentRecordRole, record);
    copy->setSelected(true);
    widget.add();
    EXPECT_EQ(widget.selectedList()->count(), 1);
    // The copy is gone, and the other home document is the one entry left.
    EXPECT_EQ(widget.unselectedList()->count(), 1);
    // Two documents without an id count as one.
    for (const char *name : {"first", "second"}) {
        // No id is set, so both records read as 0 and the second is taken for the first.
        yvex::data::Document nameless;
        nameless.set_document_name(name);
        auto *item = new QListWidgetItem(QString::fromLatin1(name), widget.unselectedList(),
                                         itemtype::DocumentItemType);
        item->setData(itemtype::DocumentRecordRole, QVariant::fromValue(nameless));
        item->setSelected(true);
    }
    widget.add();
    // One document from before and one of the two without an id.
    EXPECT_EQ(widget.selectedList()->count(), 2);
}

// A listing and an include bring many entries of one name at once; they end in the order that
// Qt's sorted list gives entries added on its own one by one (the last added first), read from a
// bare sorted QListWidget: the subfolders in reply order, the documents folder by folder as the
// include reads them.
TEST_F(SearchServerTest, EntriesOfOneNameEndAsAddedOneByOne)
{
    constexpr int parent = 30;
    std::vector<std::pair<int, QString>> folders;
    std::vector<std::pair<int, QString>> documents;
    QJsonArray folderRows;
    QJsonArray documentRows;
    // Of the 24 folders five are called "Other", those with index 2, 7, 12, 17 and 22, and the
    // other 19 are called "Same". Their order within a name is what the test is about.
    for (int index = 0; index < 24; ++index) {
        const int id = 31 + index;
        const QString name = index % 5 == 2 ? QStringLiteral("Other") : QStringLiteral("Same");
        folders.emplace_back(id, name);
        folderRows.append(QJsonObject{
            {"folder_id", id}, {"folder_name", name}, {"folder_parent_id", parent}});
        for (int copy = 0; copy < 2; ++copy) {
            // The folder id is part of the document id: folder 31 has 1310 and 1311, folder 32 has
            // 1320 and 1321. No two are alike, and an id tells where the document came from.
            const int documentId = 1000 + id * 10 + copy;
            documentRows.append(document(documentId, id, copy == 0 ? "Same" : "Other",
                                         nullptr, nullptr));
        }
    }
    peer->seed("folders", folderRows);
    peer->seed("documents", documentRows);

    // The ids of the entries in a list's row order, under the role.
    const auto listedIds = [](const QListWidget &list, int role) {
        std::vector<int> ids;
        for (int row = 0; row < list.count(); ++row) {
            const QVariant record = list.item(row)->data(role);
            ids.push_back(role == itemtype::FolderRecordRole
                              ? record.value<yvex::data::Folder>().folder_id()
                              : record.value<yvex::data::Document>().document_id());
        }
        return ids;
    };
    // The ids in the order a bare sorted list ends with the entries added one by one.
    const auto addedOneByOne = [](const std::vector<std::pair<int, QString>> &entries) {
        QListWidget bare;
        // Sorting is turned on before the first entry, so each one is put in its place as it is
        // added. Sorting once at the end could order equal names differently.
        bare.setSortingEnabled(true);
        for (const auto &[id, name] : entries) {
            auto *item = new QListWidgetItem(name);
            item->setData(Qt::UserRole, id);
            bare.addItem(item);
        }
        std::vector<int> ids;
        for (int row = 0; row < bare.count(); ++row)
            ids.push_back(bare.item(row)->data(Qt::UserRole).toInt());
        return ids;
    };

    SelectDocumentsWidget widget;
    yvex::data::Folder folder;
    folder.set_folder_id(parent);
    // Belongs to no list; it just carries the record of the folder to open.
    QListWidgetItem into;
    into.setData(itemtype::FolderRecordRole, QVariant::fromValue(folder));
    widget.folderItemDoubleClicked(&into);
    // Taken before the include, which empties the source list. The order is needed again below.
    const std::vector<int> listedFolders = listedIds(*widget.sourceList(), itemtype::FolderRecordRole);
    EXPECT_EQ(listedFolders, addedOneByOne(folders));

    // The documents are read folder by folder in the order in which the list shows the folders,
    // not in the order the server sent them, so the expected entries are built from the listed
    // ids.
    std::vector<std::pair<int, QString>> included;
    for (const int id : listedFolders)
        for (int copy = 0; copy < 2; ++copy)
            included.emplace_back(1000 + id * 10 + copy,
                                  copy == 0 ? QStringLiteral("Same") : QStringLiteral("Other"));
    widget.includeAll();
    EXPECT_EQ(listedIds(*widget.unselectedList(), itemtype::DocumentRecordRole),
              addedOneByOne(included));
}

// An entry is found by its record's id whatever its text holds: the same user or document,
// added twice, is selected once.
TEST_F(SearchServerTest, EntriesAreOneByIdWhateverTheirText)
{
    // The texts hold slashes, wildcards and brackets, which would be read as a pattern if entries
    // were looked up by their text.
    const char *const texts[] = {"AC/DC", "2024/25 Budget", "/", "Star*", "Why?", "[Draft]", "a]b["};
    SelectUsersWidget users;
    SelectDocumentsWidget documents;
    int added = 0;
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // The ids run from 500, one for each text, and the user and the document of a round share
        // the number.
        const int id = 500 + added;
        yvex::data::User user;
        user.set_user_id(id);
        user.set_user_first_name("Bob");
        user.set_user_last_name(text);
        // The second call has to find the user already selected and change nothing.
        users.addUser(user);
        users.addUser(user);
        yvex::data::Document document;
        document.set_document_id(id);
        document.set_document_name(text);
        for (int copy = 0; copy < 2; ++copy) {
            // Each round puts one entry into the unselected list, selects it and adds it. In the
            // second round the document is selected already.
            auto *item = new QListWidgetItem(QString::fromUtf8(text), documents.unselectedList(),
                                             itemtype::DocumentItemType);
            item->setData(itemtype::DocumentRecordRole, QVariant::fromValue(document));
            item->setSelected(true);
            documents.add();
        }
        // Raised once for two additions, so the totals below grow by one with each text.
        ++added;
        EXPECT_EQ(users.selectedUsers().user_size(), added);
        EXPECT_EQ(documents.selectedDocuments().document_size(), added);
    }
}

// The user selection's controls after each step of a scripted run, against the mode table: Home
// Groups, My Groups, Include, Include All, Add, Add All, Remove, Remove All.
TEST_F(SearchServerTest, UserSelectionModesFollowTheTable)
{
    // Two groups are seeded so that one is left after Alpha is included; that is why Include All
    // stays on from there.
    peer->seed("group_keys", QJsonArray{QJsonObject{
                                 {"user_id", me},
                                 {"group_key", QJsonObject{{"group_key_group",
                                                            QJsonObject{{"group_id", 60},
                                                                        {"group_name", "Alpha"}}}}}},
                             QJsonObject{{"user_id", me},
                                         {"group_key",
                                          QJsonObject{{"group_key_group",
                                                       QJsonObject{{"group_id", 61},
                                                                   {"group_name", "Beta"}}}}}}});
    peer->seed("group_members", QJsonArray{QJsonObject{{"group_id", 60}, {"user_id", others[0]}},
                                           QJsonObject{{"group_id", 60}, {"user_id", others[1]}}});
    SelectUsersWidget widget;
    // Reads the eight controls in the order of the vectors below: the two radio buttons, then
    // Include, Include All, Add, Add All, Remove and Remove All.
    const auto state = [&widget] {
        return std::vector<bool>{widget.homeGroupsRadioButton()->isChecked(),
                                 widget.userGroupsRadioButton()->isChecked(),
                                 widget.includeButton()->isEnabled(),
                                 widget.includeAllButton()->isEnabled(),
                                 widget.addButton()->isEnabled(),
                                 widget.addAllButton()->isEnabled(),
                                 widget.removeButton()->isEnabled(),
                                 widget.removeAllButton()->isEnabled()};
    };
    // Selects an entry by its exact text. It does not clear the selection first.
    const auto select = [](QListWidget *list, const QString &text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        found.first()->setSelected(true);
    };
    // An action and the state of all the controls after it, so a button that changes by accident
    // is noticed too.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        std::vector<bool> controls;
    };
    // The steps build on each other and must stay in this order: "include" needs the group
    // selected before it, "add" needs the user that the include listed. Switching to the other
    // kind of group or resetting turns Add All off again.
    const std::vector<Step> steps = {
        {"constructed", [] {}, {false, false, false, false, false, false, false, false}},
        {"init", [&] { widget.init(); }, {true, false, false, true, false, false, false, false}},
        {"select a group", [&] { select(widget.sourceList(), "Alpha"); },
         {true, false, true, true, false, false, false, false}},
        {"include", [&] { widget.include(); }, {true, false, false, true, false, true, false, false}},
        {"select a user", [&] { select(widget.unselectedList(), "Berg, Bo"); },
         {true, false, false, true, true, true, false, false}},
        {"add", [&] { widget.add(); }, {true, false, false, true, false, true, false, true}},
        {"select the selected user", [&] { select(widget.selectedList(), "Berg, Bo"); },
         {true, false, false, true, false, true, true, true}},
        {"remove", [&] { widget.remove(); }, {true, false, false, true, false, true, false, false}},
        {"switch to my groups", [&] { widget.selectUserGroups(true); },
         {false, true, false, true, false, false, false, false}},
        {"reset", [&] { widget.init(); }, {true, false, false, true, false, false, false, false}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The action runs before the controls are read. The state is compared as a whole, with the
        // name of the step in the trace.
        step.act();
        EXPECT_EQ(state(), step.controls);
    }
}

// The document selection's buttons and the dialog's Ok after each step of a scripted run, against
// the mode table: Include, Include All, Add, Add All, Remove, Remove All, Ok; and whether the
// folder list holds the dialog's keyboard focus, which a listing with subfolders gives it.
TEST_F(SearchServerTest, DocumentSelectionModesFollowTheTable)
{
    SelectDocumentsDialog dialog;
    SelectDocumentsWidget *widget = dialog.widget();
    // Six buttons, then Ok, then the focus, in the order of the vectors below. present() is used
    // for the Ok button because button() returns null when the box has none.
    const auto state = [&] {
        return std::vector<bool>{widget->includeButton()->isEnabled(),
                                 widget->includeAllButton()->isEnabled(),
                                 widget->addButton()->isEnabled(),
                                 widget->addAllButton()->isEnabled(),
                                 widget->removeButton()->isEnabled(),
                                 widget->removeAllButton()->isEnabled(),
                                 testsupport::present(dialog.buttonBox()->button(QDialogButtonBox::Ok),
                                                      "the Ok button")
                                     ->isEnabled(),
                                 dialog.focusWidget() == widget->sourceList()};
    };
    // Into a folder of the list, with the keyboard focus on the selected list before.
    const auto into = [&](const QString &name) {
        // The focus is moved away first. Otherwise it could still be on the folder list from an
        // earlier step, and the last value would prove nothing.
        widget->selectedList()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(dialog.focusWidget(), widget->selectedList());
        const auto found = widget->sourceList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        widget->folderItemDoubleClicked(found.first());
    };
    // Selecting an entry is what turns Include, Add or Remove on, depending on the list.
    const auto select = [](QListWidget *list, const QString &text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        found.first()->setSelected(true);
    };
    struct Step
    {
        const char *name;
        std::function<void()> act;
        std::vector<bool> controls;
    };
    // The steps run on one dialog and depend on each other. Old has no subfolders, so after the
    // last step Include All is off and the focus stays on the selected list. Ok follows the
    // selection: on after "add", off after "remove".
    const std::vector<Step> steps = {
        {"constructed", [] {}, {false, false, false, false, false, false, false, false}},
        {"init", [&] { dialog.init(); }, {false, true, false, false, false, false, false, true}},
        {"select a folder", [&] { select(widget->sourceList(), "Reports"); },
         {true, true, false, false, false, false, false, true}},
        {"include", [&] { widget->include(); },
         {false, true, false, true, false, false, false, true}},
        {"select a document", [&] { select(widget->unselectedList(), "Report Q1"); },
         {false, true, true, true, false, false, false, true}},
        {"add", [&] { widget->add(); }, {false, true, false, true, false, true, true, true}},
        {"select the selected document", [&] { select(widget->selectedList(), "Report Q1"); },
         {false, true, false, true, true, true, true, true}},
        {"remove", [&] { widget->remove(); },
         {false, true, false, true, false, false, false, true}},
        {"reset keeps the selection and Ok", [&] {
             // Gives the dialog a selected document first, so that there is something for the
             // reset to keep.
             select(widget->unselectedList(), "Budget");
             widget->add();
             widget->selectedList()->setFocus(Qt::OtherFocusReason);
             // Goes through the dialog's own Reset button, which lists the home folder again. The
             // focus, moved away just before, has to return to the folder list.
             QPushButton *reset = dialog.buttonBox()->button(QDialogButtonBox::Reset);
             ASSERT_NE(reset, nullptr);
             reset->click();
         },
         {false, true, false, false, false, true, true, true}},
        {"into a folder with subfolders", [&] { into(QStringLiteral("Reports")); },
         {false, true, false, false, false, true, true, true}},
        {"into a folder without subfolders", [&] { into(QStringLiteral("Old")); },
         {false, false, false, false, false, true, true, false}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(state(), step.controls);
    }
    // Budget has stayed selected through the reset and both changes of folder.
    EXPECT_EQ(widget->selectedDocuments().document_size(), 1);
}

// Beside the labels of the unselected and selected lists stands an empty space of a tool
// button's size: it keeps the rows' height and paints nothing (no widget at all).
TEST_F(SearchServerTest, TheDocumentLabelsStandBesideEmptySpace)
{
    SelectDocumentsDialog dialog;
    SelectDocumentsWidget *widget = dialog.widget();
    // The dialog must have exactly these three tool buttons, so a hidden or disabled one used to
    // fill the space would be found here.
    EXPECT_EQ(dialog.findChildren<QToolButton *>(),
              (QList<QToolButton *>{widget->backButton(), widget->homeButton(), widget->forwardButton()}));
    // The size is asked from a fresh button, so it follows the style in use and is not a fixed
    // number.
    const QSize button = QToolButton().sizeHint();
    for (const QString &text : {QStringLiteral("Unselected documents:"), QStringLiteral("Selected documents:")}) {
        SCOPED_TRACE(text.toStdString());
        QLabel *label = nullptr;
        // The labels are found by the text they show, as the widget is not asked for them.
        for (QLabel *candidate : dialog.findChildren<QLabel *>())
            if (candidate->text() == text)
                label = candidate;
        ASSERT_NE(label, nullptr);
        // The label's row: the label, then the space.
        QLayout *row = nullptr;
        // indexOf() looks at a layout's direct entries, so this finds the row that holds the label
        // itself and not a layout around it.
        for (QLayout *layout : dialog.findChildren<QLayout *>())
            if (layout->indexOf(label) >= 0)
                row = layout;
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 2);
        // spacerItem() gives null for an entry that holds a widget or a layout, so the check below
        // is what proves the place is empty.
        QSpacerItem *space = row->itemAt(1)->spacerItem();
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->sizeHint(), button);
    }
}

// The window goes while the failed-read warning runs: nothing crashes, nothing more happens.
TEST_F(SearchServerTest, AWindowClosedDuringTheWarningIsLeftAlone)
{
    // Made with new because the answer below deletes it while the search is still running.
    auto *window = new QWidget;
    yvex::data::Folder homeFolder;
    homeFolder.set_folder_id(home);
    // The dialog is a child of the window, so deleting the window destroys it as well.
    auto *dialog = new FolderDocumentSearchDialog(homeFolder, window);
    // A QPointer turns null when its object is destroyed, so the test can ask about the dialog
    // without touching it.
    QPointer<FolderDocumentSearchDialog> alive(dialog);
    ModalAnswerer answerer;
    // Runs while the warning is open, inside the call to click(). When the warning returns, the
    // dialog is gone, and the search must not use any of its members after that.
    answerer.answer([&window](QWidget *) {
        delete window;
        // Shows the last check that the answer really ran.
        window = nullptr;
    });
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    // After this line the dialog pointer must not be used; the checks go through the QPointer.
    dialog->searchButton()->click();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(window, nullptr);
}

// A server that sends every row twice: each group, user and document is offered once, and a
// user included twice over is selected once.
TEST_F(SearchServerTest, ARowSentTwiceIsOfferedOnce)
{
    // Sorted before comparing, so this test is about which entries are there and how many, not
    // about their order.
    const auto texts = [](const QListWidget *list) {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        shown.sort();
        return shown;
    };
    // Emptied first, so that the rows seeded below are the only user groups and members that can
    // be listed.
    for (const char *table : {"user_groups", "user_group_members"})
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
    peer->seed("user_groups",
               QJsonArray{QJsonObject{{"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", 8},
                                                                 {"user_group_name", "Falcon"}}}},
                          QJsonObject{{"user_id", me},
                                      {"user_group", QJsonObject{{"user_group_group_id", 9},
                                                                 {"user_group_name", "Hawk"}}}}});
    // Cy is in both groups, so he would come up more than once even without the doubled rows.
    peer->seed("user_group_members",
               QJsonArray{QJsonObject{{"user_group_id", 8}, {"user_id", others[0]}},
                          QJsonObject{{"user_group_id", 8}, {"user_id", others[1]}},
                          QJsonObject{{"user_group_id", 9}, {"user_id", others[1]}}});
    // The tables hold every row once; the doubling happens in the answers, for all requests until
    // the behaviour is reset.
    peer->setBehaviour(PeerBehaviour().rowsTwice());
    {
        SelectUsersWidget widget;
        widget.selectUserGroups(true);
        EXPECT_EQ(texts(widget.sourceList()), (QStringList{"Falcon", "Hawk"}));
        widget.includeAll();
        // Neither the doubled rows nor membership in two groups may give a second entry.
        EXPECT_EQ(texts(widget.unselectedList()), (QStringList{"Berg, Bo", "Cruz, Cy"}));
    }
    {
        SelectDocumentsWidget widget;
        widget.init();
        // The two documents of the home folder, each listed once though sent twice.
        EXPECT_EQ(texts(widget.unselectedList()), (QStringList{"Agenda", "Budget"}));
    }
    peer->resetBehaviour();
}

} // namespace
