// The document browser's operations and replies on the real bus, logged on to the loopback test
// server over real TLS, with two browsers: what each operation sends (decoded at the peer), what
// the replies put in which browser, the boxes they show, the key checks, and what failures say.

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/documents/browseritems.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/passcodedialog.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/writechecks.h"
#include "library/records/utcclock.h"
#include "library/services/timezonedatabase.h"
#include "schema/recordmetatypes.h"
#include "tests/library/gui/search/searchfixture.h"
#include "tests/support/checkedreads.h"
#include "tests/support/consoledriver.h"
#include "tests/support/itemclicks.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/settle.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::PeerBehaviour;
using View = DocumentBrowserView;

constexpr int home = 100;
constexpr int allActive = (1 << 20) - 1;

QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

yvex::data::Folder folder(int id, const char *name, int parent)
{
    yvex::data::Folder record;
    record.set_folder_id(id);
    record.set_folder_name(name);
    record.set_folder_parent_id(parent);
    return record;
}

// A key to folder 300, active at every hour until 2099, with a session of the given length.
yvex::data::FolderKey sharedFolderKey(int permissions, int sessionSeconds)
{
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(300);
    auto *descriptor = key.mutable_folder_key_security_descriptor();
    descriptor->set_active(allActive);
    descriptor->set_permissions(permissions);
    descriptor->set_session_duration(sessionSeconds);
    descriptor->set_expiration_date("2099-01-01 00:00:00");
    return key;
}

// A key to folder 400, active at every hour until 2099, that grants search.
yvex::data::FolderKey searchableFolderKey()
{
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(400);
    auto *descriptor = key.mutable_folder_key_security_descriptor();
    descriptor->set_active(allActive);
    descriptor->set_permissions(0x41);
    descriptor->set_expiration_date("2099-01-01 00:00:00");
    return key;
}

// The reads of one folder each (40 with a folder_id) the peer received.
std::size_t folderReads(testsupport::TestPeer &peer)
{
    std::size_t count = 0;
    for (const auto &select :
         testsupport::receivedRequests<yvex::data::SelectFolderRequest>(peer, 40))
        count += select.has_folder_id() ? 1 : 0;
    return count;
}

class BrowserOperationsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", home}}}});
    }

    // The home folder holds the folders Reports (7) and Empty (8) and the document Budget (20);
    // Reports holds Q1 (21). No keys.
    static void seedStore()
    {
        for (const char *table : {"folders", "documents", "document_keys", "folder_keys"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("folders", QJsonArray{QJsonObject{{"folder_id", 7}, {"folder_name", "Reports"},
                                                     {"folder_parent_id", home}},
                                         QJsonObject{{"folder_id", 8}, {"folder_name", "Empty"},
                                                     {"folder_parent_id", home}}});
        peer->seed("documents",
                   QJsonArray{QJsonObject{{"document_id", 20}, {"document_name", "Budget"},
                                          {"document_folder_id", home}},
                              QJsonObject{{"document_id", 21}, {"document_name", "Q1"},
                                          {"document_folder_id", 7}}});
    }

    void SetUp() override
    {
        seedStore();
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        for (QPointer<View> &browser : browsers) {
            browser = new View;
            application->connectAbstractViewWindow(browser.data());
            browser->show();
        }
        peer->clearReceived();
    }
    void TearDown() override
    {
        peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        UtcClock::setSource({});
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // Opens the home folder as a click on the shortcut does.
    static void openHome(View &browser) { testsupport::openEntry(*browser.sidePane(), 0); }

    // Waits until the browser's renames and moves were checked and sent or refused.
    static bool checked(const View &browser)
    {
        return testsupport::waitUntil("the change checked",
                                      [&] { return browser.checkNotice().isEmpty(); });
    }

    // Another client's change: the fields of a record of the peer's store change behind the
    // windows; without fields, the record is deleted.
    static void changeBehind(const char *table, const char *idField, int id,
                             const std::optional<QJsonObject> &fields)
    {
        QJsonArray kept;
        for (const QJsonValue &row : peer->dump(table)) {
            QJsonObject record = row.toObject();
            if (record.value(QLatin1String(idField)).toInt() == id) {
                if (!fields)
                    continue;
                for (auto field = fields->begin(); field != fields->end(); ++field)
                    record.insert(field.key(), field.value());
            }
            kept.append(record);
        }
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed(table, kept);
    }
    // Another client's move: the peer's tree changes behind the windows.
    static void moveBehind(int folderId, int parentId)
    {
        changeBehind("folders", "folder_id", folderId, QJsonObject{{"folder_parent_id", parentId}});
    }
    static void moveDocumentBehind(int documentId, int folderId)
    {
        changeBehind("documents", "document_id", documentId,
                     QJsonObject{{"document_folder_id", folderId}});
    }

    // The reads of one folder the peer holds unanswered now.
    static int heldReads()
    {
        return peer->command(QJsonObject{{"cmd", "held_folder_reads"}}).value("held").toInt();
    }

    // Starts a folder move whose first read of the chain the peer holds; whether it is held.
    static bool startHeld(View &browser, const yvex::data::Folder &moved, int into)
    {
        peer->command(QJsonObject{{"cmd", "hold_folder_reads"}});
        browser.moveFolder(moved, into);
        return testsupport::waitUntil("the chain's read at the server",
                                      [] { return heldReads() == 1; });
    }

    // Whether the one folder move the peer received is this one.
    ::testing::AssertionResult movedOnly(int moved, int into)
    {
        const auto moves = sent<yvex::data::UpdateFolderRequest>(56);
        if (moves.size() != 1u)
            return ::testing::AssertionFailure() << moves.size() << " folder moves sent";
        if (moves[0].folder().folder_id() != moved || moves[0].folder().folder_parent_id() != into)
            return ::testing::AssertionFailure()
                   << "folder " << moves[0].folder().folder_id() << " moved into "
                   << moves[0].folder().folder_parent_id();
        return ::testing::AssertionSuccess();
    }

    // A row of the peer's document keys: the signed-in user's new key to document 410, in
    // folder 400.
    static QJsonObject newKeyRow(int active, int permissions, const char *expiration)
    {
        return QJsonObject{{"document_key_document",
                            QJsonObject{{"document_id", 410},
                                        {"document_name", "New"},
                                        {"document_folder_id", 400},
                                        {"document_creation_date", "2026-01-01 10:00:00"},
                                        {"document_modification_date", "2026-01-02 10:00:00"}}},
                           {"document_key_user", QJsonObject{{"user_id", me}}},
                           {"document_key_properties", 1},
                           {"document_key_security_descriptor",
                            QJsonObject{{"active", active},
                                        {"permissions", permissions},
                                        {"expiration_date", expiration}}}};
    }

    // Answers the next create dialog (a new folder or document) with the name.
    void answerCreate(const char *name)
    {
        answerer.answer(
            [name](QWidget *modal) {
                auto *dialog = dynamic_cast<CreateItemDialog *>(modal);
                ASSERT_NE(dialog, nullptr) << "not a create dialog";
                dialog->nameEdit()->setText(QString::fromLatin1(name));
                dialog->accept();
            },
            QStringLiteral("the create dialog"));
    }

    // Answers the next rename dialog with the name.
    void answerName(const char *name)
    {
        answerer.answer(
            [name](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                ASSERT_NE(dialog, nullptr) << "not the rename dialog";
                dialog->setTextValue(QString::fromLatin1(name));
                dialog->accept();
            },
            QStringLiteral("the rename dialog"));
    }

    template <class Request> std::vector<Request> sent(int code)
    {
        return testsupport::receivedRequests<Request>(*peer, code);
    }

    testsupport::ModalAnswerer answerer;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<View> browsers[2];
};

TEST_F(BrowserOperationsTest, AnOpenFillsOnlyItsOwnBrowser)
{
    browsers[1]->activateWindow();
    openHome(*browsers[0]);
    EXPECT_EQ(texts(*browsers[0]->mainPane()), (QStringList{"Reports", "Empty", "Budget"}));
    EXPECT_EQ(browsers[1]->mainPane()->count(), 0);
    EXPECT_TRUE(browsers[0]->action(View::NewFolderColumn)->isEnabled());

    // Opening a folder item lists it and makes it the current shortcut.
    ASSERT_NE(browsers[0]->mainPane()->item(0), nullptr);
    browsers[0]->mainPane()->openItem(browsers[0]->mainPane()->item(0));
    EXPECT_EQ(texts(*browsers[0]->mainPane()), (QStringList{"Q1"}));
    ASSERT_NE(browsers[0]->sidePane()->currentItem(), nullptr);
    EXPECT_EQ(browsers[0]->sidePane()->currentItem()->text(), QStringLiteral("Reports"));
}

TEST_F(BrowserOperationsTest, FailedReadsAreSaidUntilTheNextGoodOne)
{
    View &browser = *browsers[0];
    const QString failed = QStringLiteral("The list could not be read from the server.");
    for (const PeerBehaviour &behaviour : {PeerBehaviour().status(5, 1).count(2),
                                           PeerBehaviour().cutAfter(0).count(2),
                                           PeerBehaviour().payload("\xff\xff\xff").count(2)}) {
        peer->setBehaviour(behaviour);
        openHome(browser);
        EXPECT_EQ(browser.mainPane()->count(), 0);
        EXPECT_EQ(browser.readFailureNotice(), failed);
        peer->resetBehaviour();
        openHome(browser);
        EXPECT_EQ(browser.mainPane()->count(), 3);
        EXPECT_EQ(browser.readFailureNotice(), QString());
    }
    peer->setBehaviour(PeerBehaviour().status(86, 0).count(2));
    openHome(browser);
    EXPECT_EQ(browser.readFailureNotice(), QString());
}

// A listing whose reply holds a row of another folder than the one opened is an answer that could
// not be read: none of its rows is listed, and the window says so until its next good read.
TEST_F(BrowserOperationsTest, AListingWithARowOfAnotherFolderListsNoneOfIt)
{
    View &browser = *browsers[0];
    yvex::data::SelectFolderReply folders;
    *folders.add_folder() = folder(7, "Reports", home);
    *folders.add_folder() = folder(9, "Elsewhere", home + 1);
    yvex::data::SelectDocumentReply documents;
    for (const auto &[id, name, in] :
         {std::make_tuple(20, "Budget", home), std::make_tuple(30, "Stranger", 999)}) {
        yvex::data::Document *document = documents.add_document();
        document->set_document_id(id);
        document->set_document_name(name);
        document->set_document_folder_id(in);
    }
    const struct
    {
        const char *name;
        int code;
        std::string answer;
        QStringList listed;
    } listings[] = {
        {"the folders", 40, folders.SerializeAsString(), {"Budget"}},
        {"the documents", 37, documents.SerializeAsString(), {"Reports", "Empty"}},
    };
    for (const auto &listing : listings) {
        SCOPED_TRACE(listing.name);
        peer->setBehaviour(PeerBehaviour().payload(listing.answer).major(listing.code).count(1));
        openHome(browser);
        EXPECT_EQ(texts(*browser.mainPane()), listing.listed);
        EXPECT_EQ(browser.readFailureNotice(), "The list could not be read from the server.");
        EXPECT_EQ(browsers[1]->readFailureNotice(), QString());
        peer->resetBehaviour();
        openHome(browser);
        EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Reports", "Empty", "Budget"}));
        EXPECT_EQ(browser.readFailureNotice(), QString());
    }
}

TEST_F(BrowserOperationsTest, ChangesReachEveryBrowserAndRefusalsTheirSender)
{
    for (QPointer<View> &browser : browsers)
        openHome(*browser);
    // A third browser shows Reports, which the new document does not go into.
    QPointer<View> elsewhere = new View;
    application->connectAbstractViewWindow(elsewhere.data());
    elsewhere->show();
    openHome(*elsewhere);
    ASSERT_NE(elsewhere->mainPane()->item(0), nullptr);
    elsewhere->mainPane()->openItem(elsewhere->mainPane()->item(0));
    ASSERT_EQ(texts(*elsewhere->mainPane()), (QStringList{"Q1"}));
    peer->clearReceived();
    // The dialog's answer, then the boxes that follow it, each noting whether it came under an
    // override cursor (the wait cursor of the exchange).
    std::vector<bool> boxUnderCursor;
    const auto create = [this, &boxUnderCursor](const char *name, int boxes = 0) {
        answerer.answer([name](QWidget *modal) {
            auto *dialog = dynamic_cast<CreateDocumentDialog *>(modal);
            if (dialog == nullptr) {
                ADD_FAILURE() << "not the create dialog";
                static_cast<QDialog *>(modal)->reject();
                return;
            }
            dialog->nameEdit()->setText(QString::fromLatin1(name));
            dialog->accept();
        });
        for (int box = 0; box < boxes; ++box)
            answerer.answerMessageBox(QMessageBox::Ok, [&boxUnderCursor] {
                boxUnderCursor.push_back(QApplication::overrideCursor() != nullptr);
            });
        browsers[0]->newDocument();
    };
    create("  Plan  ");
    for (QPointer<View> &browser : browsers) {
        const QStringList listed = texts(*browser->mainPane());
        ASSERT_FALSE(listed.isEmpty());
        EXPECT_EQ(listed.last(), QStringLiteral("Plan"));
    }
    EXPECT_EQ(texts(*elsewhere->mainPane()), (QStringList{"Q1"}));
    const auto inserts = sent<yvex::data::InsertDocumentRequest>(22);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].document().document_id(), INT_MIN);
    EXPECT_EQ(inserts[0].document().document_user_id(), me);
    EXPECT_EQ(inserts[0].document().document_folder_id(), home);
    EXPECT_EQ(inserts[0].document().document_security_descriptor().permissions(), 0xFFFF);

    // Each new row is the document the server made, under the id its reply gave (as the store
    // holds it), so a second new document in the folder takes a row of its own.
    create("Memo");
    const auto storedId = [](const char *name) {
        for (const QJsonValue row : peer->dump("documents"))
            if (row[QStringLiteral("document_name")].toString() == QLatin1String(name))
                return row[QStringLiteral("document_id")].toInt();
        ADD_FAILURE() << name << " is not in the server's store";
        return 0;
    };
    for (QPointer<View> &browser : browsers) {
        EXPECT_EQ(texts(*browser->mainPane()),
                  (QStringList{"Reports", "Empty", "Budget", "Plan", "Memo"}));
        for (const char *name : {"Plan", "Memo"}) {
            SCOPED_TRACE(name);
            const auto rows = browser->mainPane()->findItems(QLatin1String(name), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(browseritems::recordOf<yvex::data::Document>(*rows[0]).document_id(),
                      storedId(name));
        }
    }

    // A taken name: one box, in the sender.
    create("Budget", 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, QStringLiteral("A document named 'Budget' already exists."));

    // A refusal by error pair: one warning, in the sender; nothing added.
    peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    create("Refused", 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[1].text, QStringLiteral("The server refused to create the document."));
    EXPECT_FALSE(texts(*browsers[1]->mainPane()).contains(QStringLiteral("Refused")));

    // No reply, and an answer that does not parse: one warning in the sender, the document could
    // not be created, for the reason it could not.
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    create("Unanswered", 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 3u);
    EXPECT_EQ(answerer.messageBoxes()[2].text,
              QStringLiteral("The document could not be created: the server did not answer."));
    peer->setBehaviour(PeerBehaviour().payload("\xff\xff\xff").count(1));
    create("Garbled", 1);
    ASSERT_EQ(answerer.messageBoxes().size(), 4u);
    EXPECT_EQ(answerer.messageBoxes()[3].text,
              QStringLiteral("The document could not be created: the server's answer could not be "
                             "read."));
    for (QPointer<View> &browser : browsers) {
        EXPECT_FALSE(texts(*browser->mainPane()).contains(QStringLiteral("Unanswered")));
        EXPECT_FALSE(texts(*browser->mainPane()).contains(QStringLiteral("Garbled")));
    }

    // An empty name is refused before anything is sent.
    peer->clearReceived();
    create("   ", 1);
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("Please enter a document name."));
    EXPECT_TRUE(sent<yvex::data::InsertDocumentRequest>(22).empty());
    // Every box, those that answer a reply included, came with the normal cursor.
    EXPECT_EQ(boxUnderCursor, std::vector<bool>(5, false));
}

