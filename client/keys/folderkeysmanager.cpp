/*
 * Opens a new window with the folder keys of the signed-in user when the matching request arrives,
 * connecting it before it is shown.
 */
#include "client/keys/folderkeysmanager.h"

#include "client/applicationcomponent.h"
#include "client/keys/folderkeysview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

FolderKeysManager::FolderKeysManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

FolderKeysManager::~FolderKeysManager()
{
    DORVANEL_TRACE();
}

void FolderKeysManager::receiveRequest(common::Opcode majorOpcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
    // The component is held by a QPointer, which reads as null after its destruction, so a late
    // request opens nothing.
    if (majorOpcode != common::opcode::NewFolderKeys || m_applicationComponent == nullptr)
        return;
    auto *window = new FolderKeysView;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
