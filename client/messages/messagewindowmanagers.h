#pragma once

#include <cstdint>
#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;
class MessageEditorView;
class MessageReaderView;

// Opens one kind of message window on its local request (an OpenMessageRequest), or raises the
// windows of that kind already open for the message id; closes them on a successful delete of
// the message (15). The editor opens the user's own messages on -41, the reader the messages he
// received on -43; a message of the other kind, or bytes that do not parse, open nothing. A
// window that cannot join the bus is not shown. The manager keeps no list: it finds its windows
// among the top-level widgets.
template <class Window> class MessageWindowManager final : public AbstractViewManager
{
    Q_DISABLE_COPY_MOVE(MessageWindowManager)

public:
    explicit MessageWindowManager(ApplicationComponent *applicationComponent);
    ~MessageWindowManager() override;

    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};

extern template class MessageWindowManager<MessageEditorView>;
extern template class MessageWindowManager<MessageReaderView>;

using MessageEditorManager = MessageWindowManager<MessageEditorView>;
using MessageReaderManager = MessageWindowManager<MessageReaderView>;
