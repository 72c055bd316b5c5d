#pragma once

#include <QString>
#include <QStringList>

class QPluginLoader;
class WebBrowserFactory;

// Finds the web browser module and loads it on first use. A module linked into the program (as
// the web tests link it) is taken first; otherwise the module file is looked for next to the
// program, then where the build put it. Every symbol the module needs is resolved when it loads,
// so a module that does not fit the program fails here, not later inside a window.
class WebBrowserModule final
{
public:
    WebBrowserModule();
    ~WebBrowserModule();
    WebBrowserModule(const WebBrowserModule &) = delete;
    WebBrowserModule &operator=(const WebBrowserModule &) = delete;

    // The module's factory, loading it when needed; null when it cannot be loaded, with
    // fileName() and errorString() telling which file and why. A later call tries again.
    WebBrowserFactory *factory();

    // The file the last load tried (or loaded), and the loader's reason when it failed.
    const QString &fileName() const { return m_fileName; }
    const QString &errorString() const { return m_errorString; }

    // The files looked for, in order: the module's name next to the program, then the module as
    // the build made it.
    static QStringList candidateFiles();
    // Loads this file instead of looking for one (a test points it at a file that cannot be
    // loaded); an empty name looks again.
    static void setFileName(const QString &fileName);

private:
    QPluginLoader *m_loader = nullptr; // owned; null until a file was tried
    WebBrowserFactory *m_factory = nullptr;
    QString m_fileName;
    QString m_errorString;
};
