// The key windows' guarantees on every road, on the real bus against the loopback test server:
// a key list opens a key only under its View bit; a keyring shows a change only when the server
// made it (an error pair or a reply whose return_code is 0 changes no row and is said to the
// window that asked); a keyring destroyed inside one of its own loops sends nothing after it went.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QWizard>

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "user3.pb.h"

#include "client/applicationcomponent.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/createfolderkeywizard.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "client/keys/documentkeysview.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectfolderkeyuserwizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "library/gui/search/selectuserswidget.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/deleteonreply.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::PeerBehaviour;

constexpr int document = 5;
constexpr int folder = 12;
// Twenty low bits, 0 to 19, give 0xFFFFF: one active bit, twelve months and seven weekdays.
// December is bit 12 and Monday bit 14, so a key built with this value is restricted to no month
// or weekday.
constexpr int allActive = (1 << 20) - 1; // active, every month and weekday

yvex::data::User person(std::int32_t id, const char *first, const char *last)
{
    yvex::data::User user;
    user.set_user_id(id);
    user.set_user_first_name(first);
    user.set_user_last_name(last);
    return user;
}

// The default permissions of 1 grant View alone, so the Search box starts unchecked and tick() has
// something to grant. No session duration is set, so the 90 minutes from answerSessionWizard() are
// a real change to the key; a folder keyring sends nothing for a set that changes nothing.
yvex::data::DocumentKey documentKey(const yvex::data::User &user, int permissions = 1)
{
    yvex::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(document);
    key.mutable_document_key_document()->set_document_name("Budget");
    *key.mutable_document_key_user() = user;
    key.set_document_key_document_revision("9999-12-31 00:00:00");
    key.mutable_document_key_security_descriptor()->set_active(allActive);
    key.mutable_document_key_security_descriptor()->set_permissions(permissions);
    key.mutable_document_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
    return key;
}

// Shaped like documentKey(), with View as the only permission and no session duration, so that the
// same ticks and wizard answers change both kinds of key.
yvex::data::FolderKey folderKey(const yvex::data::User &user)
{
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(folder);
    key.mutable_folder_key_folder()->set_folder_name("Reports");
    *key.mutable_folder_key_user() = user;
    key.mutable_folder_key_security_descriptor()->set_active(allActive);
    key.mutable_folder_key_security_descriptor()->set_permissions(1);
    return key;
}

