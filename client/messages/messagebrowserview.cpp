/*
 * Runs the message browser window: folder tree, message list and preview. User actions become
 * requests through send and sendChange; the replies come back through receiveReply, which records
 * the outcome of this window's own change, to processReply or processError, whose handlers update
 * the panes. Listing replies are taken only by the window that sent the request, while replies to
 * changes are followed by every browser that gets them. Dialogs and sends can end the window, so a
 * guarded pointer is tested after them before members are used.
 */
#include "client/messages/messagebrowserview.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimerEvent>
#include <QToolBar>

#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

#include "client/messages/createmessagedialog.h"
#include "client/messages/messagebrowseroptionsdialog.h"
#include "client/messages/messagereads.h"
#include "client/messages/messagesender.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "library/records/messagewriter.h"
#include "library/records/recordchanges.h"
#include "library/records/recordchecks.h"
#include "library/records/securitydescriptorwriter.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"

namespace {

using View = MessageBrowserView;
namespace opcode = common::opcode;
// One constant serves both opcodes: sendMove sends it and processReply tests it for own messages
// and for received copies alike. The assertion stops the build should the two values ever differ.
constexpr common::Opcode moveMinor = opcode::variant::UpdateMessage::Move;
static_assert(moveMinor == opcode::variant::UpdateMessageUser::Move);
constexpr common::Opcode plain = opcode::variant::Plain;

// The server's diagnostic for a row that others still refer to (or a folder that is not empty).
constexpr std::int32_t referencedRow = 0x30050C2;
constexpr common::Ercode noDataStatus = 86;
// The id of the options dialog's "not filed" button. messagesSelected compares the stored mode
// with this value alone, so any other stored number lists all messages.
constexpr int unfiledMessages = 1;

// The "enabled" values a mode sets on entering: on, off, or left as its parents set them.
enum class Enabled
{
    On,
    Off,
    Keep
};
constexpr Enabled on = Enabled::On;
constexpr Enabled off = Enabled::Off;
constexpr Enabled keep = Enabled::Keep;

// One mode of the window. The rows of modeRows stand in the order of ModeName, and a row's parent
// must come before it: the constructor takes the parent's registered number from m_modeNumbers
// while it fills that array from front to back.
struct ModeRow
{
    const char *name;
    int parent; // a ModeName, or -1
    // One entry for each action that modes switch. For example, modeMessageSaved says off for Save
    // and keep for Save All; its parent modeMessageModified says on for both, so Save is off while
    // Save All stays on for the other changed rows. The options, close and about actions have no
    // entry, and no mode touches them.
    std::array<Enabled, View::ModalActionCount> enabled;
};

// NewMessageFolder, NewMessage, Save, SaveAll, EditMessageFolder, EditMessage,
// DeleteMessageFolder, DeleteMessage, SearchMessages, Refresh, ViewPermissions.
const std::array<ModeRow, View::ModeCount> modeRows = {{
    {"modeStart", -1, {off, off, off, off, off, off, off, off, off, on, on}},
    {"modeMessagesSelected", View::ModeStart, {on, on, keep, keep, off, keep, keep, keep, on, on, keep}},
    {"modeMessageFolderSelected", View::ModeMessagesSelected,
     {keep, keep, keep, keep, on, keep, on, keep, keep, keep, keep}},
    {"modeMessageFolderDeleted", View::ModeMessageFolderSelected,
     {keep, keep, keep, keep, off, keep, off, keep, off, keep, keep}},
    {"modeMessageSelected", View::ModeMessageFolderSelected,
     {keep, keep, keep, keep, off, on, off, on, keep, off, keep}},
    {"modeMessageModified", View::ModeMessageSelected,
     {keep, keep, on, on, keep, keep, keep, keep, keep, keep, keep}},
    {"modeMessageReverted", View::ModeMessageModified,
     {keep, keep, keep, keep, keep, keep, keep, keep, keep, keep, keep}},
    {"modeMessageDeleted", View::ModeMessageSelected,
     {keep, keep, off, keep, keep, off, keep, off, keep, keep, keep}},
    {"modeMessageSaved", View::ModeMessageModified,
     {keep, keep, off, keep, keep, keep, keep, keep, keep, keep, keep}},
    {"modeMessagesSaved", View::ModeMessageModified,
     {keep, keep, off, off, keep, keep, keep, keep, keep, on, keep}},
}};

// Decides which family of requests a message belongs to: a received copy is read, moved and
// deleted through the MessageUser opcodes, an own message through the Message opcodes. It also
// chooses between the reader and the editor.
bool isReceived(const yvex::data::Message &message)
{
    return message.message_user_is_recipient();
}

const yvex::data::User &signedInUser()
{
    return Registry::instance().user();
}

// The row's message with the permission changes the user has made but not saved. A row without a
// record gives an empty message, whose id is 0.
yvex::data::Message editedMessage(const QTreeWidgetItem *row)
{
    return itemtype::recordOf<yvex::data::Message>(row->data(0, messagelist::EditedMessageRole))
        .value_or(yvex::data::Message());
}

// The row's message as listed or as last saved.
yvex::data::Message savedMessage(const QTreeWidgetItem *row)
{
    return itemtype::recordOf<yvex::data::Message>(row->data(0, messagelist::SavedMessageRole))
        .value_or(yvex::data::Message());
}

// Rich text that shows the plain text as typed: a box's informative label reads anything else
// as markup when it looks like some.
QString literal(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// Runs a question box over the window; NoButton when the window went, or was closed, while it ran.
QMessageBox::StandardButton ask(QWidget *window, const QString &title, const char *icon,
                                const QString &text, const QString &informativeText,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, int minimumWidth = 0)
{
    const QPointer<QWidget> owner(window);
    // The box is a child of the window and is deleted with it, even while exec runs. The guarded
    // pointer is then null, and the delete after exec does nothing.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, title, text, buttons, window);
    if (icon != nullptr)
        box->setWindowIcon(QIcon(QString::fromLatin1(icon)));
    box->setInformativeText(informativeText);
    box->setDefaultButton(defaultButton);
    if (minimumWidth > 0)
        box->setMinimumWidth(minimumWidth);
    const int answer = box->exec();
    delete box.data();
    return windowteardown::gone(owner) ? QMessageBox::NoButton
                                       : static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace

// The browser whose request is being answered, shared by all browser windows; null while none is
// sending. The guarded pointer turns null by itself when that window is destroyed.
QPointer<MessageBrowserView> MessageBrowserView::s_activeView;

const char *MessageBrowserView::modeName(ModeName mode)
{
    return modeRows[mode].name;
}

void MessageBrowserView::setActiveView(MessageBrowserView *view)
{
    s_activeView = view;
}

bool MessageBrowserView::isActiveView(const MessageBrowserView *view)
{
    // Without the first test a null view would count as active whenever no window is sending, as
    // both pointers would be null.
    return view != nullptr && s_activeView == view;
}

MessageBrowserView::MessageBrowserView(QWidget *parent)
    : AbstractBrowserView(parent), m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    // The order of these steps matters. The actions must exist before initializeMode attaches
    // properties to them and before the panes and the tool bar take them, and the mode numbers
    // must be filled before initializeMode uses them.
    DORVANEL_TRACE();
    initializeActions();

    for (std::size_t index = 0; index < modeRows.size(); ++index) {
        const int parent = modeRows[index].parent;
        // A negative parent stands for no parent and is passed on as -1. For modeMessageSelected
        // the parent is ModeMessageFolderSelected, whose number an earlier round of this loop
        // stored.
        m_modeNumbers[index] =
            registerMode(modeRows[index].name, parent < 0 ? -1 : m_modeNumbers[parent]);
    }
    connectSignals();
    initializeMode();
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeStandardToolBar();
    ActionBuilder::addInOrder(
        standardToolBar(),
        {m_actions[NewMessageFolderAction], m_actions[NewMessageAction], nullptr,
         m_actions[SaveAction], m_actions[SaveAllAction], nullptr,
         m_actions[EditMessageFolderAction], m_actions[EditMessageAction], nullptr,
         m_actions[DeleteMessageFolderAction], m_actions[DeleteMessageAction], nullptr,
         m_actions[RefreshAction], nullptr, m_actions[ViewPermissionsAction], nullptr,
         m_actions[SearchMessagesAction], nullptr, m_actions[OptionsAction], nullptr});
}

MessageBrowserView::~MessageBrowserView()
{
    DORVANEL_TRACE();
    // The click timer must not fire into a window that is being taken apart.
    m_clickTimer.stop();
    // The counterpart of the restore in initializeWindow; both must name the same
    // Settings::ClassName for the next window to find what this one stored.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Builds the actions from a table whose row order must match Action, since m_actions is indexed by
// it everywhere else. Rows that end in a member function are connected by the builder. The others
// are connected by hand: Save All below, the new, edit and delete actions to the panes' slots in
// initializeSidePane and initializeMainPane, and the permission and close actions in the latter.
void MessageBrowserView::initializeActions()
{
    DORVANEL_TRACE();
    using namespace actionflag;
    constexpr char own[] = "MessageBrowserView";
    constexpr char shared[] = "Linguist";
    // Stands for m_newMenu, the window's own menu that actionBuilder is given below, beside the
    // standard menus.
    enum : int { NewMenu = OwnPlace };
    // The actions in the order of Action. Menus show the icons of the save, refresh and
    // permission actions alone.
    const ActionRow<View> rows[] = {
        {nullptr,
         {NewMenu, {own, "NewMessageFolder"}, "folder3_add.png", {},
          {own, "NewMessageFolderToolTip"}, NoIconInMenu}},
        {nullptr,
         {NewMenu, {own, "NewMessage"}, "mail_add.png", {}, {own, "NewMessageToolTip"},
          NoIconInMenu}},
        {nullptr,
         {FileMenu, {shared, "Save"}, "floppy_disk.png", {shared, "SaveStatusTip"},
          {shared, "SaveToolTip"}, SeparatorBefore | IconInMenu},
         &View::saveMessage},
        {nullptr,
         {FileMenu, {shared, "SaveAll"}, "floppy_disks.png", {shared, "SaveAllStatusTip"},
          {shared, "SaveAllToolTip"}, IconInMenu}},
        {nullptr,
         {EditMenu, {own, "EditMessageFolder"}, "folder3_edit.png", {},
          {own, "EditMessageFolderToolTip"}, NoIconInMenu}},
        {nullptr,
         {EditMenu, {own, "EditMessage"}, "mail_edit.png", {}, {own, "EditMessageToolTip"},
          NoIconInMenu}},
        {nullptr,
         {EditMenu, {own, "DeleteMessageFolder"}, "folder3_delete.png", {},
          {own, "DeleteMessageFolderToolTip"}, SeparatorBefore | NoIconInMenu}},
        {nullptr,
         {EditMenu, {own, "DeleteMessage"}, "mail_delete.png", {}, {own, "DeleteMessageToolTip"},
          NoIconInMenu}},
        {nullptr,
         {EditMenu, {own, "SearchMessages"}, "magnifying_glass.png", {}, {},
          SeparatorBefore | NoIconInMenu},
         &View::searchMessages},
        {nullptr,
         {ViewMenu, {shared, "Refresh"}, "refresh.png", {own, "ViewRefreshStatusTip"}, {},
          IconInMenu},
         &View::viewRefresh},
        {nullptr,
         {ViewMenu, {shared, "ViewPermissions"}, "checkbox.png", {own, "ViewPermissionsStatusTip"},
          {}, SeparatorBefore | Checkable | IconInMenu}},
        {nullptr,
         {ToolsMenu, {own, "Options"}, "window_gear.png", {}, {}, NoIconInMenu},
         &View::toolsOptions},
        {nullptr, {FileMenu, {shared, "Close"}, nullptr, {}, {}, SeparatorBefore | NoIconInMenu}},
        {nullptr,
         {HelpMenu, {shared, "AboutYVEX"}, nullptr, {}, {}, NoIconInMenu},
         &View::helpAbout},
    };
    // Added before the rows are built, so that New stands ahead of Save, Save All and Close in the
    // File menu.
    fileMenu()->addMenu(m_newMenu);
    m_actions = actionBuilder(this, {m_newMenu}).build(*this, rows);
    // Save All's slot tells its other callers (listing, Refresh, closing) whether they may go on.
    connect(m_actions[SaveAllAction], &QAction::triggered, this, &View::saveAllMessages);
}

void MessageBrowserView::connectSignals()
{
    DORVANEL_TRACE();
    using Main = MessageBrowserMainPaneTreeWidget;
    using Side = MessageBrowserSidePaneTreeWidget;
    using Message = yvex::data::Message;
    // The reply handlers emit these signals to change the panes, so that a pane needs to know
    // nothing of requests or replies.
    connect(this, &View::addMessageFolderItem, m_sidePane, &Side::addMessageFolderItem);
    connect(this, &View::addMessageItem, m_mainPane, &Main::addMessageItem);
    connect(this, &View::moveMessageItem, m_mainPane, &Main::moveMessageItem);
    connect(this, &View::removeMessageFolderItem, m_sidePane, &Side::removeMessageFolderItem);
    connect(this, &View::removeMessageFolderMessageItems, m_mainPane,
            &Main::removeMessageFolderMessageItems);
    connect(this, &View::removeMessageItem, m_mainPane, &Main::removeMessageItem);
    connect(this, &View::resetSidePane, m_sidePane, &Side::resetPane);
    connect(this, &View::resetMainPane, m_mainPane, qOverload<int>(&Main::resetPane));
    connect(this, &View::resetMessageViewerPane, pane(), &TextReader::clear);
    connect(this, &View::showPanes, m_mainPane, &Main::showPane);
    connect(this, &View::showPanes, m_sidePane, &Side::showPane);
    connect(this, &View::updateMessageFolderItem, m_sidePane, &Side::updateMessageFolderItem);
    connect(this, qOverload<Message>(&View::updateMessageItem), m_mainPane,
            qOverload<Message>(&Main::updateMessageItem));
    connect(this, qOverload<QTreeWidgetItem *, int>(&View::updateMessageItem), m_mainPane,
            qOverload<QTreeWidgetItem *, int>(&Main::updateMessageItem));
    // In the panes a slot without parameters and a signal with a record share one name. The
    // overload picked here is the signal, carrying the chosen record to this window; the menu
    // actions are connected to the slot, which looks up the selection and emits the signal.
    connect(m_sidePane, qOverload<yvex::data::MessageFolder>(&Side::deleteMessageFolder), this, &View::deleteMessageFolder);
    connect(m_sidePane, qOverload<yvex::data::MessageFolder>(&Side::editMessageFolder), this, &View::editMessageFolder);
    connect(m_sidePane, &Side::messageFolderItemSelected, this, &View::messageFolderItemSelected);
    connect(m_sidePane, &Side::messagesSelected, this, &View::messagesSelected);
    connect(m_sidePane, &Side::moveMessage, this, &View::moveMessage);
    connect(m_sidePane, qOverload<int>(&Side::newMessage), this, &View::newMessage);
    connect(m_sidePane, qOverload<int>(&Side::newMessageFolder), this, &View::newMessageFolder);
    connect(m_mainPane, qOverload<Message>(&Main::deleteMessage), this, &View::deleteMessage);
    connect(m_mainPane, qOverload<Message>(&Main::editMessage), this, &View::editMessage);
    connect(m_mainPane, &Main::moveMessage, this, &View::moveMessage);
    // Qt calls the slots in the order they were connected, and these two depend on it. The first
    // shows the message and sets ModeMessageSelected; the second then replaces that mode by the
    // one that fits the unsaved changes. Swapped, the save actions would be left as
    // ModeMessageSelected has them.
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &View::messageItemClicked);
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &View::messageItemClickedUpdateActions);
    connect(m_mainPane, &Main::resetMessageViewerPane, this, &View::resetMessageViewerPane);
    connect(m_mainPane, &Main::toReadFailed, this, &View::toReadFailed);
    // A box toggled from the keyboard brings no click: the save state follows the box itself.
    connect(m_mainPane, &Main::permissionsEdited, this, &View::updateSaveMode);
    // A mouse press changes the selection before the release reports a click, so the preview is
    // cleared first and then filled by messageItemClicked.
    connect(m_mainPane, &QTreeWidget::itemSelectionChanged, pane(), &TextReader::clear);
    // A message folder or a message that any window learned gone leaves this one, as a delete of
    // it would take it.
    gonerecords::follow<yvex::data::MessageFolder>(this, [this](std::int32_t id) { removeFolder(id); });
    gonerecords::follow<Message>(this, [this](std::int32_t id) { dropMessage(id); });
}

void MessageBrowserView::initializeMode()
{
    DORVANEL_TRACE();
    for (std::size_t mode = 0; mode < modeRows.size(); ++mode) {
        // A column number is an index into m_actions as well: the actions that modes switch must
        // stay the first ModalActionCount entries of Action.
        for (int column = 0; column < ModalActionCount; ++column) {
            const Enabled enabled = modeRows[mode].enabled[column];
            // No property is registered for keep, which is what lets the parent mode's value show
            // through.
            if (enabled != keep)
                registerProp(m_modeNumbers[mode], 0, m_actions[column], "enabled", enabled == on);
        }
    }
    // Comes last, since the mode can only apply the properties registered before it is set.
    setMode(m_modeNumbers[ModeStart]);
}

void MessageBrowserView::initializeWindow()
{
    DORVANEL_TRACE();
    m_splitter->addWidget(pane());
    setWindowCaption(tr("MessageBrowserWindowTitle"),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder3_mail.png")));
    // The preview owns its document; the reader shows it and nothing more.
    pane()->setDocument(new TextDocument(pane()));
    pane()->setReadOnly(true);
    // Qt's text edits choose new interaction flags when they are made read-only, so the flags are
    // set after that call. Set before it, they would be lost and the text could be selected.
    pane()->setTextInteractionFlags(Qt::NoTextInteraction);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480),
                                             QPoint(64, 48));
}

