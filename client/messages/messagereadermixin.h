#pragma once

#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include "message3.pb.h"

#include "client/messages/messageviewer.h"
#include "library/common/opcode.h"

class AbstractTextEditor;
class AbstractTextReader;
class AbstractViewWindow;

// A message viewer with its filter row: "Display messages that can be" and four boxes, copied,
// exported to a text file, exported to a PDF file, printed. The boxes start unchecked; the window
// lays them out under the pane, connects their changes and shows the chain again with their
// states; widgets that no window took are deleted with the mixin. The pane gets a document of its
// own, is read-only and allows no text interaction until the window widens it.
//
// The mixin also audits what leaves the window's panes: every count a pane gives of what was
// exported, printed, copied, cut or pasted becomes a local audit request from the window, with
// the window's message and the count (a cut is audited as a copy).
class MessageReaderMixin : public MessageViewer
{
public:
    // The window that holds the mixin, which sends the audit requests, and its copy of the
    // message; both must live as long as the mixin (they are parts of the same window).
    MessageReaderMixin(AbstractViewWindow *window, const yvex::data::Message *message);
    // A mixin outside any window, which audits nothing.
    MessageReaderMixin();
    ~MessageReaderMixin() override;

    QLabel *filterLabel() const { return m_filterLabel; }
    QCheckBox *copyCheckBox() const { return m_copyCheckBox; }
    QCheckBox *exportTextCheckBox() const { return m_exportTextCheckBox; }
    QCheckBox *exportPdfCheckBox() const { return m_exportPdfCheckBox; }
    QCheckBox *printCheckBox() const { return m_printCheckBox; }

    // The audit of one count.
    void exportBytesToTextFile(unsigned int count);
    void exportBytesToPdfFile(unsigned int count);
    void printBytes(unsigned int count);
    void copyBytesToClipboard(unsigned int count);
    void cutBytesToClipboard(unsigned int count);
    void pasteBytesFromClipboard(unsigned int count);

protected:
    // Audits the counts of a pane from now on (those of an editor pane with its cuts and
    // pastes), for as long as the window lives.
    void auditCounts(AbstractTextReader *pane);
    void auditCounts(AbstractTextEditor *pane);

private:
    template <class Request> void audit(common::Opcode code, unsigned int count);

    AbstractViewWindow *const m_window;
    const yvex::data::Message *const m_message;
    QPointer<QLabel> m_filterLabel;
    QPointer<QCheckBox> m_copyCheckBox;
    QPointer<QCheckBox> m_exportTextCheckBox;
    QPointer<QCheckBox> m_exportPdfCheckBox;
    QPointer<QCheckBox> m_printCheckBox;
};
