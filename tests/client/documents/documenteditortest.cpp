// The document editor on the real bus, logged on to the loopback test server over real TLS as a
// user whose audits are all on: what a descriptor offers, the options, the audit requests and
// their lines, saving and the close check, the revisions, the attachments, the manager, and the
// session countdown.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <QtPlugin>

#include <gtest/gtest.h>

#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/addurldialog.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/documentrevisiondialog.h"
#include "client/documents/urldockwidget.h"
#include "client/documents/urllistwidget.h"
#include "client/web/url.h"
#include "client/web/webbrowserview.h"
#include "library/common/abstractviewmanager.h"
#include "library/common/registry.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/textpanes/documenteditoroptions.h"
#include "library/gui/sessionduration.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"
#include "tests/support/cefreader.h"
#include "tests/support/itemclicks.h"
#include "tests/support/loopbackguard.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/qtprinters.h"
#include "tests/support/settle.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/warningcapture.h"
#include "tests/support/trials.h"

// The web browser is linked in: the manager takes it instead of loading its module.
Q_IMPORT_PLUGIN(WebBrowserPlugin)

namespace {

using View = DocumentEditorView;
using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;

// The value has bits 1 to 20 set and bit 0 clear. SetUpTestSuite puts it in Ada's descriptor; the
// audit requests and lines the tests count depend on it, and Bob's account is given no audits
// value.
constexpr int allAudits = 0x1FFFFE;
// The twelve low bits, 0x001 to 0x800. As an editor's gate it is the row of the permissions table
// where the nine listed actions are enabled; 0x001, 0x101 and 0x083 further down are subsets of
// it.
constexpr int everything = 0xFFF;
// Tests that need a second document count up from this id (documentId + 1, + 2, + 5), so the
// neighbouring numbers have to stay free for them.
constexpr int documentId = 70;

// A stored revision of the document: its text and the start of its validity.
QJsonObject revision(const char *body, const char *from)
{
    // The start time is passed on as plain text and not checked here, which lets a test store one
    // that does not parse ("not a time") or two revisions with the same start.
    return QJsonObject{{"document_id", documentId},
                       {"document_body", body},
                       {"sys_period", QJsonObject{{"from", from}}}};
}

// Records the events the bus hands to the managers (the audit lines come back as -32).
class EventProbe final : public AbstractViewManager
{
public:
    using AbstractViewManager::AbstractViewManager;
    // Major code and payload in order of arrival; the minor code is dropped, so a test that cares
    // about the minor has to ask the server with sent() instead.
    std::vector<std::pair<common::Evcode, std::string>> events;
    // Nothing empties this list during a test, so counts add up from step to step: the second copy
    // of a test is found at index 1, behind the first. The probe itself is new for each test.
    std::vector<std::pair<common::Opcode, std::string>> requests;

