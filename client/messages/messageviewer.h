#pragma once

#include <cstdint>
#include <utility>

#include <QPointer>
#include <QString>

#include "message3.pb.h"
#include "users3.pb.h"

#include "library/gui/textpanes/textreader.h"

class QWidget;
class ServerReads;

// The header block of a message: sender, created and modified in local time, subject, To and Cc
// names (never Bcc), then the body. Text that other users wrote (names, subject) is escaped: it
// is shown, never read as markup; the body is the message's HTML, kept as a pane keeps a body
// (BodyLayout::kept: cut on a whole character past the panes' limit, which cut, when given, says).
// The To and Cc names cost one direct read each; readFailed, when given, is set when one of them
// failed.
QString getMessageHeader(const yvex::data::Message &message, bool *readFailed = nullptr,
                         bool *cut = nullptr);

// The users' full names in list order, empty names included, joined with "; ".
QString getUserNames(const yvex::data::Users &users);

// The addressees of one field of the message (0 To, 1 Cc, 2 Bcc), read directly from the server
// (47); empty when the read fails, and then readFailed, when given, is set. A read fails when its
// exchange fails, its reply does not parse, or its pair is neither (0, 0) nor (86, any).
yvex::data::Users selectMessageUsers(const yvex::data::Message &message, int field,
                                     bool *readFailed = nullptr);
// The same as one read of the action that reads notes it: reads tells afterwards whether one of
// them failed, and how the first that failed did.
yvex::data::Users selectMessageUsers(const yvex::data::Message &message, int field,
                                     ServerReads &reads);

// Deletes a widget that no window took as its child (a null one is left alone); a widget that
// a window owns goes with that window.
void deleteUnlessOwned(QWidget *widget);

// "RE: " and the subject.
QString getReplySubject(const yvex::data::Message &message);

// Shows a message and the chain it answers in one read-only pane: a header block per message
// the filter lets through, separated by rules. The filter always asks for the view permission
// and, for each flag set, the permission to copy, export as text, export as PDF or print. The
// chain and the addressees are read directly from the server (no bus, no audit).
class MessageViewer
{
public:
    MessageViewer();
    virtual ~MessageViewer();
    MessageViewer(const MessageViewer &) = delete;
    MessageViewer &operator=(const MessageViewer &) = delete;

    // The pane; the window that lays it out owns it. A pane that no window took is deleted with
    // the viewer.
    TextReader *pane() const { return m_pane; }

    static bool canDisplayMessage(const yvex::data::Message &message, bool copy, bool exportText,
                                  bool exportPdf, bool print);
    // A message's chain as a pane shows it: the whole (the message's own header first) and the
    // chain part alone, each with whether a body in it was cut.
    struct Chain
    {
        QString whole;
        QString part;
        bool wholeCut = false;
        bool partCut = false;
    };
    // The chain of the message. readFailed, when given, is set when one of the reads failed.
    static Chain getMessageChain(const yvex::data::Message &message, bool copy, bool exportText,
                                 bool exportPdf, bool print, bool *readFailed = nullptr);
    // Shows the whole chain in the pane, under the wait cursor; true when every read succeeded.
    bool displayMessageChain(const yvex::data::Message &message, bool copy, bool exportText,
                             bool exportPdf, bool print);

private:
    QPointer<TextReader> m_pane;
};