void MessageBrowserView::initializeSidePane()
{
    DORVANEL_TRACE();
    using Side = MessageBrowserSidePaneTreeWidget;
    // With this policy Qt builds the context menu from the widget's own actions, so the three
    // added below are what the tree offers.
    m_sidePane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sidePane->addAction(m_actions[NewMessageFolderAction]);
    m_sidePane->addAction(m_actions[EditMessageFolderAction]);
    m_sidePane->addAction(m_actions[DeleteMessageFolderAction]);
    m_sidePane->setFocus();
    // The actions go to the tree and not to this window, since the tree knows which item is
    // selected. It emits a signal with the folder, and connectSignals brings that back here as
    // newMessageFolder, newMessage, editMessageFolder or deleteMessageFolder.
    connect(m_actions[NewMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&Side::newMessageFolder));
    connect(m_actions[NewMessageAction], &QAction::triggered, m_sidePane, qOverload<>(&Side::newMessage));
    connect(m_actions[EditMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&Side::editMessageFolder));
    connect(m_actions[DeleteMessageFolderAction], &QAction::triggered, m_sidePane,
            qOverload<>(&Side::deleteMessageFolder));
}

void MessageBrowserView::initializeMainPane()
{
    DORVANEL_TRACE();
    using Main = MessageBrowserMainPaneTreeWidget;
    // A second click on a message opens it, as messageItemClicked shows; it must not fold the
    // permission rows out or in as well.
    m_mainPane->setExpandsOnDoubleClick(false);
    m_mainPane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_mainPane->addAction(m_actions[SaveAction]);
    m_mainPane->addAction(m_actions[EditMessageAction]);
    m_mainPane->addAction(m_actions[DeleteMessageAction]);
    connect(m_actions[EditMessageAction], &QAction::triggered, m_mainPane, qOverload<>(&Main::editMessage));
    connect(m_actions[DeleteMessageAction], &QAction::triggered, m_mainPane,
            qOverload<>(&Main::deleteMessage));
    // toggled reports every change of the check mark, also one made by code, whereas triggered
    // comes only when the action is activated.
    connect(m_actions[ViewPermissionsAction], &QAction::toggled, this, &View::viewPermissionsToggled);
    connect(m_actions[CloseAction], &QAction::triggered, this, &QWidget::close);
}

