#pragma once

#include <QString>
#include <QStringList>
#include <QTextEdit>

#include "library/gui/textpanes/panemarkup.h"

class QFocusEvent;
class QLabel;
class QMimeData;
class QMouseEvent;
class QPrinter;
class QResizeEvent;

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
// HTML enters a pane only through panemarkup: showHtml takes a body, a paste or a drop inserts
// what panemarkup builds (held to the room the document leaves where it lands), and QTextEdit's
// own HTML setters are closed to callers. A body or a paste that is not laid out as written
// (cut, shortened, flattened or simplified) is told in a notice above the text, for as long as
// the document shows it; the document keeps the notice, so a pane that changes documents (an
// editor's revisions) shows each one's. The notice is no part of the document: it is never
// copied, exported, printed or saved. A pane narrower than layoutbudget's narrowest width lays
// its text out that wide, and scrolls sideways.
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

    // Replaces the pane's content with the HTML (a body another user may have written) as
    // panemarkup lays it out, with the notice when it is not laid out as written; the cursor is
    // at the start and the document is not modified, as after QTextEdit::setHtml. Every HTML a
    // pane shows comes through here.
    void showHtml(const QString &html);
    // The notice shown above the text; empty when there is none.
    QString notice() const;
    // The pane's document, and the notice it keeps.
    void setDocument(QTextDocument *document);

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
    // Copies the selection and counts it; nothing without a selection.
    virtual void copyToClipboard();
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
    // The selection as SelectionMimeData builds it.
    QMimeData *createMimeDataFromSelection() const override;
    // Inserts the HTML of the data as panemarkup builds it (its plain text when the pane takes no
    // rich text or the data has no HTML), at the cursor, within the room the document leaves
    // there; nothing in a read-only pane.
    void insertFromMimeData(const QMimeData *source) override;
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

    // Prints the pane onto the printer (the selection only when the printer's range says so).
    void printPane(QPrinter *printer);
    // A warning box naming a file that could not be written.
    void warnFileNotWritten(const QString &fileName);
    // Shows a warning box over the pane with the text shown literally.
    void showWarning(const QString &text);
    // The length of the document's plain text, as every count but copy's is.
    unsigned int documentLength() const;

private:
    // QTextEdit's HTML setters, closed: HTML comes in through showHtml alone.
    using QTextEdit::insertHtml;
    using QTextEdit::setHtml;
    using QTextEdit::setText;

    // Shows the notice the document keeps, over a document that holds anything.
    void showNotice();
    // What the notice says of a text laid out so.
    QStringList layoutNotice(const panemarkup::Layout &layout) const;
    // A pane narrower than the narrowest width its text is laid out at lays it out at that width.
    void keepLayoutWidth();
    // Places the notice above the text, and the text below it.
    void placeNotice();

    bool m_copyAvailable = false;
    QLabel *const m_notice;
};
