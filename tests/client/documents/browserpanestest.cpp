// The document browser's two panes, offscreen and without a server: items of the six kinds and
// their identities, key items under a fixed clock, removals, selection, the context menu and its
// dispatch, drag start and the drop decisions, and the side pane's shortcuts.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "client/documents/browserdrop.h"
#include "client/documents/mainpanelistwidget.h"
#include "client/documents/sidepanelistwidget.h"
#include "library/gui/itemtypes.h"
#include "library/services/timezonedatabase.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/warningcapture.h"

namespace {

using namespace itemtype;
using browserdrop::Decision;
using browserdrop::Source;
using browserdrop::Target;
// Twenty low bits set, 1048575. Tests clear the lowest bit with `allActive & ~1` to get a key that
// the pane reports as "Key Inactive".
constexpr int allActive = (1 << 20) - 1;

yvex::data::Folder folder(int id, const char *name, int parent = 0)
{
    yvex::data::Folder record;
    // An id of 0 is left unset rather than written as zero, so folder(0, ...) gives a record with
    // no id at all. The identity test depends on that difference.
    if (id != 0)
        record.set_folder_id(id);
    record.set_folder_name(name);
    record.set_folder_parent_id(parent);
    return record;
}

// Unlike folder(), this writes every field it is given, zeros included, so a document without a
// folder carries an explicit folder id of 0.
yvex::data::Document document(int id, const char *name, int folderId = 0)
{
    yvex::data::Document record;
    record.set_document_id(id);
    record.set_document_name(name);
    record.set_document_folder_id(folderId);
    return record;
}

// Builds a key for a document that is named "Budget" whatever its id. The default expiration lies
// after the fixture's clock of June 2026, so a key is unexpired unless a test passes an earlier
// date. A properties value of 1 marks the key as new, which the pane shows in bold.
yvex::data::DocumentKey documentKey(int documentId, int active, int permissions,
                                    const char *expiration = "2030-01-01 00:00:00", int properties = 0)
{
    yvex::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(documentId);
    key.mutable_document_key_document()->set_document_name("Budget");
    key.set_document_key_properties(properties);
    auto *descriptor = key.mutable_document_key_security_descriptor();
    descriptor->set_active(active);
    descriptor->set_permissions(permissions);
    descriptor->set_expiration_date(expiration);
    return key;
}

// The drag a pane starts, kept instead of run.
class RecordingMainPane : public MainPaneListWidget
{
public:
    using MainPaneListWidget::MainPaneListWidget;
    using MainPaneListWidget::takeDrop;
    // One entry per drag: the formats offered, then the bytes of the first format, or an empty
    // array when none was offered.
    std::vector<std::pair<QStringList, QByteArray>> drags;
    // What runMenu() hands back as the user's choice. Null stands for a menu closed without
    // choosing. The pane does not own the action, so the menu it belongs to must outlive the event
    // that uses it.
    QAction *choice = nullptr;
    int menus = 0;

protected:
    // Replaces the real drag, which would run its own event loop and wait for a mouse release that
    // no test delivers.
    void runDrag(QDrag *drag) override
    {
        const QMimeData *data = drag->mimeData();
        drags.emplace_back(data->formats(), data->formats().isEmpty() ? QByteArray()
                                                                      : data->data(data->formats().first()));
        // The drag is never executed, so it has to be deleted here, and its mime data goes with
        // it. The formats and bytes were copied out above and stay valid.
        delete drag;
    }
    // Counts the request and answers at once, without opening a popup. The menu passed in is
    // ignored, so the returned action may come from another menu built for the same item.
    QAction *runMenu(QMenu &, const QPoint &) override
    {
        ++menus;
        return choice;
    }
};

// Records nothing. It only makes takeDrop() callable from the tests, so that a drop can be handed
// over without a real drag.
class RecordingSidePane : public SidePaneListWidget
{
public:
    using SidePaneListWidget::SidePaneListWidget;
    using SidePaneListWidget::takeDrop;
};

// The translator is shared by the whole suite, because the expected texts are the English ones,
// while the clock is set and released around each test.
class BrowserPanesTest : public ::testing::Test
{
protected:
    // Installed once per suite and released in TearDownTestSuite(), so the translator is destroyed
    // there and not during static destruction at program exit.
    static void SetUpTestSuite() { translator = testsupport::installEnglishCatalogue(); }
    static void TearDownTestSuite() { translator.reset(); }
    void SetUp() override
    {
        const auto now = boost::posix_time::time_from_string("2026-06-10 12:00:00");
        // The lambda holds its own copy of the time, so the clock stands still for the whole test.
        // Expiry and active hours are judged against 12:00 on 10 June 2026.
        UtcClock::setSource([now] { return now; });
    }
    // Takes the fixed time away again, so it does not leak into tests of other suites in the same
    // process.
    void TearDown() override { UtcClock::setSource({}); }
    static std::unique_ptr<QTranslator> translator;
};

std::unique_ptr<QTranslator> BrowserPanesTest::translator;

// Adds each of the six kinds twice and expects one item per identity, in the order of adding, with
// the type and text of its kind.
TEST_F(BrowserPanesTest, OneItemPerIdentityOfEachKind)
{
    RecordingMainPane pane(nullptr);
    yvex::data::GroupKey group;
    group.mutable_group_key_group()->set_group_id(4);
    group.mutable_group_key_group()->set_group_name("Staff");
    yvex::data::User nameless;
    // With neither a first nor a last name set, only the separator remains, hence the expected
    // text ", ".
    nameless.set_user_id(9);
    yvex::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(12);
    folderKey.mutable_folder_key_folder()->set_folder_name("Shared");
    auto *security = folderKey.mutable_folder_key_security_descriptor();
    // The folder key needs a usable descriptor here: an expired key might not be listed, and the
    // count of six would fail for a reason unrelated to identities.
    security->set_active(allActive);
    security->set_permissions(1);
    security->set_expiration_date("2030-01-01 00:00:00");

    struct Row
    {
        std::function<void()> add;
        int type;
        QString text;
    };
    const std::vector<Row> rows = {
        {[&] { pane.addFolderItem(folder(0, "No id")); }, FolderItemType, "No id"},
        {[&] { pane.addDocumentItem(document(5, "Budget")); }, DocumentItemType, "Budget"},
        {[&] { pane.addGroupKeyItem(group); }, GroupKeyItemType, "Staff"},
        {[&] { pane.addUserItem(nameless); }, UserItemType, ", "},
        {[&] { pane.addFolderKeyItem(folderKey); }, FolderKeyItemType, "Shared"},
        {[&] { pane.addDocumentKeyItem(documentKey(6, allActive, 1)); }, DocumentKeyItemType, "Budget"},
    };
    // The second round runs after clear(). If the pane still remembered the identities of the
    // cleared items, the adds would be taken for duplicates and the count would stay below six.
    for (int round = 0; round < 2; ++round) {
        for (const Row &row : rows) {
            row.add();
            row.add(); // the same identity again
        }
        // Must stop the test on a mismatch, since the loop below uses the pane's row as an index
        // into the expected rows.
        ASSERT_EQ(pane.count(), static_cast<int>(rows.size()));
        for (int index = 0; index < pane.count(); ++index) {
            EXPECT_EQ(pane.item(index)->type(), rows[static_cast<std::size_t>(index)].type);
            EXPECT_EQ(pane.item(index)->text(), rows[static_cast<std::size_t>(index)].text);
        }
        pane.clear(); // as the window empties the pane
    }
    // A folder without id counts as 0.
    pane.addFolderItem(folder(0, "First"));
    // For a folder the first record wins: the second add with the same identity is dropped, and
    // "First" is still stored. Document keys behave the other way round, as the next test shows.
    pane.addFolderItem(folder(0, "Second"));
    EXPECT_EQ(pane.count(), 1);
    ASSERT_NE(pane.item(0), nullptr);
    const auto kept = itemtype::recordOf<yvex::data::Folder>(pane.item(0)->data(FolderRecordRole));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->folder_name(), "First");
}