    // The bus calls this for events, and the payload is kept as it came, without parsing it.
    void receiveEvent(common::Evcode major, common::Evcode, const std::string &event) override
    {
        events.emplace_back(major, event);
    }
    void receiveRequest(common::Opcode major, common::Opcode, const std::string &request) override
    {
        requests.emplace_back(major, request);
    }
    // Picks the payloads of one major code, whatever the minor, and keeps their order of arrival.
    // The bytes are still serialized; the caller parses them into the message that belongs to the
    // code.
    std::vector<std::string> requestsOf(common::Opcode major) const
    {
        // The payloads are copied out, so the result stays as it is when later requests make the
        // recorded list grow.
        std::vector<std::string> found;
        for (const auto &[code, bytes] : requests)
            if (code == major)
                found.push_back(bytes);
        return found;
    }
};

// Records the events the bus hands to the windows.
class EventWindow final : public AbstractViewWindow
{
public:
    // Unlike the probe's lists, this one is emptied by the tests themselves just before the step
    // whose events they want to look at.
    std::vector<std::pair<common::Evcode, std::string>> events;
    void receiveEvent(common::Evcode major, common::Evcode, const std::string &event) override
    {
        events.emplace_back(major, event);
    }
    // True when one recorded event has this major code and contains the given text. The default
    // empty text is found in every string, so received(-47) asks for the code alone.
    bool received(common::Evcode major, const std::string &part = std::string()) const
    {
        for (const auto &[code, text] : events)
            if (code == major && text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// The fixture signs in once for the suite and gives each test its own ApplicationComponent with
// two listeners on the bus. Requests are emitted from sender, travel over the bus to the managers
// and from there to the test server. A test then looks at three places: probe and sender for what
// passed on the bus, sent() for what reached the server, and the editor windows themselves. The
// server outlives the single test, so SetUp empties its tables and its list of received requests.
class DocumentEditorTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Installed before the sign-in, so that the suite's first connections are already watched;
        // TearDown expects that nothing had to be blocked.
        testsupport::LoopbackGuard::install(guard);
        // The order of the accounts matters: Bob is the second one, and his id is fetched by index
        // 1. An account put in front of him would make other point to someone else.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_security_descriptor", QJsonObject{{"audits", allAudits}}}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}}});
        // The id stands for the foreign owner in the tests: a document made with other as its
        // owner belongs to a user who is not logged on here.
        other = userId(1);
    }

    void SetUp() override
    {
        // Rows seeded by an earlier test would otherwise still be there, since seeding adds to a
        // table and does not replace it. The refusal of saves is cleared in the same way, in case
        // a test stopped before lifting it.
        for (const char *table : {"documents", "document_keys", "document_revisions", "document_webpages",
                                  "webpage_hash_mismatches", "save_refusal"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        // The options test writes tool bar areas and display flags into the settings, which are
        // kept beyond the test. Without the removal they would change the default layout that the
        // other tests expect.
        Settings().remove(QStringLiteral("DocumentEditor"));
        // A browser opened by an attachment starts on a loopback page, never on a real host.
        Settings().setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
        Settings().setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"),
                            QStringLiteral("https://127.0.0.1:9/home"));
        // A fault planned for a number of requests may be left over when a test ends early; it
        // must not hit the first request of the next one.
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        // Both listeners are connected before a test can open an editor, so they hear the bus
        // traffic from the first window on.
        probe = new EventProbe(application.get());
        application->connectAbstractViewManager(probe);
        // The window is held by a QPointer because TearDown deletes the top-level windows of this
        // type by searching for them, not through this member.
        sender = new EventWindow;
        application->connectAbstractViewWindow(sender.data());
        // Comes last, so that requests sent while the application was being set up are not counted
        // by the test.
        peer->clearReceived();
    }
    // The order matters: planned answers go first, then the modified marks, then the windows, and
    // the application after the windows that were connected to it. The two lists of incidents are
    // checked at the end, so a box or a connection caused by the clearing up is noticed too.
    void TearDown() override
    {
        // An answer the test planned but did not use must not be given to a dialog that appears
        // during the clearing up.
        answerer.dropPending();
        // A modified text makes an editor ask whether to save it, and no answer is planned for
        // such a question any more.
        for (View *editor : editors())
            editor->liveTextDocument()->setModified(false);
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        // The countdown tests install a source that refers to a local variable of the test body.
        // It is replaced by an empty function so that no later test reads the time through it.
        UtcClock::setSource({});
        // Holds the modal windows that appeared without a planned answer, so a question nobody
        // expected fails the test even when its other checks passed.
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_TRUE(guard.blocked().empty());
    }

    // Builds the record most tests start from: folder 5, name "Report". The permissions go into
    // the document's own descriptor, which the one-argument openEditor also uses as the window's
    // gate. Tests about changes made elsewhere use folder 9 or another name, so the origin of a
    // value can be told.
    static yvex::data::Document document(std::int32_t owner, int permissions, const char *body = "<p>Hello world</p>")
    {
        yvex::data::Document record;
        record.set_document_id(documentId);
        record.set_document_user_id(owner);
        record.set_document_folder_id(5);
        record.set_document_name("Report");
        record.set_document_body(body);
        record.mutable_document_security_descriptor()->set_permissions(permissions);
        return record;
    }
    // The gate of a window, apart from the document's own descriptor. The session length is in
    // seconds: 90 * 60 gives 5400, an hour and a half. Left at 0, no length is asked for.
    static yvex::data::SecurityDescriptor descriptor(int permissions, int session = 0)
    {
        yvex::data::SecurityDescriptor gate;
        gate.set_permissions(permissions);
        gate.set_session_duration(session);
        return gate;
    }
    // The record and the gate are separate on purpose: with a key, the gate says what the window
    // offers, while the record keeps the descriptor that belongs to the document and is written
    // back with it.
    View *openEditor(const yvex::data::Document &record, const yvex::data::SecurityDescriptor &gate)
    {
        // The window has no parent and no owner here. It goes when a test deletes it, when it is
        // closed, or in TearDown; tests that close it hold it in a QPointer for that reason.
        auto *window = new View(record, gate);
        application->connectAbstractViewWindow(window);
        window->show();
        // Its text shown, as a user sees it before acting.
        EXPECT_TRUE(testsupport::trialsDecided());
        return window;
    }
    // For tests without a key: the document's own descriptor decides what the window offers.
    View *openEditor(const yvex::data::Document &record) { return openEditor(record, record.document_security_descriptor()); }

    // Searches the top-level windows anew at each call, so editors opened by the manager are found
    // as well as those from openEditor, and deleted ones are no longer in the result.
    static std::vector<View *> editors() { return testsupport::topLevelWindows<View>(); }

    // Reads what the server received under a major code, decoded as the given message. Without a
    // minor, requests of that code count whatever their minor. For saves (53) the minor tells the
    // way: 1 is the save action, -1 the save chosen in the close question.
    template <class Request> std::vector<Request> sent(int code, std::optional<int> minor = std::nullopt)
    {
        return testsupport::receivedRequests<Request>(*peer, code, minor);
    }
    // Appends at the end as an edit of the live text, which leaves the document modified.
    // Replacing the whole text with setPlainText would clear that mark, as the filling of the size
    // test shows by setting it again.
    static void type(View &view, const QString &text)
    {
        view.editor()->moveCursor(QTextCursor::End);
        view.editor()->insertPlainText(text);
    }

    // Static like the sign-in: it is installed once for the suite and has to outlive the single
    // tests.
    static testsupport::LoopbackGuard guard;
    static std::int32_t other;
    // Reset by hand in TearDown, after the windows are gone, and not left to the fixture's
    // destructor.
    std::unique_ptr<ApplicationComponent> application;
    // A plain pointer that is valid from SetUp until the application is reset; nothing uses it
    // after that.
    EventProbe *probe = nullptr;
    QPointer<EventWindow> sender;
    // Answers are planned before the step that opens a dialog and are used up in the order they
    // were planned, because a modal dialog does not return to the test until it is closed.
    ModalAnswerer answerer;
};
testsupport::LoopbackGuard DocumentEditorTest::guard;
std::int32_t DocumentEditorTest::other = 0;

// Five descriptors are tried as owner and as another user. The key and its document are seeded on
// the server, the request for the key makes the manager open the editor, and the window is then
// compared with the row.
TEST_F(DocumentEditorTest, TheKeysDescriptorDecidesWhatTheWindowOffers)
{
    const struct
    {
        const char *name;
        int permissions;
        // Without the right to view, the text pane is hidden, and its read-only state and
        // interaction flags are not compared.
        bool shown;
        bool readOnly;
        Qt::TextInteractionFlags flags;
        // Find, SelectAll, Copy, Cut, Paste, Save, Bold, ExportText, Print
        const char *actions;
        // Goes for the formatting bar, which is expected to be both enabled and visible or
        // neither. The icon bar is hidden in all rows.
        bool toolBars;
    } rows[] = {
        {"view only", 0x001, true, true, Qt::NoTextInteraction, "100000000", false},
        {"view and copy", 0x101, true, true, Qt::TextSelectableByMouse, "111000000", false},
        {"view, update and paste", 0x083, true, false, Qt::TextEditorInteraction, "100011100", true},
        {"everything", everything, true, false, Qt::TextEditorInteraction, "111111111", true},
        {"nothing", 0, false, false, Qt::NoTextInteraction, "000000000", false},
    };
    // Ownership does not change the actions in the table. It decides the options, the revision
    // history and whether the attachments can be edited, which are compared with owner below.
    for (const bool owner : {true, false}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (owner ? ", owner" : ", another user"));
            // The document's own descriptor grants everything: only the key's may show.
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_keys"}});
            // The table was emptied just before, because seeding adds a row and a request that
            // finds two keys opens no editor. The key carries the row's permissions while its
            // document carries all of them, so a window that took the wrong descriptor would offer
            // too much.
            peer->seed("document_keys",
                       QJsonArray{QJsonObject{
                           {"document_key_document",
                            QJsonObject{{"document_id", documentId},
                                        {"document_user_id", owner ? me : other},
                                        {"document_name", "Report"},
                                        {"document_body", "<p>Hello</p>"},
                                        {"document_security_descriptor",
                                         QJsonObject{{"permissions", everything}}}}},
                           {"document_key_user", QJsonObject{{"user_id", me}}},
                           {"document_key_security_descriptor",
                            QJsonObject{{"permissions", row.permissions}}}}});
            yvex::data::SelectDocumentKeyRequest select;
            select.set_document_key_document_id(documentId);
            select.set_document_key_user_id(me);
            // The request goes over the bus as from another window. The manager reads the key from
            // the server and opens the editor from the document inside it.
            emit sender->deliverRequest(36, -35, select.SerializeAsString());
            ASSERT_TRUE(testsupport::trialsDecided());
            ASSERT_EQ(editors().size(), 1u);
            View *view = editors().front();
            // The record in the editor still has the document's full permissions, even in the row
            // where the key grants nothing: the gate limits the window and does not rewrite the
            // document.
            EXPECT_EQ(view->getDocument().document_security_descriptor().permissions(), everything);
            EXPECT_EQ(view->editor()->isVisible(), row.shown);
            if (row.shown) {
                EXPECT_EQ(view->editor()->isReadOnly(), row.readOnly);
                EXPECT_EQ(view->editor()->textInteractionFlags(), row.flags);
            }
            std::string actions;
            // The order has to match the digits of the table. For 0x083 they read 100011100: Find,
            // Paste, Save and Bold are on, while Cut is off although the text can be edited,
            // because copying is not granted.
            for (QAction *action :
                 {view->findAction(), view->selectAllAction(), view->copyAction(), view->cutAction(),
                  view->pasteAction(), view->saveAction(), view->boldAction(),
                  view->exportToTextFileAction(), view->printAction()})
                actions += action->isEnabled() ? '1' : '0';
            EXPECT_EQ(actions, row.actions);
            EXPECT_EQ(view->formattingToolBar()->isEnabled(), row.toolBars);
            EXPECT_EQ(view->formattingToolBar()->isVisible(), row.toolBars);
            EXPECT_FALSE(view->iconToolBar()->isVisible()); // hidden by default
            // Depends on the owner alone, so an owner whose key grants nothing still gets the
            // options.
            EXPECT_EQ(view->optionsAction()->isEnabled(), owner);
            EXPECT_EQ(view->revisionHistoryDockWidget()->toggleViewAction()->isEnabled(), owner);
            EXPECT_EQ(view->urlDockWidget()->toggleViewAction()->isEnabled(), row.shown);
            EXPECT_EQ(view->urlDockWidget()->isReadOnly(), !owner);
            EXPECT_TRUE(view->closeAction()->isEnabled());
            // Deleted directly, which asks no close question. Left open, it would make the next
            // round find two editors.
            delete view;
        }
    }
}

// The docks' titles are made from the document's name as it is now: opened with it, or renamed
// since by another window or client. Their entries in the View menu show it as typed: an "&" in
// the name is neither eaten nor made a shortcut.
TEST_F(DocumentEditorTest, TheDocksAndTheViewMenuShowTheNameAsTypedAndFollowRenames)
{
    // Sends the rename over the bus as a different window would, so the open editor learns of it
    // from the bus and not from its own code. The call needs this-> because the parameter named
    // document hides the fixture's function of that name.
    const auto renameElsewhere = [this](int document, const char *name) {
        yvex::data::UpdateDocumentRequest rename;
        *rename.mutable_document() = this->document(me, everything);
        rename.mutable_document()->set_document_id(document);
        rename.mutable_document()->set_document_name(name);
        emit sender->deliverRequest(53, -45, rename.SerializeAsString());
    };
    const struct
    {
        const char *name;
        const char *opened;
        // Runs between the opening and the checks. The first row does nothing there, which tests
        // the titles made from the name the document was opened with.
        std::function<void()> after;
        // The name expected in both docks and in the record afterwards; for the foreign document
        // and the refused rename it is still the old one.
        QString shown;
    } rows[] = {
        {"opened with an \"&\" in its name", "R&D plan", [] {}, QStringLiteral("R&D plan")},
        {"renamed by another window", "Report",
         [&renameElsewhere] { renameElsewhere(documentId, "Q&A notes"); },
         QStringLiteral("Q&A notes")},
        {"another document renamed", "Report",
         [&renameElsewhere] { renameElsewhere(documentId + 1, "Q&A notes"); },
         QStringLiteral("Report")},
        {"a rename the server refused", "Report",
         [this, &renameElsewhere] {
             // The refusal is set up just before the rename, so that it meets this request and
             // nothing earlier.
             peer->setBehaviour(testsupport::refuseNext(53));
             renameElsewhere(documentId, "Q&A notes");
         },
         QStringLiteral("Report")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Both documents are stored, so that the rename of the neighbour also finds its row and
        // succeeds. What is tested is then that the editor tells the ids 70 and 71 apart.
        peer->seed(
            "documents",
            QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", row.opened}},
                       QJsonObject{{"document_id", documentId + 1}, {"document_name", "Other"}}});
        yvex::data::Document record = document(me, everything);
        record.set_document_name(row.opened);
        QPointer<View> view = openEditor(record);
        row.after();
        EXPECT_EQ(view->getDocument().document_name(), row.shown.toStdString());
        const struct
        {
            QDockWidget *dock;
            QString title;
        } docks[] = {{view->urlDockWidget(), QStringLiteral("URL Attachments for ") + row.shown},
                     {view->revisionHistoryDockWidget(),
                      QStringLiteral("Revision History for ") + row.shown}};
        for (const auto &entry : docks) {
            SCOPED_TRACE(entry.title.toStdString());
            EXPECT_EQ(entry.dock->windowTitle(), entry.title);
            QAction *toggle = entry.dock->toggleViewAction();
            const QList<QMenu *> menus = view->findChildren<QMenu *>();
            // The toggle action has to be in one of the window's menus; a correct title on an
            // action that no menu holds would be of no use to the user.
            EXPECT_TRUE(std::any_of(menus.begin(), menus.end(), [toggle](const QMenu *menu) {
                return menu->actions().contains(toggle);
            }));
            // The visible text and the raw one are checked separately. In a raw "R&D plan" Qt
            // would take the & as the mark of a shortcut and show "RD plan" with Alt+D. Written as
            // "R&&D plan" it is shown with one & and yields no mnemonic.
            EXPECT_EQ(testsupport::shownText(toggle), entry.title);
            EXPECT_TRUE(QKeySequence::mnemonic(toggle->text()).isEmpty());
        }
        delete view.data();
        // The next row seeds the same two ids with its own names, and the old rows would still be
        // there beside them.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}});
    }
}

// Two editors are open at once, one of the user's own document and one of Bob's. The same options
// event reaches both, and the changes must show in the first and not in the second.
TEST_F(DocumentEditorTest, OptionsPlaceTheBarsAndOnlyTheOwnersWindowsApplyThem)
{
    View *mine = openEditor(document(me, everything));
    yvex::data::Document theirs = document(other, everything);
    // A different id, so that the two windows are editors of different documents and differ in
    // more than the owner.
    theirs.set_document_id(documentId + 1);
    View *notMine = openEditor(theirs);
    const struct
    {
        int area;
        // Whether the stored number is one of the four tool bar areas. The value 3 is left and
        // right together, names no single area, and the bar is then neither placed nor visible.
        bool placed;
        Qt::ToolBarArea where;
    } areas[] = {{1, true, Qt::LeftToolBarArea}, {2, true, Qt::RightToolBarArea},
                 {4, true, Qt::TopToolBarArea}, {8, true, Qt::BottomToolBarArea},
                 {3, false, Qt::NoToolBarArea}};
    for (const auto &row : areas) {
        SCOPED_TRACE(row.area);
        // The options are written to the settings first and announced afterwards, because the
        // windows read them when the announcement arrives.
        DocumentEditorOptions::setArea(DocumentEditorOptions::FormattingToolBarArea, row.area);
        DocumentEditorOptions::setFlag(DocumentEditorOptions::IconToolBarDisplay, true);
        emit sender->deliverRequest(-54, 1, std::string()); // the manager answers with -47
        EXPECT_EQ(mine->toolBarArea(mine->formattingToolBar()), row.where);
        EXPECT_EQ(mine->formattingToolBar()->isVisible(), row.placed);
        EXPECT_TRUE(mine->iconToolBar()->isVisible());
        // Another user's document keeps its layout.
        EXPECT_EQ(notMine->toolBarArea(notMine->formattingToolBar()), Qt::TopToolBarArea);
        EXPECT_FALSE(notMine->iconToolBar()->isVisible());
    }
    // -54 gives -47 also with no editor open.
    delete mine;
    delete notMine;
    // The rounds above have already left -47 events in the list; without clearing it, the check
    // below would be met by one of those.
    sender->events.clear();
    emit sender->deliverRequest(-54, 1, std::string());
    EXPECT_TRUE(sender->received(-47));
}

// The same message type carries copies (-12) and pastes (-18). The steps share one editor and one
// probe, so the list of copies grows to three entries, and each step looks at its own index.
TEST_F(DocumentEditorTest, EachCopyCutAndPasteIsAudited)
{
    View *view = openEditor(document(me, everything, "<p>Hello world</p>"));
    // Parses the recorded requests of the code anew at each call, so a result taken earlier has to
    // be fetched again after the next copy.
    const auto audited = [this](common::Opcode code) {
        std::vector<yvex::data::LogEventCopyDocumentToClipboardRequest> found;
        for (const std::string &bytes : probe->requestsOf(code)) {
            yvex::data::LogEventCopyDocumentToClipboardRequest request;
            EXPECT_TRUE(request.ParseFromString(bytes));
            found.push_back(request);
        }
        return found;
    };
    // Nothing selected: nothing sent.
    view->copyAction()->trigger();
    EXPECT_TRUE(audited(-12).empty());
    view->editor()->selectAll();
    view->copyAction()->trigger();
    auto copies = audited(-12);
    ASSERT_EQ(copies.size(), 1u);
    // "Hello world" has eleven characters. The markup around it in the body is not counted.
    EXPECT_EQ(copies[0].size(), 11);
    EXPECT_EQ(copies[0].document().document_id(), documentId);
    EXPECT_EQ(copies[0].document().document_name(), "Report");
    // The blank after the number is part of the search: it keeps "cn1=70 " from being found in an
    // entry for, say, document 701.
    EXPECT_TRUE(sender->received(-32, "cn1=" + std::to_string(documentId) + " "));

    // One word copied out of the text counts as that word, in the request and in its audit line
    // ("out").
    const std::string word = "world";
    // The first copy has left its audit line in the list; from here on the lines belong to the
    // copy of the one word.
    sender->events.clear();
    // QTextDocument::find returns a cursor that has the match selected. Set on the editor, it
    // becomes the user's selection, here the five letters of "world".
    const QTextCursor found = view->editor()->document()->find(QString::fromStdString(word));
    ASSERT_TRUE(found.hasSelection());
    view->editor()->setTextCursor(found);
    view->copyAction()->trigger();
    copies = audited(-12);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].size(), static_cast<int>(word.size()));
    std::vector<std::string> counted;
    for (const auto &[code, extension] : sender->events) {
        // The event carries the line's extension: the reader takes it behind an empty header.
        const testsupport::CefLine cef = testsupport::readCef(std::string(7, '|') + extension);
        if (code == -32 && cef.pairs.count("out") != 0)
            counted.push_back(cef.pairs.at("out"));
    }
    // Compares the whole list, so a missing line, a second one or a count other than 5 fails
    // alike.
    EXPECT_EQ(counted, std::vector<std::string>{std::to_string(word.size())});

    // A cut is audited as a copy; a paste with its length in UTF-16 units.
    QTextCursor cursor = view->editor()->textCursor();
    // The anchor goes to position 0 and the cursor to 5, which selects "Hello". The cut therefore
    // counts 5, and it appears as the third copy.
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    view->editor()->setTextCursor(cursor);
    view->cutAction()->trigger();
    copies = audited(-12);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2].size(), 5);
    // The emoji lies outside the basic plane and takes two UTF-16 units, so the pasted text counts
    // 2 + 1 + 1 = 4. Counted in characters it would be 3, in UTF-8 bytes 6.
    QApplication::clipboard()->setText(QStringLiteral("\U0001F600ab"));
    view->pasteAction()->trigger();
    // The pasted text has to pass its trial first; the paste is looked for on the bus after that.
    ASSERT_TRUE(testsupport::trialsDecided());
    const auto pastes = audited(-18);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].size(), 4);
}

