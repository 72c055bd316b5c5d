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
// its reply does not parse, or its pair is neither (0, 0) nor no data (86, any).
//
//     m_openRead.start(37, -35);
//     emit deliverRequest(37, -35, bytes);    // receiveReply hands every reply to take()
//     if (self != nullptr)
//         m_openRead.finish(this);            // "The document could not be read from the server."
class OpenRead final
{
public:
    // Watches for the reply to the select the window is about to send.
    void start(common::Opcode majorOpcode, common::Opcode minorOpcode);
    // Notes whether the read failed, when the reply answers the select watched for.
    void take(common::Opcode majorOpcode, common::Opcode minorOpcode, common::Ercode majorErcode,
              common::Ercode minorErcode, const std::string &reply);
    // Stops watching and says a failed read in a warning over the window (on the bus every
    // select is answered, a failed exchange by the pair (-1, 1) or (-1, 2)). False when the
    // window went while the warning ran.
    bool finish(QWidget *window);

private:
    std::optional<std::pair<common::Opcode, common::Opcode>> m_awaited;
    bool m_keyring = false;
    bool m_failed = false;
};
