// The web browser window and its manager on the real engine, offscreen. No test reaches beyond
// the loopback: the home page is a loopback address, and a guard on the engine's profile blocks,
// and reports, any request for another host.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtPlugin>

#include <gtest/gtest.h>

#include "client/applicationcomponent.h"
#include "client/web/webbrowserview.h"
#include "client/web/webenginepage.h"
#include "library/services/settings.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/itemclicks.h"
#include "tests/support/loopbackguard.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/topwindows.h"

// The web browser is linked in: the manager takes it instead of loading its module.
Q_IMPORT_PLUGIN(WebBrowserPlugin)

namespace {

using View = WebBrowserView;

const QString home = QStringLiteral("https://127.0.0.1:9/home");

class WebBrowserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
        testsupport::LoopbackGuard::install(guard);
    }
    static void TearDownTestSuite()
    {
        testsupport::LoopbackGuard::uninstall();
        translator.reset();
    }
    void SetUp() override
    {
        Settings settings;
        settings.remove(QStringLiteral("WebBrowser"));
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"), home);
        application = std::make_unique<ApplicationComponent>();
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(guard.blocked().empty());
    }
    static std::vector<View *> browsers() { return testsupport::topLevelWindows<View>(); }

    static std::unique_ptr<QTranslator> translator;
    static testsupport::LoopbackGuard guard;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
};
std::unique_ptr<QTranslator> WebBrowserTest::translator;
testsupport::LoopbackGuard WebBrowserTest::guard;

