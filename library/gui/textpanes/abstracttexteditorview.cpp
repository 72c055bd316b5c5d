/*
 * Builds the editor window's actions, menus and tool bars, and links them to the text pane through
 * signals and slots. The constructor makes the actions from one table and the widgets empty. The
 * initialize functions then fill the bars, order the menus and complete the actions place by
 * place, so an action can be shared by a menu and a tool bar. In one direction a user's choice
 * leaves as a signal such as setAlignment or insertIcon. In the other, cursorPositionChanged sets
 * the controls from the text at the cursor without sending anything back as a choice.
 */
#include "library/gui/textpanes/abstracttexteditorview.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextList>
#include <QTextListFormat>
#include <QToolBar>
#include <QToolButton>

#include "library/common/trace.h"
#include "library/gui/textpanes/textdocument.h"

namespace {

using View = AbstractTextEditorView;
using namespace actionflag;
// Together with linguist, the first half of the text pairs in actionRows. The string is the same
// context that tr() uses in this class.
constexpr char own[] = "AbstractTextEditorView";
constexpr char linguist[] = "Linguist";

} // namespace

// Every editing action, in the order the window makes them, each made in its place (menu, tool
// bar or group) as the place's child. The initializing operations complete them: the tips, the
// icons shown in menus, and checkable where the row says so.
const ActionRow<AbstractTextEditorView> AbstractTextEditorView::actionRows[] = {
    {&View::m_undoAction,
     {EditMenu, {linguist, "Undo"}, "undo.png", {own, "UndoStatusTip"}, {own, "UndoToolTip"},
      IconInMenu}},
    {&View::m_redoAction,
     {EditMenu, {linguist, "Redo"}, "redo.png", {own, "RedoStatusTip"}, {own, "RedoToolTip"},
      IconInMenu}},
    {&View::m_cutAction,
     {EditMenu, {linguist, "Cut"}, "cut.png", {own, "CutStatusTip"}, {own, "CutToolTip"},
      IconInMenu}},
    {&View::m_copyAction,
     {EditMenu, {linguist, "Copy"}, "copy.png", {own, "CopyStatusTip"}, {own, "CopyToolTip"},
      IconInMenu}},
    {&View::m_pasteAction,
     {EditMenu, {linguist, "Paste"}, "clipboard_paste.png", {own, "PasteStatusTip"},
      {own, "PasteToolTip"}, IconInMenu}},
    {&View::m_selectAllAction,
     {EditMenu, {linguist, "SelectAll"}, nullptr, {own, "SelectAllStatusTip"}, {}, 0}},
    {&View::m_findAction,
     {EditMenu, {linguist, "Find"}, "magnifying_glass.png", {own, "FindStatusTip"}, {},
      IconInMenu}},
    {&View::m_replaceAction,
     {EditMenu, {own, "Replace"}, nullptr, {own, "ReplaceStatusTip"}, {}, 0}},
    {&View::m_boldAction,
     {Formatting, {own, "Bold"}, "font_style_bold.png", {own, "FormatBoldStatusTip"},
      {own, "FormatBoldToolTip"}, Checkable}},
    {&View::m_italicAction,
     {Formatting, {own, "Italic"}, "font_style_italics.png", {own, "FormatItalicStatusTip"},
      {own, "FormatItalicToolTip"}, Checkable}},
    {&View::m_underlineAction,
     {Formatting, {own, "Underline"}, "font_style_underline.png", {own, "FormatUnderlineStatusTip"},
      {own, "FormatUnderlineToolTip"}, Checkable}},
    {&View::m_alignLeftAction,
     {Alignment, {own, "AlignLeft"}, "text_align_left.png", {own, "FormatAlignLeftStatusTip"},
      {own, "FormatAlignLeftToolTip"}, Checkable}},
    {&View::m_alignCenterAction,
     {Alignment, {own, "AlignCenter"}, "text_align_center.png", {own, "FormatAlignCenterStatusTip"},
      {own, "FormatAlignCenterToolTip"}, Checkable}},
    {&View::m_alignRightAction,
     {Alignment, {own, "AlignRight"}, "text_align_right.png", {own, "FormatAlignRightStatusTip"},
      {own, "FormatAlignRightToolTip"}, Checkable}},
    {&View::m_alignJustifyAction,
     {Alignment, {own, "AlignJustify"}, "text_align_justified.png",
      {own, "FormatAlignJustifyStatusTip"}, {own, "FormatAlignJustifyToolTip"}, Checkable}},
    {&View::m_increaseIndentAction,
     {Indent, {own, "IncreaseIndent"}, "indent_increase.png", {}, {}, 0}},
    {&View::m_decreaseIndentAction,
     {Indent, {own, "DecreaseIndent"}, "indent_decrease.png", {}, {}, 0}},
    {&View::m_insertTextListCircleAction,
     {Insert, {own, "TextListCircle"}, "list_style_bullets.png", {}, {}, 0}},
    {&View::m_insertTextListDiscAction,
     {Insert, {own, "TextListDisc"}, "dark_grey/list_style_bullets.png", {}, {}, 0}},
    {&View::m_insertTextListSquareAction,
     {Insert, {own, "TextListSquare"}, "blue_dark_grey/list_style_bullets.png", {}, {}, 0}},
    {&View::m_insertTextListDecimalAction,
     {Insert, {own, "TextListDecimal"}, "list_style_numbered.png", {}, {}, 0}},
    {&View::m_insertTextListUpperAlphaAction,
     {Insert, {own, "TextListUpperAlpha"}, "green_dark_grey/list_style_numbered.png", {}, {}, 0}},
    {&View::m_insertTextListLowerAlphaAction,
     {Insert, {own, "TextListLowerAlpha"}, "orange_dark_grey/list_style_numbered.png", {}, {}, 0}},
    {&View::m_insertTextListUpperRomanAction,
     {Insert, {own, "TextListUpperRoman"}, "green_dark_grey/list_style_roman.png", {}, {}, 0}},
    {&View::m_insertTextListLowerRomanAction,
     {Insert, {own, "TextListLowerRoman"}, "orange_dark_grey/list_style_roman.png", {}, {}, 0}},
    {&View::m_insertHorizontalRulerAction,
     {Insert, {own, "InsertHorizontalRuler"}, "code_line.png", {}, {}, 0}},
    {&View::m_insertTableAction,
     {Insert, {own, "InsertTable"}, "table.png", {}, {}, 0}},
    {&View::m_insertPictureAction,
     {Insert, {own, "InsertPicture"}, "photo_landscape.png", {}, {}, 0}},
    {&View::m_noTextListAction,
     {ListStyle, {own, "NoTextList"}, "text.png", {}, {}, Checkable}},
    {&View::m_textListCircleAction,
     {ListStyle, {own, "TextListCircle"}, "list_style_bullets.png", {}, {}, Checkable}},
    {&View::m_textListDiscAction,
     {ListStyle, {own, "TextListDisc"}, "dark_grey/list_style_bullets.png", {}, {}, Checkable}},
    {&View::m_textListSquareAction,
     {ListStyle, {own, "TextListSquare"}, "blue_dark_grey/list_style_bullets.png", {}, {},
      Checkable}},
    {&View::m_textListDecimalAction,
     {ListStyle, {own, "TextListDecimal"}, "list_style_numbered.png", {}, {}, Checkable}},
    {&View::m_textListUpperAlphaAction,
     {ListStyle, {own, "TextListUpperAlpha"}, "green_dark_grey/list_style_numbered.png", {}, {},
      Checkable}},
    {&View::m_textListLowerAlphaAction,
     {ListStyle, {own, "TextListLowerAlpha"}, "orange_dark_grey/list_style_numbered.png", {}, {},
      Checkable}},
    {&View::m_textListUpperRomanAction,
     {ListStyle, {own, "TextListUpperRoman"}, "green_dark_grey/list_style_roman.png", {}, {},
      Checkable}},
    {&View::m_textListLowerRomanAction,
     {ListStyle, {own, "TextListLowerRoman"}, "orange_dark_grey/list_style_roman.png", {}, {},
      Checkable}},
    {&View::m_insertRowsAction,
     {Table, {own, "InsertRows"}, "table_selection_row.png", {}, {}, 0}},
    {&View::m_insertColumnsAction,
     {Table, {own, "InsertColumns"}, "table_selection_column.png", {}, {}, 0}},
    {&View::m_setColumnWidthAction,
     {Table, {own, "SetColumnWidth"}, nullptr, {}, {}, 0}},
    {&View::m_deleteRowsAction,
     {Table, {own, "DeleteRows"}, nullptr, {}, {}, 0}},
    {&View::m_deleteColumnsAction,
     {Table, {own, "DeleteColumns"}, nullptr, {}, {}, 0}},
    {&View::m_saveAction,
     {FileMenu, {own, "Save"}, "floppy_disk.png", {own, "SaveStatusTip"}, {own, "SaveToolTip"},
      IconInMenu}},
    {&View::m_closeAction,
     {FileMenu, {linguist, "Close"}, nullptr, {own, "CloseStatusTip"}, {}, 0}},
    {&View::m_exportToTextFileAction,
     {FileMenu, {own, "ExportToTextFile"}, nullptr, {own, "ExportToTextFileStatusTip"}, {}, 0}},
    {&View::m_exportToPdfFileAction,
     {FileMenu, {own, "ExportToPdfFile"}, nullptr, {own, "ExportToPdfFileStatusTip"}, {}, 0}},
    {&View::m_printAction,
     {FileMenu, {own, "Print"}, "printer.png", {own, "PrintStatusTip"}, {own, "PrintToolTip"},
      IconInMenu}},
    {&View::m_printPreviewAction,
     {FileMenu, {own, "PrintPreview"}, nullptr, {own, "PrintPreviewStatusTip"}, {}, 0}},
    {&View::m_checkSpellingAction,
     {ToolsMenu, {own, "CheckSpelling"}, "spellcheck.png", {own, "CheckSpellingStatusTip"}, {},
      IconInMenu}},
    {&View::m_aboutYVEXAction,
     {HelpMenu, {linguist, "AboutYVEX"}, nullptr, {}, {}, 0}},
};

