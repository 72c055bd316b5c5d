// The document browser window and its manager, offscreen and without a server: the action states
// after each event, the frame, the caption, the clock event, and the manager on the real bus.

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "openfolderkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/documentbrowserview.h"
#include "library/gui/itemtypes.h"
#include "library/network/servertransaction.h"
#include "schema/recordmetatypes.h"
#include "tests/support/englishcatalogue.h"

namespace {

using View = DocumentBrowserView;

// Builds a folder key granting bit 0, plus bit 6 when search is asked for. The expiry lies far
// ahead, so no row depends on the day the test runs.
yvex::data::FolderKey folderKey(int folderId, bool search)
{
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(folderId);
    key.mutable_folder_key_folder()->set_folder_name("Shared");
    // (1 << 20) - 1 sets the low twenty bits, 0 to 19.
    key.mutable_folder_key_security_descriptor()->set_active((1 << 20) - 1);
    // 0x41 is bits 0 and 6, 0x01 is bit 0 alone, so the two variants differ in bit 6 and nothing
    // else; the s cells of the rows follow it.
    key.mutable_folder_key_security_descriptor()->set_permissions(search ? 0x41 : 0x01);
    key.mutable_folder_key_security_descriptor()->set_expiration_date("2099-01-01 00:00:00");
    return key;
}

// Puts either the document format or plain text on the clipboard. The document data is empty, so
// the rows rest on the presence of the format and not on its content.
void putDocumentOnClipboard(bool document)
{
    // Not deleted here: setMimeData hands the object over to the clipboard.
    auto *data = new QMimeData;
    if (document)
        data->setData(QStringLiteral("yvex/proto/Document"), QByteArray());
    else
        data->setText(QStringLiteral("plain"));
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// Renders the enabled states as one character per action column, in enum order, so that a whole
// window compares as one string: "..x......" means the third column, Open, is on and the rest are
// off.
QString states(const View &window)
{
    QString result;
    for (int column = 0; column < View::ActionColumnCount; ++column)
        result += window.action(static_cast<View::ActionColumn>(column))->isEnabled() ? 'x' : '.';
    return result;
}

class DocumentBrowserTest : public ::testing::Test
{
protected:
    // Installed once for the suite, because the tests compare captions and menu texts with English
    // literals.
    static void SetUpTestSuite() { translator = testsupport::installEnglishCatalogue(); }
    static void TearDownTestSuite() { translator.reset(); }
    static std::unique_ptr<QTranslator> translator;
};

std::unique_ptr<QTranslator> DocumentBrowserTest::translator;

// Each event from a known start, with and without a document on the clipboard and with and
// without search on the key. Each row is an event and the action states it leaves:
// x on, . off; the start is every action on, so that an unchanged cell shows as x.
TEST_F(DocumentBrowserTest, ActionsFollowTheEvents)
{
    struct Row
    {
        const char *name;
        // Runs one event on a window. An ASSERT that fails inside it returns from the function
        // alone, so the comparison of states after it still runs.
        std::function<void(View &, bool search)> drive;
        // NewFolder NewDocument Open Copy Paste Delete Rename Keyring Search; c: clipboard,
        // s: search
        const char *expected;
    };
    const std::vector<Row> rows = {
        {"no item, with a current folder",
         [](View &w, bool) {
             ASSERT_NE(w.sidePane()->item(0), nullptr);
             // Item 0 stands for a current folder in this row and item 1 for none in the next;
             // noItemSelected then gives Paste and Search by that selection.
             w.sidePane()->item(0)->setSelected(true);
             w.noItemSelected();
         },
         "xx..c...x"},
        {"no item, without a current folder",
         [](View &w, bool) {
             ASSERT_NE(w.sidePane()->item(1), nullptr);
             w.sidePane()->item(1)->setSelected(true);
             w.noItemSelected();
         },
         "xx......."},
        {"folder item", [](View &w, bool) { w.folderItemSelected(yvex::data::Folder()); }, "xxx..xxx."},
        {"document item", [](View &w, bool) { w.documentItemSelected(yvex::data::Document()); }, "xxxx.xxx."},
        {"folder key item", [](View &w, bool search) { w.folderKeyItemSelected(folderKey(3, search)); }, "..x.....s"},
        {"document key item", [](View &w, bool) { w.documentKeyItemSelected(yvex::data::DocumentKey()); }, "..x......"},
        {"group key item", [](View &w, bool) { w.groupKeyItemSelected(yvex::data::GroupKey()); }, "..x......"},
        {"user item", [](View &w, bool) { w.userItemSelected(yvex::data::User()); }, "..x......"},
        {"folder shortcut", [](View &w, bool) { w.folderShortcutItemSelected(yvex::data::Folder()); }, "xx..c...x"},
        {"folder key shortcut",
         [](View &w, bool search) { w.folderKeyShortcutItemSelected(folderKey(3, search)); }, "........s"},
        {"clipboard changed", [](View &w, bool) { w.clipboardChanged(QClipboard::Clipboard); }, "xxxxcxxxx"},
        {"selection buffer changed", [](View &w, bool) { w.clipboardChanged(QClipboard::Selection); }, "xxxxxxxxx"},
    };
    // Twelve rows times two clipboard contents times two search rights gives 48 windows, each new,
    // so no state passes from one case to the next.
    for (const Row &row : rows) {
        for (const bool document : {false, true}) {
            for (const bool search : {false, true}) {
                // Set before the window is built, so the window finds this clipboard from its
                // first moment.
                putDocumentOnClipboard(document);
                View window;
                // With every action on beforehand, a dot in the result shows that the event turned
                // the action off.
                for (int column = 0; column < View::ActionColumnCount; ++column)
                    window.action(static_cast<View::ActionColumn>(column))->setEnabled(true);
                row.drive(window, search);
                QString expected = QString::fromLatin1(row.expected);
                // Resolves the placeholders: "xx..c...x" becomes "xx..x...x" with a document on
                // the clipboard and "xx......x" without. The replacements x and . are not
                // placeholders themselves, so the order of the two calls does not matter.
                expected.replace('c', document ? 'x' : '.').replace('s', search ? 'x' : '.');
                EXPECT_EQ(states(window).toStdString(), expected.toStdString())
                    << row.name << (document ? ", document on the clipboard" : "")
                    << (search ? ", search granted" : "");
                // Close and About lie outside the columns that states() reads, so they are checked
                // apart: no event may turn them off.
                EXPECT_TRUE(window.closeAction()->isEnabled());
                EXPECT_TRUE(window.aboutAction()->isEnabled());
            }
        }
    }
}

TEST_F(DocumentBrowserTest, FrameCaptionAndClock)
{
    // The server name is static and shared by all windows, and the caption is built from it. Empty
    // means no brackets after the title.
    network::ServerTransaction::setServerName("");
    {
        View window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Document Browser"));
        EXPECT_EQ(states(window), QStringLiteral("........."));
        QSplitter *splitter = window.splitter();
        EXPECT_EQ(splitter->widget(0), window.sidePane());
        EXPECT_EQ(splitter->widget(1), window.mainPane());
        window.resize(900, 600);
        window.show();
        QApplication::processEvents();
        window.activateWindow();
        window.mainPane()->setFocus();
        QApplication::processEvents();
        // Showing the window, activating it and giving the main pane the focus must not enable
        // anything while nothing is selected.
        EXPECT_EQ(states(window), QStringLiteral("........."));
        // Taken after the events are processed, since the widths are not settled before the first
        // layout. Growing from 900 to 1200 must then go to the main pane alone.
        const int side = window.sidePane()->width();
        const int main = window.mainPane()->width();
        window.resize(1200, 600);
        QApplication::processEvents();
        EXPECT_EQ(window.sidePane()->width(), side);
        EXPECT_GT(window.mainPane()->width(), main);
        // The clock with no countdown running, and other events, do nothing.
        window.receiveEvent(-3);
        window.receiveEvent(-4);
        EXPECT_TRUE(window.isVisible());
    }
    network::ServerTransaction::setServerName("files.example");
    View window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Document Browser [files.example]"));
    // Put back to empty, as the static name would otherwise reach the captions of later tests in
    // this process.
    network::ServerTransaction::setServerName("");
}

TEST_F(DocumentBrowserTest, TheEmptyAreaMenuOffersTheWindowsEnabledActions)
{
    View window;
    // Lists the menu for a click on no item, with a separator shown as "|". A null menu gives an
    // empty string. The menu is owned here and deleted after each call, once its texts are copied.
    const auto entries = [&window] {
        std::unique_ptr<QMenu> menu(window.mainPane()->contextMenuFor(nullptr));
        QStringList names;
        if (menu != nullptr)
            for (const QAction *action : menu->actions())
                names << (action->isSeparator() ? QStringLiteral("|") : action->text());
        return names.join(' ');
    };
    EXPECT_EQ(entries(), QString()); // all three disabled: no menu
    window.action(View::PasteItemColumn)->setEnabled(true);
    window.action(View::NewDocumentColumn)->setEnabled(true);
    // Paste stands first and is parted from the creating actions by a separator. Below, with Paste
    // off again, the separator must go with it and not lead the menu.
    EXPECT_EQ(entries(), QStringLiteral("Paste | Document..."));
    window.action(View::PasteItemColumn)->setEnabled(false);
    window.action(View::NewFolderColumn)->setEnabled(true);
    EXPECT_EQ(entries(), QStringLiteral("Folder... Document..."));
}

TEST_F(DocumentBrowserTest, GeometryIsKeptBetweenWindows)
{
    {
        // The first window must be destroyed before the second is built, hence the inner scope.
        // The second is never shown: its size is right from construction.
        View window;
        window.show();
        window.resize(987, 654);
        QApplication::processEvents();
    }
    View next;
    EXPECT_EQ(next.size(), QSize(987, 654));
}

TEST_F(DocumentBrowserTest, CreateDialogs)
{
    {
        CreateDocumentDialog dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Document"));
        // Leading blanks and a trailing tab must not reach the name, while the blank inside it
        // stays.
        dialog.nameEdit()->setText(QStringLiteral("  Budget 2026 \t"));
        EXPECT_EQ(dialog.getDocumentName(), QStringLiteral("Budget 2026"));
        EXPECT_EQ(dialog.getDocumentDescription(), QString());
        // The tab order: name, description, Ok, Cancel.
        EXPECT_EQ(dialog.nameEdit()->nextInFocusChain(), dialog.descriptionEdit());
        EXPECT_EQ(dialog.descriptionEdit()->nextInFocusChain(), dialog.okButton());
        EXPECT_EQ(dialog.okButton()->nextInFocusChain(), dialog.cancelButton());
    }
    // Three ways to leave the dialog without accepting; each must end exec() with 0.
    const std::vector<std::pair<const char *, std::function<void(CreateItemDialog &)>>> refusals = {
        {"Cancel", [](CreateItemDialog &d) { d.cancelButton()->click(); }},
        {"Escape", [](CreateItemDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close button", [](CreateItemDialog &d) { d.close(); }},
    };
    for (const auto &[name, refuse] : refusals) {
        CreateFolderDialog dialog(nullptr);
        dialog.nameEdit()->setText(QStringLiteral("Reports"));
        // exec() blocks, so the refusal is queued first and runs from the dialog's own loop. The
        // init capture copies the function, as a structured binding cannot be captured by name in
        // C++17.
        QTimer::singleShot(0, &dialog, [&dialog, refuse = refuse] { refuse(dialog); });
        EXPECT_EQ(dialog.exec(), 0) << name;
    }
    CreateFolderDialog dialog(nullptr);
    dialog.descriptionEdit()->setText(QStringLiteral(" Old files "));
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.okButton()->click(); });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.getFolderDescription(), QStringLiteral("Old files"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Folder"));
}

// Finds the visible windows of one type, since the manager creates them itself and hands the test
// no pointer. Their order is not fixed.
template <typename Window> std::vector<Window *> openWindows()
{
    std::vector<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window != nullptr && window->isVisible())
            found.push_back(window);
    return found;
}

TEST_F(DocumentBrowserTest, TheManagerOpensABrowserPerRequestAndPerKey)
{
    ApplicationComponent application;
    // A plain window connected to the application, whose signal puts requests on the bus as any
    // window's would.
    auto *probe = new AbstractViewWindow;
    application.connectAbstractViewWindow(probe);
    int sent = 0;
    // Counts requests with a positive major opcode. The ones emitted below have major -26 and do
    // not count, so opening browsers must leave this at 0.
    QObject::connect(probe, &AbstractViewWindow::deliverRequest, [&sent](common::Opcode major, common::Opcode, const std::string &) {
        if (major > 0)
            ++sent;
    });

    // The same request twice must give two windows; an open browser is not reused.
    emit probe->deliverRequest(-26, 1, std::string());
    emit probe->deliverRequest(-26, 1, std::string());
    EXPECT_EQ(openWindows<View>().size(), 2u);
    for (View *window : openWindows<View>())
        EXPECT_EQ(states(*window), QStringLiteral("........."));

    yvex::data::OpenFolderKeyRequest keys;
    *keys.add_folder_key() = folderKey(31, false);
    *keys.add_folder_key() = folderKey(32, true);
    // Two keys give one window each, so the total rises from 2 to 4. The next two requests must
    // add none: the bytes ff ff ff are a varint that never ends and fail to parse, and minor 2
    // with valid keys is not the request for keys.
    emit probe->deliverRequest(-26, -36, keys.SerializeAsString());
    emit probe->deliverRequest(-26, -36, std::string("\xff\xff\xff"));
    emit probe->deliverRequest(-26, 2, keys.SerializeAsString());
    const auto windows = openWindows<View>();
    ASSERT_EQ(windows.size(), 4u);
    std::vector<int> shortcuts;
    for (View *window : windows) {
        QListWidgetItem *current = window->sidePane()->currentItem();
        // The two browsers opened without a key have no current item of this type and are passed
        // over.
        if (current != nullptr && current->type() == itemtype::FolderKeyItemType) {
            const auto key =
                itemtype::recordOf<yvex::data::FolderKey>(current->data(itemtype::FolderKeyRecordRole));
            ASSERT_TRUE(key.has_value());
            shortcuts.push_back(key->folder_key_folder().folder_id());
        }
    }
    // Sorted because the order of the top-level windows is unspecified.
    std::sort(shortcuts.begin(), shortcuts.end());
    EXPECT_EQ(shortcuts, (std::vector<int>{31, 32}));
    EXPECT_EQ(sent, 0);

    // Gathered before deleting, as the list of top-level widgets changes with each deletion. A
    // window that went with another leaves a null pointer, which delete accepts. The probe is
    // among them, so it goes before the counter and the application it is connected to.
    std::vector<QPointer<QWidget>> all;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<AbstractViewWindow *>(widget) != nullptr)
            all.emplace_back(widget);
    for (const QPointer<QWidget> &widget : all)
        delete widget.data();
}

} // namespace
