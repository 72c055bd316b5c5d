#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens one more message browser, empty, on every local request -29; open browsers are never
// raised. Other codes are not looked at.
class MessageBrowserManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserManager)

public:
    explicit MessageBrowserManager(ApplicationComponent *applicationComponent);
    ~MessageBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