// Sends one request. True means no more than that the window is still there: what the server made
// of the request is known only through the reply. False means that the request could not be
// serialized or that the window went, and a caller then stops without touching members.
bool MessageBrowserView::send(common::Opcode major, common::Opcode minor,
                              const google::protobuf::MessageLite &request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    const QPointer<MessageBrowserView> self(this);
    // This window is the sender while its request is answered, and only then: the pointer is
    // what it was once the emission returns, also after a request that no reply answers (the
    // local ones that open a message).
    const QPointer<MessageBrowserView> outer = s_activeView;
    // Replies are handled inside the emission, and their handlers may send again:
    // handleInsertMessage opens the editor while its own request is still being answered. Putting
    // back the former pointer, rather than null, keeps the outer request's window active after the
    // inner one returns.
    setActiveView(this);
    emit deliverRequest(major, minor, bytes);
    setActiveView(outer);
    // Tests the local guarded pointer, as no member may be read once the window went.
    return self != nullptr;
}

// Sends a change and returns what became of it, without a warning; saveRows uses it to gather many
// outcomes. An empty result means that there is no outcome to report.
std::optional<MessageBrowserView::Change> MessageBrowserView::sendChange(
    common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &request)
{
    // A change that is already under way is put aside, so that the outcome of the new one does not
    // mix with it, and is put back at the end.
    const Change outer = m_change;
    m_change = Change();
    // Both fields must be set before the send, because receiveReply runs during it and knows this
    // window's reply by them.
    m_change.awaited = true;
    m_change.majorOpcode = major;
    if (!send(major, minor, request))
        return std::nullopt; // not serialized, or the window went
    // A change that no reply answered was not made either.
    if (m_change.awaited)
        m_change.outcome.record(common::ChangeResult::Unanswered);
    // Copied before the outer change is put back, which overwrites m_change.
    const Change done = m_change;
    m_change = outer;
    return done;
}

// Sends a single change and warns when it was not made. The action is a translation key that names
// the change in the warning. With no outcome at hand there is nothing to warn of, and the result
// says just whether the window still exists.
bool MessageBrowserView::sendChange(common::Opcode major, common::Opcode minor,
                                    const google::protobuf::MessageLite &request, const char *action)
{
    const QPointer<MessageBrowserView> self(this);
    const std::optional<Change> change = sendChange(major, minor, request);
    if (!change)
        return self != nullptr;
    return messagechange::warn(this, change->outcome, tr(action));
}

void MessageBrowserView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply)
{
    // The first reply with the awaited major opcode is taken as the answer. It clears awaited, so
    // a later reply with the same opcode, such as one to another window's change, is handled
    // without being recorded as this window's.
    const bool own = m_change.awaited && majorOpcode == m_change.majorOpcode;
    if (own) {
        m_change.awaited = false;
        m_change.answering = true;
        // Recorded before the reply is handled: inform clears the outcome when it has shown its
        // own box, and a record made afterwards would bring a second warning for the same refusal.
        m_change.outcome.record(
            messagechange::resultOf(majorOpcode, majorErcode, minorErcode, reply));
    }
    const QPointer<MessageBrowserView> self(this);
    AbstractBrowserView::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                      reply);
    // The flag covers the handling of this one reply and no more; it is what allows inform to show
    // a box in this window and keeps the others silent.
    if (own && self != nullptr)
        m_change.answering = false;
}

void MessageBrowserView::noteListingFailure()
{
    m_listingFailed = true;
}

void MessageBrowserView::showListingState()
{
    // An empty text takes away the notice of an earlier listing. The flag is reset before a
    // listing's first request and shown after its last, so one failed read among several is enough
    // for the notice.
    setReadFailureNotice(m_listingFailed ? Linguist::tr("ServerReadFailed") : QString());
}

void MessageBrowserView::toReadFailed()
{
    // The listing's own failure, when there is one, says more than the names.
    if (readFailureNotice().isEmpty())
        setReadFailureNotice(tr("ToNamesReadFailed"));
}

