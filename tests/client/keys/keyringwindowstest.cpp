// The keyring windows and their managers on the real bus: the application component, logged on
// to the loopback test server over real TLS, with a probe window that sends what the document
// browser and other windows will send. The modal answerer answers the questions and the wizards
// (an answer sets a wizard's page and accepts it).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidgetItem>
#include <QWizard>

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include "deletedocumentkeyrequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "user3.pb.h"

#include "client/applicationcomponent.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/documentkeyringmanager.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/folderkeyringmanager.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringview.h"
#include "client/keys/revisionhistorylistwidget.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectexpirationdatewizardpage.h"
#include "client/keys/selectrevisionwizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "library/common/opcode.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/writechecks.h"
#include "library/records/keytraits.h"
#include "library/services/helpers.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/timezonedatabase.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::PeerBehaviour;

constexpr int document = 5;
constexpr int otherDocument = 6;
constexpr int folder = 12;
constexpr int otherFolder = 13;
constexpr int allActive = (1 << 20) - 1;

QJsonObject person(std::int32_t id, const char *first, const char *last)
{
    QJsonObject user{{"user_id", id}, {"user_first_name", first}};
    if (*last != '\0')
        user.insert("user_last_name", last);
    return user;
}

QJsonObject documentKey(int documentId, const QJsonObject &user, int permissions = 1)
{
    return QJsonObject{
        {"document_key_document", QJsonObject{{"document_id", documentId}, {"document_name", "Budget"}}},
        {"document_key_user", user},
        {"document_key_document_revision", "9999-12-31 00:00:00"},
        {"document_key_security_descriptor",
         QJsonObject{{"active", allActive}, {"permissions", permissions}, {"session_duration", 600},
                     {"expiration_date", "2030-01-01 00:00:00"}}}};
}

QJsonObject folderKey(int folderId, const QJsonObject &user)
{
    return QJsonObject{
        {"folder_key_folder", QJsonObject{{"folder_id", folderId}, {"folder_name", "Reports"}}},
        {"folder_key_user", user},
        {"folder_key_security_descriptor",
         QJsonObject{{"active", allActive}, {"permissions", 1}, {"session_duration", 600}}}};
}

// A row of the peer's store as the record it stands for.
void jsonToRecord(const QJsonObject &row, google::protobuf::Message &record)
{
    const std::string json = QJsonDocument(row).toJson(QJsonDocument::Compact).toStdString();
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &record).ok()) << json;
}

// Queues an answer for a wizard: set runs on it, then it is accepted. Any other modal is rejected.
template <typename Wizard>
void answerWizard(testsupport::ModalAnswerer &answerer, std::function<void(Wizard &)> set)
{
    answerer.answer([set](QWidget *modal) {
        auto *wizard = qobject_cast<Wizard *>(modal);
        if (wizard == nullptr) {
            ADD_FAILURE() << "not the wizard: " << modal->metaObject()->className();
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        set(*wizard);
        wizard->accept();
    });
}

template <typename Window> std::vector<Window *> openWindows()
{
    std::vector<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window != nullptr && window->isVisible())
            found.push_back(window);
    return found;
}

// The names of a pane's key rows, in order.
QStringList rowNames(const KeyringPaneTreeWidget &pane)
{
    QStringList names;
    for (QTreeWidgetItem *row : pane.keyRows())
        names << row->text(0);
    return names;
}

// The two keyrings as their managers open them: the select that opens one (with the name the
// document browser sends), the windows open, and the names in the keys their wizards send.
struct KeyringSelect
{
    const char *name;
    int id;
    int otherId;
    common::Opcode opening;
    std::vector<common::Opcode> notOpening; // other minors of the same select
    std::function<void(int id, common::Opcode minor)> open;
    std::string title;
    std::string objectName;
};

struct KeyringRoad : KeyringSelect
{
    std::function<std::vector<KeyringView *>()> windows;
    std::function<int(const KeyringView &)> idOf;
    std::function<KeyringPaneTreeWidget *(const KeyringView &)> pane;
    std::function<void(KeyringView &)> newKey;
    std::function<std::vector<std::string>(testsupport::TestPeer &)> sentNames;
};

// The road of a keyring window class, whose wizard's keys go in Insert requests.
template <class Window, class Insert>
KeyringRoad typedRoad(KeyringSelect select, std::int32_t (Window::*idOf)() const, int insertCode,
                      std::string (*nameOf)(const Insert &))
{
    return {std::move(select),
            [] {
                const std::vector<Window *> windows = openWindows<Window>();
                return std::vector<KeyringView *>(windows.begin(), windows.end());
            },
            [idOf](const KeyringView &w) { return (static_cast<const Window &>(w).*idOf)(); },
            [](const KeyringView &w) -> KeyringPaneTreeWidget * {
                return static_cast<const Window &>(w).pane();
            },
            [](KeyringView &w) { static_cast<Window &>(w).newAction()->trigger(); },
            [insertCode, nameOf](testsupport::TestPeer &peer) {
                std::vector<std::string> names;
                for (const Insert &insert : testsupport::receivedRequests<Insert>(peer, insertCode))
                    names.push_back(nameOf(insert));
                return names;
            }};
}

class KeyringWindowsTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        QTemporaryFile file;
        TimeZoneDatabase::instance()->load(
            copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), file).toStdString());
        TimeZoneDatabase::instance()->setRegion("America/New_York");
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}}});
    }

    void SetUp() override
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folder_keys"}});
        peer->seed("document_keys", QJsonArray{documentKey(document, person(21, "Bob", "Brown")),
                                               documentKey(document, person(22, "Carol", "Clark")),
                                               documentKey(otherDocument, person(21, "Bob", "Brown"))});
        peer->seed("folder_keys", QJsonArray{folderKey(folder, person(22, "Carol", "Clark")),
                                             folderKey(folder, person(21, "Bob", "Brown")),
                                             folderKey(otherFolder, person(21, "Bob", "Brown"))});
        peer->resetBehaviour();
        peer->clearReceived();
        application = std::make_unique<ApplicationComponent>();
        probe = new AbstractViewWindow;
        application->connectAbstractViewWindow(probe.data());
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // What the document browser sends to open a keyring.
    void openDocumentKeyring(int documentId, common::Opcode minor = -34)
    {
        yvex::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(documentId);
        request.set_document_key_document_name("Budget");
        emit probe->deliverRequest(36, minor, request.SerializeAsString());
    }
    void openFolderKeyring(int folderId, common::Opcode minor = -37)
    {
        yvex::data::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(folderId);
        request.set_folder_key_folder_name("Reports");
        emit probe->deliverRequest(39, minor, request.SerializeAsString());
    }
    DocumentKeyringView *documentWindow()
    {
        const auto windows = openWindows<DocumentKeyringView>();
        return windows.size() == 1 ? windows[0] : nullptr;
    }
    FolderKeyringView *folderWindow()
    {
        const auto windows = openWindows<FolderKeyringView>();
        return windows.size() == 1 ? windows[0] : nullptr;
    }
    template <class Request> std::vector<Request> sent(int code)
    {
        return testsupport::receivedRequests<Request>(*peer, code);
    }

    std::vector<KeyringRoad> keyringRoads()
    {
        return {
            typedRoad<DocumentKeyringView, yvex::data::InsertDocumentKeyRequest>(
                {"document keyring", document, otherDocument,
                 common::opcode::variant::SelectDocumentKey::OpenDocumentKeyring,
                 {common::opcode::variant::SelectDocumentKey::OpenDocumentEditor, 1},
                 [this](int id, common::Opcode minor) { openDocumentKeyring(id, minor); },
                 "Budget Document Keyring", "Budget"},
                &DocumentKeyringView::documentId, common::opcode::InsertDocumentKey,
                [](const yvex::data::InsertDocumentKeyRequest &insert) {
                    return insert.document_key().document_key_document().document_name();
                }),
            typedRoad<FolderKeyringView, yvex::data::InsertFolderKeyRequest>(
                {"folder keyring", folder, otherFolder,
                 common::opcode::variant::SelectFolderKey::OpenFolderKeyring,
                 {common::opcode::variant::SelectFolderKey::ListInDocumentBrowser, 1},
                 [this](int id, common::Opcode minor) { openFolderKeyring(id, minor); },
                 "Reports Folder Keyring", "Reports"},
                &FolderKeyringView::folderId, common::opcode::InsertFolderKey,
                [](const yvex::data::InsertFolderKeyRequest &insert) {
                    return insert.folder_key().folder_key_folder().folder_name();
                }),
        };
    }

    testsupport::ModalAnswerer answerer;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> probe;
};

// One keyring window per document or folder: each manager raises the open one (with its edits)
// instead of opening a second, opens another object's in a window of its own, and opens nothing
// on other selects or a refused one. A closed window counts as gone at once.
TEST_F(KeyringWindowsTest, OneWindowPerObjectRaisedAgain)
{
    for (const KeyringRoad &road : keyringRoads()) {
        SCOPED_TRACE(road.name);
        road.open(road.id, road.opening);
        std::vector<KeyringView *> windows = road.windows();
        ASSERT_EQ(windows.size(), 1u);
        KeyringView *window = windows[0];
        EXPECT_EQ(road.idOf(*window), road.id);
        QTreeWidgetItem *box = testsupport::treeItem(*road.pane(*window), {0, 0, 1});
        ASSERT_NE(box, nullptr);
        box->setCheckState(0, Qt::Checked);
        ASSERT_TRUE(window->isModified());

        road.open(road.id, road.opening);
        EXPECT_EQ(road.windows(), std::vector<KeyringView *>{window});
        EXPECT_TRUE(window->isModified());

        // Another object, and replies that open nothing.
        road.open(road.otherId, road.opening);
        EXPECT_EQ(road.windows().size(), 2u);
        for (const common::Opcode minor : road.notOpening)
            road.open(7, minor);
        peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
        road.open(8, road.opening);
        EXPECT_EQ(road.windows().size(), 2u);

        // A closed window is gone at once, before its deferred deletion.
        answerer.answerMessageBox(QMessageBox::Discard);
        window->close();
        road.open(road.id, road.opening);
        windows = road.windows();
        ASSERT_EQ(windows.size(), 2u);
        for (KeyringView *open : windows) {
            if (road.idOf(*open) == road.id) {
                EXPECT_FALSE(open->isModified());
            }
        }
        peer->resetBehaviour();
    }
}

// A keyring carries the name its select named: in its title, and in every key its wizard creates.
TEST_F(KeyringWindowsTest, TheWindowAndItsNewKeysCarryTheObjectsName)
{
    for (const KeyringRoad &road : keyringRoads()) {
        SCOPED_TRACE(road.name);
        road.open(road.id, road.opening);
        const std::vector<KeyringView *> windows = road.windows();
        ASSERT_EQ(windows.size(), 1u);
        // The caption goes on with the server's address.
        EXPECT_TRUE(windows[0]->windowTitle().startsWith(QString::fromStdString(road.title)))
            << windows[0]->windowTitle().toStdString();
        answerWizard<QWizard>(answerer, [](QWizard &wizard) {
            yvex::data::User user;
            user.set_user_id(41);
            user.set_user_first_name("Dave");
            user.set_user_last_name("Dunn");
            auto *users = wizard.findChild<SelectUsersWidget *>();
            ASSERT_NE(users, nullptr);
            users->addUser(user);
        });
        road.newKey(*windows[0]);
        EXPECT_EQ(road.sentNames(*peer), std::vector<std::string>{road.objectName});
    }
}

TEST_F(KeyringWindowsTest, FolderKeysOpenInByteOrderOfTheirNames)
{
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folder_keys"}});
    const std::vector<QJsonObject> users = {person(31, "Ann", "Zeller"), person(32, "Bob", "Brown"),
                                            person(33, "Nemo", ""),     person(34, "Ann", "smith"),
                                            person(35, "Ann", "Smith"), person(36, "Anna", "Smith"),
                                            person(37, "Eve", "\xc3\x89lan")};
    QJsonArray keys;
    for (const QJsonObject &user : users)
        keys.append(folderKey(folder, user));
    peer->seed("folder_keys", keys);
    openFolderKeyring(folder);
    ASSERT_NE(folderWindow(), nullptr);

    // Python sorts the same name texts ("last, first", empty without a last name) by their bytes.
    QStringList texts;
    for (const QJsonObject &user : users)
        texts << (user.contains("user_last_name")
                      ? user["user_last_name"].toString() + ", " + user["user_first_name"].toString()
                      : QString());
    QProcess python;
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import sys\nfor n in sorted(sys.argv[1:], key=lambda s: "
                                         "s.encode()): print(n)")};
    arguments += texts;
    python.start(qEnvironmentVariable("DORVANEL_PYTHON"), arguments);
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList expected =
        QString::fromUtf8(python.readAllStandardOutput()).split('\n').mid(0, texts.size());
    EXPECT_EQ(rowNames(*folderWindow()->pane()), expected);
    EXPECT_TRUE(FolderKeyringManager::lessByUserName(
        [] {
            yvex::data::FolderKey key;
            key.mutable_folder_key_user()->set_user_first_name("Ann");
            key.mutable_folder_key_user()->set_user_last_name("Smith");
            return key;
        }(),
        [] {
            yvex::data::FolderKey key;
            key.mutable_folder_key_user()->set_user_first_name("Anna");
            key.mutable_folder_key_user()->set_user_last_name("Smith");
            return key;
        }()));
}

