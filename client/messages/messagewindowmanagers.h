#pragma once

#include <cstdint>
#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens the message editor for one of the user's own messages on the local request -41 (an
// OpenMessageRequest), or raises the editors already open for that message id; closes the
// editors of a message on a successful delete (15). A received message, or bytes that do not
// parse, open nothing. The manager keeps no list: it finds its windows among the top-level
// widgets.
class MessageEditorManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageEditorManager)

public:
    explicit MessageEditorManager(ApplicationComponent *applicationComponent);
    ~MessageEditorManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string()) override;

private:
    // Activates (1) or closes (2) every editor of the message; whether any matched.
    bool activateOrCloseEditor(std::int32_t messageId, int action);

    const QPointer<ApplicationComponent> m_applicationComponent;
};

// The same for the message reader, on -43, for received messages only.
class MessageReaderManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageReaderManager)

public:
    explicit MessageReaderManager(ApplicationComponent *applicationComponent);
    ~MessageReaderManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string()) override;

private:
    bool activateOrCloseReader(std::int32_t messageId, int action);

    const QPointer<ApplicationComponent> m_applicationComponent;
};
