// The window framework: the bus window's split of replies, the view window's menus, tool bar,
// modes, size, caption, About box, close requests and teardown under its own loops, what a closed
// window sends as the loopback test server sees it, the pane bases' selected item, the item
// convention, and names shown as typed in menus and dock titles.

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QDrag>
#include <QFile>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "library/common/opcode.h"
#include "library/gui/abstractmainpanelistwidget.h"
#include "library/gui/abstractmainwindow.h"
#include "library/gui/abstractsidepanetreewidget.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/itemtypes.h"
#include "library/gui/menutext.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/textdialog.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/itemclicks.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/settle.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

// Records how the base split each reply.
class RecordingWindow final : public AbstractMainWindow
{
public:
    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override
    {
        replies.emplace_back(majorOpcode, minorOpcode, request, 0, 0, reply);
    }
    void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override
    {
        errors.emplace_back(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }

    using Reply = std::tuple<int, int, std::string, int, int, std::string>;
    std::vector<Reply> replies;
    std::vector<Reply> errors;
};

// A view window that records its mode changes and uses the tool bar as a subclass does.
class ViewWindow final : public AbstractViewWindow
{
public:
    ViewWindow()
    {
        action = new QAction(QStringLiteral("Act"), this);
        fileMenu()->addAction(action);
        standardToolBar()->addAction(action);
        initializeStandardToolBar();
    }
    void enterMode(int mode) override { changes.push_back("enter " + std::to_string(mode)); }
    void leaveMode(int mode) override { changes.push_back("leave " + std::to_string(mode)); }

    using AbstractViewWindow::editMenu;
    using AbstractViewWindow::fileMenu;
    using AbstractViewWindow::helpMenu;
    using AbstractViewWindow::standardToolBar;
    using AbstractViewWindow::toolsMenu;
    using AbstractViewWindow::viewMenu;

    QAction *action = nullptr;
    std::vector<std::string> changes;
};

// A view window that asks before it closes, as the editors and keyrings do; Save lets it close.
class AskingWindow final : public AbstractViewWindow
{
public:
    int questions = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++questions;
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("Save changes?"),
                            QMessageBox::Save | QMessageBox::Cancel, this);
        const int answer = box->exec();
        delete box.data();
        event->setAccepted(answer == QMessageBox::Save);
    }
};

// A pane that drags as the program's panes do: a move with the left button held makes a drag and
// runs it, saying so while it runs.
class DragPane final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const windowteardown::NestedLoopGuard dragRuns(*this);
        auto *drag = new QDrag(this);
        drag->setMimeData(new QMimeData);
        drag->exec(Qt::CopyAction);
    }
};

// A view window with one File menu command that runs a loop over the window (a dialog, a message
// box, a popup menu). What the loop's code saw when the loop returned is written outside the
// window, which may be gone by then.
class LoopWindow final : public AbstractViewWindow
{
public:
    struct Seen
    {
        bool returned = false;
        bool windowThere = false;
    };
    using Loop = std::function<void(LoopWindow &)>;

    LoopWindow(Loop loop, Seen &seen)
    {
        command = new QAction(QStringLiteral("Run"), this);
        fileMenu()->addAction(command);
        connect(command, &QAction::triggered, this, [this, loop = std::move(loop), &seen] {
            const QPointer<LoopWindow> self(this);
            loop(*this);
            seen.returned = true;
            seen.windowThere = self != nullptr;
        });
    }

    QAction *command = nullptr;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        event->accept();
    }
};

class WindowFramework : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
        ASSERT_NE(translator, nullptr);
    }
    static void TearDownTestSuite() { translator.reset(); }
    static std::unique_ptr<QTranslator> translator;
};
std::unique_ptr<QTranslator> WindowFramework::translator;

