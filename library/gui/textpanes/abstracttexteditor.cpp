/*
 * Carries out the editing commands of a rich text pane: clipboard, undo, lists, indents, tables,
 * images and character formats. Commands that change the document first pass waitsItsTurn a lambda
 * that repeats the same call, and return when it answers true. The tests of the read-only state
 * and of the cursor come after that, so they apply to the call that does the work. The window's
 * copy and paste actions decide whether text may leave or enter the pane, and the clipboard, key
 * and mime data methods ask them. Character formats all end in mergeFormatOnWordOrSelection.
 */
#include "library/gui/textpanes/abstracttexteditor.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include "library/common/trace.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/abstracttexteditorview.h"

namespace {

// The cell under the cursor of a table that holds it, or an invalid cell.
struct TableCell
{
    QTextTable *table = nullptr;
    QTextTableCell cell;

    // Outside a table currentTable gives null and the cell stays invalid. The members table and
    // cell must be tested through isValid before use.
    explicit TableCell(const QTextCursor &cursor) : table(cursor.currentTable())
    {
        if (table != nullptr)
            cell = table->cellAt(cursor);
    }
    bool isValid() const { return table != nullptr && cell.isValid(); }
};

// The cell under the pane's cursor, or an invalid one in a read-only pane: its tables stay as
// they are.
TableCell editableCell(const QTextEdit &pane)
{
    // A null cursor is in no table, so one isValid test covers both a read-only pane and a cursor
    // outside a table.
    return TableCell(pane.isReadOnly() ? QTextCursor() : pane.textCursor());
}

} // namespace

AbstractTextEditor::AbstractTextEditor(AbstractTextEditorView *window)
    : AbstractTextReader(window), m_window(window)
{
    DORVANEL_TRACE();
    // qOverload<> picks QTextEdit's signal without arguments; the signal of the same name emitted
    // by the handler carries the cursor.
    connect(this, qOverload<>(&QTextEdit::cursorPositionChanged), this,
            &AbstractTextEditor::handleCursorPositionChanged);
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Editor);
}

AbstractTextEditor::~AbstractTextEditor()
{
    DORVANEL_TRACE();
}

AbstractTextEditorView *AbstractTextEditor::editorView() const
{
    return m_window;
}

bool AbstractTextEditor::copyEnabled() const
{
    // Without a window there is no action to ask and the answer is no, which turns off copying,
    // cutting and the data for a drag.
    return m_window != nullptr && m_window->copyAction()->isEnabled();
}

bool AbstractTextEditor::pasteEnabled() const
{
    return m_window != nullptr && m_window->pasteAction()->isEnabled();
}

void AbstractTextEditor::copyToClipboard()
{
    DORVANEL_TRACE();
    if (copyEnabled())
        AbstractTextReader::copyToClipboard();
}

void AbstractTextEditor::cutToClipboard()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { cutToClipboard(); }))
        return;
    if (isReadOnly() || !isCopyAvailable() || !copyEnabled())
        return;
    // Read before cut removes the selection, as the signal below needs its length. The length
    // counts UTF-16 units: "abc" gives 3.
    const QString selected = textCursor().selectedText();
    clipboardWritten();
    cut();
    emit cutBytesToClipboard(static_cast<unsigned int>(selected.size()));
}

void AbstractTextEditor::pasteFromClipboard()
{
    DORVANEL_TRACE();
    // The tests are inside the callback, so they hold for the moment the clipboard's data is
    // handed over, not for the moment the command was given.
    pasteInTurn([this](const QMimeData &source) {
        if (isReadOnly() || !pasteEnabled())
            return;
        // Only text is pasted: a clipboard with no text (an image alone, say) pastes nothing.
        const QString text = source.text();
        if (text.isEmpty())
            return;
        // Set only around the insertion: whenInserted, asked during it, finds the count and
        // returns a notifier. Insertions that come another way, such as a drop, find none and
        // report no paste.
        m_pasteCount = static_cast<unsigned int>(text.size());
        insertFromMimeData(&source);
        m_pasteCount.reset();
    });
}

std::chrono::milliseconds AbstractTextEditor::trialLimit() const
{
    return LayoutTrials::instance().limits().editor;
}

// Keep this the lane that the constructor warms up, or the warm-up serves a lane this pane does
// not use.
LayoutTrials::Lane AbstractTextEditor::trialLane() const
{
    return LayoutTrials::Lane::Editor;
}

std::function<void()> AbstractTextEditor::whenInserted()
{
    if (!m_pasteCount)
        return {};
    // The notifier may run after the pane is gone, hence the guarded pointer. The count is
    // captured by value because pasteFromClipboard clears the member as soon as its insertion call
    // returns.
    const QPointer<AbstractTextEditor> self(this);
    return [self, count = *m_pasteCount] {
        if (self != nullptr)
            emit self->pasteBytesFromClipboard(count);
    };
}

void AbstractTextEditor::handleCursorPositionChanged()
{
    DORVANEL_TRACE();
    emit cursorPositionChanged(textCursor());
}

void AbstractTextEditor::undoEdit()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { undoEdit(); }))
        return;
    if (!isReadOnly())
        undo();
}

