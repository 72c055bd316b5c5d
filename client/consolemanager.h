#pragma once

#include <string>

#include <QObject>
#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// The view manager of the console, the program's main window. On the start-up event (-1, 1) it
// opens the console window and wires it to the bus; every other event pair, and all other traffic,
// is ignored. A second (-1, 1) would open a second console.
class ConsoleManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleManager)

public:
    // The application component is the manager's Qt parent and wires the windows it opens.
    explicit ConsoleManager(ApplicationComponent *applicationComponent);
    ~ConsoleManager() override;

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

private:
    // Opens the console window: parent QApplication::activeWindow() (none at start-up), wired
    // with connectAbstractViewWindow (the result is not checked), then shown.
    void openConsole();

    const QPointer<ApplicationComponent> m_applicationComponent;
};
