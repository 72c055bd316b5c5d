#pragma once

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

#include "library/common/trace.h"
#include "library/gui/textpanes/abstracttexteditorview.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/messageeditor.h"

// The editor window over one editor class (DocumentEditor or MessageEditor): it makes the editor
// pane as the window's child and wires the window's actions, boxes and signals to it, so that the
// document and message editor windows edit text the same way. The concrete window then arranges
// the menus and tool bars (see AbstractTextEditorView) and wires Cut, Copy, Paste, Save, export
// and print to its own counting slots.
//
// Commands an editor class may override (find, replace, picture, table, column width, spelling)
// are wired through their virtual members. The font, size and colour boxes reach the editor only
// on a user's choice (textActivated): the window sets them to follow the cursor without acting.
template <class Editor>
class TextEditorView : public AbstractTextEditorView
{
public:
    explicit TextEditorView(QWidget *parent = nullptr)
        : AbstractTextEditorView(parent), m_editor(new Editor(this))
    {
        DORVANEL_TRACE();
        Editor *e = m_editor;
        connect(this, &AbstractTextEditorView::setAlignment, e,
                &AbstractTextEditor::formatAlignment);
        connect(this, &AbstractTextEditorView::insertIcon, e, &AbstractTextEditor::insertIcon);
        connect(undoAction(), &QAction::triggered, e, &AbstractTextEditor::undoEdit);
        connect(redoAction(), &QAction::triggered, e, &AbstractTextEditor::redoEdit);
        connect(selectAllAction(), &QAction::triggered, e, &AbstractTextReader::selectAll);
        connect(findAction(), &QAction::triggered, e, &AbstractTextReader::findText);
        connect(replaceAction(), &QAction::triggered, e, &TextEditor::replaceText);
        connect(insertHorizontalRulerAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertHorizontalRuler);
        connect(insertPictureAction(), &QAction::triggered, e, &TextEditor::insertPicture);
        connect(insertTableAction(), &QAction::triggered, e, &TextEditor::insertTable);
        connect(insertTextListCircleAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListCircle);
        connect(insertTextListDiscAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListDisc);
        connect(insertTextListSquareAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListSquare);
        connect(insertTextListDecimalAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListDecimal);
        connect(insertTextListUpperAlphaAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListUpperAlpha);
        connect(insertTextListLowerAlphaAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListLowerAlpha);
        connect(insertTextListUpperRomanAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListUpperRoman);
        connect(insertTextListLowerRomanAction(), &QAction::triggered, e,
                &AbstractTextEditor::insertTextListLowerRoman);
        connect(boldAction(), &QAction::triggered, e, &AbstractTextEditor::formatBold);
        connect(italicAction(), &QAction::triggered, e, &AbstractTextEditor::formatItalic);
        connect(underlineAction(), &QAction::triggered, e, &AbstractTextEditor::formatUnderline);
        connect(fontComboBox(), &QComboBox::textActivated, e, &AbstractTextEditor::formatFont);
        connect(fontSizeComboBox(), &QComboBox::textActivated, e,
                &AbstractTextEditor::formatFontSize);
        connect(fontColorComboBox(), &QComboBox::textActivated, e,
                &AbstractTextEditor::formatFontColor);
        connect(increaseIndentAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatIncreaseIndent);
        connect(decreaseIndentAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatDecreaseIndent);
        connect(noTextListAction(), &QAction::triggered, e, &AbstractTextEditor::unformatTextList);
        connect(textListCircleAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListCircle);
        connect(textListDiscAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListDisc);
        connect(textListSquareAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListSquare);
        connect(textListDecimalAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListDecimal);
        connect(textListUpperAlphaAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListUpperAlpha);
        connect(textListLowerAlphaAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListLowerAlpha);
        connect(textListUpperRomanAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListUpperRoman);
        connect(textListLowerRomanAction(), &QAction::triggered, e,
                &AbstractTextEditor::formatTextListLowerRoman);
        connect(insertRowsAction(), &QAction::triggered, e, &AbstractTextEditor::insertRows);
        connect(insertColumnsAction(), &QAction::triggered, e, &AbstractTextEditor::insertColumns);
        connect(deleteRowsAction(), &QAction::triggered, e, &AbstractTextEditor::deleteRows);
        connect(deleteColumnsAction(), &QAction::triggered, e, &AbstractTextEditor::deleteColumns);
        connect(setColumnWidthAction(), &QAction::triggered, e, &TextEditor::setColumnWidth);
        connect(e, &AbstractTextEditor::cursorPositionChanged, this,
                &AbstractTextEditorView::cursorPositionChanged);
        connect(checkSpellingAction(), &QAction::triggered, e, &TextEditor::checkSpelling);
    }

    ~TextEditorView() override { DORVANEL_TRACE(); }

    // The editor pane, a child of the window.
    Editor *editor() const { return m_editor; }

protected:
    bool isPaneEditable() const override { return !m_editor->isReadOnly(); }

    Editor *const m_editor;
};
