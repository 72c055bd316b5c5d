/*
 * Builds the HTML of a message and of the chain it answers, and shows it in a text pane.
 * displayMessageChain asks getMessageChain for the text; that passes messages through
 * canDisplayMessage and renders those let through with getMessageHeader, which reads the To and Cc
 * addressees over selectMessageUsers. Failed reads and cut bodies are reported upwards through
 * bool pointers that are only ever set to true here, so one flag that starts false can gather the
 * outcome of a whole chain. A failed read does not stop the work: what could be built is still
 * shown.
 */
#include "client/messages/messageviewer.h"

#include <QStringList>

#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/textreader.h"
#include "library/gui/waitcursor.h"
#include "library/records/messagereader.h"
#include "library/records/permissions.h"
#include "library/records/userreader.h"

namespace {

constexpr int toField = 0;
constexpr int ccField = 1;

using Permission = records::MessagePermission;

QString escaped(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

QString localIso(const std::string &text)
{
    return QString::fromStdString(formatLocalIsoTimestamp(parseTimestamp(text)));
}

// Leaves the flag alone on success, so that a good read after a bad one does not hide the failure;
// the caller must start it at false.
void noteFailure(const ServerReads &reads, bool *readFailed)
{
    if (readFailed != nullptr && reads.failed())
        *readFailed = true;
}

} // namespace

QString getUserNames(const yvex::data::Users &users)
{
    DORVANEL_TRACE();
    QStringList names;
    for (const yvex::data::User &user : users.user())
        names << QString::fromStdString(UserReader(&user).getFullName());
    return names.join(QStringLiteral("; "));
}

// Each reply row is a Message that carries one addressee in message_recipient. The users keep the
// order of the rows, and a user who appears in two rows is listed twice.
yvex::data::Users selectMessageUsers(const yvex::data::Message &message, int field,
                                     ServerReads &reads)
{
    DORVANEL_TRACE();
    yvex::data::SelectMessageUserRequest request;
    request.set_message_user_message_id(message.message_id());
    request.set_message_user_field(field);
    yvex::data::SelectMessageUserReply reply;
    yvex::data::Users users;
    if (reads.read(common::opcode::SelectMessageUser, request, reply)) {
        for (const yvex::data::Message &row : reply.message())
            *users.add_user() = row.message_recipient();
    }
    return users;
}

yvex::data::Users selectMessageUsers(const yvex::data::Message &message, int field,
                                     bool *readFailed)
{
    // A ServerReads of its own makes failed() speak of this one read.
    ServerReads reads(nullptr);
    yvex::data::Users users = selectMessageUsers(message, field, reads);
    noteFailure(reads, readFailed);
    return users;
}

// Two addressee reads are made per call, the Cc read also when it turns out that nobody is in Cc.
// A chain of three messages let through thus costs six reads besides the one for the chain.
QString getMessageHeader(const yvex::data::Message &message, bool *readFailed, bool *cut)
{
    DORVANEL_TRACE();
    const QString sender = escaped(MessageReader(&message).getSenderName());
    const QString created = localIso(message.message_creation_date());
    const QString modified = localIso(message.message_modification_date());
    const QString subject = escaped(message.message_subject());
    // Names are escaped after joining, which comes to the same as escaping each, since "; " holds
    // nothing that HTML escapes.
    const QString to = getUserNames(selectMessageUsers(message, toField, readFailed)).toHtmlEscaped();
    const yvex::data::Users ccUsers = selectMessageUsers(message, ccField, readFailed);
    // The body alone is kept as a pane keeps a body: what the header adds is never cut.
    const BodyLayout::Kept body = BodyLayout::kept(QString::fromStdString(message.message_body()));
    // Only ever set, so that one flag can be passed for several messages and tell whether any body
    // among them was cut.
    if (cut != nullptr && body.cut)
        *cut = true;
    // The parts are concatenated rather than filled in by chained arg() calls, which would take a
    // "%1" inside a subject or name for a placeholder.
    QString header = QStringLiteral("<b>From</b>: ") + sender + QStringLiteral("<br><b>Created</b>: ") +
                     created + QStringLiteral("<br><b>Modified</b>: ") + modified +
                     QStringLiteral("<br><b>Subject</b>: ") + subject +
                     QStringLiteral("<br><b>To</b>: ") + to + QStringLiteral("<br>");
    // The users are counted, not their names: one Cc addressee with an empty full name still gets
    // a Cc line. The To line is written even when it has no names.
    if (ccUsers.user_size() > 0)
        header += QStringLiteral("<b>Cc</b>: ") + getUserNames(ccUsers).toHtmlEscaped() +
                  QStringLiteral("<br>");
    return header + body.markup;
}

void deleteUnlessOwned(QWidget *widget)
{
    if (widget != nullptr && widget->parent() == nullptr)
        delete widget;
}

// The subject is not looked at: a reply to "RE: Plan" is named "RE: RE: Plan". It is not escaped
// either, so it is plain text, not markup.
QString getReplySubject(const yvex::data::Message &message)
{
    return QStringLiteral("RE: %1").arg(QString::fromStdString(message.message_subject()));
}

MessageViewer::MessageViewer() : m_pane(new TextReader)
{
    DORVANEL_TRACE();
}

MessageViewer::~MessageViewer()
{
    DORVANEL_TRACE();
    // m_pane is a QPointer: if a window already destroyed the pane it reads null here, and nothing
    // is deleted twice.
    deleteUnlessOwned(m_pane);
}

// View is required whatever the flags are; each further permission counts only when its flag is
// set. With copy and print set, a message that grants View and CopyToClipboard but not Print is
// refused; with no flag set, View alone decides.
bool MessageViewer::canDisplayMessage(const yvex::data::Message &message, bool copy,
                                      bool exportText, bool exportPdf, bool print)
{
    const MessageReader reader(&message);
    if (!reader.hasPermission(Permission::View))
        return false;
    // Ties each flag to its permission; a new flag has no effect until it has a row here.
    const std::pair<bool, Permission::Bit> asked[] = {{copy, Permission::CopyToClipboard},
                                                      {exportText, Permission::ExportToTextFile},
                                                      {exportPdf, Permission::ExportToPdfFile},
                                                      {print, Permission::Print}};
    for (const auto &[wanted, bit] : asked)
        if (wanted && !reader.hasPermission(bit))
            return false;
    return true;
}

// The message itself and the earlier ones pass the same filter one by one. A refused message
// leaves no trace in the text, and the chain is read even when the message itself is refused.
MessageViewer::Chain MessageViewer::getMessageChain(const yvex::data::Message &message, bool copy,
                                                    bool exportText, bool exportPdf, bool print,
                                                    bool *readFailed)
{
    DORVANEL_TRACE();
    Chain chain;
    // Kept apart from partCut, which must speak of the earlier messages alone; wholeCut joins the
    // two below.
    bool ownCut = false;
    const QString own = canDisplayMessage(message, copy, exportText, exportPdf, print)
                            ? getMessageHeader(message, readFailed, &ownCut)
                            : QString();
    yvex::data::SelectMessageRequest request;
    // The chain is looked up by the parent's id, not by the message's own.
    request.set_message_chain_id(message.message_parent_id());
    ServerReads reads(nullptr);
    yvex::data::SelectMessageReply reply;
    QStringList part;
    if (reads.read(common::opcode::SelectMessage, request, reply)) {
        // The filter runs before the header is built, so a refused message costs no addressee
        // reads and adds no rule. Reply order is kept.
        for (const yvex::data::Message &earlier : reply.message())
            if (canDisplayMessage(earlier, copy, exportText, exportPdf, print))
                part << getMessageHeader(earlier, readFailed, &chain.partCut);
    }
    // Asked apart from the result of read(), because a reply can be usable and its read still
    // count as failed.
    noteFailure(reads, readFailed);
    chain.part = part.join(QStringLiteral("<hr>"));
    // A rule goes only between two texts that are not empty. Own "A" and part "B<hr>C" give
    // "A<hr>B<hr>C"; with the own message refused the whole is "B<hr>C", and with both empty it is
    // empty.
    if (!own.isEmpty() && !chain.part.isEmpty())
        chain.whole = own + QStringLiteral("<hr>") + chain.part;
    else
        chain.whole = own.isEmpty() ? chain.part : own;
    chain.wholeCut = ownCut || chain.partCut;
    // The texts are returned as built: message bodies are UTF-8 whatever charset their HTML
    // names, and decoding them again by that charset would garble them.
    return chain;
}

bool MessageViewer::displayMessageChain(const yvex::data::Message &message, bool copy,
                                        bool exportText, bool exportPdf, bool print)
{
    DORVANEL_TRACE();
    const WaitCursor wait(true);
    bool failed = false;
    const Chain chain = getMessageChain(message, copy, exportText, exportPdf, print, &failed);
    // The pane must still exist at this point. It is emptied only after the reads are done, so the
    // old text stays until the new one is ready.
    m_pane->clear();
    m_pane->showComposed(chain.whole, chain.wholeCut);
    return !failed;
}
