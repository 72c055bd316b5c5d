#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPointer>

#include "message3.pb.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "documents3.pb.h"
#include "users3.pb.h"

#include "client/keys/openread.h"
#include "client/messages/messagechange.h"
#include "client/messages/messagereadermixin.h"
#include "client/messages/messagewindowparts.h"
#include "library/gui/textpanes/messageeditor.h"
#include "library/gui/textpanes/texteditorview.h"

class QFocusEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolBar;
class QToolButton;
class TextDocument;

namespace google::protobuf {
class MessageLite;
}

// The window in which the signed-in user composes one of his own messages, which already exists
// on the server: the rich-text body, the To, Cc and Bcc addressees, the attached documents and the
// subject. Each addressee and attachment change is its own request (31, 16, 28, 13); the body and
// the subject travel in 61; Send saves and closes; Discard deletes the message (15).
//
// Under the editor the chain pane shows the message this one answers. Focus decides whether the
// edit, export and print actions work on the editor or on the pane, and every copy, cut, paste,
// export and print of either becomes a local audit request with the window's message. Before the
// window closes, the key check offers keys to addressees who hold none for an attachment.
//
// A failed direct read (the attachments, the parent message, the chain, the addressees) is said
// in the status bar until the window's next successful read; an attachment whose document could
// not be read when it was opened is said in a warning.
//
// A save writes the message as the server holds it at that moment, read again, with only the
// body or subject the user changed here: another client may have changed its permissions or its
// folder meanwhile. A save whose read failed, or of a message gone, sends nothing and keeps the
// edits and the modified mark. The window stays: the edits are the user's to keep.
//
// Another client may change the message's addressees and attachments at any time, so what this
// window listed never decides a change. The addressee and attachment dialogs start from the
// server's sets, read as they open, and what a change sends is worked out against the server's
// sets read again once the dialog was accepted. A dialog does not open, and nothing is sent, when
// one of those reads failed; a warning then says that the change was not made and why. A detach,
// and the key check, likewise read the attachments first. Each read that decides a write of the
// message (a save, an addressee or attachment change) makes one check with that write through
// WriteChecks::now, so that no other write of this client to the message comes between them.
class MessageEditorView final : public TextEditorView<MessageEditor>, public MessageReaderMixin
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageEditorView)

public:
    // The largest UTF-8 HTML body a save sends, markup included.
    static constexpr int maximumMessageBytes = 0x100000;
    explicit MessageEditorView(const yvex::data::Message &message, QWidget *parent = nullptr);
    ~MessageEditorView() override;

    // The window's copy of the message.
    const yvex::data::Message &message() const { return m_message; }

    // The editor's HTML as UTF-8 bytes; false when it is longer than maximumMessageBytes, after
    // the excess box was shown.
    bool takeBody(std::string &body);
    // The one warning for the changes of an action, when one was not made; false when the window
    // went.
    bool tellRefusal(const char *action);
    // Puts the editor's body into edited when the user changed it (an unchanged body is not his
    // change); false when it is over the limit, after the excess box was shown.
    bool takeEditedBody(yvex::data::Message &edited);
    // The excess over the limit of a body of that many bytes; 0 when it fits.
    static long long excessBytes(long long size);
    // Closes the window because its message was deleted elsewhere (another window's delete that
    // the server made): the close runs no key check, since the message and its addressees are
    // gone; the edits are still asked about.
    void closeDeleted();

    QLineEdit *toLineEdit() const { return m_toLineEdit; }
    QLineEdit *ccLineEdit() const { return m_ccLineEdit; }
    QLineEdit *bccLineEdit() const { return m_bccLineEdit; }
    QLineEdit *subjectLineEdit() const { return m_subjectLineEdit; }
    QPushButton *sendButton() const { return m_sendButton; }
    QPushButton *discardButton() const { return m_discardButton; }
    QPushButton *toButton() const { return m_toButton; }
    QPushButton *ccButton() const { return m_ccButton; }
    QPushButton *bccButton() const { return m_bccButton; }
    QPushButton *subjectButton() const { return m_subjectButton; }
    QListWidget *documentsListWidget() const { return m_documentsListWidget; }
    QToolButton *attachToolButton() const { return m_attachToolButton; }
    QToolButton *detachToolButton() const { return m_detachToolButton; }
    QToolButton *verifyToolButton() const { return m_verifyToolButton; }
    QAction *attachDocumentAction() const { return m_attachDocumentAction; }
    QAction *verifyDocumentKeysAction() const { return m_verifyDocumentKeysAction; }
    QToolBar *addresseeToolBar() const { return m_addresseeToolBar; }
    TextDocument *textDocument() const { return m_textDocument; }
    using AbstractTextEditorView::copyAction;
    using AbstractTextEditorView::cutAction;
    using AbstractTextEditorView::pasteAction;
    using AbstractTextEditorView::selectAllAction;
    using AbstractTextEditorView::findAction;
    using AbstractTextEditorView::replaceAction;
    using AbstractTextEditorView::exportToTextFileAction;
    using AbstractTextEditorView::exportToPdfFileAction;
    using AbstractTextEditorView::printAction;
    using AbstractTextEditorView::printPreviewAction;
    using AbstractTextEditorView::saveAction;

    // Whether this window's own delete of its message is being answered.
    bool isActiveView() const;

