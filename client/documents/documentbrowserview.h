#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QClipboard>
#include <QPointer>
#include <QString>

#include "documentkey3.pb.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "user3.pb.h"

#include "client/documents/documentreads.h"
#include "client/documents/mainpanelistwidget.h"
#include "client/documents/sidepanelistwidget.h"
#include "client/keys/openread.h"
#include "library/common/changeoutcome.h"
#include "library/gui/abstractbrowserview.h"
#include "library/gui/writechecks.h"

class QAction;
class QLabel;
class QMenu;
class SessionDuration;

namespace google::protobuf {
class MessageLite;
}

// The window in which the signed-in user walks his folders and documents, the keys granted to him,
// his home groups and their users: shortcuts on the left, the opened location's content on the
// right. Its actions follow what is selected and what the clipboard holds (one table of events);
// a session countdown runs while a folder key is open and closes the window when it runs out.
//
// Every operation sends its requests on the bus; the replies arrive before the send returns.
// The replies to its own selects fill only this window (the sender is kept while it sends); a
// select that fails says so in the status bar until the next successful one, and a select that
// another window opens on (a keyring, a document) says its failed read in a warning. Inserts,
// updates and deletes reach every browser, each judged against its own current folder, and show
// only when the server made them (a return_code other than 0); a change this window sent that
// the server refused (an error pair, or a return_code of 0), or whose reply could not be read,
// is said once, here alone: in the box that tells the reason (a name taken, a folder not empty)
// or in one warning. Key conditions and passcodes are checked before a key is opened, and a new
// key's mark is cleared on the key as its open read it from the server; a name from the server
// never becomes markup. A rename or a move writes the record as the server holds it at the time
// of the write, read again off the GUI thread (WriteChecks, naming the record written, so that no
// other write of this client to it comes in between), with only the user's change applied (the
// status bar says a change is being checked meanwhile); a read that fails, or finds the record
// gone, sends nothing and says why. A folder is never moved into itself or below it: the chain
// above the target is read at the same time. A record placed in a folder (a move, a paste, a new
// folder or document) goes only into a folder the server still holds then: the home folder, or a
// folder read at the time of the write. What the panes hold may be stale and never decides; a
// record that a read showed gone leaves every window that lists it (gonerecords, whichever window
// learned it), and one that a write placed outside the folder shown leaves the folder shown. When
// the folder shown goes, the window shows the nearest folder the server still holds above it, or
// the home folder.
class DocumentBrowserView final : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentBrowserView)

public:
    // The actions whose states the event table sets, in its column order.
    enum ActionColumn
    {
        NewFolderColumn,
        NewDocumentColumn,
        OpenItemColumn,
        CopyItemColumn,
        PasteItemColumn,
        DeleteItemColumn,
        RenameItemColumn,
        OpenItemKeyringColumn,
        FolderDocumentSearchColumn,
        ActionColumnCount
    };

    // The events that set action states, in the table's row order.
    enum ActionEvent
    {
        Construction,
        NoItemWithCurrentFolder,
        NoItemWithoutCurrentFolder,
        FolderItemSelected,
        DocumentItemSelected,
        FolderKeyItemSelected,
        OtherItemSelected,
        FolderShortcutSelected,
        FolderKeyShortcutSelected,
        HomeFolderOpened,
        HomeGroupsOpened,
        FolderKeyAccepted,
        ClipboardChanged,
        ActionEventCount
    };

    // A cell: on, off, unchanged, whether the clipboard holds a document, whether the key grants
    // search.
    enum class State
    {
        On,
        Off,
        Keep,
        Clip,
        Search
    };

    explicit DocumentBrowserView(QWidget *parent = nullptr);
    ~DocumentBrowserView() override;

    QMenu *newMenu() const { return m_newMenu; }
    QAction *action(ActionColumn column) const { return m_actions[column]; }
    QAction *closeAction() const { return m_closeAction; }
    QAction *aboutAction() const { return m_aboutAction; }

    // What the status bar says while a rename or a move of this window waits for the reads that
    // decide it; empty when none waits.
    QString checkNotice() const;

    // The table of action states.
    static const std::array<std::array<State, ActionColumnCount>, ActionEventCount> &actionStates();