// A record as a row of the peer's store.
QJsonObject row(const google::protobuf::Message &record)
{
    std::string json;
    google::protobuf::util::JsonPrintOptions options;
    // By default protobuf prints JSON names in lowerCamelCase, such as documentKeyUser. The peer's
    // tables hold the names of the .proto files, such as document_key_user, so a row printed
    // without this option would not carry the fields the server looks up.
    options.preserve_proto_field_names = true;
    (void)google::protobuf::util::MessageToJsonString(record, &json, options);
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

const yvex::data::User bob = person(21, "Bob", "Brown");
const yvex::data::User carol = person(22, "Carol", "Clark");
// Dave holds no seeded key, so a new key for him would be a third row beside Bob's and Carol's.
// That makes a wrongly shown insert visible in the row count.
const yvex::data::User dave = person(23, "Dave", "Dunn");

// Joins four parts: the peer holds the key tables and can be told to answer badly, the application
// component carries requests between windows and peer, the probe sends what some other window
// would send, and the answerer replies to dialogs. Answers are queued before the action that opens
// the dialog, because a modal dialog blocks inside that action.
class KeyringRulesTest : public testsupport::SignedInSuite
{
protected:
    // The sign-in is made once and shared by the tests of the suite, so whatever a test changes on
    // the peer has to be put back in SetUp().
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "", QJsonObject{{"user_first_name", "Ada"}}}});
    }

    void SetUp() override
    {
        // Both tables are emptied before seeding, since the peer outlives a test and the rows of
        // the test before would otherwise still be there. Afterwards each holds exactly Bob's and
        // Carol's keys, the same two that openKeyring() puts in a window.
        for (const char *table : {"document_keys", "folder_keys"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("document_keys", QJsonArray{row(documentKey(bob)), row(documentKey(carol))});
        peer->seed("folder_keys", QJsonArray{row(folderKey(bob)), row(folderKey(carol))});
        // A test that stops at a failed ASSERT leaves its loop before its own resetBehaviour(), so
        // a refusal it had set up could still be waiting here for the next test.
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        // A plain window connected to the bus: emitting its deliverRequest sends a request that no
        // keyring made. It is held by a QPointer, which turns null when deleteTopLevelWindows()
        // deletes the window.
        probe = new AbstractViewWindow;
        application->connectAbstractViewWindow(probe.data());
        peer->clearReceived();
    }
    void TearDown() override
    {
        // The windows go first, while the component they were connected to still exists; only then
        // is the component destroyed.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        // A dialog the test did not plan for fails the test here, even when its own checks have
        // passed.
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // A keyring on the bus with Bob's and Carol's keys, as its manager opens it.
    KeyringView *openKeyring(bool documents)
    {
        // Builds the window directly rather than through a select, and fills it by emitting its
        // own add signal with the same keys SetUp() stored on the peer, so that window and server
        // agree at the start. The caller gets a plain pointer: the tests delete the window
        // themselves, and TearDown() deletes one that is left.
        KeyringView *window = nullptr;
        if (documents) {
            auto *keyring = new DocumentKeyringView(document, QStringLiteral("Budget"));
            for (const yvex::data::User &user : {bob, carol})
                emit keyring->addDocumentKey(documentKey(user));
            window = keyring;
        } else {
            auto *keyring = new FolderKeyringView(folder, QStringLiteral("Reports"));
            for (const yvex::data::User &user : {bob, carol})
                emit keyring->addFolderKey(folderKey(user));
            window = keyring;
        }
        // From here on the window's requests reach the peer and replies on the bus reach the
        // window. Without this connection its actions would change nothing on the server and no
        // refusal could come back.
        application->connectAbstractViewWindow(window);
        window->show();
        return window;
    }
    static QTreeWidget *paneOf(KeyringView &window)
    {
        // The search is by the base class of both panes, so one helper serves document and folder
        // keyrings alike.
        return testsupport::present<QTreeWidget>(window.findChild<KeyringPaneTreeWidget *>(),
                                                 "the keyring's pane");
    }
    // Ticks a permission box of a key row (Search in both kinds of keys), as a click does.
    static void tick(KeyringView &window, int row)
    {
        QTreeWidget *pane = paneOf(window);
        QTreeWidgetItem *permissions = testsupport::treeItem(*pane, {row, 0});
        ASSERT_NE(permissions, nullptr) << "row " << row;
        // Search is the last box in both kinds of key, but at different places: index 7 of eight
        // boxes on a document key, index 1 of two on a folder key. Counting from the end finds it
        // in either.
        QTreeWidgetItem *search = permissions->child(permissions->childCount() - 1);
        ASSERT_NE(search, nullptr) << "row " << row;
        search->setCheckState(0,
                              search->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // setCheckState() makes the tree emit itemChanged but not itemClicked, which Qt emits only
        // for a real mouse click. It is emitted by hand so that code listening for clicks runs
        // too.
        emit pane->itemClicked(search, 0);
    }
    // The requests of a code the peer received.
    std::size_t sent(int code) const
    {
        std::size_t count = 0;
        for (const testsupport::PeerConnection &connection : peer->received())
            count += connection.majorOpcode == code ? 1 : 0;
        return count;
    }
    // Queues an answer for the create key wizard of either kind: the users chosen, then accepted.
    void answerNewKeyWizard(std::vector<yvex::data::User> users)
    {
        // The users are captured by value because the answer runs later, when the wizard opens,
        // and by then this function has returned and its parameter is gone.
        answerer.answer(
            [users](QWidget *modal) {
                SelectUsersWidget *chooser = nullptr;
                if (auto *wizard = qobject_cast<CreateDocumentKeyWizard *>(modal))
                    chooser = wizard->selectDocumentKeyUserWizardPage()->selectUsersWidget();
                else if (auto *wizard = qobject_cast<CreateFolderKeyWizard *>(modal))
                    chooser = wizard->selectFolderKeyUserWizardPage()->selectUsersWidget();
                // A dialog of another kind is rejected rather than left open, since the action
                // that opened it waits for it to end and the test would wait as well.
                if (chooser == nullptr) {
                    ADD_FAILURE() << "not a create key wizard";
                    static_cast<QDialog *>(modal)->reject();
                    return;
                }
                for (const yvex::data::User &user : users)
                    chooser->addUser(user);
                static_cast<QDialog *>(modal)->accept();
            },
            QStringLiteral("the create key wizard"));
    }
    // Queues an answer for the set session duration wizard: 90 minutes.
    void answerSessionWizard()
    {
        answerer.answer(
            [](QWidget *modal) {
                auto *page = modal->findChild<SelectSessionDurationWizardPage *>();
                ASSERT_NE(page, nullptr);
                // The count matters only with the restricted choice; an unrestricted session is
                // stored as 0 whatever the spin box holds.
                page->restrictedRadioButton()->setChecked(true);
                page->durationSpinBox()->setValue(90);
                // Unit 0 is minutes, so 90 is stored as 90 * 60 = 5400 seconds. Index 1 would make
                // it hours.
                page->unitsComboBox()->setCurrentIndex(0);
                static_cast<QDialog *>(modal)->accept();
            },
            QStringLiteral("the set session duration wizard"));
    }

    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> probe;
    testsupport::ModalAnswerer answerer;
};

// One row per permission of a document key, granted alone and refused alone: Open goes on to the
// bus exactly when the key grants View; otherwise the view condition is said and nothing is sent.
TEST_F(KeyringRulesTest, AKeyListOpensAKeyOnlyUnderItsViewBit)
{
    std::vector<std::pair<std::string, int>> rows;
    // Eight bits give sixteen rows, half of them with View. Bit 6 granted alone is 0x040 and must
    // be denied, while bit 6 refused alone is 0xFBF, which still has bit 0 and must open. For bit
    // 0 it is the reverse: 0x001 opens and 0xFFE is denied. A check of the wrong bit, or of any
    // nonzero value, would fail in some row.
    for (const int bit : {0, 1, 6, 7, 8, 9, 10, 11}) {
        rows.emplace_back("bit " + std::to_string(bit) + " granted alone", 1 << bit);
        rows.emplace_back("bit " + std::to_string(bit) + " refused alone", 0xFFF & ~(1 << bit));
    }
    for (const auto &[name, permissions] : rows) {
        SCOPED_TRACE(name);
        QPointer<DocumentKeysView> window = new DocumentKeysView;
        window->pane()->clear();
        window->pane()->addDocumentKey(documentKey(bob, permissions));
        // Keys sit one level down in this tree, under a top-level row, so the path {0, 0} is the
        // key just added. Open needs it as the current item.
        window->pane()->setCurrentItem(testsupport::treeItem(*window->pane(), {0, 0}));
        std::vector<common::Opcode> requests;
        // This window is not connected to the application component. The lambda is what receives
        // its requests here, so the test sees what Open would send without asking the server.
        QObject::connect(window, &AbstractViewWindow::deliverRequest,
                         [&requests](common::Opcode major, common::Opcode, const std::string &) {
                             requests.push_back(major);
                         });
        const bool view = (permissions & 1) != 0;
        // Queued before the trigger, because the denial box blocks inside trigger() until it is
        // answered. In the rows with View nothing is queued, so a box there counts as unexpected.
        if (!view)
            answerer.answerMessageBox();
        window->openAction()->trigger();
        // Code 36 is the select of document keys. Comparing the whole list also catches a second
        // request or one of another code.
        EXPECT_EQ(requests, view ? std::vector<common::Opcode>{36} : std::vector<common::Opcode>{});
        if (!view) {
            ASSERT_FALSE(answerer.messageBoxes().empty());
            EXPECT_EQ(answerer.messageBoxes().back().title, "Access Denied");
            EXPECT_EQ(answerer.messageBoxes().back().text,
                      "The view pemission of the key has been disabled.");
        }
        // The window is deleted before the round ends because its connection writes into requests,
        // a local of this round.
        delete window.data();
    }
}

// Every change a keyring sends, refused by an error pair and by a reply whose return_code is 0:
// the rows stay as they were, the window stays modified where it was, and the refusal is said
// once, naming the action.
TEST_F(KeyringRulesTest, AKeyringShowsAChangeOnlyWhenTheServerMadeIt)
{
    enum class Refusal
    {
        ErrorPair,
        ReturnCode
    };
    // One change and what must be true after its refusal: code is the request the peer refuses,
    // act queues the dialog answers and triggers the action, and rows and modified describe the
    // window afterwards.
    struct Row
    {
        const char *name;
        bool documents;
        int code;
        std::function<void(KeyringView &)> act;
        const char *said;
        int rows;
        bool modified;
    };
    // Each queues the answers its road asks for, the refusal's warning last.
    const auto newKey = [this](KeyringView &window) {
        // Answers are used in the order they are queued: first the wizard that picks Dave, then
        // the box saying that his key was not created.
        answerNewKeyWizard({dave});
        answerer.answerMessageBox();
        if (auto *keyring = qobject_cast<DocumentKeyringView *>(&window))
            keyring->newAction()->trigger();
        else
            qobject_cast<FolderKeyringView *>(&window)->newAction()->trigger();
    };
    const auto save = [this](KeyringView &window) {
        // The tick gives the row an unsaved edit. A folder keyring sends only changed keys, so
        // without it Save All would send nothing there and the refusal would never be met.
        tick(window, 0);
        answerer.answerMessageBox();
        paneOf(window)->setCurrentItem(paneOf(window)->topLevelItem(0));
        window.saveAction()->trigger();
    };
    const auto saveAll = [this](KeyringView &window) {
        tick(window, 0);
        answerer.answerMessageBox();
        window.saveAllAction()->trigger();
    };
    const auto setSession = [this](KeyringView &window) {
        paneOf(window)->setCurrentItem(paneOf(window)->topLevelItem(0));
        answerSessionWizard();
        answerer.answerMessageBox();
        window.setSessionDurationAction()->trigger();
    };
    const auto remove = [this](KeyringView &window) {
        paneOf(window)->setCurrentItem(paneOf(window)->topLevelItem(0));
        // Two boxes follow one another here: the delete question, which needs Ok for the request
        // to go out, and then the refusal.
        answerer.answerMessageBox(QMessageBox::Ok);
        answerer.answerMessageBox();
        window.deleteAction()->trigger();
    };
    const char *notCreated = "The server refused to create the key.";
    const char *notSaved = "The server refused to save the key.";
    const char *notDeleted = "The server refused to delete the key.";
    // Modified is true where an edit was made that the server did not take. That includes the
    // session rows, which tick no box: the duration the wizard wrote stays in the row as unsaved.
    // Creating and deleting edit no existing key, so those rows expect an unmodified window.
    const std::vector<Row> rows = {
        {"a new document key", true, 21, newKey, notCreated, 2, false},
        {"a document key saved", true, 52, save, notSaved, 2, true},
        {"document keys saved all", true, 52, saveAll, notSaved, 2, true},
        {"a document key's session set", true, 52, setSession, notSaved, 2, true},
        {"a document key deleted", true, 6, remove, notDeleted, 2, false},
        {"a new folder key", false, 24, newKey, notCreated, 2, false},
        {"a folder key saved", false, 55, save, notSaved, 2, true},
        {"folder keys saved all", false, 55, saveAll, notSaved, 2, true},
        {"a folder key's session set", false, 55, setSession, notSaved, 2, true},
        {"a folder key deleted", false, 9, remove, notDeleted, 2, false},
    };
    // A reply of the code's own record whose return_code refuses; none for a folder key's delete,
    // which is answered by its status pair alone.
    const auto refusedReply = [](int code) -> std::optional<std::string> {
        // A newly built reply has its return_code at the protobuf default of 0, which is the
        // refusal wanted. Code 9 falls to the default case and yields no reply.
        switch (code) {
        case 21:
            return yvex::data::InsertDocumentKeyReply().SerializeAsString();
        case 52:
            return yvex::data::UpdateDocumentKeyReply().SerializeAsString();
        case 6:
            return yvex::data::DeleteDocumentKeyReply().SerializeAsString();
        case 24:
            return yvex::data::InsertFolderKeyReply().SerializeAsString();
        case 55:
            return yvex::data::UpdateFolderKeyReply().SerializeAsString();
        default:
            return std::nullopt;
        }
    };
    for (const Row &row : rows) {
        for (const Refusal refusal : {Refusal::ErrorPair, Refusal::ReturnCode}) {
            const std::optional<std::string> reply = refusedReply(row.code);
            // Ten changes with two refusals make twenty combinations; this leaves out the one of a
            // folder key's delete with a return_code, so nineteen run.
            if (refusal == Refusal::ReturnCode && !reply)
                continue;
            SCOPED_TRACE(std::string(row.name) +
                         (refusal == Refusal::ErrorPair ? ", an error pair" : ", return_code 0"));
            QPointer<KeyringView> window = openKeyring(row.documents);
            const QStringList before = [&] {
                QStringList names;
                for (int index = 0; index < paneOf(*window)->topLevelItemCount(); ++index)
                    names << paneOf(*window)->topLevelItem(index)->text(0);
                return names;
            }();
            ASSERT_FALSE(before.isEmpty());
            // An empty optional asks for the error pair, a filled one for that reply. It is set
            // once the keyring is open and just before the action, so that the action's own
            // request is the one refused.
            peer->setBehaviour(testsupport::refuseNext(
                row.code, refusal == Refusal::ErrorPair ? std::nullopt : reply));
            // The answerer keeps the boxes of all earlier rounds, so the check below looks only at
            // those after this mark.
            const std::size_t boxes = answerer.messageBoxes().size();
            row.act(*window);
            ASSERT_FALSE(window.isNull());
            EXPECT_EQ(paneOf(*window)->topLevelItemCount(), row.rows);
            ASSERT_GT(paneOf(*window)->topLevelItemCount(), 0);
            EXPECT_EQ(paneOf(*window)->topLevelItem(0)->text(0), before.front());
            EXPECT_EQ(window->isModified(), row.modified);
            EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
            EXPECT_EQ(answerer.pending(), 0u);
            // The check above does not stop the test, so an answer left over after a failure is
            // dropped here; otherwise it would answer the first dialog of the next round.
            answerer.dropPending();
            // Deleted rather than closed, because closing a modified keyring asks whether to save.
            delete window.data();
            peer->resetBehaviour();
        }
    }
}

// Another window's change that the server refused with return_code 0 changes no row of a
// keyring, and the keyring says nothing of it.
TEST_F(KeyringRulesTest, AnotherWindowsRefusedChangeChangesNoRow)
{
    QPointer<KeyringView> window = openKeyring(true);
    tick(*window, 0);
    yvex::data::InsertDocumentKeyRequest insert;
    *insert.mutable_document_key() = documentKey(dave);
    // The update carries Bob's key exactly as it is edited in the window. A keyring that took the
    // refused update as made would have no unsaved edit left, which the isModified() check in the
    // loop would show.
    yvex::data::UpdateDocumentKeyRequest update;
    ASSERT_NE(paneOf(*window)->topLevelItem(0), nullptr);
    *update.mutable_document_key() = paneOf(*window)
                                         ->topLevelItem(0)
                                         ->data(0, KeyringPaneTreeWidget::EditedKeyRole)
                                         .value<yvex::data::DocumentKey>();
    const struct
    {
        const char *name;
        int code;
        std::string request;
        std::string reply;
    } rows[] = {{"an insert", 21, insert.SerializeAsString(),
                 yvex::data::InsertDocumentKeyReply().SerializeAsString()},
                {"an update", 52, update.SerializeAsString(),
                 yvex::data::UpdateDocumentKeyReply().SerializeAsString()}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        peer->setBehaviour(testsupport::refuseNext(row.code, row.reply));
        // The probe sends it, so the refusal belongs to another window. A wrongly accepted insert
        // would show Dave as a third row.
        emit probe->deliverRequest(row.code, 1, row.request);
        EXPECT_EQ(paneOf(*window)->topLevelItemCount(), 2);
        EXPECT_TRUE(window->isModified());
    }
    EXPECT_TRUE(answerer.messageBoxes().empty());
    delete window.data();
}

// A select on whose reply a window opens is answered with a record it did not ask for: a key of
// another document or folder among a keyring's keys, the key of another document or of another
// user for a key list's Open. Nothing opens on it, and the key list that sent its select says
// that its read failed. An answer of what was asked opens as usual.
TEST_F(KeyringRulesTest, AnOpenAnsweredWithAnotherRecordOpensNothing)
{
    const yvex::data::User ada = person(me, "Ada", "");
    const auto documentKeys = [](const std::vector<yvex::data::DocumentKey> &keys) {
        yvex::data::SelectDocumentKeyReply reply;
        for (const yvex::data::DocumentKey &key : keys)
            *reply.add_document_key() = key;
        return reply.SerializeAsString();
    };
    // The key is taken by value, so the caller's key stays as it was and only the returned copy
    // names the other document.
    const auto ofDocument = [](yvex::data::DocumentKey key, int documentId) {
        key.mutable_document_key_document()->set_document_id(documentId);
        return key;
    };
    // Carol's key is moved to folder 13 and sent beside Bob's of folder 12: one stray key among
    // good ones has to be enough to keep the keyring closed.
    yvex::data::FolderKey otherFolders = folderKey(carol);
    otherFolders.mutable_folder_key_folder()->set_folder_id(folder + 1);
    yvex::data::SelectFolderKeyReply strayFolderKeys;
    *strayFolderKeys.add_folder_key() = folderKey(bob);
    *strayFolderKeys.add_folder_key() = otherFolders;

    const auto openDocumentKeyring = [this] {
        yvex::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(document);
        request.set_document_key_document_name("Budget");
        // The minor code -34 is what makes this select open a document keyring. The probe is read
        // through this when the lambda runs, so the call uses the new probe made at the end of the
        // round before.
        emit probe->deliverRequest(36, -34, request.SerializeAsString());
    };
    const auto openFolderKeyring = [this] {
        yvex::data::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(folder);
        request.set_folder_key_folder_name("Reports");
        emit probe->deliverRequest(39, -37, request.SerializeAsString());
    };
    // Opens Ada's key to the document from her key list, on the bus.
    const auto openFromKeyList = [this, ada] {
        auto *window = new DocumentKeysView;
        application->connectAbstractViewWindow(window);
        window->pane()->clear();
        window->pane()->addDocumentKey(documentKey(ada));
        window->pane()->setCurrentItem(testsupport::treeItem(*window->pane(), {0, 0}));
        window->openAction()->trigger();
    };
    const auto keyrings = [] {
        return testsupport::topLevelWindows<DocumentKeyringView>().size() +
               testsupport::topLevelWindows<FolderKeyringView>().size();
    };
    const QString notRead = QStringLiteral("The document could not be read from the server.");
    struct Row
    {
        const char *name;
        int code;
        int minor;
        std::optional<std::string> reply; // the answer instead of the server's
        std::function<void()> open;
        // A key list's Open opens no keyring even when it succeeds, so its last row expects 0 as
        // well and differs from the refused ones in that nothing is said.
        std::size_t keyrings; // the keyrings open afterwards
        QString said;         // what the sender says, empty for nothing
    };
    const std::vector<Row> rows = {
        {"a document keyring, a key of another document among its keys", 36, -34,
         documentKeys({documentKey(bob), ofDocument(documentKey(carol), document + 1)}),
         openDocumentKeyring, 0, {}},
        {"a document keyring, its own keys", 36, -34, std::nullopt, openDocumentKeyring, 1, {}},
        {"a folder keyring, a key of another folder among its keys", 39, -37,
         strayFolderKeys.SerializeAsString(), openFolderKeyring, 0, {}},
        {"a folder keyring, its own keys", 39, -37, std::nullopt, openFolderKeyring, 1, {}},
        {"a key list's Open, the key to another document", 36, -35,
         documentKeys({ofDocument(documentKey(ada), document + 1)}), openFromKeyList, 0, notRead},
        {"a key list's Open, another user's key", 36, -35, documentKeys({documentKey(bob)}),
         openFromKeyList, 0, notRead},
        {"a key list's Open, the key asked for", 36, -35, documentKeys({documentKey(ada)}),
         openFromKeyList, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // With no reply given, the peer answers from the seeded tables. Otherwise only one answer
        // is replaced, and only for this major and minor code, so other requests made on the way
        // are answered normally.
        if (row.reply)
            peer->setBehaviour(
                PeerBehaviour().payload(*row.reply).major(row.code).minor(row.minor).count(1));
        const std::size_t boxes = answerer.messageBoxes().size();
        if (!row.said.isEmpty())
            answerer.answerMessageBox();
        row.open();
        peer->resetBehaviour();
        EXPECT_EQ(keyrings(), row.keyrings);
        EXPECT_EQ(answerer.messageBoxes().size() - boxes, row.said.isEmpty() ? 0u : 1u);
        // The count check above lets the test go on after a failure, so this guards against
        // reading an earlier round's box or an empty list.
        if (!row.said.isEmpty() && answerer.messageBoxes().size() > boxes) {
            EXPECT_EQ(answerer.messageBoxes().back().text, row.said);
        }
        answerer.dropPending();
        // This closes the round's keyrings, so the next count starts from 0, but it deletes the
        // probe too, which is why a new one is made and connected.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        probe = new AbstractViewWindow;
        application->connectAbstractViewWindow(probe.data());
    }
}

} // namespace

// A keyring destroyed inside one of its own loops, from the reply to one of its requests or from
// inside one of its dialogs, or closed inside one of its boxes: no crash, and nothing sent or
// shown after it went.
TEST_F(KeyringRulesTest, AKeyringGoneInsideItsOwnLoopSendsNothingMore)
{
    using Road = testsupport::GoneRoad<KeyringView>;
    using testsupport::Goes;
    const auto nothing = [] {};
    // Two edited rows mean two updates are due from a folder keyring. If the window goes with the
    // first reply, a loop that carried on would show itself by sending the second.
    const auto tickBoth = [](KeyringView &window) {
        tick(window, 0);
        tick(window, 1);
    };
    // Closing with unsaved edits brings up the save question, the dialog that two of the roads
    // below depend on.
    const auto closeModified = [tickBoth](KeyringView &window) {
        tickBoth(window);
        window.close();
    };
    const auto current = [](KeyringView &window) {
        paneOf(window)->setCurrentItem(paneOf(window)->topLevelItem(0));
    };
    // Which keyring each road runs in: a document keyring saves every key, a folder keyring only
    // the changed ones.
    const std::vector<std::pair<bool, Road>> roads = {
        {true,
         {"Save All of a document keyring", 52, nothing, Goes::WithTheFirstReply,
          [](KeyringView &window) { window.saveAllAction()->trigger(); }, 1}},
        {false,
         {"Save All of a folder keyring", 55, nothing, Goes::WithTheFirstReply,
          [tickBoth](KeyringView &window) {
              tickBoth(window);
              window.saveAllAction()->trigger();
          },
          1}},
        {false,
         {"Save from the close question", 55,
          [this] { answerer.answerMessageBox(QMessageBox::Save); }, Goes::WithTheFirstReply,
          closeModified, 1}},
        {true,
         {"new keys for three users", 21,
          [this] {
              // Three users would mean three inserts. The keyring is gone after the first reply,
              // so the other two must never be sent.
              answerNewKeyWizard({dave, person(24, "Eve", "Evans"), person(25, "Fay", "Fox")});
          },
          Goes::WithTheFirstReply,
          [](KeyringView &window) {
              qobject_cast<DocumentKeyringView *>(&window)->newAction()->trigger();
          },
          1}},
        {true,
         {"new keys, the key holders' read failed, closed in its box", 21,
          [] { peer->setBehaviour(testsupport::PeerBehaviour().status(5, 1).payload(std::string())); },
          Goes::ClosedInADialog,
          [](KeyringView &window) {
              qobject_cast<DocumentKeyringView *>(&window)->newAction()->trigger();
          },
          0}},
        {false, {"the close question", 55, nothing, Goes::InADialog, closeModified, 0}},
        {true,
         {"a set wizard", 52, nothing, Goes::InADialog,
          [current](KeyringView &window) {
              // The set and delete actions work on the highlighted key, so a row is chosen first
              // to bring up the dialog in which the window goes.
              current(window);
              window.setSessionDurationAction()->trigger();
          },
          0}},
        {true,
         {"the delete question", 6, nothing, Goes::InADialog,
          [current](KeyringView &window) {
              current(window);
              window.deleteAction()->trigger();
          },
          0}},
    };
    for (const auto &[documents, road] : roads) {
        // A new keyring is opened for each road, since the one before was destroyed or closed by
        // its own.
        testsupport::runGoneRoad(*application, *peer, answerer, openKeyring(documents), road);
        // The road with the failed read sets a behaviour with no count, so it is cleared here
        // before the next road's requests.
        peer->resetBehaviour();
    }
}
