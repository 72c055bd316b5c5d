#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QBasicTimer>
#include <QPointer>

#include "message3.pb.h"
#include "messagefolder3.pb.h"

#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagechange.h"
#include "client/messages/messagebrowsersidepanetreewidget.h"
#include "client/messages/messageviewer.h"
#include "library/gui/abstractbrowserview.h"

class QAction;
class QMenu;
class QTimerEvent;

namespace google::protobuf {
class MessageLite;
}

// The window in which the signed-in user keeps his message folders and his messages, those he
// wrote and those he received: the folder tree on the left, the message list in the middle and a
// preview of the clicked message with its chain on the right.
//
// A first click on a message previews it; a second click on the same row within the click
// interval opens it (his own messages in the editor, received ones in the reader). He creates,
// renames and deletes folders, starts messages, moves them by drag and drop, deletes them, and
// saves the permissions he changed in the list. The actions follow ten modes, one table.
//
// Every request goes on the bus and is answered before the send returns. The replies to the
// listing requests fill only the window that sent them (the active view); every other reply
// updates every open browser, and only a change the server made shows. The window keeps no
// records of its own: the rows and tree items are its state.
//
// Failures are said: a listing whose folders, messages or To names could not be read, and a
// preview whose chain could not be read, in the status bar's notice until the next good read; a
// change the server refused or that could not be made, in one warning of the window that sent
// it (or in its box that tells the reason: a folder not empty, a message still referenced), its
// rows left as they were; no other window says anything of it.
//
// A save of changed permissions writes each message as the server holds it at that moment, read
// again, with only the row's change of permissions: another client may have changed its subject,
// body or folder since the listing. A message moved or created goes into its folder only once that
// folder was read, and a message moved only once it was read itself: a folder or a message another
// client deleted meanwhile stops it and is said. These reads and the writes they decide go through
// WriteChecks::now, one write of this client to a message at a time. A message folder or a
// message that any window learned gone (gonerecords: these reads, an editor's save, a reader's
// answer) leaves the tree and the list of every browser, as a delete of it would. Once its close
// was accepted, a browser that still waits for its deletion takes no reply and no To names any
// more.
class MessageBrowserView final
    : public AbstractBrowserView<MessageBrowserMainPaneTreeWidget, MessageBrowserSidePaneTreeWidget>,
      public MessageViewer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserView)

public:
    // The fourteen actions, in menu order.
    enum Action
    {
        NewMessageFolderAction,
        NewMessageAction,
        SaveAction,
        SaveAllAction,
        EditMessageFolderAction,
        EditMessageAction,
        DeleteMessageFolderAction,
        DeleteMessageAction,
        SearchMessagesAction,
        RefreshAction,
        ViewPermissionsAction,
        OptionsAction,
        CloseAction,
        AboutAction,
        ActionCount
    };
    // The actions whose states the modes set: the first eleven.
    static constexpr int ModalActionCount = ViewPermissionsAction + 1;

    // The ten modes, in the order they are registered.
    enum ModeName
    {
        ModeStart,
        ModeMessagesSelected,
        ModeMessageFolderSelected,
        ModeMessageFolderDeleted,
        ModeMessageSelected,
        ModeMessageModified,
        ModeMessageReverted,
        ModeMessageDeleted,
        ModeMessageSaved,
        ModeMessagesSaved,
        ModeCount
    };

    // The time after a first click within which a second click opens the message.
    static constexpr int defaultClickInterval = 5000;

    explicit MessageBrowserView(QWidget *parent = nullptr);
    ~MessageBrowserView() override;

    QAction *action(Action action) const { return m_actions[action]; }
    QMenu *newMenu() const { return m_newMenu; }
    // The number the window's mode machine gave the mode.
    int modeNumber(ModeName mode) const { return m_modeNumbers[mode]; }
    // The mode names, in registration order.
    static const char *modeName(ModeName mode);
    // The message of the last first click; an empty record when no click is pending.
    const yvex::data::Message &clickedMessage() const { return m_clickedMessage; }
    // Shortens or lengthens the click interval (milliseconds) for this window.
    void setClickInterval(int milliseconds) { m_clickInterval = milliseconds; }

    // The browser whose request is being answered, shared by all browsers; null when none, and
    // null once that browser is gone.
    static MessageBrowserView *activeView() { return s_activeView; }
    static void setActiveView(MessageBrowserView *view);
    static bool isActiveView(const MessageBrowserView *view);