// Each row gives a key and the look its item must have: usable or not, bold when new, and the
// tooltip naming the reason it cannot be used.
TEST_F(BrowserPanesTest, KeyItemsShowWhetherTheKeyMayBeUsed)
{
    struct Row
    {
        const char *name;
        yvex::data::DocumentKey key;
        bool enabled;
        bool bold;
        QString toolTip;
    };
    // Fails on two counts: no permissions, and active hours of 01:00 to 02:00 UTC while the clock
    // says 12:00. The expected tooltip fixes which reason is reported, the missing view
    // permission.
    auto outsideHours = documentKey(1, allActive, 0);
    outsideHours.mutable_document_key_security_descriptor()->set_active_from("01:00:00");
    outsideHours.mutable_document_key_security_descriptor()->set_active_to("02:00:00");
    outsideHours.mutable_document_key_security_descriptor()->set_active_region("Etc/UTC");
    // A new key with a session duration of 60. It must stay enabled, bold and without a tooltip,
    // so an ended session alone does not block an item.
    auto sessionOnly = documentKey(1, allActive, 1, "2030-01-01 00:00:00", 1);
    sessionOnly.mutable_document_key_security_descriptor()->set_session_duration(60);
    const std::vector<Row> rows = {
        {"valid", documentKey(1, allActive, 1), true, false, ""},
        {"valid and new", documentKey(1, allActive, 1, "2030-01-01 00:00:00", 1), true, true, ""},
        {"inactive", documentKey(1, allActive & ~1, 1), false, false, "Key Inactive"},
        {"no view", documentKey(1, allActive, 2), false, false, "View Permission Denied"},
        {"no view and outside the hours", outsideHours, false, false, "View Permission Denied"},
        {"session over only", sessionOnly, true, true, ""},
    };
    for (const Row &row : rows) {
        // A fresh pane for each row, because the keys all belong to document 1 and would otherwise
        // replace one another in a single item.
        RecordingMainPane pane(nullptr);
        pane.addDocumentKeyItem(row.key);
        ASSERT_EQ(pane.count(), 1) << row.name;
        QListWidgetItem *item = pane.item(0);
        // Compares the whole flag set, so a usable item is selectable and enabled and nothing
        // more, and a blocked one has no flags at all. A flag added to either state fails here.
        EXPECT_EQ(item->flags() == (Qt::ItemIsSelectable | Qt::ItemIsEnabled), row.enabled) << row.name;
        EXPECT_EQ(item->flags() == Qt::NoItemFlags, !row.enabled) << row.name;
        EXPECT_EQ(item->font().bold(), row.bold) << row.name;
        EXPECT_EQ(item->toolTip(), row.toolTip) << row.name;
    }

    // An expired key is never listed and removes the item of its document; two keys of one
    // document give one item that follows the later one, record included.
    RecordingMainPane pane(nullptr);
    pane.addDocumentKeyItem(documentKey(2, allActive, 1, "2020-01-01 00:00:00"));
    EXPECT_EQ(pane.count(), 0);
    // An inactive key comes first, then a usable one with permissions 3. The single item must
    // become enabled, lose its tooltip and carry the later record, not just the later look.
    pane.addDocumentKeyItem(documentKey(2, allActive & ~1, 1));
    pane.addDocumentKeyItem(documentKey(2, allActive, 3));
    ASSERT_EQ(pane.count(), 1);
    EXPECT_TRUE(pane.item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(pane.item(0)->toolTip(), QString());
    const auto later = itemtype::recordOf<yvex::data::DocumentKey>(pane.item(0)->data(DocumentKeyRecordRole));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->document_key_security_descriptor().permissions(), 3);
    // The same document as the usable item, but expired in 2020: the add acts as a removal and
    // leaves the pane empty.
    pane.addDocumentKeyItem(documentKey(2, allActive, 1, "2020-01-01 00:00:00"));
    EXPECT_EQ(pane.count(), 0);
}

