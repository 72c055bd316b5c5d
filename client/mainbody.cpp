#include "client/mainbody.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTemporaryFile>
#include <QTranslator>
#include <QWidget>

#include <ace/Log_Msg.h>

#include "client/abstractapplication.h"
#include "client/applicationcomponent.h"
#include "client/resources/resources.h"
#include "client/startupconstants.h"
#include "library/common/trace.h"
#include "library/services/helpers.h"
#include "library/services/settings.h"
#include "library/services/spellchecker.h"
#include "library/services/timezonedatabase.h"
#include "schema/recordmetatypes.h"

namespace {

// The file name of a temporary file as the C library takes it.
std::string localFileName(const QString &name)
{
    DORVANEL_TRACE();
    return QFile::encodeName(name).toStdString();
}

void setIdentity()
{
    DORVANEL_TRACE();
    QCoreApplication::setApplicationName(QString::fromLatin1(startup::applicationName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(startup::applicationVersion));
    QCoreApplication::setOrganizationName(QString::fromLatin1(startup::organizationName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(startup::organizationDomain));
}

// The English catalogue, installed when it loads; without it the texts are the message ids.
std::unique_ptr<QTranslator> installTranslator()
{
    DORVANEL_TRACE();
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QString::fromLatin1(startup::translationCatalogue), QString(), QString(),
                         QString()))
        QCoreApplication::installTranslator(translator.get());
    return translator;
}

// Hunspell reads the two files again at every log-off, so the copies stay until the program ends.
// The files are created here, which fixes their names; the copies are written and read on the
// spelling service's worker thread, while the console is being shown. A copy that fails leaves
// its file empty, and Hunspell then knows no words, as with no file at all.
void loadSpellingService(QTemporaryFile &dictionaryFile, QTemporaryFile &affixFile)
{
    DORVANEL_TRACE();
    const auto fileName = [](QTemporaryFile &file) {
        return file.open() ? localFileName(file.fileName()) : std::string();
    };
    SpellChecker *spellChecker = SpellChecker::instance();
    spellChecker->setDictionaryPath(fileName(dictionaryFile));
    spellChecker->setAffixPath(fileName(affixFile));
    spellChecker->resetAfter([&dictionaryFile, &affixFile] {
        copyToTemporaryFile(QString::fromLatin1(startup::spellingDictionary), dictionaryFile);
        copyToTemporaryFile(QString::fromLatin1(startup::spellingAffixes), affixFile);
    });
}

// Windows still open when the event loop has ended (the console after a log-off from its menu, a
// closed window that waited for a drag to return) are deleted while Qt is still there, so that
// their destructors run (the console saves its geometry) and nothing of theirs outlives the
// application object. Only windows without a parent widget: the top-level list also holds windows
// that belong to a widget (a combo box's popup, a dialog, a floating dock), which go with their
// owner, whose destructor may still reach them; deleted first, they would be read after they
// were freed.
void deleteRemainingWindows()
{
    DORVANEL_TRACE();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() == nullptr)
            windows.append(window);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data(); // null when an earlier one took it along
}

} // namespace

bool loadTimeZoneTable(const QString &path)
{
    DORVANEL_TRACE();
    return loadTimeZoneTable(path, *TimeZoneDatabase::instance());
}

bool loadTimeZoneTable(const QString &path, TimeZoneDatabase &database)
{
    DORVANEL_TRACE();
    QTemporaryFile file;
    const std::string name = localFileName(copyToTemporaryFile(path, file));
    if (name.empty()) {
        qCritical("loadTimeZoneTable: the time-zone table could not be copied");
        return false;
    }
    try {
        // A table that stops at a bad row is not taken in part: it is read on its own first,
        // and its zones are taken over once it has loaded whole.
        TimeZoneDatabase table;
        table.load(name);
        database.add(table);
    } catch (const std::exception &error) {
        qCritical("loadTimeZoneTable: the time-zone table could not be loaded: %s", error.what());
        return false;
    }
    return true;
}

int runMainBody(int argc, char *argv[])
{
    DORVANEL_TRACE();
    // A server that closes the connection early must not end the program.
    std::signal(SIGPIPE, SIG_IGN);

    // These outlive the application object and go after it: the affix copy, the dictionary copy,
    // then the translator.
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTemporaryFile> dictionaryFile;
    std::unique_ptr<QTemporaryFile> affixFile;
    // The spelling service reads the copies on its worker thread (at start-up and at every
    // log-off): that read ends before the copies go, however the body is left.
    const struct SpellingLoadGuard
    {
        ~SpellingLoadGuard() { SpellChecker::instance()->finishLoading(); }
    } spellingLoadGuard;

    // The web engine, loaded from its module when the first web browser opens, needs OpenGL
    // contexts shared between windows, which can only be asked for before the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto application = std::make_unique<AbstractApplication>(argc, argv);
    ACE_Log_Msg::instance()->open(startup::applicationName, ACE_Log_Msg::SYSLOG, nullptr);
    QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(startup::windowIcon)));
    resources::registerResources();
    setIdentity();
    translator = installTranslator();
    // Nothing the console shows needs the table: it is read when first asked for (the log-on).
    TimeZoneDatabase::loadOnFirstUse([](TimeZoneDatabase &database) {
        loadTimeZoneTable(QString::fromLatin1(startup::timeZoneTable), database);
    });
    dictionaryFile = std::make_unique<QTemporaryFile>();
    affixFile = std::make_unique<QTemporaryFile>();
    loadSpellingService(*dictionaryFile, *affixFile);
    schema::registerRecordMetaTypes();

    int status = EXIT_FAILURE;
    try {
        new ApplicationComponent(application.get()); // owned by the application object
        status = application->exec();
    } catch (...) {
        qCritical("Dorvanel Client uncaught exception!");
        status = EXIT_FAILURE;
    }

    deleteRemainingWindows();
    // The settings are written back while Qt is still there.
    Settings::releaseInstance();
    application.reset();
    return status;
}
