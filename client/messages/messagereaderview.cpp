/*
 * Shows one message with its chain, addressees and attached documents, and sends replies and
 * forwards from it. The filter boxes redraw the chain and enable the matching actions, whose slots
 * emit signals that the pane carries out. Answering, opening an attachment and clearing its new
 * mark each read the server's records again before they act. Results arrive while deliverRequest
 * is still being emitted: receiveReply stores them in members that the emitting method prepares
 * before the emit and inspects after it. The static s_answering tells which reader an insert reply
 * belongs to.
 */
#include "client/messages/messagereaderview.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "documentkey3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "client/keys/documentkeynewmark.h"
#include "client/keys/documentkeyopen.h"
#include "client/messages/messagechange.h"
#include "client/messages/messagereads.h"
#include "client/messages/messagesender.h"
#include "client/messages/messagewindowparts.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/actionbuilder.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/keyopencheck.h"
#include "library/services/linguist.h"
#include "library/gui/reads/serverreads.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textreader.h"
#include "library/gui/warningbox.h"
#include "library/gui/writechecks.h"
#include "library/services/timezonedatabase.h"
#include "library/network/servertransaction.h"
#include "library/records/addresseefolder.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeyvalidator.h"
#include "library/records/messagereader.h"
#include "library/records/messagewriter.h"
#include "library/records/permissions.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"

namespace {

using View = MessageReaderView;
namespace opcode = common::opcode;
constexpr common::Opcode plain = opcode::variant::Plain;
// stateChanged hands its slots an int, so the enum value is held as an int to compare with.
constexpr int checked = Qt::Checked;

using Permission = records::MessagePermission;

// The addressee row of an answer.
void addRow(yvex::data::InsertMessageRequest &request, std::int32_t userId, int field, std::int32_t folderId)
{
    yvex::data::Message *row = request.add_message_user();
    row->set_message_user_user_id(userId);
    // The field is 0 for a To addressee and 1 for a Cc addressee, the same two values by which
    // initializeWindow and readAnswer select them.
    row->set_message_user_field(field);
    row->set_message_user_properties(0);
    row->set_message_user_creation_date(formatTimestamp(UtcClock::now()));
    row->set_message_user_message_folder_id(folderId);
}

} // namespace

// One marker shared by all readers, set only around the emit in sendAnswer. As a QPointer it turns
// null if the marked reader is destroyed while its answer is under way.
QPointer<MessageReaderView> MessageReaderView::s_answering;