// Folder 8 and document 20 have 7 as their parent, so they go when folder 7 goes. Document 21 lies
// in folder 3 and stays.
TEST_F(BrowserPanesTest, RemovingAFolderRemovesItsListedContent)
{
    RecordingMainPane pane(nullptr);
    QSignalSpy removed(&pane, &MainPaneListWidget::removeFolderShortcutItem);
    QSignalSpy renamed(&pane, &MainPaneListWidget::renameFolderShortcutItem);
    pane.addFolderItem(folder(7, "Reports", 3));
    pane.addFolderItem(folder(8, "Old", 7));
    pane.addDocumentItem(document(20, "In seven", 7));
    pane.addDocumentItem(document(21, "Elsewhere", 3));
    pane.removeFolderItem(7);
    ASSERT_EQ(pane.count(), 1);
    EXPECT_EQ(pane.item(0)->text(), QStringLiteral("Elsewhere"));
    pane.removeFolderItem(99);
    // One signal for folder 7 and one for 99, which was not listed. The signal goes out whether or
    // not the pane shows the folder, and folder 8, removed along with its parent, adds none.
    // Renaming follows the same rule below.
    EXPECT_EQ(removed.count(), 2);
    pane.renameFolderItem(folder(99, "Nowhere"));
    EXPECT_EQ(renamed.count(), 1);
    // The index follows removals made by any call: the same identity is added anew.
    delete pane.item(0);
    // Deleting a QListWidgetItem takes it out of its list without going through the pane's own
    // remove methods. A leftover entry for document 21 would make this add look like a duplicate.
    pane.addDocumentItem(document(21, "Back"));
    EXPECT_EQ(pane.count(), 1);
}