// The document keyring keeps the order the server sent, which here is no order of the holders'
// names.
TEST_F(KeyringWindowsTest, DocumentKeysOpenInTheOrderTheServerSent)
{
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
    peer->seed("document_keys", QJsonArray{documentKey(document, person(31, "Ann", "Zeller")),
                                           documentKey(document, person(32, "Bob", "Brown")),
                                           documentKey(document, person(33, "Carol", "Clark"))});
    openDocumentKeyring(document);
    ASSERT_NE(documentWindow(), nullptr);
    EXPECT_EQ(rowNames(*documentWindow()->pane()),
              (QStringList{"Zeller, Ann", "Brown, Bob", "Clark, Carol"}));
}

TEST_F(KeyringWindowsTest, NewKeysAppearWithTheirInsertReplies)
{
    openDocumentKeyring(document);
    DocumentKeyringView *window = documentWindow();
    ASSERT_NE(window, nullptr);
    answerWizard<CreateDocumentKeyWizard>(answerer, [](CreateDocumentKeyWizard &wizard) {
        SelectUsersWidget &users = *wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget();
        for (const auto &[id, first, last] : std::vector<std::tuple<int, const char *, const char *>>{
                 {41, "Dave", "Dunn"}, {42, "Abe", "Able"}}) {
            yvex::data::User user;
            user.set_user_id(id);
            user.set_user_first_name(first);
            user.set_user_last_name(last);
            users.addUser(user);
        }
        peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    });
    answerer.answerMessageBox(); // the refused insert
    window->newAction()->trigger();
    EXPECT_EQ(sent<yvex::data::InsertDocumentKeyRequest>(21).size(), 2u);
    // The selected list puts Able first: his refused insert adds no row; Dunn's is appended, not
    // sorted in.
    EXPECT_EQ(rowNames(*window->pane()), (QStringList{"Brown, Bob", "Clark, Carol", "Dunn, Dave"}));
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, QStringLiteral("The server refused to create the key."));

    // An insert whose exchange was cut short could not be made: no row, and it says so.
    answerWizard<CreateDocumentKeyWizard>(answerer, [](CreateDocumentKeyWizard &wizard) {
        yvex::data::User user;
        user.set_user_id(43);
        user.set_user_first_name("Fay");
        user.set_user_last_name("Fox");
        wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(user);
        peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    });
    answerer.answerMessageBox();
    window->newAction()->trigger();
    EXPECT_EQ(rowNames(*window->pane()), (QStringList{"Brown, Bob", "Clark, Carol", "Dunn, Dave"}));
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[1].text,
              QStringLiteral("The key could not be created: the server was not reached or did not answer."));
}

TEST_F(KeyringWindowsTest, SaveSendsEveryDocumentKeyButOnlyChangedFolderKeys)
{
    openDocumentKeyring(document);
    openFolderKeyring(folder);
    ASSERT_NE(documentWindow(), nullptr);
    ASSERT_NE(folderWindow(), nullptr);
    documentWindow()->saveAllAction()->trigger();
    EXPECT_EQ(sent<yvex::data::UpdateDocumentKeyRequest>(52).size(), 2u);

    FolderKeyringView *folders = folderWindow();
    folders->saveAllAction()->trigger();
    EXPECT_TRUE(sent<yvex::data::UpdateFolderKeyRequest>(55).empty());
    QTreeWidgetItem *box = testsupport::treeItem(*folders->pane(), {0, 0, 1});
    ASSERT_NE(box, nullptr);
    box->setCheckState(0, Qt::Checked);
    box->setCheckState(0, Qt::Unchecked);
    folders->saveAllAction()->trigger();
    EXPECT_TRUE(sent<yvex::data::UpdateFolderKeyRequest>(55).empty());
    box->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(folders->isModified());
    folders->saveAllAction()->trigger();
    const auto updates = sent<yvex::data::UpdateFolderKeyRequest>(55);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].folder_key().folder_key_security_descriptor().permissions(), 0x41);
    EXPECT_FALSE(folders->isModified());
}

// A set wizard's answer: sets the attribute page and accepts.
using PageSetting = std::function<void(QWizard &)>;

