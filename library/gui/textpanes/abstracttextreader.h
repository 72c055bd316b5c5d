#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/textmarks.h"

class LayoutTrial;
class PaneNotice;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QPrinter;
class QResizeEvent;
class QShowEvent;
class QWheelEvent;
class TextDocument;

// The base of every rich-text pane, read-only or editable: a QTextEdit that shows HTML in bounded
// time, finds text, prints, previews, exports to a plain-text or PDF file and copies to the
// clipboard, and reports how much text each of these commands handled. The reports are the
// program's audit hooks for text that leaves a pane: a count is the number of UTF-16 code units of
// the text (a paragraph break counts one), sent as an unsigned 32-bit integer, and it is sent only
// for what really happened:
// - an export counts only once its file was written (a failed write is told in a warning box
//   naming the file, and counts nothing);
// - printing and previewing count only when the user printed;
// - copying counts only a selection that was copied.
// The pane's own key sequences copy without a count; only the slots report.
//
// Qt lays out in a pane only what a layout trial passed (BodyLayout, LayoutTrials), so that what
// another user wrote is shown in bounded time and as written:
// - showHtml takes a body, which is shown once its trial passed, exactly as written; until then
//   the pane's document is empty (a pane that is not an editor's paints the view shown first
//   once that alone passed, and nothing else of the text), and a trial that runs long shows its
//   progress with a way to cancel it. A body that does not pass within the pane's limit
//   (trialLimit: longer in an editor) is not laid out: the notice says so and offers its text
//   (tried in its turn), and Export to Text File saves it as written. QTextEdit's own HTML setters are closed to callers;
// - a paste or a drop is tried in the document it lands in and inserted once it passed; one that
//   does not pass is not inserted, and the notice says so. A drag within the pane moves its text
//   only once it landed; a drag from elsewhere copies, so that nothing is lost when it does not.
//   What the user does meanwhile (keys, clicks, the editor's commands, another paste) waits behind
//   it and is done once it landed or was refused, in the order he did it (waitsItsTurn);
// - the text is laid out at a fixed width, the pane's own (at least minimumWidth: narrower, it
//   scrolls sideways): after a resize the pane takes its new width once what the document holds
//   passed a trial at it, and keeps the width it had until then (or for good, if it does not
//   pass). A print, a preview or a PDF export lays the text out anew on pages: it is tried on the
//   same pages first, and nothing is printed or written when that does not pass;
// - while a body is not shown as written (tried, not shown, shown as its text, or cut), the pane
//   is held read-only, whatever its owner sets, so that an editor never saves what it did not
//   show as written.
// The notice is no part of the document: it is never copied, exported, printed or saved; the
// document keeps what it says, so a pane that changes documents (an editor's revisions) shows each
// one's.
//
// What leaves the pane by a copy, the X11 selection or a drag is built by SelectionMimeData, and
// every picture the pane's content names is read only as paneresources allows, on every road
// (showing, copying, dragging, pasting, dropping, exporting, printing).
//
// Dialogs that a command opens are children of the pane, made on the heap: the window that holds
// the pane may be closed from inside any of them (by its session countdown), and a command goes
// on after a dialog only while the pane and the dialog still exist; a dialog that goes with the
// pane writes nothing back into it. The print dialog never offers to print to a file, and the
// preview's Print runs that same dialog.
class AbstractTextReader : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractTextReader)