namespace {

// Ends in a slash because buildIconSelectionMenu appends the group folder directly.
constexpr char iconSetRoot[] = ":/content/icons/default/";

// The size folders of the icon set, by size index.
const char *const iconSizes[] = {QT_TRANSLATE_NOOP("AbstractTextEditorView", "18px"),
                                 QT_TRANSLATE_NOOP("AbstractTextEditorView", "24px"),
                                 QT_TRANSLATE_NOOP("AbstractTextEditorView", "36px"),
                                 QT_TRANSLATE_NOOP("AbstractTextEditorView", "48px")};
// Each row of iconGroups has the s24 bit, so this size can be chosen for a known group without
// asking first. A new group without 24px would break that for iconGroupChanged.
constexpr int defaultIconSizeIndex = 1; // 24px

// The icon groups, by group index: the text id, the folder and the sizes present (bit i for size
// index i).
struct IconGroup
{
    // Kept untranslated here and translated when the group box is filled, as a static table is
    // built before a translator can be installed.
    const char *textId;
    // Part of a resource path, so it must never be translated.
    const char *folder;
    unsigned sizes;
};
// Each value is 1 shifted by the index in iconSizes, so 36px at index 2 is 4. The order of
// iconSizes and these bits must change together.
constexpr unsigned s18 = 1, s24 = 2, s36 = 4, s48 = 8;
// A row's position is the group index that the group box carries as item data, and row 0 is what
// the icon bar shows at the start.
const IconGroup iconGroups[] = {
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Action"), "action", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Alert"), "alert", s18 | s24 | s36 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Audiovisual"), "audiovisual", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Communication"), "communication", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Content"), "content", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Device"), "device", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Editor"), "editor", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "File"), "file", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Hardware"), "hardware", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Image"), "image", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Maps"), "maps", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Navigation"), "navigation",
     s18 | s24 | s36 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Notification"), "notification",
     s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Places"), "places", s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Social"), "social", s18 | s24 | s48},
    {QT_TRANSLATE_NOOP("AbstractTextEditorView", "Toggle"), "toggle", s24 | s48},
};
constexpr int iconGroupCount = static_cast<int>(std::size(iconGroups));

