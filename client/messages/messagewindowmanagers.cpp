#include "client/messages/messagewindowmanagers.h"

#include <type_traits>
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

// What a kind of window opens: its local request, and whether for received messages.
template <class Window> struct Kind;
template <> struct Kind<MessageEditorView>
{
    static constexpr common::Opcode openOpcode = common::opcode::OpenMessageEditor;
    static constexpr bool received = false;
};
template <> struct Kind<MessageReaderView>
{
    static constexpr common::Opcode openOpcode = common::opcode::OpenMessageReader;
    static constexpr bool received = true;
};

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
            // The message was deleted: an editor's close offers no key for it.
            if constexpr (std::is_same_v<Window, MessageEditorView>)
                window->closeDeleted();
            else
                window->close();
        }
    }
    return !matching.empty();
}

// Opens the window of the request's message unless one is open, then raises that one.
template <class Window> void openMessage(ApplicationComponent *component, const std::string &bytes)
{
    yvex::data::OpenMessageRequest request;
    if (component == nullptr || !request.ParseFromString(bytes))
        return;
    const yvex::data::Message &message = request.message();
    if (isReceived(message) != Kind<Window>::received)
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
        messagechange::resultOf(majorOpcode, majorErcode, minorErcode, reply) !=
            common::ChangeResult::Made)
        return false;
    yvex::data::DeleteMessageRequest deleted;
    if (!deleted.ParseFromString(request))
        return false;
    messageId = deleted.message_id();
    return true;
}

} // namespace

template <class Window>
MessageWindowManager<Window>::MessageWindowManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
    DORVANEL_TRACE();
}

template <class Window> MessageWindowManager<Window>::~MessageWindowManager()
{
    DORVANEL_TRACE();
}

template <class Window>
void MessageWindowManager<Window>::receiveRequest(common::Opcode majorOpcode,
                                                  common::Opcode minorOpcode,
                                                  const std::string &request)
{
    Q_UNUSED(minorOpcode);
    if (majorOpcode == Kind<Window>::openOpcode)
        openMessage<Window>(m_applicationComponent, request);
}

template <class Window>
void MessageWindowManager<Window>::receiveReply(
    common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string &request,
    common::Ercode majorErcode, common::Ercode minorErcode, const std::string &reply)
{
    Q_UNUSED(minorOpcode);
    std::int32_t messageId = 0;
    if (deletedMessage(majorOpcode, request, majorErcode, minorErcode, reply, messageId))
        activateOrClose<Window>(messageId, closeWindow);
}

template class MessageWindowManager<MessageEditorView>;
template class MessageWindowManager<MessageReaderView>;