TEST_F(WebBrowserTest, TheManagerOpensRaisesAndSpreadsTheOptions)
{
    emit sender->deliverRequest(-32, 1, std::string());
    ASSERT_EQ(browsers().size(), 1u);
    View *first = browsers().front();
    EXPECT_EQ(first->windowTitle(), "Web Browser");
    EXPECT_EQ(first->url(), QUrl(home)); // a new window starts on the home page
    // -9 with the address shown raises that window; with a trailing slash it opens another.
    emit sender->deliverRequest(-9, 1, home.toStdString());
    EXPECT_EQ(browsers().size(), 1u);
    emit sender->deliverRequest(-9, 1, (home + QStringLiteral("/")).toStdString());
    ASSERT_EQ(browsers().size(), 2u);
    // -63 becomes -64: every window takes the script settings, and keeps its zoom.
    for (View *view : browsers())
        view->page()->setZoomFactor(1.5);
    Settings().setValue(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToRun"), false);
    Settings().setValue(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToReadWriteToClipboard"), true);
    emit sender->deliverRequest(-63, 1, std::string());
    for (View *view : browsers()) {
        QWebEngineSettings *attributes = view->page()->settings();
        EXPECT_FALSE(attributes->testAttribute(QWebEngineSettings::JavascriptEnabled));
        EXPECT_TRUE(attributes->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        EXPECT_TRUE(attributes->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
        EXPECT_DOUBLE_EQ(view->page()->zoomFactor(), 1.5);
    }
}

// A window closed (by a log-off or a reply, while the user chose Options from its menu) or deleted
// while its Options dialog runs: the dialog goes with the window, nothing is saved from it and no
// window is told; a window closed so goes only after its menu returned. Options saved from a window
// that stays reach every window.
TEST_F(WebBrowserTest, AWindowGoneDuringItsOptionsDialogSpreadsNothing)
{
    emit sender->deliverRequest(-32, 1, std::string());
    ASSERT_EQ(browsers().size(), 1u);
    const QPointer<View> staying = browsers()[0];
    const auto scripts = [](View *view) {
        return view->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
    };
    ASSERT_TRUE(scripts(staying));
    Settings().setValue(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToRun"), false);
    testsupport::ModalAnswerer answerer;
    const struct
    {
        const char *name;
        bool deleted;
    } roads[] = {{"closed, the dialog chosen from its menu", false}, {"deleted", true}};
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        emit sender->deliverRequest(-32, 1, std::string());
        ASSERT_EQ(browsers().size(), 2u);
        QPointer<View> closing = browsers()[0] == staying ? browsers()[1] : browsers()[0];
        if (road.deleted) {
            answerer.answer([&closing](QWidget *) { delete closing.data(); },
                            QStringLiteral("the options"));
            closing->options();
            EXPECT_TRUE(closing.isNull());
        } else {
            // Closed, the window waits for the menu to return; a new tab's address handed over
            // to its page meanwhile is not loaded.
            answerer.answer(
                [&closing](QWidget *) {
                    closing->close();
                    ASSERT_FALSE(closing.isNull());
                    const QUrl tab(QStringLiteral("https://127.0.0.1:9/tab"));
                    closing->page()->urlChangedWebBrowserTab(tab);
                    EXPECT_NE(closing->page()->url().toString(), tab.toString());
                    EXPECT_NE(closing->page()->requestedUrl().toString(), tab.toString());
                },
                QStringLiteral("the options"));
            ASSERT_TRUE(testsupport::chooseFromMenu(closing->optionsAction()));
            ASSERT_FALSE(closing.isNull()) << "deleted under the menu's activation";
            EXPECT_FALSE(closing->isVisible());
            EXPECT_TRUE(testsupport::waitUntil("the window to go",
                                               [&closing] { return closing.isNull(); }));
        }
        EXPECT_EQ(answerer.pending(), 0u);
        ASSERT_FALSE(staying.isNull());
        EXPECT_TRUE(scripts(staying));
    }
    answerer.answer([](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
    staying->options();
    EXPECT_FALSE(scripts(staying));
    EXPECT_TRUE(answerer.unexpected().empty());
}

TEST_F(WebBrowserTest, GoRewritesToHttpsAndRefusesWhatItCannot)
{
    View view;
    QComboBox *box = view.urlComboBox();
    for (const char *typed : {"http://127.0.0.1:9/page", "ftp://127.0.0.1:9/page"}) {
        SCOPED_TRACE(typed);
        box->setEditText(QString::fromLatin1(typed));
        emit box->lineEdit()->returnPressed();
        EXPECT_EQ(box->currentText(), "https://127.0.0.1:9/page");
        EXPECT_EQ(view.page()->url(), QUrl(QStringLiteral("https://127.0.0.1:9/page")));
    }
    const QUrl before = view.page()->url();
    box->setEditText(QStringLiteral("https://127.0.0.1:99999/x"));
    view.go();
    EXPECT_EQ(view.statusBar()->currentMessage(),
              "Web page blocked: the web page https://127.0.0.1:99999/x is invalid.");
    EXPECT_EQ(view.page()->url(), before);
    // A refused picture of a page is said with its own address.
    view.page()->setHtml(QStringLiteral("<img src=\"http://127.0.0.1:9/picture.png\">"),
                         QUrl(QStringLiteral("https://127.0.0.1/")));
    EXPECT_TRUE(testsupport::waitUntil(
        "the refused picture in the status bar",
        [&view] { return view.statusBar()->currentMessage().contains("picture.png"); },
        testsupport::webLoadMs));
    EXPECT_EQ(view.statusBar()->currentMessage(),
              "Web page blocked: the web page http://127.0.0.1:9/picture.png is not secure!");
    // An address that the page's filter refuses as invalid is said as typed too: rewritten to
    // https, "javascript:alert(1)" has no host, so the engine's address for it does not parse.
    box->setEditText(QStringLiteral("javascript:alert(1)"));
    view.go();
    EXPECT_TRUE(testsupport::waitUntil("the refused address in the status bar", [&view] {
        return view.statusBar()->currentMessage() ==
               "Web page blocked: the web page javascript:alert(1) is invalid.";
    })) << view.statusBar()->currentMessage().toStdString();
}

TEST_F(WebBrowserTest, HistoryCaptionIconAndTheAddressButton)
{
    View view;
    QComboBox *box = view.urlComboBox();
    const QUrl a(QStringLiteral("https://127.0.0.1/a")), b(QStringLiteral("https://127.0.0.1/b"));
    for (const QUrl &url : {a, b, a, QUrl(QStringLiteral("http://127.0.0.1/insecure"))})
        view.urlChanged(url);
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        if (box->itemText(index) != home) // the home page the window started on
            items << box->itemText(index);
    EXPECT_EQ(items, (QStringList{b.toString(), a.toString()}));
    // The caption follows the page title; a null icon shows the compass.
    view.titleChanged(QStringLiteral("Test page"));
    EXPECT_EQ(view.windowTitle(), "Test page");
    view.titleChanged(QString());
    EXPECT_EQ(view.windowTitle(), "Web Browser");
    view.iconChanged(QIcon());
    EXPECT_EQ(view.windowIcon().pixmap(32).toImage(),
              QIcon(QStringLiteral(":icons/32x32/compass.png")).pixmap(32).toImage());
    // The button copies a secure address only.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    box->setEditText(QStringLiteral("http://127.0.0.1/x"));
    view.copyLinkToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    box->setEditText(a.toString());
    view.copyLinkToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), a.toString());
}

TEST_F(WebBrowserTest, ZoomMenusStepsAndReset)
{
    Settings().setValue(QStringLiteral("WebBrowser/Options/ZoomFactor"), 2.0F);
    View view;
    EXPECT_DOUBLE_EQ(view.page()->zoomFactor(), 2.0);
    const QList<QAction *> groups = view.zoomMenu()->actions();
    ASSERT_EQ(groups.size(), 5);
    int count = 0;
    int bold = 0;
    QAction *oneFifty = nullptr;
    for (QAction *group : groups)
        ASSERT_NE(group->menu(), nullptr) << group->text().toStdString();
    for (QAction *group : groups)
        for (QAction *action : group->menu()->actions()) {
            ++count;
            const int percent = qRound(action->data().toFloat() * 100);
            EXPECT_EQ(action->font().bold(), percent % 25 == 0) << percent;
            bold += action->font().bold() ? 1 : 0;
            if (percent == 150)
                oneFifty = action;
        }
    EXPECT_EQ(count, 57);
    EXPECT_EQ(bold, 19);
    ASSERT_NE(oneFifty, nullptr);
    oneFifty->trigger();
    EXPECT_NEAR(view.page()->zoomFactor(), 1.5, 1e-6);
    view.resetAction()->trigger();
    EXPECT_DOUBLE_EQ(view.page()->zoomFactor(), 1.0);

    // A step in or out from a factor: one tenth more or less, none past the ends.
    const struct
    {
        const char *name;
        QAction *action;
        double from;
        double to;
    } steps[] = {
        {"Zoom In from 100%", view.zoomInAction(), 1.0, 1.1},
        {"Zoom In from 250%", view.zoomInAction(), 2.5, 2.6},
        {"Zoom In at the highest factor", view.zoomInAction(), 4.9, 4.9},
        {"Zoom Out from 100%", view.zoomOutAction(), 1.0, 0.9},
        {"Zoom Out from 200%", view.zoomOutAction(), 2.0, 1.9},
        {"Zoom Out from 50%", view.zoomOutAction(), 0.5, 0.4},
        {"Zoom Out at the lowest factor", view.zoomOutAction(), 0.35, 0.35},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        view.page()->setZoomFactor(step.from);
        step.action->trigger();
        EXPECT_NEAR(view.page()->zoomFactor(), step.to, 1e-6);
    }
}

} // namespace