// The range tests come first because they guard both the array access and the shift. For Action
// the mask is 1 + 2 + 8 = 11: size index 3 tests 8 and is present, size index 2 tests 4 and is
// not.
bool groupHasSize(int group, int size)
{
    return group >= 0 && group < iconGroupCount && size >= 0 &&
           size < static_cast<int>(std::size(iconSizes)) && (iconGroups[group].sizes & (1u << size));
}

// The eleven colours of the colour box, shown as they stand.
const char *const fontColors[] = {"Black",      "Dark Red",   "Red",  "Orange",
                                  "Yellow",     "Light Green", "Green", "Light Blue",
                                  "Blue",       "Dark Blue",  "Purple"};

} // namespace

// The sixteen icon groups, each with its group index as data.
void fillIconGroupComboBox(QComboBox *comboBox)
{
    // Items are appended without clearing the box, so this is meant to run once per box; a second
    // call would list the groups twice.
    DORVANEL_TRACE();
    for (int group = 0; group < iconGroupCount; ++group)
        comboBox->addItem(QIcon(), AbstractTextEditorView::tr(iconGroups[group].textId), group);
}

// The sizes of the group, ascending, with 24px current; nothing for an unknown group.
void fillIconSizeComboBox(QComboBox *comboBox, int group)
{
    DORVANEL_TRACE();
    // Clearing comes before the range check, so an unknown group leaves an empty box and not the
    // sizes of the former group.
    comboBox->clear();
    if (group < 0 || group >= iconGroupCount)
        return;
    // The data is the size index, which can differ from the item's position. Action has no 36px,
    // so its items at positions 0, 1 and 2 carry 0, 1 and 3.
    for (int size = 0; size < static_cast<int>(std::size(iconSizes)); ++size)
        if (groupHasSize(group, size))
            comboBox->addItem(AbstractTextEditorView::tr(iconSizes[size]), size);
    // findData turns the size index into a position: 24px is at position 1 for Action but at 0 for
    // Communication, which has no 18px. Setting the index in code does not emit activated, so the
    // caller has to update the selection menu itself.
    comboBox->setCurrentIndex(comboBox->findData(defaultIconSizeIndex));
}

