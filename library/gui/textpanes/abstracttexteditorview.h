#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include "library/gui/abstractviewwindow.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QToolBar;
class QToolButton;

// The common base of the rich-text editor windows (documents and messages). On top of the view
// window it owns every editing action (undo and redo, clipboard, find and replace, character and
// paragraph formats, lists, tables, pictures, lines, icons, save, export, print, spell check), the
// Insert, Format and Table menus, the formatting tool bar with its font, size and colour boxes,
// the icon tool bar, and the slots that keep these controls in step with the text cursor.
//
// The window holds no text pane: the template TextEditorView makes the editor and wires the
// actions to it; Cut, Copy, Paste, Save, export and print are wired by the concrete windows, to
// slots that count what leaves the pane; Close and About are wired here, and by nobody else (each
// action is wired once, or a close would ask twice and About open two boxes). Construction only
// creates the objects (every action already in its menu, group or tool bar, as one table in the
// source gives them); the concrete window then places and completes them by calling, in this order:
// initializeFileMenu, initializeEditMenu, its own View menu, initializeTableMenu,
// initializeInsertMenu, initializeFormatMenu, initializeToolsMenu, initializeStandardToolBar,
// initializeFormattingToolBar, initializeIconToolBar. The menu bar then reads File, Edit, View,
// Insert, Format, Table, Tools, Help.
//
// The formatting boxes follow the cursor without acting: cursorPositionChanged sets them with
// their signals blocked, and the template wires the editor to their textActivated (a user's
// choice), so moving the cursor never rewrites text.
//
// The icon tool bar picks one of the compiled-in SVG icons by group and size
// (":/content/icons/default/<group>/svg/production/<size>/<file>") and asks the editor to insert
// it (insertIcon); its ten memory buttons keep the last ten distinct icons inserted.
class AbstractTextEditorView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractTextEditorView)