// Each of the six changes, refused by an error pair or lost with its connection: the sender says
// which of the two happened.
TEST_F(BrowserOperationsTest, FailedChangesSayWhetherTheServerRefusedOrNeverAnswered)
{
    View &browser = *browsers[0];
    openHome(browser);
    MainPaneListWidget &pane = *browser.mainPane();
    const auto budget = [&pane]() -> QListWidgetItem * {
        const auto found = pane.findItems(QStringLiteral("Budget"), Qt::MatchExactly);
        return found.value(0);
    };
    const auto answerCreate = [this] {
        answerer.answer([](QWidget *modal) {
            if (auto *folder = dynamic_cast<CreateFolderDialog *>(modal))
                folder->nameEdit()->setText(QStringLiteral("New"));
            else if (auto *document = dynamic_cast<CreateDocumentDialog *>(modal))
                document->nameEdit()->setText(QStringLiteral("New"));
            else
                ADD_FAILURE() << "not a create dialog";
            static_cast<QDialog *>(modal)->accept();
        });
    };
    const auto answerRename = [this] {
        answerer.answer([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(QStringLiteral("Renamed"));
            dialog->accept();
        });
    };
    const auto answerConfirmation = [this] { answerer.answerMessageBox(QMessageBox::Ok); };
    const auto document = [&budget] { return browseritems::recordOf<yvex::data::Document>(*budget()); };
    // The dialogs a change asks first (answered in order, before its warning), and the change.
    struct Row
    {
        const char *change;
        int code; // the request of the change, whose reply fails
        std::function<void()> answerQuestions;
        int questionBoxes;
        std::function<void()> make;
        const char *refused;
        const char *notMade;
    };
    const Row rows[] = {
        {"new folder", 25, answerCreate, 0, [&] { browser.newFolder(); },
         "The server refused to create the folder.",
         "The folder could not be created: the server did not answer."},
        {"new document", 22, answerCreate, 0, [&] { browser.newDocument(); },
         "The server refused to create the document.",
         "The document could not be created: the server did not answer."},
        {"paste", 22, [] {}, 0, [&] {
             browser.copyDocument(document());
             browser.pasteItem();
         },
         "The server refused to paste the document.",
         "The document could not be pasted: the server did not answer."},
        {"rename", 53, answerRename, 0, [&] { pane.renameItem(budget()); },
         "The server refused to rename the item.",
         "The item could not be renamed: the server did not answer."},
        {"move", 53, [] {}, 0, [&] { browser.moveDocument(document(), 7); },
         "The server refused to move the item.",
         "The item could not be moved: the server did not answer."},
        {"delete", 7, answerConfirmation, 1, [&] { pane.deleteItem(budget()); },
         "The server refused to delete the item.",
         "The item could not be deleted: the server did not answer."},
    };
    for (const Row &row : rows) {
        for (const bool lost : {false, true}) {
            SCOPED_TRACE(std::string(row.change) + (lost ? ", lost" : ", refused"));
            ASSERT_NE(budget(), nullptr);
            peer->setBehaviour(lost ? PeerBehaviour().cutAfter(0).major(row.code).count(1)
                                    : PeerBehaviour().status(5, 1).major(row.code).count(1));
            const std::size_t before = answerer.messageBoxes().size();
            row.answerQuestions();
            answerer.answerMessageBox();
            row.make();
            ASSERT_TRUE(checked(browser));
            ASSERT_EQ(answerer.messageBoxes().size(), before + static_cast<std::size_t>(row.questionBoxes) + 1);
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      QString::fromLatin1(lost ? row.notMade : row.refused));
            // Nothing is shown as done.
            EXPECT_EQ(texts(pane), (QStringList{"Reports", "Empty", "Budget"}));
        }
    }
}

TEST_F(BrowserOperationsTest, RequestsCarryTheirFields)
{
    View &browser = *browsers[0];
    openHome(browser);
    peer->clearReceived();
    answerer.answer([](QWidget *modal) {
        auto *dialog = dynamic_cast<CreateFolderDialog *>(modal);
        if (dialog == nullptr) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        dialog->nameEdit()->setText(QStringLiteral(" Plans "));
        dialog->descriptionEdit()->setText(QStringLiteral(" For next year "));
        dialog->accept();
    });
    browser.newFolder();
    const auto folders = sent<yvex::data::InsertFolderRequest>(25);
    ASSERT_EQ(folders.size(), 1u);
    const yvex::data::Folder &folder = folders[0].folder();
    EXPECT_FALSE(folder.has_folder_id());
    EXPECT_EQ(folder.folder_user_id(), me);
    EXPECT_EQ(folder.folder_parent_id(), home);
    EXPECT_EQ(folder.folder_name(), "Plans");
    EXPECT_EQ(folder.folder_description(), "For next year");
    EXPECT_TRUE(folder.has_folder_properties());
    EXPECT_TRUE(isValidTimestamp(parseTimestamp(folder.folder_creation_date())));
    const yvex::data::SecurityDescriptor &descriptor = folder.folder_security_descriptor();
    EXPECT_EQ(descriptor.active(), 1);
    EXPECT_EQ(descriptor.active_from(), "00:00:00");
    EXPECT_EQ(descriptor.active_to(), "00:00:00");
    EXPECT_TRUE(descriptor.has_active_region());
    EXPECT_TRUE(descriptor.has_password());
    EXPECT_EQ(descriptor.permissions(), 0);
    EXPECT_EQ(descriptor.expiration_date(), "9999-12-31 00:00:00");
    const QStringList listed = texts(*browser.mainPane());
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.last(), QStringLiteral("Plans"));

    // The keyrings and the editor are asked for with the record's id and name.
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    browser.openDocumentKeyring(budget);
    browser.openDocument(budget);
    yvex::data::Folder reports;
    reports.set_folder_id(7);
    browser.openFolderKeyring(reports);
    const auto keyring = testsupport::receivedRequests<yvex::data::SelectDocumentKeyRequest>(*peer, 36, -34);
    ASSERT_EQ(keyring.size(), 1u);
    EXPECT_EQ(keyring[0].document_key_document_id(), 20);
    EXPECT_EQ(keyring[0].document_key_document_name(), "Budget");
    const auto editor = testsupport::receivedRequests<yvex::data::SelectDocumentRequest>(*peer, 37, -35);
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].document_id(), 20);
    const auto folderKeyring = testsupport::receivedRequests<yvex::data::SelectFolderKeyRequest>(*peer, 39, -37);
    ASSERT_EQ(folderKeyring.size(), 1u);
    EXPECT_EQ(folderKeyring[0].folder_key_folder_id(), 7);
    EXPECT_TRUE(folderKeyring[0].has_folder_key_folder_name());
}

TEST_F(BrowserOperationsTest, DeletesAskAndFollowTheServer)
{
    for (QPointer<View> &browser : browsers)
        openHome(*browser);
    MainPaneListWidget &pane = *browsers[0]->mainPane();

    // A folder that is not empty stays, with one box, in the sender.
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox();
    pane.deleteItem(pane.item(0));
    EXPECT_EQ(answerer.messageBoxes()[1].text, QStringLiteral("You cannot delete a non-empty folder."));
    EXPECT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(pane.count(), 3);
    const auto deletes = sent<yvex::data::DeleteFolderRequest>(10);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].folder_id(), 7);
    EXPECT_EQ(deletes[0].folder_name(), "Reports");

    // Cancel sends nothing; the empty folder goes from both browsers.
    peer->clearReceived();
    answerer.answerMessageBox(QMessageBox::Cancel);
    pane.deleteItem(pane.item(1));
    EXPECT_TRUE(sent<yvex::data::DeleteFolderRequest>(10).empty());
    answerer.answerMessageBox(QMessageBox::Ok);
    pane.deleteItem(pane.item(1));
    for (QPointer<View> &browser : browsers)
        EXPECT_EQ(texts(*browser->mainPane()), (QStringList{"Reports", "Budget"}));

    // A document delete refused by an error pair keeps the item and warns the sender.
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox();
    peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    pane.deleteItem(pane.item(1));
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("The server refused to delete the item."));
    EXPECT_EQ(browsers[1]->mainPane()->count(), 2);
    answerer.answerMessageBox(QMessageBox::Ok);
    pane.deleteItem(pane.item(1));
    for (QPointer<View> &browser : browsers)
        EXPECT_EQ(texts(*browser->mainPane()), (QStringList{"Reports"}));
}

TEST_F(BrowserOperationsTest, RenamesAndMovesCarryTheWholeRecord)
{
    openHome(*browsers[0]);
    MainPaneListWidget &pane = *browsers[0]->mainPane();
    const auto rename = [this](const char *text) {
        answerer.answer([text](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (dialog == nullptr) {
                static_cast<QDialog *>(modal)->reject();
                return;
            }
            dialog->setTextValue(QString::fromLatin1(text));
            dialog->accept();
        });
    };
    rename("   ");
    answerer.answerMessageBox();
    ASSERT_NE(pane.item(2), nullptr);
    pane.renameItem(pane.item(2));
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("Please enter a document name."));
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
    rename(" Budget 2027 ");
    pane.renameItem(pane.item(2));
    ASSERT_TRUE(checked(*browsers[0]));
    const auto renames = sent<yvex::data::UpdateDocumentRequest>(53);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].document().document_name(), "Budget 2027");
    EXPECT_EQ(renames[0].document().document_id(), 20);
    EXPECT_EQ(renames[0].document().document_folder_id(), home);
    ASSERT_NE(pane.item(2), nullptr);
    EXPECT_EQ(pane.item(2)->text(), QStringLiteral("Budget 2027"));

    // A move out of the current folder removes the item; one into it adds it back.
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget 2027");
    budget.set_document_folder_id(home);
    browsers[0]->moveDocument(budget, 7);
    ASSERT_TRUE(checked(*browsers[0]));
    EXPECT_EQ(texts(pane), (QStringList{"Reports", "Empty"}));
    budget.set_document_folder_id(7);
    browsers[0]->moveDocument(budget);
    ASSERT_TRUE(checked(*browsers[0]));
    EXPECT_EQ(texts(pane), (QStringList{"Reports", "Empty", "Budget 2027"}));
}

// A paste copies the clipboard's document field by field, each field it copies in the table (the
// clipboard's document has each one set), into a document of the signed-in user's, named for the
// copy, in the current folder, with fresh dates.
TEST_F(BrowserOperationsTest, PasteMakesTheSignedInUserTheOwner)
{
    // 12:34:56.789 UTC; this test's zone is UTC.
    const auto now = boost::posix_time::time_from_string("2026-06-10 12:34:56.789");
    UtcClock::setSource([now] { return now; });
    openHome(*browsers[0]);
    const auto putOnClipboard = [](const yvex::data::Document &document) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("yvex/proto/Document"),
                      QByteArray::fromStdString(document.SerializeAsString()));
        QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    };
    const auto named = [](const std::string &name) {
        yvex::data::Document document;
        document.set_document_id(20);
        document.set_document_user_id(4242);
        document.set_document_folder_id(7);
        document.set_document_name(name);
        document.set_document_description("Figures");
        document.set_document_properties(6);
        document.set_document_creation_date("2020-01-02 03:04:05");
        document.set_document_modification_date("2021-01-02 03:04:05");
        document.set_document_body("<p>text</p>");
        document.set_document_body_format(2);
        auto *descriptor = document.mutable_document_security_descriptor();
        descriptor->set_active(0x7F);
        descriptor->set_active_region("Europe/Paris");
        descriptor->set_active_from("08:00:00");
        descriptor->set_active_to("18:00:00");
        descriptor->set_audits(0x30);
        descriptor->set_password(
            "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
        descriptor->set_permissions(3);
        descriptor->set_session_duration(900);
        descriptor->set_expiration_date("2031-05-06 00:00:00");
        descriptor->set_expiration_action(1);
        return document;
    };
    using Document = yvex::data::Document;
    const auto of = [](const Document &document) -> const yvex::data::SecurityDescriptor & {
        return document.document_security_descriptor();
    };
    const struct
    {
        const char *field;
        std::function<std::string(const Document &)> value;
    } copied[] = {
        {"document_description", [](const Document &d) { return d.document_description(); }},
        {"document_properties",
         [](const Document &d) { return std::to_string(d.document_properties()); }},
        {"document_body", [](const Document &d) { return d.document_body(); }},
        {"document_body_format",
         [](const Document &d) { return std::to_string(d.document_body_format()); }},
        {"active", [of](const Document &d) { return std::to_string(of(d).active()); }},
        {"active_region", [of](const Document &d) { return of(d).active_region(); }},
        {"active_from", [of](const Document &d) { return of(d).active_from(); }},
        {"active_to", [of](const Document &d) { return of(d).active_to(); }},
        {"audits", [of](const Document &d) { return std::to_string(of(d).audits()); }},
        {"password", [of](const Document &d) { return of(d).password(); }},
        {"permissions", [of](const Document &d) { return std::to_string(of(d).permissions()); }},
        {"session_duration",
         [of](const Document &d) { return std::to_string(of(d).session_duration()); }},
        {"expiration_date", [of](const Document &d) { return of(d).expiration_date(); }},
        {"expiration_action",
         [of](const Document &d) { return std::to_string(of(d).expiration_action()); }},
    };
    const Document source = named("Plan");
    putOnClipboard(source);
    browsers[0]->pasteItem();
    const auto inserts = sent<yvex::data::InsertDocumentRequest>(22);
    ASSERT_EQ(inserts.size(), 1u);
    const Document &pasted = inserts[0].document();
    for (const auto &field : copied) {
        SCOPED_TRACE(field.field);
        EXPECT_NE(field.value(source), field.value(Document())); // set on the clipboard
        EXPECT_EQ(field.value(pasted), field.value(source));
    }
    EXPECT_EQ(pasted.document_name(), "Plan - Copy (12:34:56.789)");
    EXPECT_EQ(pasted.document_user_id(), me);
    EXPECT_EQ(pasted.document_folder_id(), home);
    EXPECT_EQ(pasted.document_creation_date(), formatTimestamp(now));
    EXPECT_EQ(pasted.document_modification_date(), formatTimestamp(now));
    EXPECT_FALSE(pasted.has_document_id());

    // 255 units go, 256 do not; no current folder, nothing.
    const std::string suffix = " - Copy (12:34:56.789)";
    peer->clearReceived();
    putOnClipboard(named(std::string(255 - suffix.size(), 'a')));
    browsers[0]->pasteItem();
    putOnClipboard(named(std::string(256 - suffix.size(), 'b')));
    browsers[0]->pasteItem();
    EXPECT_EQ(sent<yvex::data::InsertDocumentRequest>(22).size(), 1u);
    putOnClipboard(source);
    browsers[1]->pasteItem();
    EXPECT_EQ(sent<yvex::data::InsertDocumentRequest>(22).size(), 1u);
}

