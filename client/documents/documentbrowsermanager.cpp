/*
 * Opens browser windows in answer to a local request. Each window is created, handed to the
 * application component and shown, in that order, and then given a folder key to open if the
 * request carried some. The manager keeps no pointer to the windows it opens.
 */
#include "client/documents/documentbrowsermanager.h"

#include "openfolderkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documentbrowserview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

DocumentBrowserManager::~DocumentBrowserManager()
{
    DORVANEL_TRACE();
}

void DocumentBrowserManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                            const std::string &request)
{
    DORVANEL_TRACE();
    // The component is held by a QPointer, which turns null once the component is destroyed; no
    // window is made then.
    if (majorOpcode != common::opcode::NewDocumentBrowser || m_applicationComponent == nullptr)
        return;
    const auto open = [this] {
        auto *window = new DocumentBrowserView;
        m_applicationComponent->connectAbstractViewWindow(window);
        window->show();
        return window;
    };
    if (minorOpcode == common::opcode::variant::Plain) {
        open();
        return;
    }
    if (minorOpcode != common::opcode::variant::NewDocumentBrowser::OpenFolderKeys)
        return;
    yvex::data::OpenFolderKeyRequest keys;
    if (!keys.ParseFromString(request))
        return;
    for (const yvex::data::FolderKey &key : keys.folder_key()) {
        DocumentBrowserView *window = open();
        // The shortcut is added before the key is opened, so it stays in the side pane even if the
        // open is refused. The window is not touched after openFolderKey, which may run a dialog.
        emit window->addFolderKeyShortcutItem(key);
        window->openFolderKey(key);
    }
}
