#include "client/messages/messagewindowmanagers.h"

#include <vector>

#include <QApplication>

#include "deletemessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/messages/messagechange.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

namespace {

constexpr int activate = 1;
constexpr int closeWindow = 2;

bool isReceived(const yvex::data::Message &message)
{
    return message.has_message_user_is_recipient() && message.message_user_is_recipient();
}

// Activates or closes every top-level window of the class that holds the message.
template <class Window> bool activateOrClose(std::int32_t messageId, int action)
{
    std::vector<QPointer<Window>> matching;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            if (window->message().message_id() == messageId)
                matching.emplace_back(window);
    for (const QPointer<Window> &window : matching) {
        if (window == nullptr)
            continue;
        if (action == activate) {
            window->activateWindow();
            window->raise();
        } else if (action == closeWindow) {
            window->close();
        }
    }
    return !matching.empty();
}

// Opens the window of the request's message unless one is open, then raises that one.
template <class Window>
void openMessage(ApplicationComponent *component, const std::string &bytes, bool received)
{
    yvex::data::OpenMessageRequest request;
    if (component == nullptr || !request.ParseFromString(bytes))
        return;
    const yvex::data::Message &message = request.message();
    if (isReceived(message) != received)
        return;
    if (activateOrClose<Window>(message.message_id(), activate))
        return;
    auto *window = new Window(message);
    // A window that could not join the bus is not shown.
    if (component->connectAbstractViewWindow(window))
        window->show();
}

// The message id of a successful delete; false for anything else.
// A delete the server made: the pair (0, 0) and a return_code other than 0.
bool deletedMessage(common::Opcode majorOpcode, const std::string &request, common::Ercode majorErcode,
                    common::Ercode minorErcode, const std::string &reply, std::int32_t &messageId)
{
    if (majorOpcode != common::opcode::DeleteMessage ||
        messagechange::outcomeOf(majorOpcode, majorErcode, minorErcode, reply) !=
            messagechange::Outcome::Made)
        return false;
    yvex::data::DeleteMessageRequest deleted;
    if (!deleted.ParseFromString(request))
        return false;
    messageId = deleted.message_id();
    return true;
}

} // namespace

MessageEditorManager::MessageEditorManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

MessageEditorManager::~MessageEditorManager()
{
    DORVANEL_TRACE();
}

void MessageEditorManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                          const std::string &request)
{
    Q_UNUSED(minorOpcode);
    if (majorOpcode == common::opcode::OpenMessageEditor)
        openMessage<MessageEditorView>(m_applicationComponent, request, false);
}

void MessageEditorManager::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, common::Ercode majorErcode,
                                        common::Ercode minorErcode, const std::string &reply)
{
    Q_UNUSED(minorOpcode);
    std::int32_t messageId = 0;
    if (deletedMessage(majorOpcode, request, majorErcode, minorErcode, reply, messageId))
        activateOrCloseEditor(messageId, closeWindow);
}

bool MessageEditorManager::activateOrCloseEditor(std::int32_t messageId, int action)
{
    return activateOrClose<MessageEditorView>(messageId, action);
}

MessageReaderManager::MessageReaderManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

MessageReaderManager::~MessageReaderManager()
{
    DORVANEL_TRACE();
}

void MessageReaderManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                          const std::string &request)
{
    Q_UNUSED(minorOpcode);
    if (majorOpcode == common::opcode::OpenMessageReader)
        openMessage<MessageReaderView>(m_applicationComponent, request, true);
}

void MessageReaderManager::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                        const std::string &request, common::Ercode majorErcode,
                                        common::Ercode minorErcode, const std::string &reply)
{
    Q_UNUSED(minorOpcode);
    std::int32_t messageId = 0;
    if (deletedMessage(majorOpcode, request, majorErcode, minorErcode, reply, messageId))
        activateOrCloseReader(messageId, closeWindow);
}

bool MessageReaderManager::activateOrCloseReader(std::int32_t messageId, int action)
{
    return activateOrClose<MessageReaderView>(messageId, action);
}
