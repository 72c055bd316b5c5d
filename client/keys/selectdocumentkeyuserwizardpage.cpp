/*
 * Asks the server who already holds a key to the wizard's document and has the base page exclude
 * those users. All of this happens in the constructor, so the request and the reply are locals
 * that need to last only for the call of initializeWidgets().
 */
#include "client/keys/selectdocumentkeyuserwizardpage.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"

SelectDocumentKeyUserWizardPage::SelectDocumentKeyUserWizardPage(QWidget *parent)
    : SelectKeyUserWizardPage(parent)
{
    DORVANEL_TRACE();
    initializeWindow(tr("SelectDocumentKeyUserWizardPageTitle"),
                     tr("SelectDocumentKeyUserWizardPageSubTitle"));
    yvex::data::SelectDocumentKeyRequest request;
    std::int32_t documentId = 0;
    const bool known = wizardId(parent, "documentId", documentId);
    request.set_document_key_document_id(documentId);
    yvex::data::SelectDocumentKeyReply reply;
    // The lambda runs inside this call and only after a successful read, so it sees the parsed
    // reply.
    initializeWidgets(
        common::opcode::SelectDocumentKey, known ? &request : nullptr, reply,
        [&reply] {
            std::vector<std::int32_t> holders;
            for (const yvex::data::DocumentKey &key : reply.document_key())
                holders.push_back(key.document_key_user().user_id());
            return holders;
        },
        tr("KeyHoldersReadFailed"));
}

SelectDocumentKeyUserWizardPage::~SelectDocumentKeyUserWizardPage()
{
    DORVANEL_TRACE();
}