TEST_F(BrowserOperationsTest, DocumentKeysAreCheckedBeforeTheyOpen)
{
    const std::string verifier =
        Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("1234"));
    const auto key = [](int active, int permissions, const std::string &password, int properties) {
        yvex::data::DocumentKey documentKey;
        documentKey.mutable_document_key_document()->set_document_id(20);
        documentKey.mutable_document_key_document()->set_document_name("Budget");
        documentKey.set_document_key_properties(properties);
        auto *descriptor = documentKey.mutable_document_key_security_descriptor();
        descriptor->set_active(active);
        descriptor->set_permissions(permissions);
        descriptor->set_password(password);
        descriptor->set_expiration_date("2099-01-01 00:00:00");
        return documentKey;
    };
    const auto keypad = [this](const char *digits, bool enter) {
        answerer.answer([digits, enter](QWidget *modal) {
            auto *dialog = qobject_cast<PasscodeDialog *>(modal);
            if (dialog == nullptr) {
                static_cast<QDialog *>(modal)->reject();
                return;
            }
            for (const char *digit = digits; *digit != '\0'; ++digit)
                dialog->enterPasscodeDigit(QLatin1Char(*digit));
            if (enter)
                dialog->passcode10ButtonClicked(false);
            else
                dialog->reject();
        });
    };
    struct Case
    {
        const char *name;
        yvex::data::DocumentKey key;
        std::function<void()> answers;
        QString box;
        std::size_t opens;
    };
    const std::vector<Case> cases = {
        {"inactive", key(allActive & ~1, 1, "", 0), [this] { answerer.answerMessageBox(); },
         "The key is not active.", 0},
        {"no view", key(allActive, 2, "", 0), [this] { answerer.answerMessageBox(); },
         "The view pemission of the key has been disabled.", 0},
        {"passcode cancelled", key(allActive, 1, verifier, 0), [&] { keypad("1234", false); }, "", 0},
        {"wrong passcode", key(allActive, 1, verifier, 0),
         [&] {
             keypad("9999", true);
             answerer.answerMessageBox();
         },
         "The user name or password you have entered is invalid. Please try again.", 0},
        {"malformed verifier", key(allActive, 1, "not a verifier", 0),
         [&] {
             keypad("1234", true);
             answerer.answerMessageBox();
         },
         "The user name or password you have entered is invalid. Please try again.", 0},
        {"right passcode", key(allActive, 1, verifier, 0), [&] { keypad("1234", true); }, "", 1},
        {"no passcode", key(allActive, 1, "", 0), [] {}, "", 1},
    };
    for (const Case &c : cases) {
        peer->clearReceived();
        const std::size_t before = answerer.messageBoxes().size();
        c.answers();
        browsers[0]->openDocumentKey(c.key);
        EXPECT_EQ(sent<yvex::data::SelectDocumentKeyRequest>(36).size(), c.opens) << c.name;
        EXPECT_TRUE(sent<yvex::data::UpdateDocumentKeyRequest>(52).empty()) << c.name;
        if (!c.box.isEmpty()) {
            ASSERT_EQ(answerer.messageBoxes().size(), before + 1) << c.name;
            EXPECT_EQ(answerer.messageBoxes().back().text, c.box) << c.name;
        } else {
            EXPECT_EQ(answerer.messageBoxes().size(), before) << c.name;
        }
    }

    // A new key: opened, then its new mark cleared on the key as the open read it from the
    // server (with the document as the server holds it), its other property bits kept; the reply
    // unbolds it in every browser.
    const auto newKey = key(allActive, 1, "", 3);
    peer->seed("document_keys",
               QJsonArray{QJsonObject{
                   {"document_key_document",
                    QJsonObject{{"document_id", 20}, {"document_name", "Budget"}}},
                   {"document_key_user", QJsonObject{{"user_id", me}}},
                   {"document_key_properties", 3},
                   {"document_key_security_descriptor",
                    QJsonObject{{"active", allActive},
                                {"permissions", 1},
                                {"password", ""},
                                {"expiration_date", "2099-01-01 00:00:00"}}}}});
    for (QPointer<View> &browser : browsers)
        emit browser->addDocumentKeyItem(newKey);
    for (QPointer<View> &browser : browsers)
        ASSERT_NE(browser->mainPane()->item(0), nullptr);
    ASSERT_TRUE(browsers[1]->mainPane()->item(0)->font().bold());
    peer->clearReceived();
    browsers[0]->openDocumentKey(newKey);
    const auto cleared = sent<yvex::data::UpdateDocumentKeyRequest>(52);
    ASSERT_EQ(cleared.size(), 1u);
    yvex::data::DocumentKey expected = newKey;
    expected.mutable_document_key_document()->set_document_folder_id(home);
    expected.mutable_document_key_user()->set_user_id(me);
    expected.set_document_key_properties(2);
    EXPECT_EQ(cleared[0].document_key().SerializeAsString(), expected.SerializeAsString());
    for (QPointer<View> &browser : browsers) {
        ASSERT_NE(browser->mainPane()->item(0), nullptr);
        EXPECT_FALSE(browser->mainPane()->item(0)->font().bold());
    }
}

// A new key's mark is cleared by writing the key back whole: as the server holds it when it is
// opened, not as the window listed it. Its owner may have changed it in between (here, taken a
// permission away), and the listed copy would give the change back.
TEST_F(BrowserOperationsTest, ANewKeysMarkIsClearedOnTheKeyAsTheServerHoldsIt)
{
    const auto stored = [](int permissions) {
        return QJsonArray{QJsonObject{
            {"document_key_document", QJsonObject{{"document_id", 20}, {"document_name", "Budget"}}},
            {"document_key_user", QJsonObject{{"user_id", me}}},
            {"document_key_properties", 1},
            {"document_key_security_descriptor",
             QJsonObject{{"active", allActive},
                         {"permissions", permissions},
                         {"expiration_date", "2099-01-01 00:00:00"}}}}};
    };
    peer->seed("document_keys", stored(0x05));
    View &browser = *browsers[0];
    yvex::data::User owner;
    owner.set_user_folder_id(home);
    browser.openUser(owner);
    ASSERT_EQ(browser.mainPane()->count(), 1);
    const auto listed = browseritems::recordOf<yvex::data::DocumentKey>(*browser.mainPane()->item(0));
    ASSERT_EQ(listed.document_key_security_descriptor().permissions(), 0x05);

    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
    peer->seed("document_keys", stored(0x01));
    peer->clearReceived();
    browser.openDocumentKey(listed);
    const auto cleared = sent<yvex::data::UpdateDocumentKeyRequest>(52);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].document_key().document_key_document().document_id(), 20);
    EXPECT_EQ(cleared[0].document_key().document_key_properties(), 0);
    EXPECT_EQ(cleared[0].document_key().document_key_security_descriptor().permissions(), 0x01);
}

TEST_F(BrowserOperationsTest, AFolderKeyListsItsKeysUnderItsRules)
{
    const std::string verifier =
        Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("2468"));
    // Bob's folder 300 holds his subfolder 301 and a document; Ada holds keys to all three.
    yvex::data::FolderKey shared = sharedFolderKey(0x41, 600);
    shared.mutable_folder_key_folder()->set_folder_name("Shared");
    auto *descriptor = shared.mutable_folder_key_security_descriptor();
    descriptor->set_password(verifier);
    const auto heldBy = [this](QJsonObject key) {
        key.insert("folder_key_user", QJsonObject{{"user_id", me}});
        return key;
    };
    const QJsonObject openDescriptor{{"active", allActive}, {"permissions", 1},
                                     {"expiration_date", "2099-01-01 00:00:00"}};
    peer->seed("folder_keys",
               QJsonArray{heldBy(QJsonObject{{"folder_key_folder",
                                              QJsonObject{{"folder_id", 301},
                                                          {"folder_name", "Inner"},
                                                          {"folder_parent_id", 300}}},
                                             {"folder_key_security_descriptor", openDescriptor}})});
    peer->seed("document_keys",
               QJsonArray{QJsonObject{{"document_key_document",
                                       QJsonObject{{"document_id", 310}, {"document_name", "Notes"},
                                                   {"document_folder_id", 300}}},
                                      {"document_key_user", QJsonObject{{"user_id", me}}},
                                      {"document_key_security_descriptor", openDescriptor}}});
    View &browser = *browsers[0];
    emit browser.addFolderKeyShortcutItem(shared);
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<PasscodeDialog *>(modal);
        if (dialog == nullptr) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        for (const char digit : std::string("2468"))
            dialog->enterPasscodeDigit(QLatin1Char(digit));
        dialog->passcode10ButtonClicked(false);
    });
    browser.openFolderKey(shared);
    EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Inner", "Notes"}));
    ASSERT_EQ(browser.mainPane()->count(), 2);
    EXPECT_EQ(browser.mainPane()->item(0)->type(), itemtype::FolderKeyItemType);
    EXPECT_EQ(browser.mainPane()->item(1)->type(), itemtype::DocumentKeyItemType);
    EXPECT_TRUE(browser.action(View::FolderDocumentSearchColumn)->isEnabled());
    EXPECT_EQ(browsers[1]->mainPane()->count(), 0);

    // Without search permission, Search stays off; a refused key leaves the pane empty.
    descriptor->set_password(std::string());
    descriptor->set_permissions(0x01);
    browser.openFolderKey(shared);
    EXPECT_FALSE(browser.action(View::FolderDocumentSearchColumn)->isEnabled());
    descriptor->set_active(allActive & ~1);
    answerer.answerMessageBox();
    browser.openFolderKey(shared);
    EXPECT_EQ(browser.mainPane()->count(), 0);
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("The key is not active."));
}

TEST_F(BrowserOperationsTest, HomeGroupsUsersAndTheirKeys)
{
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "group_keys"}});
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "group_members"}});
    const auto bob = peer->addUser({"bob", "pw", "", QJsonObject{{"user_first_name", "Bob"},
                                                                 {"user_last_name", "Brown"},
                                                                 {"user_folder_id", 300}}});
    // The key names its holder, as a server's join may; the user picker's keys do not.
    peer->seed(
        "group_keys",
        QJsonArray{QJsonObject{
            {"user_id", me},
            {"group_key", QJsonObject{{"group_key_group",
                                       QJsonObject{{"group_id", 60}, {"group_name", "Staff"}}},
                                      {"group_key_user", QJsonObject{{"user_id", me}}}}}}});
    peer->seed("group_members", QJsonArray{QJsonObject{{"group_id", 60}, {"user_id", bob.userId}}});
    View &browser = *browsers[0];
    browser.sidePane()->setCurrentItem(browser.sidePane()->item(1));
    browser.sidePane()->open(browser.sidePane()->item(1));
    EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Staff"}));
    EXPECT_FALSE(browser.action(View::NewFolderColumn)->isEnabled());

    ASSERT_NE(browser.mainPane()->item(0), nullptr);
    browser.mainPane()->openItem(browser.mainPane()->item(0));
    EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Brown, Bob"}));
    ASSERT_NE(browser.sidePane()->currentItem(), nullptr);
    EXPECT_EQ(browser.sidePane()->currentItem()->text(), QStringLiteral("Staff"));

    peer->clearReceived();
    ASSERT_NE(browser.mainPane()->item(0), nullptr);
    browser.mainPane()->openItem(browser.mainPane()->item(0));
    const auto folderKeys = sent<yvex::data::SelectFolderKeyRequest>(39);
    ASSERT_EQ(folderKeys.size(), 1u);
    EXPECT_EQ(folderKeys[0].folder_parent_id(), 300);
    EXPECT_EQ(folderKeys[0].folder_key_user_id(), me);
    const auto documentKeys = sent<yvex::data::SelectDocumentKeyRequest>(36);
    ASSERT_EQ(documentKeys.size(), 1u);
    EXPECT_EQ(documentKeys[0].document_folder_id(), 300);
    EXPECT_EQ(documentKeys[0].document_key_user_id(), me);
}

TEST_F(BrowserOperationsTest, MovesByDropsAndTheCurrentFolder)
{
    openHome(*browsers[0]);
    View &browser = *browsers[0];
    yvex::data::Folder empty;
    empty.set_folder_id(8);
    empty.set_folder_name("Empty");
    empty.set_folder_parent_id(home);
    // Into the Reports folder item: out of the listed folder.
    emit browser.mainPane()->moveFolder(empty, 7);
    ASSERT_TRUE(checked(browser));
    EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Reports", "Budget"}));
    // Onto the empty area: into the current folder, so back.
    empty.set_folder_parent_id(7);
    emit browser.mainPane()->moveFolder(empty);
    ASSERT_TRUE(checked(browser));
    EXPECT_EQ(texts(*browser.mainPane()), (QStringList{"Reports", "Budget", "Empty"}));
    // Without a current folder, a drop on the empty area moves nothing.
    peer->clearReceived();
    browser.sidePane()->setCurrentItem(browser.sidePane()->item(1));
    emit browser.mainPane()->moveFolder(empty);
    EXPECT_TRUE(browser.checkNotice().isEmpty());
    EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());
}

