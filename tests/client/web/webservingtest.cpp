// The browser against real loopback web servers: an https server whose certificate the engine
// trusts through the NSS database of the test's private home, and a plain-http server that
// must never be asked. A guard on the engine's profile keeps every request on the loopback.

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTranslator>
#include <QWebEngineLoadingInfo>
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
#include "tests/support/qtprinters.h"
#include "tests/support/testpeer.h"
#include "tests/support/testwebpages.h"
#include "tests/support/topwindows.h"

// The web browser is linked in: the manager takes it instead of loading its module.
Q_IMPORT_PLUGIN(WebBrowserPlugin)

namespace {

using testsupport::WebHit;

std::string pngPicture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The result of a script on the page, waited for.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    testsupport::waitUntil("the result of a script", [&done] { return done; });
    return result;
}

class WebServingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
        peer = std::make_unique<testsupport::TestPeer>();
        pages = std::make_unique<testsupport::TestWebPages>(*peer);
        pages->trustInBrowser(); // before the first page of the process
        testsupport::LoopbackGuard::install(guard);
    }
    static void TearDownTestSuite()
    {
        testsupport::LoopbackGuard::uninstall();
        pages.reset();
        peer.reset();
        translator.reset();
    }
    void SetUp() override
    {
        pages->put("/home", "<title>Home</title><p>Home</p>");
        Settings settings;
        settings.remove(QStringLiteral("WebBrowser"));
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0);
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"), pages->secureUrl("/home"));
        pages->clearHits();
    }
    void TearDown() override
    {
        EXPECT_TRUE(guard.blocked().empty());
        for (const WebHit &hit : pages->hits())
            EXPECT_NE(hit.server, "http") << hit.path;
    }

    static std::vector<std::string> securePaths()
    {
        std::vector<std::string> paths;
        for (const WebHit &hit : pages->hits())
            if (hit.server == "https")
                paths.push_back(hit.path);
        return paths;
    }
    static bool servedSecurely(const std::string &path)
    {
        const std::vector<std::string> paths = securePaths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
    // Waits until the home page a new window starts on has loaded, so that its load cannot
    // overlap the test's own.
    static bool homeShown(WebBrowserView &view)
    {
        return testsupport::waitUntil(
                   "the home page's title", [&view] { return view.windowTitle() == "Home"; },
                   testsupport::webLoadMs) &&
               testsupport::waitUntil("the home page to be complete", [&view] {
                   return evaluate(view.page(), QStringLiteral("document.readyState")).toString() == "complete";
               });
    }
    // Starts what should load the address in the window's page; whether a load of that address
    // ended, and succeeded.
    static bool loads(WebBrowserView &view, const QString &url, const std::function<void()> &start)
    {
        std::optional<bool> succeeded;
        const QMetaObject::Connection watch = QObject::connect(
            view.page(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo &info) {
                if (info.url() == QUrl(url) && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                    succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
            });
        start();
        testsupport::waitUntil(
            "the end of the load", [&succeeded] { return succeeded.has_value(); },
            testsupport::webLoadMs);
        QObject::disconnect(watch);
        return succeeded.value_or(false);
    }
    // Loads an address through the window's setUrl (the address box, then go, in one call, so
    // that a late notice of an earlier load cannot replace the text); whether that load
    // succeeded.
    static bool go(WebBrowserView &view, const QString &url)
    {
        return loads(view, url, [&view, &url] { view.setUrl(QUrl(url)); });
    }

    static std::unique_ptr<QTranslator> translator;
    static std::unique_ptr<testsupport::TestPeer> peer;
    static std::unique_ptr<testsupport::TestWebPages> pages;
    static testsupport::LoopbackGuard guard;
};
std::unique_ptr<QTranslator> WebServingTest::translator;
std::unique_ptr<testsupport::TestPeer> WebServingTest::peer;
std::unique_ptr<testsupport::TestWebPages> WebServingTest::pages;
testsupport::LoopbackGuard WebServingTest::guard;

TEST_F(WebServingTest, ASecurePageShowsItsSecurePictureAndNeverAsksPlainHttp)
{
    pages->put("/picture.png", pngPicture(), "image/png");
    const QString plainPicture = pages->plainUrl("/picture.png");
    pages->put("/mixed", QStringLiteral("<title>Mixed</title><img id=\"plain\" src=\"%1\"><img id=\"secure\" src=\"%2\">")
                             .arg(plainPicture, pages->secureUrl("/picture.png"))
                             .toStdString());
    WebBrowserView view;
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(homeShown(view));
    QSignalSpy refused(view.page(), &WebEnginePage::requestUrlInvalidScheme);

    ASSERT_TRUE(go(view, pages->secureUrl("/mixed")));
    ASSERT_TRUE(testsupport::waitUntil(
        "the secure picture to be served", [] { return servedSecurely("/picture.png"); },
        testsupport::webLoadMs));
    EXPECT_TRUE(testsupport::waitUntil(
        "the mixed page's title", [&view] { return view.windowTitle() == "Mixed"; },
        testsupport::webLoadMs));
    EXPECT_EQ(evaluate(view.page(), QStringLiteral("document.getElementById('secure').naturalWidth")).toInt(), 4);
    EXPECT_EQ(evaluate(view.page(), QStringLiteral("document.getElementById('plain').naturalWidth")).toInt(), 0);
    // The refused picture is reported once, with its own address, and said in the status bar.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.at(0).at(0).toUrl(), QUrl(plainPicture));
    EXPECT_EQ(view.statusBar()->currentMessage(),
              QStringLiteral("Web page blocked: the web page %1 is not secure!").arg(plainPicture));
}

// Home, chosen from the View menu on another page, loads the home page: the server is asked for
// it again and the window shows it.
TEST_F(WebServingTest, HomeLoadsTheHomePage)
{
    pages->put("/elsewhere", "<title>Elsewhere</title><p>Elsewhere</p>");
    WebBrowserView view;
    ASSERT_TRUE(homeShown(view));
    ASSERT_TRUE(go(view, pages->secureUrl("/elsewhere")));
    ASSERT_TRUE(testsupport::waitUntil(
        "the other page's title", [&view] { return view.windowTitle() == "Elsewhere"; },
        testsupport::webLoadMs));
    QAction *home = nullptr;
    for (QAction *action : view.findChildren<QAction *>())
        if (action->text() == "Home")
            home = action;
    ASSERT_NE(home, nullptr);
    pages->clearHits();

    bool chosen = false;
    const bool loaded =
        loads(view, pages->secureUrl("/home"), [home, &chosen] { chosen = testsupport::chooseFromMenu(home); });
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(loaded) << "Home loaded no page";
    EXPECT_TRUE(servedSecurely("/home"));
    EXPECT_EQ(view.url(), QUrl(pages->secureUrl("/home")));
    EXPECT_EQ(view.page()->url(), QUrl(pages->secureUrl("/home")));
    EXPECT_TRUE(testsupport::waitUntil(
        "the home page's title", [&view] { return view.windowTitle() == "Home"; },
        testsupport::webLoadMs));
}

TEST_F(WebServingTest, AnUntrustedCertificateFailsTheLoad)
{
    WebBrowserView view;
    ASSERT_TRUE(homeShown(view));
    // The same page under a certificate of a CA that nothing trusts: the handshake fails, so the
    // server never even sees the request.
    EXPECT_FALSE(go(view, pages->untrustedUrl("/home")));
    for (const WebHit &hit : pages->hits())
        EXPECT_NE(hit.server, "untrusted");
    EXPECT_TRUE(go(view, pages->secureUrl("/home")));
}

TEST_F(WebServingTest, ANewTabLoadsInThePageAndOtherWindowsOpenNothing)
{
    pages->put("/opened", "<title>Opened</title>");
    pages->put("/popup", "<title>Popup</title>");
    WebBrowserView view;
    view.page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    ASSERT_TRUE(homeShown(view));

    // A dialog-like window opens nothing.
    evaluate(view.page(), QStringLiteral("window.open('%1', '_blank', 'popup,width=200,height=100'); 1")
                              .arg(pages->secureUrl("/popup")));
    // A window that the script opened would ask for its page within a few turns of the engine:
    // watch a bounded while for that request, or for the page moving.
    testsupport::comesWithin([&view] {
        return servedSecurely("/popup") || view.url() != QUrl(pages->secureUrl("/home"));
    });
    EXPECT_FALSE(servedSecurely("/popup"));
    EXPECT_EQ(view.url(), QUrl(pages->secureUrl("/home")));

    // A plain-http tab is refused and reported; the page stays. A load that the refusal let
    // through would have started by the time the refusal is seen (the page starts a load as it
    // is asked for one), so the page is read once every load it started has finished.
    QSignalSpy firstParty(view.page(), &WebEnginePage::firstPartyUrlInvalidScheme);
    QSignalSpy request(view.page(), &WebEnginePage::requestUrlInvalidScheme);
    QSignalSpy loadsStarted(view.page(), &QWebEnginePage::loadStarted);
    QSignalSpy loadsFinished(view.page(), &QWebEnginePage::loadFinished);
    evaluate(view.page(), QStringLiteral("window.open('%1'); 1").arg(pages->plainUrl("/never")));
    EXPECT_TRUE(testsupport::waitUntil(
        "the plain-http tab's refusal", [&] { return !firstParty.isEmpty() || !request.isEmpty(); },
        testsupport::webLoadMs));
    evaluate(view.page(), QStringLiteral("1")); // the engine's notices sent before this have come
    EXPECT_TRUE(testsupport::waitUntil(
        "the loads started to finish", [&] { return loadsFinished.size() >= loadsStarted.size(); },
        testsupport::webLoadMs));
    EXPECT_TRUE(view.statusBar()->currentMessage().contains(QStringLiteral("is not secure!")));
    EXPECT_EQ(view.url(), QUrl(pages->secureUrl("/home")));
    EXPECT_EQ(view.windowTitle(), "Home");

    // A secure tab loads in this page.
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);
    evaluate(view.page(), QStringLiteral("window.open('%1'); 1").arg(pages->secureUrl("/opened")));
    ASSERT_TRUE(testsupport::waitUntil(
        "the secure tab to be served", [] { return servedSecurely("/opened"); },
        testsupport::webLoadMs));
    EXPECT_TRUE(testsupport::waitUntil(
        "the secure tab's title", [&view] { return view.windowTitle() == "Opened"; },
        testsupport::webLoadMs));
    EXPECT_EQ(view.url(), QUrl(pages->secureUrl("/opened")));
}