// The codes on the bus are -15 for a text export, -14 for a PDF and -20 for a print. The answers
// are planned before each trigger, because the call does not return while its dialog is open.
TEST_F(DocumentEditorTest, ExportsAndPreviewsAreAudited)
{
    View *view = openEditor(document(me, everything, "<p>Hello world</p>"));
    // The folder is removed with its files at the end of the test, so the exports leave nothing
    // behind.
    QTemporaryDir directory;
    // A cancelled export sends nothing; a chosen file sends the whole text's length.
    answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    view->exportToTextFileAction()->trigger();
    EXPECT_TRUE(probe->requestsOf(-15).empty());
    // The planned answer runs while the file dialog is open. It has to be a QFileDialog for
    // selectFile; an assertion inside the lambda leaves the lambda, not the test.
    answerer.answer([&directory](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(directory.filePath(QStringLiteral("report.txt")));
        // QFileDialog declares accept as protected while QDialog has it public. The cast makes the
        // call possible, and since accept is virtual the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    view->exportToTextFileAction()->trigger();
    ASSERT_EQ(probe->requestsOf(-15).size(), 1u);
    answerer.answer([&directory](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(directory.filePath(QStringLiteral("report.pdf")));
        static_cast<QDialog *>(dialog)->accept();
    });
    view->exportToPdfFileAction()->trigger();
    // The PDF is waited for before its audit is counted, unlike the text export above, whose audit
    // is there as soon as the trigger returns.
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(probe->requestsOf(-14).size(), 1u);
    // A cancelled print dialog and a preview closed unprinted send nothing.
    answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    view->printAction()->trigger();
    answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    view->printPreviewAction()->trigger();
    EXPECT_TRUE(probe->requestsOf(-20).empty());
    // What a print counts reaches the bus as a print audit (the printer itself is the
    // system's: the editor reports the count after printing).
    emit view->editor()->printBytes(11);
    const auto prints = probe->requestsOf(-20);
    ASSERT_EQ(prints.size(), 1u);
    yvex::data::LogEventPrintDocumentRequest print;
    ASSERT_TRUE(print.ParseFromString(prints[0]));
    EXPECT_EQ(print.size(), 11);
}

TEST_F(DocumentEditorTest, TheBodyIsReadAsUtf8WhateverItDeclares)
{
    // The umlauts and the Japanese characters take two or three bytes in UTF-8. A body decoded as
    // the declared iso-8859-1 would turn each byte into a character of its own, and the comparison
    // would fail.
    const std::string text = "Grüße, 東京";
    for (const std::string &body :
         {"<p>" + text + "</p>",
          "<html><head><meta charset=\"iso-8859-1\"></head><body><p>" + text + "</p></body></html>"}) {
        View *view = openEditor(document(me, everything, body.c_str()));
        EXPECT_EQ(view->editor()->toPlainText().toStdString(), text);
        delete view;
    }
}

// Goes through the cases in which a save sends nothing: an unmodified text, one byte over the
// limit, and a window without the right to update. In between, a save at the exact limit has to
// succeed.
TEST_F(DocumentEditorTest, SavingRespectsTheLimitTheGrantAndTheServer)
{
    // A save reads the document from the server before it writes, so the row must exist for the
    // save at the limit to get through.
    peer->seed("documents", QJsonArray{QJsonObject{
                                {"document_id", documentId},
                                {"document_name", "Report"},
                                {"document_security_descriptor",
                                 QJsonObject{{"permissions", everything}}}}});
    View *view = openEditor(document(me, everything));
    // Unmodified: nothing.
    view->saveDocument();
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());

    // Exactly the limit is sent, and the peer holds the editor's HTML. The text is short words
    // on many lines, filled up to the byte with the last word.
    const auto fill = [view](int extra) {
        const QString line = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing\n");
        view->editor()->setPlainText(line.repeated(9000));
        const int bytes = static_cast<int>(view->editor()->toHtml().toUtf8().size());
        // A line of 50 characters becomes a paragraph of more than 100 bytes of HTML. Dividing the
        // surplus by 100 thus takes away more lines than needed: 50000 bytes too many remove 500
        // lines and 20 more as a margin. The text must end up below the limit, as the last word
        // can add bytes but not remove them.
        const int lines = 9000 - (bytes - View::maximumDocumentBytes) / 100 - 20;
        // Measured with one letter in the last line, because Qt writes an empty paragraph with
        // different markup, which would make the measured size wrong.
        view->editor()->setPlainText(line.repeated(lines) + QStringLiteral("x"));
        // Each added x is one byte in UTF-8 and needs no escaping, so the missing bytes equal the
        // letters to add. The 1 in the next line is the x already contained in this measurement.
        const int missing = View::maximumDocumentBytes - static_cast<int>(view->editor()->toHtml().toUtf8().size());
        view->editor()->setPlainText(line.repeated(lines) + QString(1 + missing + extra, QLatin1Char('x')));
        // setPlainText leaves the document unmodified, and an unmodified document is not saved.
        view->liveTextDocument()->setModified(true);
    };
    fill(0);
    // Checks the filling itself: if it missed the limit, the save below would prove nothing about
    // it.
    ASSERT_EQ(view->editor()->toHtml().toUtf8().size(), View::maximumDocumentBytes);
    EXPECT_TRUE(view->windowTitle().startsWith("Report*"));
    view->saveDocument();
    // The minor 1 marks a save that did not come from the close question.
    const auto saves = sent<yvex::data::UpdateDocumentRequest>(53, 1);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].document().document_body(), view->editor()->toHtml().toStdString());
    EXPECT_EQ(saves[0].document().document_security_descriptor().permissions(), everything);
    EXPECT_FALSE(view->liveTextDocument()->isModified());
    EXPECT_EQ(view->windowTitle(), "Report [127.0.0.1]");

    // One byte more: the excess box with 1, nothing sent, still modified.
    peer->clearReceived();
    fill(1);
    answerer.answerMessageBox(QMessageBox::Ok);
    view->saveDocument();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_TRUE(answerer.messageBoxes()[0].text.startsWith("The document contains 1 excess characters."));
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
    EXPECT_TRUE(view->liveTextDocument()->isModified());
    delete view;

    // Without Update nothing is sent, also from the close check.
    View *readOnly = openEditor(document(me, 0x001));
    readOnly->liveTextDocument()->setModified(true);
    readOnly->saveDocument();
    // The user chooses Save where saving is not granted. The save does not take place, and the
    // window therefore has to stay open instead of losing the text.
    answerer.answerMessageBox(QMessageBox::Save);
    readOnly->close();
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
    EXPECT_TRUE(readOnly->isVisible());
}

