/*
 * Answers a request carrying the new-browser code by making a window, joining it to the
 * component's bus and then showing it.
 */
#include "client/messages/messagebrowsermanager.h"

#include "client/applicationcomponent.h"
#include "client/messages/messagebrowserview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

MessageBrowserManager::MessageBrowserManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

MessageBrowserManager::~MessageBrowserManager()
{
    DORVANEL_TRACE();
}

void MessageBrowserManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                           const std::string &request)
{
    DORVANEL_TRACE();
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    // The component is held through a QPointer, which reads null once that object is destroyed, so
    // a late request opens nothing.
    if (majorOpcode != common::opcode::NewMessageBrowser || m_applicationComponent == nullptr)
        return;
    // No pointer is kept, so later requests cannot reach this window from here.
    auto *window = new MessageBrowserView;
    // A browser that could not join the bus is shown all the same.
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
