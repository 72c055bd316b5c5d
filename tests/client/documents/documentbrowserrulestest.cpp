// The document browser's guarantees on every road, two browsers on the real bus against the
// loopback test server: a change shows only when the server made it (an error pair, or a reply
// whose return_code is 0 for a reason the browser does not explain itself, changes no list and
// is said once, to the browser that asked); a browser destroyed inside one of its own loops of
// dialogs and sends sends nothing after it went.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "deletedocumentreply3.pb.h"
#include "deletefolderreply3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertfolderreply3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatefolderreply3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/mainpanelistwidget.h"
#include "client/documents/sidepanelistwidget.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/passcodedialog.h"
#include "tests/support/deleteonreply.h"
#include "tests/support/itemclicks.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using View = DocumentBrowserView;

constexpr int home = 100;
constexpr int allActive = (1 << 20) - 1;
// A reason for a refusal that the browser does not explain in a box of its own.
constexpr int otherReason = 5;
// The reason an insert is refused for when the folder holds a record of that name: the browser
// that asked says so in a box of its own.
constexpr int nameTaken = 0x50050C2;

// A list's item texts, joined.
std::string texts(const QListWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result.join(QStringLiteral(", ")).toStdString();
}

// A reply of the record Reply that refuses: return_code 0 and the reason (the other one unless
// given).
template <class Reply> std::string refusing(int reason = otherReason)
{
    Reply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(reason);
    return reply.SerializeAsString();
}

class DocumentBrowserRulesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_folder_id", home}}}});
    }

    void SetUp() override
    {
        for (const char *table : {"folders", "documents", "document_keys"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("folders", QJsonArray{QJsonObject{{"folder_id", 7},
                                                     {"folder_name", "Reports"},
                                                     {"folder_parent_id", home}},
                                         QJsonObject{{"folder_id", 8},
                                                     {"folder_name", "Empty"},
                                                     {"folder_parent_id", home}}});
        peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 20},
                                                       {"document_name", "Budget"},
                                                       {"document_folder_id", home}},
                                           QJsonObject{{"document_id", 21},
                                                       {"document_name", "Plan"},
                                                       {"document_folder_id", home}}});
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // A browser on the bus, on the home folder as a click on its shortcut opens it.
    View *openBrowser()
    {
        auto *browser = new View;
        application->connectAbstractViewWindow(browser);
        browser->show();
        testsupport::openEntry(*browser->sidePane(), 0);
        return browser;
    }
    // Queues an answer for a name dialog of either kind: the name typed, then accepted.
    void answerName(const QString &name)
    {
        answerer.answer(
            [name](QWidget *modal) {
                if (auto *input = qobject_cast<QInputDialog *>(modal))
                    input->setTextValue(name);
                else if (auto *create = dynamic_cast<CreateItemDialog *>(modal))
                    create->nameEdit()->setText(name);
                else
                    ADD_FAILURE() << "not a name dialog";
                static_cast<QDialog *>(modal)->accept();
            },
            QStringLiteral("a name dialog"));
    }

    std::unique_ptr<ApplicationComponent> application;
    testsupport::ModalAnswerer answerer;
};

