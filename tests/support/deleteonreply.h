#pragma once

#include <string>

#include <QPointer>
#include <QWidget>

#include "library/common/abstractviewmanager.h"

namespace testsupport {

// A member of the bus that deletes a window when the reply to a request of one code comes back,
// the first time only: the window goes inside its own send, as a reply handler can make it go.
// Connect it as a manager; set the target once the window exists.
//
//     auto *hook = new testsupport::DeleteOnReply(application.get(), 52);
//     application->connectAbstractViewManager(hook);
//     hook->target = window;
//     window->saveAllAction()->trigger();   // the window is gone after the first 52
class DeleteOnReply final : public AbstractViewManager
{
public:
    DeleteOnReply(QObject *parent, common::Opcode code);

    QPointer<QWidget> target;

    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;

private:
    common::Opcode m_code;
};

} // namespace testsupport