TEST_F(KeyringWindowsTest, SetWizardsWriteAndSaveAtOnce)
{
    struct Row
    {
        const char *name;
        QAction *(KeyringView::*action)() const;
        PageSetting set;
        bool sends;
        std::function<void(const yvex::data::SecurityDescriptor &)> check;
    };
    const auto hours = [](bool restricted, QTime from, QTime to, const char *region) {
        return [=](QWizard &wizard) {
            auto *page = wizard.findChild<SelectActiveHoursWizardPage *>();
            ASSERT_NE(page, nullptr);
            page->restrictedRadioButton()->setChecked(restricted);
            page->unrestrictedRadioButton()->setChecked(!restricted);
            page->toTimeEdit()->setTime(QTime(23, 59));
            page->fromTimeEdit()->setTime(from);
            page->toTimeEdit()->setTime(to);
            page->regionComboBox()->setCurrentIndex(page->regionComboBox()->findText(region));
        };
    };
    const auto session = [](bool restricted, int count, int unit) {
        return [=](QWizard &wizard) {
            auto *page = wizard.findChild<SelectSessionDurationWizardPage *>();
            ASSERT_NE(page, nullptr);
            page->restrictedRadioButton()->setChecked(restricted);
            page->unrestrictedRadioButton()->setChecked(!restricted);
            page->durationSpinBox()->setValue(count);
            page->unitsComboBox()->setCurrentIndex(unit);
        };
    };
    const std::vector<Row> rows = {
        {"90 minutes", &KeyringView::setSessionDurationAction, session(true, 90, 0), true,
         [](const auto &d) { EXPECT_EQ(d.session_duration(), 5400); }},
        {"2 hours", &KeyringView::setSessionDurationAction, session(true, 2, 1), true,
         [](const auto &d) { EXPECT_EQ(d.session_duration(), 7200); }},
        {"unrestricted session", &KeyringView::setSessionDurationAction, session(false, 5, 0), true,
         [](const auto &d) { EXPECT_EQ(d.session_duration(), 0); }},
        {"hours", &KeyringView::setActiveHoursAction,
         hours(true, QTime(9, 0), QTime(17, 0), "America/New_York"), true,
         [](const auto &d) {
             EXPECT_EQ(d.active_from(), "09:00:00");
             EXPECT_EQ(d.active_to(), "17:00:00");
             EXPECT_EQ(d.active_region(), "America/New_York");
         }},
        // The page would pull the to time along; the window checks the order itself.
        {"from later than to", &KeyringView::setActiveHoursAction,
         [hours](QWizard &wizard) {
             hours(true, QTime(9, 0), QTime(17, 0), "America/New_York")(wizard);
             auto *page = wizard.findChild<SelectActiveHoursWizardPage *>();
             ASSERT_NE(page, nullptr);
             QTimeEdit *from = page->fromTimeEdit();
             const QSignalBlocker blocker(from);
             from->setTime(QTime(18, 0));
         },
         false, {}},
        {"no region", &KeyringView::setActiveHoursAction,
         hours(true, QTime(9, 0), QTime(17, 0), "none"), false, {}},
        {"unrestricted hours", &KeyringView::setActiveHoursAction,
         hours(false, QTime(9, 0), QTime(17, 0), "America/New_York"), true,
         [](const auto &d) {
             EXPECT_EQ(d.active_from(), "00:00:00");
             EXPECT_EQ(d.active_to(), "00:00:00");
             EXPECT_EQ(d.active_region(), "");
         }},
        {"no passcode", &KeyringView::setPasscodeAction, [](QWizard &) {}, true,
         [](const auto &d) { EXPECT_EQ(d.password(), ""); }},
        {"expiration", &KeyringView::setExpirationDateAction,
         [](QWizard &wizard) {
             auto *page = wizard.findChild<SelectExpirationDateWizardPage *>();
             ASSERT_NE(page, nullptr);
             page->radioButton(SelectExpirationDateWizardPage::Select)->click();
             page->calendar()->setSelectedDate(QDate(2030, 6, 15));
         },
         true,
         [](const auto &d) { EXPECT_EQ(d.expiration_date(), "2030-06-15 00:00:00"); }},
    };
    openDocumentKeyring(document);
    DocumentKeyringView *window = documentWindow();
    ASSERT_NE(window, nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        peer->clearReceived();
        window->pane()->setCurrentItem(window->pane()->topLevelItem(1));
        answerWizard<QWizard>(answerer, row.set);
        (window->*row.action)()->trigger();
        const auto updates = sent<yvex::data::UpdateDocumentKeyRequest>(52);
        ASSERT_EQ(updates.size(), row.sends ? 1u : 0u);
        if (row.sends) {
            EXPECT_EQ(updates[0].document_key().document_key_user().user_id(), 22);
            row.check(updates[0].document_key().document_key_security_descriptor());
            EXPECT_FALSE(window->isModified());
        }
    }

    // Set Revision with an earlier revision chosen but none selected sends nothing.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_revisions"}});
    peer->seed("document_revisions",
               QJsonArray{QJsonObject{{"document_id", document},
                                      {"sys_period", QJsonObject{{"from", "2024-01-01 08:00:00"}}}}});
    peer->clearReceived();
    answerWizard<QWizard>(answerer, [](QWizard &wizard) {
        auto *page = wizard.findChild<SelectRevisionWizardPage *>();
        ASSERT_NE(page, nullptr);
        page->previousRevisionRadioButton()->setChecked(true);
        page->revisionHistoryListWidget()->clearSelection();
    });
    window->setRevisionAction()->trigger();
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentKeyRequest>(52).empty());
    // With the revision selected, its start is stored as the server sent it.
    answerWizard<QWizard>(answerer, [](QWizard &wizard) {
        auto *page = wizard.findChild<SelectRevisionWizardPage *>();
        ASSERT_NE(page, nullptr);
        page->previousRevisionRadioButton()->setChecked(true);
    });
    window->setRevisionAction()->trigger();
    const auto revised = sent<yvex::data::UpdateDocumentKeyRequest>(52);
    ASSERT_EQ(revised.size(), 1u);
    EXPECT_EQ(revised[0].document_key().document_key_document_revision(), "2024-01-01 08:00:00");

    // The folder keyring sends a set only when it changed the key.
    openFolderKeyring(folder);
    FolderKeyringView *folders = folderWindow();
    ASSERT_NE(folders, nullptr);
    folders->pane()->setCurrentItem(folders->pane()->topLevelItem(0));
    answerWizard<QWizard>(answerer, [session](QWizard &wizard) {
        session(true, 10, 0)(wizard); // the 600 seconds the key has
    });
    folders->setSessionDurationAction()->trigger();
    EXPECT_TRUE(sent<yvex::data::UpdateFolderKeyRequest>(55).empty());
}

TEST_F(KeyringWindowsTest, DeleteAsksAndTheRowGoesWithTheReply)
{
    openDocumentKeyring(document);
    DocumentKeyringView *window = documentWindow();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem *days = testsupport::treeItem(*window->pane(), {0, 1});
    ASSERT_NE(days, nullptr);
    window->pane()->setCurrentItem(days);
    answerer.answerMessageBox(QMessageBox::Cancel);
    window->deleteAction()->trigger();
    EXPECT_TRUE(testsupport::receivedRequests<yvex::data::SelectDocumentKeyRequest>(*peer, 6).empty());
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, QStringLiteral("Delete Document Key Confirmation"));

    // A refused delete keeps the row and says so; an accepted one removes it.
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox();
    peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    window->deleteAction()->trigger();
    EXPECT_EQ(window->pane()->topLevelItemCount(), 2);
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("The server refused to delete the key."));
    // An exchange cut short is no refusal: the key could not be deleted.
    answerer.answerMessageBox(QMessageBox::Ok);
    answerer.answerMessageBox();
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    window->deleteAction()->trigger();
    EXPECT_EQ(window->pane()->topLevelItemCount(), 2);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              QStringLiteral("The key could not be deleted: the server was not reached or did not answer."));
    answerer.answerMessageBox(QMessageBox::Ok);
    window->deleteAction()->trigger();
    EXPECT_EQ(rowNames(*window->pane()), (QStringList{"Clark, Carol"}));

    // The folder keyring's delete has a status reply only.
    openFolderKeyring(folder);
    FolderKeyringView *folders = folderWindow();
    ASSERT_NE(folders, nullptr);
    folders->pane()->setCurrentItem(folders->pane()->topLevelItem(0));
    answerer.answerMessageBox(QMessageBox::Ok);
    folders->deleteAction()->trigger();
    EXPECT_EQ(rowNames(*folders->pane()), (QStringList{"Clark, Carol"}));
}