// Drags made with the mouse in the main pane and dropped on either pane, judged by what the window
// sent to the server and said: a folder never goes into itself nor into a folder below it (the
// chain above the target is read first, one folder a level, up to the folder, the home folder or
// the top, whatever the window holds of it; a chain that cannot be read sends nothing either),
// and a press on the empty area drags nothing (not even the item that was current before it).
TEST_F(BrowserOperationsTest, DragsAndDropsSendOnlyTheMovesTheUserMade)
{
    enum class Pane
    {
        Main,
        Side
    };
    const QString belowItself =
        QStringLiteral("A folder cannot be moved into one of its own subfolders.");
    const QString notRead = QStringLiteral(
        "The folder was not moved: the folders above the place it was dropped on could not be read "
        "from the server.");
    const QString targetGone = QStringLiteral(
        "The item was not moved: the folder it was to go into is no longer on the server.");
    struct Row
    {
        const char *name;
        const char *pressOn; // an item of the main pane, or null for its empty area
        Pane dropOn;
        const char *target; // an entry of that pane
        int code;           // the move sent (0: none), and what it carries
        int moved;
        int into;
        QString said;                         // the one warning, if any
        std::optional<PeerBehaviour> folders; // how the reads of folders (40) are answered
        std::size_t reads = 0;                // the folders read: the chain, then the moved one
        int deletedBehind = 0;                // a folder another client deleted, or 0
    };
    // The reads count the levels from the target up, and the moved folder itself when the chain
    // allows the move: Q4 (12) is in 2024 (11), in Reports (7), in the home folder; Archive (13)
    // in Old (14), in Reports; Outside (15) in Top (16), at the top. A document's move reads its
    // target alone.
    const Row rows[] = {
        {"folder onto itself", "Reports", Pane::Main, "Reports", 0, 0, 0, {}, {}},
        {"folder onto its own shortcut", "Reports", Pane::Side, "Reports", 0, 0, 0, {}, {}},
        {"folder onto its subfolder's shortcut", "Reports", Pane::Side, "2024", 0, 0, 0,
         belowItself, {}, 1},
        {"folder onto the shortcut of a folder two levels below it", "Reports", Pane::Side, "Q4",
         0, 0, 0, belowItself, {}, 2},
        {"folder onto another folder", "Empty", Pane::Main, "Reports", 56, 8, 7, {}, {}, 2},
        {"folder onto another folder's shortcut", "Empty", Pane::Side, "Reports", 56, 8, 7, {}, {},
         2},
        {"folder onto another folder's subfolder's shortcut", "Empty", Pane::Side, "Q4", 56, 8, 12,
         {}, {}, 4},
        {"folder onto the home folder", "Empty", Pane::Side, "Home Folder", 56, 8, home, {}, {}, 1},
        {"folder onto a shortcut three levels below the home folder", "Empty", Pane::Side,
         "Archive", 56, 8, 13, {}, {}, 4},
        {"folder onto a shortcut two levels below it", "Reports", Pane::Side, "Archive", 0, 0, 0,
         belowItself, {}, 2},
        {"folder onto a shortcut whose chain ends above the home folder", "Empty", Pane::Side,
         "Outside", 56, 8, 15, {}, {}, 3},
        {"the chain refused", "Empty", Pane::Side, "Archive", 0, 0, 0, notRead,
         PeerBehaviour().status(5, 1).major(40), 1},
        {"the chain unanswered", "Empty", Pane::Side, "Archive", 0, 0, 0, notRead,
         PeerBehaviour().cutAfter(0).major(40), 1},
        {"the target not found", "Empty", Pane::Side, "Archive", 0, 0, 0, targetGone,
         PeerBehaviour().payload(std::string()).major(40), 1},
        {"a folder of the chain not found", "Empty", Pane::Side, "Archive", 0, 0, 0, notRead, {}, 2,
         14},
        {"document onto a folder", "Budget", Pane::Main, "Reports", 53, 20, 7, {}, {}, 1},
        {"document onto a folder's shortcut", "Budget", Pane::Side, "Reports", 53, 20, 7, {}, {},
         1},
        {"press on empty space then move, main pane", nullptr, Pane::Main, "Reports", 0, 0, 0, {},
         {}},
        {"press on empty space then move, side pane", nullptr, Pane::Side, "Reports", 0, 0, 0, {},
         {}},
    };
    View &browser = *browsers[0];
    MainPaneListWidget &main = *browser.mainPane();
    SidePaneListWidget &side = *browser.sidePane();
    const auto entry = [](QListWidget &list, const char *text) {
        const auto found = list.findItems(QString::fromLatin1(text), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text;
        return found.value(0);
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        // Reports holds 2024, which holds Q4; each has a shortcut, as once opened. Reports also
        // holds Old, which holds Archive; a tree apart from the home folder's has Top, which holds
        // Outside. Archive and Outside have shortcuts, their parents none.
        peer->seed(
            "folders",
            QJsonArray{
                QJsonObject{{"folder_id", 11}, {"folder_name", "2024"}, {"folder_parent_id", 7}},
                QJsonObject{{"folder_id", 12}, {"folder_name", "Q4"}, {"folder_parent_id", 11}},
                QJsonObject{{"folder_id", 14}, {"folder_name", "Old"}, {"folder_parent_id", 7}},
                QJsonObject{
                    {"folder_id", 13}, {"folder_name", "Archive"}, {"folder_parent_id", 14}},
                QJsonObject{{"folder_id", 16}, {"folder_name", "Top"}},
                QJsonObject{
                    {"folder_id", 15}, {"folder_name", "Outside"}, {"folder_parent_id", 16}}});
        for (const yvex::data::Folder &shortcut :
             {folder(7, "Reports", home), folder(11, "2024", 7), folder(12, "Q4", 11),
              folder(13, "Archive", 14), folder(15, "Outside", 16)})
            side.addFolderShortcutItem(shortcut);
        openHome(browser);
        if (row.deletedBehind != 0)
            changeBehind("folders", "folder_id", row.deletedBehind, std::nullopt);
        // The document is current before the press.
        main.setCurrentItem(entry(main, "Budget"));
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();

        const QPoint start = row.pressOn != nullptr
                                 ? main.visualItemRect(entry(main, row.pressOn)).center()
                                 : QPoint(5, main.viewport()->height() - 5);
        ASSERT_TRUE(row.pressOn != nullptr || main.itemAt(start) == nullptr);
        QTest::mousePress(main.viewport(), Qt::LeftButton, {}, start);
        // Beyond the start distance, within the pressed row.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(QApplication::startDragDistance() + 1, 0)),
                         QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main.viewport(), &move);
        // The drag the pane started (this platform ends it at once; the pane stays its parent
        // until the drag's deferred delete, which the wait for a move check lets run). Whatever
        // was dragged is dropped: the server sees what it carried.
        const QPointer<QDrag> drag = main.findChild<QDrag *>();
        EXPECT_EQ(drag != nullptr, row.pressOn != nullptr);
        if (drag != nullptr) {
            QListWidget &pane = row.dropOn == Pane::Main ? static_cast<QListWidget &>(main) : side;
            QDropEvent drop(QPointF(pane.visualItemRect(entry(pane, row.target)).center()),
                            Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            if (row.folders)
                peer->setBehaviour(*row.folders);
            if (!row.said.isEmpty())
                answerer.answerMessageBox();
            if (row.dropOn == Pane::Main)
                main.takeDrop(&drop, true, true);
            else
                side.takeDrop(&drop, false, true);
            EXPECT_TRUE(checked(browser));
            peer->resetBehaviour();
        }
        delete drag.data();

        EXPECT_EQ(folderReads(*peer), row.reads);
        const auto folderMoves = testsupport::receivedRequests<yvex::data::UpdateFolderRequest>(*peer, 56);
        const auto documentMoves = testsupport::receivedRequests<yvex::data::UpdateDocumentRequest>(*peer, 53);
        EXPECT_EQ(folderMoves.size(), row.code == 56 ? 1u : 0u);
        EXPECT_EQ(documentMoves.size(), row.code == 53 ? 1u : 0u);
        if (row.code == 56 && folderMoves.size() == 1u) {
            EXPECT_EQ(testsupport::receivedRequests<yvex::data::UpdateFolderRequest>(*peer, 56, -23).size(), 1u);
            EXPECT_EQ(folderMoves[0].folder().folder_id(), row.moved);
            EXPECT_EQ(folderMoves[0].folder().folder_parent_id(), row.into);
        }
        if (row.code == 53 && documentMoves.size() == 1u) {
            EXPECT_EQ(testsupport::receivedRequests<yvex::data::UpdateDocumentRequest>(*peer, 53, -22).size(), 1u);
            EXPECT_EQ(documentMoves[0].document().document_id(), row.moved);
            EXPECT_EQ(documentMoves[0].document().document_folder_id(), row.into);
        }
        if (row.said.isEmpty()) {
            EXPECT_EQ(answerer.messageBoxes().size(), boxes);
        } else {
            EXPECT_EQ(answerer.messageBoxes().size(), boxes + 1);
            if (answerer.messageBoxes().size() == boxes + 1) {
                EXPECT_EQ(answerer.messageBoxes().back().text, row.said);
            }
        }
        if (row.code == 0) {
            // Nothing removed: the folder and its shortcuts are still there, but for a target
            // the server no longer holds.
            QStringList shortcuts{"Home Folder", "Home Groups", "Reports", "2024",
                                  "Q4", "Archive", "Outside"};
            if (row.said == targetGone)
                shortcuts.removeOne(QString::fromLatin1(row.target));
            // A shortcut gone in one row comes back, last, in the next.
            QStringList listed = texts(side);
            listed.sort();
            shortcuts.sort();
            EXPECT_EQ(texts(main), (QStringList{"Reports", "Empty", "Budget"}));
            EXPECT_EQ(listed, shortcuts);
        }
    }
}

// What a window holds of the tree may be stale: another client moved folders since the window
// listed them or opened their shortcuts. Each move is judged by the tree as the server holds it
// when the move is made: one that would now put the folder below itself is refused and nothing is
// sent, one that the window's records would refuse but the server's tree allows is sent.
TEST_F(BrowserOperationsTest, FolderMovesFollowTheServersTreeNotTheWindows)
{
    const QString belowItself =
        QStringLiteral("A folder cannot be moved into one of its own subfolders.");
    struct Row
    {
        const char *name;
        std::vector<std::pair<int, int>> behind; // the other client's moves: folder, new parent
        int moved;
        int into;
        bool sent;
        std::size_t reads; // the folders read: the chain, then the moved one
    };
    // As the window holds them: Reports (7) and Empty (8) in the home folder, 2024 (11) in Reports.
    const Row rows[] = {
        {"the target moved into the folder", {{7, 8}}, 8, 7, false, 1},
        {"a folder above the target moved into the folder", {{7, 8}}, 8, 11, false, 2},
        {"the target moved out from below the folder", {{11, home}}, 7, 11, true, 2},
    };
    View &browser = *browsers[0];
    const std::map<int, yvex::data::Folder> held = {
        {7, folder(7, "Reports", home)}, {8, folder(8, "Empty", home)}, {11, folder(11, "2024", 7)}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", 11}, {"folder_name", "2024"}, {"folder_parent_id", 7}}});
        browser.sidePane()->addFolderShortcutItem(held.at(11));
        openHome(browser);
        ASSERT_EQ(texts(*browser.mainPane()), (QStringList{"Reports", "Empty", "Budget"}));
        for (const auto &[folderId, parentId] : row.behind)
            moveBehind(folderId, parentId);
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        if (!row.sent)
            answerer.answerMessageBox();

        browser.moveFolder(held.at(row.moved), row.into);
        ASSERT_TRUE(checked(browser));

        if (row.sent) {
            EXPECT_TRUE(movedOnly(row.moved, row.into));
            EXPECT_EQ(answerer.messageBoxes().size(), boxes);
        } else {
            EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());
            EXPECT_TRUE(answerer.saidOnceLast(boxes, belowItself));
        }
        EXPECT_EQ(folderReads(*peer), row.reads);
    }
}

// Another client changed a record since the window listed it. A rename or a move writes the
// record as the server holds it when the change is made, with only the user's change on it: a
// name, a place or a description given elsewhere stays. A rename after another client moved X
// (2024) under Q (Empty) and then X's old parent P (Reports) under X keeps X under Q: written
// from the window's record it would put X back under P, and the two would hold each other, cut
// off from the home folder.
TEST_F(BrowserOperationsTest, RenamesAndMovesKeepWhatAnotherClientChanged)
{
    struct Row
    {
        const char *name;
        std::function<void()> elsewhere; // the other client's change, on the server
        std::function<void(View &)> change;
        // The update sent: its code, and the record it carries.
        int code;
        int id;
        const char *recordName;
        int parent; // the folder's parent, or the document's folder
        const char *description;
    };
    // As the window lists them: Reports (7) and Empty (8) in the home folder, 2024 (11) in
    // Reports, Budget (20) in the home folder.
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    const Row rows[] = {
        {"a folder moved after a rename elsewhere",
         [] {
             changeBehind("folders", "folder_id", 8,
                          QJsonObject{{"folder_name", "Empty-renamed-elsewhere"}});
         },
         [](View &browser) { browser.moveFolder(folder(8, "Empty", home), 7); }, 56, 8,
         "Empty-renamed-elsewhere", 7, ""},
        {"a folder renamed after it and its old parent were moved elsewhere",
         [] {
             moveBehind(11, 8);
             moveBehind(7, 11);
         },
         [this](View &browser) {
             answerName("2025");
             browser.renameFolder(folder(11, "2024", 7));
         },
         56, 11, "2025", 8, ""},
        {"a document moved after a rename elsewhere",
         [] {
             changeBehind("documents", "document_id", 20,
                          QJsonObject{{"document_name", "Budget-renamed-elsewhere"},
                                      {"document_description", "Figures"}});
         },
         [budget](View &browser) { browser.moveDocument(budget, 7); }, 53, 20,
         "Budget-renamed-elsewhere", 7, "Figures"},
        {"a document renamed after a move elsewhere",
         [] {
             changeBehind("documents", "document_id", 20,
                          QJsonObject{{"document_folder_id", 8},
                                      {"document_description", "Figures"}});
         },
         [this, budget](View &browser) {
             answerName("Plan");
             browser.renameDocument(budget);
         },
         53, 20, "Plan", 8, "Figures"},
    };
    View &browser = *browsers[0];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", 11}, {"folder_name", "2024"}, {"folder_parent_id", 7}}});
        openHome(browser);
        row.elsewhere();
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();

        row.change(browser);
        EXPECT_EQ(browser.checkNotice(),
                  QStringLiteral("Reading the item from the server before the change..."));
        ASSERT_TRUE(checked(browser));

        EXPECT_EQ(answerer.messageBoxes().size(), boxes);
        const auto folders = sent<yvex::data::UpdateFolderRequest>(56);
        const auto documents = sent<yvex::data::UpdateDocumentRequest>(53);
        ASSERT_EQ(folders.size(), row.code == 56 ? 1u : 0u);
        ASSERT_EQ(documents.size(), row.code == 53 ? 1u : 0u);
        if (row.code == 56) {
            const yvex::data::Folder &written = folders[0].folder();
            EXPECT_EQ(written.folder_id(), row.id);
            EXPECT_EQ(written.folder_name(), row.recordName);
            EXPECT_EQ(written.folder_parent_id(), row.parent);
            EXPECT_EQ(written.folder_description(), row.description);
        } else {
            const yvex::data::Document &written = documents[0].document();
            EXPECT_EQ(written.document_id(), row.id);
            EXPECT_EQ(written.document_name(), row.recordName);
            EXPECT_EQ(written.document_folder_id(), row.parent);
            EXPECT_EQ(written.document_description(), row.description);
        }
    }
}