// The selection button's menu: one action per icon file of the folder, labelled by the file name
// less "ic_" and "_<size>.svg" with blanks for "_", the path as data; the first is the default.
// An empty folder leaves the button without a default action.
void buildIconSelectionMenu(QToolButton *toolButton, const QString &folder, const QString &size)
{
    DORVANEL_TRACE();
    // For folder "action" and size "24px" this gives
    // ":/content/icons/default/action/svg/production/24px/". The closing slash lets file names be
    // appended as they are.
    const QString path = QLatin1String(iconSetRoot) + folder + QStringLiteral("/svg/production/") +
                         size + QLatin1Char('/');
    // The button is the parent, so the menu lives until the next rebuild deletes it or the button
    // goes.
    auto *menu = new QMenu(toolButton);
    // QDir lists by name unless told otherwise, and that order decides which icon becomes the
    // default.
    for (const QString &fileName : QDir(path).entryList()) {
        // Cuts 3 characters for "ic_" in front and 9 for an ending such as "_24px.svg".
        // "ic_alarm_on_24px.svg" has 20 characters, so 8 remain from position 3: "alarm_on", shown
        // as "alarm on". The 9 holds only while size names have four characters.
        QString label = fileName.mid(3, fileName.size() - 3 - 9);
        label.replace(QLatin1Char('_'), QLatin1Char(' '));
        QAction *action = menu->addAction(QIcon(path + fileName), label);
        // The full resource path travels with the action; iconSelectionClicked reads it back as
        // the icon to insert.
        action->setData(path + fileName);
    }
    // Deleting the old menu also deletes its actions, among them one the button may have had as
    // default. Whoever needs an icon beyond a rebuild must copy its action, as
    // iconSelectionClicked does. On the first call there is no menu and the delete does nothing.
    delete toolButton->menu();
    toolButton->setMenu(menu);
    // value(0) yields null for an empty list where first() would be invalid; iconSelectionClicked
    // checks for that null.
    toolButton->setDefaultAction(menu->actions().value(0));
}

// Rebuilds the selection menu for a group and a size it has; any other pair changes nothing.
void updateIconSelectionMenu(QToolButton *toolButton, int group, int size)
{
    DORVANEL_TRACE();
    // Must stay ahead of the table lookups below, which index both arrays without a check of their
    // own.
    if (!groupHasSize(group, size))
        return;
    // The size name is used raw as a folder name here, while the size box shows its translation.
    buildIconSelectionMenu(toolButton, QString::fromLatin1(iconGroups[group].folder),
                           QString::fromLatin1(iconSizes[size]));
}