// Lists the root of the tree. Unsaved changes are dealt with first, then the panes are emptied,
// the folders read, and last the messages. The handlers fill the panes while each request is sent,
// so both panes are complete once listMessages returns.
void MessageBrowserView::messagesSelected()
{
    DORVANEL_TRACE();
    const QPointer<MessageBrowserView> self(this);
    const int activationMode = MessageBrowserOptionsDialog::GetActivationMode();
    // False means that the window went or that changes are still unsaved. The click has already
    // moved the highlight to the root item, so it goes back to the folder whose messages stay on
    // show.
    if (!saveAllMessages()) {
        if (self != nullptr)
            keepShownFolder();
        return;
    }
    const yvex::data::User &user = signedInUser();
    // The panes are emptied only after the save, which reads its changes from the rows that are
    // deleted here.
    emit resetSidePane();
    emit resetMainPane(user.user_message_folder_id());
    emit resetMessageViewerPane();
    m_listingFailed = false;
    yvex::data::SelectMessageFolderRequest folders;
    folders.set_message_folder_user_id(user.user_id());
    folders.set_message_folder_parent_id(user.user_message_folder_id());
    if (!send(opcode::SelectMessageFolder, plain, folders))
        return;
    // With mode 1 and a root folder of id 12, both message requests ask for folder 12, which gives
    // the messages not filed elsewhere. With mode 0 no folder is named and the user's messages
    // come from all folders.
    const std::optional<std::int32_t> root =
        activationMode == unfiledMessages ? std::optional(user.user_message_folder_id()) : std::nullopt;
    if (!listMessages(root))
        return;
    // Shown once both reads are done, so that the notice, the scroll position and the mode fit the
    // whole listing. The mode comes last and replaces the modes set while rows were saved.
    showListingState();
    showListed();
    setMode(m_modeNumbers[ModeMessagesSelected]);
}

// Lists one folder in the same order of steps as messagesSelected, but leaves the tree alone,
// since the folders have not changed. The activation mode plays no part: the folder is always
// named in the requests.
void MessageBrowserView::messageFolderItemSelected(const yvex::data::MessageFolder &messageFolder)
{
    DORVANEL_TRACE();
    const QPointer<MessageBrowserView> self(this);
    if (!saveAllMessages()) {
        if (self != nullptr)
            keepShownFolder();
        return;
    }
    emit resetMainPane(messageFolder.message_folder_id());
    emit resetMessageViewerPane();
    m_listingFailed = false;
    if (!listMessages(messageFolder.message_folder_id()))
        return;
    showListingState();
    showListed();
    setMode(m_modeNumbers[ModeMessageFolderSelected]);
}

// Moves the highlight back without listing anything. It is reached only when saveAllMessages
// returned false, which takes a changed row in the list.
void MessageBrowserView::keepShownFolder()
{
    m_sidePane->selectMessageFolderItem(m_mainPane->currentMessageFolderId().value());
}

// Fills the list with two reads, the user's own messages and the copies he received. Without a
// folder id the folder fields stay unset. The second request is not sent when the first returned
// false, as the window may be gone by then.
bool MessageBrowserView::listMessages(std::optional<std::int32_t> messageFolderId)
{
    const std::int32_t userId = signedInUser().user_id();
    yvex::data::SelectMessageRequest own;
    own.set_message_user_id(userId);
    yvex::data::SelectMessageUserRequest received;
    received.set_message_user_user_id(userId);
    if (messageFolderId) {
        own.set_message_folder_id(*messageFolderId);
        // A received copy has a folder of its own, apart from the folder its sender keeps the
        // message in, and so a field of its own.
        received.set_message_user_message_folder_id(*messageFolderId);
    }
    return send(opcode::SelectMessage, plain, own) &&
           send(opcode::SelectMessageUser, plain, received);
}

void MessageBrowserView::showListed()
{
    // An empty list leaves the focus where it was, so the keyboard stays with the pane the user
    // came from.
    if (m_mainPane->topLevelItemCount() == 0)
        return;
    m_mainPane->scrollToTop();
    // No row is chosen after a listing, so Save finds no row to act on until the user picks one.
    m_mainPane->clearSelection();
    m_mainPane->setFocus();
}

// Tells a first click, which previews the message, from a second one, which opens it. A click on a
// permission row counts for the message above it, but a second click there opens nothing.
void MessageBrowserView::messageItemClicked(QTreeWidgetItem *treeWidgetItem, int column)
{
    DORVANEL_TRACE();
    Q_UNUSED(column);
    QTreeWidgetItem *row = m_mainPane->getTopLevelItem(treeWidgetItem);
    if (row == nullptr)
        return;
    // Emitted before the record is read, so that what the list updates in the row is already in
    // the copy taken next.
    emit updateMessageItem(row, 0);
    const yvex::data::Message message = editedMessage(row);
    // A first click on message 7 finds another id and previews it. A second click on 7 while the
    // timer runs goes to the branch below and opens it. A click on message 9 in between previews 9
    // and starts the time anew, and a click on 7 after the timer ran out is a first click again.
    if (m_clickedMessage.message_id() != message.message_id() || !m_clickTimer.isActive()) {
        m_clickTimer.stop();
        m_clickedMessage = message;
        bool failed = false;
        const Chain chain = getMessageChain(m_clickedMessage, false, false, false, false, &failed);
        pane()->clear();
        pane()->showComposed(chain.whole, chain.wholeCut);
        setReadFailureNotice(failed ? tr("MessageReadFailed") : QString());
        // The editor and the reader show these instead of reading the chain again; a chain read
        // in part, or with a body cut, is not kept as if whole, so that they read it again (and
        // know what was cut).
        if (!failed && isReceived(m_clickedMessage) && !chain.wholeCut)
            m_clickedMessage.set_message_chain_cache(chain.whole.toStdString());
        else if (!failed && !chain.partCut)
            m_clickedMessage.set_message_parent_chain_cache(chain.part.toStdString());
        // Started only after the chain has been read and shown, so that a slow read does not use
        // up the time left for the second click.
        m_clickTimer.start(m_clickInterval, this);
    } else if (treeWidgetItem == row) {
        const QPointer<MessageBrowserView> self(this);
        // This record holds the text that the first click cached: the whole chain for a received
        // message, which opens in the reader, or the parents' part for an own one, which opens in
        // the editor.
        editMessage(m_clickedMessage);
        if (self == nullptr)
            return;
    }
    // Set after both kinds of click; messageItemClickedUpdateActions runs next for the same click
    // and refines it.
    setMode(m_modeNumbers[ModeMessageSelected]);
}

void MessageBrowserView::messageItemClickedUpdateActions(QTreeWidgetItem *treeWidgetItem, int column)
{
    DORVANEL_TRACE();
    Q_UNUSED(column);
    if (m_mainPane->getTopLevelItem(treeWidgetItem) == nullptr)
        return;
    updateSaveMode(treeWidgetItem);
}

// Sets Save and Save All by what is still unsaved. Say row A is changed and row B is not: with A
// current both actions are on, with B current only Save All is. With no row changed both are off
// and Refresh is on. A null current row with changes in the list gives the modified mode.
void MessageBrowserView::updateSaveMode(QTreeWidgetItem *current)
{
    if (!m_mainPane->isMessageModified())
        setMode(m_modeNumbers[ModeMessagesSaved]);
    else if (current != nullptr && !m_mainPane->isMessageModified(current))
        setMode(m_modeNumbers[ModeMessageSaved]);
    else
        setMode(m_modeNumbers[ModeMessageModified]);
}

void MessageBrowserView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_clickTimer.timerId())
        return;
    // The timer repeats until it is stopped, and one tick is enough to end the wait for a second
    // click.
    m_clickTimer.stop();
    // Forgets the cached chain too, so that the next click reads the message again.
    m_clickedMessage = yvex::data::Message();
}

