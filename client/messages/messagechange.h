#pragma once

#include <string>

#include <QString>

#include "message3.pb.h"
#include "messagefolder3.pb.h"

#include "library/common/changeoutcome.h"
#include "library/common/ercode.h"
#include "library/common/opcode.h"
#include "library/gui/reads/recordread.h"

class QWidget;

// How the server answered a change that a message window sent (an insert, update or delete of a
// folder, message, addressee or attachment), and the one warning its sender shows when the change
// did not take effect.
namespace messagechange {

// The result of a reply to one of the message area's changes: 13, 14, 15, 16, 21 (a document key
// the editor's key check makes), 28, 29, 30, 31, 60, 61 and 62, read as every window reads a
// change's reply (common::readChangeReply): Made for the pair (0, 0) and a reply whose return_code
// is not 0; Refused for an error pair the server sent, or (0, 0) with return_code 0; Unanswered
// for no answer (the pair (-1, 1)); Unreadable for an answer that could not be read (the pair
// (-1, 2), or a (0, 0) reply that does not parse). Any other code is read by its pair alone.
common::ChangeResult resultOf(common::Opcode majorOpcode, common::Ercode majorErcode,
                              common::Ercode minorErcode, const std::string &reply);

// Whether a reply with the pair (0, 0) made the change: its reply parses and its return_code is
// not 0.
bool made(common::Opcode majorOpcode, const std::string &reply);

// The warning for the changes of an action when one was not made, naming the action (a phrase
// such as "create the message folder"): "refused" for the server's refusal, "could not" for an
// exchange that failed, by the first failure. Nothing when every change was made. False when the
// parent went while the box ran.
bool warn(QWidget *parent, const common::ChangeOutcome &changes, const QString &action);

// The warning for an action that was not made because a read it depends on failed (read is how
// that read failed, as ServerReads::result gives it): the same "could not" texts for no answer and
// for an answer that could not be read, and one of its own for a read the server refused. Nothing
// for Made. False when the parent went while the box ran.
bool warnReadFailed(QWidget *parent, common::ChangeResult read, const QString &action);

// The warning for an action on a message that the server no longer holds (another client deleted
// it). False when the parent went while the box ran.
bool warnGone(QWidget *parent, const QString &action);

// The warning for an action that would place a message in a message folder that the server no
// longer holds (another client deleted it). False when the parent went while the box ran.
bool warnFolderGone(QWidget *parent, const QString &action);

// Whether a read of the message (or of the message folder) with that id made before an action
// found it held. When it did not, the warning says why, naming the action, and a message or
// folder found gone leaves every window that lists it.
bool held(QWidget *parent, const RecordRead<yvex::data::Message> &read, std::int32_t messageId,
          const QString &action);
bool held(QWidget *parent, const RecordRead<yvex::data::MessageFolder> &read,
          std::int32_t messageFolderId, const QString &action);

// The warning for an action on a document key that the server no longer holds. False when the
// parent went while the box ran.
bool warnKeyGone(QWidget *parent, const QString &action);

} // namespace messagechange