signals:
    void addFolderItem(const yvex::data::Folder &folder);
    void renameFolderItem(const yvex::data::Folder &folder);
    void removeFolderItem(int folderId);
    void addDocumentItem(const yvex::data::Document &document);
    void updateDocumentItem(const yvex::data::Document &document);
    void removeDocumentItem(int documentId);
    void addGroupKeyItem(const yvex::data::GroupKey &groupKey);
    void addUserItem(const yvex::data::User &user);
    void addFolderKeyItem(const yvex::data::FolderKey &folderKey);
    void addDocumentKeyItem(const yvex::data::DocumentKey &documentKey);
    void updateDocumentKeyItem(const yvex::data::DocumentKey &documentKey);
    void addFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey);
    void updateFolderKeyShortcutItem(const yvex::data::FolderKey &folderKey);

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

    void openHomeFolder();
    void openHomeGroups();
    void newFolder();
    void newDocument();
    void pasteItem();
    void folderDocumentSearch();

    void noItemSelected();
    void folderItemSelected(const yvex::data::Folder &folder);
    void folderShortcutItemSelected(const yvex::data::Folder &folder);
    void folderKeyShortcutItemSelected(const yvex::data::FolderKey &folderKey);
    void documentItemSelected(const yvex::data::Document &document);
    void groupKeyItemSelected(const yvex::data::GroupKey &groupKey);
    void userItemSelected(const yvex::data::User &user);
    void folderKeyItemSelected(const yvex::data::FolderKey &folderKey);
    void documentKeyItemSelected(const yvex::data::DocumentKey &documentKey);

    void openFolder(const yvex::data::Folder &folder);
    void deleteFolder(const yvex::data::Folder &folder);
    void renameFolder(const yvex::data::Folder &folder);
    void openFolderKeyring(const yvex::data::Folder &folder);
    void moveFolder(const yvex::data::Folder &folder);
    void moveFolder(const yvex::data::Folder &folder, int folderId);
    void openDocument(const yvex::data::Document &document);
    void copyDocument(const yvex::data::Document &document);
    void deleteDocument(const yvex::data::Document &document);
    void renameDocument(const yvex::data::Document &document);
    void openDocumentKeyring(const yvex::data::Document &document);
    void moveDocument(const yvex::data::Document &document);
    void moveDocument(const yvex::data::Document &document, int folderId);
    void openGroupKey(const yvex::data::GroupKey &groupKey);
    void openUser(const yvex::data::User &user);
    void openFolderKey(const yvex::data::FolderKey &folderKey);
    void openDocumentKey(const yvex::data::DocumentKey &documentKey);

    void clipboardChanged(QClipboard::Mode mode);

