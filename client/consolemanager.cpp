/*
 * Waits for one event pair on the bus and answers it by creating, wiring and showing a console
 * window.
 */
#include "client/consolemanager.h"

#include <QApplication>

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "library/common/trace.h"

ConsoleManager::ConsoleManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

ConsoleManager::~ConsoleManager()
{
    DORVANEL_TRACE();
}

void ConsoleManager::receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode,
                                  const std::string &)
{
    DORVANEL_TRACE();
    if (majorEvcode == common::evcode::OpenConsole && minorEvcode == common::evcode::variant::Plain)
        openConsole();
}

void ConsoleManager::openConsole()
{
    DORVANEL_TRACE();
    // The manager keeps no pointer to the window. Wiring comes before show(), so the console is on
    // the bus before the user can act in it.
    auto *console = new ConsoleView(QApplication::activeWindow());
    m_applicationComponent->connectAbstractViewWindow(console);
    console->show();
}