// Makes the widgets and actions but leaves the boxes empty and the bars unplaced; that is the work
// of the initialize functions, which rely on the members set here. Boxes get their tool bar as
// parent, menus and groups the window, so Qt's ownership frees them.
AbstractTextEditorView::AbstractTextEditorView(QWidget *parent)
    : AbstractViewWindow(parent), m_formattingToolBar(new QToolBar(this)),
      m_iconToolBar(new QToolBar(this)), m_fontComboBox(new QFontComboBox(m_formattingToolBar)),
      m_fontSizeComboBox(new QComboBox(m_formattingToolBar)),
      m_alignmentActionGroup(new QActionGroup(this)), m_indentActionGroup(new QActionGroup(this)),
      m_listStyleActionGroup(new QActionGroup(this)),
      m_fontColorComboBox(new QComboBox(m_formattingToolBar)),
      m_iconGroupComboBox(new QComboBox(m_iconToolBar)),
      m_iconSizeComboBox(new QComboBox(m_iconToolBar)), m_insertMenu(new QMenu(tr("Insert"), this)),
      m_formatMenu(new QMenu(tr("Format"), this)), m_tableMenu(new QMenu(tr("Table"), this))
{
    DORVANEL_TRACE();
    // The menu's own action is kept because the menu bar orders menus by it; the initialize
    // functions use it to move the menu.
    m_insertMenuAction = menuBar()->addMenu(m_insertMenu);
    m_formatMenuAction = menuBar()->addMenu(m_formatMenu);
    m_tableMenuAction = menuBar()->addMenu(m_tableMenu);
    m_listStyleActionGroup->setExclusive(false); // made exclusive by initializeFormatMenu

    // The bar, groups and menus passed here must already exist, since they become the parents of
    // the actions. NoParts leaves tips, menu icons and checkable to completeActions. Action
    // members can be used only after this call.
    actionBuilder(nullptr, {m_formattingToolBar, m_alignmentActionGroup, m_indentActionGroup,
                            m_insertMenu, m_listStyleActionGroup, m_tableMenu})
        .build(*this, actionRows, ActionBuilder::NoParts);

    m_iconSelectionToolButton = new QToolButton(m_iconToolBar);
    // The loop variable is a reference to the pointer, so the new button is stored in the array
    // itself and not in a copy.
    for (QToolButton *&button : m_iconMemoryToolButtons)
        button = new QToolButton(m_iconToolBar);

    // These two connections need the actions made above. Close goes through QWidget::close, so the
    // window's close event still gets its say.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutYVEXAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

AbstractTextEditorView::~AbstractTextEditorView()
{
    // Nothing is deleted by hand: the widgets, menus and groups made in the constructor have Qt
    // parents that free them.
    DORVANEL_TRACE();
}

// Gives the chosen parts to the actions whose row has one of the places. It may run several times
// for one place with different parts: the edit actions get status tips and menu icons from
// initializeEditMenu, and tool tips later from initializeStandardToolBar.
void AbstractTextEditorView::completeActions(std::initializer_list<int> places, unsigned parts)
{
    for (const ActionRow<AbstractTextEditorView> &row : actionRows)
        if (std::find(places.begin(), places.end(), row.look.place) != places.end())
            ActionBuilder::complete(this->*row.member, row.look, parts);
}

void AbstractTextEditorView::initializeEditMenu()
{
    DORVANEL_TRACE();
    completeActions({EditMenu}, ActionBuilder::StatusTip | ActionBuilder::MenuIcon);
    // Each separator goes in front of the named action. With the order of actionRows this yields
    // undo and redo, then cut, copy and paste, then select all, then find and replace.
    for (QAction *action : {m_cutAction, m_selectAllAction, m_findAction})
        editMenu()->insertSeparator(action);
}

void AbstractTextEditorView::initializeInsertMenu()
{
    DORVANEL_TRACE();
    // Inserting an action the menu bar already holds moves it, so the menu is not shown twice.
    // Insert lands directly before Table; when initializeFormatMenu runs afterwards, Format slips
    // in between, giving Insert, Format, Table. The reverse order of calls would swap the first
    // two.
    menuBar()->insertAction(m_tableMenuAction, m_insertMenuAction);
    // Divides the eight list entries from ruler, table and picture, which follow them in
    // actionRows.
    m_insertMenu->insertSeparator(m_insertHorizontalRulerAction);
}

void AbstractTextEditorView::initializeFormatMenu()
{
    DORVANEL_TRACE();
    // The place is relative to Table. If Table were moved only after this, Format would stay
    // behind where it was.
    menuBar()->insertAction(m_tableMenuAction, m_formatMenuAction);
    // From here on, checking one list style unchecks the former one; cursorPositionChanged relies
    // on this, as it only ever checks.
    m_listStyleActionGroup->setExclusive(true);
    // Exclusivity works on checkable actions only, so the list styles need this part before a
    // check mark can show.
    completeActions({ListStyle}, ActionBuilder::Checkable);
    // Bold, italic and underline are the same action objects as on the formatting bar, so a check
    // mark set once shows in both places. They become checkable in initializeFormattingToolBar,
    // not here.
    m_formatMenu->addAction(m_boldAction);
    m_formatMenu->addAction(m_italicAction);
    m_formatMenu->addAction(m_underlineAction);
    m_formatMenu->addSeparator();
    m_formatMenu->addActions(m_alignmentActionGroup->actions());
    m_formatMenu->addSeparator();
    m_formatMenu->addAction(m_noTextListAction);
    m_formatMenu->addSeparator();
    // "No list" already stands in a section of its own above, so the loop leaves it out.
    for (QAction *action : m_listStyleActionGroup->actions())
        if (action != m_noTextListAction)
            m_formatMenu->addAction(action);
}

void AbstractTextEditorView::initializeTableMenu()
{
    DORVANEL_TRACE();
    // Moves Table directly before Tools. Insert and Format are placed relative to Table, so this
    // has to come before their initialize functions if the three are to stand together.
    menuBar()->insertAction(toolsMenu()->menuAction(), m_tableMenuAction);
    // Divides the insert and column width entries from the two that delete.
    m_tableMenu->insertSeparator(m_deleteRowsAction);
}

void AbstractTextEditorView::initializeFormattingToolBar()
{
    DORVANEL_TRACE();
    // A temporary document supplies the default font, so the boxes start with what a fresh
    // TextDocument uses and no second default has to be kept here.
    const QFont defaultFont = TextDocument().defaultFont();
    const QString defaultSize = QString::number(defaultFont.pointSize());

    // Makes the style and alignment actions checkable. checkFontStyle and cursorPositionChanged
    // can show their state only once this has run.
    completeActions({Formatting, Alignment},
                    ActionBuilder::Checkable | ActionBuilder::StatusTip | ActionBuilder::ToolTip);

    m_fontComboBox->setFontFilters(QFontComboBox::MonospacedFonts |
                                   QFontComboBox::ProportionalFonts);
    m_fontComboBox->setWritingSystem(QFontDatabase::Latin);
    m_fontComboBox->setToolTip(tr("FontNameToolTip"));
    m_fontComboBox->setObjectName(QStringLiteral("FontName"));
    m_fontComboBox->setEditable(false);
    m_fontComboBox->setCurrentFont(defaultFont);

    m_fontColorComboBox->setToolTip(tr("FontColorToolTip"));
    m_fontColorComboBox->setObjectName(QStringLiteral("FontColor"));
    m_fontColorComboBox->setEditable(false);

    for (const int size : QFontDatabase::standardSizes())
        m_fontSizeComboBox->addItem(QString::number(size));
    m_fontSizeComboBox->setToolTip(tr("FontSizeToolTip"));
    m_fontSizeComboBox->setObjectName(QStringLiteral("FontSize"));
    m_fontSizeComboBox->setEditable(false);
    // The sizes must be in the box before this search. A default size outside the standard sizes
    // gives -1, which leaves the box without a selection.
    m_fontSizeComboBox->setCurrentIndex(
        m_fontSizeComboBox->findText(defaultSize, Qt::MatchExactly | Qt::MatchCaseSensitive));

    for (const char *name : fontColors) {
        QPixmap swatch(m_fontColorComboBox->iconSize());
        // Qt looks up colour names without regard to case or blanks, so "Dark Red" is read as
        // darkred.
        swatch.fill(QColor(QString::fromLatin1(name)));
        // The name stays untranslated because cursorPositionChanged turns the item text back into
        // a colour to find the match.
        m_fontColorComboBox->addItem(QIcon(swatch), QString::fromLatin1(name));
    }
    m_fontColorComboBox->setCurrentIndex(0);

    m_formattingToolBar->setWindowTitle(tr("FormattingToolbar"));
    m_formattingToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_formattingToolBar->addWidget(m_fontComboBox);
    m_formattingToolBar->addWidget(m_fontSizeComboBox);
    m_formattingToolBar->addSeparator();
    // Bold, italic and underline are not added in this function, since the constructor made them
    // in the bar itself. Alignment actions belong to a group and have to be added to the bar.
    m_formattingToolBar->addActions(m_alignmentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    // Indent steps are commands with no lasting state, so neither may exclude the other.
    m_indentActionGroup->setExclusive(false);
    m_formattingToolBar->addActions(m_indentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addWidget(m_fontColorComboBox);
    // The group's triggered signal comes from a user's choice and not from setChecked.
    // cursorPositionChanged can therefore check an alignment without formatting the text again.
    connect(m_alignmentActionGroup, &QActionGroup::triggered, this,
            &AbstractTextEditorView::formatAlignment);
    addToolBar(Qt::TopToolBarArea, m_formattingToolBar);
}

void AbstractTextEditorView::initializeIconToolBar()
{
    DORVANEL_TRACE();
    m_iconGroupComboBox->setToolTip(tr("IconGroup"));
    m_iconSizeComboBox->setToolTip(tr("IconSize"));
    m_iconSelectionToolButton->setToolTip(tr("IconSelection"));
    // Splits the button in two: the arrow opens the menu to choose an icon, the button itself
    // inserts the chosen one.
    m_iconSelectionToolButton->setPopupMode(QToolButton::MenuButtonPopup);

    m_iconToolBar->addWidget(m_iconGroupComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSizeComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSelectionToolButton);
    m_iconToolBar->addSeparator();
    for (QToolButton *button : m_iconMemoryToolButtons)
        m_iconToolBar->addWidget(button);
    m_iconToolBar->addSeparator();

    m_iconToolBar->setWindowTitle(tr("IconToolbar"));
    m_iconToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Starts a new row, so the icon bar stands below the bars already added and not beside them.
    // It must precede addToolBar.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_iconToolBar);

    fillIconGroupComboBox(m_iconGroupComboBox);
    fillIconSizeComboBox(m_iconSizeComboBox, 0);
    // Group 0 and 24px repeat what the two boxes show after being filled. The menu has to be set
    // here because filling a box in code does not call the change slots.
    updateIconSelectionMenu(m_iconSelectionToolButton, 0, defaultIconSizeIndex);

    // activated is sent for a user's choice only, even when the same item is picked again.
    // qOverload selects the form that carries the index.
    connect(m_iconGroupComboBox, qOverload<int>(&QComboBox::activated), this,
            &AbstractTextEditorView::iconGroupChanged);
    connect(m_iconSizeComboBox, qOverload<int>(&QComboBox::activated), this,
            &AbstractTextEditorView::iconSizeChanged);
    connect(m_iconSelectionToolButton, &QToolButton::triggered, this,
            &AbstractTextEditorView::iconSelectionTriggered);
    // Choosing from the menu sends triggered but not clicked, so a choice alone changes the
    // default icon and inserts nothing.
    connect(m_iconSelectionToolButton, &QToolButton::clicked, this,
            &AbstractTextEditorView::iconSelectionClicked);
    // A memory button without a default action has nothing to trigger, so a slot not yet filled
    // stays silent when pressed.
    for (QToolButton *button : m_iconMemoryToolButtons)
        connect(button, &QToolButton::triggered, this,
                &AbstractTextEditorView::iconMemoryToolButtonTriggered);
}

// Disabling also hides the three bars. To change visibility alone and keep the enabled state, use
// toolbars.
void AbstractTextEditorView::setToolBarsEnabled(bool enabled)
{
    DORVANEL_TRACE();
    for (QToolBar *toolBar : {standardToolBar(), m_formattingToolBar, m_iconToolBar}) {
        toolBar->setEnabled(enabled);
        toolBar->setVisible(enabled);
    }
}

void AbstractTextEditorView::setActionsEnabled(bool enabled)
{
    DORVANEL_TRACE();
    // These four keep their state, so the window can still be closed and its about box opened
    // while editing is off. An action added to actionRows is switched here unless it is listed.
    const QAction *const untouched[] = {m_increaseIndentAction, m_decreaseIndentAction,
                                        m_closeAction, m_aboutYVEXAction};
    for (const ActionRow<AbstractTextEditorView> &row : actionRows) {
        QAction *action = this->*row.member;
        if (std::find(std::begin(untouched), std::end(untouched), action) == std::end(untouched))
            action->setEnabled(enabled);
    }
    // The list type is spelled out because the pointers have different widget classes, from which
    // no common type could be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_fontComboBox, m_fontColorComboBox, m_fontSizeComboBox, m_iconGroupComboBox,
             m_iconSizeComboBox, m_iconSelectionToolButton})
        widget->setEnabled(enabled);
    // The table actions are switched above along with the rest. cursorPositionChanged sets them
    // again by the cursor's place, so it has the last word when it runs afterwards.
    setIconMemoryToolButtonsEnabled(enabled);
}

void AbstractTextEditorView::setIconMemoryToolButtonsEnabled(bool enabled)
{
    DORVANEL_TRACE();
    for (QToolButton *button : m_iconMemoryToolButtons)
        button->setEnabled(enabled);
}

void AbstractTextEditorView::initializeFileMenu()
{
    DORVANEL_TRACE();
    completeActions({FileMenu}, ActionBuilder::StatusTip | ActionBuilder::MenuIcon);
    // With the order of actionRows the groups become save, close, the two exports, and then print
    // with its preview.
    for (QAction *action : {m_exportToTextFileAction, m_printAction, m_closeAction})
        fileMenu()->insertSeparator(action);
}

void AbstractTextEditorView::initializeStandardToolBar()
{
    DORVANEL_TRACE();
    // The base class sets up its bar first; title, tool tips and buttons are then added to that
    // same bar.
    AbstractViewWindow::initializeStandardToolBar();
    // Tool tips for the edit and file actions are given here and not with their menus, which set
    // only status tips and icons.
    completeActions({EditMenu, FileMenu}, ActionBuilder::ToolTip);
    QToolBar *toolBar = standardToolBar();
    toolBar->setWindowTitle(tr("Standard"));
    ActionBuilder::addInOrder(toolBar, {m_saveAction, nullptr, m_printAction, nullptr, m_undoAction,
                                        m_redoAction, nullptr, m_cutAction, m_copyAction,
                                        m_pasteAction});
}

void AbstractTextEditorView::initializeToolsMenu()
{
    DORVANEL_TRACE();
    completeActions({ToolsMenu}, ActionBuilder::StatusTip | ActionBuilder::MenuIcon);
}

void AbstractTextEditorView::initializeViewMenu()
{
    // Adds nothing, as actionRows has no action with a place in a view menu.
    DORVANEL_TRACE();
}

// Translates the chosen action into the flag the setAlignment signal carries. An action outside
// these four emits nothing.
void AbstractTextEditorView::formatAlignment(QAction *action)
{
    DORVANEL_TRACE();
    if (action == m_alignLeftAction)
        emit setAlignment(Qt::AlignLeft);
    else if (action == m_alignCenterAction)
        emit setAlignment(Qt::AlignHCenter);
    else if (action == m_alignRightAction)
        emit setAlignment(Qt::AlignRight);
    else if (action == m_alignJustifyAction)
        emit setAlignment(Qt::AlignJustify);
}

void AbstractTextEditorView::checkFontStyle(const QFont &font)
{
    // Weights above Medium count as bold, so DemiBold shows as bold while Medium does not.
    m_boldAction->setChecked(font.weight() > QFont::Medium);
    // Compares with StyleNormal so that oblique text shows as italic too.
    m_italicAction->setChecked(font.style() != QFont::StyleNormal);
    m_underlineAction->setChecked(font.underline());
}

void AbstractTextEditorView::currentCharFormatChanged(const QTextCharFormat &format)
{
    DORVANEL_TRACE();
    // Only the three style marks follow a format change; font, size and colour boxes are updated
    // by cursorPositionChanged.
    checkFontStyle(format.font());
}

void AbstractTextEditorView::cursorPositionChanged(const QTextCursor &cursor)
{
    DORVANEL_TRACE();
    const QTextCharFormat format = cursor.charFormat();
    const QFont font = format.font();
    const Qt::Alignment alignment = cursor.blockFormat().alignment();
    // Text without a foreground of its own has an empty brush, whose colour is black, so it
    // matches the "Black" item.
    const QColor colour = format.foreground().color();

    {
        // The boxes only show what is at the cursor: a user's choice is what formats text.
        const QSignalBlocker fontBlocker(m_fontComboBox);
        const QSignalBlocker sizeBlocker(m_fontSizeComboBox);
        const QSignalBlocker colourBlocker(m_fontColorComboBox);
        m_fontComboBox->setCurrentFont(font);
        // A whole size such as 12.0 is written "12" and found in the list. A size such as 10.5 is
        // not among the standard sizes, so the search gives -1 and the box shows no size.
        m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(
            QString::number(font.pointSizeF()), Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Compares colours and not names, and stops at the first match. A colour outside the list
        // leaves the box's current item alone.
        for (int item = 0; item < m_fontColorComboBox->count(); ++item) {
            if (QColor(m_fontColorComboBox->itemText(item)) == colour) {
                m_fontColorComboBox->setCurrentIndex(item);
                break;
            }
        }
    }
    checkFontStyle(font);

    // Tests bits and not equality, because the value may carry further flags such as
    // AlignAbsolute. A paragraph with no alignment set reports AlignLeft. The group is exclusive,
    // so checking one action unchecks the former one.
    if (alignment & Qt::AlignLeft)
        m_alignLeftAction->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenterAction->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRightAction->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustifyAction->setChecked(true);

    // A read-only pane's tables are not edited, wherever its cursor goes.
    const bool tableEditable = cursor.currentTable() != nullptr && isPaneEditable();
    for (QAction *action : {m_insertRowsAction, m_insertColumnsAction, m_setColumnWidthAction,
                            m_deleteRowsAction, m_deleteColumnsAction})
        action->setEnabled(tableEditable);

    const QTextList *list = cursor.currentList();
    if (list == nullptr) {
        // Checking "no list" clears the former list style through the exclusive group, so an early
        // return is enough here.
        m_noTextListAction->setChecked(true);
        return;
    }
    // Pairs styles with actions by name, so the order of the menu does not matter. A list with an
    // undefined style is shown as no list.
    const std::pair<QTextListFormat::Style, QAction *> styles[] = {
        {QTextListFormat::ListDisc, m_textListDiscAction},
        {QTextListFormat::ListCircle, m_textListCircleAction},
        {QTextListFormat::ListSquare, m_textListSquareAction},
        {QTextListFormat::ListDecimal, m_textListDecimalAction},
        {QTextListFormat::ListLowerAlpha, m_textListLowerAlphaAction},
        {QTextListFormat::ListUpperAlpha, m_textListUpperAlphaAction},
        {QTextListFormat::ListLowerRoman, m_textListLowerRomanAction},
        {QTextListFormat::ListUpperRoman, m_textListUpperRomanAction},
        {QTextListFormat::ListStyleUndefined, m_noTextListAction},
    };
    for (const auto &[style, action] : styles)
        if (list->format().style() == style)
            action->setChecked(true);
}

bool AbstractTextEditorView::isPaneEditable() const
{
    // With this answer, whether the table actions are enabled depends on the cursor alone.
    return true;
}

void AbstractTextEditorView::iconGroupChanged(int index)
{
    DORVANEL_TRACE();
    const int group = m_iconGroupComboBox->itemData(index).toInt();
    // toInt gives 0 for missing data, which would pass as the first group; the isValid test tells
    // the two apart.
    if (group < 0 || group >= iconGroupCount || !m_iconGroupComboBox->itemData(index).isValid())
        return;
    fillIconSizeComboBox(m_iconSizeComboBox, group);
    // fillIconSizeComboBox has just made 24px current, so the menu is built for the same size. A
    // size chosen for the former group is not carried over.
    updateIconSelectionMenu(m_iconSelectionToolButton, group, defaultIconSizeIndex);
}

void AbstractTextEditorView::iconSizeChanged(int index)
{
    DORVANEL_TRACE();
    const int size = m_iconSizeComboBox->itemData(index).toInt();
    const int group = m_iconGroupComboBox->currentData().toInt();
    // The size and group come from two separate boxes, so the pair is checked before the menu is
    // rebuilt.
    if (groupHasSize(group, size))
        updateIconSelectionMenu(m_iconSelectionToolButton, group, size);
}

void AbstractTextEditorView::iconSelectionTriggered(QAction *action)
{
    DORVANEL_TRACE();
    // The chosen icon becomes the button's face and the one the next click inserts; nothing enters
    // the text yet.
    m_iconSelectionToolButton->setDefaultAction(action);
}

void AbstractTextEditorView::iconSelectionClicked(bool checked)
{
    DORVANEL_TRACE();
    Q_UNUSED(checked)
    const QAction *selected = m_iconSelectionToolButton->defaultAction();
    // A group and size without icons leave no default action: nothing to insert or remember.
    if (selected == nullptr)
        return;
    const QString path = selected->data().toString();
    // Sent before the memory is looked at, so an icon already remembered is still inserted when
    // the loop below returns early.
    emit insertIcon(path);
    // An icon already on a memory button is not stored twice, and the counter stays where it is.
    for (const QToolButton *button : m_iconMemoryToolButtons)
        if (button->defaultAction() != nullptr && button->defaultAction()->data() == path)
            return;
    // The counter runs on and the remainder picks the slot, so once the slots are full, the icon
    // remembered longest ago is replaced.
    QToolButton *button = m_iconMemoryToolButtons[m_iconMemoryCounter % iconMemorySize];
    // The old action was made for this button alone, so it can be deleted here; for an empty slot
    // the pointer is null and nothing happens.
    delete button->defaultAction();
    // A copy owned by the window, because the selected action belongs to the selection menu and
    // dies when another group or size is chosen.
    auto *remembered = new QAction(selected->icon(), selected->text(), this);
    remembered->setData(path);
    button->setDefaultAction(remembered);
    // Must follow setDefaultAction, which sets the tool tip from the action. "ic_alarm_24px.svg"
    // becomes "ic alarm 24px", so the tip also tells the size, which the menu label leaves out.
    button->setToolTip(QFileInfo(path).completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' ')));
    ++m_iconMemoryCounter;
}

void AbstractTextEditorView::iconMemoryToolButtonTriggered(QAction *action)
{
    DORVANEL_TRACE();
    // Only an action that carries a path is passed on. Inserting from memory changes neither the
    // remembered icons nor the counter.
    if (action != nullptr && action->data().isValid() && action->data().canConvert<QString>())
        emit insertIcon(action->data().toString());
}

void AbstractTextEditorView::toolbars(bool visible)
{
    DORVANEL_TRACE();
    // Shows or hides the same three bars as setToolBarsEnabled but leaves their enabled state
    // alone.
    for (QToolBar *toolBar : {standardToolBar(), m_formattingToolBar, m_iconToolBar})
        toolBar->setVisible(visible);
}