public:
    static constexpr int iconMemorySize = 10;

    explicit AbstractTextEditorView(QWidget *parent = nullptr);
    ~AbstractTextEditorView() override;

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QAction *cutAction() const { return m_cutAction; }
    QAction *copyAction() const { return m_copyAction; }
    QAction *pasteAction() const { return m_pasteAction; }
    QAction *selectAllAction() const { return m_selectAllAction; }
    QAction *findAction() const { return m_findAction; }
    QAction *replaceAction() const { return m_replaceAction; }
    QAction *boldAction() const { return m_boldAction; }
    QAction *italicAction() const { return m_italicAction; }
    QAction *underlineAction() const { return m_underlineAction; }
    QAction *alignLeftAction() const { return m_alignLeftAction; }
    QAction *alignCenterAction() const { return m_alignCenterAction; }
    QAction *alignRightAction() const { return m_alignRightAction; }
    QAction *alignJustifyAction() const { return m_alignJustifyAction; }
    QAction *increaseIndentAction() const { return m_increaseIndentAction; }
    QAction *decreaseIndentAction() const { return m_decreaseIndentAction; }
    QAction *insertTextListCircleAction() const { return m_insertTextListCircleAction; }
    QAction *insertTextListDiscAction() const { return m_insertTextListDiscAction; }
    QAction *insertTextListSquareAction() const { return m_insertTextListSquareAction; }
    QAction *insertTextListDecimalAction() const { return m_insertTextListDecimalAction; }
    QAction *insertTextListUpperAlphaAction() const { return m_insertTextListUpperAlphaAction; }
    QAction *insertTextListLowerAlphaAction() const { return m_insertTextListLowerAlphaAction; }
    QAction *insertTextListUpperRomanAction() const { return m_insertTextListUpperRomanAction; }
    QAction *insertTextListLowerRomanAction() const { return m_insertTextListLowerRomanAction; }
    QAction *insertHorizontalRulerAction() const { return m_insertHorizontalRulerAction; }
    QAction *insertTableAction() const { return m_insertTableAction; }
    QAction *insertPictureAction() const { return m_insertPictureAction; }
    QAction *noTextListAction() const { return m_noTextListAction; }
    QAction *textListCircleAction() const { return m_textListCircleAction; }
    QAction *textListDiscAction() const { return m_textListDiscAction; }
    QAction *textListSquareAction() const { return m_textListSquareAction; }
    QAction *textListDecimalAction() const { return m_textListDecimalAction; }
    QAction *textListUpperAlphaAction() const { return m_textListUpperAlphaAction; }
    QAction *textListLowerAlphaAction() const { return m_textListLowerAlphaAction; }
    QAction *textListUpperRomanAction() const { return m_textListUpperRomanAction; }
    QAction *textListLowerRomanAction() const { return m_textListLowerRomanAction; }
    QAction *insertRowsAction() const { return m_insertRowsAction; }
    QAction *insertColumnsAction() const { return m_insertColumnsAction; }
    QAction *setColumnWidthAction() const { return m_setColumnWidthAction; }
    QAction *deleteRowsAction() const { return m_deleteRowsAction; }
    QAction *deleteColumnsAction() const { return m_deleteColumnsAction; }
    QAction *saveAction() const { return m_saveAction; }
    QAction *closeAction() const { return m_closeAction; }
    QAction *exportToTextFileAction() const { return m_exportToTextFileAction; }
    QAction *exportToPdfFileAction() const { return m_exportToPdfFileAction; }
    QAction *printAction() const { return m_printAction; }
    QAction *printPreviewAction() const { return m_printPreviewAction; }
    QAction *checkSpellingAction() const { return m_checkSpellingAction; }
    QAction *aboutYVEXAction() const { return m_aboutYVEXAction; }

    QToolBar *formattingToolBar() const { return m_formattingToolBar; }
    QToolBar *iconToolBar() const { return m_iconToolBar; }
    QFontComboBox *fontComboBox() const { return m_fontComboBox; }
    QComboBox *fontSizeComboBox() const { return m_fontSizeComboBox; }
    QComboBox *fontColorComboBox() const { return m_fontColorComboBox; }
    QComboBox *iconGroupComboBox() const { return m_iconGroupComboBox; }
    QComboBox *iconSizeComboBox() const { return m_iconSizeComboBox; }
    QActionGroup *alignmentActionGroup() const { return m_alignmentActionGroup; }
    QActionGroup *indentActionGroup() const { return m_indentActionGroup; }
    QActionGroup *listStyleActionGroup() const { return m_listStyleActionGroup; }
    QMenu *insertMenu() const { return m_insertMenu; }
    QMenu *formatMenu() const { return m_formatMenu; }
    QMenu *tableMenu() const { return m_tableMenu; }
    QToolButton *iconSelectionToolButton() const { return m_iconSelectionToolButton; }
    QToolButton *iconMemoryToolButton(int position) const { return m_iconMemoryToolButtons.at(position); }

    // Edit menu: the icons of Undo, Redo, Cut, Copy, Paste and Find shown, status tips, and
    // separators before Cut, SelectAll and Find.
    virtual void initializeEditMenu();
    // Insert menu before the Table menu; a separator before InsertHorizontalRuler.
    virtual void initializeInsertMenu();
    // Format menu before the Table menu; the list styles checkable and exclusive; the menu filled.
    virtual void initializeFormatMenu();
    // Table menu before the Tools menu; a separator before DeleteRows.
    virtual void initializeTableMenu();
    // The formatting tool bar: character and alignment actions checkable with their tips, the
    // font, size and colour boxes filled, the tool bar placed at the top.
    virtual void initializeFormattingToolBar();
    // The icon tool bar, on a line of its own under the others.
    virtual void initializeIconToolBar();
    // Shows and enables the three tool bars, or hides and disables them.
    virtual void setToolBarsEnabled(bool enabled);
    // Every editing action and box but IncreaseIndent, DecreaseIndent, Close and AboutYVEX.
    virtual void setActionsEnabled(bool enabled);
    virtual void setIconMemoryToolButtonsEnabled(bool enabled);

    // File menu: the icons of Save and Print shown, status tips, separators before
    // ExportToTextFile, Print and Close.
    void initializeFileMenu();
    // The standard tool bar: Save, Print, Undo, Redo, Cut, Copy, Paste with their tool tips.
    void initializeStandardToolBar();
    // CheckSpelling's icon shown in the menu, and its status tip.
    void initializeToolsMenu();
    // The concrete windows fill their own View menu; nothing here.
    void initializeViewMenu();

signals:
    void setAlignment(Qt::Alignment alignment);
    void insertIcon(const QString &path);