TEST_F(BrowserPanesTest, SelectionGivesOneSignalPerKind)
{
    RecordingMainPane pane(nullptr);
    pane.addFolderItem(folder(7, "Reports"));
    pane.addDocumentItem(document(20, "Budget"));
    QSignalSpy folders(&pane, &MainPaneListWidget::folderItemSelected);
    QSignalSpy documents(&pane, &MainPaneListWidget::documentItemSelected);
    QSignalSpy none(&pane, &MainPaneListWidget::noItemSelected);
    ASSERT_EQ(pane.count(), 2);
    pane.item(0)->setSelected(true);
    pane.item(1)->setSelected(true);
    EXPECT_EQ(folders.count(), 1);
    EXPECT_EQ(documents.count(), 1);
    pane.clearSelection();
    EXPECT_EQ(none.count(), 1);
    // Type 4242 is none of the six kinds. Selecting such an item must be announced as nothing
    // selected, so the count rises from 1 to 2.
    pane.addItem(new QListWidgetItem(QStringLiteral("stranger"), nullptr, 4242));
    ASSERT_NE(pane.item(2), nullptr);
    pane.item(2)->setSelected(true);
    EXPECT_EQ(none.count(), 2);
}

TEST_F(BrowserPanesTest, ContextMenusAndTheirDispatch)
{
    RecordingMainPane pane(nullptr);
    pane.addFolderItem(folder(7, "Reports"));
    pane.addDocumentItem(document(20, "Budget"));
    pane.addDocumentKeyItem(documentKey(30, allActive, 1));
    yvex::data::User user;
    user.set_user_id(4);
    pane.addUserItem(user);
    ASSERT_EQ(pane.count(), 4);
    // Flattens a menu into text: "Open=-38" is an action's label and the tag in its data, and "|"
    // is a separator. The caller owns the menu that contextMenuFor() returns, and a null menu
    // gives an empty list.
    const auto entries = [&pane](QListWidgetItem *item) {
        QStringList result;
        std::unique_ptr<QMenu> menu(pane.contextMenuFor(item));
        if (menu == nullptr)
            return result;
        for (const QAction *action : menu->actions())
            result << (action->isSeparator() ? QStringLiteral("|")
                                             : action->text() + QLatin1Char('=') +
                                                   QString::number(action->data().toInt()));
        return result;
    };
    // The tags are what dispatch() switches on, so a changed number here needs the same change
    // there. Keys and users offer only Open.
    EXPECT_EQ(entries(pane.item(0)).join(' '),
              QStringLiteral("Open=-38 | Delete=10 | Rename=-46 | Open Keyring...=39"));
    EXPECT_EQ(entries(pane.item(1)).join(' '),
              QStringLiteral("Open=-35 | Copy=-3 | Delete=7 | Rename=-45 | Open Keyring...=36"));
    EXPECT_EQ(entries(pane.item(2)).join(' '), QStringLiteral("Open=-33"));
    EXPECT_EQ(entries(pane.item(3)).join(' '), QStringLiteral("Open=-44"));
    // A key without view permission offers nothing; the empty area without the window's actions
    // shows no menu.
    RecordingMainPane other(nullptr);
    other.addDocumentKeyItem(documentKey(31, allActive, 2));
    EXPECT_TRUE(entries(other.item(0)).isEmpty());
    EXPECT_TRUE(entries(nullptr).isEmpty());

    // The tags reach their operations.
    QSignalSpy opened(&pane, &MainPaneListWidget::openDocument);
    QSignalSpy copied(&pane, &MainPaneListWidget::copyDocument);
    QSignalSpy deleted(&pane, &MainPaneListWidget::deleteDocument);
    QSignalSpy renamed(&pane, &MainPaneListWidget::renameDocument);
    QSignalSpy keyring(&pane, &MainPaneListWidget::openDocumentKeyring);
    QSignalSpy folderOpened(&pane, &MainPaneListWidget::openFolder);
    QSignalSpy shortcut(&pane, &MainPaneListWidget::addFolderShortcutItem);
    // Each tag must reach a different signal, which makes the sum below 5. Opened is also checked
    // alone, because a sum would not show one operation taking the place of another.
    for (const int tag : {-35, -3, 7, -45, 36})
        pane.dispatch(tag, pane.item(1));
    pane.dispatch(-38, pane.item(0));
    EXPECT_EQ(opened.count() + copied.count() + deleted.count() + renamed.count() + keyring.count(), 5);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(folderOpened.count(), 1);
    // Opening a folder from the pane also asks for a shortcut to it in the side pane, so one tag
    // yields two signals.
    EXPECT_EQ(shortcut.count(), 1);

    // The menu runs for the selected item, and its choice is dispatched.
    pane.show();
    pane.item(1)->setSelected(true);
    std::unique_ptr<QMenu> menu(pane.contextMenuFor(pane.item(1)));
    // Guards the index below: Open is at 0, a separator at 1 and Copy at 2.
    ASSERT_GE(menu->actions().size(), 3);
    pane.choice = menu->actions().at(2); // Copy
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(pane.viewport(), &event);
    EXPECT_EQ(pane.menus, 1);
    // One copy came from dispatching -3 directly, the second from the menu's choice.
    EXPECT_EQ(copied.count(), 2);
}

