#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens web browsers: -32 one more, -9 one on the given address unless a window shows exactly that
// address (then that one is raised); -63 (options saved) becomes the event -64 for every window.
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
    const QPointer<ApplicationComponent> m_applicationComponent;
};
