// Every window's actions as the user meets them, held against a record of the program
// (tests/client/windowactions.txt): the menus of the menu bar in order with their submenus and
// separators, each tool bar, each pane's own action list, then the actions of the window that
// are in none of these. An action is recorded with its text, the compiled-in picture its icon
// shows, its status and tool tips, shortcut, whether it is checkable and checked, enabled and
// visible, whether menus show its icon, its object name and its parent. The windows are made with
// the English catalogue installed and a user logged on to the loopback test server, as a user
// opens them.
//
// On a difference the test writes what it found to windowactions.txt in its private home (the
// line it names is the first that differs); a change to a window's actions that is meant updates
// the record from that file.
//
// Each action also does its work once when triggered: every window's About opens one box, and the
// editor windows' actions that a base class, the editor template and the window itself could each
// wire open one question or dialog, over the pane the focus chose.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textreader.h"
#include "library/services/settings.h"
#include "tests/support/loopbackguard.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/programwindows.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/trials.h"

namespace {

constexpr int homeFolder = 10;
constexpr int messageFolder = 200;
constexpr int iconSide = 32;

QByteArray pictureOf(const QIcon &icon)
{
    const QImage image =
        icon.pixmap(iconSide, iconSide).toImage().convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()),
                                static_cast<int>(image.sizeInBytes())),
        QCryptographicHash::Sha256);
}

// The compiled-in icons by the picture they show: an icon is recorded by the names of the files
// that show its picture, so the record tells which picture an action shows however it was made.
QHash<QByteArray, QStringList> iconNames()
{
    QHash<QByteArray, QStringList> names;
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        names[pictureOf(QIcon(path))] << path.mid(QStringLiteral(":/icons/").size());
    }
    for (QStringList &list : names)
        list.sort();
    return names;
}

QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Writes a window's actions, one line each, indented by where they are.
class ActionRecord
{
public:
    ActionRecord(QMainWindow &window, const QHash<QByteArray, QStringList> &icons)
        : m_window(window), m_icons(icons)
    {
    }

    QStringList lines() const { return m_lines; }

    void recordWindow()
    {
        for (QAction *menu : m_window.menuBar()->actions()) {
            m_seen.insert(menu);
            add(0, QStringLiteral("menu bar entry %1 visible=%2")
                       .arg(quoted(menu->text()), flag(menu->isVisible())));
            if (menu->menu() != nullptr)
                recordEntries(1, menu->menu()->actions());
        }
        QList<QToolBar *> toolBars = m_window.findChildren<QToolBar *>();
        std::sort(toolBars.begin(), toolBars.end(), [](const QToolBar *a, const QToolBar *b) {
            return a->windowTitle() < b->windowTitle();
        });
        for (QToolBar *toolBar : toolBars) {
            add(0, QStringLiteral("tool bar %1 name=%2 hidden=%3")
                       .arg(quoted(toolBar->windowTitle()), toolBar->objectName(),
                            flag(toolBar->isHidden())));
            recordEntries(1, toolBar->actions());
        }
        QList<QWidget *> widgets = m_window.findChildren<QWidget *>();
        std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) {
            return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
        });
        for (QWidget *widget : widgets) {
            // A tool bar's buttons hold the tool bar's actions.
            const bool toolBarButton = qobject_cast<QToolButton *>(widget) != nullptr &&
                                       qobject_cast<QToolBar *>(widget->parent()) != nullptr;
            if (qobject_cast<QMenu *>(widget) != nullptr || qobject_cast<QToolBar *>(widget) != nullptr ||
                qobject_cast<QMenuBar *>(widget) != nullptr || toolBarButton || widget->actions().isEmpty())
                continue;
            add(0, QStringLiteral("actions of %1 %2 menu policy=%3")
                       .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                       .arg(static_cast<int>(widget->contextMenuPolicy())));
            recordEntries(1, widget->actions());
        }
        QStringList unplaced;
        for (QAction *action : m_window.findChildren<QAction *>()) {
            if (m_seen.contains(action) || action->isSeparator() || isIconChoice(action))
                continue;
            unplaced << describe(action);
        }
        unplaced.sort();
        add(0, QStringLiteral("in no menu, tool bar or pane"));
        for (const QString &line : unplaced)
            add(1, line);
    }