// Every change the browser sends, refused by an error pair and by a reply whose return_code is
// 0: both browsers keep their lists, and the one that asked says so once.
TEST_F(DocumentBrowserRulesTest, AChangeShowsOnlyWhenTheServerMadeIt)
{
    yvex::data::Folder empty;
    empty.set_folder_id(8);
    empty.set_folder_name("Empty");
    empty.set_folder_parent_id(home);
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");
    budget.set_document_folder_id(home);
    struct Row
    {
        const char *name;
        int code;
        std::string refusingReply;
        std::function<void(View &)> act;
        const char *said;
    };
    const std::vector<Row> rows = {
        {"a new folder", 25, refusing<yvex::data::InsertFolderReply>(),
         [this](View &browser) {
             answerName(QStringLiteral("Plans"));
             answerer.answerMessageBox();
             browser.newFolder();
         },
         "The server refused to create the folder."},
        {"a new document", 22, refusing<yvex::data::InsertDocumentReply>(),
         [this](View &browser) {
             answerName(QStringLiteral("Minutes"));
             answerer.answerMessageBox();
             browser.newDocument();
         },
         "The server refused to create the document."},
        {"a folder renamed", 56, refusing<yvex::data::UpdateFolderReply>(),
         [this, empty](View &browser) {
             answerName(QStringLiteral("Renamed"));
             answerer.answerMessageBox();
             browser.renameFolder(empty);
         },
         "The server refused to rename the item."},
        {"a document renamed", 53, refusing<yvex::data::UpdateDocumentReply>(),
         [this, budget](View &browser) {
             answerName(QStringLiteral("Renamed"));
             answerer.answerMessageBox();
             browser.renameDocument(budget);
         },
         "The server refused to rename the item."},
        {"a folder moved", 56, refusing<yvex::data::UpdateFolderReply>(),
         [this, empty](View &browser) {
             answerer.answerMessageBox();
             browser.moveFolder(empty, 7);
         },
         "The server refused to move the item."},
        {"a document moved", 53, refusing<yvex::data::UpdateDocumentReply>(),
         [this, budget](View &browser) {
             answerer.answerMessageBox();
             browser.moveDocument(budget, 7);
         },
         "The server refused to move the item."},
        {"a folder deleted", 10, refusing<yvex::data::DeleteFolderReply>(),
         [this, empty](View &browser) {
             answerer.answerMessageBox(QMessageBox::Ok);
             answerer.answerMessageBox();
             browser.deleteFolder(empty);
         },
         "The server refused to delete the item."},
        {"a document deleted", 7, refusing<yvex::data::DeleteDocumentReply>(),
         [this, budget](View &browser) {
             answerer.answerMessageBox(QMessageBox::Ok);
             answerer.answerMessageBox();
             browser.deleteDocument(budget);
         },
         "The server refused to delete the item."},
    };
    const std::string listed = "Reports, Empty, Budget, Plan";
    for (const Row &row : rows) {
        for (const bool byReturnCode : {false, true}) {
            SCOPED_TRACE(std::string(row.name) +
                         (byReturnCode ? ", return_code 0" : ", an error pair"));
            QPointer<View> asking = openBrowser();
            QPointer<View> other = openBrowser();
            ASSERT_EQ(texts(*asking->mainPane()), listed);
            const QJsonArray folders = peer->dump("folders");
            const QJsonArray documents = peer->dump("documents");
            peer->setBehaviour(testsupport::refuseNext(
                row.code,
                byReturnCode ? std::optional<std::string>(row.refusingReply) : std::nullopt));
            const std::size_t boxes = answerer.messageBoxes().size();
            row.act(*asking);
            ASSERT_FALSE(asking.isNull());
            // A rename or a move is sent once the record was read again.
            EXPECT_TRUE(testsupport::waitUntil(
                "the change checked", [&] { return asking->checkNotice().isEmpty(); }));
            for (const QPointer<View> &browser : {asking, other})
                EXPECT_EQ(texts(*browser->mainPane()), listed);
            EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
            EXPECT_EQ(answerer.pending(), 0u);
            answerer.dropPending();
            peer->resetBehaviour();
            delete asking.data();
            delete other.data();
            // A refusal changed nothing on the server either.
            EXPECT_EQ(peer->dump("folders"), folders);
            EXPECT_EQ(peer->dump("documents"), documents);
        }
    }
}

