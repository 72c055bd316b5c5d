/*
 * Turns the byte counts that text panes report into audit requests, and builds the viewing pane's
 * filter widgets. A count travels from a pane's signal through a lambda to the method for that
 * action, which picks a request type and an opcode for the shared template, and the result leaves
 * through the window's deliverRequest signal. The window and the message are plain pointers that
 * this code neither copies nor deletes.
 */
#include "client/messages/messagereadermixin.h"

#include <initializer_list>

#include <QCheckBox>
#include <QLabel>

#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"

#include "client/messages/messagewindowparts.h"
#include "library/common/trace.h"
#include "library/gui/textpanes/abstracttexteditor.h"
#include "library/gui/abstractviewwindow.h"
#include "library/services/linguist.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"

namespace opcode = common::opcode;

// The label and the boxes are created without a parent, so until a layout takes them nothing but
// the mixin answers for their deletion.
MessageReaderMixin::MessageReaderMixin(AbstractViewWindow *window,
                                       const yvex::data::Message *message)
    : m_window(window), m_message(message),
      m_filterLabel(new QLabel(Linguist::tr("FilterContentsLabel"))),
      m_copyCheckBox(new QCheckBox(Linguist::tr("FilterContentsCopiedToClipboard"))),
      m_exportTextCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToTextFile"))),
      m_exportPdfCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToPdfFile"))),
      m_printCheckBox(new QCheckBox(Linguist::tr("FilterContentsPrinted")))
{
    DORVANEL_TRACE();
    // The pane owns its document, so the document goes with the pane.
    pane()->setDocument(new TextDocument(pane()));
    pane()->setReadOnly(true);
    pane()->setTextInteractionFlags(Qt::NoTextInteraction);
}

MessageReaderMixin::MessageReaderMixin() : MessageReaderMixin(nullptr, nullptr) {}

// The members are QPointers, so a widget that was already destroyed along with its parent reads as
// null here and not as a stale address.
MessageReaderMixin::~MessageReaderMixin()
{
    DORVANEL_TRACE();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_filterLabel, m_copyCheckBox, m_exportTextCheckBox, m_exportPdfCheckBox, m_printCheckBox})
        deleteUnlessOwned(widget);
}

template <class Request> void MessageReaderMixin::audit(common::Opcode code, unsigned int count)
{
    if (m_window == nullptr || m_message == nullptr)
        return;
    const std::string bytes = messagewindow::auditRequest<Request>(*m_message, count);
    // An empty string means there is no request to send, so no empty body goes out under the
    // opcode.
    if (!bytes.empty())
        emit m_window->deliverRequest(code, opcode::variant::Plain, bytes);
}

void MessageReaderMixin::exportBytesToTextFile(unsigned int count)
{
    // The request type and the opcode are chosen separately and nothing in the template ties them
    // together, so they must be changed as a pair.
    audit<yvex::data::LogEventExportMessageToTextFileRequest>(
        opcode::LogEventExportMessageToTextFile, count);
}

void MessageReaderMixin::exportBytesToPdfFile(unsigned int count)
{
    audit<yvex::data::LogEventExportMessageToPdfFileRequest>(opcode::LogEventExportMessageToPdfFile,
                                                             count);
}

void MessageReaderMixin::printBytes(unsigned int count)
{
    audit<yvex::data::LogEventPrintMessageRequest>(opcode::LogEventPrintMessage, count);
}

void MessageReaderMixin::copyBytesToClipboard(unsigned int count)
{
    audit<yvex::data::LogEventCopyMessageToClipboardRequest>(opcode::LogEventCopyMessageToClipboard,
                                                             count);
}

void MessageReaderMixin::cutBytesToClipboard(unsigned int count)
{
    audit<yvex::data::LogEventCopyMessageToClipboardRequest>(opcode::LogEventCopyMessageToClipboard,
                                                             count);
}

void MessageReaderMixin::pasteBytesFromClipboard(unsigned int count)
{
    audit<yvex::data::LogEventPasteMessageFromClipboardRequest>(
        opcode::LogEventPasteMessageFromClipboard, count);
}

// The window is the context object, so the connections end with it although the lambdas capture
// the mixin. Call this once for a pane: lambda connections are not merged, and a second call would
// send two requests for each count.
void MessageReaderMixin::auditCounts(AbstractTextReader *pane)
{
    QObject::connect(pane, &AbstractTextReader::exportBytesToTextFile, m_window,
                     [this](unsigned int count) { exportBytesToTextFile(count); });
    QObject::connect(pane, &AbstractTextReader::exportBytesToPdfFile, m_window,
                     [this](unsigned int count) { exportBytesToPdfFile(count); });
    QObject::connect(pane, &AbstractTextReader::printBytes, m_window,
                     [this](unsigned int count) { printBytes(count); });
    QObject::connect(pane, &AbstractTextReader::copyBytesToClipboard, m_window,
                     [this](unsigned int count) { copyBytesToClipboard(count); });
}

void MessageReaderMixin::auditCounts(AbstractTextEditor *pane)
{
    // The cast selects the overload for reader panes. Without it the call would resolve to this
    // same overload and recurse without end.
    auditCounts(static_cast<AbstractTextReader *>(pane));
    QObject::connect(pane, &AbstractTextEditor::cutBytesToClipboard, m_window,
                     [this](unsigned int count) { cutBytesToClipboard(count); });
    QObject::connect(pane, &AbstractTextEditor::pasteBytesFromClipboard, m_window,
                     [this](unsigned int count) { pasteBytesFromClipboard(count); });
}