// Does what a click on the selected item would do, including the question about unsaved changes.
// The selected items are not used after the call, because listing the root deletes the folder
// items.
void MessageBrowserView::viewRefresh()
{
    DORVANEL_TRACE();
    const QList<QTreeWidgetItem *> selected = m_sidePane->selectedItems();
    const QPointer<MessageBrowserView> self(this);
    if (selected.size() == 1 && selected.front()->type() == itemtype::RootMessageFolderItemType) {
        messagesSelected();
    } else if (selected.size() == 1 && selected.front()->type() == itemtype::MessageFolderItemType) {
        // The record is taken out of the item as a copy, so the listing works on a folder that no
        // longer depends on the tree.
        const auto folder = itemtype::recordOf<yvex::data::MessageFolder>(
            selected.front()->data(0, itemtype::MessageFolderRecordRole));
        messageFolderItemSelected(folder.value_or(yvex::data::MessageFolder()));
    } else if (selected.isEmpty()) {
        // With nothing selected the panes are shown afresh. The tree then selects its root item by
        // code, not by a click, so that selection alone lists nothing.
        emit showPanes();
    }
    if (self != nullptr)
        m_mainPane->setFocus();
}

void MessageBrowserView::expandRows(bool expand)
{
    if (expand)
        m_mainPane->expandAll();
    else
        m_mainPane->collapseAll();
}

void MessageBrowserView::viewPermissionsToggled(bool checked)
{
    DORVANEL_TRACE();
    expandRows(checked);
}

void MessageBrowserView::toolsOptions()
{
    DORVANEL_TRACE();
    // Nothing is listed again here: messagesSelected reads the stored mode on each call, so a new
    // choice counts from the next listing of the root.
    const QPointer<MessageBrowserOptionsDialog> dialog = new MessageBrowserOptionsDialog(this);
    dialog->exec();
    delete dialog.data();
}

void MessageBrowserView::searchMessages()
{
    DORVANEL_TRACE();
    // The search starts from the folder of the one selected item; the root item carries a record
    // as well, so it can be searched like the others.
    const QList<QTreeWidgetItem *> selected = m_sidePane->selectedItems();
    if (selected.size() != 1)
        return;
    const auto folder = itemtype::recordOf<yvex::data::MessageFolder>(
        selected.front()->data(0, itemtype::MessageFolderRecordRole));
    if (!folder)
        return;
    const QPointer<MessageBrowserView> self(this);
    const QPointer<MessageSearchDialog> dialog =
        new MessageSearchDialog(folder->message_folder_id(), signedInUser().user_id(), this);
    // The dialog is this window's child and may be deleted with it while it runs. The pointer is
    // tested before the dialog is asked, and the chosen messages are copied out before it is
    // deleted.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    const yvex::data::Messages chosen = accepted ? dialog->selectedMessages() : yvex::data::Messages();
    delete dialog.data();
    // Opening a message can end this window, so each round tests for it first. The messages are a
    // local copy and outlive the window.
    for (const yvex::data::Message &message : chosen.message()) {
        if (self == nullptr)
            return;
        editMessage(message);
    }
}

void MessageBrowserView::closeEvent(QCloseEvent *event)
{
    DORVANEL_TRACE();
    const QPointer<MessageBrowserView> self(this);
    // When the user answers No to saving, this is true and the window closes without the changes.
    // It is false when a save failed or the window went during the question, and only a window
    // that is still there may refuse the event.
    if (!saveAllMessages()) {
        // Changes that could not be saved stay, and so does the window with them.
        if (self != nullptr)
            event->ignore();
        return;
    }
    // The To names still to come are of no use any more.
    m_mainPane->cancelToReads();
    event->accept();
}

void MessageBrowserView::enterMode(int mode)
{
    DORVANEL_TRACE();
    Q_UNUSED(mode);
}

void MessageBrowserView::leaveMode(int mode)
{
    DORVANEL_TRACE();
    Q_UNUSED(mode);
}

// ---------------------------------------------------------------------------------------------
// The requests.

QString MessageBrowserView::askFolderName(const QString &title, const QString &initialText)
{
    const QPointer<MessageBrowserView> self(this);
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setWindowTitle(title);
    dialog->setLabelText(tr("MessageFolderName"));
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setTextValue(initialText);
    // A dialog that was deleted with its window during exec counts as cancelled.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    const QString name = accepted ? dialog->textValue() : QString();
    delete dialog.data();
    // An empty name stands both for Cancel and for a window that went. The callers put the name to
    // records::nameAccepted before they touch the window.
    return self != nullptr ? name : QString();
}

void MessageBrowserView::newMessageFolder(int messageFolderParentId)
{
    DORVANEL_TRACE();
    const QString name = askFolderName(tr("NewMessageFolderInputDialog"), QString());
    if (!records::nameAccepted(records::Named::MessageFolder, name))
        return;
    yvex::data::InsertMessageFolderRequest request;
    yvex::data::MessageFolder *folder = request.mutable_message_folder();
    folder->set_message_folder_user_id(signedInUser().user_id());
    // The whole folder goes into the request because the reply brings back only an id:
    // handleInsertMessageFolder builds the new tree item from this record, and the tree shows it
    // by its parent id and name.
    folder->set_message_folder_parent_id(messageFolderParentId);
    folder->set_message_folder_name(name.toStdString());
    folder->set_message_folder_description(std::string());
    folder->set_message_folder_properties(0);
    folder->set_message_folder_creation_date(formatTimestamp(UtcClock::now()));
    writeNewFolderDescriptor(folder->mutable_message_folder_security_descriptor());
    sendChange(opcode::InsertMessageFolder, plain, request, "CreateMessageFolderAction");
}

void MessageBrowserView::editMessageFolder(const yvex::data::MessageFolder &messageFolder)
{
    DORVANEL_TRACE();
    const QString name = askFolderName(tr("EditMessageFolderInputDialog"),
                                       QString::fromStdString(messageFolder.message_folder_name()));
    if (!records::nameAccepted(records::Named::MessageFolder, name))
        return;
    yvex::data::UpdateMessageFolderRequest request;
    // A rename carries the id and the new name alone, and the same two fields reach the tree when
    // the reply arrives.
    request.mutable_message_folder()->set_message_folder_id(messageFolder.message_folder_id());
    request.mutable_message_folder()->set_message_folder_name(name.toStdString());
    sendChange(opcode::UpdateMessageFolder, plain, request, "RenameMessageFolderAction");
}