// A rename or a move whose read of the record again fails sends nothing and says why, in a box
// over the window: no answer, an answer that could not be read (among them an answer that names
// another record, and a record that fails the checks made on what a user types: a folder that is
// its own parent, an empty name), a refusal; a record that the read no longer finds is said as
// gone, and leaves every browser that lists it. Otherwise the browsers still list what they
// listed.
TEST_F(BrowserOperationsTest, AChangeWhoseRecordCannotBeReadAgainIsNotSent)
{
    struct Row
    {
        const char *name;
        std::optional<PeerBehaviour> reads; // how the read again is answered
        std::function<void()> elsewhere;    // what another client did meanwhile
        std::function<void(View &)> change;
        const char *said;
        QStringList listed = {"Reports", "Empty", "Budget"}; // in both browsers, after
    };
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    const auto renameBudget = [this, budget](View &browser) {
        answerName("Plan");
        browser.renameDocument(budget);
    };
    const auto renameEmpty = [this](View &browser) {
        answerName("Full");
        browser.renameFolder(folder(8, "Empty", home));
    };
    const auto moveBudget = [budget](View &browser) { browser.moveDocument(budget, 7); };
    // Onto the home folder, whose chain has no folder to read: the one read is the folder's own.
    const auto moveEmpty = [](View &browser) {
        browser.moveFolder(folder(8, "Empty", home), home);
    };
    const auto deleted = [](const char *table, const char *idField, int id) {
        return [table, idField, id] { changeBehind(table, idField, id, std::nullopt); };
    };
    const auto tampered = [](const char *table, const char *idField, int id, QJsonObject fields) {
        return [table, idField, id, fields] { changeBehind(table, idField, id, fields); };
    };
    yvex::data::SelectDocumentReply another;
    another.mutable_sql_diag_rec();
    *another.add_document() = budget;
    another.mutable_document(0)->set_document_id(21);
    const char *renameUnreadable =
        "The item could not be renamed: the server's answer could not be read.";
    const char *moveUnreadable = "The item could not be moved: the server's answer could not be read.";
    const Row rows[] = {
        {"a document's rename, its read unanswered", PeerBehaviour().cutAfter(0).major(37).count(1),
         [] {}, renameBudget, "The item could not be renamed: the server did not answer."},
        {"a folder's move, its read unanswered", PeerBehaviour().cutAfter(0).major(40).count(1),
         [] {}, moveEmpty, "The item could not be moved: the server did not answer."},
        {"a folder's rename, its answer unreadable", PeerBehaviour().tamperTag().major(40).count(1),
         [] {}, renameEmpty,
         "The item could not be renamed: the server's answer could not be read."},
        {"a document's move, its answer unreadable",
         PeerBehaviour().payload("\xff\xff\xff").major(37).count(1), [] {}, moveBudget,
         "The item could not be moved: the server's answer could not be read."},
        {"a document's move, its read refused", PeerBehaviour().status(5, 1).major(37).count(1),
         [] {}, moveBudget, "The item could not be moved: the server refused to read it."},
        {"a folder's rename, its read refused", PeerBehaviour().status(5, 1).major(40).count(1),
         [] {}, renameEmpty, "The item could not be renamed: the server refused to read it."},
        {"a document renamed, deleted elsewhere", std::nullopt,
         deleted("documents", "document_id", 20), renameBudget,
         "The item could not be renamed: it is no longer on the server.", {"Reports", "Empty"}},
        {"a folder moved, deleted elsewhere", std::nullopt, deleted("folders", "folder_id", 8),
         moveEmpty, "The item could not be moved: it is no longer on the server.",
         {"Reports", "Budget"}},
        {"a folder renamed, deleted elsewhere", std::nullopt, deleted("folders", "folder_id", 8),
         renameEmpty, "The item could not be renamed: it is no longer on the server.",
         {"Reports", "Budget"}},
        {"a document's move, its read answering another document",
         PeerBehaviour().payload(another.SerializeAsString()).major(37).count(1), [] {},
         moveBudget, moveUnreadable},
        {"a folder's rename, the folder read its own parent", std::nullopt,
         tampered("folders", "folder_id", 8, QJsonObject{{"folder_parent_id", 8}}), renameEmpty,
         renameUnreadable},
        {"a folder's move, the folder read without a name", std::nullopt,
         tampered("folders", "folder_id", 8, QJsonObject{{"folder_name", ""}}), moveEmpty,
         moveUnreadable},
        {"a document's rename, the document read with a blank name", std::nullopt,
         tampered("documents", "document_id", 20, QJsonObject{{"document_name", "  "}}),
         renameBudget, renameUnreadable},
        {"a document's move, its target read its own parent", std::nullopt,
         tampered("folders", "folder_id", 7, QJsonObject{{"folder_parent_id", 7}}), moveBudget,
         "The item was not moved: the folder it was to go into could not be read from the "
         "server."},
    };
    View &browser = *browsers[0];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        for (QPointer<View> &each : browsers)
            openHome(*each);
        row.elsewhere();
        peer->clearReceived();
        if (row.reads)
            peer->setBehaviour(*row.reads);
        const std::size_t boxes = answerer.messageBoxes().size();

        row.change(browser);
        // The box comes with the check's verdict, after the rename's dialog.
        answerer.answerMessageBox();
        ASSERT_TRUE(checked(browser));
        peer->resetBehaviour();

        EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());
        EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
        EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(&browser));
        for (QPointer<View> &each : browsers)
            EXPECT_EQ(texts(*each->mainPane()), row.listed);
    }
}

// A rename or a move waits for its read of the document at the server while the user saves the
// same document in its editor: the save is made at once, and the change, read again after it, is
// written onto the saved text. Written onto the read made before the save, it would put the old
// text back over it.
TEST_F(BrowserOperationsTest, AChangeCheckedDuringASaveOfItsDocumentKeepsTheSavedText)
{
    struct Row
    {
        const char *name;
        std::function<void(View &, const yvex::data::Document &)> change;
        int minor; // of the change's update
        const char *recordName;
        int folder;
    };
    const Row rows[] = {
        {"a rename",
         [this](View &browser, const yvex::data::Document &budget) {
             answerName("Plan");
             browser.renameDocument(budget);
         },
         -45, "Plan", home},
        {"a move",
         [](View &browser, const yvex::data::Document &budget) { browser.moveDocument(budget, 7); },
         -22, "Budget", 7},
    };
    constexpr int everything = 0xFFF;
    View &browser = *browsers[0];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        changeBehind("documents", "document_id", 20,
                     QJsonObject{{"document_user_id", me},
                                 {"document_body", "<p>v1</p>"},
                                 {"document_security_descriptor",
                                  QJsonObject{{"permissions", everything}}}});
        openHome(browser);
        const auto budget = browseritems::recordOf<yvex::data::Document>(
            *browser.mainPane()->findItems(QStringLiteral("Budget"), Qt::MatchExactly).value(0));
        ASSERT_EQ(budget.document_body(), "<p>v1</p>");
        peer->clearReceived();

        // The browser's read of the document waits at the server, its answer made.
        peer->setBehaviour(PeerBehaviour().hold().major(37).count(1));
        row.change(browser, budget);
        ASSERT_TRUE(testsupport::waitUntil("the browser's read held",
                                           [] { return peer->heldReplies() == 1; }));

        const QPointer<DocumentEditorView> editor = new DocumentEditorView(budget);
        application->connectAbstractViewWindow(editor.data());
        editor->show();
        editor->editor()->moveCursor(QTextCursor::End);
        editor->editor()->insertPlainText(QStringLiteral(" v2"));
        editor->saveAction()->trigger();
        const auto saves =
            testsupport::receivedRequests<yvex::data::UpdateDocumentRequest>(*peer, 53, 1);
        ASSERT_EQ(saves.size(), 1u);
        ASSERT_NE(saves[0].document().document_body().find("v2"), std::string::npos);
        EXPECT_FALSE(editor->liveTextDocument()->isModified());

        peer->releaseHeld();
        ASSERT_TRUE(checked(browser));
        const auto changes =
            testsupport::receivedRequests<yvex::data::UpdateDocumentRequest>(*peer, 53, row.minor);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].document().document_body(), saves[0].document().document_body());
        EXPECT_EQ(changes[0].document().document_name(), row.recordName);
        EXPECT_EQ(changes[0].document().document_folder_id(), row.folder);
        EXPECT_EQ(sent<yvex::data::UpdateDocumentRequest>(53).size(), 2u);
        EXPECT_TRUE(answerer.messageBoxes().empty());
        delete editor.data();
    }
}

// Another client deleted a folder since this one listed or opened it. A record placed in it
// would belong to no folder and vanish from every listing: a document or a folder dropped on it,
// a document moved into it as the folder shown, a paste, a new document or folder there. The
// folder is read at the time of the write; gone, nothing is sent, the user is told, and the folder
// leaves the browsers; a read that fails stops the write as well. A folder still there takes the
// record.
TEST_F(BrowserOperationsTest, ARecordIsPlacedOnlyInAFolderTheServerStillHolds)
{
    constexpr int dest = 30;
    struct Row
    {
        const char *name;
        bool shown; // the folder is the one shown (opened), or listed in the home folder
        std::function<void()> dialogs; // answers the dialog the action opens first
        std::function<void(View &)> act;
        std::optional<PeerBehaviour> reads; // how the folder's read is answered; none: deleted
        const char *said;                   // the one box, or null when the record is placed
        int code = 0;                       // the write sent when the folder is there
    };
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    const auto create = [this](bool document) {
        return [this, document] { answerCreate(document ? "Plan" : "Plans"); };
    };
    const auto none = [] {};
    const char *moveGone =
        "The item was not moved: the folder it was to go into is no longer on the server.";
    const Row rows[] = {
        {"a document dropped on the folder's item", false, none,
         [budget](View &browser) { emit browser.mainPane()->moveDocument(budget, dest); },
         std::nullopt, moveGone},
        {"a document dropped on the folder's shortcut", false, none,
         [budget](View &browser) { emit browser.sidePane()->moveDocument(budget, dest); },
         std::nullopt, moveGone},
        {"a folder dropped on the folder's item", false, none,
         [](View &browser) { emit browser.mainPane()->moveFolder(folder(8, "Empty", home), dest); },
         std::nullopt, moveGone},
        {"a document moved into the folder shown", true, none,
         [budget](View &browser) { browser.moveDocument(budget); }, std::nullopt, moveGone},
        {"a document pasted into the folder shown", true, none,
         [budget](View &browser) {
             browser.copyDocument(budget);
             browser.pasteItem();
         },
         std::nullopt,
         "The document was not pasted: the folder it was to go into is no longer on the server."},
        {"a new document in the folder shown", true, create(true),
         [](View &browser) { browser.newDocument(); },
         std::nullopt,
         "The document was not created: the folder it was to go into is no longer on the server."},
        {"a new folder in the folder shown", true, create(false),
         [](View &browser) { browser.newFolder(); },
         std::nullopt,
         "The folder was not created: the folder it was to go into is no longer on the server."},
        {"a document dropped on a folder whose read goes unanswered", false, none,
         [budget](View &browser) { emit browser.mainPane()->moveDocument(budget, dest); },
         PeerBehaviour().cutAfter(0).major(40).count(1),
         "The item was not moved: the folder it was to go into could not be read from the "
         "server."},
        {"a new document in a folder shown whose read cannot be read", true, create(true),
         [](View &browser) { browser.newDocument(); },
         PeerBehaviour().tamperTag().major(40).count(1),
         "The document was not created: the folder it was to go into could not be read from the "
         "server."},
        {"a document dropped on a folder still there", false, none,
         [budget](View &browser) { emit browser.mainPane()->moveDocument(budget, dest); },
         PeerBehaviour(), nullptr, 53},
        {"a new document in a folder shown still there", true, create(true),
         [](View &browser) { browser.newDocument(); },
         PeerBehaviour(), nullptr, 22},
    };
    View &browser = *browsers[0];
    View &other = *browsers[1];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", dest}, {"folder_name", "Dest"}, {"folder_parent_id", home}}});
        browser.sidePane()->addFolderShortcutItem(folder(dest, "Dest", home));
        openHome(other);
        openHome(browser);
        if (row.shown) {
            const auto found = browser.mainPane()->findItems(QStringLiteral("Dest"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            browser.mainPane()->openItem(found.front());
            ASSERT_EQ(browser.mainPane()->count(), 0);
        }
        if (!row.reads)
            changeBehind("folders", "folder_id", dest, std::nullopt);
        else
            peer->setBehaviour(*row.reads);
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        row.dialogs();
        if (row.said != nullptr)
            answerer.answerMessageBox();

        row.act(browser);
        ASSERT_TRUE(checked(browser));
        peer->resetBehaviour();

        // The folder was read at the time of the write.
        EXPECT_EQ(folderReads(*peer), 1u);
        const bool placed = row.said == nullptr;
        EXPECT_EQ(sent<yvex::data::UpdateDocumentRequest>(53).size(), row.code == 53 ? 1u : 0u);
        EXPECT_EQ(sent<yvex::data::UpdateFolderRequest>(56).size(), 0u);
        EXPECT_EQ(sent<yvex::data::InsertDocumentRequest>(22).size(), row.code == 22 ? 1u : 0u);
        EXPECT_EQ(sent<yvex::data::InsertFolderRequest>(25).size(), 0u);
        if (placed) {
            EXPECT_EQ(answerer.messageBoxes().size(), boxes);
            continue;
        }
        // The document itself is not read for a move that cannot be made (a browser that
        // showed the folder lists the folder above it).
        for (const auto &select : sent<yvex::data::SelectDocumentRequest>(37))
            EXPECT_FALSE(select.has_document_id());
        EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(&browser));
        // A folder gone leaves the browsers: its row and its shortcut.
        const bool gone = !row.reads.has_value();
        EXPECT_EQ(texts(*other.mainPane()).contains(QStringLiteral("Dest")), !gone);
        EXPECT_EQ(texts(*browser.sidePane()).contains(QStringLiteral("Dest")), !gone);
        if (!row.shown) {
            EXPECT_EQ(texts(*browser.mainPane()).contains(QStringLiteral("Dest")), !gone);
        }
    }
}

