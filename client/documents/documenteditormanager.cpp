/*
 * Turns requests and replies on the bus into editor windows that open, come to the front or close.
 * A reply is acted on once it parses and reports success; the document and the descriptor that
 * governs it then go to openEditor, and a confirmed delete goes to activateOrCloseEditor. No list
 * of open editors is kept: they are looked up among the application's top-level windows by
 * document id, so there is nothing to keep in step when a window closes by itself.
 */
#include "client/documents/documenteditormanager.h"

#include <vector>

#include <QApplication>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/editoropen.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"

namespace {

namespace opcode = common::opcode;
namespace variant = common::opcode::variant;

} // namespace

DocumentEditorManager::DocumentEditorManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

DocumentEditorManager::~DocumentEditorManager()
{
    DORVANEL_TRACE();
}

void DocumentEditorManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                           const std::string &request)
{
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    if (majorOpcode == opcode::DocumentEditorOptions)
        emit deliverEvent(common::evcode::UpdateDocumentEditorOptions, variant::Plain, std::string());
}

void DocumentEditorManager::processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                         const std::string &request, const std::string &reply)
{
    DORVANEL_TRACE();
    // The request is parsed as well as the reply, since the id of the deleted document is taken
    // from the request.
    if (majorOpcode == opcode::DeleteDocument) {
        // Only a document the server deleted takes its editors with it.
        yvex::data::DeleteDocumentRequest deleted;
        yvex::data::DeleteDocumentReply answer;
        if (common::readChangeAnswer(reply, answer) == common::ChangeResult::Made &&
            deleted.ParseFromString(request))
            activateOrCloseEditor(deleted.document_id(), Close);
        return;
    }
    // The editor opens on the one record the select asked for; an answer that holds another, or
    // several, opens nothing (the window that asked says it could not be read).
    if (majorOpcode == opcode::SelectDocumentKey &&
        minorOpcode == variant::SelectDocumentKey::OpenDocumentEditor) {
        yvex::data::SelectDocumentKeyReply keys;
        if (!keys.ParseFromString(reply) || keys.sql_diag_rec().sqlc() != 0)
            return;
        if (const auto key = editoropen::key(request, reply))
            openEditor(key->document_key_document(), key->document_key_security_descriptor());
        return;
    }
    if (majorOpcode == opcode::SelectDocument &&
        minorOpcode == variant::SelectDocument::OpenDocumentEditors) {
        yvex::data::SelectDocumentReply documents;
        if (!documents.ParseFromString(reply) || documents.sql_diag_rec().sqlc() != 0)
            return;
        if (const auto document = editoropen::document(request, reply))
            openEditor(*document, document->document_security_descriptor());
    }
}

bool DocumentEditorManager::activateOrCloseEditor(int documentId, EditorAction action)
{
    // The matches are gathered before any is acted on. Closing an editor with unsaved text opens a
    // question box, and while that runs other windows may go; the guarded pointers then read null
    // and are skipped below.
    std::vector<QPointer<DocumentEditorView>> matching;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<DocumentEditorView *>(widget))
            if (editor->getDocument().document_id() == documentId)
                matching.emplace_back(editor);
    for (const QPointer<DocumentEditorView> &editor : matching) {
        if (editor == nullptr)
            continue;
        if (action == Activate) {
            editor->activateWindow();
            editor->raise();
        } else {
            editor->close();
        }
    }
    // Says that an editor was found, not that it closed: the user may have cancelled the close.
    return !matching.empty();
}

void DocumentEditorManager::openEditor(const yvex::data::Document &document,
                                       const yvex::data::SecurityDescriptor &gate)
{
    DORVANEL_TRACE();
    // Raising comes first, so a second open of the same document never makes a second window. The
    // raised editor keeps the descriptor it was opened with; the gate passed here is then unused.
    if (activateOrCloseEditor(document.document_id(), Activate) || m_applicationComponent == nullptr)
        return;
    // Made without a parent, which is what lets activateOrCloseEditor find it among the top-level
    // widgets.
    auto *window = new DocumentEditorView(document, gate);
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