// One editor lives through three failed saves and a cancelled question, then closes with a save
// that works. A second one is closed with Discard. The text must stay modified until one of the
// two has happened.
TEST_F(DocumentEditorTest, TheCloseCheckKeepsWhatTheServerRefused)
{
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", "Report"}}});
    // Unmodified closes without asking.
    QPointer<View> view = openEditor(document(me, everything));
    view->close();
    // The window is deleted some time after close has returned, so the test runs the event loop
    // until the QPointer has become null.
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    EXPECT_TRUE(answerer.messageBoxes().empty());

    // Failed saves: an error pair, no reply, return_code 0; each warned once, the window stays.
    const QString refused = QStringLiteral("The server refused to save the document.");
    const QString unanswered =
        QStringLiteral("The document could not be saved: the server was not reached or did not answer.");
    // Each entry sets up a failure and names the warning that belongs to it. The first two are
    // limited to one request of code 53, so the read before the save goes through; the third is a
    // state of the server that lasts until it is lifted.
    const std::vector<std::pair<std::function<void()>, QString>> refusals = {
        {[] { peer->setBehaviour(PeerBehaviour().status(4, 1).major(53).count(1)); }, refused},
        {[] { peer->setBehaviour(PeerBehaviour().cutAfter(0).major(53).count(1)); }, unanswered},
        {[] { peer->command(QJsonObject{{"cmd", "save_refusal"}, {"sqlc", 5}}); }, refused},
    };
    view = openEditor(document(me, everything));
    type(*view, "more");
    for (const auto &[refuse, said] : refusals) {
        SCOPED_TRACE(said.toStdString());
        refuse();
        answerer.answerMessageBox(QMessageBox::Save);
        // The second planned answer is for the warning that follows the failed save. Without it
        // the box would be an unexpected one.
        answerer.answerMessageBox(QMessageBox::Ok); // the warning
        // The list of boxes keeps growing over the rounds. The question is found at this index and
        // the warning right behind it.
        const std::size_t before = answerer.messageBoxes().size();
        view->close();
        ASSERT_FALSE(view.isNull());
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->liveTextDocument()->isModified());
        ASSERT_EQ(answerer.messageBoxes().size(), before + 2);
        EXPECT_EQ(answerer.messageBoxes()[before].text, "Do you want to save changes you made to Report?");
        EXPECT_EQ(answerer.messageBoxes()[before].defaultButton, QMessageBox::Save);
        EXPECT_EQ(answerer.messageBoxes()[before + 1].text.toStdString(), said.toStdString());
        peer->resetBehaviour();
        // The command without a code lifts the refusal, so the next attempt can succeed again.
        peer->command(QJsonObject{{"cmd", "save_refusal"}});
    }
    // Cancel stays; Save that succeeds closes.
    answerer.answerMessageBox(QMessageBox::Cancel);
    view->close();
    EXPECT_FALSE(view.isNull());
    answerer.answerMessageBox(QMessageBox::Save);
    view->close();
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    const auto saves = sent<yvex::data::UpdateDocumentRequest>(53, -1);
    // The list of requests was not emptied since the refused attempts, which came from the close
    // question too, so presence is asked for and not an exact number.
    EXPECT_FALSE(saves.empty());
    // Discard closes and sends nothing.
    peer->clearReceived();
    view = openEditor(document(me, everything));
    type(*view, "lost");
    answerer.answerMessageBox(QMessageBox::Discard);
    view->close();
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
}

// Another client renamed and moved the document, and described it, since the editor opened it.
// A save writes the text onto the document as the server holds it then: what was given elsewhere
// stays, and the editor's record and caption follow what was written. The save from the close
// question does the same, for what was given elsewhere after the first save.
TEST_F(DocumentEditorTest, TheSaveKeepsWhatAnotherClientChanged)
{
    // Differs from the record the editor opens with in name, folder (9 instead of 5) and
    // description. Values from this row in the save prove that it was built from the document as
    // read again.
    peer->seed("documents", QJsonArray{QJsonObject{
                                {"document_id", documentId},
                                {"document_user_id", me},
                                {"document_folder_id", 9},
                                {"document_name", "Report-renamed-elsewhere"},
                                {"document_description", "Figures"},
                                {"document_security_descriptor",
                                 QJsonObject{{"permissions", everything}}}}});
    QPointer<View> view = openEditor(document(me, everything));
    type(*view, " more");
    view->saveAction()->trigger();
    const auto saves = sent<yvex::data::UpdateDocumentRequest>(53, 1);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].document().document_id(), documentId);
    EXPECT_EQ(saves[0].document().document_name(), "Report-renamed-elsewhere");
    EXPECT_EQ(saves[0].document().document_folder_id(), 9);
    EXPECT_EQ(saves[0].document().document_description(), "Figures");
    EXPECT_EQ(saves[0].document().document_body(), view->editor()->toHtml().toStdString());
    EXPECT_FALSE(view->liveTextDocument()->isModified());
    // The editor's own record has taken over the values too, so the next save and the caption no
    // longer start from the old name.
    EXPECT_EQ(view->getDocument().document_name(), "Report-renamed-elsewhere");
    EXPECT_EQ(view->getDocument().document_folder_id(), 9);
    EXPECT_EQ(view->windowTitle(), "Report-renamed-elsewhere [127.0.0.1]");

    // Renamed once more elsewhere; closed with Save.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}});
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId},
                                                   {"document_user_id", me},
                                                   {"document_folder_id", 9},
                                                   {"document_name", "Report 3"}}});
    peer->clearReceived();
    type(*view, " and more");
    answerer.answerMessageBox(QMessageBox::Save);
    view->close();
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    const auto closing = sent<yvex::data::UpdateDocumentRequest>(53, -1);
    // Exactly one request with the minor -1: the earlier save was forgotten by clearReceived and
    // had the minor 1.
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].document().document_name(), "Report 3");
    EXPECT_EQ(closing[0].document().document_folder_id(), 9);
    EXPECT_NE(closing[0].document().document_body().find("and more"), std::string::npos);
}

