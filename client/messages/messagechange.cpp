/*
 * Classifies the server's answer to a change and turns failed or impossible actions into a warning
 * box. The major code selects the reply type to parse, and callers gather the results in an
 * outcome that is later handed back for the warning. Checks on a message or folder read before an
 * action run the same way, but also announce a record found gone before warning about it. Nothing
 * is stored between calls, and each warning names the action through the placeholder in its
 * translated text.
 */
#include "client/messages/messagechange.h"

#include <QCoreApplication>

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessageuserreply3.pb.h"

#include "library/common/replyreading.h"
#include "library/gui/gonerecords.h"
#include "library/gui/warningbox.h"

namespace messagechange {
namespace {

// The ids are keys, not readable sentences: when no translation is loaded, Qt returns the id
// itself, which has no placeholder, so the action's name would not appear in the box.
QString translated(const char *id)
{
    return QCoreApplication::translate("MessageChange", id);
}

// True here means that the parent is still there, not that the change was made: an outcome without
// a failure returns true and opens no box.
bool say(QWidget *parent, const common::ChangeOutcome &outcome, const common::FailureTexts &texts,
         const QString &action)
{
    if (!outcome.failed())
        return true;
    return showWarningBox(parent, translated(outcome.text(texts)).arg(action));
}

} // namespace

common::ChangeResult resultOf(common::Opcode majorOpcode, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply)
{
    namespace opcode = common::opcode;
    using namespace yvex::data;
    // Each code must be paired with its own reply type, because the return_code is read from the
    // parsed reply. For example, UpdateMessage with the pair (0, 0) and return_code 0 comes out as
    // Refused. A new change code needs a case here, since the default does not look at the reply
    // and would miss such a refusal.
    switch (majorOpcode) {
    case opcode::DeleteMessageDocument:
        return common::readChangeReply<DeleteMessageDocumentReply>(majorErcode, minorErcode, reply);
    case opcode::DeleteMessageFolder:
        return common::readChangeReply<DeleteMessageFolderReply>(majorErcode, minorErcode, reply);
    case opcode::DeleteMessage:
        return common::readChangeReply<DeleteMessageReply>(majorErcode, minorErcode, reply);
    case opcode::DeleteMessageUser:
        return common::readChangeReply<DeleteMessageUserReply>(majorErcode, minorErcode, reply);
    case opcode::InsertDocumentKey:
        return common::readChangeReply<InsertDocumentKeyReply>(majorErcode, minorErcode, reply);
    case opcode::InsertMessageDocument:
        return common::readChangeReply<InsertMessageDocumentReply>(majorErcode, minorErcode, reply);
    case opcode::InsertMessageFolder:
        return common::readChangeReply<InsertMessageFolderReply>(majorErcode, minorErcode, reply);
    case opcode::InsertMessage:
        return common::readChangeReply<InsertMessageReply>(majorErcode, minorErcode, reply);
    case opcode::InsertMessageUser:
        return common::readChangeReply<InsertMessageUserReply>(majorErcode, minorErcode, reply);
    case opcode::UpdateMessageFolder:
        return common::readChangeReply<UpdateMessageFolderReply>(majorErcode, minorErcode, reply);
    case opcode::UpdateMessage:
        return common::readChangeReply<UpdateMessageReply>(majorErcode, minorErcode, reply);
    case opcode::UpdateMessageUser:
        return common::readChangeReply<UpdateMessageUserReply>(majorErcode, minorErcode, reply);
    default:
        return common::resultOfPair(majorErcode, minorErcode);
    }
}

bool made(common::Opcode majorOpcode, const std::string &reply)
{
    // The success pair is filled in, not checked, so the caller must already know that the
    // exchange succeeded; for the listed codes the reply alone then decides.
    return resultOf(majorOpcode, common::ercode::NoEr, common::ercode::variant::NoEr::Success,
                    reply) == common::ChangeResult::Made;
}

bool warn(QWidget *parent, const common::ChangeOutcome &changes, const QString &action)
{
    return say(parent, changes, {"ChangeRefused", "ChangeNotMade", "ChangeUnreadable"}, action);
}

bool warnReadFailed(QWidget *parent, common::ChangeResult read, const QString &action)
{
    // The single result is wrapped in a fresh outcome so that the text is chosen as for a change;
    // only the text for a refusal differs from the one in warn.
    common::ChangeOutcome outcome;
    outcome.record(read);
    return say(parent, outcome, {"ReadRefused", "ChangeNotMade", "ChangeUnreadable"}, action);
}

bool warnGone(QWidget *parent, const QString &action)
{
    return showWarningBox(parent, translated("MessageGone").arg(action));
}

bool warnFolderGone(QWidget *parent, const QString &action)
{
    return showWarningBox(parent, translated("MessageFolderGone").arg(action));
}

bool warnKeyGone(QWidget *parent, const QString &action)
{
    return showWarningBox(parent, translated("DocumentKeyGone").arg(action));
}

namespace {

// Record selects which kind of record is announced as gone, and the function pointer supplies the
// matching warning, so both must fit the same type.
template <class Record>
bool heldOrSaid(QWidget *parent, const RecordRead<Record> &read, std::int32_t id,
                const QString &action, bool (*warnGoneRecord)(QWidget *, const QString &))
{
    if (read.record)
        return true;
    // A failed read must be ruled out before the record is taken for gone. Otherwise a lost
    // connection would remove a record that the server may still hold from the open windows.
    if (read.failed()) {
        warnReadFailed(parent, read.failure, action);
        return false;
    }
    // Told before the box opens, so that the windows need not wait for the user to close it. The
    // box's own result is dropped: false only stops the action and does not tell whether the
    // parent survived.
    gonerecords::tell<Record>(id);
    warnGoneRecord(parent, action);
    return false;
}

} // namespace

bool held(QWidget *parent, const RecordRead<yvex::data::Message> &read, std::int32_t messageId,
          const QString &action)
{
    return heldOrSaid(parent, read, messageId, action, &warnGone);
}

bool held(QWidget *parent, const RecordRead<yvex::data::MessageFolder> &read,
          std::int32_t messageFolderId, const QString &action)
{
    return heldOrSaid(parent, read, messageFolderId, action, &warnFolderGone);
}

} // namespace messagechange
