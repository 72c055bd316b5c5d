#pragma once

#include <optional>
#include <string>
#include <utility>

#include "library/common/ercode.h"
#include "library/common/opcode.h"

class QWidget;

// A select on whose reply another window opens: a document in its editor (36 or 37 with the
// minor code -35, opened by the document editor manager) or a keyring (36 with -34, 39 with -37,
// opened by the keyring managers). The manager opens the window on a good reply and says nothing
// of a bad one, so the window that sent the select says it: its read failed when no answer came,
// its reply does not parse, or its pair is neither (0, 0) nor no data (86, any); and, where the
// window hands over the select answered, when its reply holds a record other than those asked
// for (answers), which the manager does not open either.
//
//     m_openRead.start(37, -35);
//     emit deliverRequest(37, -35, bytes);    // receiveReply hands every reply to take()
//     if (self != nullptr)
//         m_openRead.finish(this);            // "The document could not be read from the server."
class OpenRead final
{
public:
    // Whether a reply (0, 0) to such a select holds only what it asked for: for an editor's open,
    // the one document or key asked for, or nothing (editoropen::answers), false when the request
    // or the reply does not parse; for a keyring's open, only keys of the document or folder, and
    // of the user, it names (records::takenReply). Other codes are not looked at.
    static bool answers(common::Opcode majorOpcode, common::Opcode minorOpcode,
                        const std::string &request, const std::string &reply);

    // Watches for the reply to the select the window is about to send.
    void start(common::Opcode majorOpcode, common::Opcode minorOpcode);
    // Notes whether the read failed, when the reply answers the select watched for: no answer,
    // a reply that does not parse, a pair that is neither (0, 0) nor no data, or a reply that
    // holds another record than the select (request) asked for (answers).
    void take(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
              common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply);
    // Stops watching and says a failed read in a warning over the window (on the bus every
    // select is answered, a failed exchange by the pair (-1, 1) or (-1, 2)). False when the
    // window went while the warning ran.
    bool finish(QWidget *window);

private:
    // Whether the reply's pair and parse say the read failed.
    static bool failedRead(common::Opcode majorOpcode, common::Ercode majorErcode,
                           common::Ercode minorErcode, const std::string &reply);

    std::optional<std::pair<common::Opcode, common::Opcode>> m_awaited;
    bool m_keyring = false;
    bool m_failed = false;
};
