/*
 * Takes in events, replies and requests for a main window. A reply is routed by its two result
 * codes to processReply or processError; the other handlers here ignore their arguments and only
 * trace.
 */
#include "library/gui/abstractmainwindow.h"

#include "library/common/trace.h"

AbstractMainWindow::AbstractMainWindow(QWidget *parent) : QMainWindow(parent)
{
    DORVANEL_TRACE();
}

AbstractMainWindow::~AbstractMainWindow()
{
    DORVANEL_TRACE();
}

void AbstractMainWindow::receiveEvent(common::Evcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractMainWindow::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // Both codes are judged together, so exactly one handler runs per reply. Only processError is
    // given the codes; both get the request text and the reply.
    if (common::succeeded(majorErcode, minorErcode))
        processReply(majorOpcode, minorOpcode, request, reply);
    else
        processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractMainWindow::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}

void AbstractMainWindow::processReply(common::Opcode, common::Opcode, const std::string &,
                                      const std::string &)
{
    DORVANEL_TRACE();
}

// At this level a failed reply leaves nothing but the trace: codes and text are dropped.
void AbstractMainWindow::processError(common::Opcode, common::Opcode, const std::string &,
                                      common::Ercode, common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}