// The key actions take the highlighted key: none when the highlight was let go (Ctrl+Space), and
// the highlighted one when the keyboard left another row current without selecting it.
TEST_F(KeyringWindowsTest, DeleteTakesTheHighlightedKey)
{
    openDocumentKeyring(document);
    DocumentKeyringView *window = documentWindow();
    ASSERT_NE(window, nullptr);
    DocumentKeyringPaneTreeWidget *pane = window->pane();
    ASSERT_EQ(rowNames(*pane), (QStringList{"Brown, Bob", "Clark, Carol"}));
    pane->setCurrentItem(pane->topLevelItem(1));
    QTest::keyClick(pane, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(pane->selectedItems().isEmpty());
    const std::size_t boxes = answerer.messageBoxes().size();
    window->deleteAction()->trigger();
    EXPECT_EQ(answerer.messageBoxes().size(), boxes);
    EXPECT_EQ(rowNames(*pane), (QStringList{"Brown, Bob", "Clark, Carol"}));

    pane->setCurrentItem(pane->topLevelItem(0));
    pane->selectionModel()->setCurrentIndex(pane->model()->index(1, 0),
                                            QItemSelectionModel::NoUpdate);
    answerer.answerMessageBox(QMessageBox::Ok);
    window->deleteAction()->trigger();
    EXPECT_EQ(rowNames(*pane), (QStringList{"Clark, Carol"}));
}

TEST_F(KeyringWindowsTest, RefusedSavesKeepTheEditsAndTheWindow)
{
    openDocumentKeyring(document);
    QPointer<DocumentKeyringView> window = documentWindow();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem *box = testsupport::treeItem(*window->pane(), {0, 0, 1});
    ASSERT_NE(box, nullptr);
    box->setCheckState(0, Qt::Checked);
    window->pane()->setCurrentItem(window->pane()->topLevelItem(0));
    // An error pair is a refusal; an exchange cut short says the key could not be saved.
    const std::vector<std::pair<PeerBehaviour, QString>> failures = {
        {PeerBehaviour().status(5, 1), QStringLiteral("The server refused to save the key.")},
        {PeerBehaviour().cutAfter(0),
         QStringLiteral("The key could not be saved: the server was not reached or did not answer.")},
    };
    for (const auto &[failure, said] : failures) {
        SCOPED_TRACE(said.toStdString());
        ASSERT_NE(window, nullptr);
        for (QAction *save : {window->saveAction(), window->saveAllAction()}) {
            peer->setBehaviour(PeerBehaviour(failure).major(52).count(1));
            answerer.answerMessageBox();
            save->trigger();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isModified());
            EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(), said.toStdString());
        }
    }

    // Save from the close question: refused, said, and the window stays.
    peer->setBehaviour(PeerBehaviour().status(5, 1).major(52).count(1));
    answerer.answerMessageBox(QMessageBox::Save);
    answerer.answerMessageBox();
    window->close();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(answerer.messageBoxes().back().text, QStringLiteral("The server refused to save the key."));

    // Escape keeps it too; Save that succeeds closes it.
    answerer.answer([](QWidget *modal) { static_cast<QMessageBox *>(modal)->reject(); });
    window->close();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    answerer.answerMessageBox(QMessageBox::Save);
    window->close();
    EXPECT_TRUE(window == nullptr || !window->isVisible());
}

// A close requested while the window asks whether to save, or says that its save failed (the
// window manager's close button clicked again: the request reaches the native window, which Qt
// would close at once), asks no second question and is refused: the question asked decides, and
// Cancel keeps the window and its edits.
TEST_F(KeyringWindowsTest, ACloseWhileTheWindowAsksIsIgnored)
{
    const struct
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool refused;
        bool closes;
    } rows[] = {
        {"closed again during the question, then Cancel", QMessageBox::Cancel, false, false},
        {"closed again during the question, then Discard", QMessageBox::Discard, false, true},
        {"closed again while a refused save is said", QMessageBox::Save, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        openFolderKeyring(folder);
        QPointer<FolderKeyringView> window = folderWindow();
        ASSERT_NE(window, nullptr);
        QTreeWidgetItem *box = testsupport::treeItem(*window->pane(), {0, 0, 1});
        ASSERT_NE(box, nullptr);
        box->setCheckState(0, Qt::Checked);
        const auto closeAgain = [&window] {
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(testsupport::windowManagerClose(*window));
            EXPECT_TRUE(window->isVisible());
        };
        const std::size_t boxes = answerer.messageBoxes().size();
        if (row.refused) {
            peer->setBehaviour(PeerBehaviour().status(5, 1).major(55).count(1));
            answerer.answerMessageBox(QMessageBox::Save);
            answerer.answerMessageBox(QMessageBox::Ok, closeAgain);
        } else {
            answerer.answerMessageBox(row.answer, closeAgain);
        }
        window->close();
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_EQ(answerer.messageBoxes().size() - boxes, row.refused ? 2u : 1u);
        if (row.closes) {
            EXPECT_TRUE(window == nullptr || !window->isVisible());
        } else {
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->isModified());
            // Asked again by the next close.
            answerer.answerMessageBox(QMessageBox::Discard);
            window->close();
            EXPECT_EQ(answerer.messageBoxes().size() - boxes, row.refused ? 3u : 2u);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peer->resetBehaviour();
    }
}

TEST_F(KeyringWindowsTest, OtherSendersChangeTheRowsButAreNotWarnedAbout)
{
    openDocumentKeyring(document);
    DocumentKeyringView *window = documentWindow();
    ASSERT_NE(window, nullptr);
    const auto insert = [this](int documentId, int userId, const char *last) {
        yvex::data::InsertDocumentKeyRequest request;
        auto *key = request.mutable_document_key();
        key->mutable_document_key_document()->set_document_id(documentId);
        key->mutable_document_key_user()->set_user_id(userId);
        key->mutable_document_key_user()->set_user_first_name("Eve");
        key->mutable_document_key_user()->set_user_last_name(last);
        emit probe->deliverRequest(21, 1, request.SerializeAsString());
    };
    insert(document, 51, "Early");
    insert(otherDocument, 52, "Elsewhere");
    EXPECT_EQ(rowNames(*window->pane()), (QStringList{"Brown, Bob", "Clark, Carol", "Early, Eve"}));
    peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    insert(document, 53, "Refused");
    EXPECT_EQ(window->pane()->topLevelItemCount(), 3);
    EXPECT_TRUE(answerer.messageBoxes().empty());
}