void AbstractTextEditor::redoEdit()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { redoEdit(); }))
        return;
    if (!isReadOnly())
        redo();
}

void AbstractTextEditor::insertHorizontalRuler()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { insertHorizontalRuler(); }))
        return;
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // The edit block makes the rule and the line break after it one undo step.
    cursor.beginEditBlock();
    cursor.insertHtml(QStringLiteral("<hr><br>"));
    cursor.endEditBlock();
}

void AbstractTextEditor::insertTextListDisc()
{
    insertTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::insertTextListCircle()
{
    insertTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::insertTextListSquare()
{
    insertTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::insertTextListDecimal()
{
    insertTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::insertTextListUpperAlpha()
{
    insertTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::insertTextListLowerAlpha()
{
    insertTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::insertTextListUpperRoman()
{
    insertTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::insertTextListLowerRoman()
{
    insertTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::insertTextList(QTextListFormat::Style style)
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this, style] { insertTextList(style); }))
        return;
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    QTextListFormat format;
    format.setStyle(style);
    // One level deeper than the cursor's paragraph: indent 0 gives a list at 1, indent 2 a list at
    // 3.
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.beginEditBlock();
    // insertList starts a new paragraph at the cursor as the first item, whereas formatTextList
    // turns the existing paragraph into an item.
    cursor.insertList(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::formatBold(bool checked)
{
    DORVANEL_TRACE();
    // Only the weight is set in this format, so merging it leaves the text's other character
    // properties alone. The format methods below work the same way, each with its one property.
    QTextCharFormat format;
    format.setFontWeight(checked ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatItalic(bool checked)
{
    DORVANEL_TRACE();
    QTextCharFormat format;
    format.setFontItalic(checked);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatUnderline(bool checked)
{
    DORVANEL_TRACE();
    QTextCharFormat format;
    format.setFontUnderline(checked);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFont(const QString &family)
{
    DORVANEL_TRACE();
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontSize(const QString &size)
{
    DORVANEL_TRACE();
    bool isNumber = false;
    const double points = size.toDouble(&isNumber);
    QTextCharFormat format;
    format.setFontPointSize(isNumber ? points : 0.0);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontColor(const QString &name)
{
    DORVANEL_TRACE();
    QTextCharFormat format;
    format.setForeground(QBrush(QColor(name)));
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatIncreaseIndent()
{
    DORVANEL_TRACE();
    changeIndent(+1);
}

void AbstractTextEditor::formatDecreaseIndent()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { formatDecreaseIndent(); }))
        return;
    // The indent of the cursor's paragraph decides: at 0 nothing happens, so the level set by
    // changeIndent does not go below 0.
    if (textCursor().blockFormat().indent() > 0)
        changeIndent(-1);
}

void AbstractTextEditor::changeIndent(int step)
{
    // Asked here as well, because formatIncreaseIndent comes straight to this method.
    if (waitsItsTurn([this, step] { changeIndent(step); }))
        return;
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // The whole format of the cursor's paragraph, one level in or out, on every touched one.
    QTextBlockFormat format = cursor.blockFormat();
    // The new level is taken from the cursor's paragraph, not from each selected one: with
    // paragraphs at 1 and 3 selected and the cursor in the one at 3, a step of +1 sets both to 4.
    format.setIndent(format.indent() + step);
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

// A toggle going off does nothing, so changing from one style to another applies just the new one;
// unformatTextList is what takes a paragraph out of its list. The methods for the other styles
// below act alike.
void AbstractTextEditor::formatTextListDisc(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::formatTextListCircle(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::formatTextListSquare(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::formatTextListDecimal(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::formatTextListUpperAlpha(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::formatTextListLowerAlpha(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::formatTextListUpperRoman(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::formatTextListLowerRoman(bool checked)
{
    if (checked)
        formatTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::formatTextList(QTextListFormat::Style style)
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this, style] { formatTextList(style); }))
        return;
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextListFormat format;
    if (const QTextList *list = cursor.currentList()) {
        // In a list the format is taken over, indent included, so only the style changes and a
        // nested list keeps its depth.
        format = list->format();
    } else {
        const QTextBlockFormat blockFormat = cursor.blockFormat();
        format.setIndent(blockFormat.indent() + 1);
        // With a selection this spreads the block format of the cursor's paragraph (alignment,
        // margins, indent) over all the selected ones before they become items.
        cursor.setBlockFormat(blockFormat);
    }
    format.setStyle(style);
    // Makes a new list of the current or selected paragraphs; items of the old list outside them
    // stay in it with their old style.
    cursor.createList(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::unformatTextList()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { unformatTextList(); }))
        return;
    QTextCursor cursor = textCursor();
    QTextList *list = cursor.currentList();
    if (isReadOnly() || list == nullptr)
        return;
    list->remove(cursor.block());
    // Read only after the removal, which changes the paragraph's format: a format read earlier
    // would still refer to the list and put the paragraph back into it. The removal also passes
    // the list's indent on to the paragraph, so the indent is set to 0.
    QTextBlockFormat format = cursor.blockFormat();
    format.setIndent(0);
    cursor.setBlockFormat(format);
}

void AbstractTextEditor::insertRows()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { insertRows(); }))
        return;
    const TableCell at = editableCell(*this);
    // insertRows inserts before the given row, so + 1 puts the new one below the cursor's. From
    // the last of 3 rows, row 2, the position is 3 and the row is appended.
    if (at.isValid())
        at.table->insertRows(at.cell.row() + 1, 1);
}

void AbstractTextEditor::insertColumns()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { insertColumns(); }))
        return;
    const TableCell at = editableCell(*this);
    // As with rows, + 1 puts the new column after the cursor's, also at the table's end.
    if (at.isValid())
        at.table->insertColumns(at.cell.column() + 1, 1);
}

void AbstractTextEditor::deleteRows()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { deleteRows(); }))
        return;
    const TableCell at = editableCell(*this);
    // The first row cannot be deleted, so at least one always remains: in a table of 3 rows the
    // command does nothing in row 0 and removes the cursor's row in rows 1 and 2.
    if (at.isValid() && at.table->rows() > 1 && at.cell.row() > 0)
        at.table->removeRows(at.cell.row(), 1);
}

void AbstractTextEditor::deleteColumns()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { deleteColumns(); }))
        return;
    const TableCell at = editableCell(*this);
    // Likewise column 0 stays, whatever the number of columns.
    if (at.isValid() && at.table->columns() > 1 && at.cell.column() > 0)
        at.table->removeColumns(at.cell.column(), 1);
}

void AbstractTextEditor::insertIcon(const QString &path)
{
    DORVANEL_TRACE();
    // The path is captured by value, since the lambda may outlive the caller's string.
    if (waitsItsTurn([this, path] { insertIcon(path); }))
        return;
    if (isReadOnly())
        return;
    // The image is named by the path as it stands: the path is never read as markup.
    QTextImageFormat format;
    format.setName(path);
    textCursor().insertImage(format);
}

void AbstractTextEditor::keyPressEvent(QKeyEvent *event)
{
    DORVANEL_TRACE();
    // The Cut key sequence follows the Copy action: cutting lets text leave the pane too.
    const bool copies = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut);
    if ((copies && !copyEnabled()) || (event->matches(QKeySequence::Paste) && !pasteEnabled())) {
        // Swallows the key: the base class would carry out the shortcut, and an ignored event
        // would go on to the parent widget.
        event->accept();
        return;
    }
    AbstractTextReader::keyPressEvent(event);
}

void AbstractTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    DORVANEL_TRACE();
    if (m_window == nullptr)
        return;
    // exec runs an event loop in which the pane, and with it this child menu, may be deleted. The
    // guarded pointer is then null and the delete below does nothing. The actions belong to the
    // window, not to the menu, and outlive it.
    const QPointer<QMenu> menu = new QMenu(this);
    menu->addAction(m_window->undoAction());
    menu->addAction(m_window->redoAction());
    menu->addSeparator();
    menu->addAction(m_window->cutAction());
    menu->addAction(m_window->copyAction());
    menu->addAction(m_window->pasteAction());
    menu->exec(event->globalPos());
    delete menu.data();
}

