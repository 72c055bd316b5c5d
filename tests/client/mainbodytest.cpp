// The program's main body, run in this process as the program runs it: it starts offscreen, loads
// what it needs from the compiled-in files, runs its event loop with the component bus in place,
// and returns 0 when the loop is quit, having written back its settings and removed its files.
//
// The loop is quit from a routine that Qt runs when the application object is made
// (qAddPreRoutine): it queues a look at the running program and then the quit, so the program
// needs no option or hook of its own.

#include "client/mainbody.h"

#include <csignal>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaType>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>

#include "client/abstractapplication.h"
#include "client/applicationcomponent.h"
#include "client/clockcomponent.h"
#include "library/services/settings.h"
#include "library/services/spellchecker.h"
#include "library/services/timezonedatabase.h"
#include "library/network/tlscontext.h"
#include "tests/support/topwindows.h"

namespace {

// What the running program looked like.
struct Running
{
    bool seen = false;
    bool abstractApplication = false;
    QString platform;
    QString name, version, organization, domain;
    QString translatedOk;
    bool licence = false;
    bool windowIcon = false;
    bool newYork = false;
    bool spells = false;
    QStringList metaTypes;
    bool applicationComponent = false;
    bool clockRunning = false;
    bool sigpipeIgnored = false;
    bool shareOpenGLContexts = false;
    bool tlsPreparedWithoutAnExchange = false;
    QStringList temporaryFiles;
};

Running running;

// How the windows left open at exit went: each window that belongs to a widget must go with that
// widget, never on its own before it (the widget's destructor may still reach it).
struct LeftAtExit
{
    int owners = 0;
    int ownersGone = 0;
    int childWindowsGone = 0;
    int childWindowsGoneFirst = 0;
};

LeftAtExit leftAtExit;

// A window with a tool bar that holds a font box (the editor's), whose list has been shown, so
// that the box owns a popup window; and one window of its own that belongs to it, which its
// destructor reaches, as the font box's does through its popup.
class WindowLeftAtExit final : public QWidget
{
public:
    WindowLeftAtExit()
    {
        auto *toolBar = new QToolBar(this);
        auto *fonts = new QFontComboBox;
        toolBar->addWidget(fonts);
        m_childWindow = new QWidget(this, Qt::Tool);
        // Outside the window: the child goes in QWidget's destructor, after this class's.
        QObject::connect(m_childWindow, &QObject::destroyed, [going = m_going] {
            ++leftAtExit.childWindowsGone;
            if (!*going)
                ++leftAtExit.childWindowsGoneFirst;
        });
        show();
        m_childWindow->show();
        fonts->showPopup();
        fonts->hidePopup();
        ++leftAtExit.owners;
    }
    ~WindowLeftAtExit() override
    {
        *m_going = true;
        ++leftAtExit.ownersGone;
        if (m_childWindow != nullptr)
            m_childWindow->setWindowTitle(QStringLiteral("going with its owner"));
    }

private:
    // Raw, as a widget keeps the popup it owns: it must not have gone before this window.
    QWidget *m_childWindow = nullptr;
    const std::shared_ptr<bool> m_going = std::make_shared<bool>(false);
};

// Windows still open when the loop ends, as a closed window that waits for a drag's return is:
// the top-level list comes in no fixed order, so several make sure that some child window comes
// before its owner.
void leaveWindowsAtExit()
{
    for (int window = 0; window < 12; ++window)
        new WindowLeftAtExit;
}

QStringList temporaryFiles()
{
    return QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden);
}

