/*
 * Opens the keyring window of a folder from the reply to a select of its keys. receiveReply passes
 * on folder key replies, and the handler checks them and takes the folder's id and name from the
 * request that comes with the reply. It then either raises the window already open for that folder
 * or builds a new one, which gets its sorted rows before it is connected and shown.
 */
#include "client/keys/folderkeyringmanager.h"

#include <algorithm>
#include <vector>

#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringmanagers.h"
#include "client/keys/openread.h"
#include "library/common/opcode.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"
#include "library/records/userreader.h"

FolderKeyringManager::FolderKeyringManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

FolderKeyringManager::~FolderKeyringManager()
{
    DORVANEL_TRACE();
}

void FolderKeyringManager::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, common::Ercode majorErcode,
                                        common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    if (majorOpcode == common::opcode::SelectFolderKey)
        handleSelectFolderKeyReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                   reply);
}

// Equal names give false in both directions, as std::sort requires. Case counts: a name starting
// with Z (0x5A) comes before one starting with a (0x61).
bool FolderKeyringManager::lessByUserName(const yvex::data::FolderKey &first,
                                          const yvex::data::FolderKey &second)
{
    // std::string compares as unsigned bytes (char_traits<char>::lt), a prefix first.
    const std::string firstName = UserReader(&first.folder_key_user()).getFullNameLastFirst();
    const std::string secondName = UserReader(&second.folder_key_user()).getFullNameLastFirst();
    return firstName.compare(secondName) < 0;
}

void FolderKeyringManager::handleSelectFolderKeyReply(
    common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
    common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // The major opcode is tested again because this method is public and can be called without
    // receiveReply. The tests run left to right, so the reply is looked at only when the opcodes
    // match and the component still exists.
    if (majorOpcode != common::opcode::SelectFolderKey ||
        minorOpcode != common::opcode::variant::SelectFolderKey::OpenFolderKeyring ||
        m_applicationComponent == nullptr ||
        common::readFailed<yvex::data::SelectFolderKeyReply>(majorErcode, minorErcode, reply) ||
        !OpenRead::answers(majorOpcode, minorOpcode, request, reply))
        return;
    // The folder is read from the request, since a reply without keys could not tell which folder
    // it belongs to.
    yvex::data::SelectFolderKeyRequest select;
    if (!select.ParseFromString(request))
        return;
    const int folderId = select.folder_key_folder_id();
    // Returns before the reply is unpacked, so the rows of an open window are not touched.
    if (auto *open = openKeyring<FolderKeyringView>(folderId, &FolderKeyringView::folderId)) {
        open->activateWindow();
        open->raise();
        return;
    }
    yvex::data::SelectFolderKeyReply reply_;
    if (!reply_.ParseFromString(reply))
        return;
    std::vector<yvex::data::FolderKey> keys(reply_.folder_key().begin(), reply_.folder_key().end());
    // The sort is not stable, so keys whose users have equal names may come out in either order.
    std::sort(keys.begin(), keys.end(), lessByUserName);
    auto *window =
        new FolderKeyringView(folderId, QString::fromStdString(select.folder_key_folder_name()));
    window->pane()->addFolderKeys(keys);
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