// Bob holds a key of this window's document or folder and one of another: another window's
// delete of his other key, which the server made, leaves this window's row; the delete of his key
// here removes it.
TEST_F(KeyringWindowsTest, ADeleteOfTheSameUsersKeyElsewhereLeavesTheRow)
{
    const auto deleteDocumentKey = [](int documentId, int userId) {
        yvex::data::DeleteDocumentKeyRequest request;
        request.set_document_key_document_id(documentId);
        request.set_document_key_user_id(userId);
        return request.SerializeAsString();
    };
    const auto deleteFolderKey = [](int folderId, int userId) {
        yvex::data::DeleteFolderKeyRequest request;
        request.set_folder_key_folder_id(folderId);
        request.set_folder_key_user_id(userId);
        return request.SerializeAsString();
    };
    // The delete of each road, in the roads' order.
    struct Case
    {
        const char *road;
        common::Opcode code;
        std::function<std::string(int objectId, int userId)> request;
    };
    const std::vector<Case> deletes = {{"document keyring", 6, deleteDocumentKey},
                                       {"folder keyring", 9, deleteFolderKey}};
    const std::vector<KeyringRoad> roads = keyringRoads();
    ASSERT_EQ(roads.size(), deletes.size());
    for (std::size_t index = 0; index < roads.size(); ++index) {
        const KeyringRoad &road = roads[index];
        const Case &remove = deletes[index];
        ASSERT_STREQ(road.name, remove.road);
        SCOPED_TRACE(road.name);
        road.open(road.id, road.opening);
        const std::vector<KeyringView *> windows = road.windows();
        ASSERT_EQ(windows.size(), 1u);
        KeyringPaneTreeWidget &pane = *road.pane(*windows[0]);
        const auto shown = [&pane] { return rowNames(pane).join(QStringLiteral(" | ")).toStdString(); };
        ASSERT_EQ(shown(), "Brown, Bob | Clark, Carol");

        peer->clearReceived();
        emit probe->deliverRequest(remove.code, 1, remove.request(road.otherId, 21));
        ASSERT_EQ(peer->received().size(), 1u);
        EXPECT_EQ(shown(), "Brown, Bob | Clark, Carol");

        emit probe->deliverRequest(remove.code, 1, remove.request(road.id, 21));
        EXPECT_EQ(shown(), "Clark, Carol");
        EXPECT_TRUE(answerer.messageBoxes().empty());
    }
}

// What differs between the two keyrings for a save: the table and the descriptor's name, the
// window open on the keys (Bob's and Carol's) and Carol's row in it, the updates sent (each
// key's user and descriptor) and the descriptor a row's key holds.
struct SavingKeyring
{
    using Updates = std::vector<std::pair<int, yvex::data::SecurityDescriptor>>;

    const char *name;
    const char *table;
    const char *descriptor;
    int readCode;
    int searchBox;        // the Search box's place among the permission boxes
    int grantedElsewhere; // a permission the other session grants: Print, none on a folder key
    std::function<QJsonArray(const QJsonObject &carol)> rows; // the keys of the table, Carol's given
    std::function<QJsonObject()> carol;                       // Carol's key as listed
    std::function<KeyringView *()> open;
    std::function<Updates(testsupport::TestPeer &)> sent;
    std::function<yvex::data::SecurityDescriptor(const QVariant &)> descriptorOf;
    int deleteCode = 0;
    // The record a write of a key of the object, and of the other object, names on the road from
    // a read to its write: the type of key, the object's id.
    WriteChecks::Record keys;
    WriteChecks::Record otherKeys;
    // A reply to the read of the object's keys that holds Carol's key and Bob's key of the other
    // object.
    std::function<std::string()> strayReply;
};

// The sent updates and the descriptor of a row's key, for a kind of key.
template <class Traits, class Update>
void readKeysOf(SavingKeyring &keyring, int updateCode,
                const typename Traits::Record &(Update::*keyOf)() const)
{
    keyring.sent = [updateCode, keyOf](testsupport::TestPeer &peer) {
        SavingKeyring::Updates updates;
        for (const Update &update : testsupport::receivedRequests<Update>(peer, updateCode)) {
            const auto &key = (update.*keyOf)();
            updates.emplace_back((key.*Traits::user)().user_id(), (key.*Traits::descriptor)());
        }
        return updates;
    };
    keyring.descriptorOf = [](const QVariant &key) {
        return (key.value<typename Traits::Record>().*Traits::descriptor)();
    };
}

class KeyringSavesTest : public KeyringWindowsTest
{
protected:
    std::vector<SavingKeyring> savingKeyrings()
    {
        SavingKeyring documents{
            "document keyring", "document_keys", "document_key_security_descriptor", 36, 7, 1 << 11,
            [](const QJsonObject &carol) {
                QJsonArray rows{documentKey(document, person(21, "Bob", "Brown"))};
                if (!carol.isEmpty())
                    rows.append(carol);
                rows.append(documentKey(otherDocument, person(21, "Bob", "Brown")));
                return rows;
            },
            [] { return documentKey(document, person(22, "Carol", "Clark")); },
            [this]() -> KeyringView * {
                openDocumentKeyring(document);
                return documentWindow();
            },
            {}, {}, 0, {}, {}, {}};
        readKeysOf<DocumentKeyTraits>(documents, 52,
                                      &yvex::data::UpdateDocumentKeyRequest::document_key);
        documents.deleteCode = 6;
        documents.keys = WriteChecks::record<yvex::data::DocumentKey>(document);
        documents.otherKeys = WriteChecks::record<yvex::data::DocumentKey>(otherDocument);
        documents.strayReply = [] {
            yvex::data::SelectDocumentKeyReply reply;
            for (const auto &[documentId, user] :
                 {std::make_pair(document, person(22, "Carol", "Clark")),
                  std::make_pair(otherDocument, person(21, "Bob", "Brown"))})
                jsonToRecord(documentKey(documentId, user), *reply.add_document_key());
            return reply.SerializeAsString();
        };
        SavingKeyring folders{
            "folder keyring", "folder_keys", "folder_key_security_descriptor", 39, 1, 0,
            [](const QJsonObject &carol) {
                QJsonArray rows;
                if (!carol.isEmpty())
                    rows.append(carol);
                rows.append(folderKey(folder, person(21, "Bob", "Brown")));
                rows.append(folderKey(otherFolder, person(21, "Bob", "Brown")));
                return rows;
            },
            [] { return folderKey(folder, person(22, "Carol", "Clark")); },
            [this]() -> KeyringView * {
                openFolderKeyring(folder);
                return folderWindow();
            },
            {}, {}, 0, {}, {}, {}};
        readKeysOf<FolderKeyTraits>(folders, 55, &yvex::data::UpdateFolderKeyRequest::folder_key);
        folders.deleteCode = 9;
        folders.keys = WriteChecks::record<yvex::data::FolderKey>(folder);
        folders.otherKeys = WriteChecks::record<yvex::data::FolderKey>(otherFolder);
        folders.strayReply = [] {
            yvex::data::SelectFolderKeyReply reply;
            for (const auto &[folderId, user] :
                 {std::make_pair(folder, person(22, "Carol", "Clark")),
                  std::make_pair(otherFolder, person(21, "Bob", "Brown"))})
                jsonToRecord(folderKey(folderId, user), *reply.add_folder_key());
            return reply.SerializeAsString();
        };
        return {documents, folders};
    }
    // The server's table as it is listed, or with Carol's key as given.
    void store(const SavingKeyring &keyring, const QJsonObject &carol)
    {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", keyring.table}});
        peer->seed(keyring.table, keyring.rows(carol));
    }
    // The owner's edits of Carol's row by click: Search granted, Monday taken off.
    static void editCarol(const SavingKeyring &keyring, KeyringView &window)
    {
        auto *pane = window.findChild<KeyringPaneTreeWidget *>();
        ASSERT_NE(pane, nullptr);
        QTreeWidgetItem *carol = pane->topLevelItem(1);
        ASSERT_NE(carol, nullptr);
        ASSERT_EQ(carol->text(0).toStdString(), "Clark, Carol");
        QTreeWidgetItem *search = testsupport::treeItem(carol, {0, keyring.searchBox});
        QTreeWidgetItem *monday = testsupport::treeItem(carol, {1, 0});
        ASSERT_NE(search, nullptr);
        ASSERT_NE(monday, nullptr);
        search->setCheckState(0, Qt::Checked);
        monday->setCheckState(1, Qt::Unchecked);
        ASSERT_TRUE(window.isModified());
    }
    static QTreeWidgetItem *carolsRow(KeyringView &window)
    {
        auto *pane = window.findChild<KeyringPaneTreeWidget *>();
        return testsupport::present(pane != nullptr ? pane->topLevelItem(1) : nullptr,
                                    "Carol's row");
    }
    static void selectCarol(KeyringView &window)
    {
        auto *pane = window.findChild<KeyringPaneTreeWidget *>();
        ASSERT_NE(pane, nullptr);
        pane->setCurrentItem(carolsRow(window));
    }
    // Save on Carol's row.
    static void saveCarol(KeyringView &window)
    {
        selectCarol(window);
        window.saveAction()->trigger();
    }
    // Set Session Duration on Carol's row: 90 minutes.
    void setCarolsSession(KeyringView &window)
    {
        selectCarol(window);
        answerWizard<QWizard>(answerer, [](QWizard &wizard) {
            auto *page = wizard.findChild<SelectSessionDurationWizardPage *>();
            ASSERT_NE(page, nullptr);
            page->restrictedRadioButton()->setChecked(true);
            page->durationSpinBox()->setValue(90);
            page->unitsComboBox()->setCurrentIndex(0);
        });
        window.setSessionDurationAction()->trigger();
    }
};

