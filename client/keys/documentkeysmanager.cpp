/*
 * Opens a new window with the document keys of the signed-in user when the matching request
 * arrives, and connects it to the application component before showing it.
 */
#include "client/keys/documentkeysmanager.h"

#include "client/applicationcomponent.h"
#include "client/keys/documentkeysview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

DocumentKeysManager::DocumentKeysManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

DocumentKeysManager::~DocumentKeysManager()
{
    DORVANEL_TRACE();
}

void DocumentKeysManager::receiveRequest(common::Opcode majorOpcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
    if (majorOpcode != common::opcode::NewDocumentKeys || m_applicationComponent == nullptr)
        return;
    // No earlier window is looked up, so two requests give two windows.
    auto *window = new DocumentKeysView;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
