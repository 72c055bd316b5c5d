#pragma once

#include <memory>
#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class AbstractViewWindow;
class ApplicationComponent;
class WebBrowserModule;

// Opens web browsers: -32 one more, -9 one on the given address unless a window shows exactly that
// address (then that one is raised); -63 (options saved) becomes the event -64 for every window.
// The windows come from the web browser module, loaded when the first one opens; a module that
// cannot be loaded is said in a warning box naming its file, and nothing opens.
class WebBrowserManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebBrowserManager)

public:
    explicit WebBrowserManager(ApplicationComponent *applicationComponent);
    ~WebBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    // A new browser window from the module, wired to the bus; null when the module did not load.
    AbstractViewWindow *newWebBrowser();

    const QPointer<ApplicationComponent> m_applicationComponent;
    const std::unique_ptr<WebBrowserModule> m_module;
};
