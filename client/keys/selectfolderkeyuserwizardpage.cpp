/*
 * Keeps users who already hold a key to the wizard's folder out of the selection. The constructor
 * takes the folder id from the parent, builds the request and lets the base page send it, then
 * picks the holders out of the reply.
 */
#include "client/keys/selectfolderkeyuserwizardpage.h"

#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"

SelectFolderKeyUserWizardPage::SelectFolderKeyUserWizardPage(QWidget *parent)
    : SelectKeyUserWizardPage(parent)
{
    DORVANEL_TRACE();
    initializeWindow(tr("SelectFolderKeyUserWizardPageTitle"),
                     tr("SelectFolderKeyUserWizardPageSubTitle"));
    yvex::data::SelectFolderKeyRequest request;
    std::int32_t folderId = 0;
    const bool known = wizardId(parent, "folderId", folderId);
    // When the parent has no "folderId", the 0 set here is never sent, because the request is then
    // passed as null.
    request.set_folder_key_folder_id(folderId);
    yvex::data::SelectFolderKeyReply reply;
    initializeWidgets(
        common::opcode::SelectFolderKey, known ? &request : nullptr, reply,
        [&reply] {
            std::vector<std::int32_t> holders;
            for (const yvex::data::FolderKey &key : reply.folder_key())
                holders.push_back(key.folder_key_user().user_id());
            return holders;
        },
        tr("KeyHoldersReadFailed"));
}

SelectFolderKeyUserWizardPage::~SelectFolderKeyUserWizardPage()
{
    DORVANEL_TRACE();
}