// Another session changed Carol's key between the listing and the save: a later expiration, a
// longer session, December taken off and, on the document key, Print granted. Whatever the
// owner did not touch stays as the server holds it, and the owner's own change is written: the
// bits of one field one by one (the owner's Search and Monday beside the other session's Print
// and December). The row then shows the key as written.
TEST_F(KeyringSavesTest, ASaveKeepsWhatAnotherSessionChangedMeanwhile)
{
    constexpr int search = 1 << 6;
    constexpr int december = 1 << 12;
    constexpr int monday = 1 << 14;
    struct Action
    {
        const char *name;
        bool boxesEdited;
        std::function<void(KeyringView &)> run;
        int session;       // the session duration written
        int activeOff;     // the active bits the owner took off
        int permissionsOn; // the permission bits the owner granted
    };
    const std::vector<Action> actions = {
        {"Save", true, [](KeyringView &window) { saveCarol(window); },
         1200, monday, search},
        {"Save All", true, [](KeyringView &window) { window.saveAllAction()->trigger(); }, 1200,
         monday, search},
        {"Set Session Duration", false,
         [this](KeyringView &window) { setCarolsSession(window); },
         5400, 0, 0},
    };
    for (const SavingKeyring &keyring : savingKeyrings()) {
        const int heldPermissions = 1 | keyring.grantedElsewhere;
        for (const Action &action : actions) {
            SCOPED_TRACE(std::string(keyring.name) + ", " + action.name);
            store(keyring, keyring.carol());
            QPointer<KeyringView> window = keyring.open();
            ASSERT_NE(window, nullptr);
            if (action.boxesEdited)
                editCarol(keyring, *window);

            QJsonObject carol = keyring.carol();
            QJsonObject descriptor = carol[keyring.descriptor].toObject();
            descriptor["expiration_date"] = "2031-03-01 00:00:00";
            descriptor["session_duration"] = 1200;
            descriptor["active"] = allActive & ~december;
            descriptor["permissions"] = heldPermissions;
            carol[keyring.descriptor] = descriptor;
            store(keyring, carol);
            peer->clearReceived();

            action.run(*window);
            ASSERT_NE(window, nullptr);
            // One read of the keys, whatever the rows saved.
            std::size_t reads = 0;
            for (const testsupport::PeerConnection &connection : peer->received())
                reads += connection.majorOpcode == keyring.readCode ? 1 : 0;
            EXPECT_EQ(reads, 1u);
            std::optional<yvex::data::SecurityDescriptor> written;
            for (const auto &[user, sentDescriptor] : keyring.sent(*peer))
                if (user == 22)
                    written = sentDescriptor;
            ASSERT_TRUE(written.has_value());
            EXPECT_EQ(written->expiration_date(), "2031-03-01 00:00:00");
            EXPECT_EQ(written->session_duration(), action.session);
            EXPECT_EQ(written->active(), allActive & ~december & ~action.activeOff);
            EXPECT_EQ(written->permissions(), heldPermissions | action.permissionsOn);

            // The row holds and shows what was written.
            EXPECT_FALSE(window->isModified());
            EXPECT_EQ(keyring
                          .descriptorOf(
                              carolsRow(*window)->data(0, KeyringPaneTreeWidget::BaseKeyRole))
                          .SerializeAsString(),
                      written->SerializeAsString());
            EXPECT_TRUE(answerer.messageBoxes().empty());
            delete window.data();
        }
    }
}