// The read before a save fails (no answer, an answer that cannot be read, a refusal), or finds the
// document gone: nothing is sent, the edits and the "*" stay, a close that chose Save keeps the
// window, and a box over the editor says why.
TEST_F(DocumentEditorTest, ASaveWhoseDocumentCannotBeReadAgainKeepsTheEdits)
{
    // A row combines a fault in the read with the way the save was started. The way decides how
    // many boxes appear: the failure box alone, or the close question in front of it.
    struct Row
    {
        const char *name;
        std::function<void()> fault;
        bool byClose; // the save from the close question, or the Save action
        const char *said;
    };
    // The faults aim at code 37, the read that precedes a save, and are used up after one request.
    // In the last two rows nothing fails technically: the read succeeds and finds no document.
    const Row rows[] = {
        {"the read unanswered, Save",
         [] { peer->setBehaviour(PeerBehaviour().cutAfter(0).major(37).count(1)); }, false,
         "The document could not be saved: the server was not reached or did not answer."},
        {"the read unreadable, from the close question",
         [] { peer->setBehaviour(PeerBehaviour().tamperTag().major(37).count(1)); }, true,
         "The document could not be saved: the server's answer could not be read."},
        {"the read refused, from the close question",
         [] { peer->setBehaviour(PeerBehaviour().status(5, 1).major(37).count(1)); }, true,
         "The document could not be saved: the server refused to read it."},
        {"the document gone, Save",
         [] { peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}}); }, false,
         "The document could not be saved: it is no longer on the server."},
        {"the document gone, from the close question",
         [] { peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}}); }, true,
         "The document could not be saved: it is no longer on the server."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}});
        peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId},
                                                       {"document_name", "Report"}}});
        QPointer<View> view = openEditor(document(me, everything));
        type(*view, " typed");
        // Set after the editor is open and the text typed, so the fault meets the read before the
        // save and not something sent while opening.
        row.fault();
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        // The order of the planned answers follows the order of the boxes: first the close
        // question, then the failure box, which is there in both ways.
        if (row.byClose)
            answerer.answerMessageBox(QMessageBox::Save);
        answerer.answerMessageBox(QMessageBox::Ok);
        if (row.byClose)
            view->close();
        else
            view->saveAction()->trigger();
        peer->resetBehaviour();

        EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
        EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
        ASSERT_FALSE(view.isNull());
        ASSERT_EQ(answerer.messageBoxes().size(), boxes + (row.byClose ? 2u : 1u));
        // The box belongs to the editor window, so it appears above the text it is about and not
        // above some other window.
        EXPECT_EQ(answerer.messageBoxes().back().window.data(), static_cast<QWidget *>(view.data()));
        // A deletion could still be waiting in the event queue. Letting the queue run first makes
        // the checks below say that the window really stays.
        testsupport::settle();
        ASSERT_FALSE(view.isNull());
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->liveTextDocument()->isModified());
        EXPECT_TRUE(view->editor()->toPlainText().endsWith(QStringLiteral(" typed")));
        EXPECT_TRUE(view->windowTitle().startsWith("Report*"));
        // The mark is taken away before the window is deleted, so that the next row starts without
        // a modified editor.
        view->liveTextDocument()->setModified(false);
        delete view.data();
    }
}

// The window belongs to a user who holds a key to Bob's document. The gate 0x003 differs from the
// document's 0x0FF and its session length of 77, so the descriptor found in the save shows which
// of the two was written.
TEST_F(DocumentEditorTest, AGranteeSavesTheDocumentsOwnRecordAndRenamesAreKept)
{
    yvex::data::Document record = document(other, 0x0FF);
    record.mutable_document_security_descriptor()->set_session_duration(77);
    View *view = openEditor(record, descriptor(0x003));
    type(*view, " edited");
    // Another window renames and moves the document: the editor keeps its "*" and takes both.
    yvex::data::UpdateDocumentRequest rename;
    *rename.mutable_document() = record;
    rename.mutable_document()->set_document_name("Renamed");
    // Stored before the rename is sent, so that the server has a row to update; a rename the
    // server refuses would not be taken over by the editor.
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", "Report"}}});
    emit sender->deliverRequest(53, -45, rename.SerializeAsString());
    // Built from the rename and not from the first record, so that it carries the new name along.
    // Otherwise the move would bring the name "Report" back.
    yvex::data::UpdateDocumentRequest move = rename;
    move.mutable_document()->set_document_folder_id(9);
    emit sender->deliverRequest(53, -22, move.SerializeAsString());
    // Changes from elsewhere touch the name and the folder, not the text: the unsaved edit is
    // still marked, and the caption shows the new name together with its star.
    EXPECT_TRUE(view->liveTextDocument()->isModified());
    EXPECT_TRUE(view->windowTitle().startsWith("Renamed*"));
    EXPECT_EQ(view->getDocument().document_folder_id(), 9);

    peer->clearReceived();
    view->saveAction()->trigger();
    const auto saves = sent<yvex::data::UpdateDocumentRequest>(53, 1);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].document().document_name(), "Renamed");
    EXPECT_EQ(saves[0].document().document_folder_id(), 9);
    // The document's own descriptor, not the key's.
    EXPECT_EQ(saves[0].document().document_security_descriptor().permissions(), 0x0FF);
    EXPECT_EQ(saves[0].document().document_security_descriptor().session_duration(), 77);
    EXPECT_FALSE(view->liveTextDocument()->isModified());
}

// Follows one window into the revision view and back, twice. Showing the dock enters the view and
// hiding it leaves it; the unsaved live text must survive both and still be there for the save at
// the end.
TEST_F(DocumentEditorTest, RevisionsListShowAndGiveBackTheWindow)
{
    // The middle revision has a start that is no time and is left out of the list, so three stored
    // rows give two entries and the second one is at index 1.
    peer->seed("document_revisions",
               QJsonArray{revision("<p>first</p>", "2024-03-01 09:00:00"),
                          revision("<p>bad</p>", "not a time"),
                          revision("<p>second</p>", "2024-07-15 18:30:00.250000")});
    View *view = openEditor(document(me, everything));
    type(*view, " unsaved");
    view->revisionHistoryDockWidget()->show();
    ASSERT_TRUE(view->isRevisionView());
    QListWidget *list = view->revisionListWidget();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(),
              "Report revised " + pythonLocalTime("2024-03-01 09:00:00"));
    // The entry shows local time, while its data keeps the server's text with the fraction of a
    // second. That exact text is needed to ask for this revision again.
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toString(), "2024-07-15 18:30:00.250000");
    // Only Find, Select All and Copy.
    EXPECT_TRUE(view->findAction()->isEnabled());
    EXPECT_TRUE(view->copyAction()->isEnabled());
    EXPECT_FALSE(view->saveAction()->isEnabled());
    EXPECT_FALSE(view->pasteAction()->isEnabled());
    EXPECT_TRUE(view->editor()->isReadOnly());

    view->revisionClicked(list->item(0));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(view->editor()->toPlainText(), "first");
    // Two texts of one revision are an answer that could not be read: neither is shown.
    peer->seed("document_revisions",
               QJsonArray{revision("<p>twin</p>", "2024-07-15 18:30:00.250000")});
    view->revisionClicked(list->item(1));
    EXPECT_TRUE(view->editor()->toPlainText().isEmpty());
    EXPECT_EQ(view->readFailureNotice(), "The list could not be read from the server.");
    // Goes back to a revision that can be read, which the copy below needs: after the failed read
    // the pane is empty.
    view->revisionClicked(list->item(0));
    ASSERT_TRUE(testsupport::trialsDecided());
    // A copy in the revision view is audited with the window's record.
    view->editor()->selectAll();
    view->copyAction()->trigger();
    ASSERT_EQ(probe->requestsOf(-12).size(), 1u);

    // A failed read is said in the status bar until the next good one.
    peer->setBehaviour(PeerBehaviour().status(5, 1).count(1));
    view->revisionClicked(list->item(0));
    EXPECT_EQ(view->readFailureNotice(), "The list could not be read from the server.");
    view->revisionClicked(list->item(0));
    EXPECT_TRUE(view->readFailureNotice().isEmpty());

    // Hiding gives the live text and the window's permissions back (the text, edited, once it
    // passed its trial at the pane's width: until then the pane shows nothing of it); showing
    // reloads.
    view->revisionHistoryDockWidget()->hide();
    EXPECT_FALSE(view->isRevisionView());
    EXPECT_TRUE(view->editor()->toPlainText().isEmpty());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(view->editor()->toPlainText().endsWith(" unsaved"));
    EXPECT_TRUE(view->liveTextDocument()->isModified());
    EXPECT_TRUE(view->saveAction()->isEnabled());
    // Hiding also empties the list, so that showing it again has to read it anew.
    EXPECT_EQ(list->count(), 0);
    // Listed again, the revision of two texts makes the list an answer that could not be read.
    view->revisionHistoryDockWidget()->show();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(view->readFailureNotice(), "The list could not be read from the server.");

    // Closing in the revision view asks about the live text; Save saves it.
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", "Report"}}});
    peer->clearReceived();
    QPointer<View> closing(view);
    answerer.answerMessageBox(QMessageBox::Save);
    view->close();
    EXPECT_TRUE(testsupport::waitUntil("the editor to be deleted",
                                       [&closing] { return closing.isNull(); }));
    const auto saves = sent<yvex::data::UpdateDocumentRequest>(53, -1);
    ASSERT_EQ(saves.size(), 1u);
    // The word typed at the start is in the saved body, which shows that the live text was saved
    // and not the revision view's content.
    EXPECT_NE(saves[0].document().document_body().find("unsaved"), std::string::npos);
}

