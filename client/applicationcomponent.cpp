/*
 * Builds the clock and the view managers, wires them to the bus and sets the program going. The
 * initializer list creates them, and the constructor body then connects the clock first and the
 * managers after it. Only then does it emit the start-up event and the request that starts the
 * clock, since a signal reaches just the slots connected when it is emitted. The clock pointer and
 * the manager list are fixed at construction and are shared by the wiring and the accessors.
 */
#include "client/applicationcomponent.h"

#include <string>

#include "client/clockcomponent.h"
#include "client/consolemanager.h"
#include "client/documents/documentbrowsermanager.h"
#include "client/documents/documenteditormanager.h"
#include "client/keys/documentkeyringmanager.h"
#include "client/keys/documentkeysmanager.h"
#include "client/keys/folderkeyringmanager.h"
#include "client/keys/folderkeysmanager.h"
#include "client/messages/messagebrowsermanager.h"
#include "client/messages/messagewindowmanagers.h"
#include "client/users/usergroupbrowsermanager.h"
#include "client/web/webbrowsermanager.h"
#include "library/common/trace.h"
#include "library/network/tlscontext.h"

ApplicationComponent::ApplicationComponent(QObject *parent)
    : ApplicationComponentBase(parent), m_clockComponent(new ClockComponent(this)),
      m_viewManagers(createViewManagers())
{
    DORVANEL_TRACE();
    // Wiring stops at the first failure: without the clock no manager is connected, and a manager
    // that cannot be connected leaves those after it in the list unwired, though they exist.
    if (connectClockComponent()) {
        for (AbstractViewManager *manager : m_viewManagers)
            if (!connectAbstractViewManager(manager))
                break;
    }
    emit deliverEvent(common::evcode::OpenConsole, common::evcode::variant::Plain, std::string());
    emit deliverRequest(common::opcode::StartClock, common::opcode::variant::Plain, std::string());
    m_tlsPreparation = network::TlsContext::prepareInBackground();
}

ApplicationComponent::~ApplicationComponent()
{
    DORVANEL_TRACE();
    // Emitted from the destructor body because QObject's destructor deletes the children only
    // later, so the clock is still there to receive it.
    emit deliverRequest(common::opcode::StopClock, common::opcode::variant::Plain, std::string());
}

std::vector<AbstractViewManager *> ApplicationComponent::createViewManagers()
{
    DORVANEL_TRACE();
    // The twelve view managers, in this order. Each comes with the windows it opens; a new one
    // takes its place here (and its header is included above).
    return {
        new ConsoleManager(this),
        new UserGroupBrowserManager(this),
        new DocumentBrowserManager(this),
        new WebBrowserManager(this),
        new DocumentEditorManager(this),
        new FolderKeyringManager(this),
        new DocumentKeyringManager(this),
        new DocumentKeysManager(this),
        new FolderKeysManager(this),
        new MessageBrowserManager(this),
        new MessageEditorManager(this),
        new MessageReaderManager(this),
    };
}

bool ApplicationComponent::connectClockComponent()
{
    DORVANEL_TRACE();
    SystemConnector *s = systemConnector();
    ClockComponent *c = m_clockComponent;
    // The chain stops at the first connect that fails; connections already made stay in place.
    return connect(c, &ClockComponent::deliverEvent, s, &SystemConnector::receiveEvent) &&
           connect(c, &ClockComponent::deliverReply, s, &SystemConnector::receiveReply) &&
           connect(s, &SystemConnector::deliverRequest, c, &ClockComponent::receiveRequest);
}

ClockComponent *ApplicationComponent::clockComponent() const
{
    DORVANEL_TRACE();
    return m_clockComponent;
}

const std::vector<AbstractViewManager *> &ApplicationComponent::viewManagers() const
{
    DORVANEL_TRACE();
    return m_viewManagers;
}