// A save that cannot read the keys as the server holds them sends nothing, keeps the edits and
// says why; a key the server no longer holds is not saved, leaves the keyring and is said (the
// other keys of Save All are saved).
TEST_F(KeyringSavesTest, ASaveWhoseKeysCannotBeReadSendsNothing)
{
    const QString notRead = QStringLiteral("The key was not saved, as the keys could not be read again from the server: %1");
    struct Failure
    {
        const char *name;
        std::optional<PeerBehaviour> read; // how the read is answered; none: Carol's key deleted
        QString said;
        bool stray = false; // the read answered with a key of another object too
    };
    const std::vector<Failure> failures = {
        {"the read refused", PeerBehaviour().status(5, 1),
         QStringLiteral("The key was not saved, as the server refused to give the keys as it holds them now.")},
        {"no answer", PeerBehaviour().cutAfter(0),
         notRead.arg(QStringLiteral("the server was not reached or did not answer."))},
        {"an unreadable answer", PeerBehaviour().payload(std::string("\xff\xff\xff", 3)),
         notRead.arg(QStringLiteral("the server's answer could not be read."))},
        {"the key deleted elsewhere", std::nullopt,
         QStringLiteral("These keys were not saved, as the server no longer holds them: Carol Clark.")},
        {"an answer that holds a key of another object", PeerBehaviour(),
         notRead.arg(QStringLiteral("the server's answer could not be read.")), true},
    };
    const std::vector<std::pair<const char *, QAction *(KeyringView::*)() const>> actions = {
        {"Save", &KeyringView::saveAction}, {"Save All", &KeyringView::saveAllAction}};
    for (const SavingKeyring &keyring : savingKeyrings()) {
        for (const Failure &failure : failures) {
            for (const auto &[actionName, action] : actions) {
                SCOPED_TRACE(std::string(keyring.name) + ", " + failure.name + ", " + actionName);
                store(keyring, keyring.carol());
                QPointer<KeyringView> window = keyring.open();
                ASSERT_NE(window, nullptr);
                editCarol(keyring, *window);
                auto *pane = window->findChild<KeyringPaneTreeWidget *>();
                ASSERT_NE(pane, nullptr);
                pane->setCurrentItem(carolsRow(*window));
                if (failure.stray)
                    peer->setBehaviour(PeerBehaviour()
                                           .payload(keyring.strayReply())
                                           .major(keyring.readCode)
                                           .count(1));
                else if (failure.read)
                    peer->setBehaviour(PeerBehaviour(*failure.read).major(keyring.readCode).count(1));
                else
                    store(keyring, QJsonObject());
                peer->clearReceived();
                const std::size_t boxes = answerer.messageBoxes().size();
                answerer.answerMessageBox();

                (window->*action)()->trigger();
                ASSERT_NE(window, nullptr);
                std::vector<int> savedUsers;
                for (const auto &update : keyring.sent(*peer))
                    savedUsers.push_back(update.first);
                // Only the document keyring's Save All saves Bob's key, unchanged, and only where
                // the read brought the keys.
                const bool bobSaved = !failure.read && std::string(actionName) == "Save All" &&
                                      std::string(keyring.name) == "document keyring";
                EXPECT_EQ(savedUsers, bobSaved ? std::vector<int>{21} : std::vector<int>{});
                std::vector<std::string> rows;
                for (int index = 0; index < pane->topLevelItemCount(); ++index)
                    rows.push_back(pane->topLevelItem(index)->text(0).toStdString());
                if (failure.read) {
                    EXPECT_TRUE(window->isModified());
                    EXPECT_EQ(rows, (std::vector<std::string>{"Brown, Bob", "Clark, Carol"}));
                } else {
                    // Gone from the server, gone from the keyring, with the edits made to it.
                    EXPECT_FALSE(window->isModified());
                    EXPECT_EQ(rows, std::vector<std::string>{"Brown, Bob"});
                }
                EXPECT_EQ(answerer.messageBoxes().size(), boxes + 1);
                if (answerer.messageBoxes().size() > boxes) {
                    EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(),
                              failure.said.toStdString());
                }
                answerer.dropPending();
                peer->resetBehaviour();
                delete window.data();
            }
        }
    }
}

// A save or a delete in a keyring is written at once, ahead of a queued check of the keys of the
// same document or folder whose reads run meanwhile: that check reads them again afterwards, so
// that what it writes rests on what the keyring wrote. A check of another object's keys is not
// read again.
TEST_F(KeyringSavesTest, ASaveOrADeleteGoesAheadOfAQueuedCheckOfItsObjectsKeys)
{
    struct Action
    {
        const char *name;
        bool deletes;
        std::function<void(KeyringView &)> run;
    };
    const std::vector<Action> actions = {
        {"Save", false, [](KeyringView &window) { saveCarol(window); }},
        {"Save All", false, [](KeyringView &window) { window.saveAllAction()->trigger(); }},
        {"Set Session Duration", false,
         [this](KeyringView &window) { setCarolsSession(window); }},
        {"Delete", true,
         [this](KeyringView &window) {
             selectCarol(window);
             answerer.answerMessageBox(QMessageBox::Ok);
             window.deleteAction()->trigger();
         }},
    };
    for (const SavingKeyring &keyring : savingKeyrings()) {
        for (const Action &action : actions) {
            for (const bool sameObject : {true, false}) {
                SCOPED_TRACE(std::string(keyring.name) + ", " + action.name +
                             (sameObject ? ", a check of its keys" : ", a check of other keys"));
                store(keyring, keyring.carol());
                QPointer<KeyringView> window = keyring.open();
                ASSERT_NE(window, nullptr);
                editCarol(keyring, *window);
                peer->clearReceived();
                const std::size_t boxes = answerer.messageBoxes().size();

                // The queued check's reads wait until they are let go (at most ten seconds, so
                // that a failed test ends).
                QObject checker;
                std::promise<void> letGo;
                const std::shared_future<void> released = letGo.get_future().share();
                const auto reads = std::make_shared<std::atomic<int>>(0);
                WriteChecks::instance().check(
                    &checker, {sameObject ? keyring.keys : keyring.otherKeys}, [reads, released] {
                        ++*reads;
                        released.wait_for(std::chrono::seconds(10));
                        return [] {};
                    });
                ASSERT_TRUE(testsupport::waitUntil("the check to read", [&reads] { return *reads == 1; }));

                action.run(*window);
                letGo.set_value();
                ASSERT_TRUE(testsupport::waitUntil(
                    "the check to end", [&checker] { return !WriteChecks::instance().pending(&checker); }));
                EXPECT_EQ(*reads, sameObject ? 2 : 1);
                // The keyring's write was made meanwhile.
                const testsupport::RequestCodes codes = testsupport::receivedCodes(*peer);
                if (action.deletes) {
                    EXPECT_EQ(std::count(codes.begin(), codes.end(), std::make_pair(keyring.deleteCode, 1)), 1);
                } else {
                    bool carolSaved = false;
                    for (const auto &update : keyring.sent(*peer))
                        carolSaved |= update.first == 22;
                    EXPECT_TRUE(carolSaved);
                }
                // The delete's question alone was shown.
                EXPECT_EQ(answerer.messageBoxes().size() - boxes, action.deletes ? 1u : 0u);
                answerer.dropPending();
                delete window.data();
            }
        }
    }
}

} // namespace
