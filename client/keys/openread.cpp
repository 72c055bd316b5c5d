#include "client/keys/openread.h"

#include <algorithm>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "client/documents/editoropen.h"
#include "library/common/replyreading.h"
#include "library/gui/warningbox.h"
#include "library/services/linguist.h"

namespace {

// Whether every record of a reply (records) is of the id the select names (when it names one):
// idOf gives a record's id.
template <class Records, class IdOf>
bool allOf(const Records &records, bool named, std::int32_t id, IdOf idOf)
{
    return !named || std::all_of(records.begin(), records.end(),
                                 [id, &idOf](const auto &record) { return idOf(record) == id; });
}

} // namespace

bool OpenRead::answers(common::Opcode majorOpcode, common::Opcode minorOpcode,
                       const std::string &requestBytes, const std::string &replyBytes)
{
    using namespace yvex::data;
    namespace variant = common::opcode::variant;
    // An editor opens on the one record its select asked for.
    if (minorOpcode == variant::SelectDocument::OpenDocumentEditors ||
        minorOpcode == variant::SelectDocumentKey::OpenDocumentEditor)
        return editoropen::answers(majorOpcode, minorOpcode, requestBytes, replyBytes);
    switch (majorOpcode) {
    case common::opcode::SelectDocumentKey: {
        SelectDocumentKeyRequest request;
        SelectDocumentKeyReply reply;
        if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes))
            return false;
        return allOf(reply.document_key(), request.has_document_key_document_id(),
                     request.document_key_document_id(),
                     [](const DocumentKey &key) { return key.document_key_document().document_id(); }) &&
               allOf(reply.document_key(), request.has_document_key_user_id(),
                     request.document_key_user_id(),
                     [](const DocumentKey &key) { return key.document_key_user().user_id(); });
    }
    case common::opcode::SelectFolderKey: {
        SelectFolderKeyRequest request;
        SelectFolderKeyReply reply;
        if (!request.ParseFromString(requestBytes) || !reply.ParseFromString(replyBytes))
            return false;
        return allOf(reply.folder_key(), request.has_folder_key_folder_id(),
                     request.folder_key_folder_id(),
                     [](const FolderKey &key) { return key.folder_key_folder().folder_id(); }) &&
               allOf(reply.folder_key(), request.has_folder_key_user_id(),
                     request.folder_key_user_id(),
                     [](const FolderKey &key) { return key.folder_key_user().user_id(); });
    }
    default:
        return true;
    }
}

void OpenRead::start(common::Opcode majorOpcode, common::Opcode minorOpcode)
{
    namespace variant = common::opcode::variant;
    m_awaited = std::make_pair(majorOpcode, minorOpcode);
    m_keyring = (majorOpcode == common::opcode::SelectDocumentKey &&
                 minorOpcode == variant::SelectDocumentKey::OpenDocumentKeyring) ||
                majorOpcode == common::opcode::SelectFolderKey;
    m_failed = false;
}

bool OpenRead::failedRead(common::Opcode majorOpcode, common::Ercode majorErcode,
                          common::Ercode minorErcode, const std::string &reply)
{
    using namespace yvex::data;
    switch (majorOpcode) {
    case common::opcode::SelectDocumentKey:
        return common::readFailed<SelectDocumentKeyReply>(majorErcode, minorErcode, reply);
    case common::opcode::SelectDocument:
        return common::readFailed<SelectDocumentReply>(majorErcode, minorErcode, reply);
    case common::opcode::SelectFolderKey:
        return common::readFailed<SelectFolderKeyReply>(majorErcode, minorErcode, reply);
    default:
        return common::readFailed(majorErcode, minorErcode, true);
    }
}

void OpenRead::take(common::Opcode majorOpcode, common::Opcode minorOpcode,
                    const std::string &request, common::Ercode majorErcode,
                    common::Ercode minorErcode, const std::string &reply)
{
    if (m_awaited != std::make_pair(majorOpcode, minorOpcode))
        return;
    m_awaited.reset();
    m_failed = failedRead(majorOpcode, majorErcode, minorErcode, reply) ||
               (common::succeeded(majorErcode, minorErcode) &&
                !answers(majorOpcode, minorOpcode, request, reply));
}

bool OpenRead::finish(QWidget *window)
{
    const bool failed = m_failed;
    m_awaited.reset();
    m_failed = false;
    if (!failed)
        return true;
    return showWarningBox(window, Linguist::tr(m_keyring ? "KeyringReadFailed" : "DocumentReadFailed"));
}