TEST_F(WindowFramework, OnlyTheSuccessPairReachesProcessReply)
{
    RecordingWindow window;
    const struct
    {
        int majorErcode, minorErcode;
        bool success;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {-1, 1, false}, {61, 1, false}};
    for (const auto &c : cases) {
        window.replies.clear();
        window.errors.clear();
        window.receiveReply(40, -38, "request", c.majorErcode, c.minorErcode, "reply");
        const RecordingWindow::Reply expected{40,     -38, "request", c.majorErcode, c.minorErcode,
                                              "reply"};
        if (c.success) {
            ASSERT_EQ(window.replies.size(), 1u);
            EXPECT_EQ(window.replies.front(), expected);
            EXPECT_TRUE(window.errors.empty());
        } else {
            ASSERT_EQ(window.errors.size(), 1u) << c.majorErcode << "," << c.minorErcode;
            EXPECT_EQ(window.errors.front(), expected);
            EXPECT_TRUE(window.replies.empty());
        }
    }
}

TEST_F(WindowFramework, CaptionPutsTheUserBeforeTheServer)
{
    const struct
    {
        const char *title, *server, *user, *caption;
    } cases[] = {
        {"Console", "", "", "Console"},
        {"Console", "host.example", "", "Console [host.example]"},
        {"Console", "", "Ann Lee", "Console"},
        {"Console", "host.example", "Ann Lee", "Console [Ann Lee @ host.example]"},
        {"", "host.example", "", ""},
        {"", "host.example", "Ann Lee", " [Ann Lee @ host.example]"},
        // Placeholders in a name are taken as text, not filled again.
        {"Console", "h%1", "%2 %3", "Console [%2 %3 @ h%1]"},
    };
    ViewWindow window;
    for (const auto &c : cases) {
        window.setWindowCaption(QString::fromUtf8(c.title), QString::fromUtf8(c.server),
                                QString::fromUtf8(c.user));
        EXPECT_EQ(window.windowTitle().toStdString(), c.caption);
    }
}

TEST_F(WindowFramework, ViewWindowHasTheCommonMenusToolBarAndStatusBar)
{
    ViewWindow window;
    std::vector<QString> titles;
    for (QAction *action : window.menuBar()->actions())
        titles.push_back(action->text());
    EXPECT_EQ(titles, (std::vector<QString>{"File", "Edit", "View", "Tools", "Help"}));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(window.menuBar()->actions().at(0)->menu(), window.fileMenu());
    EXPECT_EQ(window.standardToolBar()->windowTitle(), "Standard");
    EXPECT_EQ(window.standardToolBar()->objectName(), "StandardToolBar");
    EXPECT_EQ(window.toolBarArea(window.standardToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(window.findChild<QToolBar *>("StandardToolBar"), window.standardToolBar());
    EXPECT_NE(window.statusBar(), nullptr);
    EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window.getMode(), -1);

    window.resize(300, 200);
    window.show();
    EXPECT_GE(window.width(), 800);
    EXPECT_GE(window.height(), 600);
    EXPECT_TRUE(window.standardToolBar()->isVisible());
}

TEST_F(WindowFramework, MenusAndToolBarGoWithTheWindow)
{
    auto *window = new ViewWindow;
    const std::vector<QPointer<QObject>> owned = {
        window->fileMenu(), window->editMenu(),        window->viewMenu(), window->toolsMenu(),
        window->helpMenu(), window->standardToolBar(), window->action};
    window->show();
    QPointer<ViewWindow> alive(window);
    window->close(); // deleted on close
    QTRY_VERIFY(alive.isNull());
    for (const auto &object : owned)
        EXPECT_TRUE(object.isNull());
}

TEST_F(WindowFramework, ModesSwitchPropertiesAndCallTheWindow)
{
    ViewWindow window;
    const int off = window.registerMode("", -1);
    const int on = window.registerMode(-1, "");
    window.registerProp(off, 0, window.action, "enabled", false);
    window.registerProp(on, 0, window.action, "enabled", true);

    window.setMode(on);
    EXPECT_EQ(window.getMode(), on);
    EXPECT_TRUE(window.action->isEnabled());
    window.setMode(off);
    EXPECT_EQ(window.getMode(), off);
    EXPECT_FALSE(window.action->isEnabled());
    EXPECT_EQ(window.changes, (std::vector<std::string>{"enter 1", "leave 1", "enter 0"}));
}

TEST_F(WindowFramework, AboutBoxShowsTheNoticeOverTheLicence)
{
    ViewWindow window;
    QFile licence(":resources/license.txt");
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString licenceText = QString::fromUtf8(licence.readAll());

    testsupport::ModalAnswerer answerer;
    QString title, label, text;
    QWidget *parent = nullptr;
    answerer.answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<TextDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        label = dialog->label()->text();
        text = dialog->textEdit()->toPlainText();
        parent = dialog->parentWidget();
        dialog->accept();
    });
    window.helpAbout();
    EXPECT_EQ(answerer.pending(), 0u);
    EXPECT_TRUE(answerer.unexpected().empty());
    EXPECT_EQ(title, "About Dorvanel...");
    EXPECT_TRUE(label.contains("1.0.0")) << label.toStdString();
    EXPECT_EQ(text, licenceText);
    EXPECT_EQ(parent, &window);
}