// The revision shown is the highlighted one, however it was chosen, read once; one that could not
// be read (among them an answer that holds a revision of another document) is let go and said, so
// that a click on it reads it again.
TEST_F(DocumentEditorTest, TheRevisionShownFollowsTheHighlightedOne)
{
    peer->seed("document_revisions", QJsonArray{revision("<p>first</p>", "2024-03-01 09:00:00"),
                                                revision("<p>second</p>", "2024-07-15 18:30:00"),
                                                revision("<p>third</p>", "2024-09-01 07:00:00")});
    View *view = openEditor(document(me, everything));
    view->revisionHistoryDockWidget()->show();
    QListWidget *list = view->revisionListWidget();
    ASSERT_EQ(list->count(), 3);
    // A click on the item itself, as with a mouse, so selection and click signals come in their
    // natural order.
    const auto clickOn = [list](int row) { testsupport::clickItem(list->item(row)); };
    // The steps build on one another: the arrow key starts from the row the step before has
    // highlighted. A step put in between or left out changes the expected rows and numbers of
    // reads.
    const struct
    {
        const char *name;
        std::function<void()> step;
        const char *shown;
        int highlighted; // the row, or -1 for none
        // Tells a text that is merely still shown from one read again: the click on the shown
        // revision expects 0, a first choice 1.
        std::size_t reads; // of a revision's text
    } steps[] = {
        {"a click", [&] { clickOn(0); }, "first", 0, 1},
        {"a click on the one shown", [&] { clickOn(0); }, "first", 0, 0},
        {"the arrow key", [&] { QTest::keyClick(list, Qt::Key_Down); }, "second", 1, 1},
        {"a keyboard search", [&] { QTest::keyClicks(list, list->item(2)->text()); }, "third", 2, 1},
        {"a read that fails",
         [&] {
             // Fails one request with an empty answer. The arrow has moved from row 2 to row 1,
             // but since the text cannot be read no row stays highlighted, and a click on row 1
             // counts as a new choice.
             peer->setBehaviour(PeerBehaviour().status(5, 1).payload(std::string()).count(1));
             QTest::keyClick(list, Qt::Key_Up);
         },
         "", -1, 1},
        {"a click on it again", [&] { clickOn(1); }, "second", 1, 1},
        {"an answer holding a revision of another document",
         [&] {
             yvex::data::SelectDocumentReply other;
             // Calling the mutable accessor is enough to make the field present. The reply is then
             // well formed, and what is wrong with it is the document it holds.
             other.mutable_sql_diag_rec();
             yvex::data::Document *revision = other.add_document();
             // The id is the single thing that does not fit: the start is that of the third
             // revision, so a check of the time alone would let the text through.
             revision->set_document_id(documentId + 1);
             revision->set_document_body("<p>another's</p>");
             revision->mutable_sys_period()->set_from("2024-09-01 07:00:00");
             // Replaces the server's answer to one read of a revision's text, code 37 with the
             // minor -4.
             peer->setBehaviour(
                 PeerBehaviour().payload(other.SerializeAsString()).major(37).minor(-4).count(1));
             clickOn(2);
         },
         "", -1, 1},
        {"a click on that one again", [&] { clickOn(2); }, "third", 2, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // The number of reads is counted per step, so the requests of the step before are
        // forgotten first.
        peer->clearReceived();
        step.step();
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(view->editor()->toPlainText(), QString::fromLatin1(step.shown));
        const QList<QListWidgetItem *> selected = list->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? -1 : list->row(selected.front()), step.highlighted);
        EXPECT_EQ(sent<yvex::data::SelectDocumentRequest>(37, -4).size(), step.reads);
        // What could not be read is said until the next good read.
        EXPECT_EQ(view->readFailureNotice().isEmpty(), step.highlighted != -1);
    }
    peer->resetBehaviour();
}

// The fraction .750000 is dropped and not rounded, so the caption is that of 09:00:00. With a
// start that is no time, the caption stays empty and a warning is logged, but the text is still
// shown.
TEST_F(DocumentEditorTest, TheRevisionDialogShowsWholeLocalSeconds)
{
    DocumentRevisionDialog dialog(QStringLiteral("Report"), QStringLiteral("2024-03-01 09:00:00.750000"),
                                  QStringLiteral("<p>old</p>"), nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(),
              "Document 'Report' (revision " + pythonLocalTime("2024-03-01 09:00:00") + ")");
    EXPECT_EQ(dialog.textPane()->textInteractionFlags(), Qt::NoTextInteraction);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(dialog.textPane()->toPlainText(), "old");
    // Starts after the first dialog, so the list compared below holds the messages of the dialog
    // with the unreadable time.
    testsupport::WarningCapture warnings;
    DocumentRevisionDialog unreadable(QStringLiteral("Report"), QStringLiteral("soon"),
                                      QStringLiteral("<p>old</p>"), nullptr);
    EXPECT_TRUE(unreadable.windowTitle().isEmpty());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(warnings.messages(),
              std::vector<std::string>{
                  "DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()"});
    EXPECT_EQ(unreadable.textPane()->toPlainText(), "old");
}

// isSecure asks about the address as it is; trySecure changes it to https where it can and reports
// through its argument whether it had to. An https address is thus tried with success but not
// changed.
TEST(UrlTest, SecureAndTrySecure)
{
    const struct
    {
        const char *text;
        bool secure;
        bool tried;
        bool changed;
        const char *after;
    } rows[] = {
        {"https://example.org/a", true, true, false, "https://example.org/a"},
        {"HTTPS://example.org/a", true, true, false, "https://example.org/a"},
        {"http://example.org/a", false, true, true, "https://example.org/a"},
        {"ftp://example.org/a", false, true, true, "https://example.org/a"},
        {"example.org/a", false, true, true, "https:example.org/a"},
        {"", false, false, false, ""},
        {"http://example.org:99999", false, false, false, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        Url url{QString::fromLatin1(row.text)};
        EXPECT_EQ(url.isSecure(), row.secure);
        // Starts as true, so the rows that expect false also prove that trySecure writes its
        // argument and does not leave it untouched.
        bool changed = true;
        EXPECT_EQ(url.trySecure(changed), row.tried);
        if (row.after != nullptr) {
            EXPECT_EQ(changed, row.changed);
            // Where the attempt failed, the address that remains is not compared; the empty text
            // in those rows is a filler.
            if (row.tried) {
                EXPECT_EQ(url.toString(), QString::fromLatin1(row.after));
            }
        }
    }
    // The hash is taken over the address as text, so the server can compute the same value from
    // the address it receives.
    EXPECT_EQ(Url(QStringLiteral("https://example.org/")).hash(),
              Cryptographer::sha1Hex("https://example.org/"));
}

// The description under the list is the highlighted page's, however it was chosen or let go,
// shown as typed: markup and entities from the server are never rendered.
TEST(UrlDockTest, TheDescriptionShownIsTheHighlightedPagesAsTyped)
{
    // The dock stands alone, without an editor, bus or server. It is given a size and shown,
    // because the clicks and keys below need items that are laid out.
    UrlDockWidget dock;
    dock.resize(600, 400);
    dock.show();
    // Shown as rich text this would read "Ay & co" with a bold word. The label has to show the
    // tags and the entity as they were typed.
    const QString marked = QStringLiteral("<b>Ay</b> &amp; co");
    for (const auto &[address, description] :
         {std::pair{"https://a.example/", marked},
          std::pair{"https://b.example/", QStringLiteral("Bee")},
          std::pair{"https://c.example/", QString()}}) {
        Url url(QString::fromLatin1(address));
        url.setDescription(description);
        // Emitting the dock's own signal puts the page into its list; the third one gets a null
        // description.
        emit dock.addUrl(url);
    }
    UrlListWidget *list = dock.listWidget();
    ASSERT_EQ(list->count(), 3);
    const auto clickOn = [list](int row) { testsupport::clickItem(list->item(row)); };
    // The steps follow each other on one list. A page without a description, several highlighted
    // pages and none at all give the same result, a single blank.
    const struct
    {
        const char *name;
        std::function<void()> step;
        QString shown;
    } steps[] = {
        {"a click on a page", [&] { clickOn(0); }, marked},
        {"the arrow key to the next", [&] { QTest::keyClick(list, Qt::Key_Down); },
         QStringLiteral("Bee")},
        {"the arrow key to one without", [&] { QTest::keyClick(list, Qt::Key_Down); },
         QStringLiteral(" ")},
        {"a keyboard search", [&] { QTest::keyClicks(list, "https://a"); }, marked},
        {"all highlighted", [&] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); },
         QStringLiteral(" ")},
        {"a click on one", [&] { clickOn(1); }, QStringLiteral("Bee")},
        {"none highlighted", [&] { list->clearSelection(); }, QStringLiteral(" ")},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.step();
        EXPECT_EQ(testsupport::shownText(dock.descriptionLabel()), step.shown);
    }
}