public:
    explicit AbstractTextReader(QWidget *parent = nullptr);
    ~AbstractTextReader() override;

    // Whether the pane's cursor has a selection that can be copied (the last copyAvailable).
    bool isCopyAvailable() const;

    // The narrowest width the pane lays its text out at.
    static constexpr int minimumWidth = 160;

    // Empties the pane's document and shows the HTML (a body another user may have written) once
    // its trial passed, as written; the cursor is then at the start and the document is not
    // modified, as after QTextEdit::setHtml. Every HTML a pane shows comes through here or
    // showComposed.
    void showHtml(const QString &html);
    // The same with a text the window composed of bodies it kept itself (BodyLayout::kept), with
    // what it adds around them (a message's header, the chain it answers): the text is not cut
    // again, and cut says whether a body in it was.
    void showComposed(const QString &html, bool cut);
    // The notice shown above the text; empty when there is none.
    QString notice() const;
    // Whether the pane holds any text: what its document shows, or a body it does not show (yet).
    bool holdsText() const;
    // Whether the document holds its body as written: not being tried, not refused, not shown
    // as its text, not cut. Only such a document, and what was typed into it, is the user's to
    // edit and save.
    bool showsAsWritten() const;
    // The pane's document, laid out only at a width it was tried at as it stands, and the notice it
    // keeps. A document that holds text tried at no width as it stands (one edited while another
    // was shown) is tried at the pane's width first: until it passed, the pane shows nothing of it
    // and is held read-only, and document() is not yet that document.
    void setDocument(QTextDocument *document);
    // The document the pane takes once it passed at the pane's width, while it is tried.
    QTextDocument *pendingDocument() const { return m_pending; }
    // Whether the pane has taken its size: no new width or height waits to settle or to be tried.
    bool sizeSettled() const;
    // While the pane's body (or its words) is still tried (its first view may be shown), says so
    // over an action that needs the text whole (a print, an export, a find), and tells that it
    // did: the action is not done.
    bool saysStillLayingOut();
    // What the pane's owner sets: the pane follows it while its body is shown as written, and is
    // read-only otherwise (these hide QTextEdit's own, which know nothing of the body).
    void setReadOnly(bool readOnly);
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);

    // Marks ranges of the text with a light grey background (Find All's matches): they are
    // painted under the text, on the lines in view alone, so that a paint costs the view's lines
    // however many marks there are. They are positions, not cursors: an edit does not move them
    // (the owner gives them anew), and another document the pane takes has none.
    void setMarks(textmarks::Ranges marks);
    const textmarks::Ranges &marks() const { return m_marks; }

    // What the pane's own document (one an owner did not replace) is given for a picture or other
    // resource its HTML names: only what paneresources allows. The documents that owners install
    // (TextDocument) answer by the same rule themselves.
    QVariant loadResource(int type, const QUrl &name) override;

public slots:
    // Runs the find dialog over this pane.
    virtual void findText();
    // Asks for a ".txt" file name and writes the document's plain text there (its format follows
    // the name's suffix). The save dialog starts in the directory of the last file exported in
    // this process while that exists, else in the home directory, and offers there the proposed
    // name (a subject or a document name, which another user may have written) made a plain file
    // name with the filter's suffix: control characters dropped; "/", backslash and quotes made
    // "_"; leading dots and blanks dropped; a leading "~", and a ":" that would end a resource or
    // search-path prefix (":x", "pictures:x"), made "_"; ".txt" appended unless the name ends in
    // it; cut on a whole character to 255 bytes. It offers no name when none is left, or when a
    // directory has that name. The proposed name never chooses the directory.
    virtual void exportToTextFile(const QString &proposedFileName);
    // Asks for a ".pdf" file name, offered as above, and prints the whole document into it.
    virtual void exportToPdfFile(const QString &proposedFileName);
    // Runs the print dialog (the selection may be chosen when there is one) and prints the pane;
    // the count is the whole document's. The name is not used.
    virtual void print(const QString &documentName);
    // Shows the print preview; printing from it counts as print does. The name is not used.
    virtual void printPreview(const QString &documentName);
    // Copies the selection and counts it; nothing without a selection. Asked while the body is
    // still tried, or before the text it shows may be written out, it is done once it may.
    virtual void copyToClipboard();
    // Selects the whole text (this hides QTextEdit's own); asked while the body is still tried,
    // once it is shown whole.
    void selectAll();
    virtual void updateCopyAvailable(bool available);

