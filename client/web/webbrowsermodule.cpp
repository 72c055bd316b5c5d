/*
 * Finds the browser's factory and keeps it: first one linked in, then one from a file loaded
 * through QPluginLoader. A found factory is returned at once by later calls, while a failure is
 * not remembered and the search starts over.
 */
#include "client/web/webbrowsermodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "client/web/webbrowserfactory.h"
#include "library/common/trace.h"

namespace {

const QLatin1String moduleFileName("libdorvanel_webbrowser.so");

// One name shared by all instances; as a local static it is made on first use, whatever the order
// of static initialization.
QString &chosenFileName()
{
    static QString fileName;
    return fileName;
}

WebBrowserFactory *linkedFactory()
{
    // The cast passes over plugins with other interfaces; the first match wins.
    for (QObject *instance : QPluginLoader::staticInstances())
        if (auto *factory = qobject_cast<WebBrowserFactory *>(instance))
            return factory;
    return nullptr;
}

} // namespace

WebBrowserModule::WebBrowserModule() = default;

WebBrowserModule::~WebBrowserModule()
{
    // The module stays loaded until the process ends: its windows may outlive the loader, and
    // the web engine does not support being unloaded.
    delete m_loader;
}

QStringList WebBrowserModule::candidateFiles()
{
    if (!chosenFileName().isEmpty())
        return {chosenFileName()};
    QStringList files{QDir(QCoreApplication::applicationDirPath()).filePath(moduleFileName)};
#ifdef DORVANEL_WEB_BROWSER_MODULE_BUILD_FILE
    files << QStringLiteral(DORVANEL_WEB_BROWSER_MODULE_BUILD_FILE);
#endif
    return files;
}

void WebBrowserModule::setFileName(const QString &fileName)
{
    chosenFileName() = fileName;
}

WebBrowserFactory *WebBrowserModule::factory()
{
    DORVANEL_TRACE();
    if (m_factory != nullptr)
        return m_factory;
    if ((m_factory = linkedFactory()) != nullptr)
        return m_factory;
    const QStringList files = candidateFiles();
    // candidateFiles() never returns an empty list. If no candidate exists, this first one stays,
    // so the error names the file expected next to the program.
    m_fileName = files.constFirst();
    for (const QString &file : files) {
        if (QFileInfo::exists(file)) {
            m_fileName = file;
            break;
        }
    }
    // Drops the loader of an earlier failed try.
    delete m_loader;
    m_loader = new QPluginLoader(m_fileName);
    m_loader->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    m_factory = qobject_cast<WebBrowserFactory *>(m_loader->instance());
    m_errorString = m_factory != nullptr ? QString() : m_loader->errorString();
    return m_factory;
}