private:
    // Sends a request as this window; false when the window went meanwhile (or serializing
    // failed).
    bool send(common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &request);
    // The changes the browser sends, each with its two failure texts.
    enum class Change
    {
        NewFolder,
        NewDocument,
        Paste,
        Rename,
        Move,
        Delete,
        Count
    };
    // Sends a select on whose reply another window opens (a keyring, a document editor) and says
    // when its read failed. False when the window went.
    bool sendOpen(common::Opcode major, common::Opcode minor,
                  const google::protobuf::MessageLite &request);
    // Sends a change and says once when it was refused or could not be made.
    void sendChange(common::Opcode major, common::Opcode minor,
                    const google::protobuf::MessageLite &request, Change change);
    // Sends the delete of a record as a change made at once on the road from reads to writes.
    void sendDelete(const WriteChecks::Record &deleted, common::Opcode major,
                    const google::protobuf::MessageLite &request);
    bool warn(const QString &title, const QString &text);
    void inform(const QString &text);
    // Says, when mine, why the server refused this window's change, in an information box;
    // returns what is left to say of the change: nothing (Made).
    common::ChangeResult tellReason(const QString &text, bool mine);
    // The folder keys and document keys held by the user in a folder.
    bool selectFolderKey(std::int32_t folderId);
    bool selectDocumentKey(std::int32_t folderId);
    // Opens a document key after its check (conditions, passcode) and clears its new mark; false
    // when it was refused or the window went.
    bool openKey(const yvex::data::DocumentKey &documentKey);
    // Sends the key with its new mark cleared when it is marked: the key as the open just read it
    // from the server, or, when no open read it, as read again now; a read that fails or finds no
    // key sends nothing and says why. The write is made at once (WriteChecks::now), so that it
    // overtakes any queued write to the key. False when the window went or was closed.
    bool clearNewMark(const yvex::data::DocumentKey &documentKey);
    // Sends the key to the document as read with its new mark cleared, or says why it is not
    // sent (a key gone leaves every window that lists it).
    void takeKeyRead(const RecordRead<yvex::data::DocumentKey> &read, std::int32_t documentId);
    // Keeps the key the server answered to this window's open of a document key, when it is the
    // key the open asked for.
    void takeOpenedKey(const std::string &requestBytes, const std::string &replyBytes);
    void folderKeyDocumentSearch(const yvex::data::FolderKey &folderKey);
    // The trimmed text of a rename dialog; nothing when cancelled or when the window went.
    std::optional<QString> askName(const QString &title, const QString &label, const QString &current);
    bool confirmDelete(const QString &title, const char *icon, const QString &text,
                       const std::string &name);
    // The status bar after the selects of one open.
    void showReadState();
    template <class Reply, class Add>
    void takeSelect(common::Ercode majorErcode, common::Ercode minorErcode,
                    const std::string &replyBytes, Add add);
    // Shows a change answered (0, 0) that the server made, and returns what is left to say of
    // it: Made when nothing is (it was made, or it was refused for a reason that a box of the
    // sender's own told, mine), Refused for a reply that says the server did not make it
    // (return_code 0), Unanswered for a reply that cannot be read.
    common::ChangeResult takeChange(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    const std::string &requestBytes,
                                    const std::string &replyBytes, bool mine);

    // The actions of the columns in their menus (File: New: new folder, new document | open |
    // close; Edit: copy, paste | delete | rename | keyring | search), About in the Help menu; no
    // View or Tools menu.
    void initializeActions();
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeStandardToolBar();

    // Sets the actions as the event's row says; search is the key's search permission.
    void applyActionStates(ActionEvent event, bool search = false);
    // The current folder's id: the side pane's selected Home Folder or folder shortcut.
    std::optional<int> currentFolderId() const;
    // Writes a rename of a record this window listed (the change from listed to changed): the
    // record is read again off this thread, and the change is written onto it as the server holds
    // it then.
    template <class Record>
    void writeChange(const Record &listed, const Record &changed, common::Opcode minor,
                     Change change);
    // Sends the change onto the record as read, or says why it was not sent: the read failed, or
    // found the record gone (its rows then leave every browser).
    template <class Record>
    void takeReadAgain(const Record &listed, const Record &changed,
                       const RecordRead<Record> &read, common::Opcode minor, Change change);
    // Sends a document move into a folder the server still holds, onto the document as read, or
    // says why it is not sent.
    void takeDocumentMove(const yvex::data::Document &document, const yvex::data::Document &moved,
                          documentreads::Target target,
                          const RecordRead<yvex::data::Document> &read);
    // Sends a folder move whose target the server's tree allows, onto the folder as read, or says
    // why it is not sent.
    void takeMoveCheck(const yvex::data::Folder &folder, const yvex::data::Folder &moved,
                       documentreads::Placement place,
                       const RecordRead<yvex::data::Folder> &read);
    // Sends an insert into a folder (the folder shown): at once into the home folder, otherwise
    // once a read off this thread found the folder still on the server.
    template <class Request>
    void sendInsert(std::int32_t folderId, common::Opcode major, const Request &request,
                    Change change);
    // Says why a record was not placed in a folder: the folder is gone (it then leaves every
    // window that lists it), or could not be read.
    void tellTargetMissing(std::int32_t folderId, documentreads::Target target, Change change);
    // A folder deleted or found gone leaves the panes: its row, its rows' records and its
    // shortcut. When it is the folder shown, the window then shows the folder above it as the
    // server holds it now, or the home folder when that one is gone too, is the top or cannot be
    // read; its actions follow what it shows.
    void dropFolder(std::int32_t folderId);
    // The signed-in user's key to the folder, revoked or gone with its folder, leaves the panes:
    // its row and its shortcut. When its shortcut is the entry shown, the window then shows the
    // home folder, as a window left on an entry that is no more would show what the key opened.
    void dropFolderKey(std::int32_t folderId);
    // The folder whose shortcut the side pane shows (never the home folder).
    std::optional<yvex::data::Folder> shownFolder() const;
    // Sends the update (53 or 56) that carries the whole record.
    void sendUpdate(const yvex::data::Document &document, common::Opcode minor, Change change);
    void sendUpdate(const yvex::data::Folder &folder, common::Opcode minor, Change change);
    // Shows in the status bar whether a rename or a move of this window is being checked.
    void showCheckState();
    // Clears the countdown and empties the main pane.
    void reset();

    QMenu *m_newMenu;
    std::array<QAction *, ActionColumnCount> m_actions{};
    QAction *m_closeAction = nullptr;
    QAction *m_aboutAction = nullptr;
    std::unique_ptr<SessionDuration> m_sessionDuration;
    // Shown in the status bar while a rename or a move of this window is being checked.
    QLabel *m_checkNotice = nullptr;
    // A select of this open failed.
    bool m_readFailed = false;
    // The select this window sends for another window to open.
    OpenRead m_openRead;
    // The key as the server answered the last open of a document key, which clearing its new
    // mark writes back.
    std::optional<yvex::data::DocumentKey> m_openedKey;
    // The failure of the change this window sent last: refused (an error pair, or a reply that
    // says the server did not make it), unanswered (the pair (-1, 1): no answer, a cut
    // connection) or unreadable (the pair (-1, 2), or a (0, 0) reply that does not parse).
    common::ChangeOutcome m_change;
    // The browser that is sending a request, whose replies are its own.
    static QPointer<DocumentBrowserView> s_sender;
};