// Checks the distance that starts a drag, then the payload for a document and a folder, and last
// that a user item starts none.
TEST_F(BrowserPanesTest, DragsCarryTheCurrentFolderOrDocument)
{
    RecordingMainPane pane(nullptr);
    pane.resize(300, 300);
    pane.show();
    pane.addDocumentItem(document(20, "Budget"));
    pane.addFolderItem(folder(7, "Reports"));
    pane.addUserItem(yvex::data::User());
    const QPoint start = pane.visualItemRect(pane.item(0)).center();
    QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, start);
    const int distance = QApplication::startDragDistance();
    // Moves by exactly the start distance, which must not yet start a drag. The next move adds one
    // pixel down, and the two offsets are summed: with a distance of 10, a sum of 10 does nothing
    // and 11 starts the drag.
    QMouseEvent exact(QEvent::MouseMove, QPointF(start + QPoint(distance, 0)), QPointF(),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &exact);
    EXPECT_TRUE(pane.drags.empty());
    QMouseEvent further(QEvent::MouseMove, QPointF(start + QPoint(distance, 1)), QPointF(),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &further);
    ASSERT_EQ(pane.drags.size(), 1u);
    EXPECT_EQ(pane.drags[0].first, QStringList{QStringLiteral("yvex/proto/Document")});
    // The bytes are the serialized record itself, so a receiver can rebuild the document from them
    // alone.
    yvex::data::Document dragged;
    ASSERT_TRUE(dragged.ParseFromString(pane.drags[0].second.toStdString()));
    EXPECT_EQ(dragged.document_id(), 20);

    pane.setCurrentItem(pane.item(1));
    pane.performDrag();
    ASSERT_EQ(pane.drags.size(), 2u);
    EXPECT_EQ(pane.drags[1].first, QStringList{QStringLiteral("yvex/proto/Folder")});
    pane.setCurrentItem(pane.item(2));
    // The current item is a user, which cannot be dragged, so the number of drags stays at 2.
    pane.performDrag();
    EXPECT_EQ(pane.drags.size(), 2u);
}