void lookAtTheRunningProgram()
{
    running.seen = true;
    running.abstractApplication = qobject_cast<AbstractApplication *>(qApp) != nullptr;
    running.platform = QGuiApplication::platformName();
    running.name = QCoreApplication::applicationName();
    running.version = QCoreApplication::applicationVersion();
    running.organization = QCoreApplication::organizationName();
    running.domain = QCoreApplication::organizationDomain();
    running.translatedOk = QCoreApplication::translate("Linguist", "Ok");
    running.licence = QFile(":resources/license.txt").size() > 0;
    running.windowIcon = !QGuiApplication::windowIcon().isNull();
    running.newYork = static_cast<bool>(
        TimeZoneDatabase::instance()->database().time_zone_from_region("America/New_York"));
    Hunspell *hunspell = SpellChecker::instance()->getHunspell();
    running.spells = hunspell != nullptr && hunspell->spell(std::string("necessary")) &&
                     !hunspell->spell(std::string("neccessary"));
    for (const char *name :
         {"yvex::data::User", "yvex::data::Folder", "yvex::data::Document", "yvex::data::GroupKey",
          "yvex::data::FolderKey", "yvex::data::DocumentKey", "yvex::data::SecurityDescriptor",
          "yvex::data::Message", "yvex::data::MessageFolder"})
        if (QMetaType::fromName(name).isValid())
            running.metaTypes << name;
    const auto *application = qApp->findChild<ApplicationComponent *>();
    running.applicationComponent = application != nullptr && application->parent() == qApp;
    if (application != nullptr) {
        const auto *timer = application->clockComponent()->findChild<QTimer *>();
        running.clockRunning = timer != nullptr && timer->isActive();
    }
    struct sigaction action = {};
    running.sigpipeIgnored =
        sigaction(SIGPIPE, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
    running.temporaryFiles = temporaryFiles();
    // The web engine, loaded later from its module, shares OpenGL contexts across windows: the
    // attribute can only be set before the application object.
    running.shareOpenGLContexts = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
    // No server is set, so nothing here makes an exchange: the TLS context is prepared on a
    // worker thread once the console is shown.
    running.tlsPreparedWithoutAnExchange =
        testsupport::waitUntil("the TLS context prepared", [] { return network::TlsContext::isPrepared(); }, 30000);
    Settings::instance()->setValue("MainBodyTest/Written", 42);
}

void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, [] {
        lookAtTheRunningProgram();
        leaveWindowsAtExit();
        QCoreApplication::quit();
    });
}

TEST(MainBody, StartsRunsAndReturnsZeroWhenQuit)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const QStringList filesBefore = temporaryFiles();
    qAddPreRoutine(whenTheApplicationIsMade);

    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(running.seen);
    EXPECT_TRUE(running.abstractApplication);
    EXPECT_EQ(running.platform, "offscreen");
    EXPECT_EQ(running.name, "DorvanelClient");
    EXPECT_EQ(running.version, "1.0.0");
    EXPECT_EQ(running.organization, "Pellidor Works Inc");
    EXPECT_FALSE(running.domain.isEmpty());
    EXPECT_EQ(running.translatedOk, "OK"); // the catalogue's text, not the id "Ok"
    EXPECT_TRUE(running.licence);
    EXPECT_TRUE(running.windowIcon);
    EXPECT_TRUE(running.newYork);
    EXPECT_TRUE(running.spells);
    EXPECT_EQ(running.metaTypes.size(), 9) << running.metaTypes.join(", ").toStdString();
    EXPECT_TRUE(running.applicationComponent);
    EXPECT_TRUE(running.clockRunning);
    EXPECT_TRUE(running.sigpipeIgnored);
    EXPECT_TRUE(running.shareOpenGLContexts);
    EXPECT_TRUE(running.tlsPreparedWithoutAnExchange);

    // The windows left open went with the program, each child window with its owner.
    EXPECT_EQ(leftAtExit.owners, 12);
    EXPECT_EQ(leftAtExit.ownersGone, leftAtExit.owners);
    EXPECT_EQ(leftAtExit.childWindowsGone, leftAtExit.owners);
    EXPECT_EQ(leftAtExit.childWindowsGoneFirst, 0);

    // While running: the two spelling copies, and no copy of the time-zone table.
    EXPECT_EQ(running.temporaryFiles.size(), filesBefore.size() + 2)
        << running.temporaryFiles.join(", ").toStdString();
    // Afterwards: nothing of the program's, and no application object.
    EXPECT_EQ(temporaryFiles(), filesBefore);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    // The settings were written back before Qt went.
    const QString store = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                              .filePath("Pellidor Works Inc/DorvanelClient.conf");
    EXPECT_EQ(QSettings(store, QSettings::IniFormat).value("MainBodyTest/Written").toInt(), 42)
        << store.toStdString();
}

} // namespace