// A close requested while the window already asks whether it may close (the window manager's
// close button clicked again, the session countdown's next tick) is refused: the window stays on
// screen under its question, Cancel leaves it shown, and the next close asks again.
TEST_F(WindowFramework, ACloseRequestedWhileTheWindowAsksIsRefused)
{
    using Road = std::function<bool(QWidget &)>;
    const struct
    {
        const char *name;
        Road road;
    } firstRequests[] =
        {
            {"closed by the program (a log-off, a countdown)",
             [](QWidget &w) { return w.close(); }},
            {"closed by the window manager",
             [](QWidget &w) { return testsupport::windowManagerClose(w); }},
        },
      secondRequests[] = {
          {"the window manager's close button",
           [](QWidget &w) { return testsupport::windowManagerClose(w); }},
          {"a close from the program", [](QWidget &w) { return w.close(); }},
      };
    for (const auto &first : firstRequests) {
        for (const auto &second : secondRequests) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            auto *window = new AskingWindow;
            const QPointer<AskingWindow> alive(window);
            window->show();
            testsupport::ModalAnswerer answerer;
            answerer.answerMessageBox(QMessageBox::Cancel, [&second, window, &alive] {
                second.road(*window);
                ASSERT_FALSE(alive.isNull());
                EXPECT_TRUE(window->isVisible());
            });
            EXPECT_FALSE(first.road(*window));
            ASSERT_FALSE(alive.isNull());
            EXPECT_EQ(window->questions, 1);
            EXPECT_TRUE(window->isVisible());

            answerer.answerMessageBox(QMessageBox::Save);
            EXPECT_TRUE(first.road(*window));
            EXPECT_EQ(answerer.messageBoxes().size(), 2u);
            EXPECT_TRUE(
                testsupport::waitUntil("the window to go", [&alive] { return alive.isNull(); }));
            EXPECT_EQ(answerer.pending(), 0u);
            EXPECT_TRUE(answerer.unexpected().empty());
            delete alive.data();
        }
    }
}