// A table of the pure decision functions, asked for both panes with the same input.
TEST_F(BrowserPanesTest, DropDecisions)
{
    struct Row
    {
        Source source;
        bool document;
        bool folder;
        Qt::DropAction action;
        Target target;
        Decision main;
        Decision side;
    };
    // Some rules the rows fix: a document wins when both formats are present; only a move is acted
    // on, not a copy or a link; the empty area takes a document in the main pane but not in the
    // side pane; the home folder entry is a target only in the side pane; and a pane's own drag is
    // honoured only by the main pane, onto a folder.
    const Row rows[] = {
        {Source::OtherList, true, false, Qt::MoveAction, Target::Nothing, Decision::MoveDocument, Decision::Ignore},
        {Source::OtherList, true, false, Qt::MoveAction, Target::Folder, Decision::MoveDocumentInto, Decision::MoveDocumentInto},
        {Source::OtherList, false, true, Qt::MoveAction, Target::Folder, Decision::MoveFolderInto, Decision::MoveFolderInto},
        {Source::OtherList, true, true, Qt::MoveAction, Target::Folder, Decision::MoveDocumentInto, Decision::MoveDocumentInto},
        {Source::OtherList, true, false, Qt::MoveAction, Target::HomeFolder, Decision::Ignore, Decision::MoveDocumentInto},
        {Source::OtherList, true, false, Qt::MoveAction, Target::Other, Decision::Ignore, Decision::Ignore},
        {Source::ThisPane, true, false, Qt::MoveAction, Target::Nothing, Decision::Ignore, Decision::Ignore},
        {Source::ThisPane, true, false, Qt::MoveAction, Target::Folder, Decision::MoveDocumentInto, Decision::Ignore},
        {Source::None, true, false, Qt::MoveAction, Target::Folder, Decision::Ignore, Decision::Ignore},
        {Source::OtherList, true, false, Qt::CopyAction, Target::Folder, Decision::Ignore, Decision::Ignore},
        {Source::OtherList, true, false, Qt::LinkAction, Target::Nothing, Decision::Ignore, Decision::Ignore},
        {Source::OtherList, false, false, Qt::MoveAction, Target::Folder, Decision::Ignore, Decision::Ignore},
    };
    int index = 0;
    for (const Row &row : rows) {
        EXPECT_EQ(browserdrop::mainPaneDrop(row.source, row.document, row.folder, row.action, row.target), row.main) << index;
        EXPECT_EQ(browserdrop::sidePaneDrop(row.source, row.document, row.folder, row.action, row.target), row.side) << index;
        ++index;
    }
    // The accept functions answer while the drag is still under way. They must agree with the
    // table, or the cursor would promise a drop that is then ignored.
    EXPECT_FALSE(browserdrop::sidePaneAccepts(Source::ThisPane, true, false, Qt::MoveAction));
    EXPECT_FALSE(browserdrop::mainPaneAcceptsOver(true, false, Qt::MoveAction, Target::Other));
}

// A payload that carries the document format but does not parse must be refused by both panes and
// must emit no move.
TEST_F(BrowserPanesTest, UnparsableDropsAreRefused)
{
    RecordingMainPane main(nullptr);
    RecordingSidePane side(nullptr);
    main.resize(300, 300);
    side.resize(300, 300);
    main.addFolderItem(folder(7, "Reports"));
    side.addFolderShortcutItem(folder(8, "Old"));
    QMimeData junk;
    junk.setData(QStringLiteral("yvex/proto/Document"), QByteArray("\xff\xff\xff"));
    // moveDocument is overloaded in the main pane, so the spy has to name the signature with the
    // record and the target folder id.
    QSignalSpy mainMoves(&main, qOverload<const yvex::data::Document &, int>(&MainPaneListWidget::moveDocument));
    QSignalSpy sideMoves(&side, &SidePaneListWidget::moveDocument);
    testsupport::WarningCapture warnings;
    QDropEvent onMain(QPointF(main.visualItemRect(main.item(0)).center()), Qt::MoveAction, &junk,
                      Qt::LeftButton, Qt::NoModifier);
    main.takeDrop(&onMain, false, true);
    EXPECT_FALSE(onMain.isAccepted());
    // The main pane logs the failure once. take() also empties the capture, which the check on the
    // side pane below relies on to show that it refuses silently.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"document.ParseFromString() error!"});
    // Index 2 is the shortcut "Old", as the two fixed entries, Home Folder and Home Groups, come
    // first.
    QDropEvent onSide(QPointF(side.visualItemRect(side.item(2)).center()), Qt::MoveAction, &junk,
                      Qt::LeftButton, Qt::NoModifier);
    side.takeDrop(&onSide, false, true);
    EXPECT_FALSE(onSide.isAccepted());
    EXPECT_TRUE(warnings.messages().empty());
    EXPECT_EQ(mainMoves.count() + sideMoves.count(), 0);

    // A good payload on a folder moves into it.
    QMimeData good;
    good.setData(QStringLiteral("yvex/proto/Document"),
                 QByteArray::fromStdString(document(20, "Budget").SerializeAsString()));
    QDropEvent moved(QPointF(side.visualItemRect(side.item(0)).center()), Qt::MoveAction, &good,
                     Qt::LeftButton, Qt::NoModifier);
    side.takeDrop(&moved, false, true);
    ASSERT_EQ(sideMoves.count(), 1);
    EXPECT_EQ(sideMoves.at(0).at(1).toInt(), 0); // the home folder of a user without one
}