// The folder a browser shows goes: another client deleted it and a paste, a new document or a
// new folder into it found it gone, or another browser of this client deleted it. The browser
// then shows the nearest folder the server still holds above it (the folder above, or the home
// folder when that one is gone too), with its shortcut current and its listing, and New Document
// puts a document there: no shortcut stays current over an empty pane with actions that do
// nothing.
TEST_F(BrowserOperationsTest, TheFolderShownGoneGivesWayToTheNearestFolderHeld)
{
    constexpr int deep = 31;
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    const auto create = [this](const char *name) { answerCreate(name); };
    const auto none = [] {};
    const char *pasteGone =
        "The document was not pasted: the folder it was to go into is no longer on the server.";
    struct Row
    {
        const char *name;
        bool parentGone;                       // Reports, above Deep, was deleted as well
        std::function<void()> dialogs;         // answers the dialog the action opens first
        std::function<void(View &, View &)> act; // in the browser showing Deep, or the other
        const char *said;                      // the box of the browser showing Deep, if any
        int shownId;                           // the folder shown after
        QStringList listed;                    // and its listing
    };
    const Row rows[] = {
        {"a paste into it", false, none,
         [budget](View &browser, View &) {
             browser.copyDocument(budget);
             browser.pasteItem();
         },
         pasteGone, 7, {"Q1"}},
        {"a new document in it", false, [create] { create("Plan"); },
         [](View &browser, View &) { browser.newDocument(); },
         "The document was not created: the folder it was to go into is no longer on the server.",
         7, {"Q1"}},
        {"a new folder in it", false, [create] { create("Plans"); },
         [](View &browser, View &) { browser.newFolder(); },
         "The folder was not created: the folder it was to go into is no longer on the server.",
         7, {"Q1"}},
        {"a paste into it, the folder above gone too", true, none,
         [budget](View &browser, View &) {
             browser.copyDocument(budget);
             browser.pasteItem();
         },
         pasteGone, home, {"Empty", "Budget"}},
        {"a delete of it in the other browser", false,
         [this] { answerer.answerMessageBox(QMessageBox::Ok); },
         [](View &, View &other) { other.deleteFolder(folder(deep, "Deep", 7)); },
         nullptr, 7, {"Q1"}},
    };
    View &browser = *browsers[0];
    View &other = *browsers[1];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", deep}, {"folder_name", "Deep"}, {"folder_parent_id", 7}}});
        openHome(browser);
        for (const char *name : {"Reports", "Deep"}) {
            const auto found = browser.mainPane()->findItems(QString::fromLatin1(name), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            browser.mainPane()->openItem(found.front());
        }
        ASSERT_EQ(browser.mainPane()->count(), 0);
        row.dialogs();
        if (row.said != nullptr) {
            changeBehind("folders", "folder_id", deep, std::nullopt);
            answerer.answerMessageBox();
        }
        if (row.parentGone)
            changeBehind("folders", "folder_id", 7, std::nullopt);
        const std::size_t boxes = answerer.messageBoxes().size();
        peer->clearReceived();

        row.act(browser, other);
        ASSERT_TRUE(checked(browser));
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        if (row.said != nullptr) {
            EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
        }
        EXPECT_TRUE(sent<yvex::data::InsertDocumentRequest>(22).empty());
        EXPECT_TRUE(sent<yvex::data::InsertFolderRequest>(25).empty());

        // The folder shown is the nearest one held, its shortcut current and its content listed.
        const QListWidgetItem *current = browser.sidePane()->currentItem();
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->isSelected());
        EXPECT_EQ(browseritems::recordOf<yvex::data::Folder>(*current).folder_id(), row.shownId);
        EXPECT_EQ(texts(*browser.mainPane()), row.listed);
        EXPECT_FALSE(texts(*browser.sidePane()).contains(QStringLiteral("Deep")));
        EXPECT_EQ(texts(*browser.sidePane()).contains(QStringLiteral("Reports")), !row.parentGone);
        // Its actions act on it.
        EXPECT_TRUE(browser.action(View::NewFolderColumn)->isEnabled());
        ASSERT_TRUE(browser.action(View::NewDocumentColumn)->isEnabled());
        peer->clearReceived();
        create("Later");
        browser.action(View::NewDocumentColumn)->trigger();
        ASSERT_TRUE(checked(browser));
        EXPECT_EQ(answerer.pending(), 0u);
        const auto inserted = sent<yvex::data::InsertDocumentRequest>(22);
        ASSERT_EQ(inserted.size(), 1u);
        EXPECT_EQ(inserted[0].document().document_folder_id(), row.shownId);
        answerer.dropPending();
        // Back to a side pane of its two entries for the next row.
        for (int entry = browser.sidePane()->count() - 1; entry >= 2; --entry)
            delete browser.sidePane()->item(entry);
    }
}

// Another client deleted a document or a folder, and a browser's rename found it gone. It then
// leaves every window that lists it: the keyring of the document or folder closes, with nothing
// left to show or to act on, while the keyrings of the others stay; the rows of search results
// open meanwhile that hold the document go (a search of a folder's documents, a search through a
// folder key of the user's keys to them), the other rows stay, with Open following the selection
// that stays.
TEST_F(BrowserOperationsTest, ARecordFoundGoneLeavesItsKeyringAndTheSearchResults)
{
    const auto document = [](int id, const char *name, int folderId) {
        yvex::data::Document record;
        record.set_document_id(id);
        record.set_document_name(name);
        record.set_document_folder_id(folderId);
        return record;
    };
    const yvex::data::Document budget = document(20, "Budget", home);
    const yvex::data::Document q1 = document(21, "Q1", 7);
    const yvex::data::Document fresh = document(410, "New", 400);
    enum Keyring
    {
        BudgetsKeyring,
        Q1sKeyring,
        EmptysKeyring,
        NoKeyring
    };
    struct Row
    {
        const char *name;
        std::function<void()> elsewhere;
        std::function<void(View &)> change;
        Keyring closed;
        QStringList folderResults; // the home folder's documents found
        QStringList keyResults;    // the documents of the folder key found
    };
    const Row rows[] = {
        {"a document renamed, deleted elsewhere",
         [] { changeBehind("documents", "document_id", 20, std::nullopt); },
         [this, budget](View &browser) {
             answerName("Plan B");
             browser.renameDocument(budget);
         },
         BudgetsKeyring,
         {"Plan"},
         {"New", "Old"}},
        {"a folder renamed, deleted elsewhere",
         [] { changeBehind("folders", "folder_id", 8, std::nullopt); },
         [this](View &browser) {
             answerName("Full");
             browser.renameFolder(folder(8, "Empty", home));
         },
         EmptysKeyring,
         {"Budget", "Plan"},
         {"New", "Old"}},
        {"a document of the folder key moved, deleted elsewhere",
         [] {},
         [fresh](View &browser) { browser.moveDocument(fresh, home); },
         NoKeyring,
         {"Budget", "Plan"},
         {"Old"}},
    };
    View &browser = *browsers[0];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 22},
                                                       {"document_name", "Plan"},
                                                       {"document_folder_id", home}}});
        // The user's keys to two documents of folder 400, of which the store holds only the
        // second.
        QJsonObject old = newKeyRow(allActive, 1, "2099-01-01 00:00:00");
        old.insert("document_key_document",
                   QJsonObject{{"document_id", 411},
                               {"document_name", "Old"},
                               {"document_folder_id", 400},
                               {"document_creation_date", "2026-01-01 10:00:00"},
                               {"document_modification_date", "2026-01-02 10:00:00"}});
        peer->seed("document_keys",
                   QJsonArray{newKeyRow(allActive, 1, "2099-01-01 00:00:00"), old});
        peer->seed("documents",
                   QJsonArray{QJsonObject{{"document_id", 411},
                                          {"document_name", "Old"},
                                          {"document_folder_id", 400},
                                          {"document_creation_date", "2026-01-01 10:00:00"},
                                          {"document_modification_date", "2026-01-02 10:00:00"}}});
        openHome(browser);
        browser.openDocumentKeyring(budget);
        browser.openDocumentKeyring(q1);
        browser.openFolderKeyring(folder(8, "Empty", home));
        const std::vector<DocumentKeyringView *> documentKeyrings =
            testsupport::topLevelWindows<DocumentKeyringView>();
        const std::vector<FolderKeyringView *> folderKeyrings =
            testsupport::topLevelWindows<FolderKeyringView>();
        ASSERT_EQ(documentKeyrings.size(), 2u);
        ASSERT_EQ(folderKeyrings.size(), 1u);
        std::map<Keyring, QPointer<KeyringView>> keyrings{{EmptysKeyring, folderKeyrings[0]}};
        for (DocumentKeyringView *keyring : documentKeyrings)
            keyrings[keyring->documentId() == 20 ? BudgetsKeyring : Q1sKeyring] = keyring;

        // The two searches, open and filled, every row selected.
        const yvex::data::Folder homeFolder = folder(home, "", 0);
        const yvex::data::FolderKey folderKey = searchableFolderKey();
        QPointer<FolderDocumentSearchDialog> folderSearch =
            new FolderDocumentSearchDialog(homeFolder, browsers[1]);
        QPointer<FolderKeyDocumentSearchDialog> keySearch =
            new FolderKeyDocumentSearchDialog(folderKey, browsers[1]);
        const auto results = [](const auto &dialog) {
            QStringList names;
            for (int index = 0; index < dialog.resultTable()->rowCount(); ++index)
                names << dialog.resultTable()->item(index, 0)->text();
            names.sort();
            return names;
        };
        for (auto *dialog :
             std::initializer_list<DocumentSearchDialog *>{folderSearch, keySearch}) {
            dialog->show();
            searchtest::enter(*dialog->criteriaTable(), {{0, 2, QStringLiteral("%"), {}}});
            dialog->searchButton()->click();
            dialog->resultTable()->selectAll();
            ASSERT_TRUE(dialog->openButton()->isEnabled());
        }
        ASSERT_EQ(results(*folderSearch), (QStringList{"Budget", "Plan"}));
        ASSERT_EQ(results(*keySearch), (QStringList{"New", "Old"}));

        row.elsewhere();
        const std::size_t boxes = answerer.messageBoxes().size();
        row.change(browser);
        answerer.answerMessageBox();
        ASSERT_TRUE(checked(browser));
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_TRUE(answerer.messageBoxes().back().text.contains(QStringLiteral("no longer")))
            << answerer.messageBoxes().back().text.toStdString();

        for (const auto &[keyring, window] : keyrings) {
            SCOPED_TRACE(keyring);
            EXPECT_EQ(window != nullptr && window->isVisible(), keyring != row.closed);
        }
        EXPECT_EQ(results(*folderSearch), row.folderResults);
        EXPECT_EQ(results(*keySearch), row.keyResults);
        EXPECT_TRUE(folderSearch->openButton()->isEnabled());
        EXPECT_TRUE(keySearch->openButton()->isEnabled());
        delete folderSearch.data();
        delete keySearch.data();
        for (auto &[keyring, window] : keyrings)
            delete window.data();
    }
}

// The keyring's save finds that the server no longer holds the signed-in user's own key to the
// document (another client revoked it): the key leaves the keyring, with the edits made to it,
// and every browser that lists it through a folder key; the other keys stay.
TEST_F(BrowserOperationsTest, TheUsersOwnKeyFoundGoneByAKeyringLeavesTheBrowsers)
{
    const auto keyOf = [](int documentId, const char *name, std::int32_t userId, const char *first,
                          const char *last) {
        return QJsonObject{{"document_key_document", QJsonObject{{"document_id", documentId},
                                                                 {"document_name", name},
                                                                 {"document_folder_id", 300}}},
                           {"document_key_user", QJsonObject{{"user_id", userId},
                                                             {"user_first_name", first},
                                                             {"user_last_name", last}}},
                           {"document_key_document_revision", "9999-12-31 00:00:00"},
                           {"document_key_security_descriptor",
                            QJsonObject{{"active", allActive},
                                        {"permissions", 1},
                                        {"expiration_date", "2099-01-01 00:00:00"}}}};
    };
    // In Bob's folder 300, the user holds keys to Notes (310) and Draft (311); Carl one to Notes.
    const QJsonObject carls = keyOf(310, "Notes", me + 50, "Carl", "Cole");
    const QJsonObject draft = keyOf(311, "Draft", me, "Ada", "Lovelace");
    peer->seed("document_keys",
               QJsonArray{keyOf(310, "Notes", me, "Ada", "Lovelace"), carls, draft});
    yvex::data::FolderKey shared = sharedFolderKey(0x41, 0);
    shared.mutable_folder_key_folder()->set_folder_name("Shared");
    for (QPointer<View> &each : browsers) {
        emit each->addFolderKeyShortcutItem(shared);
        each->openFolderKey(shared);
        ASSERT_EQ(texts(*each->mainPane()), (QStringList{"Notes", "Draft"}));
    }
    yvex::data::Document notes;
    notes.set_document_id(310);
    notes.set_document_name("Notes");
    browsers[0]->openDocumentKeyring(notes);
    const std::vector<DocumentKeyringView *> keyrings =
        testsupport::topLevelWindows<DocumentKeyringView>();
    ASSERT_EQ(keyrings.size(), 1u);
    DocumentKeyringView &keyring = *keyrings[0];
    QTreeWidgetItem *mine = keyring.pane()->rowOfUser(me);
    ASSERT_NE(mine, nullptr);
    keyring.pane()->setCurrentItem(mine);
    // Another client revokes the user's key to Notes.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
    peer->seed("document_keys", QJsonArray{carls, draft});
    answerer.answerMessageBox();
    const std::size_t boxes = answerer.messageBoxes().size();
    peer->clearReceived();

    keyring.saveAction()->trigger();

    EXPECT_TRUE(sent<yvex::data::UpdateDocumentKeyRequest>(52).empty());
    ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              QStringLiteral(
                  "These keys were not saved, as the server no longer holds them: Ada Lovelace."));
    EXPECT_EQ(keyring.pane()->rowOfUser(me), nullptr);
    EXPECT_NE(keyring.pane()->rowOfUser(me + 50), nullptr);
    for (QPointer<View> &each : browsers)
        EXPECT_EQ(texts(*each->mainPane()), QStringList{"Draft"});
}

