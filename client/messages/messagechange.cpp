#include "client/messages/messagechange.h"

#include <optional>

#include <QCoreApplication>

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessageuserreply3.pb.h"

#include "library/gui/warningbox.h"

namespace messagechange {
namespace {

template <class Reply> std::optional<std::int32_t> returnCode(const std::string &bytes)
{
    Reply reply;
    if (!reply.ParseFromString(bytes))
        return std::nullopt;
    return reply.return_code();
}

// The reply's return_code; none when it does not parse. A code whose reply has none counts as 1.
std::optional<std::int32_t> returnCodeOf(common::Opcode majorOpcode, const std::string &reply)
{
    namespace opcode = common::opcode;
    switch (majorOpcode) {
    case opcode::DeleteMessageDocument:
        return returnCode<yvex::data::DeleteMessageDocumentReply>(reply);
    case opcode::DeleteMessageFolder:
        return returnCode<yvex::data::DeleteMessageFolderReply>(reply);
    case opcode::DeleteMessage:
        return returnCode<yvex::data::DeleteMessageReply>(reply);
    case opcode::DeleteMessageUser:
        return returnCode<yvex::data::DeleteMessageUserReply>(reply);
    case opcode::InsertMessageDocument:
        return returnCode<yvex::data::InsertMessageDocumentReply>(reply);
    case opcode::InsertMessageFolder:
        return returnCode<yvex::data::InsertMessageFolderReply>(reply);
    case opcode::InsertMessage:
        return returnCode<yvex::data::InsertMessageReply>(reply);
    case opcode::InsertMessageUser:
        return returnCode<yvex::data::InsertMessageUserReply>(reply);
    case opcode::UpdateMessageFolder:
        return returnCode<yvex::data::UpdateMessageFolderReply>(reply);
    case opcode::UpdateMessage:
        return returnCode<yvex::data::UpdateMessageReply>(reply);
    case opcode::UpdateMessageUser:
        return returnCode<yvex::data::UpdateMessageUserReply>(reply);
    default:
        return 1;
    }
}

QString translated(const char *id)
{
    return QCoreApplication::translate("MessageChange", id);
}

} // namespace

common::ChangeResult resultOf(common::Opcode majorOpcode, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply)
{
    using common::ChangeResult;
    if (majorErcode == common::ercode::ServiceNoReplyEr)
        return ChangeResult::Unanswered;
    if (majorErcode != 0 || minorErcode != 0)
        return ChangeResult::Refused;
    const std::optional<std::int32_t> code = returnCodeOf(majorOpcode, reply);
    if (!code)
        return ChangeResult::Unanswered;
    return *code != 0 ? ChangeResult::Made : ChangeResult::Refused;
}

bool made(common::Opcode majorOpcode, const std::string &reply)
{
    const std::optional<std::int32_t> code = returnCodeOf(majorOpcode, reply);
    return code && *code != 0;
}

bool warn(QWidget *parent, const common::ChangeOutcome &changes, const QString &action)
{
    if (!changes.failed())
        return true;
    return showWarningBox(parent,
                          translated(changes.text({"ChangeRefused", "ChangeNotMade"})).arg(action));
}

} // namespace messagechange
