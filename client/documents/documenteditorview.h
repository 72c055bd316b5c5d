#pragma once

#include <string>

#include <QPointer>

#include "document3.pb.h"
#include "securitydescriptor3.pb.h"

#include "client/web/url.h"
#include "library/common/changeoutcome.h"
#include "library/gui/reads/recordread.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/texteditorview.h"

class QDockWidget;
class QListWidget;
class QListWidgetItem;
class SessionDuration;
class TextDocument;
class UrlDockWidget;

namespace google::protobuf {
class MessageLite;
}

// The window in which the signed-in user reads and edits one document's rich text. A security
// descriptor decides what it offers: whether the text is shown, editable, selectable, copied,
// exported or printed, and which tool bars and actions exist. Opened through a key, the key's
// descriptor governs the window while the document keeps its own record, which is what is saved
// and audited.
//
// The window saves the text on the bus (53) under the size limit and only with the Update
// permission; a refused save leaves the text modified and is said once. The owner reads the
// revision history (direct reads) in a read-only view of the editor. The attachments dock lists
// the document's secure web pages; the owner adds, describes and deletes them (23, 54, 8), and
// anyone who may view opens one (-9). Every copy, cut, paste, export and print of the editor
// becomes a local audit request. A session countdown closes the window, through the close check,
// when the key's session runs out.
class DocumentEditorView final : public TextEditorView<DocumentEditor>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentEditorView)

public:
    // The largest UTF-8 HTML text a save sends, markup included.
    static constexpr int maximumDocumentBytes = 0x100000;

    // Governed by the document's own descriptor.
    explicit DocumentEditorView(const yvex::data::Document &document, QWidget *parent = nullptr);
    // Governed by the descriptor of the key the document was opened through.
    DocumentEditorView(const yvex::data::Document &document, const yvex::data::SecurityDescriptor &gate,
                       QWidget *parent = nullptr);
    ~DocumentEditorView() override;

    // The document's own record (its name and folder follow renames and moves).
    const yvex::data::Document &getDocument() const { return m_document; }

    UrlDockWidget *urlDockWidget() const { return m_urlDockWidget; }
    QDockWidget *revisionHistoryDockWidget() const { return m_revisionHistoryDockWidget; }
    QListWidget *revisionListWidget() const { return m_revisionListWidget; }
    QAction *optionsAction() const { return m_optionsAction; }
    TextDocument *liveTextDocument() const { return m_liveTextDocument; }
    SessionDuration *sessionDuration() const { return m_sessionDuration; }
    bool isRevisionView() const;

    // Enables or disables both docks.
    virtual void setDockWidgetsEnabled(bool enabled);

signals:
    void exportToTextFile(const QString &documentName);
    void exportToPdfFile(const QString &documentName);
    void print(const QString &documentName);
    void printPreview(const QString &documentName);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void addUrl(const Url &url);

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string()) override;

    void exportDocumentToTextFile();
    void exportDocumentToPdfFile();
    void printDocument();
    void printPreviewDocument();
    void cutDocumentToClipboard();
    void copyDocumentToClipboard();
    void pasteDocumentFromClipboard();

    // The editor's counts, each sent as an audit request with the window's record.
    void exportBytesToTextFile(unsigned int count);
    void exportBytesToPdfFile(unsigned int count);
    void printBytes(unsigned int count);
    void cutBytesToClipboard(unsigned int count);
    void copyBytesToClipboard(unsigned int count);
    void pasteBytesFromClipboard(unsigned int count);

    // The caption's "*" follows the live text's modified flag.
    void modificationChanged(bool changed);
    // Saves the modified text shown in the editor (minor 1; -1 from the close check).
    void saveDocument(int minorOpcode = 1);

    void toggleUrlAttachments(bool checked);
    void loadUrl(const Url &url);
    void newUrl(const Url &url);
    void editUrl(const Url &url);
    void removeUrl(QListWidgetItem *item);

    void toggleRevisionHistory(bool checked);
    void revisionClicked(QListWidgetItem *item);

    void options();

protected:
    void closeEvent(QCloseEvent *event) override;
    void initializeEditMenu() override;
    void initializeFormattingToolBar() override;
    void initializeIconToolBar() override;

private:
    void setSecurity(const yvex::data::SecurityDescriptor &descriptor);
    void enableToolBars(const yvex::data::SecurityDescriptor &descriptor);
    void enableDockWidgets(const yvex::data::SecurityDescriptor &descriptor);
    void enableActions(const yvex::data::SecurityDescriptor &descriptor);
    void updateOptions();

    void initializeWindow();
    void initializeViewMenu();
    void initializeDocumentEditor();
    void initializeUrlAttachmentsDockWidget();
    void initializeRevisionHistoryDockWidget();
    void initializeRevisionTextSecurityDescriptor();

    // Sends the text onto the document as read, or says why it was not saved.
    void takeSaveRead(const RecordRead<yvex::data::Document> &read, const std::string &html,
                      int minorOpcode);
    void updateDocumentReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    const std::string &request, common::Ercode majorErcode,
                                    common::Ercode minorErcode, const std::string &reply);
    void selectDocumentRevisionsHandler(const std::string &reply);
    void displayDocumentRevisionHandler(const std::string &reply);
    void selectDocumentUrlsHandler(const std::string &reply);

    // Sends a request as this window; whether the server refused it (an error pair, or a
    // return_code of 0 where the reply carries one) comes back through changeRefused().
    bool send(common::Opcode major, common::Opcode minor, const google::protobuf::MessageLite &request);
    // Sends an audit request: the window's record and the count.
    template <class Request> void audit(common::Opcode code, unsigned int count);
    void setCaption(bool modified);
    // The docks' titles and their View menu entries name the document as it is now called.
    void setDockTitles();
    bool isOwner() const;
    // The status bar says whether the last direct read of the window failed.
    void showReadState(bool failed);
    void warn(const char *textId);
    // Says that this window's own change failed: refused by the server, or not made when its
    // exchange brought no answer.
    void warnFailedChange(const common::FailureTexts &texts);

    yvex::data::Document m_document;
    // The descriptor that governs the window: the key's, or the document's own.
    const yvex::data::SecurityDescriptor m_gate;
    TextDocument *m_liveTextDocument;
    UrlDockWidget *m_urlDockWidget;
    QDockWidget *m_revisionHistoryDockWidget;
    QListWidget *m_revisionListWidget;
    SessionDuration *m_sessionDuration;
    TextDocument *m_revisionTextDocument;
    yvex::data::SecurityDescriptor m_revisionTextSecurityDescriptor;
    QAction *m_optionsAction = nullptr;
    bool m_updateGranted = false;
    bool m_countdownStarted = false;
    // The failure of this window's own change, recorded by its reply: refused by the server, or
    // unanswered (no answer, a cut connection, a reply that could not be read).
    common::ChangeOutcome m_change;

    // The editor that is sending a request, whose refusals are its own.
    static QPointer<DocumentEditorView> s_sender;
};