void MessageBrowserView::deleteMessageFolder(const yvex::data::MessageFolder &messageFolder)
{
    DORVANEL_TRACE();
    const auto answer =
        ask(this, tr("DeleteMessageFolderDialogTitle"), ":icons/32x32/folder3_delete.png",
            tr("DeleteMessageFolderDialogText"),
            literal(QString::fromStdString(messageFolder.message_folder_name())),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // NoButton, the answer when the window went, ends here as well, so nothing below runs on a
    // window that is gone.
    if (answer != QMessageBox::Ok)
        return;
    yvex::data::DeleteMessageFolderRequest request;
    request.set_message_folder_id(messageFolder.message_folder_id());
    sendChange(opcode::DeleteMessageFolder, plain, request, "DeleteMessageFolderAction");
}

void MessageBrowserView::newMessage(int messageFolderId)
{
    DORVANEL_TRACE();
    yvex::data::InsertMessageRequest request;
    yvex::data::Message *message = request.mutable_message();
    // Sender and folder are written before the dialog opens. The dialog works on the message
    // inside the request, which therefore has to outlive it.
    MessageWriter(message, messageSender()).setFolderId(messageFolderId);
    const QPointer<CreateMessageDialog> dialog = new CreateMessageDialog(message, this);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    delete dialog.data();
    if (!accepted)
        return;
    // The message goes into the folder as the server holds it once the dialog was accepted: not
    // into one that another client deleted meanwhile.
    const yvex::data::User user = signedInUser();
    // Works in two steps: the outer function only reads from the server, and the function it
    // returns acts on the window with what was read. All that the read needs is captured by value.
    // The list of records is empty because the new message has no id yet.
    WriteChecks::instance().now(this, {}, [this, request, user, messageFolderId] {
        const RecordRead<yvex::data::MessageFolder> target =
            messagereads::readTargetFolder(messageFolderId, user);
        return [this, request, messageFolderId, target] {
            if (messagechange::held(this, target, messageFolderId, tr("CreateMessageAction")))
                sendChange(opcode::InsertMessage, plain, request, "CreateMessageAction");
        };
    });
}

void MessageBrowserView::editMessage(const yvex::data::Message &message)
{
    DORVANEL_TRACE();
    yvex::data::OpenMessageRequest request;
    *request.mutable_message() = message;
    // The result is not used, since nothing follows the send. These opcodes are answered within
    // the program, and no reply tells whether the message was opened.
    send(isReceived(message) ? opcode::OpenMessageReader : opcode::OpenMessageEditor, plain, request);
}

void MessageBrowserView::moveMessage(const yvex::data::Message &message, int messageFolderId)
{
    DORVANEL_TRACE();
    // The folder the message goes into is read first: another client may have deleted it since
    // the tree listed it, and a message moved there would be in no folder any more. Then the
    // message itself (his own, or his received copy), which another client may have deleted too:
    // a move of it would be refused for a reason the user could not see.
    const yvex::data::User user = signedInUser();
    // The message's id is given so that this move and other writes of the same message take their
    // turn. The reading function uses only its captured copies, and the window is used in the
    // function it returns.
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Message>(message.message_id())},
        [this, message, user, messageFolderId] {
            const RecordRead<yvex::data::MessageFolder> target =
                messagereads::readTargetFolder(messageFolderId, user);
            RecordRead<yvex::data::Message> held;
            // The message is read only when its target folder was found; the test below asks about
            // the folder first.
            if (target.record)
                held = isReceived(message)
                           ? messagereads::readReceivedCopy(message.message_id(), user.user_id())
                           : messagereads::readMessage(message.message_id());
            return [this, message, messageFolderId, target, held] {
                const char *action = "MoveMessageAction";
                if (messagechange::held(this, target, messageFolderId, tr(action)) &&
                    messagechange::held(this, held, message.message_id(), tr(action)))
                    sendMove(message, messageFolderId);
            };
        });
}

void MessageBrowserView::sendMove(const yvex::data::Message &message, int messageFolderId)
{
    // A received copy is known by message id and user id together, and only its own folder field
    // changes, so the sender's message stays where it is. An own message is known by its id alone.
    if (isReceived(message)) {
        yvex::data::UpdateMessageUserRequest request;
        yvex::data::Message *moved = request.mutable_message();
        moved->set_message_user_message_id(message.message_id());
        moved->set_message_user_user_id(signedInUser().user_id());
        moved->set_message_user_message_folder_id(messageFolderId);
        sendChange(opcode::UpdateMessageUser, moveMinor, request, "MoveMessageAction");
        return;
    }
    // Only the id and the new folder are set. The minor opcode marks the request as a move, and
    // processReply uses it to tell this reply from that of a permission update under the same
    // major opcode.
    yvex::data::UpdateMessageRequest request;
    request.mutable_message()->set_message_id(message.message_id());
    request.mutable_message()->set_message_folder_id(messageFolderId);
    sendChange(opcode::UpdateMessage, moveMinor, request, "MoveMessageAction");
}

// Takes a deleted folder out of both panes, whether the reply to a delete says so or another
// window learned that it is gone. The mode then turns off editing, deleting and searching, as
// there is no chosen folder to act on; the tree makes its root item current without listing it.
void MessageBrowserView::removeFolder(int messageFolderId)
{
    emit removeMessageFolderItem(messageFolderId);
    emit removeMessageFolderMessageItems(messageFolderId);
    setMode(m_modeNumbers[ModeMessageFolderDeleted]);
}

void MessageBrowserView::dropMessage(int messageId)
{
    // Only a window that lists the message loses a row, and with it the actions on that row.
    if (!m_mainPane->listsMessage(messageId))
        return;
    emit removeMessageItem(messageId);
    setMode(m_modeNumbers[ModeMessageDeleted]);
}

void MessageBrowserView::deleteMessage(const yvex::data::Message &message)
{
    DORVANEL_TRACE();
    const auto answer = ask(this, tr("DeleteMessageDialogTitle"), ":icons/32x32/mail_delete.png",
                            tr("DeleteMessageDialogText"),
                            literal(QString::fromStdString(message.message_subject())),
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, 400);
    if (answer != QMessageBox::Ok)
        return;
    // For a received message only the user's copy is deleted, named by message id and user id. For
    // an own one the request names the message itself.
    if (isReceived(message)) {
        yvex::data::DeleteMessageUserRequest request;
        request.set_message_user_message_id(message.message_id());
        request.set_message_user_user_id(signedInUser().user_id());
        sendChange(opcode::DeleteMessageUser, plain, request, "DeleteMessageAction");
        return;
    }
    yvex::data::DeleteMessageRequest request;
    request.set_message_id(message.message_id());
    request.set_message_subject(message.message_subject());
    sendChange(opcode::DeleteMessage, plain, request, "DeleteMessageAction");
}

// Saves the changed permissions of the given own rows and says what became of them: whether the
// read failed, the outcomes of the updates, and whether messages were gone. Rows that are null,
// unchanged or received are passed over. The result is empty only when the window went, and the
// caller must then touch nothing of it.
std::optional<MessageBrowserView::RowsSaved>
MessageBrowserView::saveRows(const std::vector<QTreeWidgetItem *> &rows)
{
    // The own rows with changed permissions, in the order given.
    std::vector<QTreeWidgetItem *> due;
    std::vector<yvex::data::Message> held;
    WriteChecks::Records records;
    for (QTreeWidgetItem *row : rows) {
        if (row == nullptr || !m_mainPane->isMessageModified(row) || isReceived(editedMessage(row)))
            continue;
        due.push_back(row);
        // The message as last saved is the base that tells what the user changed. due and held
        // grow together, so one index names a row and its base in both.
        held.push_back(savedMessage(row));
        records.push_back(WriteChecks::record<yvex::data::Message>(held.back().message_id()));
    }
    RowsSaved saved;
    // Without a changed row nothing is read or sent, and the result reports no failure.
    if (due.empty())
        return saved;
    // Each update carries the whole message: the message as the server holds it now, with only
    // the permissions the user changed in the row, so that a subject, body or folder that another
    // client changed since the listing is not written back. The messages are read in one go, and
    // the updates are sent on what that read found, before any other write of this client to
    // them. Nothing is saved when the messages cannot be read.
    const QPointer<MessageBrowserView> self(this);
    std::vector<std::int32_t> gone;
    // The read works on its own copy of the messages. The function it returns fills the locals of
    // this method by reference, which holds only because both have run when now returns.
    WriteChecks::instance().now(
        this, records, [this, asked = held, &saved, &gone, &due, &held, &self] {
            const messagereads::MessagesRead fresh = messagereads::readMessages(asked);
            return [this, fresh, &saved, &gone, &due, &held, &self] {
                // The updates are built on the messages just read, so without them none is sent,
                // and the failure is reported once for all rows.
                if (fresh.failed()) {
                    saved.read = fresh.failure;
                    return;
                }
                for (std::size_t index = 0; index < due.size(); ++index) {
                    const auto found = fresh.messages.find(held[index].message_id());
                    // The id is only noted here. Telling it now would delete rows while due still
                    // points to them.
                    if (found == fresh.messages.end()) {
                        gone.push_back(held[index].message_id());
                        continue;
                    }
                    yvex::data::UpdateMessageRequest request;
                    yvex::data::Message *written = request.mutable_message();
                    *written = found->second;
                    // Only the difference between the saved and the edited message goes into the
                    // fresh one. If the user changed a permission in the row while another client
                    // changed the subject, the update carries the new subject together with the
                    // new permission.
                    recordchanges::apply(held[index], editedMessage(due[index]), *written);
                    // This form of sendChange gives no warning; the outcomes are gathered so that
                    // tellSaved can speak once for all rows.
                    const std::optional<Change> change =
                        sendChange(opcode::UpdateMessage, plain, request);
                    // The rows went with the window, so the loop may not read another one.
                    if (self == nullptr)
                        return;
                    if (change)
                        saved.changes.add(change->outcome);
                }
            };
        });
    if (windowteardown::gone(self))
        return std::nullopt;
    // A message the server no longer holds leaves the lists; its change goes with it.
    saved.gone = !gone.empty();
    // Every window that lists one of these messages drops its row, this one included, which is why
    // it waits until the loop over due is over.
    for (const std::int32_t id : gone)
        gonerecords::tell<yvex::data::Message>(id);
    return saved;
}

