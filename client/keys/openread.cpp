/*
 * Watches one select at a time and tells the user when its read failed. start() records the
 * awaited codes, take() judges the reply that matches them, and finish() turns the verdict into a
 * warning. The verdict waits in m_failed between the last two, so the calls must come in that
 * order.
 */
#include "client/keys/openread.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"

#include "client/documents/editoropen.h"
#include "library/common/replyreading.h"
#include "library/gui/warningbox.h"
#include "library/records/selectanswers.h"
#include "library/services/linguist.h"

bool OpenRead::answers(common::Opcode majorOpcode, common::Opcode minorOpcode,
                       const std::string &requestBytes, const std::string &replyBytes)
{
    namespace variant = common::opcode::variant;
    // An editor opens on the one record its select asked for.
    if (minorOpcode == variant::SelectDocument::OpenDocumentEditors ||
        minorOpcode == variant::SelectDocumentKey::OpenDocumentEditor)
        return editoropen::answers(majorOpcode, minorOpcode, requestBytes, replyBytes);
    // A keyring lists only keys of the document or folder, and of the user, the select names.
    return records::takenReply(majorOpcode, requestBytes, replyBytes).has_value();
}

void OpenRead::start(common::Opcode majorOpcode, common::Opcode minorOpcode)
{
    namespace variant = common::opcode::variant;
    m_awaited = std::make_pair(majorOpcode, minorOpcode);
    // Picks the warning finish() would show: a SelectFolderKey with whatever minor code counts as
    // a keyring, a SelectDocumentKey only with its keyring variant.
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
        // The reply text is not passed on here, so for other codes the pair alone decides.
        return common::readFailed(majorErcode, minorErcode, true);
    }
}

void OpenRead::take(common::Opcode majorOpcode, common::Opcode minorOpcode,
                    const std::string &request, common::Ercode majorErcode,
                    common::Ercode minorErcode, const std::string &reply)
{
    // An empty m_awaited differs from every pair, so replies before start() or after the first
    // match are ignored.
    if (m_awaited != std::make_pair(majorOpcode, minorOpcode))
        return;
    m_awaited.reset();
    // The contents are compared with the request only after a successful pair, so a no-data reply
    // does not count as a failure.
    m_failed = failedRead(majorOpcode, majorErcode, minorErcode, reply) ||
               (common::succeeded(majorErcode, minorErcode) &&
                !answers(majorOpcode, minorOpcode, request, reply));
}

bool OpenRead::finish(QWidget *window)
{
    // Copied and cleared before the box opens: the window may be gone when the box returns, and an
    // OpenRead that is its member goes with it.
    const bool failed = m_failed;
    m_awaited.reset();
    m_failed = false;
    if (!failed)
        return true;
    return showWarningBox(window, Linguist::tr(m_keyring ? "KeyringReadFailed" : "DocumentReadFailed"));
}