// A window closed from inside a loop that a command of its menu runs (a clock tick closes it while
// the dialog is open, or while a drag from one of its panes runs). Its dialogs and popups are
// closed, so the loop returns; the window is deleted only after the code that ran the loop and the
// menu's activation of the command have returned, and a further close request meanwhile is
// granted without asking again.
TEST_F(WindowFramework, AWindowClosedUnderALoopOfItsMenuGoesOnceTheMenuReturned)
{
    using Loop = LoopWindow::Loop;
    testsupport::ModalAnswerer answerer;
    QPointer<LoopWindow> window;
    const auto closeTheWindow = [&window](QWidget *) {
        if (window != nullptr)
            window->close();
    };
    const auto aQuestion = [](LoopWindow &w) {
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                            QMessageBox::Yes | QMessageBox::No, &w);
        EXPECT_NE(box->exec(), QMessageBox::Yes);
        delete box.data();
    };
    // A pane of the window, or of a floating dock of it, dragged from; inTheDrag runs while the
    // drag does.
    const auto dragFromAPane = [](QWidget &pane, std::function<void()> inTheDrag) {
        pane.setMinimumSize(40, 40);
        pane.show();
        EXPECT_TRUE(testsupport::dragFrom(pane, QPoint(5, 5), std::move(inTheDrag)));
    };
    const auto inADock = [](LoopWindow &w) -> QWidget & {
        auto *dock = new QDockWidget(&w);
        auto *pane = new DragPane;
        dock->setWidget(pane);
        dock->setFloating(true);
        dock->show();
        return *pane;
    };
    const struct
    {
        const char *name;
        Loop loop;
        std::function<void()> answers;
    } roads[] = {
        {"the About box", [](LoopWindow &w) { w.helpAbout(); },
         [&] { answerer.answer(closeTheWindow, QStringLiteral("the About box")); }},
        {"a question", aQuestion,
         [&] { answerer.answer(closeTheWindow, QStringLiteral("the question")); }},
        {"a message box over a dialog",
         [](LoopWindow &w) {
             const QPointer<QDialog> dialog = new QDialog(&w);
             EXPECT_EQ(dialog->exec(), QDialog::Rejected);
             delete dialog.data();
         },
         [&] {
             answerer.answer(
                 [](QWidget *dialog) {
                     QTimer::singleShot(0, dialog, [dialog] {
                         const QPointer<QMessageBox> box =
                             new QMessageBox(QMessageBox::Warning, QString(),
                                             QStringLiteral("Careful"), QMessageBox::Ok, dialog);
                         box->exec();
                         delete box.data();
                     });
                 },
                 QStringLiteral("the dialog"));
             answerer.answer(closeTheWindow, QStringLiteral("the box over the dialog"));
         }},
        {"a popup menu",
         [](LoopWindow &w) {
             const QPointer<QMenu> popup = new QMenu(&w);
             popup->addAction(QStringLiteral("Entry"));
             QTimer::singleShot(0, &w, [&w] { w.close(); });
             EXPECT_EQ(popup->exec(QPoint(0, 0)), nullptr);
             delete popup.data();
         },
         [] {}},
        {"a drag from a pane",
         [dragFromAPane](LoopWindow &w) { dragFromAPane(*new DragPane(&w), [&w] { w.close(); }); },
         [] {}},
        {"a drag from a pane of a floating dock",
         [dragFromAPane, inADock](LoopWindow &w) {
             dragFromAPane(inADock(w), [&w] { w.close(); });
         },
         [] {}},
        {"a question of the drop, during the drag",
         [dragFromAPane, aQuestion](LoopWindow &w) {
             dragFromAPane(*new DragPane(&w), [&w, aQuestion] { aQuestion(w); });
         },
         [&] { answerer.answer(closeTheWindow, QStringLiteral("the question of the drop")); }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        LoopWindow::Seen seen;
        window = new LoopWindow(road.loop, seen);
        window->show();
        road.answers();
        ASSERT_TRUE(testsupport::chooseFromMenu(window->command));
        EXPECT_TRUE(seen.returned);
        EXPECT_TRUE(seen.windowThere);
        ASSERT_FALSE(window.isNull()) << "deleted under the menu's activation";
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(window->close());
        EXPECT_EQ(window->closeEvents, 1);
        EXPECT_TRUE(
            testsupport::waitUntil("the window to go", [&window] { return window.isNull(); }));
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty());
        delete window.data();
    }
}

// The window framework on the program's bus, signed in to the loopback test server: what a window
// sends is counted where it arrives, whatever road it took. The application component opens its
// console, which goes after each test with the windows left.
class WindowFrameworkOnTheBus : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite() { signIn({{"ada", "secret", "", QJsonObject()}}); }
    void SetUp() override { application = std::make_unique<ApplicationComponent>(); }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
    }

    std::unique_ptr<ApplicationComponent> application;
};