signals:
    void exportToTextFile(const QString &title);
    void exportToPdfFile(const QString &title);
    void print(const QString &title);
    void printPreview(const QString &title);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();

public slots:
    void messageReaderContextMenuEvent(const QPoint &point);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void cutMessageToClipboard();
    void copyMessageToClipboard();
    void pasteMessageFromClipboard();

    void attachDocument();
    void detachDocument();
    void openDocument(QListWidgetItem *item);
    // The key check over the documents the server holds as attached (read first when the list
    // holds any); quiet on close, where it never shows the final box. Every key the user asked
    // for is sent; those that were not made are said, per document, in a warning naming it and
    // why. False when a key was not made (or the window went): the check did not pass, and a
    // close does not go on.
    bool verifyDocumentKeys(bool quiet = false);
    void addressLineEditTextChanged(const QString &text);
    void modificationChanged(bool modified);
    void send();
    void discard();
    void addUsersTo();
    void addUsersCc();
    void addUsersBcc();
    void editSubject();
    void saveMessage();
    void focusInTextEditor(QFocusEvent *event = nullptr);
    void focusInMessageReader(QFocusEvent *event = nullptr);
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);

    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;
    void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string()) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void initializeEditMenu() override;

private:
    void connectSignals();
    void initializeWindow();
    void initializeAddresseeToolBar();
    void initializeMessageEditor();
    // Each is true when its reads succeeded.
    bool initializeDocumentsListWidget();
    bool initializeMessageReader();
    bool displayMessageParentChain();
    // The focus routing: the seven window signals and Select All, Find and Replace reach the
    // editor, or the chain pane (Replace, cut and paste then reach nothing); with false only the
    // routing goes. Each action reaches one pane once.
    void connectTextEditor(bool connect);
    void connectMessageReader(bool connect);
    void disconnectRouting();
    void filterMessageReader();
    void setFilterWidgetsEnabled(bool enabled);

    // The addressees of the three fields (0 To, 1 Cc, 2 Bcc).
    using Addressees = std::array<yvex::data::Users, 3>;

    // The addressees of the three fields as the server holds them, and how the first of their
    // reads that failed did (Made when none).
    struct AddresseesRead
    {
        Addressees fields;
        common::ChangeResult failure = common::ChangeResult::Made;
    };

    // Asks for the addressees of one field; the new line text on a change.
    bool addUsers(int field, QString &text);
    // Reads the addressees of the message's three fields from the server (47); touches no window.
    static AddresseesRead readAddressees(const yvex::data::Message &message);
    // Says in the status bar whether that read failed, and a read that failed in a warning that
    // the addressees were not changed; whether it did not fail.
    bool takeAddressees(const AddresseesRead &read);
    // Sends the change of one field's addressees from what the server holds (read) to the users
    // chosen; the lines of the other fields show the server's addressees where they changed since
    // the dialog was offered. Whether the change was made; text is then the field's new line.
    bool changeAddressees(int field, const Addressees &offered, const AddresseesRead &read,
                          const yvex::data::Users &chosen, QString &text);
    // The lines of the fields other than field show the server's addressees where they changed
    // between the two reads.
    void showChangedFields(int field, const Addressees &before, const Addressees &now);
    void insertUsers(int field, const yvex::data::Users &users);
    void deleteUsers(const yvex::data::Users &users);
    QLineEdit *fieldLineEdit(int field) const;
    // The field's line shows the server's addressees again.
    void showServerUsers(int field);

    // Sends one insert (21) per key to the document; whether every one was made. Those not made
    // are said in one warning naming the document and the reason of the first failure.
    bool makeDocumentKeys(const yvex::data::Document &document,
                          const std::vector<yvex::data::DocumentKey> &keys);
    void addAttachmentItem(const yvex::data::Document &document);
    // The list shows these documents: items of others go, and each missing one is added.
    void showAttachments(const std::vector<yvex::data::Document> &documents);
    // Reads the attachments before a change: the list shows them and the ids are returned;
    // nothing when the read failed, said in the status bar and, when the action is given (a text
    // id of this class naming it), in a warning that it was not made.
    std::optional<std::set<std::int32_t>> readAttachments(const char *action);
    // The same for attachments already read.
    std::optional<std::set<std::int32_t>> takeAttachments(const messagewindow::Attachments &read,
                                                          const char *action);
    // Attaches the chosen documents that the server does not hold as attached by that read (28
    // each); an attachment is listed once the server took it.
    void attachChosen(const yvex::data::Documents &chosen, const messagewindow::Attachments &read);
    // Detaches those of the documents that the server holds as attached by that read (13 each).
    void detach(const std::vector<std::int32_t> &documents, const messagewindow::Attachments &read);
    // Saves the user's change of the window's message (edited is the window's copy with it) in
    // one update (61): the message is read again first (46) and only the fields in which edited
    // differs from the copy go onto it; read and update make one check made now. Nothing is
    // sent, and a warning naming the action (a text id of this class) says why, when that read
    // failed or the message is gone.
    void saveChange(const yvex::data::Message &edited, const char *action);
    void setCaption(bool modified);
    // Sends a request as this window; false when it did not serialize or the window went.
    bool send(common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &request);
    // The status bar says whether a direct read of the window failed, until the next good one.
    void showReadState(bool failed);

    yvex::data::Message m_message;
    TextDocument *m_textDocument = nullptr;
    QAction *m_attachDocumentAction = nullptr;
    QMenu *m_attachMenu;
    QAction *m_verifyDocumentKeysAction = nullptr;
    QToolBar *m_addresseeToolBar;
    QPushButton *m_sendButton;
    QPushButton *m_discardButton;
    QPushButton *m_toButton;
    QLineEdit *m_toLineEdit;
    QPushButton *m_ccButton;
    QLineEdit *m_ccLineEdit;
    QPushButton *m_bccButton;
    QLineEdit *m_bccLineEdit;
    QPushButton *m_subjectButton;
    QLineEdit *m_subjectLineEdit;
    QListWidget *m_documentsListWidget;
    QToolButton *m_attachToolButton;
    QToolButton *m_detachToolButton;
    QToolButton *m_verifyToolButton;
    QList<QMetaObject::Connection> m_routing;

    // Whether the addressee reads of the opening failed.
    bool m_addresseesFailed = false;
    // Set while this window sends: the replies it alone acts on. The changes of its own that were
    // not made, since the current action began.
    bool m_sending = false;
    common::Opcode m_sendingOpcode = 0;
    // The message was deleted elsewhere: no close checks its keys any more.
    bool m_messageDeleted = false;
    bool m_answered = false;
    common::ChangeOutcome m_changes;
    // The select that opens an attached document in its editor.
    OpenRead m_openRead;
    // The window whose delete of its message is being answered: set while its request is
    // emitted, and what it was before restored once the emission returns.
    static QPointer<MessageEditorView> s_activeView;
};