signals:
    void resetSidePane();
    void resetMainPane(int messageFolderId);
    void resetMessageViewerPane();
    void showPanes();
    void addMessageItem(yvex::data::Message message);
    void moveMessageItem(yvex::data::Message message);
    void removeMessageItem(int messageId);
    void updateMessageItem(yvex::data::Message message);
    void updateMessageItem(QTreeWidgetItem *item, int column = 0);
    void addMessageFolderItem(yvex::data::MessageFolder messageFolder);
    void updateMessageFolderItem(yvex::data::MessageFolder messageFolder);
    void removeMessageFolderItem(int messageFolderId);
    void removeMessageFolderMessageItems(int messageFolderId);

public slots:
    // Lists the root folder: the user's folders, then his own and his received messages, all of
    // them or only the root folder's as the activation mode says. Asks first to save changes;
    // when one could not be saved, the list stays as it is, its folder highlighted again.
    void messagesSelected();
    // Lists the messages of one folder; asks first to save changes, as above.
    void messageFolderItemSelected(const yvex::data::MessageFolder &messageFolder);
    // A first click previews the row's message; a second one within the interval opens it.
    void messageItemClicked(QTreeWidgetItem *treeWidgetItem, int column);
    // Sets the save modes after a click, by which rows have changed permissions.
    void messageItemClickedUpdateActions(QTreeWidgetItem *treeWidgetItem, int column);

    void newMessageFolder(int messageFolderParentId);
    void editMessageFolder(const yvex::data::MessageFolder &messageFolder);
    void deleteMessageFolder(const yvex::data::MessageFolder &messageFolder);
    // Creates a message in the folder through the create-message dialog, once the folder was read.
    void newMessage(int messageFolderId);
    // Opens the message: received ones in the reader (-43), own ones in the editor (-41).
    void editMessage(const yvex::data::Message &message);
    // Moves the message into the folder, once the folder was read.
    void moveMessage(const yvex::data::Message &message, int messageFolderId);
    void deleteMessage(const yvex::data::Message &message);
    // Saves the current row's changed permissions, without asking.
    void saveMessage();
    // Asks, then saves every own row with changed permissions. Whether the caller (a listing,
    // Refresh, closing) may go on and replace the rows: true when nothing was changed, when the
    // user answered No (the changes stay in the rows until the caller replaces them), or when
    // every row was saved; false when a row was not saved (the one warning said so, and the rows
    // keep their changes) or the window went.
    bool saveAllMessages();

    void searchMessages();
    void viewRefresh();
    void viewPermissionsToggled(bool checked);
    void toolsOptions();

    void enterMode(int mode) override;
    void leaveMode(int mode) override;

    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, const std::string &reply) override;
    void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;
    // Notes the outcome of this window's own change before the reply is processed.
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;

protected:
    void timerEvent(QTimerEvent *event) override;
    // Asks first to save changes; stays open when one could not be saved.
    void closeEvent(QCloseEvent *event) override;