// The signed-in user's key to Bob's folder 300 is learned gone, by a folder keyring's save that
// finds it revoked or with the folder itself: it leaves the browser that shows it, which then
// shows the home folder, and the one that lists it among the home folder's rows; nothing else.
TEST_F(BrowserOperationsTest, TheUsersFolderKeyLearnedGoneLeavesTheBrowsers)
{
    const auto keyOf = [](std::int32_t userId, const char *first, const char *last) {
        return QJsonObject{
            {"folder_key_folder", QJsonObject{{"folder_id", 300}, {"folder_name", "Shared"}}},
            {"folder_key_user", QJsonObject{{"user_id", userId},
                                            {"user_first_name", first},
                                            {"user_last_name", last}}},
            {"folder_key_security_descriptor",
             QJsonObject{{"active", allActive},
                         {"permissions", 0x41},
                         {"expiration_date", "2099-01-01 00:00:00"}}}};
    };
    const QJsonObject carls = keyOf(me + 50, "Carl", "Cole");
    const struct
    {
        const char *name;
        std::function<void()> learn;
    } rows[] = {
        {"a keyring's save finds the key revoked",
         [&] {
             browsers[1]->openFolderKeyring(folder(300, "Shared", 0));
             const std::vector<FolderKeyringView *> keyrings =
                 testsupport::topLevelWindows<FolderKeyringView>();
             ASSERT_EQ(keyrings.size(), 1u);
             FolderKeyringView &keyring = *keyrings[0];
             QTreeWidgetItem *mine = keyring.pane()->rowOfUser(me);
             ASSERT_NE(mine, nullptr);
             keyring.pane()->setCurrentItem(mine);
             // A permission changed, as a folder key is saved only once changed.
             QTreeWidgetItem *box = testsupport::treeItem(mine, {0, 1});
             ASSERT_NE(box, nullptr);
             box->setCheckState(0, box->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
             ASSERT_TRUE(keyring.isModified());
             // Another client revokes the user's key.
             peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folder_keys"}});
             peer->seed("folder_keys", QJsonArray{carls});
             answerer.answerMessageBox();
             const std::size_t boxes = answerer.messageBoxes().size();
             keyring.saveAction()->trigger();
             ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
             EXPECT_EQ(answerer.messageBoxes().back().text,
                       QStringLiteral("These keys were not saved, as the server no longer holds "
                                      "them: Ada Lovelace."));
             EXPECT_EQ(keyring.pane()->rowOfUser(me), nullptr);
             delete &keyring;
         }},
        {"the folder learned gone", [] { gonerecords::tell<yvex::data::Folder>(300); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folder_keys"}});
        peer->seed("folder_keys", QJsonArray{keyOf(me, "Ada", "Lovelace"), carls});
        for (QPointer<View> &browser : browsers) {
            delete browser.data();
            browser = new View;
            application->connectAbstractViewWindow(browser.data());
            browser->show();
        }
        yvex::data::FolderKey shared = sharedFolderKey(0x41, 0);
        shared.mutable_folder_key_folder()->set_folder_name("Shared");
        yvex::data::FolderKey other = searchableFolderKey();
        other.mutable_folder_key_folder()->set_folder_name("Other");
        for (QPointer<View> &each : browsers) {
            openHome(*each);
            for (const yvex::data::FolderKey &key : {shared, other}) {
                emit each->addFolderKeyShortcutItem(key);
                emit each->addFolderKeyItem(key);
            }
        }
        browsers[0]->sidePane()->setCurrentItem(browsers[0]->sidePane()->item(2));
        browsers[0]->openFolderKey(shared);
        ASSERT_EQ(texts(*browsers[0]->sidePane()).mid(2), (QStringList{"Shared", "Other"}));
        ASSERT_EQ(browsers[0]->sidePane()->currentItem()->text(), QStringLiteral("Shared"));
        const QStringList homeRows = texts(*browsers[1]->mainPane());
        ASSERT_TRUE(homeRows.contains(QStringLiteral("Shared")));

        row.learn();

        QStringList homeLeft = homeRows;
        homeLeft.removeAll(QStringLiteral("Shared"));
        for (QPointer<View> &each : browsers)
            EXPECT_EQ(texts(*each->sidePane()).mid(2), QStringList{"Other"});
        ASSERT_NE(browsers[0]->sidePane()->currentItem(), nullptr);
        EXPECT_EQ(browsers[0]->sidePane()->currentItem(), browsers[0]->sidePane()->item(0));
        EXPECT_EQ(texts(*browsers[1]->mainPane()), homeLeft);
        // The browser that showed the key shows the home folder as the server holds it.
        QStringList shown = texts(*browsers[0]->mainPane());
        shown.sort();
        EXPECT_EQ(shown, (QStringList{"Budget", "Empty", "Reports"}));
    }
}

// This window deletes a folder while a change that places a record in it waits for its read of
// the folder: the delete goes first, and the change reads the folder again, finds it gone and
// sends nothing, where it would have put the record into a folder the server no longer holds.
TEST_F(BrowserOperationsTest, AFolderThisWindowDeletesWhileAChangeReadsItTakesNothing)
{
    constexpr int dest = 30;
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    const struct
    {
        const char *name;
        std::function<void(View &)> act;
    } rows[] = {
        {"a document dropped on it",
         [budget](View &browser) { emit browser.mainPane()->moveDocument(budget, dest); }},
        {"a folder dropped on it",
         [](View &browser) { emit browser.mainPane()->moveFolder(folder(8, "Empty", home), dest); }},
    };
    View &browser = *browsers[0];
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", dest}, {"folder_name", "Dest"}, {"folder_parent_id", home}}});
        openHome(browser);
        peer->clearReceived();
        // The change's read of the folder waits at the server.
        peer->setBehaviour(PeerBehaviour().hold().major(40).count(1));
        row.act(browser);
        ASSERT_TRUE(testsupport::waitUntil("the change's read held",
                                           [] { return peer->heldReplies() == 1; }));
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox(QMessageBox::Ok); // the delete's question
        answerer.answerMessageBox();                // the change's box
        browser.deleteFolder(folder(dest, "Dest", home));
        ASSERT_EQ(sent<yvex::data::DeleteFolderRequest>(10).size(), 1u);
        peer->releaseHeld();
        ASSERT_TRUE(checked(browser));
        peer->resetBehaviour();

        EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
        EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());
        EXPECT_TRUE(answerer.saidOnceLast(
            boxes, QStringLiteral("The item was not moved: the folder it was to go into is no "
                                  "longer on the server.")));
        answerer.dropPending();
    }
}

// A change of this client wrote a record as the server held it, and another client had moved it
// out of the folder shown: its row leaves the folder shown in every browser that shows that
// folder, as a move of this client's own would. So does a save of an editor; the editor takes
// the record with its new place.
TEST_F(BrowserOperationsTest, ARecordWrittenWhereAnotherClientPutItLeavesTheFolderShown)
{
    struct Row
    {
        const char *name;
        std::function<void()> elsewhere;
        std::function<void(View &)> change;
        QStringList listed; // in both browsers, after
    };
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_user_id(me);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    budget.mutable_document_security_descriptor()->set_permissions(0xFFF);
    QPointer<DocumentEditorView> editor;
    const Row rows[] = {
        {"a document renamed", [] { moveDocumentBehind(20, 8); },
         [this, budget](View &browser) {
             answerName("Plan");
             browser.renameDocument(budget);
         },
         {"Reports", "Empty"}},
        {"a folder renamed", [] { moveBehind(8, 7); },
         [this](View &browser) {
             answerName("Full");
             browser.renameFolder(folder(8, "Empty", home));
         },
         {"Reports", "Budget"}},
        {"a document saved in its editor", [] { moveDocumentBehind(20, 8); },
         [this, budget, &editor](View &) {
             editor = new DocumentEditorView(budget);
             application->connectAbstractViewWindow(editor.data());
             editor->show();
             editor->editor()->insertPlainText(QStringLiteral("more"));
             editor->saveAction()->trigger();
         },
         {"Reports", "Empty"}},
        {"a document renamed where it is", [] {},
         [this, budget](View &browser) {
             answerName("Plan");
             browser.renameDocument(budget);
         },
         {"Reports", "Empty", "Plan"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        seedStore();
        for (QPointer<View> &browser : browsers)
            openHome(*browser);
        row.elsewhere();
        peer->clearReceived();

        row.change(*browsers[0]);
        ASSERT_TRUE(checked(*browsers[0]));

        EXPECT_TRUE(answerer.messageBoxes().empty());
        EXPECT_EQ(sent<yvex::data::UpdateDocumentRequest>(53).size() +
                      sent<yvex::data::UpdateFolderRequest>(56).size(),
                  1u);
        for (QPointer<View> &browser : browsers)
            EXPECT_EQ(texts(*browser->mainPane()), row.listed);
        if (editor != nullptr) {
            EXPECT_EQ(editor->getDocument().document_folder_id(), 8);
            editor->liveTextDocument()->setModified(false);
            delete editor.data();
        }
    }
}

// A document or a key opened from the browser: the editor opens on the record the select asked
// for. An answer that holds another record (another document, a key to another document or of
// another user) opens nothing and is said as a read that failed; a key's new mark is then cleared
// on the key read again, the one asked for.
TEST_F(BrowserOperationsTest, AnOpenAnsweredWithAnotherRecordOpensNothing)
{
    peer->seed("document_keys", QJsonArray{newKeyRow(allActive, 1, "2099-01-01 00:00:00")});
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    yvex::data::SelectDocumentReply otherDocument;
    otherDocument.mutable_sql_diag_rec();
    otherDocument.add_document()->set_document_id(21);
    otherDocument.mutable_document(0)->set_document_name("Q1");
    const auto keyReply = [](int documentId, int userId) {
        yvex::data::SelectDocumentKeyReply reply;
        reply.mutable_sql_diag_rec();
        yvex::data::DocumentKey *key = reply.add_document_key();
        key->mutable_document_key_document()->set_document_id(documentId);
        key->mutable_document_key_document()->set_document_name("Other");
        key->mutable_document_key_user()->set_user_id(userId);
        key->set_document_key_properties(1);
        key->mutable_document_key_security_descriptor()->set_permissions(0xFFF);
        return reply.SerializeAsString();
    };
    yvex::data::DocumentKey newKey;
    newKey.mutable_document_key_document()->set_document_id(410);
    newKey.mutable_document_key_document()->set_document_name("New");
    newKey.set_document_key_properties(1);
    newKey.mutable_document_key_security_descriptor()->set_active(allActive);
    newKey.mutable_document_key_security_descriptor()->set_permissions(1);
    newKey.mutable_document_key_security_descriptor()->set_expiration_date("2099-01-01 00:00:00");
    struct Row
    {
        const char *name;
        PeerBehaviour answer;
        std::function<void(View &)> open;
        bool key;
    };
    const Row rows[] = {
        {"a document answered with another",
         PeerBehaviour().payload(otherDocument.SerializeAsString()).major(37).minor(-35).count(1),
         [budget](View &browser) { browser.openDocument(budget); }, false},
        {"a key answered with a key to another document",
         PeerBehaviour().payload(keyReply(411, me)).major(36).minor(-35).count(1),
         [newKey](View &browser) { browser.openDocumentKey(newKey); }, true},
        {"a key answered with another user's key",
         PeerBehaviour().payload(keyReply(410, me + 1)).major(36).minor(-35).count(1),
         [newKey](View &browser) { browser.openDocumentKey(newKey); }, true},
    };
    View &browser = *browsers[0];
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", QJsonArray{newKeyRow(allActive, 1, "2099-01-01 00:00:00")});
        peer->clearReceived();
        peer->setBehaviour(row.answer);
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox();

        row.open(browser);
        peer->resetBehaviour();

        EXPECT_TRUE(testsupport::topLevelWindows<DocumentEditorView>().empty());
        EXPECT_TRUE(answerer.saidOnceLast(
            boxes, QStringLiteral("The document could not be read from the server.")));
        const auto clears = sent<yvex::data::UpdateDocumentKeyRequest>(52);
        ASSERT_EQ(clears.size(), row.key ? 1u : 0u);
        if (row.key) {
            // The key asked for, as read again.
            EXPECT_EQ(clears[0].document_key().document_key_document().document_id(), 410);
            EXPECT_EQ(clears[0].document_key().document_key_user().user_id(), me);
            EXPECT_EQ(clears[0].document_key().document_key_properties(), 0);
        }
        testsupport::deleteTopLevelWindows<DocumentEditorView>();
    }
}

// A folder move whose chain the server holds, and then the window closes or the user logs off
// (Yes): the check makes no further read. The server answers the held read, and nothing more
// reaches it but the end of the session.
TEST_F(BrowserOperationsTest, AMoveCheckEndsWithItsWindowOrItsSession)
{
    struct Road
    {
        const char *name;
        std::function<void(View &)> end;
        testsupport::RequestCodes received; // after the chain's first read
    };
    const Road roads[] = {
        {"the window closed", [](View &browser) { browser.close(); }, {}},
        {"the user logged off",
         [this](View &) {
             ConsoleView *console = testsupport::findConsole();
             ASSERT_NE(console, nullptr);
             console->setMode(console->loggedOnMode());
             answerer.answerMessageBox(QMessageBox::Yes);
             EXPECT_TRUE(console->logOff());
         },
         {{4, 1}}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        seedStore();
        // Q4 (12) in 2024 (11) in Reports: moving Empty onto Q4 reads three levels, then Empty.
        peer->seed("folders",
                   QJsonArray{QJsonObject{{"folder_id", 11}, {"folder_name", "2024"}, {"folder_parent_id", 7}},
                              QJsonObject{{"folder_id", 12}, {"folder_name", "Q4"}, {"folder_parent_id", 11}}});
        const QPointer<View> browser = new View;
        application->connectAbstractViewWindow(browser.data());
        browser->show();
        ASSERT_TRUE(startHeld(*browser, folder(8, "Empty", home), 12));
        peer->clearReceived();

        road.end(*browser);
        ASSERT_TRUE(testsupport::waitUntil("the browser to go", [&browser] { return browser.isNull(); }));
        peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
        // The closed window's check has ended once a check asked for after it has run.
        ASSERT_TRUE(testsupport::settle());

        EXPECT_EQ(testsupport::receivedCodes(*peer), road.received);
        // The suite's session goes on.
        if (!Registry::instance().user().has_user_id()) {
            ASSERT_TRUE(testsupport::logOn(*peer, "ada", "secret"));
        }
    }
}

// The chain is read off the GUI thread. While its reads wait at the server, the window answers
// (Home Groups opens and is read) and says in its status bar that the move is being checked; the
// move is sent once the reads answered, as it was asked for.
TEST_F(BrowserOperationsTest, TheWindowAnswersWhileItsMoveIsChecked)
{
    View &browser = *browsers[0];
    openHome(browser);
    EXPECT_TRUE(browser.checkNotice().isEmpty());
    peer->clearReceived();
    ASSERT_TRUE(startHeld(browser, folder(8, "Empty", home), 7));
    EXPECT_EQ(browser.checkNotice(),
              QStringLiteral("Reading the item from the server before the change..."));

    testsupport::openEntry(*browser.sidePane(), 1);
    EXPECT_EQ(sent<yvex::data::SelectGroupKeyRequest>(41).size(), 1u);
    EXPECT_EQ(heldReads(), 1);
    EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());

    peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
    ASSERT_TRUE(checked(browser));
    EXPECT_TRUE(movedOnly(8, 7));
}

// A window closed while its move is checked sends nothing; a move another window asked for
// meanwhile is checked after it, against a tree that the closed window's move did not change:
// Reports goes into Empty, which it could not have had Empty gone into Reports.
TEST_F(BrowserOperationsTest, AWindowClosedDuringItsMoveCheckSendsNothing)
{
    QPointer<View> closing = browsers[0];
    View &other = *browsers[1];
    ASSERT_TRUE(startHeld(*closing, folder(8, "Empty", home), 7));
    other.moveFolder(folder(7, "Reports", home), 8);
    closing->close();
    ASSERT_TRUE(testsupport::waitUntil("the window gone", [&] { return closing.isNull(); }));

    peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
    ASSERT_TRUE(checked(other));
    EXPECT_TRUE(movedOnly(7, 8));
    EXPECT_TRUE(answerer.messageBoxes().empty());
}

// A rename or a move whose check ends after the window's close was accepted, while the window
// waits for its deletion (closed during a drag from its list, or by its folder key's clock while
// its About box runs): nothing is sent and no box shows over the hidden window, whether the check
// would have sent the change or said why not.
TEST_F(BrowserOperationsTest, AChangeCheckedAfterItsWindowClosedSendsAndSaysNothing)
{
    struct Change
    {
        const char *name;
        std::function<void(View &)> start; // its first read is held at the server
        std::function<void()> elsewhere;   // what another client does meanwhile
    };
    const auto moveEmpty = [](View &browser) { browser.moveFolder(folder(8, "Empty", home), 7); };
    const auto renameEmpty = [this](View &browser) {
        answerName("Full");
        browser.renameFolder(folder(8, "Empty", home));
    };
    const Change changes[] = {
        {"a move the server's tree allows", moveEmpty, [] {}},
        {"a move the server's tree refuses", moveEmpty, [] { moveBehind(7, 8); }},
        {"a rename", renameEmpty, [] {}},
        {"a rename of a folder deleted meanwhile", renameEmpty,
         [] { changeBehind("folders", "folder_id", 8, std::nullopt); }},
    };
    const auto start = boost::posix_time::time_from_string("2026-06-10 12:00:00");
    const yvex::data::FolderKey shared = sharedFolderKey(0x41, 60);
    struct Road
    {
        const char *name;
        std::function<void(View &)> prepare;
        // Closes the window from a loop over it, and runs the second function in that loop once
        // the window is closed.
        std::function<void(const QPointer<View> &, const std::function<void()> &)> close;
    };
    const Road roads[] = {
        {"closed during a drag from its list", [](View &browser) { openHome(browser); },
         [](const QPointer<View> &browser, const std::function<void()> &closed) {
             MainPaneListWidget &main = *browser->mainPane();
             QListWidgetItem *budget =
                 main.findItems(QStringLiteral("Budget"), Qt::MatchExactly).value(0);
             ASSERT_NE(budget, nullptr);
             main.setCurrentItem(budget);
             ASSERT_TRUE(testsupport::dragFrom(*main.viewport(),
                                               main.visualItemRect(budget).center(), [&] {
                                                   browser->close();
                                                   closed();
                                               }));
         }},
        {"closed by its clock under its About box",
         [shared, start](View &browser) {
             UtcClock::setSource([start] { return start; });
             emit browser.addFolderKeyShortcutItem(shared);
             browser.openFolderKey(shared);
         },
         [this, start](const QPointer<View> &browser, const std::function<void()> &closed) {
             // The tick comes from the box's own event loop, after its answer returned.
             answerer.answer(
                 [browser, start, closed](QWidget *) {
                     QTimer::singleShot(0, [browser, start, closed] {
                         const auto later = start + boost::posix_time::minutes(5);
                         UtcClock::setSource([later] { return later; });
                         ASSERT_FALSE(browser.isNull());
                         browser->receiveEvent(-3);
                         closed();
                     });
                 },
                 QStringLiteral("the About box"));
             browser->aboutAction()->trigger();
         }},
    };
    for (const Road &road : roads) {
        for (const Change &change : changes) {
            SCOPED_TRACE(std::string(road.name) + ", " + change.name);
            seedStore();
            const QPointer<View> browser = new View;
            application->connectAbstractViewWindow(browser.data());
            browser->show();
            road.prepare(*browser);
            peer->command(QJsonObject{{"cmd", "hold_folder_reads"}});
            change.start(*browser);
            ASSERT_TRUE(testsupport::waitUntil("the check's read at the server",
                                               [] { return heldReads() == 1; }));
            peer->clearReceived();
            const std::size_t boxes = answerer.messageBoxes().size();

            road.close(browser, [&] {
                ASSERT_FALSE(browser.isNull());
                ASSERT_FALSE(browser->isVisible());
                change.elsewhere();
                peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
                EXPECT_TRUE(testsupport::waitUntil("the check to end", [&browser] {
                    return !WriteChecks::instance().pending(browser.data());
                }));
                EXPECT_FALSE(browser.isNull()) << "deleted under the loop";
            });
            EXPECT_TRUE(testsupport::waitUntil("the browser to go",
                                               [&browser] { return browser.isNull(); }));

            EXPECT_TRUE(sent<yvex::data::UpdateFolderRequest>(56).empty());
            EXPECT_EQ(answerer.messageBoxes().size(), boxes);
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            UtcClock::setSource({});
        }
    }
}

// A move asked for while another is checked waits for it, in the same window or another, and is
// checked against the tree that the move before it left: Empty goes into Reports, and then
// Reports into Empty would put Reports below itself. Checked side by side, both would be sent and
// the two folders would hold each other, cut off from the home folder.
TEST_F(BrowserOperationsTest, AMoveAskedForDuringACheckIsCheckedAfterIt)
{
    for (const bool sameWindow : {true, false}) {
        SCOPED_TRACE(sameWindow ? "the same window" : "another window");
        seedStore();
        peer->clearReceived();
        View &first = *browsers[0];
        View &second = *browsers[sameWindow ? 0 : 1];
        ASSERT_TRUE(startHeld(first, folder(8, "Empty", home), 7));
        second.moveFolder(folder(7, "Reports", home), 8);
        EXPECT_FALSE(second.checkNotice().isEmpty());
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox();

        peer->command(QJsonObject{{"cmd", "release_folder_reads"}});
        ASSERT_TRUE(checked(first));
        ASSERT_TRUE(checked(second));
        EXPECT_TRUE(movedOnly(8, 7));
        EXPECT_TRUE(answerer.saidOnceLast(
            boxes, QStringLiteral("A folder cannot be moved into one of its own subfolders.")));
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(&second));
    }
}

// Answers a search dialog: searches, selects every result row and opens them.
template <class Dialog> void answerSearch(testsupport::ModalAnswerer &answerer)
{
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog *>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not the search dialog";
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        // Any name: the server is no judge of criteria.
        searchtest::enter(*dialog->criteriaTable(), {{0, 2, QStringLiteral("%"), {}}});
        dialog->searchButton()->click();
        dialog->resultTable()->setSelectionMode(QAbstractItemView::MultiSelection);
        for (int row = 0; row < dialog->resultTable()->rowCount(); ++row)
            dialog->resultTable()->selectRow(row);
        dialog->openButton()->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "nothing to open: " << dialog->resultTable()->rowCount() << " rows";
            dialog->reject();
        }
    });
}

