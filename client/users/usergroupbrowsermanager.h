#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens one more "My Groups" window on every local request -31; open windows are never raised.
class UserGroupBrowserManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserGroupBrowserManager)

public:
    explicit UserGroupBrowserManager(ApplicationComponent *applicationComponent);
    ~UserGroupBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