private:
    // A change this window sent and its outcome; a box of the window's own that says why the
    // change was not made resets the outcome, so that no second warning follows.
    struct Change
    {
        bool awaited = false;   // the window waits for the reply to a change of this code
        bool answering = false; // the reply to that change is being processed
        common::Opcode majorOpcode = 0;
        common::ChangeOutcome outcome;
    };

    // Sends a request as the active view; false when it did not serialize or the window went
    // meanwhile.
    bool send(common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &request);
    // Sends a change as the active view; its outcome, or none when it did not serialize or the
    // window went meanwhile.
    std::optional<Change> sendChange(common::Opcode major, common::Opcode minor,
                                     const google::protobuf::MessageLite &request);
    // Sends a change and, when it was not made, shows the one warning naming the action (a
    // text id of this class); false when the window went.
    bool sendChange(common::Opcode major, common::Opcode minor,
                    const google::protobuf::MessageLite &request, const char *action);
    // Says in the status bar whether the listing's reads failed.
    void showListingState();
    // A To read of the listing failed.
    void toReadFailed();
    // A read of the listing (45, 46, 47) failed: no answer, a reply that does not parse, or a
    // pair neither (0, 0) nor no-data.
    void noteListingFailure();
    // After a change of folder stopped: the tree highlights again the folder the list shows.
    void keepShownFolder();
    // Sends 46 and 47 for the folder; none means every message of the user.
    bool listMessages(std::optional<std::int32_t> messageFolderId);
    // Scrolls a list that holds rows to the top, clears its selection and focuses it.
    void showListed();
    // The folder name from an input dialog: empty when cancelled or left empty.
    QString askFolderName(const QString &title, const QString &initialText);
    // An information box titled with the application name, saying why the change this window
    // sent was not made; nothing while the reply in hand answers another window's request.
    void inform(const QString &text);
    // How a save of rows ended: how the read of their messages failed (Made when it did not, or
    // nothing was to be saved), the outcome of the updates sent, and whether a message was no
    // longer on the server (its row left the list).
    struct RowsSaved
    {
        common::ChangeResult read = common::ChangeResult::Made;
        common::ChangeOutcome changes;
        bool gone = false;
        // Every row was saved.
        bool complete() const
        {
            return read == common::ChangeResult::Made && !changes.failed() && !gone;
        }
    };
    // Sends 61 for each of the rows (in their order) whose own message has changed permissions:
    // the messages are read again first, in as few reads as the server's selects allow, and each
    // update is the message as the server holds it with the row's change of permissions alone;
    // reads and updates make one check made now (WriteChecks::now) naming those messages. Nothing
    // is sent when that read failed; a message gone is not saved, and its row leaves the list. A
    // row not saved keeps its change. None when the window went or was closed.
    std::optional<RowsSaved> saveRows(const std::vector<QTreeWidgetItem *> &rows);
    // The one warning for a save when a row was not saved, by the first reason: the read, an
    // update not made, a message gone. False when the window went.
    bool tellSaved(const RowsSaved &saved);
    // The move request of the message into the folder: 62/-25 for a received copy, else 61/-25;
    // a move not made is said.
    void sendMove(const yvex::data::Message &message, int messageFolderId);
    // The folder leaves the tree, and its rows the list, as when it was deleted.
    void removeFolder(int messageFolderId);
    // The message's row leaves the list, as when it was deleted, when the list holds it.
    void dropMessage(int messageId);
    // Sets the mode after a save or a click, by which rows have changed permissions.
    void updateSaveMode(QTreeWidgetItem *current);
    void expandRows(bool expand);

    void handleDeleteMessageFolder(const std::string &request, const std::string &reply);
    void handleDeleteMessage(const std::string &request, const std::string &reply);
    void handleDeleteMessageUser(const std::string &request, const std::string &reply);
    void handleInsertMessageFolder(const std::string &request, const std::string &reply);
    void handleInsertMessage(const std::string &request, const std::string &reply);
    // The listing replies; an error pair lists what parsed and counts as a failed read. Answered
    // is the pair (0, 0) or the no-data status, under which a reply that does not parse is a
    // failed read.
    void handleSelectMessageFolder(const std::string &reply, bool answered);
    void handleSelectMessage(const std::string &request, const std::string &reply, bool answered);
    void handleSelectMessageUser(const std::string &request, const std::string &reply, bool answered);
    void handleUpdateMessageFolder(const std::string &request, const std::string &reply);
    void handleMoveMessage(const std::string &request, const std::string &reply);
    void handleUpdateMessage(const std::string &request, const std::string &reply);
    // After a save: the preview shows the saved message's chain, and the mode follows the rows.
    void showSaved(const yvex::data::Message &message);
    void handleMoveMessageUser(const std::string &request, const std::string &reply);

    void connectSignals();
    // The actions of Action in their menus: File (New: new message folder, new message | save,
    // save all | close), Edit (edit message folder, edit message | delete message folder, delete
    // message | search), View (refresh | view permissions), Tools (options), Help (about).
    void initializeActions();
    void initializeMode();
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();

    QMenu *m_newMenu;
    std::array<QAction *, ActionCount> m_actions{};
    QBasicTimer m_clickTimer;
    int m_clickInterval = defaultClickInterval;
    yvex::data::Message m_clickedMessage;
    std::array<int, ModeCount> m_modeNumbers{};
    Change m_change;
    // A read of the current listing failed.
    bool m_listingFailed = false;
    // Save All is under way, and the last message it saved (shown once it is done).
    bool m_savingAll = false;
    std::optional<yvex::data::Message> m_lastSaved;

    static QPointer<MessageBrowserView> s_activeView;
};