// The list finds an address by its exact text as items come and go: listed once, found again
// after it went and came back, and nothing found in a cleared list.
TEST(UrlDockTest, TheListFindsAnAddressAsItsItemsComeAndGo)
{
    UrlListWidget list;
    const Url a(QStringLiteral("https://a.example/"));
    const Url b(QStringLiteral("https://b.example/"));
    const Url upper(QStringLiteral("https://A.example/path"));
    // Four additions give three entries, since the second a is not listed again. The last address
    // shares its beginning with a and is still one of its own.
    for (const Url &url : {b, a, a, upper})
        list.addUrl(url);
    EXPECT_EQ(list.count(), 3);
    ASSERT_NE(list.findUrl(a.toString()), nullptr);
    EXPECT_EQ(list.findUrl(a.toString())->text(), a.toString());
    // Deleting an item takes it out of its QListWidget without a call to the list. The search by
    // address must notice this way too and not return the deleted item.
    delete list.findUrl(a.toString());
    EXPECT_EQ(list.findUrl(a.toString()), nullptr);
    EXPECT_EQ(list.count(), 2);
    list.addUrl(a);
    EXPECT_EQ(list.count(), 3);
    // The other way of removing: takeItem hands the item over to the caller, who has to delete it.
    delete list.takeItem(list.row(list.findUrl(b.toString())));
    EXPECT_EQ(list.findUrl(b.toString()), nullptr);
    list.clear();
    EXPECT_EQ(list.findUrl(a.toString()), nullptr);
    // Adding after clear shows that the address is not still taken for listed.
    list.addUrl(a);
    EXPECT_EQ(list.count(), 1);
}

TEST_F(DocumentEditorTest, AttachmentsListAddEditDeleteAndDrop)
{
    // Of the three stored pages one entry is left: the http address is not listed, and the second
    // row for b.example is the same page again, so the description "Bee" of the first one stays.
    peer->seed("document_webpages",
               QJsonArray{QJsonObject{{"document_webpage_document_id", documentId},
                                      {"document_webpage_url", "https://b.example/"},
                                      {"document_webpage_description", "Bee"}},
                          QJsonObject{{"document_webpage_document_id", documentId},
                                      {"document_webpage_url", "http://insecure.example/"}},
                          QJsonObject{{"document_webpage_document_id", documentId},
                                      {"document_webpage_url", "https://b.example/"}}});
    View *view = openEditor(document(me, everything));
    UrlDockWidget *dock = view->urlDockWidget();
    UrlListWidget *list = dock->listWidget();
    dock->show();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->data(Qt::StatusTipRole).toString(), "Bee");

    // Add through the dialog: OK follows the secure test.
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<AddUrlDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->okButton()->isEnabled());
        EXPECT_EQ(dialog->descriptionEdit()->maxLength(), 256);
        // Empties the field first, so that the typed address does not end up behind some text
        // already in it.
        dialog->urlEdit()->clear();
        QTest::keyClicks(dialog->urlEdit(), "http://a.example/");
        EXPECT_FALSE(dialog->okButton()->isEnabled());
        dialog->urlEdit()->clear();
        QTest::keyClicks(dialog->urlEdit(), "https://a.example/");
        EXPECT_TRUE(dialog->okButton()->isEnabled());
        dialog->descriptionEdit()->setText("Ay");
        dialog->okButton()->click();
    });
    dock->addButton()->click();
    const auto inserted = sent<yvex::data::InsertDocumentWebpageRequest>(23, 1);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].document_webpage().document_webpage_url(), "https://a.example/");
    EXPECT_EQ(inserted[0].document_webpage().document_webpage_url_hash(),
              Cryptographer::sha1Hex("https://a.example/"));
    EXPECT_EQ(inserted[0].document_webpage().document_webpage_description(), "Ay");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "https://a.example/"); // sorted

    // Edit: 255 characters are taken, 256 and empty change nothing.
    const auto describe = [&](const QString &text, bool refused = false) {
        answerer.answer([text](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(text);
            dialog->accept();
        });
        if (refused)
            answerer.answerMessageBox(QMessageBox::Ok);
        // setSelected adds to what is highlighted already, so the selection is cleared first and
        // the edit applies to one page.
        list->clearSelection();
        ASSERT_NE(list->item(0), nullptr);
        list->item(0)->setSelected(true);
        dock->editButton()->click();
    };
    describe(QString(256, QLatin1Char('d')));
    describe(QString());
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentWebpageRequest>(54).empty());
    // The page and the label under the list show the description the server stored.
    const QString stored(255, QLatin1Char('d'));
    EXPECT_EQ(testsupport::shownText(dock->descriptionLabel()), QStringLiteral("Ay"));
    describe(stored);
    const auto updated = sent<yvex::data::UpdateDocumentWebpageRequest>(54, 1);
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].document_webpage().document_webpage_url_hash(),
              Cryptographer::sha1Hex("https://a.example/"));
    // The page is identified by the hash of its address, and the address itself is not sent again
    // with a changed description.
    EXPECT_FALSE(updated[0].document_webpage().has_document_webpage_url());
    ASSERT_NE(list->item(0), nullptr);
    EXPECT_EQ(list->item(0)->data(Qt::StatusTipRole).toString(), stored);
    EXPECT_EQ(testsupport::shownText(dock->descriptionLabel()), stored);

    // A refused change is said once and leaves the list and the label as they were.
    peer->setBehaviour(PeerBehaviour().status(4, 1).count(1));
    describe(QStringLiteral("refused"), true);
    ASSERT_NE(list->item(0), nullptr);
    EXPECT_EQ(list->item(0)->data(Qt::StatusTipRole).toString(), stored);
    EXPECT_EQ(testsupport::shownText(dock->descriptionLabel()), stored);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              "The server refused to change the description of the web page.");
    // An exchange cut short is no refusal: the change could not be made.
    peer->setBehaviour(PeerBehaviour().cutAfter(0).count(1));
    describe(QStringLiteral("unanswered"), true);
    ASSERT_NE(list->item(0), nullptr);
    EXPECT_EQ(list->item(0)->data(Qt::StatusTipRole).toString(), stored);
    EXPECT_EQ(testsupport::shownText(dock->descriptionLabel()), stored);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              "The description of the web page could not be changed: the server was not reached "
              "or did not answer.");

    // Delete on OK: 8 with the same hash and the user; the item goes.
    answerer.answerMessageBox(QMessageBox::Ok);
    list->clearSelection();
    ASSERT_NE(list->item(0), nullptr);
    list->item(0)->setSelected(true);
    dock->deleteButton()->click();
    const auto deleted = sent<yvex::data::DeleteDocumentWebpageRequest>(8, 1);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].document_webpage_user_id(), me);
    EXPECT_EQ(deleted[0].document_webpage_url_hash(), Cryptographer::sha1Hex("https://a.example/"));
    EXPECT_EQ(list->count(), 1);
    // The server notes here when an address and its hash do not fit together. An empty table means
    // that the hashes the client computed matched.
    EXPECT_TRUE(peer->dump("webpage_hash_mismatches").isEmpty());

    // Drops: two secure addresses give two inserts; one insecure refuses the whole drop.
    peer->clearReceived();
    // Sends the two events of a drop directly to the dock, first the entering, then the release,
    // both with the same data, which lives until the lambda returns. The result is true when both
    // were accepted.
    const auto drop = [dock](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dock, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dock, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    // One http address among the two is enough: the https one is not inserted either.
    EXPECT_FALSE(drop({QUrl("https://127.0.0.1:9/c"), QUrl("http://127.0.0.1:9/d")}));
    EXPECT_TRUE(sent<yvex::data::InsertDocumentWebpageRequest>(23).empty());
    EXPECT_TRUE(drop({QUrl("https://127.0.0.1:9/c"), QUrl("https://127.0.0.1:9/d")}));
    EXPECT_EQ(sent<yvex::data::InsertDocumentWebpageRequest>(23).size(), 2u);
    // One page was left after the deletion, b.example, and the two dropped ones make three.
    EXPECT_EQ(list->count(), 3);

    // Loading sends -9 with the address, which opens a browser on it; loading again raises that
    // browser instead of opening another.
    const auto browsers = testsupport::topLevelWindows<WebBrowserView>;
    list->clearSelection();
    ASSERT_NE(list->item(0), nullptr);
    // Digits sort before letters, so the first entry is now the dropped address ending in /c,
    // ahead of b.example.
    list->item(0)->setSelected(true);
    dock->loadButton()->click();
    const auto loads = probe->requestsOf(-9);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], "https://127.0.0.1:9/c");
    ASSERT_EQ(browsers().size(), 1u);
    EXPECT_EQ(browsers().front()->url(), QUrl("https://127.0.0.1:9/c"));
    dock->loadButton()->click();
    // The second click does send its request; it is the receiver that finds the browser already
    // open and does not create another.
    EXPECT_EQ(probe->requestsOf(-9).size(), 2u);
    EXPECT_EQ(browsers().size(), 1u);
}

