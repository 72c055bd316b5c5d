#include "client/keys/openread.h"

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"

#include "library/common/replyreading.h"
#include "library/gui/warningbox.h"
#include "library/services/linguist.h"

void OpenRead::start(common::Opcode majorOpcode, common::Opcode minorOpcode)
{
    namespace variant = common::opcode::variant;
    m_awaited = std::make_pair(majorOpcode, minorOpcode);
    m_keyring = (majorOpcode == common::opcode::SelectDocumentKey &&
                 minorOpcode == variant::SelectDocumentKey::OpenDocumentKeyring) ||
                majorOpcode == common::opcode::SelectFolderKey;
    m_failed = false;
}

void OpenRead::take(common::Opcode majorOpcode, common::Opcode minorOpcode,
                    common::Ercode majorErcode, common::Ercode minorErcode,
                    const std::string &reply)
{
    if (m_awaited != std::make_pair(majorOpcode, minorOpcode))
        return;
    m_awaited.reset();
    using namespace yvex::data;
    switch (majorOpcode) {
    case common::opcode::SelectDocumentKey:
        m_failed = common::readFailed<SelectDocumentKeyReply>(majorErcode, minorErcode, reply);
        break;
    case common::opcode::SelectDocument:
        m_failed = common::readFailed<SelectDocumentReply>(majorErcode, minorErcode, reply);
        break;
    case common::opcode::SelectFolderKey:
        m_failed = common::readFailed<SelectFolderKeyReply>(majorErcode, minorErcode, reply);
        break;
    default:
        m_failed = common::readFailed(majorErcode, minorErcode, true);
        break;
    }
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
