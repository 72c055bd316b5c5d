/*
 * Turns a successful select reply into a keyring window. receiveReply passes on replies with the
 * right major opcode, and the handler checks the rest before it touches any window. The request
 * supplies the document's id and name, the reply supplies the keys, and an open window for the
 * same id is raised instead of a second one being made.
 */
#include "client/keys/documentkeyringmanager.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/keyringmanagers.h"
#include "client/keys/openread.h"
#include "library/common/opcode.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

DocumentKeyringManager::~DocumentKeyringManager()
{
    DORVANEL_TRACE();
}

void DocumentKeyringManager::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                          const std::string &request, common::Ercode majorErcode,
                                          common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    if (majorOpcode == common::opcode::SelectDocumentKey)
        handleSelectDocumentKeyReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                     reply);
}

void DocumentKeyringManager::handleSelectDocumentKeyReply(
    common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
    common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // The handler is public, so it checks the major opcode again itself. The component is held by
    // a QPointer, which turns null once the component is destroyed.
    if (majorOpcode != common::opcode::SelectDocumentKey ||
        minorOpcode != common::opcode::variant::SelectDocumentKey::OpenDocumentKeyring ||
        m_applicationComponent == nullptr ||
        common::readFailed<yvex::data::SelectDocumentKeyReply>(majorErcode, minorErcode, reply) ||
        !OpenRead::answers(majorOpcode, minorOpcode, request, reply))
        return;
    yvex::data::SelectDocumentKeyRequest select;
    if (!select.ParseFromString(request))
        return;
    // Taken from the request because a reply without keys names no document.
    const int documentId = select.document_key_document_id();
    // Comes before the keys are read from the reply, so an open window's rows are left alone.
    if (auto *open = openKeyring<DocumentKeyringView>(documentId, &DocumentKeyringView::documentId)) {
        open->activateWindow();
        open->raise();
        return;
    }
    yvex::data::SelectDocumentKeyReply keys;
    if (!keys.ParseFromString(reply))
        return;
    auto *window = new DocumentKeyringView(
        documentId, QString::fromStdString(select.document_key_document_name()));
    // The rows are in place before the window is connected and shown.
    window->pane()->addDocumentKeys(keys.document_key());
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