signals:
    void focusIn(QFocusEvent *event);
    void exportBytesToTextFile(unsigned int count);
    void exportBytesToPdfFile(unsigned int count);
    void printBytes(unsigned int count);
    void copyBytesToClipboard(unsigned int count);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A body an editor was given before it was first shown is tried now, at the width it is
    // shown at.
    void showEvent(QShowEvent *event) override;
    // Paints only the views of the text that a trial painted, no taller than it painted them.
    void paintEvent(QPaintEvent *event) override;
    // The text is laid out at the font its trials tried, the document's own: the pane offers no
    // zoom (Ctrl and the wheel over a read-only pane), and a font given to the pane (its own, the
    // application's, a style's) does not become the document's.
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The selection as SelectionMimeData builds it.
    QMimeData *createMimeDataFromSelection() const override;
    // Keys, what an input method composes and clicks keep their order with what the user did
    // before them: while an insertion is tried, keys wait their turn behind it, and a click takes
    // the cursor at once and again in its turn (what waits before it lands where the cursor was).
    // A key that moves, selects or copies, typed while the body is still tried, is taken once it
    // is shown whole (a copy once the text may be written out), after those typed before it.
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Runs the user's command later, in its turn behind an insertion still tried in the pane's
    // document and what waits behind it (BodyLayout::inTurn), and only while the pane still shows
    // that document: true when it waits, false when the caller runs it now.
    bool waitsItsTurn(std::function<void()> command);
    // Runs the paste with what the clipboard holds, now or in its turn: one that waits pastes
    // what the clipboard held when it was asked, unless a cut or a copy of the pane's that waited
    // before it wrote the clipboard since (clipboardWritten).
    void pasteInTurn(std::function<void(const QMimeData &source)> paste);
    // The pane wrote the clipboard (a cut or a copy).
    void clipboardWritten() { ++m_clipboardWrites; }
    // Inserts the HTML of the data (its plain text when the pane takes no rich text or the data
    // has no HTML) in place of the selection, once it passed its trial in the document; nothing
    // in a read-only pane.
    void insertFromMimeData(const QMimeData *source) override;
    // A drop lands once it passed its trial: a drag within the pane then moves its text, a drag
    // from elsewhere is copied.
    void dropEvent(QDropEvent *event) override;
    // A move with the button held on the selection starts the pane's drag of it, whose loop runs
    // inside this handler: the window that holds the pane is deleted only after it returned.
    void mouseMoveEvent(QMouseEvent *event) override;

    // The file name chosen in a save dialog (caption, start path, filter); a bare name gets the
    // suffix. The start path is a directory, or a directory's path followed by "/" and the name
    // offered in it (taken as a plain file name, whatever characters it holds). Empty when
    // cancelled or when the pane went while the dialog ran.
    virtual QString getSaveFileName(const QString &caption, const QString &startPath,
                                    const QString &filter, const QString &suffix);
    // Runs the print dialog on the printer; true when it was accepted and the pane still exists.
    virtual bool execPrintDialog(QPrinter &printer);
    // Runs the print preview on the printer, opened at a size that shows a whole page; true when
    // the user printed from it and the pane still exists.
    virtual bool execPrintPreview(QPrinter &printer);

    // How long each step of a trial of the pane's text may run, and the lane it runs in (an
    // editor's trials time an edit too).
    virtual std::chrono::milliseconds trialLimit() const;
    virtual LayoutTrials::Lane trialLane() const;
    // What runs once an insertion asked now has landed (an editor counts its paste); nothing here.
    virtual std::function<void()> whenInserted();

    // Prints the pane onto the printer (the selection only when the printer's range says so):
    // the text its print trial tried, once that passed.
    void printPane(QPrinter *printer);
    // A warning box naming a file that could not be written.
    void warnFileNotWritten(const QString &fileName);
    // Shows a warning box over the pane with the text shown literally.
    void showWarning(const QString &text);
    // The length of the document's plain text, as every count but copy's is.
    unsigned int documentLength() const;
    // Lays the pane's document out whole now: Qt's layout in steps over timer events may lay a
    // document out anew at a new width for far longer than the whole layout takes.
    void finishLayout();