private:
    static QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

    // The icon set's entries of an editor's icon tool bar: a list of files, not actions of the
    // window.
    static bool isIconChoice(const QAction *action)
    {
        const auto *menu = qobject_cast<QMenu *>(action->parent());
        return menu != nullptr && qobject_cast<QToolButton *>(menu->parent()) != nullptr;
    }

    void add(int depth, const QString &line) { m_lines << QString(depth * 2, QLatin1Char(' ')) + line; }

    void recordEntries(int depth, const QList<QAction *> &actions)
    {
        for (QAction *action : actions) {
            m_seen.insert(action);
            if (action->isSeparator()) {
                add(depth, QStringLiteral("---"));
            } else if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                const QWidget *widget = widgetAction->defaultWidget();
                add(depth, QStringLiteral("[widget %1 %2]")
                               .arg(QLatin1String(widget->metaObject()->className()),
                                    widget->objectName()));
            } else if (action->text().isEmpty() && qobject_cast<QToolBar *>(action->parent())) {
                add(depth, QStringLiteral("[widget]"));
            } else if (action->menu() != nullptr) {
                add(depth, QStringLiteral("submenu %1 visible=%2 enabled=%3")
                               .arg(quoted(action->text()), flag(action->isVisible()),
                                    flag(action->isEnabled())));
                recordEntries(depth + 1, action->menu()->actions());
            } else {
                add(depth, describe(action));
            }
        }
    }

    QString iconName(const QIcon &icon) const
    {
        if (icon.isNull())
            return QStringLiteral("-");
        const QByteArray picture = pictureOf(icon);
        return m_icons.contains(picture) ? m_icons.value(picture).join(QLatin1Char('|'))
                                         : QStringLiteral("unknown:") + QString::fromLatin1(picture.toHex().left(12));
    }

    // Whether menus show the icon: as set on the action, or as the application decides.
    static QString menuIcon(const QAction *action)
    {
        QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
        const bool unlessForbidden = action->isIconVisibleInMenu();
        QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, true);
        const bool whenForbidden = action->isIconVisibleInMenu();
        QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
        if (unlessForbidden != whenForbidden)
            return QStringLiteral("default");
        return unlessForbidden ? QStringLiteral("shown") : QStringLiteral("hidden");
    }

    QString parentOf(const QAction *action) const
    {
        const QObject *parent = action->parent();
        if (parent == &m_window)
            return QStringLiteral("window");
        if (const auto *menu = qobject_cast<const QMenu *>(parent))
            return QStringLiteral("menu ") + quoted(menu->title());
        if (const auto *toolBar = qobject_cast<const QToolBar *>(parent))
            return QStringLiteral("tool bar ") + quoted(toolBar->windowTitle());
        if (const auto *group = qobject_cast<const QActionGroup *>(parent))
            return QStringLiteral("group of ") + quoted(group->actions().value(0)->text());
        if (parent == nullptr)
            return QStringLiteral("none");
        return QLatin1String(parent->metaObject()->className()) + QLatin1Char(' ') + parent->objectName();
    }

    QString describe(const QAction *action) const
    {
        QString line = QStringLiteral("%1 icon=%2 status=%3 tip=%4 shortcut=%5")
                           .arg(quoted(action->text()), iconName(action->icon()),
                                quoted(action->statusTip()), quoted(action->toolTip()),
                                quoted(action->shortcut().toString(QKeySequence::PortableText)));
        line += QStringLiteral(" checkable=%1 checked=%2 enabled=%3 visible=%4 menu-icon=%5")
                    .arg(flag(action->isCheckable()), flag(action->isChecked()),
                         flag(action->isEnabled()), flag(action->isVisible()), menuIcon(action));
        line += QStringLiteral(" name=%1 parent=%2").arg(quoted(action->objectName()), parentOf(action));
        if (action->font().bold())
            line += QStringLiteral(" bold");
        if (action->data().isValid())
            line += QStringLiteral(" data=") + action->data().toString();
        return line;
    }

    QMainWindow &m_window;
    const QHash<QByteArray, QStringList> &m_icons;
    QStringList m_lines;
    QSet<const QAction *> m_seen;
};

QStringList readRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeRecord(const QString &path, const QStringList &lines)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

class WindowActionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        testsupport::LoopbackGuard::install(guard);
        server = std::make_unique<testsupport::SignedInPeer>(std::vector<testsupport::PeerUser>{
            {"ada", "secret", "",
             QJsonObject{{"user_first_name", "Ada"},
                         {"user_last_name", "Lovelace"},
                         {"user_folder_id", homeFolder},
                         {"user_message_folder_id", messageFolder}}}});
        ASSERT_TRUE(server->signedIn());
        // The browser's home page stays on the loopback.
        Settings settings;
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"),
                          QStringLiteral("https://127.0.0.1:9/home"));
    }
    static void TearDownTestSuite()
    {
        server.reset();
        testsupport::LoopbackGuard::uninstall();
    }

    static testsupport::LoopbackGuard guard;
    static std::unique_ptr<testsupport::SignedInPeer> server;
};
testsupport::LoopbackGuard WindowActionsTest::guard;
std::unique_ptr<testsupport::SignedInPeer> WindowActionsTest::server;

TEST_F(WindowActionsTest, EveryWindowKeepsItsActions)
{
    const QHash<QByteArray, QStringList> icons = iconNames();
    ASSERT_GT(icons.size(), 100);
    testsupport::ModalAnswerer answerer;
    QStringList found;
    for (const testsupport::ProgramWindow &program :
         testsupport::programWindows(server->userId(0), homeFolder, messageFolder)) {
        const QPointer<QMainWindow> window = program.make();
        ASSERT_NE(window, nullptr);
        ActionRecord record(*window, icons);
        record.recordWindow();
        found << QStringLiteral("== ") + QLatin1String(program.name) << record.lines();
        delete window.data();
    }
    EXPECT_TRUE(answerer.unexpected().empty());
    EXPECT_TRUE(guard.blocked().empty());

    const QString recordPath =
        qEnvironmentVariable("DORVANEL_SOURCE_DIR") + QStringLiteral("/tests/client/windowactions.txt");
    const QStringList expected = readRecord(recordPath);
    if (found == expected)
        return;
    const QString foundPath = QDir::home().filePath(QStringLiteral("windowactions.txt"));
    writeRecord(foundPath, found);
    qsizetype line = 0;
    while (line < found.size() && line < expected.size() && found.at(line) == expected.at(line))
        ++line;
    ADD_FAILURE() << "The windows' actions differ from " << recordPath.toStdString() << " at line "
                  << line + 1 << ":\n  expected: " << expected.value(line).toStdString()
                  << "\n  found:    " << found.value(line).toStdString() << "\nAll found: "
                  << foundPath.toStdString();
}

// What the modal widgets an action opened were: the class of each and, for a dialog over a text
// pane, the pane it searches. A second widget for one triggering means the action was wired
// twice.
struct Opened
{
    std::vector<std::string> widgets;

    // An answer that records the widget and closes it as Cancel or Escape would.
    testsupport::ModalAnswerer::Answer answer()
    {
        return [this](QWidget *modal) {
            std::string name = modal->metaObject()->className();
            if (qobject_cast<SearchDialog *>(modal) != nullptr && modal->parentWidget() != nullptr)
                name +=
                    std::string(" over the ") + modal->parentWidget()->metaObject()->className();
            widgets.push_back(name);
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                ASSERT_NE(box->button(QMessageBox::Cancel), nullptr) << name;
                box->button(QMessageBox::Cancel)->click();
            } else
                static_cast<QDialog *>(modal)->reject();
        };
    }
};

// The About action of every window opens one box.
TEST_F(WindowActionsTest, EveryWindowsAboutOpensOneBox)
{
    for (const testsupport::ProgramWindow &program :
         testsupport::programWindows(server->userId(0), homeFolder, messageFolder)) {
        SCOPED_TRACE(program.name);
        const QPointer<QMainWindow> window = program.make();
        ASSERT_NE(window, nullptr);
        QAction *about = nullptr;
        for (QAction *action : window->findChildren<QAction *>())
            if (action->text() == QLatin1String("About Dorvanel..."))
                about = action;
        ASSERT_NE(about, nullptr);
        testsupport::ModalAnswerer answerer;
        Opened opened;
        answerer.answer(opened.answer(), QStringLiteral("the About box"));
        answerer.answer(opened.answer(), QStringLiteral("a second About box"));
        about->trigger();
        answerer.dropPending();
        EXPECT_EQ(opened.widgets, std::vector<std::string>{"TextDialog"});
        EXPECT_TRUE(answerer.unexpected().empty());
        delete window.data();
    }
    EXPECT_TRUE(guard.blocked().empty());
}