// The document grants everything, and still the attachments cannot be changed: that is the owner's
// right and not a permission. Loading a page remains possible.
TEST_F(DocumentEditorTest, AnotherUserOnlyLoads)
{
    View *view = openEditor(document(other, everything));
    UrlDockWidget *dock = view->urlDockWidget();
    EXPECT_TRUE(dock->isReadOnly());
    EXPECT_TRUE(dock->loadButton()->isEnabled());
    for (QToolButton *button : {dock->addButton(), dock->editButton(), dock->deleteButton()})
        EXPECT_FALSE(button->isEnabled());
    QMimeData data;
    data.setUrls({QUrl("https://c.example/")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dock, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Sent although the entering was refused, to show that the drop is refused by itself and does
    // not rely on the earlier event.
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dock, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(sent<yvex::data::InsertDocumentWebpageRequest>(23).empty());
}

// Drives the manager purely through requests on the bus: reading a document opens an editor or
// raises the one that is open, reading keys opens one if there is exactly one key, and deleting a
// document closes its editor.
TEST_F(DocumentEditorTest, TheManagerOpensRaisesAndClosesEditors)
{
    peer->seed("documents",
               QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", "Report"},
                                      {"document_user_id", me},
                                      {"document_security_descriptor", QJsonObject{{"permissions", everything}}}},
                          QJsonObject{{"document_id", documentId + 1}, {"document_name", "Two"}},
                          QJsonObject{{"document_id", documentId + 2}, {"document_name", "Three"}}});
    yvex::data::SelectDocumentRequest one;
    one.set_document_id(documentId);
    emit sender->deliverRequest(37, -35, one.SerializeAsString());
    ASSERT_EQ(editors().size(), 1u);
    // The same request once more: the number of editors stays at one, because the open one is used
    // again.
    emit sender->deliverRequest(37, -35, one.SerializeAsString());
    EXPECT_EQ(editors().size(), 1u);

    // Keys: none or two open nothing; other minors open nothing.
    yvex::data::SelectDocumentKeyRequest keys;
    // An id of its own, for which no editor is open, so a wrongly opened window would raise the
    // number of editors.
    keys.set_document_key_document_id(documentId + 5);
    emit sender->deliverRequest(36, -35, keys.SerializeAsString());
    // The two keys are for the same document and differ in the user. The request names the
    // document alone, so both fit and there is no single key to open with.
    const auto key = [](int id) {
        return QJsonObject{{"document_key_document", QJsonObject{{"document_id", documentId + 5}, {"document_name", "Keyed"}}},
                           {"document_key_user", QJsonObject{{"user_id", id}}}};
    };
    peer->seed("document_keys", QJsonArray{key(me), key(other)});
    emit sender->deliverRequest(36, -35, keys.SerializeAsString());
    emit sender->deliverRequest(36, -34, keys.SerializeAsString());
    emit sender->deliverRequest(36, -5, keys.SerializeAsString());
    ASSERT_EQ(editors().size(), 1u);

    // A delete closes the editor through its close check: Cancel keeps it.
    View *open = editors().front();
    // Makes the text modified, so that the deletion brings up the close question instead of
    // closing at once.
    type(*open, "x");
    yvex::data::DeleteDocumentRequest deleted;
    deleted.set_document_id(documentId);
    answerer.answerMessageBox(QMessageBox::Cancel);
    emit sender->deliverRequest(7, 1, deleted.SerializeAsString());
    EXPECT_EQ(editors().size(), 1u);
    // Stored again so that the second delete request finds a document to delete.
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId}, {"document_name", "Report"}}});
    // Without the mark the close check has nothing to ask, and the editor goes without a box.
    open->liveTextDocument()->setModified(false);
    emit sender->deliverRequest(7, 1, deleted.SerializeAsString());
    EXPECT_TRUE(
        testsupport::waitUntil("every editor to be deleted", [] { return editors().empty(); }));
}

// Puts the tick into the worst moment: a question of the attachments dock is open, and its event
// loop is still running inside the click when the window has to close and be deleted.
TEST_F(DocumentEditorTest, TheCountdownClosesThroughTheCloseCheck)
{
    // An hour and a half from a fixed now; a tick after that closes.
    const boost::posix_time::ptime start = boost::posix_time::time_from_string("2024-05-01 12:00:00");
    boost::posix_time::ptime now = start;
    // The source refers to the variable, so setting now moves the application's clock without
    // waiting.
    UtcClock::setSource([&now] { return now; });
    QPointer<View> view = openEditor(document(me, everything), descriptor(everything, 90 * 60));
    EXPECT_TRUE(view->statusBar()->findChildren<QLabel *>().size() > 0);
    // While the attachment delete question runs over modified text, the last tick closes the
    // window: the close question comes, Discard closes, nothing is sent and nothing crashes.
    peer->seed("document_webpages", QJsonArray{QJsonObject{{"document_webpage_document_id", documentId},
                                                           {"document_webpage_url", "https://a.example/"}}});
    view->urlDockWidget()->show();
    type(*view, "x");
    // The tick comes from the question's own event loop; the window's deletion takes the
    // question with it.
    answerer.answer([&now, start, view](QWidget *) {
        QTimer::singleShot(0, [&now, start, view] {
            now = start + boost::posix_time::minutes(90);
            if (view != nullptr)
                view->receiveEvent(-3, 1, std::string());
        });
    });
    // The second planned answer, for the close question that the tick raises while the delete
    // question is still there.
    answerer.answerMessageBox(QMessageBox::Discard);
    peer->clearReceived();
    ASSERT_NE(view->urlDockWidget()->listWidget()->item(0), nullptr);
    view->urlDockWidget()->listWidget()->item(0)->setSelected(true);
    view->urlDockWidget()->deleteButton()->click();
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    // The delete question was never confirmed, since its window went first, so no page may be
    // deleted on the server.
    EXPECT_TRUE(sent<yvex::data::DeleteDocumentWebpageRequest>(8).empty());
}

TEST_F(DocumentEditorTest, TheCountdownsCloseQuestionKeepsTheWindowThroughASecondRequest)
{
    // The last tick asks to save the modified text. While it asks, the next tick comes and the
    // window manager's close button is clicked: both are refused, the window stays on screen, and
    // Cancel leaves it there with its text; the tick after that asks again.
    const boost::posix_time::ptime start =
        boost::posix_time::time_from_string("2024-05-01 12:00:00");
    boost::posix_time::ptime now = start;
    UtcClock::setSource([&now] { return now; });
    // A session of 30 * 60 = 1800 seconds, from 12:00:00 to 12:30:00; the first tick of the test
    // comes at exactly that end.
    QPointer<View> view = openEditor(document(me, everything), descriptor(everything, 30 * 60));
    type(*view, " typed");
    now = start + boost::posix_time::minutes(30);
    // The function given here runs while the question is open, before Cancel is pressed. It sends
    // a tick for 12:31 and a close from the window manager, and neither may open a second question
    // or remove the window.
    answerer.answerMessageBox(QMessageBox::Cancel, [&now, view] {
        now += boost::posix_time::minutes(1);
        ASSERT_FALSE(view.isNull());
        view->receiveEvent(-3, 1, std::string());
        ASSERT_FALSE(view.isNull());
        EXPECT_FALSE(testsupport::windowManagerClose(*view));
        EXPECT_TRUE(view->isVisible());
    });
    view->receiveEvent(-3, 1, std::string());
    // One box in spite of three requests to close: the tick, the tick during the question, and the
    // window manager's close.
    EXPECT_EQ(answerer.messageBoxes().size(), 1u);
    // Lets waiting events run, so that a deletion planned by one of the refused requests would
    // show here.
    testsupport::settle();
    ASSERT_FALSE(view.isNull());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->liveTextDocument()->isModified());
    EXPECT_TRUE(view->editor()->toPlainText().endsWith(QStringLiteral(" typed")));

    answerer.answerMessageBox(QMessageBox::Discard);
    // The clock is now at 12:32, and as the session is still over, a further tick asks again.
    // Cancel had put the closing off and not called it off.
    now += boost::posix_time::minutes(1);
    view->receiveEvent(-3, 1, std::string());
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes().back().text,
              "Do you want to save changes you made to Report?");
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    EXPECT_TRUE(sent<yvex::data::UpdateDocumentRequest>(53).empty());
}

TEST_F(DocumentEditorTest, TheCountdownClosesTheWindowUnderItsAboutBox)
{
    // The last tick comes while the About box runs: the window closes and goes, its box with it.
    const boost::posix_time::ptime start = boost::posix_time::time_from_string("2024-05-01 12:00:00");
    boost::posix_time::ptime now = start;
    UtcClock::setSource([&now] { return now; });
    QPointer<View> view = openEditor(document(me, everything), descriptor(everything, 30 * 60));
    // Follows the box itself, so that the test can tell whether it was deleted together with its
    // window or left behind.
    QPointer<QWidget> about;
    // The box gets no click, just a planned tick that runs in its own event loop. The text is
    // unmodified, so the window closes without a question.
    answerer.answer([&now, start, view, &about](QWidget *modal) {
        about = modal;
        QTimer::singleShot(0, [&now, start, view] {
            now = start + boost::posix_time::minutes(30);
            if (view != nullptr)
                view->receiveEvent(-3, 1, std::string());
        });
    }, QStringLiteral("the About box"));
    view->aboutYVEXAction()->trigger();
    EXPECT_TRUE(
        testsupport::waitUntil("the editor to be deleted", [&view] { return view.isNull(); }));
    EXPECT_TRUE(about.isNull());
    // No modal window may be left over, since it would block the input to the windows that are
    // still open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
