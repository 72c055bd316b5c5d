#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "documentkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "user3.pb.h"
#include "users3.pb.h"

#include "client/keys/openread.h"
#include "client/messages/messagereadermixin.h"
#include "library/common/changeoutcome.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/reads/recordread.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolBar;

namespace yvex::data {
class Document;
}

// The window in which the signed-in user reads a message he received: the message and its chain
// in the reader pane, the sender, everyone else it was addressed to (never Bcc), the subject and
// the attached documents. From it he replies, replies to all or forwards, which inserts a new
// message (30) and opens it in the message editor (-41), and opens an attachment through his own
// key (36 with -35, then 52 with -33 for a key not opened before).
//
// Copy, export and print leave the pane only through the filter boxes, and each becomes a local
// audit request with the window's message and the count. A failed direct read is said in the
// status bar until the window's next successful read. An answer the server did not make, and an
// attachment whose document could not be read, are said in a warning of this window; after a
// failed answer the window stays open. Whether the message allows an answer is read from the
// server when the answer is asked for: its author may have changed its permissions since. The
// reads that decide an answer (those permissions, for Reply to All the addressees, and the folder
// the answer goes into) stop it when one fails, when the server answers for another message, or
// when the folder is gone: nothing is sent, the window stays, and a warning says why. The reads
// and the insert make one check made now (WriteChecks::now).
class MessageReaderView final : public AbstractViewWindow, public MessageReaderMixin
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageReaderView)

public:
    explicit MessageReaderView(const yvex::data::Message &message, QWidget *parent = nullptr);
    ~MessageReaderView() override;

    // The window's copy of the message.
    const yvex::data::Message &message() const { return m_message; }

    QPushButton *replyToButton() const { return m_replyToButton; }
    QPushButton *replyToAllButton() const { return m_replyToAllButton; }
    QPushButton *forwardToButton() const { return m_forwardToButton; }
    QLineEdit *senderLineEdit() const { return m_senderLineEdit; }
    QLineEdit *everyoneLineEdit() const { return m_everyoneLineEdit; }
    QLineEdit *subjectLineEdit() const { return m_subjectLineEdit; }
    QListWidget *documentsListWidget() const { return m_documentsListWidget; }
    QAction *exportToTextFileAction() const { return m_exportToTextFileAction; }
    QAction *exportToPdfFileAction() const { return m_exportToPdfFileAction; }
    QAction *printAction() const { return m_printAction; }
    QAction *printPreviewAction() const { return m_printPreviewAction; }
    QAction *copyAction() const { return m_copyAction; }
    QAction *selectAllAction() const { return m_selectAllAction; }
    QAction *findAction() const { return m_findAction; }

signals:
    void exportToTextFile(const QString &title);
    void exportToPdfFile(const QString &title);
    void print(const QString &title);
    void printPreview(const QString &title);
    void copyToClipboard();

public slots:
    void messageReaderContextMenuEvent(const QPoint &point);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void copyMessageToClipboard();
    void replyTo();
    void replyToAll();
    void forwardTo();
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);
    void documentItemDoubleClicked(QListWidgetItem *item);

    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;
    void processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;
    // Notes how this window's own answer and attachment read ended, then splits the reply.
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;

private:
    // The relations of an answer.
    enum Relation
    {
        Reply = 1,
        ReplyAll = 2,
        Forward = 3
    };

    // The actions in their menus (File: close | exports | print, preview; Edit: copy | select all |
    // find), About in the Help menu; no View or Tools menu.
    void initializeActions();
    void initializeWindow();
    void initializeAddresseeToolBar();
    // Each is true when its reads succeeded.
    bool initializeMessageReader();
    bool initializeDocumentsListWidget();
    void connectSignals();
    bool displayChain();
    // What an answer is decided on, read from the server, in order; the reads stop at the first
    // that failed and where the message does not allow the answer.
    struct AnswerReads
    {
        // The message (46), for its permissions; gone when its author deleted it.
        RecordRead<yvex::data::Message> message;
        // For Reply to All: the To and Cc addressees (47), and how their reads failed.
        std::array<yvex::data::Users, 2> addressees;
        common::ChangeResult addresseesFailure = common::ChangeResult::Made;
        // The folder the answer goes into: the one that holds the user's copy (45).
        RecordRead<yvex::data::MessageFolder> folder;
    };

    // The answer of that relation, when the message's permissions as the server holds them now
    // allow it.
    void answer(Relation relation);
    // Whether the message names its sender, the user a reply goes to.
    static bool namesSender(const yvex::data::Message &message);
    // Whether the message's permissions allow the answer.
    static bool allows(const yvex::data::Message &message, Relation relation);
    // Makes the reads of an answer to the message, for the user; touches no window.
    static AnswerReads readAnswer(const yvex::data::Message &message, Relation relation,
                                  const yvex::data::User &user);
    // Takes the message's permissions as the server holds them into the window's copy (a message
    // its author deleted keeps those of the copy) and sends the answer (30) when the reads allow
    // it; otherwise says why nothing was sent.
    void sendAnswer(Relation relation, const AnswerReads &reads);
    // Reply, Reply to All and Forward follow the permissions of the window's copy.
    void showAnswerPermissions();
    // The user's keys to a document as the server holds them (36), and how their read failed; a
    // key to another document or of another user answers another read, and makes the answer one
    // that could not be read. Touches no window.
    struct OwnKeys
    {
        std::vector<yvex::data::DocumentKey> keys;
        common::ChangeResult failure = common::ChangeResult::Made;
    };
    static OwnKeys readOwnKeys(std::int32_t documentId, std::int32_t userId);
    // Opens the document through the user's one key to it (36 with -35), once its rules allow.
    void openDocument(const yvex::data::Document &document);
    // Clears the new mark of a key just opened through (52 with -33), on the key as the server
    // holds it now; a key the read does not find, or a read that failed, is said.
    void clearNewMark(const yvex::data::DocumentKey &opened);
    void showReadState(bool failed);

    yvex::data::Message m_message;
    QAction *m_closeAction = nullptr;
    QAction *m_exportToTextFileAction = nullptr;
    QAction *m_exportToPdfFileAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_findAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QToolBar *m_addresseeToolBar;
    QPushButton *m_replyToButton;
    QLineEdit *m_senderLineEdit;
    QPushButton *m_replyToAllButton;
    QLineEdit *m_everyoneLineEdit;
    QPushButton *m_forwardToButton;
    QLabel *m_subjectLabel;
    QLineEdit *m_subjectLineEdit;
    QListWidget *m_documentsListWidget;
    // Whether the addressee reads of the opening failed.
    bool m_addresseesFailed = false;
    // How the answer this window sent ended, and whether a reply came to it.
    common::ChangeOutcome m_answer;
    bool m_answerReplied = false;
    // The select that opens an attached document in its editor.
    OpenRead m_openRead;

    // The reader that is sending an answer, which alone opens it.
    static QPointer<MessageReaderView> s_answering;
};