// Chooses the one warning that a save gives: a failed read first, as then nothing was sent, next a
// failed change, and last a message that was gone. True when there is nothing to tell.
bool MessageBrowserView::tellSaved(const RowsSaved &saved)
{
    const QString action = tr("SavePermissionsAction");
    if (saved.read != common::ChangeResult::Made)
        return messagechange::warnReadFailed(this, saved.read, action);
    if (saved.changes.failed())
        return messagechange::warn(this, saved.changes, action);
    return !saved.gone || messagechange::warnGone(this, action);
}

void MessageBrowserView::saveMessage()
{
    DORVANEL_TRACE();
    // The highlighted row (or one of its permission rows), never a row the keyboard left current
    // without selecting it.
    QTreeWidgetItem *chosen = m_mainPane->getSelectedTreeWidgetItem();
    if (chosen == nullptr)
        return;
    // One row goes through the same path as Save All, so the fresh read, the warnings and the
    // handling of a message that is gone are the same. A received message is passed over there.
    const std::optional<RowsSaved> saved = saveRows({m_mainPane->getTopLevelItem(chosen)});
    if (saved)
        tellSaved(*saved);
}

// True tells the caller that it may replace the rows or close: nothing was changed, everything was
// saved, or the user chose not to save. False means that rows still hold unsaved changes or that
// the window went, so a caller tests for the window before it does more.
bool MessageBrowserView::saveAllMessages()
{
    DORVANEL_TRACE();
    QStringList subjects;
    if (!m_mainPane->isMessageModified(subjects))
        return true;
    QStringList escaped;
    // The subjects go into an informative text written as markup; unescaped, a subject with a "<"
    // in it would be read as a tag.
    for (const QString &subject : subjects)
        escaped << subject.toHtmlEscaped();
    const auto answer =
        ask(this, tr("SaveModifiedPermissionsConfirmationWindowTitle"), nullptr,
            tr("SaveModifiedPermissionsConfirmation"),
            QStringLiteral("<p>") + escaped.join(QStringLiteral("<br>")) + QStringLiteral("</p>"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::NoButton)
        return false; // the window went while the question ran
    if (answer != QMessageBox::Yes) {
        // The caller goes on, and what it lists next replaces the changed rows.
        setMode(m_modeNumbers[ModeMessageReverted]);
        return true;
    }
    // All rows are handed over, changed or not, since saveRows itself picks those that are due.
    std::vector<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<std::size_t>(m_mainPane->topLevelItemCount()));
    for (int index = 0; index < m_mainPane->topLevelItemCount(); ++index)
        rows.push_back(m_mainPane->topLevelItem(index));
    // One warning for the whole save, by the first row that was not saved. A row that was not
    // saved keeps its changes, and the caller keeps the rows.
    m_lastSaved.reset();
    // While this is set, handleUpdateMessage only notes the message it was told of and leaves the
    // preview and the mode alone.
    m_savingAll = true;
    const std::optional<RowsSaved> saved = saveRows(rows);
    if (!saved)
        return false; // the window went: nothing of it is touched
    m_savingAll = false;
    if (m_lastSaved) {
        const QPointer<MessageBrowserView> self(this);
        // Moved out into a local and cleared in one step: showSaved can end the window, and its
        // argument must not lie in a member that goes with it.
        const yvex::data::Message last = *std::exchange(m_lastSaved, std::nullopt);
        showSaved(last);
        if (self == nullptr)
            return false;
    }
    // tellSaved is asked first, so that the warning is given before complete decides whether every
    // row is done.
    return tellSaved(*saved) && saved->complete();
}

// ---------------------------------------------------------------------------------------------
// The replies.

void MessageBrowserView::inform(const QString &text)
{
    // Every browser follows the reply, but only the one that sent the change says why it was not
    // made: the other windows keep quiet, whoever sent it.
    if (!m_change.answering)
        return;
    // The box says why this window's change was not made: no second warning follows.
    m_change.outcome.reset();
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, QApplication::applicationName(), text,
                        QMessageBox::Ok, this);
    // The box runs its own event loop in the middle of a reply, and the window may go meanwhile.
    // The handlers therefore call inform as their last step, and receiveReply tests for the window
    // afterwards.
    box->exec();
    delete box.data();
}

// Hands a successful reply to the handler of its opcode. Listing replies are taken only while this
// window is the sender; otherwise a listing in one browser would add rows to all of them. Replies
// to changes have no such test, so that each browser follows what another one changed.
void MessageBrowserView::processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, const std::string &reply)
{
    DORVANEL_TRACE();
    switch (majorOpcode) {
    case opcode::DeleteMessageFolder:
        handleDeleteMessageFolder(request, reply);
        break;
    case opcode::DeleteMessage:
        handleDeleteMessage(request, reply);
        break;
    case opcode::DeleteMessageUser:
        handleDeleteMessageUser(request, reply);
        break;
    case opcode::InsertMessageFolder:
        handleInsertMessageFolder(request, reply);
        break;
    case opcode::InsertMessage:
        handleInsertMessage(request, reply);
        break;
    case opcode::SelectMessageFolder:
        // The true says that the status promised a readable reply, so one that does not parse is a
        // failed listing.
        if (isActiveView(this))
            handleSelectMessageFolder(reply, true);
        break;
    case opcode::SelectMessage:
        if (isActiveView(this))
            handleSelectMessage(request, reply, true);
        break;
    case opcode::SelectMessageUser:
        if (isActiveView(this))
            handleSelectMessageUser(request, reply, true);
        break;
    case opcode::UpdateMessageFolder:
        handleUpdateMessageFolder(request, reply);
        break;
    case opcode::UpdateMessage:
        // A move brings only an id and a folder and must not be handled as an update of the whole
        // row; any other minor opcode is a permission update.
        if (minorOpcode == moveMinor)
            handleMoveMessage(request, reply);
        else
            handleUpdateMessage(request, reply);
        break;
    case opcode::UpdateMessageUser:
        // Other updates of a received copy change nothing that this window follows.
        if (minorOpcode == moveMinor)
            handleMoveMessageUser(request, reply);
        break;
    default:
        break;
    }
}

void MessageBrowserView::processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    Q_UNUSED(minorOpcode);
    Q_UNUSED(minorErcode);
    // A listing read that failed is said; what parsed under the error pair is listed all the same.
    const bool listing = majorOpcode == opcode::SelectMessageFolder ||
                         majorOpcode == opcode::SelectMessage || majorOpcode == opcode::SelectMessageUser;
    if (listing && isActiveView(this)) {
        // The no-data status answers: nothing was found, unless its reply does not parse.
        const bool noData = majorErcode == noDataStatus;
        if (!noData)
            noteListingFailure();
        // noData also tells the handler whether a reply that does not parse has to be noted. For
        // any other status the failure was noted just above.
        if (majorOpcode == opcode::SelectMessageFolder)
            handleSelectMessageFolder(reply, noData);
        else if (majorOpcode == opcode::SelectMessage)
            handleSelectMessage(request, reply, noData);
        else
            handleSelectMessageUser(request, reply, noData);
    }
    // The refusal of a referenced message is read here, from a reply that came with an error
    // status; handleDeleteMessage only takes the row away when the delete was made. The row stays,
    // and inform speaks in the window that asked.
    if (majorOpcode == opcode::DeleteMessage) {
        yvex::data::DeleteMessageRequest deleted;
        yvex::data::DeleteMessageReply refused;
        if (deleted.ParseFromString(request) && refused.ParseFromString(reply) &&
            refused.return_code() == 0 && refused.sql_diag_rec().sqlc() == referencedRow)
            inform(tr("CannotDeleteReferencedMessage"));
    }
}