// The editor windows' actions that their base, their template and the window itself could each
// wire: one triggering does the action's work once, in the pane the focus chose.
TEST_F(WindowActionsTest, TheEditorWindowsDoEachActionOnce)
{
    using Window = AbstractTextEditorView;
    const auto documentEditor = [] {
        yvex::data::Document document;
        document.set_document_id(70);
        document.set_document_name("Report");
        document.set_document_folder_id(homeFolder);
        document.set_document_user_id(server->userId(0));
        document.set_document_body("<p>Text</p>");
        document.mutable_document_security_descriptor()->set_permissions(0xFFF);
        return static_cast<Window *>(new DocumentEditorView(document));
    };
    const auto messageEditor = [] {
        yvex::data::Message message;
        message.set_message_id(500);
        message.set_message_user_id(server->userId(0));
        message.set_message_folder_id(messageFolder);
        message.set_message_subject("Plan");
        message.set_message_body("<p>Draft</p>");
        return static_cast<Window *>(new MessageEditorView(message));
    };
    const auto type = [](Window &window) {
        TextEditor *pane = window.findChild<TextEditor *>();
        pane->moveCursor(QTextCursor::End);
        pane->insertPlainText(QStringLiteral(" typed"));
    };
    const auto inEditor = [](Window &window) {
        if (auto *editor = qobject_cast<MessageEditorView *>(&window))
            editor->focusInTextEditor();
    };
    const auto inChain = [](Window &window) {
        auto *editor = qobject_cast<MessageEditorView *>(&window);
        editor->pane()->setPlainText(QStringLiteral("Earlier message"));
        editor->focusInMessageReader();
        editor->copyCheckBox()->setChecked(true);
    };
    const auto chainSelectedAlone = [](Window &window) {
        auto &editor = static_cast<MessageEditorView &>(window);
        EXPECT_EQ(editor.pane()->textCursor().selectedText(), "Earlier message");
        EXPECT_FALSE(editor.editor()->textCursor().hasSelection());
    };
    const struct
    {
        const char *name;
        std::function<Window *()> make;
        std::function<void(Window &)> prepare;
        QAction *(Window::*action)() const;
        const char *opened; // the one widget the action opens, if any
        std::function<void(Window &)> check = nullptr;
    } rows[] = {
        {"document editor: Close over modified text", documentEditor, type, &Window::closeAction,
         "QMessageBox"},
        {"message editor: Close over modified text", messageEditor, type, &Window::closeAction,
         "QMessageBox"},
        {"document editor: Find", documentEditor, inEditor, &Window::findAction,
         "FindDialog over the DocumentEditor"},
        {"message editor: Find in the editor", messageEditor, inEditor, &Window::findAction,
         "FindDialog over the MessageEditor"},
        {"message editor: Replace in the editor", messageEditor, inEditor, &Window::replaceAction,
         "ReplaceDialog over the MessageEditor"},
        {"message editor: Find in the chain pane", messageEditor, inChain, &Window::findAction,
         "FindDialog over the TextReader"},
        {"message editor: Select All in the chain pane", messageEditor, inChain,
         &Window::selectAllAction, nullptr, chainSelectedAlone},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QPointer<Window> window = row.make();
        window->show();
        // Its text shown, as a user sees it before acting.
        ASSERT_TRUE(testsupport::trialsDecided());
        row.prepare(*window);
        TextEditor *editor = window->findChild<TextEditor *>();
        const QString text = editor->toPlainText();

        testsupport::ModalAnswerer answerer;
        Opened opened;
        answerer.answer(opened.answer(), QStringLiteral("the action's dialog"));
        answerer.answer(opened.answer(), QStringLiteral("the action's dialog again"));
        (window->*row.action)()->trigger();
        answerer.dropPending();
        std::vector<std::string> expected;
        if (row.opened != nullptr)
            expected.emplace_back(row.opened);
        EXPECT_EQ(opened.widgets, expected);
        EXPECT_TRUE(answerer.unexpected().empty());
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(editor->toPlainText(), text);
        if (row.check)
            row.check(*window);
        editor->document()->setModified(false);
        delete window.data();
    }
    EXPECT_TRUE(guard.blocked().empty());
}

} // namespace