// The mixin base is initialised before m_message, so it gets the address of a member not yet
// constructed and may only store it. The order of the body matters too: the actions must exist
// before connectSignals uses them, and the addressees, the chain and the documents must all have
// been read before their failures are joined into one notice.
MessageReaderView::MessageReaderView(const yvex::data::Message &message, QWidget *parent)
    : AbstractViewWindow(parent), MessageReaderMixin(this, &m_message), m_message(message),
      m_addresseeToolBar(new QToolBar(tr("AddresseeToolbar"), this)),
      m_replyToButton(new QPushButton(tr("ReplyTo"))), m_senderLineEdit(new QLineEdit),
      m_replyToAllButton(new QPushButton(tr("ReplyToAll"))), m_everyoneLineEdit(new QLineEdit),
      m_forwardToButton(new QPushButton(tr("ForwardTo"))), m_subjectLabel(new QLabel(tr("Subject"))),
      m_subjectLineEdit(new QLineEdit), m_documentsListWidget(new QListWidget)
{
    DORVANEL_TRACE();
    initializeActions();
    initializeWindow();
    initializeAddresseeToolBar();
    const bool chainRead = initializeMessageReader();
    const bool documentsRead = initializeDocumentsListWidget();
    // One opening, one word on what could not be read.
    showReadState(m_addresseesFailed || !chainRead || !documentsRead);
    connectSignals();
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

MessageReaderView::~MessageReaderView()
{
    DORVANEL_TRACE();
    // The child widgets are deleted by the base classes, after the members of this class are gone.
    // Cutting the connections of every descendant to the window first keeps a late signal from
    // running a slot on a half-destroyed reader.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// ---------------------------------------------------------------------------------------------
// Construction.

void MessageReaderView::initializeActions()
{
    DORVANEL_TRACE();
    using actionflag::SeparatorBefore;
    constexpr char own[] = "MessageReaderView";
    constexpr char shared[] = "Linguist";
    // Each row names the member that receives the action, its menu entry and, where there is one,
    // the slot. Close, Select All and Find have no slot here: Close is connected just below, the
    // other two go straight to the pane in connectSignals.
    const ActionRow<View> rows[] = {
        {&View::m_closeAction, {FileMenu, {shared, "Close"}}},
        {&View::m_exportToTextFileAction,
         {FileMenu, {own, "ExportToTextFile"}, nullptr, {}, {}, SeparatorBefore},
         &View::exportMessageToTextFile},
        {&View::m_exportToPdfFileAction, {FileMenu, {own, "ExportToPdfFile"}},
         &View::exportMessageToPdfFile},
        {&View::m_printAction, {FileMenu, {shared, "Print"}, "printer.png", {}, {}, SeparatorBefore},
         &View::printMessage},
        {&View::m_printPreviewAction, {FileMenu, {shared, "PrintPreview"}}, &View::printPreviewMessage},
        {&View::m_copyAction, {EditMenu, {shared, "Copy"}, "copy.png"}, &View::copyMessageToClipboard},
        {&View::m_selectAllAction, {EditMenu, {shared, "SelectAll"}, nullptr, {}, {}, SeparatorBefore}},
        {&View::m_findAction, {EditMenu, {shared, "Find"}, "magnifying_glass.png", {}, {}, SeparatorBefore}},
        {&View::m_aboutAction, {HelpMenu, {shared, "AboutYVEX"}}, &View::helpAbout},
    };
    actionBuilder(this).build(*this, rows);
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    // The export, print and copy actions wait for the permissions of the filter boxes.
    for (QAction *action : {m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction,
                            m_printPreviewAction, m_selectAllAction, m_copyAction})
        action->setEnabled(false);
    // No row above goes into the View or Tools menu, so both are hidden.
    viewMenu()->menuAction()->setVisible(false);
    toolsMenu()->menuAction()->setVisible(false);
}

void MessageReaderView::initializeWindow()
{
    DORVANEL_TRACE();
    auto *central = new QWidget(this);
    // The layouts reparent what they hold. Once this column, installed on the central widget, has
    // taken the pane and the row of filters, those widgets belong to the window and the mixin no
    // longer has to delete them.
    auto *column = new QVBoxLayout(central);
    column->addWidget(pane());
    auto *filters = new QHBoxLayout;
    filters->addWidget(filterLabel());
    for (QCheckBox *box : {copyCheckBox(), exportTextCheckBox(), exportPdfCheckBox(), printCheckBox()})
        filters->addWidget(box);
    filters->addStretch();
    column->addLayout(filters);
    setCentralWidget(central);
    setWindowCaption(QString::fromStdString(m_message.message_subject()),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail.png")));

    const MessageReader reader(&m_message);
    showAnswerPermissions();
    m_senderLineEdit->setText(QString::fromStdString(reader.getSenderName()));
    m_senderLineEdit->setReadOnly(true);

    // Everyone else: the sender, then the To and Cc addressees, never the signed-in user.
    const std::int32_t me = Registry::instance().user().user_id();
    yvex::data::Users everyone;
    *everyone.add_user() = m_message.message_sender();
    bool failed = false;
    // A failed read of one field does not stop the other, and the first failure is not overwritten
    // by a later success: whatever names were gained are shown, and the constructor reports the
    // failure. For example, with user 3 signed in, sender 7, To addressees 3 and 9 and Cc
    // addressee 12, the line names 7, 9 and 12.
    for (const int field : {0, 1}) {
        bool fieldFailed = false;
        const yvex::data::Users users = selectMessageUsers(m_message, field, &fieldFailed);
        failed = failed || fieldFailed;
        for (const yvex::data::User &user : users.user())
            if (user.user_id() != me)
                *everyone.add_user() = user;
    }
    m_everyoneLineEdit->setText(getUserNames(everyone));
    m_everyoneLineEdit->setReadOnly(true);
    m_subjectLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    m_subjectLineEdit->setReadOnly(true);
    m_addresseesFailed = failed;
}

// The buttons and line edits were created without a parent and find their owner here: the grid and
// the row make them children of one plain widget, which the toolbar takes over. The forward row
// has no line edit, since a forward names no addressee yet.
void MessageReaderView::initializeAddresseeToolBar()
{
    QSizePolicy listPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(true);
    m_documentsListWidget->setSizePolicy(listPolicy);
    auto *grid = new QGridLayout;
    grid->addWidget(m_replyToButton, 0, 0);
    grid->addWidget(m_senderLineEdit, 0, 1);
    grid->addWidget(m_replyToAllButton, 1, 0);
    grid->addWidget(m_everyoneLineEdit, 1, 1);
    grid->addWidget(m_forwardToButton, 2, 0);
    grid->addWidget(m_subjectLabel, 3, 0);
    grid->addWidget(m_subjectLineEdit, 3, 1);
    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    row->addLayout(grid);
    row->addWidget(m_documentsListWidget);
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(widget);
    addToolBar(Qt::TopToolBarArea, m_addresseeToolBar);
}

bool MessageReaderView::initializeMessageReader()
{
    // A cached chain is shown without a read, so this path cannot fail. It serves the opening
    // only: any later change of a filter box goes through displayChain.
    if (m_message.has_message_chain_cache()) {
        pane()->clear();
        // Kept only when no body in it was cut.
        pane()->showComposed(QString::fromStdString(m_message.message_chain_cache()), false);
        // The pane holds the text from here on, so later copies of m_message, such as the one
        // answer() captures, do not carry it along.
        m_message.clear_message_chain_cache();
        return true;
    }
    return displayChain();
}

// The four states are passed by position, as copy, text export, PDF export and print. Swapping two
// of them would still compile, but would filter the chain by the wrong permission.
bool MessageReaderView::displayChain()
{
    return displayMessageChain(m_message, copyCheckBox()->isChecked(), exportTextCheckBox()->isChecked(),
                               exportPdfCheckBox()->isChecked(), printCheckBox()->isChecked());
}

bool MessageReaderView::initializeDocumentsListWidget()
{
    const messagewindow::Attachments attachments =
        messagewindow::attachedDocuments(m_message.message_id());
    // The list shows what parsed, also when the read failed.
    for (const yvex::data::Document &document : attachments.documents)
        m_documentsListWidget->addItem(messagewindow::newAttachmentItem(document));
    return !attachments.failed();
}

// Actions reach the pane in two steps, from the action to a slot of the window and from there by a
// window signal to the pane, because the pane's slots for export and print need the subject, which
// the window adds.
void MessageReaderView::connectSignals()
{
    TextReader *p = pane();
    messagewindow::followGoneAttachments(this, m_documentsListWidget);
    connect(m_selectAllAction, &QAction::triggered, p, &AbstractTextReader::selectAll);
    connect(m_findAction, &QAction::triggered, p, &AbstractTextReader::findText);
    connect(this, &View::exportToTextFile, p, &AbstractTextReader::exportToTextFile);
    connect(this, &View::exportToPdfFile, p, &AbstractTextReader::exportToPdfFile);
    connect(this, &View::print, p, &AbstractTextReader::print);
    connect(this, &View::printPreview, p, &AbstractTextReader::printPreview);
    connect(this, &View::copyToClipboard, p, &AbstractTextReader::copyToClipboard);
    auditCounts(p);
    p->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(p, &QWidget::customContextMenuRequested, this, &View::messageReaderContextMenuEvent);
    connect(m_replyToButton, &QPushButton::clicked, this, &View::replyTo);
    connect(m_replyToAllButton, &QPushButton::clicked, this, &View::replyToAll);
    connect(m_forwardToButton, &QPushButton::clicked, this, &View::forwardTo);
    // Qt calls slots in the order they were connected, so this general slot runs before the
    // specific ones below. When a box is ticked, the chain is therefore filtered first and the
    // action enabled afterwards; the other way round, the action would be open while the
    // unfiltered chain was still shown.
    for (QCheckBox *box : {copyCheckBox(), exportTextCheckBox(), exportPdfCheckBox(), printCheckBox()})
        connect(box, &QCheckBox::stateChanged, this, &View::filterStateChanged);
    connect(copyCheckBox(), &QCheckBox::stateChanged, this, &View::filterEditCopyStateChanged);
    connect(exportTextCheckBox(), &QCheckBox::stateChanged, this, &View::filterExportToTextFileStateChanged);
    connect(exportPdfCheckBox(), &QCheckBox::stateChanged, this, &View::filterExportToPdfFileStateChanged);
    connect(printCheckBox(), &QCheckBox::stateChanged, this, &View::filterPrintStateChanged);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this, &View::documentItemDoubleClicked);
}

void MessageReaderView::showReadState(bool failed)
{
    // An empty text takes the notice away, so a later read that succeeds clears the message of an
    // earlier one that failed.
    setReadFailureNotice(failed ? tr("MessageReadFailed") : QString());
}

// Runs at the opening and again when sendAnswer has taken over a newer security descriptor, so the
// buttons follow the permissions last read.
void MessageReaderView::showAnswerPermissions()
{
    const MessageReader reader(&m_message);
    m_replyToButton->setEnabled(reader.hasPermission(Permission::Reply));
    m_replyToAllButton->setEnabled(reader.hasPermission(Permission::ReplyToAll));
    m_forwardToButton->setEnabled(reader.hasPermission(Permission::Forward));
}

// An unset protobuf number reads as 0, so a sender that is present but has no id, or an id of 0,
// counts as no sender.
bool MessageReaderView::namesSender(const yvex::data::Message &message)
{
    return message.has_message_sender() && message.message_sender().has_user_id() &&
           message.message_sender().user_id() > 0;
}

bool MessageReaderView::allows(const yvex::data::Message &message, Relation relation)
{
    // The index relies on Reply, ReplyAll and Forward being consecutive values in this order:
    // ReplyAll minus Reply must be 1 to find ReplyToAll. Another relation would index outside the
    // table, so a new one needs its own entry here.
    constexpr Permission::Bit needed[] = {Permission::Reply, Permission::ReplyToAll,
                                          Permission::Forward};
    return MessageReader(&message).hasPermission(needed[relation - Reply]);
}

// Gathers all an answer depends on and changes nothing in the window. It stops at the first
// failure or refusal, so the later fields may be left unread. sendAnswer must therefore test the
// message, the permission, the addressees and the folder in this same order before it uses any of
// them.
MessageReaderView::AnswerReads MessageReaderView::readAnswer(const yvex::data::Message &message,
                                                             Relation relation,
                                                             const yvex::data::User &user)
{
    AnswerReads reads;
    reads.message = messagereads::readMessage(message.message_id());
    if (reads.message.failed())
        return reads;
    // A message that its author deleted keeps the permissions its copy came with.
    yvex::data::Message held = message;
    if (reads.message.record)
        *held.mutable_message_security_descriptor() =
            reads.message.record->message_security_descriptor();
    if (!allows(held, relation))
        return reads;
    // Only a reply to all writes rows for the other addressees, so a reply or a forward spares
    // these two reads.
    if (relation == ReplyAll) {
        ServerReads addresseeReads(nullptr);
        for (const int field : {0, 1})
            reads.addressees[field] = selectMessageUsers(message, field, addresseeReads);
        if (addresseeReads.failed()) {
            reads.addresseesFailure = addresseeReads.result();
            return reads;
        }
    }
    reads.folder = messagereads::readTargetFolder(MessageReader(&message).getFolderId(), user);
    return reads;
}

// ---------------------------------------------------------------------------------------------
// The filter and the menus.

void MessageReaderView::filterStateChanged(int state)
{
    Q_UNUSED(state);
    // The window may be destroyed while the chain is being read. The guard is a local, so it can
    // still be asked afterwards, when touching a member could already be an error.
    const QPointer<View> self(this);
    const bool read = displayChain();
    if (self != nullptr)
        showReadState(!read);
}

void MessageReaderView::filterEditCopyStateChanged(int state)
{
    // Selecting and copying open and close together. Without text interaction the mouse cannot
    // select anything in the pane, which is also the state the mixin's constructor starts with,
    // matching the unticked box.
    const bool on = state == checked;
    m_selectAllAction->setEnabled(on);
    m_copyAction->setEnabled(on);
    pane()->setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void MessageReaderView::filterExportToTextFileStateChanged(int state)
{
    m_exportToTextFileAction->setEnabled(state == checked);
}

void MessageReaderView::filterExportToPdfFileStateChanged(int state)
{
    m_exportToPdfFileAction->setEnabled(state == checked);
}

void MessageReaderView::filterPrintStateChanged(int state)
{
    m_printAction->setEnabled(state == checked);
    // Print and preview hang on the same box, so a page that may not be printed cannot be
    // previewed either.
    m_printPreviewAction->setEnabled(state == checked);
}

void MessageReaderView::messageReaderContextMenuEvent(const QPoint &point)
{
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu can be neither a local object nor deleted at the end of
    // this method. Without this attribute every right click would leave one more menu behind until
    // the window goes. The actions belong to the window and outlive the menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_copyAction);
    menu->addSeparator();
    menu->addAction(m_selectAllAction);
    menu->addSeparator();
    menu->addAction(m_findAction);
    menu->popup(pane()->mapToGlobal(point));
}

void MessageReaderView::exportMessageToTextFile()
{
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::exportMessageToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printMessage()
{
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printPreviewMessage()
{
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::copyMessageToClipboard()
{
    emit copyToClipboard();
}

// ---------------------------------------------------------------------------------------------
// Answers.

void MessageReaderView::replyTo()
{
    answer(Reply);
}

void MessageReaderView::replyToAll()
{
    answer(ReplyAll);
}

void MessageReaderView::forwardTo()
{
    answer(Forward);
}

void MessageReaderView::answer(Relation relation)
{
    DORVANEL_TRACE();
    // Whether the message allows the answer, and the permissions the answer takes, are the
    // message's as the server holds them now: its author may have changed them since the reader
    // opened. So are, for Reply to All, its addressees, and the folder the answer goes into. The
    // reads and the insert they decide make one check made now.
    // A reply, to one or to all, goes to the sender first: a message that names none has no one
    // to answer, and says so whichever reply was asked.
    if (relation != Forward && !namesSender(m_message)) {
        showWarningBox(this, tr("AnswerWithoutSender").arg(tr("ReplyAction")));
        return;
    }
    // The check has two stages: the outer function only reads, and returns a second one that acts
    // on what was read. The message and the user are captured by value, so the reads rest on what
    // held at the click even if m_message changes in between. The list of records is empty,
    // whereas clearNewMark names the key it rewrites.
    WriteChecks::instance().now(
        this, {}, [this, message = m_message, relation, user = Registry::instance().user()] {
            const AnswerReads reads = readAnswer(message, relation, user);
            return [this, relation, reads] { sendAnswer(relation, reads); };
        });
}

void MessageReaderView::sendAnswer(Relation relation, const AnswerReads &reads)
{
    // Sending runs other code that may destroy the window, so this guard is asked again after the
    // emit, before any member is used.
    const QPointer<View> self(this);
    const QString action = tr(relation == Forward ? "ForwardAction" : "ReplyAction");
    // Nothing is sent when a read it depends on failed, and the reader stays to say why.
    if (reads.message.failed()) {
        showReadState(true);
        messagechange::warnReadFailed(this, reads.message.failure, action);
        return;
    }
    // Taking over the descriptor just as readAnswer did makes both methods judge the answer by the
    // same permissions. Without a record the descriptor the window already has stays in force.
    if (reads.message.record) {
        *m_message.mutable_message_security_descriptor() =
            reads.message.record->message_security_descriptor();
        showAnswerPermissions();
    }
    // An answer to fewer people than the message went to is no answer to all.
    const bool addresseesFailed = reads.addresseesFailure != common::ChangeResult::Made;
    showReadState(addresseesFailed);
    // Tested before the addressees and the folder are looked at, because after a refusal
    // readAnswer returns without having read them.
    if (!allows(m_message, relation)) {
        showWarningBox(this, tr("AnswerNoLongerAllowed"));
        return;
    }
    if (addresseesFailed) {
        messagechange::warnReadFailed(this, reads.addresseesFailure, action);
        return;
    }
    // The writer below dereferences the folder's record, so this test has to stay ahead of it.
    if (!messagechange::held(this, reads.folder, MessageReader(&m_message).getFolderId(), action))
        return;
    const MessageReader reader(&m_message);
    // The sender as the message carries it: without the password verifier.
    const yvex::data::User me = messageSender();
    yvex::data::InsertMessageRequest request;
    yvex::data::Message *created = request.mutable_message();
    {
        MessageWriter writer(created, me);
        if (relation != ReplyAll)
            writer.setUserId(me.user_id());
        writer.setParentId(reader.getMessageId());
        writer.setParentRelation(relation);
        writer.setSubject(getReplySubject(m_message).toStdString());
        writer.setFolderId(reads.folder.record->message_folder_id());
        // Every bit from View to Forward, the two without a name included.
        for (int bit = Permission::View; bit <= Permission::Forward; ++bit)
            writer.setPermission(bit, reader.hasPermission(bit));
    }
    // A reply writes one row, to the sender. A reply to all puts the sender in field 0 and
    // everyone else, former To addressees included, in field 1. With user 3 answering a message
    // from 7 to 3 and 9 with a copy to 12, the rows are 7 in field 0, then 9 and 12 in field 1. A
    // forward writes none.
    if (relation == Reply) {
        addRow(request, reader.getUserId(), 0, reader.getSenderMessageFolderId());
    } else if (relation == ReplyAll) {
        const yvex::data::User &sender = m_message.message_sender();
        addRow(request, sender.user_id(), 0, records::addresseeFolder(sender));
        for (const yvex::data::Users &users : reads.addressees)
            for (const yvex::data::User &user : users.user())
                if (user.user_id() != me.user_id())
                    addRow(request, user.user_id(), 1, records::addresseeFolder(user));
    }
    // An answer goes to users the message names, each into a folder of his or, where his record
    // names none, into the one the server files it in: one it would address to no user, or file in
    // a folder of 0 or below, is not sent.
    for (const yvex::data::Message &row : request.message_user()) {
        // One such row holds back the whole answer, so it does not reach only some of its
        // addressees. A forward has no rows and passes the loop untouched.
        if (row.message_user_user_id() <= 0 ||
            !records::fileable(row.message_user_message_folder_id())) {
            messagechange::warnReadFailed(this, common::ChangeResult::Unreadable, action);
            return;
        }
    }
    std::string bytes;
    if (request.SerializeToString(&bytes)) {
        // The reply is handled during the emit, so the marker, the emptied result and the lowered
        // flag must be in place before it; otherwise the outcome of an earlier try could be taken
        // for this one. The previous marker is kept and put back, not replaced by null, so that a
        // send nested inside another returns the marker to the outer reader.
        const QPointer<View> before = s_answering;
        s_answering = this;
        m_answer.reset();
        m_answerReplied = false;
        emit deliverRequest(opcode::InsertMessage, plain, bytes);
        s_answering = before;
        // The marker is static and could be restored without a living window. The result and the
        // flag are members, so they may be read only once this test has passed.
        if (self == nullptr)
            return;
        // An answer that no reply answered was not made either.
        if (!m_answerReplied)
            m_answer.record(common::ChangeResult::Unanswered);
        // The reader stays for another try when the answer was not made.
        if (m_answer.failed()) {
            messagechange::warn(this, m_answer, action);
            return;
        }
    }
    if (self != nullptr)
        close();
}

// ---------------------------------------------------------------------------------------------
// Attachments.

void MessageReaderView::documentItemDoubleClicked(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    openDocument(qvariant_cast<yvex::data::Document>(item->data(itemtype::DocumentRecordRole)));
}

// Finding no key is not a failure: the list is then empty and the failure stays at Made, which
// leaves the meaning to the callers. openDocument wants exactly one key, while clearNewMark takes
// an empty list as a key that is gone.
MessageReaderView::OwnKeys MessageReaderView::readOwnKeys(std::int32_t documentId,
                                                          std::int32_t userId)
{
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(documentId);
    request.set_document_key_user_id(userId);
    yvex::data::SelectDocumentKeyReply reply;
    ServerReads reads(nullptr);
    OwnKeys read;
    const bool parsed = reads.read(opcode::SelectDocumentKey, request, reply);
    // A read can fail on its own account, and then its result is passed on; or it can bring a
    // reply that does not parse, which has no result of its own and is reported as Unreadable.
    if (reads.failed() || !parsed) {
        read.failure = reads.failed() ? reads.result() : common::ChangeResult::Unreadable;
        return read;
    }
    for (const yvex::data::DocumentKey &key : reply.document_key()) {
        // A key to another document, or another user's, answers another read.
        if (key.document_key_document().document_id() != documentId ||
            key.document_key_user().user_id() != userId) {
            // One key that does not belong discredits the whole reply, so the keys already
            // collected are dropped and no caller can work with a part of them.
            read.keys.clear();
            read.failure = common::ChangeResult::Unreadable;
            return read;
        }
        read.keys.push_back(key);
    }
    return read;
}

void MessageReaderView::openDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    const OwnKeys read = readOwnKeys(document.document_id(), Registry::instance().user().user_id());
    if (self == nullptr)
        return;
    const bool failed = read.failure != common::ChangeResult::Made;
    showReadState(failed);
    // Without the key as the server holds it nothing opens: said, not left to the status bar.
    if (failed) {
        messagechange::warnReadFailed(this, read.failure, tr("OpenDocumentAction"));
        return;
    }
    // Both no key and several keys end here: with two there is no telling which one should open
    // the document.
    if (read.keys.size() != 1) {
        const QString name = QString::fromStdString(document.document_name());
        // exec() runs an event loop in which the window, the parent of the box, may be destroyed
        // and take the box with it. The QPointer is then null, and deleting null does nothing.
        const QPointer<QMessageBox> box = new QMessageBox(
            QMessageBox::NoIcon, QString(), tr("HandleSelectDocumentKeyFailureText").arg(name), QMessageBox::Ok, this);
        // The document's name is data and may contain characters that look like markup. The main
        // text is therefore set to plain text, and the informative text is escaped into HTML that
        // shows the name as written.
        box->setTextFormat(Qt::PlainText);
        box->setInformativeText(
            Qt::convertFromPlainText(tr("HandleSelectDocumentKeyFailureInformativeText").arg(name), Qt::WhiteSpaceNormal));
        box->setDefaultButton(QMessageBox::Ok);
        box->exec();
        delete box.data();
        return;
    }
    const yvex::data::DocumentKey key = read.keys.front();
    const int conditions = DocumentKeyValidator(key, TimeZoneDatabase::instance()->zoneMap()).getConditions();
    // The order of the two tests counts: mayOpen may ask for a passcode, and the window can be
    // gone by the time it returns, so the guard is read after it.
    if (!keyopencheck::mayOpen(this, conditions, DocumentKeyReader(&key).getPasscode(), "Linguist") ||
        self == nullptr)
        return;
    std::string bytes;
    if (!openDocumentKeyRequest(key).SerializeToString(&bytes))
        return;
    constexpr common::Opcode openEditor = opcode::variant::SelectDocumentKey::OpenDocumentEditor;
    // Started before the emit, because receiveReply hands the reply to m_openRead while the emit
    // is still running. The opcodes given here and in the emit must stay the same pair. After the
    // emit the guard is tested first, since m_openRead dies with the window.
    m_openRead.start(opcode::SelectDocumentKey, openEditor);
    emit deliverRequest(opcode::SelectDocumentKey, openEditor, bytes);
    if (self == nullptr || !m_openRead.finish(this))
        return;
    // Reached only when the open succeeded, so a document that did not open keeps its mark.
    clearNewMark(key);
}

void MessageReaderView::clearNewMark(const yvex::data::DocumentKey &opened)
{
    // Without a request there is nothing to write, so an attachment whose key needs no clearing
    // costs no second read.
    if (!clearNewMarkRequest(opened))
        return;
    // The key is written back whole, so it is the key as the server holds it now, read again
    // (its owner may have changed it while the passcode was asked), with the mark cleared: one
    // check made now, before any other write of this client to it.
    const std::int32_t documentId = opened.document_key_document().document_id();
    // The functions below capture the two ids by value and not the key itself, which is a
    // reference to a local of openDocument.
    const std::int32_t userId = opened.document_key_user().user_id();
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::DocumentKey>(documentId)},
        [this, documentId, userId] {
            const OwnKeys read = readOwnKeys(documentId, userId);
            return [this, read, documentId] {
                const QString action = tr("ClearNewMarkAction");
                // Several keys are no answer to a read of one.
                const common::ChangeResult failure =
                    read.keys.size() > 1 ? common::ChangeResult::Unreadable : read.failure;
                if (failure != common::ChangeResult::Made) {
                    messagechange::warnReadFailed(this, failure, action);
                    return;
                }
                if (read.keys.empty()) {
                    // The key leaves the lists that still show it.
                    gonerecords::tell<yvex::data::DocumentKey>(documentId);
                    messagechange::warnKeyGone(this, action);
                    return;
                }
                // The request is built anew from the key just read. If that key no longer needs
                // clearing, the result is empty and nothing is written.
                const auto update = clearNewMarkRequest(read.keys.front());
                std::string bytes;
                if (update && update->SerializeToString(&bytes))
                    emit deliverRequest(opcode::UpdateDocumentKey,
                                        opcode::variant::UpdateDocumentKey::ClearNewKeyBit, bytes);
            };
        });
}

// ---------------------------------------------------------------------------------------------
// Replies.

void MessageReaderView::processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, const std::string &reply)
{
    Q_UNUSED(minorOpcode);
    // Only the reader that sent the answer opens it, and only when the server made it.
    if (majorOpcode != opcode::InsertMessage || s_answering != this ||
        !messagechange::made(majorOpcode, reply))
        return;
    // The reply brings only the id of the new message. Its content is taken from the request that
    // created it, and the two are joined into the message the editor opens, so both must parse.
    yvex::data::InsertMessageRequest inserted;
    yvex::data::InsertMessageReply answer;
    if (!inserted.ParseFromString(request) || !answer.ParseFromString(reply))
        return;
    yvex::data::OpenMessageRequest open;
    *open.mutable_message() = inserted.message();
    open.mutable_message()->set_message_id(answer.message_id());
    std::string bytes;
    if (open.SerializeToString(&bytes))
        emit deliverRequest(opcode::OpenMessageEditor, plain, bytes);
}

void MessageReaderView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, common::Ercode majorErcode,
                                     common::Ercode minorErcode, const std::string &reply)
{
    // Insert replies can arrive that belong to another sender; the marker keeps them from being
    // recorded as this reader's answer. The flag is raised for a refusal as well, so sendAnswer
    // can tell a refused answer from one that got no reply.
    if (majorOpcode == opcode::InsertMessage && s_answering == this) {
        m_answerReplied = true;
        m_answer.record(messagechange::resultOf(majorOpcode, majorErcode, minorErcode, reply));
    }
    // Every reply is offered here, with its opcodes for m_openRead to compare. Both records are
    // made before the base class handles the reply, so no member of this class is used after that
    // call.
    m_openRead.take(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    AbstractViewWindow::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                     reply);
}

// Does nothing with an error. The outcome of an answer is picked up by sendAnswer from m_answer,
// and that of opening a document by openDocument from m_openRead, once their emits return.
void MessageReaderView::processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, common::Ercode majorErcode,
                                     common::Ercode minorErcode, const std::string &reply)
{
    Q_UNUSED(majorOpcode);
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    Q_UNUSED(majorErcode);
    Q_UNUSED(minorErcode);
    Q_UNUSED(reply);
}