void MessageBrowserView::handleDeleteMessageFolder(const std::string &request, const std::string &reply)
{
    yvex::data::DeleteMessageFolderRequest deleted;
    yvex::data::DeleteMessageFolderReply answer;
    if (!deleted.ParseFromString(request) || !answer.ParseFromString(reply))
        return;
    // Here a return code other than 0 means that the folder was deleted. With 0 it stays in the
    // tree, and only the diagnostic for a row still in use has a message of its own; other
    // refusals are left to the warning in sendChange.
    if (answer.return_code() != 0)
        removeFolder(deleted.message_folder_id());
    else if (answer.sql_diag_rec().sqlc() == referencedRow)
        inform(tr("CannotDeleteNonEmptyMessageFolder"));
}

void MessageBrowserView::handleDeleteMessage(const std::string &request, const std::string &reply)
{
    yvex::data::DeleteMessageRequest deleted;
    // A delete the server did not make (return_code 0) leaves the row.
    if (!deleted.ParseFromString(request) || !messagechange::made(opcode::DeleteMessage, reply))
        return;
    emit removeMessageItem(deleted.message_id());
    setMode(m_modeNumbers[ModeMessageDeleted]);
}

void MessageBrowserView::handleDeleteMessageUser(const std::string &request, const std::string &reply)
{
    yvex::data::DeleteMessageUserRequest deleted;
    yvex::data::DeleteMessageUserReply answer;
    if (!deleted.ParseFromString(request) || !answer.ParseFromString(reply))
        return;
    // Only the signed-in user's own copy is his to lose; the editor also takes addressees off.
    if (deleted.message_user_user_id() != signedInUser().user_id())
        return;
    // The same reading of the return code as for a folder: anything but 0 means that the copy is
    // gone and its row goes too.
    if (answer.return_code() != 0) {
        emit removeMessageItem(deleted.message_user_message_id());
        setMode(m_modeNumbers[ModeMessageDeleted]);
    } else if (answer.sql_diag_rec().sqlc() == referencedRow) {
        inform(tr("CannotDeleteReferencedMessage"));
    }
}

void MessageBrowserView::handleInsertMessageFolder(const std::string &request, const std::string &reply)
{
    yvex::data::InsertMessageFolderRequest inserted;
    yvex::data::InsertMessageFolderReply answer;
    if (!inserted.ParseFromString(request) || !answer.ParseFromString(reply) ||
        answer.return_code() == 0)
        return;
    // The reply holds the new id and not the folder, so the item is built from the request with
    // that id put in. Other windows get the request along with the reply and can add the same
    // folder.
    yvex::data::MessageFolder folder = inserted.message_folder();
    folder.set_message_folder_id(answer.message_folder_id());
    emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleInsertMessage(const std::string &request, const std::string &reply)
{
    yvex::data::InsertMessageRequest inserted;
    yvex::data::InsertMessageReply answer;
    if (!inserted.ParseFromString(request) || !answer.ParseFromString(reply) ||
        answer.return_code() == 0)
        return;
    // As with a new folder, the row is made from the request's message and the id from the reply.
    yvex::data::Message message = inserted.message();
    message.set_message_id(answer.message_id());
    emit addMessageItem(message);
    // Every browser adds the row, but only the one that sent the request opens the editor;
    // otherwise each open browser would open one for the same message.
    if (!isActiveView(this))
        return;
    yvex::data::OpenMessageRequest open;
    *open.mutable_message() = message;
    send(opcode::OpenMessageEditor, plain, open);
}

void MessageBrowserView::handleSelectMessageFolder(const std::string &reply, bool answered)
{
    yvex::data::SelectMessageFolderReply answer;
    if (!answer.ParseFromString(reply)) {
        // When the status already was a failure, processError has noted it, and an unreadable
        // reply adds nothing.
        if (answered)
            noteListingFailure();
        return;
    }
    // Each folder goes through the same signal as a new one, so the tree's test for first-level
    // folders holds for listings as well.
    for (const yvex::data::MessageFolder &folder : answer.message_folder())
        emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleSelectMessage(const std::string &request, const std::string &reply,
                                             bool answered)
{
    yvex::data::SelectMessageRequest select;
    yvex::data::SelectMessageReply answer;
    if (!select.ParseFromString(request) || !answer.ParseFromString(reply)) {
        if (answered)
            noteListingFailure();
        return;
    }
    // One batch: the rows of a listing join the list together, their To names come later.
    m_mainPane->addMessageItems(answer.message());
    // New rows come in without regard to the check mark of the permission action, so the list is
    // brought in line with it after each batch.
    expandRows(m_actions[ViewPermissionsAction]->isChecked());
}

void MessageBrowserView::handleSelectMessageUser(const std::string &request, const std::string &reply,
                                                 bool answered)
{
    yvex::data::SelectMessageUserRequest select;
    yvex::data::SelectMessageUserReply answer;
    if (!select.ParseFromString(request) || !answer.ParseFromString(reply)) {
        if (answered)
            noteListingFailure();
        return;
    }
    m_mainPane->addMessageItems(answer.message());
}

void MessageBrowserView::handleUpdateMessageFolder(const std::string &request, const std::string &reply)
{
    yvex::data::UpdateMessageFolderRequest updated;
    // The reply only tells whether the rename was made; the new name comes from the request.
    if (updated.ParseFromString(request) && messagechange::made(opcode::UpdateMessageFolder, reply))
        emit updateMessageFolderItem(updated.message_folder());
}

void MessageBrowserView::handleMoveMessage(const std::string &request, const std::string &reply)
{
    yvex::data::UpdateMessageRequest moved;
    // The request names just the message and its new folder, which is all that the list gets to
    // work with.
    if (moved.ParseFromString(request) && messagechange::made(opcode::UpdateMessage, reply))
        emit moveMessageItem(moved.message());
}

void MessageBrowserView::handleMoveMessageUser(const std::string &request, const std::string &reply)
{
    yvex::data::UpdateMessageUserRequest moved;
    if (!moved.ParseFromString(request) || !messagechange::made(opcode::UpdateMessageUser, reply))
        return;
    // The list knows a received copy by its message id and its recipient's folder.
    yvex::data::Message message;
    message.set_message_id(moved.message().message_user_message_id());
    message.set_message_user_is_recipient(true);
    message.set_message_user_message_folder_id(moved.message().message_user_message_folder_id());
    emit moveMessageItem(message);
}

void MessageBrowserView::handleUpdateMessage(const std::string &request, const std::string &reply)
{
    yvex::data::UpdateMessageRequest updated;
    if (!updated.ParseFromString(request) || !messagechange::made(opcode::UpdateMessage, reply))
        return;
    // The row takes over the saved message before the mode is set, because updateSaveMode asks the
    // list which rows still differ.
    emit updateMessageItem(updated.message());
    if (m_savingAll) {
        // Each saved row would read its chain for the preview and set the mode, and the last
        // would win: Save All does it once, for the last, when it is done.
        m_lastSaved = updated.message();
        return;
    }
    // A single save ends here, and the method must do nothing more: showSaved may return after the
    // window went.
    showSaved(updated.message());
}

// Shows a saved message in the preview and sets the save actions anew. It runs for a single update
// from its reply handler, and once after Save All for the last message saved.
void MessageBrowserView::showSaved(const yvex::data::Message &message)
{
    const QPointer<MessageBrowserView> self(this);
    // Reads the chain from the server, and the window can go meanwhile, so nothing of it is used
    // before the test that follows.
    const bool read = displayMessageChain(message, false, false, false, false);
    if (self == nullptr)
        return;
    // A read that worked also clears a notice left by an earlier one.
    setReadFailureNotice(read ? QString() : tr("MessageReadFailed"));
    // The mode follows the highlighted row, which need not be the one saved. If another row is
    // highlighted and still changed, Save stays on for it; with none highlighted, null is passed
    // and the mode depends on the list as a whole.
    QTreeWidgetItem *chosen = m_mainPane->getSelectedTreeWidgetItem();
    updateSaveMode(chosen == nullptr ? nullptr : m_mainPane->getTopLevelItem(chosen));
}