private:
    // QTextEdit's HTML setters, closed: HTML comes in through showHtml alone.
    using QTextEdit::insertHtml;
    using QTextEdit::setHtml;
    using QTextEdit::setText;

    // What the pane's document holds: the document it waits for, while it does.
    BodyLayout &body() const;
    QTextDocument *shownDocument() const;
    // Where and how long a trial of the pane's text lays out; the view shown first is the one the
    // pane shows now.
    BodyLayout::View view() const;
    // The pane's view as it will stand when a trial asked now is decided (while the pane lives).
    BodyLayout::ViewNow viewNow();
    // The width the pane's text is laid out at when it may be: the view's, at least minimumWidth.
    int targetWidth() const;
    int layoutWidth() const;
    void setLayoutWidth(int width);
    // Takes the target width once the document may be laid out at it (and views of the pane's
    // height painted), or tries it.
    void followWidth();
    // Empties the pane for a body it is given.
    void emptyForBody();
    // Where QTextEdit draws the document from: the scroll bars' offset.
    QPoint scrollOffset() const;
    // Paints the part of the viewport that the first view shown while a body is tried covers.
    void paintFirstView(const QRect &area);
    // Qt works the scroll range of a text out from its height times a hundred, in an int: past
    // about 21 million pixels (a long letter in large print in a narrow pane) the range it sets is
    // none, which takes the scroll bar away, lays the text out anew at the wider view and brings
    // the scroll bar back, again and again. The range is kept to the text's height.
    void keepScrollRange(int minimum, int maximum);
    // Paints the marks' backgrounds in the part of the viewport.
    void paintMarks(const QRect &area);
    // A click moved the cursor while actions wait their turn: it is placed there again in its own.
    void placeInTurn();
    // Paints anew the part of the view that became paintable at the width, from and to.
    void repaintGrown(qreal width, qreal from, qreal to);
    // Follows the body of the document shown.
    void followBody();
    // The owner's interaction flags, less editing while the body is not shown as written.
    void applyInteraction();

    // The notice the document's body calls for, and its progress while a trial runs.
    void showNotice();
    QString noticeText() const;
    // Places the notice above the text, and the text below it.
    void placeNotice();

    // Tries the insertion and inserts it once it passed.
    void tryInsert(const QMimeData &source, const QTextCursor &removed, const QTextCursor &at);
    // Lays what the printer prints out on its pages in a trial, and runs `print` with the
    // document the trial tried (the whole text, or the selection when the printer's range says
    // so, as it stood when asked) once that passed; a warning with the text otherwise. Each trial
    // goes with its verdict, or the pane.
    void tryPrinting(const QPrinter &printer, const QString &pastLimit,
                     std::function<void(QTextDocument &pages)> print);
    // The document the printer prints of the pane now, built from what its trial tried.
    std::shared_ptr<QTextDocument> pagesOf(const QString &markup) const;
    // Whether the pane's text is held read-only: not shown as written, or one edit of it would
    // hold the window too long, or a document waits for its trial.
    bool held() const;
    // Why a trial ended without laying out, in a sentence of its own (empty for time).
    QString causeOf(BodyLayout::Refusal refusal) const;
    // Whether the pane may write its text (or the selection) out now: a warning says why not.
    bool mayWriteOut(bool selection);
    // Saves the body, as written, where the user chooses, and counts it as a text export.
    void exportBodyAsWritten(const QString &proposedFileName);

    // Whether the pane's body, or its words, is still tried: the document holds none of it yet.
    bool layingOut() const;
    // Whether the text shown is still checked before it may be written out.
    bool writingOutChecked() const;
    // What the user asked while the body was still tried (or, for a copy, before the text may be
    // written out), done in the order asked once it may be, each in an event of its own; dropped
    // when the body is not shown after all, or another is given.
    struct Deferred
    {
        std::function<void()> action;
        bool writesOut = false;
    };
    void defer(std::function<void()> action, bool writesOut);
    void runDeferredSoon();
    void runDeferred();
    void takeKey(QKeyEvent *event);
    void copyNow();

    bool m_copyAvailable = false;
    // The pane was shown once: its width is the one it shows its text at.
    bool m_shown = false;
    PaneNotice *const m_notice;
    // Stands in the pane for a moment while it takes another document, so that neither document
    // is laid out at the other's width.
    TextDocument *const m_standIn;
    Qt::TextInteractionFlags m_ownerFlags;
    QPointer<BodyLayout> m_followed;
    // The document set while it is tried at the pane's width; the stand-in is shown meanwhile.
    QPointer<QTextDocument> m_pending;
    // The printer's pages of the print under way (shown in a preview, say).
    std::shared_ptr<QTextDocument> m_pages;
    QTimer m_widthTimer;
    QTimer m_progressTimer;
    std::vector<std::unique_ptr<LayoutTrial>> m_printTrials;
    textmarks::Ranges m_marks;
    // How many times the pane wrote the clipboard.
    quint64 m_clipboardWrites = 0;
    std::deque<Deferred> m_deferred;
    bool m_deferredSoon = false;
};