TEST_F(BrowserOperationsTest, SearchOpensWhatWasChosen)
{
    peer->seed("documents",
               QJsonArray{QJsonObject{{"document_id", 22}, {"document_name", "Plan"},
                                      {"document_folder_id", home}},
                          QJsonObject{{"document_id", 23}, {"document_name", "Minutes"},
                                      {"document_folder_id", home}}});
    View &browser = *browsers[0];
    openHome(browser);
    peer->clearReceived();
    answerSearch<FolderDocumentSearchDialog>(answerer);
    browser.folderDocumentSearch();
    std::vector<int> opened;
    for (const auto &request : testsupport::receivedRequests<yvex::data::SelectDocumentRequest>(*peer, 37, -35))
        opened.push_back(request.document_id());
    EXPECT_EQ(opened.size(), 3u);

    // In a folder key: a new key is cleared twice when it opens, once when it is refused.
    peer->seed("document_keys", QJsonArray{newKeyRow(allActive, 1, "2099-01-01 00:00:00")});
    const yvex::data::FolderKey folderKey = searchableFolderKey();
    emit browser.addFolderKeyShortcutItem(folderKey);
    browser.openFolderKey(folderKey);
    peer->clearReceived();
    answerSearch<FolderKeyDocumentSearchDialog>(answerer);
    browser.folderDocumentSearch();
    EXPECT_EQ(testsupport::receivedRequests<yvex::data::UpdateDocumentKeyRequest>(*peer, 52, -33).size(), 2u);
}

// A key whose open was refused is no longer new all the same: its mark is cleared on the key as
// the server holds it when the clear is written, read again, since the key the search listed may
// be stale (its owner may have changed it meanwhile). A read that fails, or finds the key gone,
// clears nothing and says why.
TEST_F(BrowserOperationsTest, ANewMarkIsClearedOnTheKeyAsTheServerHoldsIt)
{
    // The key as the search lists it: new, not active now, so its open is refused.
    const auto key = [](int permissions, const char *expiration) {
        return newKeyRow(allActive & ~1, permissions, expiration);
    };
    const auto keysBehind = [](const QJsonArray &keys) {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", keys);
    };
    struct Row
    {
        const char *name;
        std::function<void()> meanwhile; // while the refusal is said
        std::optional<int> permissions;  // the cleared key sent; none: nothing sent
        const char *expiration;
        const char *said; // after the refusal
    };
    const Row rows[] = {
        {"the owner changed the key meanwhile",
         [&] { keysBehind(QJsonArray{key(3, "2098-01-01 00:00:00")}); }, 3, "2098-01-01 00:00:00",
         nullptr},
        {"the key's read unreadable",
         [] { peer->setBehaviour(PeerBehaviour().tamperTag().major(36).count(1)); }, std::nullopt,
         "", "The key's new mark could not be cleared: the server's answer could not be read."},
        {"the key deleted meanwhile", [&] { keysBehind(QJsonArray{}); }, std::nullopt, "",
         "The key's new mark could not be cleared: the key is no longer on the server."},
        {"the key's read answered with another user's key",
         [&] {
             yvex::data::SelectDocumentKeyReply reply;
             reply.mutable_sql_diag_rec();
             yvex::data::DocumentKey *answered = reply.add_document_key();
             answered->mutable_document_key_document()->set_document_id(410);
             answered->mutable_document_key_user()->set_user_id(me + 1);
             answered->set_document_key_properties(1);
             peer->setBehaviour(
                 PeerBehaviour().payload(reply.SerializeAsString()).major(36).count(1));
         },
         std::nullopt, "",
         "The key's new mark could not be cleared: the server's answer could not be read."},
    };
    const yvex::data::FolderKey folderKey = searchableFolderKey();
    View &browser = *browsers[0];
    emit browser.addFolderKeyShortcutItem(folderKey);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        keysBehind(QJsonArray{key(1, "2099-01-01 00:00:00")});
        browser.openFolderKey(folderKey);
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        answerSearch<FolderKeyDocumentSearchDialog>(answerer);
        answerer.answerMessageBox(QMessageBox::Ok, row.meanwhile);
        if (row.said != nullptr)
            answerer.answerMessageBox();

        browser.folderDocumentSearch();
        peer->resetBehaviour();

        EXPECT_TRUE(sent<yvex::data::SelectDocumentKeyRequest>(36).size() >= 1u);
        const auto clears =
            testsupport::receivedRequests<yvex::data::UpdateDocumentKeyRequest>(*peer, 52, -33);
        ASSERT_EQ(clears.size(), row.permissions ? 1u : 0u);
        if (row.permissions) {
            const yvex::data::DocumentKey &cleared = clears[0].document_key();
            EXPECT_EQ(cleared.document_key_properties(), 0);
            EXPECT_EQ(cleared.document_key_security_descriptor().permissions(), *row.permissions);
            EXPECT_EQ(cleared.document_key_security_descriptor().expiration_date(), row.expiration);
        }
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + (row.said != nullptr ? 2u : 1u));
        EXPECT_EQ(answerer.messageBoxes()[boxes].text, QStringLiteral("The key is not active."));
        if (row.said != nullptr) {
            EXPECT_EQ(answerer.messageBoxes().back().text, QString::fromLatin1(row.said));
        }
    }
}

// A folder key's countdown runs while the key's content is shown: any location opened after it
// ends it, and the window outlives the key's session.
TEST_F(BrowserOperationsTest, AnOpenEndsTheCountdownOfTheKeyShownBefore)
{
    const yvex::data::FolderKey shared = sharedFolderKey(1, 600);
    const yvex::data::Folder reports = folder(7, "Reports", home);
    const struct
    {
        const char *name;
        std::function<void(View &)> open; // after the key; null for none
    } rows[] = {
        {"the key's content still shown", nullptr},
        {"the home folder", [](View &browser) { openHome(browser); }},
        {"a folder", [reports](View &browser) { browser.openFolder(reports); }},
        {"home groups", [](View &browser) { browser.openHomeGroups(); }},
        {"a group key", [](View &browser) { browser.openGroupKey(yvex::data::GroupKey()); }},
        {"a user", [](View &browser) { browser.openUser(yvex::data::User()); }},
    };
    const auto start = boost::posix_time::time_from_string("2026-06-10 12:00:00");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        UtcClock::setSource([start] { return start; });
        QPointer<View> browser = new View;
        application->connectAbstractViewWindow(browser.data());
        browser->show();
        browser->openFolderKey(shared);
        if (row.open)
            row.open(*browser);
        const auto later = start + boost::posix_time::minutes(11);
        UtcClock::setSource([later] { return later; });
        browser->receiveEvent(-3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(browser.isNull(), !row.open);
        delete browser.data();
    }
}

// A folder key's browser closed by its clock under a dialog that a command of its menus runs,
// chosen from the menu as a user does (the menu pops up, Return on the command): the dialog is
// closed and its command returns without sending anything; the window goes only after the menu's
// activation of the command has returned.
TEST_F(BrowserOperationsTest, ABrowserClosedByItsClockUnderADialogOfItsMenusGoesAfterTheMenu)
{
    const std::string verifier =
        Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("1234"));
    peer->seed(
        "document_keys",
        QJsonArray{QJsonObject{{"document_key_document", QJsonObject{{"document_id", 310},
                                                                     {"document_name", "Notes"},
                                                                     {"document_folder_id", 300}}},
                               {"document_key_user", QJsonObject{{"user_id", me}}},
                               {"document_key_security_descriptor",
                                QJsonObject{{"active", allActive},
                                            {"permissions", 1},
                                            {"password", QString::fromStdString(verifier)},
                                            {"expiration_date", "2099-01-01 00:00:00"}}}}});
    const yvex::data::FolderKey shared = sharedFolderKey(0x41, 60);
    const struct
    {
        const char *name;
        std::function<QAction *(View &)> command;
    } roads[] = {
        {"Help > About", [](View &browser) { return browser.aboutAction(); }},
        {"Edit > Search",
         [](View &browser) { return browser.action(View::FolderDocumentSearchColumn); }},
        {"File > Open, the key's passcode",
         [](View &browser) {
             QListWidgetItem *key = browser.mainPane()->item(0);
             browser.mainPane()->setCurrentItem(key);
             key->setSelected(true);
             return browser.action(View::OpenItemColumn);
         }},
    };
    const auto start = boost::posix_time::time_from_string("2026-06-10 12:00:00");
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        UtcClock::setSource([start] { return start; });
        const QPointer<View> browser = new View;
        application->connectAbstractViewWindow(browser.data());
        browser->show();
        emit browser->addFolderKeyShortcutItem(shared);
        browser->openFolderKey(shared);
        ASSERT_EQ(browser->mainPane()->count(), 1);
        QAction *command = road.command(*browser);
        ASSERT_TRUE(command->isEnabled());
        // While the dialog runs, the session ends and the clock's tick closes the window.
        answerer.answer(
            [browser, start](QWidget *) {
                const auto later = start + boost::posix_time::minutes(5);
                UtcClock::setSource([later] { return later; });
                ASSERT_FALSE(browser.isNull());
                browser->receiveEvent(-3);
            },
            QStringLiteral("the dialog"));
        peer->clearReceived();
        ASSERT_TRUE(testsupport::chooseFromMenu(command));
        ASSERT_FALSE(browser.isNull()) << "deleted under the menu's activation";
        EXPECT_FALSE(browser->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(
            testsupport::waitUntil("the browser to go", [&browser] { return browser.isNull(); }));
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        EXPECT_TRUE(sent<yvex::data::SelectDocumentKeyRequest>(36).empty());
        EXPECT_TRUE(sent<yvex::data::SelectDocumentRequest>(37).empty());
        delete browser.data();
    }
}

// A browser closed while the user drags one of its listed items (a reply or a log-off closes it
// from inside the drag's loop; a folder key's clock cannot, since its keys are not dragged): the
// window goes only after the drag and the pane's code around it have returned.
TEST_F(BrowserOperationsTest, ABrowserClosedDuringItsDragGoesAfterTheDrag)
{
    const QPointer<View> browser = browsers[0];
    MainPaneListWidget &main = *browser->mainPane();
    openHome(*browser);
    QListWidgetItem *budget = main.findItems(QStringLiteral("Budget"), Qt::MatchExactly).value(0);
    ASSERT_NE(budget, nullptr);
    main.setCurrentItem(budget);
    ASSERT_TRUE(testsupport::dragFrom(*main.viewport(), main.visualItemRect(budget).center(),
                                      [&browser] {
                                          ASSERT_FALSE(browser.isNull());
                                          browser->close();
                                      }));
    ASSERT_FALSE(browser.isNull()) << "deleted under the drag";
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(
        testsupport::waitUntil("the browser to go", [&browser] { return browser.isNull(); }));
}

} // namespace