QMimeData *AbstractTextEditor::createMimeDataFromSelection() const
{
    DORVANEL_TRACE();
    // QTextEdit takes its data for copying, cutting and dragging from here, so an empty object
    // keeps the text in by all three ways. The caller owns the object.
    if (!copyEnabled())
        return new QMimeData;
    return AbstractTextReader::createMimeDataFromSelection();
}

bool AbstractTextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    DORVANEL_TRACE();
    return !isReadOnly() && pasteEnabled() && AbstractTextReader::canInsertFromMimeData(source);
}

void AbstractTextEditor::insertFromMimeData(const QMimeData *source)
{
    DORVANEL_TRACE();
    // Tested here too, since an insertion can arrive without canInsertFromMimeData being asked
    // first, as from pasteFromClipboard.
    if (!isReadOnly() && pasteEnabled())
        AbstractTextReader::insertFromMimeData(source);
}

void AbstractTextEditor::formatAlignment(Qt::Alignment alignment)
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this, alignment] { formatAlignment(alignment); }))
        return;
    if (!isReadOnly())
        setAlignment(alignment);
}

void AbstractTextEditor::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    // The format is captured by value, as callers pass a local one that is gone when they return.
    if (waitsItsTurn([this, format] { mergeFormatOnWordOrSelection(format); }))
        return;
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        // Kept because select moves the cursor. In "ab cd" with the cursor at 1 the selection runs
        // from 0 to 2, holds position 1, and "ab" is formatted whole.
        const int position = cursor.position();
        cursor.select(QTextCursor::WordUnderCursor);
        // Between two blanks no word is under the cursor, whatever word the selection found
        // nearby: no text changes then, only what is typed next.
        if (cursor.selectionStart() > position || cursor.selectionEnd() < position)
            cursor.clearSelection();
    }
    cursor.mergeCharFormat(format);
    // The cursor above is a copy, so the pane's own cursor needs the format as well for the text
    // typed next.
    mergeCurrentCharFormat(format);
}