TEST_F(BrowserPanesTest, SideShortcuts)
{
    RecordingSidePane side(nullptr);
    side.show();
    ASSERT_EQ(side.count(), 2);
    EXPECT_EQ(side.item(0)->text(), QStringLiteral("Home Folder"));
    EXPECT_EQ(side.item(1)->text(), QStringLiteral("Home Groups"));

    side.addFolderShortcutItem(folder(7, "Reports"));
    side.addFolderShortcutItem(folder(8, "Old"));
    // The same folder again, with another name: no entry is added and the old text stays, but the
    // existing entry becomes the current one.
    side.addFolderShortcutItem(folder(7, "Renamed meanwhile"));
    ASSERT_EQ(side.count(), 4);
    EXPECT_EQ(side.currentItem(), side.item(2));
    EXPECT_EQ(side.item(2)->text(), QStringLiteral("Reports"));

    // Folder-key shortcuts follow listings: valid keys stay, invalid ones go, none is added.
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(12);
    key.mutable_folder_key_folder()->set_folder_name("Shared");
    auto *descriptor = key.mutable_folder_key_security_descriptor();
    descriptor->set_active(allActive);
    descriptor->set_permissions(1);
    descriptor->set_expiration_date("2030-01-01 00:00:00");
    descriptor->set_session_duration(60); // a session over counts as valid
    // Updating a key that has no shortcut yet must not create one, so the count stays at 4 until
    // addFolderKeyShortcutItem() is called.
    side.updateFolderKeyShortcutItem(key);
    EXPECT_EQ(side.count(), 4);
    side.addFolderKeyShortcutItem(key);
    side.updateFolderKeyShortcutItem(key);
    EXPECT_EQ(side.count(), 5);
    // Without view permission the key is no longer valid, and the next update removes its
    // shortcut.
    descriptor->set_permissions(0);
    side.updateFolderKeyShortcutItem(key);
    EXPECT_EQ(side.count(), 4);

    // A click: the selection signal, then the open signal.
    std::vector<std::string> order;
    QObject::connect(&side, &SidePaneListWidget::groupKeyItemSelected, [&](const yvex::data::GroupKey &group) {
        // The record's serialized size stands in for its content: 0 means an empty group key,
        // which is what the Home Groups entry passes on.
        order.push_back("selected " + std::to_string(group.ByteSizeLong()));
    });
    QObject::connect(&side, &SidePaneListWidget::openHomeGroups, [&] { order.push_back("open"); });
    ASSERT_NE(side.item(1), nullptr);
    side.open(side.item(1));
    EXPECT_EQ(order, (std::vector<std::string>{"selected 0", "open"}));

    // Keys and a right click move nothing, nor does typing an entry's first letter (a keyboard
    // search): the current entry stays the location the main pane shows.
    side.setCurrentItem(side.item(2));
    // Key_O is the telling letter: "Old" starts with it, so Qt's built-in keyboard search would
    // move the current entry from "Reports" to that one.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_O})
        QTest::keyClick(&side, key);
    EXPECT_EQ(side.currentItem(), side.item(2));

    // Removing folder 7 moves the entry of folder 8 up from index 3 to 2, where its new name is
    // then expected.
    side.removeFolderShortcutItem(7);
    side.renameFolderShortcutItem(folder(8, "Older"));
    ASSERT_EQ(side.count(), 3);
    EXPECT_EQ(side.item(2)->text(), QStringLiteral("Older"));
}

} // namespace