TEST_F(WebServingTest, AnAttachedPageOpensABrowserAndAgainRaisesIt)
{
    pages->put("/attached", "<title>Attached</title>");
    auto application = std::make_unique<ApplicationComponent>();
    QPointer<AbstractViewWindow> sender = new AbstractViewWindow;
    application->connectAbstractViewWindow(sender.data());
    const auto browsers = testsupport::topLevelWindows<WebBrowserView>;
    // The document editor's Load asks for the address with -9.
    emit sender->deliverRequest(-9, 1, pages->secureUrl("/attached").toStdString());
    ASSERT_EQ(browsers().size(), 1u);
    QPointer<WebBrowserView> browser = browsers().front();
    EXPECT_TRUE(testsupport::waitUntil(
        "the attached page's title",
        [&browser] { return !browser.isNull() && browser->windowTitle() == "Attached"; },
        testsupport::webLoadMs));
    EXPECT_TRUE(servedSecurely("/attached"));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil("the other window to be active", [&other] {
        return QApplication::activeWindow() == &other;
    }));
    emit sender->deliverRequest(-9, 1, pages->secureUrl("/attached").toStdString());
    EXPECT_EQ(browsers().size(), 1u);
    EXPECT_TRUE(testsupport::waitUntil("the browser to be active again", [&browser] {
        return QApplication::activeWindow() == browser.data();
    }));
    delete browser.data();
    delete sender.data();
}

} // namespace