// A window whose close was accepted may live on, hidden, until a drag over it returns. Meanwhile
// nothing it sends reaches the server, and the verdict of a write check that ends for it is
// dropped; a window still open takes its verdict, and its request arrives.
TEST_F(WindowFrameworkOnTheBus, AWindowWhoseCloseWasAcceptedSendsNothingAndTakesNoVerdict)
{
    struct Outcome
    {
        int verdictsRun = 0;
        int checksEnded = 0;
    };
    // A check that waits on its worker until the test lets it go, then returns a verdict that
    // counts itself and sends a folder update from the window.
    const auto heldCheck = [](LoopWindow &w, Outcome &outcome, std::shared_future<void> released) {
        QObject::connect(&WriteChecks::instance(), &WriteChecks::checked, &w,
                         [&outcome, &w](QObject *checked) {
                             if (checked == &w)
                                 ++outcome.checksEnded;
                         });
        WriteChecks::instance().check(&w, {}, [released, &w, &outcome] {
            released.wait();
            return [&w, &outcome] {
                ++outcome.verdictsRun;
                emit w.deliverRequest(56, -23);
            };
        });
    };
    const struct
    {
        const char *name;
        bool closeDuringTheDrag;
        Outcome expected;
        testsupport::RequestCodes received; // what the server saw
    } roads[] = {
        {"open while its check ends", false, {1, 1}, {{56, -23}}},
        {"closed during a drag, its check ending before the drop", true, {0, 1}, {}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        Outcome outcome;
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        LoopWindow::Seen seen;
        const QPointer<LoopWindow> window = new LoopWindow(
            [&](LoopWindow &w) {
                heldCheck(w, outcome, released);
                auto *pane = new DragPane(&w);
                pane->setMinimumSize(40, 40);
                pane->show();
                EXPECT_TRUE(testsupport::dragFrom(*pane, QPoint(5, 5), [&] {
                    if (road.closeDuringTheDrag) {
                        EXPECT_TRUE(w.close());
                        EXPECT_TRUE(windowteardown::closed(&w));
                        EXPECT_TRUE(windowteardown::closed(pane));
                        emit w.deliverRequest(56, -46);
                    }
                    release.set_value();
                    EXPECT_TRUE(testsupport::waitUntil(
                        "the check to end", [&outcome] { return outcome.checksEnded == 1; }));
                }));
            },
            seen);
        application->connectAbstractViewWindow(window.data());
        window->show();
        peer->clearReceived();
        ASSERT_TRUE(testsupport::chooseFromMenu(window->command));
        EXPECT_TRUE(seen.returned);
        EXPECT_EQ(outcome.verdictsRun, road.expected.verdictsRun);
        EXPECT_EQ(outcome.checksEnded, road.expected.checksEnded);
        EXPECT_FALSE(WriteChecks::instance().pending(window.data()));
        if (road.closeDuringTheDrag) {
            EXPECT_TRUE(
                testsupport::waitUntil("the window to go", [&] { return window.isNull(); }));
        }
        // A request on its way by a slower road has arrived once what was set going has run.
        testsupport::settle();
        EXPECT_EQ(testsupport::receivedCodes(*peer), road.received);
        delete window.data();
    }
}

// A warning box over a widget of a window tells the code that goes on after it whether the window
// is still there for it: not once the window went, nor once its close was accepted while the box
// showed (it then only waits for its deletion). A read's failure that comes afterwards is said
// only over a window that stays.
TEST_F(WindowFramework, ABoxTellsWhetherItsWindowStaysForWhatFollows)
{
    using Answer = std::function<void(testsupport::ModalAnswerer &, QWidget *)>;
    const struct
    {
        const char *name;
        Answer inTheBox;
        bool stays;
    } rows[] = {
        {"the box answered",
         [](testsupport::ModalAnswerer &answerer, QWidget *) { answerer.answerMessageBox(); },
         true},
        {"the window closed in the box",
         [](testsupport::ModalAnswerer &answerer, QWidget *window) {
             answerer.answerByClosing(window);
         },
         false},
        {"the window deleted in the box",
         [](testsupport::ModalAnswerer &answerer, QWidget *window) {
             answerer.answerByDeleting(window);
         },
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ModalAnswerer answerer;
        const QPointer<ViewWindow> window = new ViewWindow;
        window->show();
        // A widget of the window, as a pane or a wizard's page is.
        auto *pane = new QWidget(window);
        row.inTheBox(answerer, window.data());
        EXPECT_EQ(showWarningBox(pane, QStringLiteral("Not saved.")), row.stays);
        if (window != nullptr) {
            // Without a session nothing is sent: the read fails at once.
            if (row.stays)
                answerer.answerMessageBox();
            ServerReads reads(pane);
            yvex::data::SelectFolderRequest request;
            yvex::data::SelectFolderReply reply;
            EXPECT_FALSE(reads.read(common::opcode::SelectFolder, request, reply));
            reads.tellFailure();
        }
        // The read's failure came in a box of its own over a window that stays; over one that
        // went, it would have come unanswered.
        if (row.stays) {
            ASSERT_EQ(answerer.messageBoxes().size(), 2u);
            EXPECT_EQ(answerer.messageBoxes()[1].text, "The list could not be read from the server.");
        }
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty()) << "a box over a window that went";
        if (!row.stays) {
            EXPECT_TRUE(
                testsupport::waitUntil("the window to go", [&window] { return window.isNull(); }));
        }
        delete window.data();
    }
}

TEST_F(WindowFramework, PanesGiveTheSelectedItemOnlyWhenItIsTheOnlyOne)
{
    QWidget window;
    AbstractMainPaneListWidget list(&window);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *first = new QListWidgetItem(QStringLiteral("a"), &list);
    auto *second = new QListWidgetItem(QStringLiteral("b"), &list);
    EXPECT_EQ(list.getSelectedListWidgetItem(), nullptr);
    first->setSelected(true);
    EXPECT_EQ(list.getSelectedListWidgetItem(), first);
    second->setSelected(true);
    EXPECT_EQ(list.getSelectedListWidgetItem(), nullptr);

    AbstractSidePaneTreeWidget tree(&window);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *root = new QTreeWidgetItem(&tree, QStringList{"root"});
    auto *child = new QTreeWidgetItem(root, QStringList{"child"});
    EXPECT_EQ(tree.getSelectedTreeWidgetItem(), nullptr);
    child->setSelected(true);
    EXPECT_EQ(tree.getSelectedTreeWidgetItem(), child);
    root->setSelected(true);
    EXPECT_EQ(tree.getSelectedTreeWidgetItem(), nullptr);
}

TEST_F(WindowFramework, ItemTypesNameTheRoleOfTheirRecord)
{
    using namespace itemtype;
    const std::pair<int, int> table[] = {{HomeFolderItemType, 257},
                                         {FolderItemType, 257},
                                         {FolderKeyItemType, 258},
                                         {DocumentItemType, 259},
                                         {DocumentKeyItemType, 260},
                                         {HomeGroupsItemType, 0},
                                         {GroupItemType, 261},
                                         {GroupKeyItemType, 262},
                                         {UserItemType, 263},
                                         {2010, 0},
                                         {2011, 0},
                                         {RootMessageFolderItemType, 266},
                                         {MessageFolderItemType, 266},
                                         {UserGroupItemType, 267},
                                         {0, 0}};
    for (const auto &[type, role] : table)
        EXPECT_EQ(recordRole(type), role) << type;

    // The "Home Groups" shortcut carries no record.
    QListWidgetItem homeGroups(QStringLiteral("Home Groups"), nullptr, HomeGroupsItemType);
    EXPECT_FALSE(homeGroups.data(FolderRecordRole).isValid());
}

// A name in an action's text or a dock's title shows as typed: no "&" eaten, none a shortcut;
// the dock's own title bar, which takes no shortcut marks, shows the name as it stands.
TEST_F(WindowFramework, NamesShowAsTypedInMenusAndDockTitles)
{
    for (const char *name : {"R&D plan", "Tom && Jerry", "&Start", "End&", "Plain", ""}) {
        SCOPED_TRACE(name);
        const QString typed = QString::fromUtf8(name);
        QAction action(menutext::asTyped(typed));
        EXPECT_EQ(testsupport::shownText(&action), typed);
        EXPECT_TRUE(QKeySequence::mnemonic(action.text()).isEmpty());
        QDockWidget dock;
        menutext::setDockTitle(dock, typed);
        EXPECT_EQ(dock.windowTitle(), typed);
        EXPECT_EQ(testsupport::shownText(dock.toggleViewAction()), typed);
        EXPECT_TRUE(QKeySequence::mnemonic(dock.toggleViewAction()->text()).isEmpty());
    }
}

} // namespace