// A browser destroyed inside one of its own loops, from inside one of its dialogs or boxes or from
// the reply to one of its requests, or closed inside one of its dialogs: no crash, its dialogs go
// with it, and nothing is sent or asked after it went.
TEST_F(DocumentBrowserRulesTest, ABrowserGoneInsideItsOwnLoopSendsNothingMore)
{
    // Two keys of a folder key, each with a passcode, for the folder key's search.
    const std::string verifier =
        Cryptographer::instance().makeVerifier(Cryptographer::instance().hashSecret("1"));
    // The keys, new (properties 1) or seen before (0).
    const auto seedKeys = [verifier](int properties) {
        QJsonArray keys;
        for (const int documentId : {410, 411})
            keys.append(
                QJsonObject{{"document_key_document",
                             QJsonObject{{"document_id", documentId},
                                         {"document_name", "Shared"},
                                         {"document_folder_id", 400},
                                         {"document_creation_date", "2026-01-01 10:00:00"},
                                         {"document_modification_date", "2026-01-02 10:00:00"}}},
                            {"document_key_user", QJsonObject{{"user_id", me}}},
                            {"document_key_properties", properties},
                            {"document_key_security_descriptor",
                             QJsonObject{{"active", allActive},
                                         {"permissions", 1},
                                         {"password", QString::fromStdString(verifier)},
                                         {"expiration_date", "2099-01-01 00:00:00"}}}});
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->seed("document_keys", keys);
    };
    seedKeys(1);
    yvex::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(400);
    folderKey.mutable_folder_key_security_descriptor()->set_active(allActive);
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    folderKey.mutable_folder_key_security_descriptor()->set_expiration_date("2099-01-01 00:00:00");

    // The search dialogs' answer: search, take every row, open them.
    const auto searchAll = [this] {
        answerer.answer(
            [](QWidget *modal) {
                auto *table = modal->findChild<QTableWidget *>();
                QMetaObject::invokeMethod(modal, "search");
                if (table != nullptr) {
                    table->setSelectionMode(QAbstractItemView::MultiSelection);
                    for (int row = 0; row < table->rowCount(); ++row)
                        table->selectRow(row);
                }
                static_cast<QDialog *>(modal)->accept();
            },
            QStringLiteral("a search dialog"));
    };
    const auto keypad = [this] {
        answerer.answer(
            [](QWidget *modal) {
                auto *keypad = qobject_cast<PasscodeDialog *>(modal);
                ASSERT_NE(keypad, nullptr);
                keypad->enterPasscodeDigit(QLatin1Char('1'));
                keypad->passcode10ButtonClicked(false);
            },
            QStringLiteral("the keypad"));
    };
    const auto inFolderKey = [folderKey](View &browser) {
        emit browser.addFolderKeyShortcutItem(folderKey);
        browser.sidePane()->setCurrentItem(
            browser.sidePane()->item(browser.sidePane()->count() - 1));
        browser.openFolderKey(folderKey);
    };
    yvex::data::Document budget;
    budget.set_document_id(20);
    budget.set_document_name("Budget");

    using Road = testsupport::GoneRoad<View>;
    using testsupport::Goes;
    const std::vector<Road> roads = {
        {"documents opened from a search, gone with the first", 37, searchAll,
         Goes::WithTheFirstReply, [](View &browser) { browser.folderDocumentSearch(); }, 1, -35},
        {"keys opened from a folder key's search, gone in the first keypad", 36, searchAll,
         Goes::InADialog,
         [inFolderKey](View &browser) {
             inFolderKey(browser);
             browser.folderDocumentSearch();
         },
         0, -35},
        {"keys seen before opened from a folder key's search, closed in the first keypad", 36,
         [searchAll, seedKeys] {
             seedKeys(0);
             searchAll();
         },
         Goes::ClosedInADialog,
         [inFolderKey](View &browser) {
             inFolderKey(browser);
             browser.folderDocumentSearch();
         },
         0, -35},
        {"keys opened from a folder key's search, gone with the first", 36,
         [searchAll, keypad] {
             searchAll();
             keypad();
         },
         Goes::WithTheFirstReply,
         [inFolderKey](View &browser) {
             inFolderKey(browser);
             browser.folderDocumentSearch();
         },
         1, -35},
        {"a new folder, gone in its dialog", 25, [] {}, Goes::InADialog,
         [](View &browser) { browser.newFolder(); }, 0},
        {"a new folder whose name is taken, gone in the box that says so", 25,
         [this] {
             answerName(QStringLiteral("Reports"));
             peer->setBehaviour(
                 testsupport::refuseNext(25, refusing<yvex::data::InsertFolderReply>(nameTaken)));
         },
         Goes::InADialog, [](View &browser) { browser.newFolder(); }, 1},
        {"a rename, gone in its dialog", 53, [] {}, Goes::InADialog,
         [budget](View &browser) { browser.renameDocument(budget); }, 0},
        {"a delete, gone in its question", 7, [] {}, Goes::InADialog,
         [budget](View &browser) { browser.deleteDocument(budget); }, 0},
    };
    for (const Road &road : roads) {
        testsupport::runGoneRoad(*application, *peer, answerer, openBrowser(), road);
        peer->resetBehaviour();
    }
}

} // namespace
