#pragma once

#include <optional>

#include <QPointer>
#include <QTextListFormat>

#include "library/gui/textpanes/abstracttextreader.h"

class AbstractTextEditorView;
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QTextCharFormat;
class QTextCursor;

// The editable pane of an editor window: a text reader that adds cut and paste with counts, a
// context menu of the window's editing actions, character formatting, indentation, lists, table
// rows and columns, a horizontal ruler and inline icons.
//
// Copy and paste follow the window's Copy and Paste actions on every road. While Copy is
// disabled, no text leaves the pane: the Copy and Cut key sequences are dropped, and what a drag
// or the X11 selection would carry holds no text (so a drag inside the pane moves nothing either).
// While Paste is disabled, nothing comes in: the Paste key sequence is dropped, drops are refused
// and a middle click inserts nothing. Counts come from the slots alone, as in the reader.
//
// Character formats apply to the selection, or without one to the word under the cursor, and to
// what is typed next; the pane's own cursor never moves.
//
// Each command below, as each key, waits its turn behind a paste or a drop still tried in the
// pane's document, and is done once that landed or was refused, in the order the user gave them
// (AbstractTextReader::waitsItsTurn): an Undo right after a paste takes back the paste.
//
// A read-only pane (a key without the update grant) is never changed: every command below that
// would edit the document (cut, paste, undo and redo, formats, alignment, indentation, lists,
// table rows and columns, the ruler, icons) and every drop does nothing there, whatever state the
// window's actions are in.
class AbstractTextEditor : public AbstractTextReader
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractTextEditor)

public:
    explicit AbstractTextEditor(AbstractTextEditorView *window);
    ~AbstractTextEditor() override;

    // The editor window whose actions the pane follows.
    AbstractTextEditorView *editorView() const;

signals:
    // The pane's cursor after it moved, for the window's formatting controls.
    void cursorPositionChanged(const QTextCursor &cursor);
    void cutBytesToClipboard(unsigned int count);
    void pasteBytesFromClipboard(unsigned int count);

public slots:
    // Copies and counts the selection, only while the window's Copy action is enabled.
    void copyToClipboard() override;
    // Cuts and counts the selection, only while the window's Copy action is enabled.
    virtual void cutToClipboard();
    // Pastes the clipboard's text and counts it once it landed (a paste is inserted once it
    // passed its trial); nothing when the clipboard holds no text or the window's Paste action is
    // disabled.
    virtual void pasteFromClipboard();
    void handleCursorPositionChanged();
    // Undo and Redo of the pane's document.
    void undoEdit();
    void redoEdit();
    void insertHorizontalRuler();
    void insertTextListDisc();
    void insertTextListCircle();
    void insertTextListSquare();
    void insertTextListDecimal();
    void insertTextListUpperAlpha();
    void insertTextListLowerAlpha();
    void insertTextListUpperRoman();
    void insertTextListLowerRoman();
    // A new block at the cursor as the first item of a new list of that style, one level deeper.
    void insertTextList(QTextListFormat::Style style);
    void formatBold(bool checked);
    void formatItalic(bool checked);
    void formatUnderline(bool checked);
    void formatFont(const QString &family);
    // The size text read as points; a text that is no number gives 0.
    void formatFontSize(const QString &size);
    void formatFontColor(const QString &name);
    // The alignment of the paragraphs the cursor touches.
    void formatAlignment(Qt::Alignment alignment);
    void formatIncreaseIndent();
    // Never below 0; at 0 nothing happens, not even an undo step.
    void formatDecreaseIndent();
    // Each makes the touched paragraphs one list of its style, only when checked is true.
    void formatTextListDisc(bool checked);
    void formatTextListCircle(bool checked);
    void formatTextListSquare(bool checked);
    void formatTextListDecimal(bool checked);
    void formatTextListUpperAlpha(bool checked);
    void formatTextListLowerAlpha(bool checked);
    void formatTextListUpperRoman(bool checked);
    void formatTextListLowerRoman(bool checked);
    void formatTextList(QTextListFormat::Style style);
    // Takes the cursor's paragraph out of its list, at indent 0.
    void unformatTextList();
    // Table rows and columns, inside a table only; the first row and column are never removed.
    void insertRows();
    void insertColumns();
    void deleteRows();
    void deleteColumns();
    // An inline image named by the resource path, at the cursor.
    void insertIcon(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // An editor gives its trials the editor's limit (a user opens it on purpose), in a lane of
    // their own, where an edit is timed too.
    std::chrono::milliseconds trialLimit() const override;
    LayoutTrials::Lane trialLane() const override;
    // A paste counts once what it brought has landed.
    std::function<void()> whenInserted() override;

private:
    bool copyEnabled() const;
    bool pasteEnabled() const;
    void mergeFormatOnWordOrSelection(const QTextCharFormat &format);
    void changeIndent(int step);

    QPointer<AbstractTextEditorView> m_window;
    // The count of the paste under way, while QTextEdit's paste runs.
    std::optional<unsigned int> m_pasteCount;
};
