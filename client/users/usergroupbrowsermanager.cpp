/*
 * Answers a NewUserGroupBrowser request by creating a view, connecting it to the application
 * component and showing it; requests with another major opcode are ignored.
 */
#include "client/users/usergroupbrowsermanager.h"

#include "client/applicationcomponent.h"
#include "client/users/usergroupbrowserview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

UserGroupBrowserManager::~UserGroupBrowserManager()
{
    DORVANEL_TRACE();
}

void UserGroupBrowserManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                             const std::string &request)
{
    DORVANEL_TRACE();
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    // The QPointer becomes null when the component is destroyed, so a request that comes after
    // that opens no window.
    if (majorOpcode != common::opcode::NewUserGroupBrowser || m_applicationComponent == nullptr)
        return;
    auto *window = new UserGroupBrowserView;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