public slots:
    // Emits setAlignment for the four alignment actions, nothing for another action.
    void formatAlignment(QAction *action);
    // Checks Bold, Italic and Underline as the format's font is.
    void currentCharFormatChanged(const QTextCharFormat &format);
    // Brings the formatting controls in line with the text at the cursor; the table actions are
    // enabled with the cursor in a table of an editable pane only.
    void cursorPositionChanged(const QTextCursor &cursor);
    void iconGroupChanged(int index);
    void iconSizeChanged(int index);
    void iconSelectionTriggered(QAction *action);
    void iconSelectionClicked(bool checked);
    void iconMemoryToolButtonTriggered(QAction *action);
    // Shows the three tool bars, or hides them.
    void toolbars(bool visible);

protected:
    // Whether the window's editor pane may be changed (it is not read-only). The window base
    // holds no pane and takes it as editable.
    virtual bool isPaneEditable() const;

private:
    // The places of the editing actions besides the five menus, in the order the constructor gives
    // them to its action builder: the formatting tool bar, the alignment and indent groups, the
    // Insert menu, the list-style group and the Table menu.
    enum EditorPlace : int { Formatting = OwnPlace, Alignment, Indent, Insert, ListStyle, Table };
    static const ActionRow<AbstractTextEditorView> actionRows[];

    // Completes the actions of the rows in the places given with those parts of their looks.
    void completeActions(std::initializer_list<int> places, unsigned parts);
    void checkFontStyle(const QFont &font);

    QToolBar *m_formattingToolBar;
    QToolBar *m_iconToolBar;
    QFontComboBox *m_fontComboBox;
    QComboBox *m_fontSizeComboBox;
    QActionGroup *m_alignmentActionGroup;
    QActionGroup *m_indentActionGroup;
    QActionGroup *m_listStyleActionGroup;
    QComboBox *m_fontColorComboBox;
    QComboBox *m_iconGroupComboBox;
    QComboBox *m_iconSizeComboBox;
    QMenu *m_insertMenu;
    QMenu *m_formatMenu;
    QMenu *m_tableMenu;
    QAction *m_insertMenuAction = nullptr;
    QAction *m_formatMenuAction = nullptr;
    QAction *m_tableMenuAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_findAction = nullptr;
    QAction *m_replaceAction = nullptr;
    QAction *m_boldAction = nullptr;
    QAction *m_italicAction = nullptr;
    QAction *m_underlineAction = nullptr;
    QAction *m_alignLeftAction = nullptr;
    QAction *m_alignCenterAction = nullptr;
    QAction *m_alignRightAction = nullptr;
    QAction *m_alignJustifyAction = nullptr;
    QAction *m_increaseIndentAction = nullptr;
    QAction *m_decreaseIndentAction = nullptr;
    QAction *m_insertTextListCircleAction = nullptr;
    QAction *m_insertTextListDiscAction = nullptr;
    QAction *m_insertTextListSquareAction = nullptr;
    QAction *m_insertTextListDecimalAction = nullptr;
    QAction *m_insertTextListUpperAlphaAction = nullptr;
    QAction *m_insertTextListLowerAlphaAction = nullptr;
    QAction *m_insertTextListUpperRomanAction = nullptr;
    QAction *m_insertTextListLowerRomanAction = nullptr;
    QAction *m_insertHorizontalRulerAction = nullptr;
    QAction *m_insertTableAction = nullptr;
    QAction *m_insertPictureAction = nullptr;
    QAction *m_noTextListAction = nullptr;
    QAction *m_textListCircleAction = nullptr;
    QAction *m_textListDiscAction = nullptr;
    QAction *m_textListSquareAction = nullptr;
    QAction *m_textListDecimalAction = nullptr;
    QAction *m_textListUpperAlphaAction = nullptr;
    QAction *m_textListLowerAlphaAction = nullptr;
    QAction *m_textListUpperRomanAction = nullptr;
    QAction *m_textListLowerRomanAction = nullptr;
    QAction *m_insertRowsAction = nullptr;
    QAction *m_insertColumnsAction = nullptr;
    QAction *m_setColumnWidthAction = nullptr;
    QAction *m_deleteRowsAction = nullptr;
    QAction *m_deleteColumnsAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_exportToTextFileAction = nullptr;
    QAction *m_exportToPdfFileAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_printPreviewAction = nullptr;
    QAction *m_checkSpellingAction = nullptr;
    QAction *m_aboutYVEXAction = nullptr;
    QToolButton *m_iconSelectionToolButton = nullptr;
    std::uint32_t m_iconMemoryCounter = 0;
    std::array<QToolButton *, iconMemorySize> m_iconMemoryToolButtons{};
};
