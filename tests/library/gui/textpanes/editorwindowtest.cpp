// The editor window: the base's menus, tool bars and actions once the initializing operations ran
// in the concrete windows' order, the controls following the cursor (without acting), the
// template's connections to the editor, the icon tool bar and its memory, and Close.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "library/gui/textpanes/texteditorview.h"
#include "library/services/linguist.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/panesearches.h"

namespace {

// Drives real editor windows through their actions, boxes and signals, and reads the outcome from
// the document, the controls and the recorded calls. Tests build their windows afresh, and those
// that run a table of cases build one per row, so no text, undo history or check mark carries
// over. EditorWindow holds a RecordingEditor, which notes commands instead of running them, so a
// test can tell that a connection arrived without the command's own work. The teardown test needs
// the real search commands and therefore builds a TextEditorView over DocumentEditor. Anything
// modal blocks inside the trigger that opens it, so the answer is queued on a ModalAnswerer
// beforehand. This object only registers the catalogue environment, before the tests start.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// An editor that records which of its overridable commands were reached.
class RecordingEditor final : public TextEditor
{
public:
    using TextEditor::TextEditor;
    // Names in the order of the calls. Repeats are kept, so comparing with a one-element list also
    // fails when a command was reached twice.
    std::vector<std::string> calls;

    // These overrides do not call the base class, so triggering one of these commands leaves the
    // document as it was and adds only an entry to calls.
    void findText() override { calls.push_back("findText"); }
    void replaceText() override { calls.push_back("replaceText"); }
    void insertPicture() override { calls.push_back("insertPicture"); }
    void insertTable() override { calls.push_back("insertTable"); }
    void setColumnWidth() override { calls.push_back("setColumnWidth"); }
    void checkSpelling() override { calls.push_back("checkSpelling"); }
};

// A window as the concrete editor windows build theirs; it may ask to save on close.
class EditorWindow final : public editortest::BuiltEditorView<RecordingEditor>
{
public:
    // Off by default, so that a close is accepted without a modal box, which would block a test
    // that has queued no answer.
    bool askOnClose = false;
    // How often a close came as far as the question; closes accepted without asking are not
    // counted.
    int questions = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!askOnClose) {
            event->accept();
            return;
        }
        // Counted before the box opens, so a second close event shows up in the number whatever
        // its box is answered.
        ++questions;
        // The box is a child of the window, so it would be destroyed along with it if the window
        // went while exec() runs. The QPointer is then null, and the delete below does nothing
        // instead of freeing the box a second time.
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, QStringLiteral("Save?"), QStringLiteral("Save?"),
                            QMessageBox::Save | QMessageBox::Cancel, this);
        const int answer = box->exec();
        delete box.data();
        // Only Cancel keeps the window open. Save merely accepts the event; nothing is written
        // here.
        if (answer == QMessageBox::Cancel)
            event->ignore();
        else
            event->accept();
    }
};

// The texts of a menu's or tool bar's entries: "|" for a separator, "[name]" for a widget.
QStringList entries(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions) {
        // The order of these checks matters. A separator on a tool bar has that bar as its parent
        // and no text, so if it were not recognised first it would read as "[widget]". A widget
        // action is named by its widget's object name: the font box on the formatting tool bar
        // becomes "[FontName]".
        if (action->isSeparator())
            texts << QStringLiteral("|");
        else if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
            texts << QStringLiteral("[%1]").arg(widgetAction->defaultWidget()->objectName());
        else if (auto *toolBar = qobject_cast<QToolBar *>(action->parent());
                 toolBar != nullptr && action->text().isEmpty())
            texts << QStringLiteral("[widget]");
        else
            texts << action->text();
    }
    return texts;
}

// The window's own editing actions: not separators, menu-bar entries, tool-bar toggles or the
// icon menus' entries.
std::vector<QAction *> editingActions(const AbstractTextEditorView &window)
{
    // findChildren() searches recursively, so this starts from far more actions than the window's
    // own commands and takes out the rest by what they are.
    std::vector<QAction *> actions;
    // A tool bar's toggle action carries the bar's title as its text, so the empty-text check does
    // not catch it. The toggles are collected first and excluded by pointer.
    std::vector<QAction *> toggles;
    for (const QToolBar *toolBar : window.findChildren<QToolBar *>())
        toggles.push_back(toolBar->toggleViewAction());
    for (QAction *action : window.findChildren<QAction *>()) {
        // An action that has a menu is a menu's own entry, not a command. The icon entries are
        // recognised by their parent, the selection button's menu, because they have texts like
        // ordinary commands.
        if (action->isSeparator() || action->text().isEmpty() || action->menu() != nullptr ||
            action->parent() == window.iconSelectionToolButton()->menu() ||
            qobject_cast<QWidgetAction *>(action) != nullptr ||
            std::find(toggles.begin(), toggles.end(), action) != toggles.end())
            continue;
        actions.push_back(action);
    }
    return actions;
}

// Expected twice, in the Insert menu and in the Format menu. The texts are the same but the
// actions are different ones: those under Format can be checked, those under Insert cannot.
const QStringList listTexts = {"Bullet List Circles",
                               "Bullet List Filled Circles",
                               "Bullet List Filled Squares",
                               "Ordered List Decimal Values",
                               "Ordered List Uppercase Latin Characters",
                               "Ordered List Lowercase Latin Characters",
                               "Numbered List Uppercase Roman Numerals",
                               "Numbered List Lowercase Roman Numerals"};

TEST(EditorWindowBase, MenusAndToolBarsReadAsTheirTables)
{
    EditorWindow window;
    QStringList menuBar;
    for (QAction *action : window.menuBar()->actions())
        menuBar << action->text();
    EXPECT_EQ(menuBar, (QStringList{"File", "Edit", "View", "Insert", "Format", "Table", "Tools",
                                    "Help"}));

    // Keyed by the menu's text. The lookup below uses at(), which throws for a menu that has no
    // entry here, so a new menu needs a row in this table as well as in the list above.
    const std::map<QString, QStringList> menus = {
        {"File",
         {"Save", "|", "Close", "|", "Export to Text File...", "Export to PDF File...", "|",
          "Print...", "Print Preview..."}},
        {"Edit",
         {"Undo", "Redo", "|", "Cut", "Copy", "Paste", "|", "Select All", "|", "Find",
          "Replace..."}},
        {"View", {}},
        {"Insert", listTexts + QStringList{"|", "Line", "Table...", "Picture..."}},
        {"Format", QStringList{"Bold", "Italic", "Underline", "|", "Align Left", "Align Center",
                               "Align Right", "Align Justify", "|", "No Text List", "|"} +
                       listTexts},
        {"Table",
         {"Insert Row", "Insert Column", "Set Column Width...", "|", "Delete Row",
          "Delete Column"}},
        {"Tools", {"Check Spelling..."}},
        {"Help", {Linguist::tr("AboutYVEX")}},
    };
    for (QAction *menuAction : window.menuBar()->actions()) {
        SCOPED_TRACE(menuAction->text().toStdString());
        // An assertion that stops the test, since the next line reads through this pointer.
        ASSERT_NE(menuAction->menu(), nullptr);
        EXPECT_EQ(entries(menuAction->menu()->actions()), menus.at(menuAction->text()));
    }

    // Looked up by object name, so renaming the object breaks this test and the one that switches
    // the tool bars.
    QToolBar *standard = window.findChild<QToolBar *>(QStringLiteral("StandardToolBar"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->windowTitle(), QStringLiteral("Standard"));
    EXPECT_EQ(entries(standard->actions()),
              (QStringList{"Save", "|", "Print...", "|", "Undo", "Redo", "|", "Cut", "Copy",
                           "Paste"}));
    EXPECT_EQ(entries(window.formattingToolBar()->actions()),
              (QStringList{"Bold", "Italic", "Underline", "[FontName]", "[FontSize]", "|",
                           "Align Left", "Align Center", "Align Right", "Align Justify", "|",
                           "Increase Indent", "Decrease Indent", "|", "[FontColor]"}));
    EXPECT_EQ(window.formattingToolBar()->windowTitle(), QStringLiteral("Formatting Toolbar"));
    EXPECT_EQ(window.iconToolBar()->windowTitle(), QStringLiteral("Icon Toolbar"));
    // The sum is 17. actions() also lists separators, so adding or dropping one changes this count
    // just as a button would.
    EXPECT_EQ(window.iconToolBar()->actions().size(), 1 + 1 + 1 + 1 + 1 + 1 + 10 + 1);
    for (QToolBar *toolBar : {window.formattingToolBar(), window.iconToolBar()})
        EXPECT_EQ(toolBar->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.formattingToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.iconToolBar()), Qt::TopToolBarArea);
    // A break before the icon tool bar makes it start a new row, although it shares the top area
    // with the formatting tool bar.
    EXPECT_TRUE(window.toolBarBreak(window.iconToolBar()));

    // The indent actions are on no menu.
    for (QAction *menuAction : window.menuBar()->actions())
        for (QAction *action : {window.increaseIndentAction(), window.decreaseIndentAction()})
            EXPECT_FALSE(menuAction->menu()->actions().contains(action));

    // Checkable exactly as the initializing operations make them.
    const std::vector<QAction *> checkable = {
        window.boldAction(),           window.italicAction(),       window.underlineAction(),
        window.alignLeftAction(),      window.alignCenterAction(),  window.alignRightAction(),
        window.alignJustifyAction(),   window.noTextListAction(),   window.textListCircleAction(),
        window.textListDiscAction(),   window.textListSquareAction(), window.textListDecimalAction(),
        window.textListUpperAlphaAction(), window.textListLowerAlphaAction(),
        window.textListUpperRomanAction(), window.textListLowerRomanAction()};
    // Checks both directions: an action in the list that cannot be checked fails, and so does a
    // checkable one that is missing from it. Comparison is by pointer because the list texts occur
    // in two menus and would not tell the actions apart.
    for (QAction *action : editingActions(window)) {
        EXPECT_EQ(action->isCheckable(),
                  std::find(checkable.begin(), checkable.end(), action) != checkable.end())
            << action->text().toStdString();
    }
    // List styles exclude one another, so checking one unchecks the previous one. The indent
    // actions are repeatable commands with no state to share, and their group is not exclusive.
    EXPECT_TRUE(window.listStyleActionGroup()->isExclusive());
    EXPECT_FALSE(window.indentActionGroup()->isExclusive());
    EXPECT_EQ(window.italicAction()->toolTip(),
              QStringLiteral("Format Italic<p><small>Make the selected text talic.</small></p>"));
    EXPECT_EQ(window.saveAction()->statusTip(), QStringLiteral("Save your changes."));
}

TEST(EditorWindowBase, TheFormattingBoxes)
{
    EditorWindow window;
    QComboBox *sizes = window.fontSizeComboBox();
    QStringList standard;
    // The expected sizes come from Qt's own table instead of a copy here, so the box has to offer
    // exactly that list, in that order.
    for (const int size : QFontDatabase::standardSizes())
        standard << QString::number(size);
    QStringList shown;
    for (int item = 0; item < sizes->count(); ++item)
        shown << sizes->itemText(item);
    EXPECT_EQ(shown, standard);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("10"));

    const QStringList colours = {"Black", "Dark Red",   "Red",  "Orange",    "Yellow", "Light Green",
                                 "Green", "Light Blue", "Blue", "Dark Blue", "Purple"};
    QComboBox *colourBox = window.fontColorComboBox();
    // Stops on a wrong count because the loop below uses the box's index in the list of names; a
    // longer box would read past its end.
    ASSERT_EQ(colourBox->count(), colours.size());
    for (int item = 0; item < colourBox->count(); ++item) {
        EXPECT_EQ(colourBox->itemText(item), colours[item]);
        // The middle pixel is sampled, so a frame around the swatch does not matter. QColor
        // ignores case and spaces in colour names, which is why the label "Dark Red" can be used
        // directly as the expected colour.
        const QImage swatch = colourBox->itemIcon(item).pixmap(colourBox->iconSize()).toImage();
        EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(colours[item]))
            << colours[item].toStdString();
    }
    EXPECT_EQ(colourBox->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(window.fontComboBox()->objectName(), QStringLiteral("FontName"));
    EXPECT_EQ(sizes->objectName(), QStringLiteral("FontSize"));
    EXPECT_EQ(colourBox->objectName(), QStringLiteral("FontColor"));
    // The cast gives the three pointers one common type for the list. The font box is the one to
    // watch here: a QFontComboBox starts out editable, so the window has to switch that off.
    for (const QComboBox *box : {static_cast<QComboBox *>(window.fontComboBox()), sizes, colourBox})
        EXPECT_FALSE(box->isEditable());
}

// A document with runs of known formats, for the cursor sync.
struct Runs
{
    // Keeps a reference, so the window must outlive this object.
    explicit Runs(EditorWindow &window) : window(window) {}

    // Puts the cursor inside a new run of text in that format, in its own paragraph.
    void into(const QTextCharFormat &format, const QTextBlockFormat &block = QTextBlockFormat())
    {
        // The text is written through a cursor of its own. The editor's cursor is set only at the
        // end, when the run is complete.
        QTextCursor cursor(window.document);
        cursor.movePosition(QTextCursor::End);
        // A new document already has one empty paragraph. The first run takes it over; inserting a
        // block there would leave an empty paragraph in front.
        if (!window.document->isEmpty())
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        cursor.insertText(QStringLiteral("run"), format);
        // From behind "run" to between "u" and "n". A cursor's character format is that of the
        // character before it, so here it is the run's own, with run text on both sides.
        cursor.movePosition(QTextCursor::Left);
        window.editor()->setTextCursor(cursor);
    }

    EditorWindow &window;
};

TEST(EditorWindowCursorSync, TheControlsFollowTheTextAtTheCursor)
{
    struct Case
    {
        const char *name;
        // Brings the text and the cursor into position; expected then looks only at the controls.
        std::function<void(Runs &)> place;
        std::function<bool(EditorWindow &)> expected;
    };
    const auto weight = [](int value) {
        QTextCharFormat format;
        format.setFontWeight(value);
        return format;
    };
    const auto alignment = [](Qt::Alignment flags) {
        QTextBlockFormat block;
        block.setAlignment(flags);
        return block;
    };
    const std::vector<Case> cases = {
        {"weight 500 is not bold", [&](Runs &r) { r.into(weight(500)); },
         [](EditorWindow &w) { return !w.boldAction()->isChecked(); }},
        {"weight 600 is bold", [&](Runs &r) { r.into(weight(600)); },
         [](EditorWindow &w) { return w.boldAction()->isChecked(); }},
        {"size 13 leaves no current size",
         [](Runs &r) {
             QTextCharFormat format;
             // 13 is not among Qt's standard sizes, so the box has no such entry and must show
             // none, index -1, instead of a neighbouring size.
             format.setFontPointSize(13);
             r.into(format);
         },
         [](EditorWindow &w) { return w.fontSizeComboBox()->currentIndex() == -1; }},
        {"size 14 is current",
         [](Runs &r) {
             QTextCharFormat format;
             format.setFontPointSize(14);
             r.into(format);
         },
         [](EditorWindow &w) { return w.fontSizeComboBox()->currentText() == "14"; }},
        {"a named colour becomes current",
         [](Runs &r) {
             QTextCharFormat format;
             // The name is used on purpose: QColor("darkblue") is the named web colour (0, 0,
             // 139), while Qt::darkBlue is (0, 0, 128) and would not equal the colour of the "Dark
             // Blue" entry.
             format.setForeground(QColor(QStringLiteral("darkblue")));
             r.into(format);
         },
         [](EditorWindow &w) { return w.fontColorComboBox()->currentText() == "Dark Blue"; }},
        {"an unknown colour keeps the item",
         [](Runs &r) {
             // The box is first brought to Red. A new window starts at Black, so without this step
             // a box that fell back to its first entry could not be told from one that never
             // moved.
             QTextCharFormat red;
             red.setForeground(QColor(Qt::red));
             r.into(red);
             r.window.editor()->handleCursorPositionChanged();
             QTextCharFormat odd;
             // A colour that equals none of the eleven entries.
             odd.setForeground(QColor(1, 2, 3));
             r.into(odd);
         },
         [](EditorWindow &w) { return w.fontColorComboBox()->currentText() == "Red"; }},
        {"no brush reads as Black",
         [](Runs &r) {
             // Starts from Red for the opposite reason: Black is the initial entry, so only a box
             // that was somewhere else shows that the missing brush really selected it.
             QTextCharFormat red;
             red.setForeground(QColor(Qt::red));
             r.into(red);
             r.window.editor()->handleCursorPositionChanged();
             r.into(QTextCharFormat());
         },
         [](EditorWindow &w) { return w.fontColorComboBox()->currentText() == "Black"; }},
        {"left and right flags check AlignLeft",
         [&](Runs &r) {
             // Right alignment first, so that the check on AlignLeft has to be set by the second
             // run and is not just a leftover.
             r.into(QTextCharFormat(), alignment(Qt::AlignRight));
             r.window.editor()->handleCursorPositionChanged();
             // With both flags set, left wins over right.
             r.into(QTextCharFormat(), alignment(Qt::AlignLeft | Qt::AlignRight));
         },
         [](EditorWindow &w) { return w.alignLeftAction()->isChecked(); }},
        {"no alignment of its own checks AlignLeft",
         [&](Runs &r) {
             r.into(QTextCharFormat(), alignment(Qt::AlignRight));
             r.window.editor()->handleCursorPositionChanged();
             // An empty block format carries no alignment property, which Qt reads as left.
             r.into(QTextCharFormat(), QTextBlockFormat());
         },
         [](EditorWindow &w) { return w.alignLeftAction()->isChecked(); }},
        {"centred", [&](Runs &r) { r.into(QTextCharFormat(), alignment(Qt::AlignHCenter)); },
         [](EditorWindow &w) { return w.alignCenterAction()->isChecked(); }},
        {"justified", [&](Runs &r) { r.into(QTextCharFormat(), alignment(Qt::AlignJustify)); },
         [](EditorWindow &w) { return w.alignJustifyAction()->isChecked(); }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A new window per row, so a control left in some state by one row cannot satisfy the
        // next.
        EditorWindow window;
        Runs runs(window);
        row.place(runs);
        // Placing the run has modified the document. The flag is cleared here so that it speaks
        // only for the sync below.
        window.document->setModified(false);
        // The spies are created after the placing, so changes the boxes went through on the way
        // there are not counted.
        QSignalSpy fontChanged(window.fontComboBox(), &QComboBox::currentTextChanged);
        QSignalSpy sizeChanged(window.fontSizeComboBox(), &QComboBox::currentTextChanged);
        QSignalSpy colourChanged(window.fontColorComboBox(), &QComboBox::currentTextChanged);
        const QString html = window.document->toHtml();
        // Called directly, so that the sync runs under the spies with the cursor already in place.
        window.editor()->handleCursorPositionChanged();
        EXPECT_TRUE(row.expected(window));
        // Two checks because either alone can miss something: an edit that sets a format to the
        // value it already has leaves the HTML equal, while the flag still tells of it.
        EXPECT_FALSE(window.document->isModified());
        EXPECT_EQ(window.document->toHtml(), html);
        EXPECT_EQ(fontChanged.size() + sizeChanged.size() + colourChanged.size(), 0);
    }
}

TEST(EditorWindowCursorSync, TableActionsAndListStylesFollowTheCursor)
{
    EditorWindow window;
    QTextCursor cursor(window.document);
    // Six characters in front of the table, which give the cursor a place outside it.
    cursor.insertText(QStringLiteral("before"));
    QTextTable *table = cursor.insertTable(2, 2);
    const std::vector<QAction *> tableActions = {
        window.insertRowsAction(), window.insertColumnsAction(), window.setColumnWidthAction(),
        window.deleteRowsAction(), window.deleteColumnsAction()};
    window.editor()->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    for (QAction *action : tableActions)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    // A new cursor stands at position 0, in "before" and so outside the table. What is appended at
    // the end of the document later does not move it, so it serves as the way out for the rest of
    // the test.
    QTextCursor outside(window.document);
    window.editor()->setTextCursor(outside);
    for (QAction *action : tableActions)
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(window.noTextListAction()->isChecked());
    // A read-only pane's tables are not edited: into a table, the actions stay disabled.
    window.editor()->setReadOnly(true);
    window.editor()->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    for (QAction *action : tableActions)
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    window.editor()->setReadOnly(false);
    // Not the cell used before: QTextEdit announces a cursor change only if the position differs,
    // and the cursor still stands in cell (1, 1). Setting it there again would not bring the
    // actions up to date after the pane became writable.
    window.editor()->setTextCursor(table->cellAt(0, 1).firstCursorPosition());
    for (QAction *action : tableActions)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    window.editor()->setTextCursor(outside);

    const std::pair<QTextListFormat::Style, QAction *> styles[] = {
        {QTextListFormat::ListDisc, window.textListDiscAction()},
        {QTextListFormat::ListCircle, window.textListCircleAction()},
        {QTextListFormat::ListSquare, window.textListSquareAction()},
        {QTextListFormat::ListDecimal, window.textListDecimalAction()},
        {QTextListFormat::ListLowerAlpha, window.textListLowerAlphaAction()},
        {QTextListFormat::ListUpperAlpha, window.textListUpperAlphaAction()},
        {QTextListFormat::ListLowerRoman, window.textListLowerRomanAction()},
        {QTextListFormat::ListUpperRoman, window.textListUpperRomanAction()},
    };
    for (const auto &[style, action] : styles) {
        SCOPED_TRACE(action->text().toStdString());
        QTextCursor end(window.document);
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        // insertList() opens a block of its own and starts a new list with it, so the item has
        // this row's style even though the preceding blocks belong to the previous row's list.
        end.insertList(style);
        end.insertText(QStringLiteral("item"));
        window.editor()->setTextCursor(end);
        EXPECT_TRUE(action->isChecked());
        // Leaving the list between rows has to bring back "No Text List", and it makes each style
        // start from a cursor that is in no list.
        window.editor()->setTextCursor(outside);
        EXPECT_TRUE(window.noTextListAction()->isChecked());
    }
}

TEST(EditorWindowBase, FormatAlignmentEmitsTheFourAlignments)
{
    EditorWindow window;
    QSignalSpy spy(&window, &AbstractTextEditorView::setAlignment);
    const std::pair<QAction *, Qt::Alignment> cases[] = {
        {window.alignLeftAction(), Qt::AlignLeft},
        {window.alignCenterAction(), Qt::AlignHCenter},
        {window.alignRightAction(), Qt::AlignRight},
        {window.alignJustifyAction(), Qt::AlignJustify},
    };
    for (const auto &[action, alignment] : cases) {
        window.formatAlignment(action);
        // Stops here if nothing was emitted, because taking the last element of an empty spy is
        // not allowed.
        ASSERT_FALSE(spy.isEmpty());
        // Takes the one emission out of the spy. Had a call emitted twice, the extra entry would
        // stay behind and fail the isEmpty() check at the end.
        EXPECT_EQ(spy.takeLast().at(0).value<Qt::Alignment>(), alignment);
    }
    // An action that stands for no alignment and a null action are both ignored: no signal, not
    // even a default alignment.
    window.formatAlignment(window.boldAction());
    window.formatAlignment(nullptr);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(EditorWindowBase, ActionsAndToolBarsAreSwitchedTogether)
{
    EditorWindow window;
    // The window must be shown because isVisible() is false for a child of a hidden window,
    // whatever the child's own state.
    window.show();
    window.setActionsEnabled(false);
    // Four actions do not take part in the switching and stay enabled. Closing a window whose
    // editing is switched off has to remain possible.
    const std::vector<QAction *> untouched = {window.increaseIndentAction(),
                                              window.decreaseIndentAction(), window.closeAction(),
                                              window.aboutYVEXAction()};
    for (QAction *action : editingActions(window)) {
        const bool kept = std::find(untouched.begin(), untouched.end(), action) != untouched.end();
        EXPECT_EQ(action->isEnabled(), kept) << action->text().toStdString();
    }
    // Memory buttons and boxes are widgets, not actions of the window, so the loop over the
    // actions does not cover them and they are checked on their own.
    for (int position = 0; position < AbstractTextEditorView::iconMemorySize; ++position)
        EXPECT_FALSE(window.iconMemoryToolButton(position)->isEnabled());
    EXPECT_FALSE(window.fontComboBox()->isEnabled());
    EXPECT_FALSE(window.iconSelectionToolButton()->isEnabled());
    window.setActionsEnabled(true);
    EXPECT_TRUE(window.saveAction()->isEnabled());
    EXPECT_TRUE(window.iconMemoryToolButton(9)->isEnabled());

    QToolBar *standard = window.findChild<QToolBar *>(QStringLiteral("StandardToolBar"));
    // Switching the tool bars back on shows all three, including one that was hidden before they
    // were switched off; the earlier choice is not remembered.
    window.formattingToolBar()->hide(); // the user hid one
    window.setToolBarsEnabled(false);
    for (QToolBar *toolBar : {standard, window.formattingToolBar(), window.iconToolBar()})
        EXPECT_FALSE(toolBar->isVisible());
    window.setToolBarsEnabled(true);
    for (QToolBar *toolBar : {standard, window.formattingToolBar(), window.iconToolBar()}) {
        EXPECT_TRUE(toolBar->isVisible());
        EXPECT_TRUE(toolBar->isEnabled());
    }
}

TEST(EditorWindowBase, CloseAsksOnce)
{
    auto *window = new EditorWindow;
    // Tells whether the window outlived the close. The raw pointer could not show that, and it is
    // used below only after this check.
    QPointer<EditorWindow> alive(window);
    window->show();
    window->askOnClose = true;
    testsupport::ModalAnswerer answerer;
    // Queued before the trigger, which returns only when the message box has been answered.
    answerer.answerMessageBox(QMessageBox::Cancel);
    window->closeAction()->trigger();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(window->questions, 1);
    // The cancelled close leaves the window both alive and on screen.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(answerer.unexpected().empty());
    // The cancelled close has not destroyed the window, and it has no parent to do so.
    delete window;
}

// Every connection of the template, one row each: what the user does, and what the editor must
// have done.
TEST(EditorWindowTemplate, EachConnectionReachesTheEditor)
{
    struct Case
    {
        const char *name;
        // Does what the user would do, on a window with "Alpha bravo" and the cursor at position
        // 2; effect then judges the editor or a control.
        std::function<void(EditorWindow &)> trigger;
        std::function<bool(EditorWindow &)> effect;
    };
    const auto called = [](const char *call) {
        return [call](EditorWindow &w) {
            // The whole list is compared, so the command must have been reached exactly once and
            // no other recorded command with it.
            return w.editor()->calls == std::vector<std::string>{call};
        };
    };
    const auto listStyle = [](EditorWindow &w) {
        const QTextList *list = w.editor()->textCursor().currentList();
        // Without a list at the cursor the result is the undefined style, which none of the rows
        // expects, so a missing list fails instead of crashing.
        return list != nullptr ? list->format().style() : QTextListFormat::ListStyleUndefined;
    };
    const auto charAt = [](EditorWindow &w) {
        QTextCursor probe(w.document);
        // At position 2 the format is that of the "l" in "Alpha". The character actions are
        // triggered with no selection, so a change here shows that they format the word around the
        // cursor.
        probe.setPosition(2);
        return probe.charFormat();
    };
    const auto cellCount = [](EditorWindow &w) {
        const QTextTable *table = w.editor()->textCursor().currentTable();
        // Packs both dimensions in one number: four rows and three columns give 43, three rows and
        // four columns 34. A cursor outside a table gives 0.
        return table != nullptr ? table->rows() * 10 + table->columns() : 0;
    };
    const auto inTable = [](EditorWindow &w) {
        QTextTable *table = w.editor()->textCursor().insertTable(3, 3);
        // The middle cell of a 3 by 3 table. Moving the cursor there is also what enables the
        // table actions; without it trigger() would do nothing, as a disabled action ignores it.
        w.editor()->setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    };
    // The names are numbered up to 42 with two gaps, 11 to 18 and 28 to 35. The loops further down
    // add eight rows for each gap.
    std::vector<Case> cases = {
        {"1 setAlignment", [](EditorWindow &w) { emit w.setAlignment(Qt::AlignRight); },
         [](EditorWindow &w) { return w.editor()->alignment() == Qt::AlignRight; }},
        {"2 insertIcon",
         [](EditorWindow &w) { emit w.insertIcon(QStringLiteral(":/icon.svg")); },
         [](EditorWindow &w) { return w.editor()->toHtml().contains(":/icon.svg"); }},
        {"3 Undo",
         [](EditorWindow &w) {
             w.editor()->textCursor().insertText(QStringLiteral("typed"));
             // The typed text lands inside the word, "Altypedpha bravo", and is the only step on
             // the undo stack, so one undo must give back the original text.
             w.undoAction()->trigger();
         },
         [](EditorWindow &w) { return w.editor()->toPlainText() == "Alpha bravo"; }},
        {"4 Redo",
         [](EditorWindow &w) {
             w.editor()->textCursor().insertText(QStringLiteral("typed"));
             // Undone directly on the editor, so only the redo depends on the action under test.
             w.editor()->undo();
             w.redoAction()->trigger();
         },
         [](EditorWindow &w) { return w.editor()->toPlainText().contains("typed"); }},
        {"5 SelectAll", [](EditorWindow &w) { w.selectAllAction()->trigger(); },
         [](EditorWindow &w) { return w.editor()->textCursor().selectedText() == "Alpha bravo"; }},
        {"6 Find", [](EditorWindow &w) { w.findAction()->trigger(); }, called("findText")},
        {"7 Replace", [](EditorWindow &w) { w.replaceAction()->trigger(); },
         called("replaceText")},
        {"8 InsertHorizontalRuler",
         [](EditorWindow &w) { w.insertHorizontalRulerAction()->trigger(); },
         [](EditorWindow &w) { return w.editor()->toHtml().contains("<hr"); }},
        {"9 InsertPicture", [](EditorWindow &w) { w.insertPictureAction()->trigger(); },
         called("insertPicture")},
        {"10 InsertTable", [](EditorWindow &w) { w.insertTableAction()->trigger(); },
         called("insertTable")},
        {"19 Bold", [](EditorWindow &w) { w.boldAction()->trigger(); },
         [=](EditorWindow &w) { return charAt(w).fontWeight() == QFont::Bold; }},
        {"20 Italic", [](EditorWindow &w) { w.italicAction()->trigger(); },
         [=](EditorWindow &w) { return charAt(w).fontItalic(); }},
        {"21 Underline", [](EditorWindow &w) { w.underlineAction()->trigger(); },
         [=](EditorWindow &w) { return charAt(w).fontUnderline(); }},
        {"22 font box",
         [](EditorWindow &w) { emit w.fontComboBox()->textActivated(QStringLiteral("Courier")); },
         [=](EditorWindow &w) {
             // The family list is compared as a whole, so the chosen family must replace what was
             // there and not be added to it. The row emits textActivated itself, the signal a
             // combo box sends for a user's choice but not for a change made by code.
             return charAt(w).fontFamilies().toStringList() == QStringList{"Courier"};
         }},
        {"23 size box",
         [](EditorWindow &w) { emit w.fontSizeComboBox()->textActivated(QStringLiteral("18")); },
         [=](EditorWindow &w) { return charAt(w).fontPointSize() == 18.0; }},
        {"24 colour box",
         [](EditorWindow &w) { emit w.fontColorComboBox()->textActivated(QStringLiteral("Red")); },
         [=](EditorWindow &w) { return charAt(w).foreground().color() == QColor(Qt::red); }},
        {"25 IncreaseIndent", [](EditorWindow &w) { w.increaseIndentAction()->trigger(); },
         [](EditorWindow &w) { return w.editor()->textCursor().blockFormat().indent() == 1; }},
        {"26 DecreaseIndent",
         [](EditorWindow &w) {
             // Two steps in, then one out, must leave 1. A trigger that did nothing would leave 2,
             // and one that reset the indent would leave 0.
             w.editor()->formatIncreaseIndent();
             w.editor()->formatIncreaseIndent();
             w.decreaseIndentAction()->trigger();
         },
         [](EditorWindow &w) { return w.editor()->textCursor().blockFormat().indent() == 1; }},
        {"27 NoTextList",
         [](EditorWindow &w) {
             w.editor()->formatTextList(QTextListFormat::ListDisc);
             w.noTextListAction()->trigger();
         },
         [](EditorWindow &w) { return w.editor()->textCursor().currentList() == nullptr; }},
        {"36 InsertRows", [=](EditorWindow &w) { inTable(w); w.insertRowsAction()->trigger(); },
         [=](EditorWindow &w) { return cellCount(w) == 43; }},
        {"37 InsertColumns",
         [=](EditorWindow &w) { inTable(w); w.insertColumnsAction()->trigger(); },
         [=](EditorWindow &w) { return cellCount(w) == 34; }},
        {"38 DeleteRows", [=](EditorWindow &w) { inTable(w); w.deleteRowsAction()->trigger(); },
         [=](EditorWindow &w) {
             // The table is found through the root frame instead of the cursor, so the check does
             // not depend on where the cursor stands once its row is gone.
             const auto *table = w.document->rootFrame()->childFrames().size() == 1
                                     ? qobject_cast<QTextTable *>(w.document->rootFrame()->childFrames()[0])
                                     : nullptr;
             return table != nullptr && table->rows() == 2;
         }},
        {"39 DeleteColumns",
         [=](EditorWindow &w) { inTable(w); w.deleteColumnsAction()->trigger(); },
         [=](EditorWindow &w) {
             const auto *table = !w.document->rootFrame()->childFrames().isEmpty()
                                     ? qobject_cast<QTextTable *>(w.document->rootFrame()->childFrames()[0])
                                     : nullptr;
             return table != nullptr && table->columns() == 2;
         }},
        {"40 SetColumnWidth",
         [=](EditorWindow &w) { inTable(w); w.setColumnWidthAction()->trigger(); },
         called("setColumnWidth")},
        {"41 the editor's cursor",
         [](EditorWindow &w) {
             QTextCursor cursor(w.document);
             cursor.setPosition(0);
             cursor.setPosition(5, QTextCursor::KeepAnchor);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursor.mergeCharFormat(bold);
             // The text was made bold through a separate cursor and the action is unchecked by
             // hand, so only the sync that follows the move can check it again.
             w.boldAction()->setChecked(false);
             // Position 3 also drops the selection. It has to differ from 2, where the editor's
             // cursor already is, or no change of position would be announced.
             cursor.setPosition(3);
             w.editor()->setTextCursor(cursor);
         },
         [](EditorWindow &w) { return w.boldAction()->isChecked(); }},
        {"42 CheckSpelling", [](EditorWindow &w) { w.checkSpellingAction()->trigger(); },
         called("checkSpelling")},
    };
    // Pointers to the accessors, not to actions, because the rows are written before their windows
    // exist. Each row applies its accessor to its own window.
    const std::vector<std::pair<QAction *(AbstractTextEditorView::*)() const, QTextListFormat::Style>>
        inserts = {{&AbstractTextEditorView::insertTextListCircleAction, QTextListFormat::ListCircle},
                   {&AbstractTextEditorView::insertTextListDiscAction, QTextListFormat::ListDisc},
                   {&AbstractTextEditorView::insertTextListSquareAction, QTextListFormat::ListSquare},
                   {&AbstractTextEditorView::insertTextListDecimalAction, QTextListFormat::ListDecimal},
                   {&AbstractTextEditorView::insertTextListUpperAlphaAction, QTextListFormat::ListUpperAlpha},
                   {&AbstractTextEditorView::insertTextListLowerAlphaAction, QTextListFormat::ListLowerAlpha},
                   {&AbstractTextEditorView::insertTextListUpperRomanAction, QTextListFormat::ListUpperRoman},
                   {&AbstractTextEditorView::insertTextListLowerRomanAction, QTextListFormat::ListLowerRoman}};
    // The names from the structured binding are copied into the lambdas by initialisers. The
    // lambdas run after this loop, and a plain capture of a structured binding is not accepted
    // before C++20.
    for (const auto &[action, style] : inserts)
        cases.push_back({"insert list", [action = action](EditorWindow &w) { (w.*action)()->trigger(); },
                         [=, style = style](EditorWindow &w) {
                             // Inserting starts the list in a paragraph of its own, so the
                             // one-line text ends up with two blocks.
                             return listStyle(w) == style && w.document->blockCount() == 2;
                         }});
    const std::vector<std::pair<QAction *(AbstractTextEditorView::*)() const, QTextListFormat::Style>>
        formats = {{&AbstractTextEditorView::textListCircleAction, QTextListFormat::ListCircle},
                   {&AbstractTextEditorView::textListDiscAction, QTextListFormat::ListDisc},
                   {&AbstractTextEditorView::textListSquareAction, QTextListFormat::ListSquare},
                   {&AbstractTextEditorView::textListDecimalAction, QTextListFormat::ListDecimal},
                   {&AbstractTextEditorView::textListUpperAlphaAction, QTextListFormat::ListUpperAlpha},
                   {&AbstractTextEditorView::textListLowerAlphaAction, QTextListFormat::ListLowerAlpha},
                   {&AbstractTextEditorView::textListUpperRomanAction, QTextListFormat::ListUpperRoman},
                   {&AbstractTextEditorView::textListLowerRomanAction, QTextListFormat::ListLowerRoman}};
    for (const auto &[action, style] : formats)
        cases.push_back({"format list", [action = action](EditorWindow &w) { (w.*action)()->trigger(); },
                         [=, style = style](EditorWindow &w) {
                             // Formatting turns the present paragraph into a list item and adds
                             // none. The block count is what tells this action from the insert
                             // action with the same text and style.
                             return listStyle(w) == style && w.document->blockCount() == 1;
                         }});
    // 26 rows written out and two times eight from the loops. The count catches a row lost from
    // one of the tables, which would otherwise go unnoticed.
    EXPECT_EQ(cases.size(), 42u);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        // Also clears the undo history, so the Undo row cannot step back beyond this text.
        window.editor()->setPlainText(QStringLiteral("Alpha bravo"));
        QTextCursor cursor(window.document);
        cursor.setPosition(2);
        window.editor()->setTextCursor(cursor);
        row.trigger(window);
        // On failure the document's HTML is printed, since the row's name says what was tried but
        // not what came of it.
        EXPECT_TRUE(row.effect(window)) << window.editor()->toHtml().toStdString();
    }
}

// The boxes follow the cursor without acting: moving through differently formatted runs and a
// mixed selection changes nothing; a user's choice in a box formats the word or selection.
TEST(EditorWindowTemplate, TheBoxesActOnlyOnAUsersChoice)
{
    EditorWindow window;
    QTextCursor cursor(window.document);
    QTextCharFormat thirteen;
    // A size the box does not offer. If the sync wrote the box's state back, this run would be the
    // first to lose its format.
    thirteen.setFontPointSize(13);
    QTextCharFormat verdana;
    verdana.setFontFamilies(QStringList{QStringLiteral("Verdana")});
    QTextCharFormat coloured;
    // Qt::darkRed is (128, 0, 0), whereas the name "Dark Red" stands for (139, 0, 0), so this
    // colour matches no entry of the colour box either.
    coloured.setForeground(QColor(Qt::darkRed));
    cursor.insertText(QStringLiteral("thirteen "), thirteen);
    cursor.insertText(QStringLiteral("verdana "), verdana);
    cursor.insertText(QStringLiteral("coloured "), coloured);
    cursor.insertText(QStringLiteral("plain"));
    window.document->setModified(false);
    const QString html = window.document->toHtml();
    // The runs are 9, 8, 9 and 5 characters long, 31 together, so positions 0 to 30 enter each of
    // them and cross each border between two formats.
    for (int position = 0; position <= 30; ++position) {
        QTextCursor at(window.document);
        at.setPosition(position);
        window.editor()->setTextCursor(at);
    }
    QTextCursor mixed(window.document);
    // Reaches from the 13 point run across the whole Verdana run (9 to 17) into the coloured one,
    // so the selection has no single font, size or colour.
    mixed.setPosition(3);
    mixed.setPosition(20, QTextCursor::KeepAnchor);
    window.editor()->setTextCursor(mixed);
    EXPECT_EQ(window.document->toHtml(), html);
    EXPECT_FALSE(window.document->isModified());

    // A user's choice in the size box formats the selection.
    window.fontSizeComboBox()->setFocus();
    const int eighteen = window.fontSizeComboBox()->findText(QStringLiteral("18"));
    // One entry above 18, set by code, which does not count as a user's choice. The Down key then
    // makes the step to 18 as a user would, and that is what formats.
    window.fontSizeComboBox()->setCurrentIndex(eighteen - 1);
    QTest::keyClick(window.fontSizeComboBox(), Qt::Key_Down);
    QTextCursor probe(window.document);
    // Position 10 lies in the Verdana run, inside the selection from 3 to 20 but away from the
    // cursor's own ends.
    probe.setPosition(10);
    EXPECT_EQ(probe.charFormat().fontPointSize(), 18.0);
    EXPECT_TRUE(window.document->isModified());
}

TEST(EditorWindowIconToolBar, GroupsOfferTheirSizes)
{
    EditorWindow window;
    QComboBox *groups = window.iconGroupComboBox();
    QComboBox *sizes = window.iconSizeComboBox();
    const auto sizeTexts = [&] {
        QStringList texts;
        for (int item = 0; item < sizes->count(); ++item)
            texts << sizes->itemText(item);
        return texts;
    };
    EXPECT_EQ(groups->count(), 16);
    EXPECT_EQ(groups->currentText(), QStringLiteral("Action"));
    EXPECT_EQ(sizeTexts(), (QStringList{"18px", "24px", "48px"}));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("24px"));
    ASSERT_NE(window.iconSelectionToolButton()->menu(), nullptr);
    ASSERT_FALSE(window.iconSelectionToolButton()->menu()->actions().isEmpty());
    ASSERT_NE(window.iconSelectionToolButton()->defaultAction(), nullptr);
    // The button starts out showing the first icon of its menu. An icon action's data is its
    // resource path, which identifies it here and in the tests below.
    EXPECT_EQ(window.iconSelectionToolButton()->defaultAction()->data().toString(),
              window.iconSelectionToolButton()->menu()->actions().first()->data().toString());
    EXPECT_TRUE(window.iconSelectionToolButton()->menu()->actions().first()->data().toString().startsWith(
        ":/content/icons/default/action/svg/production/24px/"));

    // A size other than 24px, then a new group: the group starts at 24px again.
    sizes->setFocus();
    // The Action group has no 36px, so one step down from 24px leads straight to 48px.
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("48px"));
    ASSERT_NE(window.iconSelectionToolButton()->defaultAction(), nullptr);
    EXPECT_TRUE(window.iconSelectionToolButton()->defaultAction()->data().toString().contains("/48px/"));

    groups->setFocus();
    QTest::keyClick(groups, Qt::Key_Down); // Alert
    EXPECT_EQ(groups->currentText(), QStringLiteral("Alert"));
    EXPECT_EQ(sizeTexts(), (QStringList{"18px", "24px", "36px", "48px"}));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("24px"));
    ASSERT_NE(window.iconSelectionToolButton()->defaultAction(), nullptr);
    EXPECT_TRUE(window.iconSelectionToolButton()->defaultAction()->data().toString().startsWith(
        ":/content/icons/default/alert/svg/production/24px/"));
    // From Alert, the second entry, ten steps lead to the twelfth, Navigation, with a group change
    // at each step.
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(groups->currentText(), QStringLiteral("Navigation"));
    EXPECT_EQ(sizeTexts(), (QStringList{"18px", "24px", "36px", "48px"}));
    QTest::keyClick(groups, Qt::Key_End);
    EXPECT_EQ(groups->currentText(), QStringLiteral("Toggle"));
    EXPECT_EQ(sizeTexts(), (QStringList{"24px", "48px"}));
    // Toggle has no 18px, so 24px is its first entry and not its second as in the groups above.
    // The starting size therefore has to be found by its text, not by a fixed index.
    EXPECT_EQ(sizes->currentText(), QStringLiteral("24px"));
}

// A group, then one of its sizes, each chosen from its box with the keyboard: every icon of the
// menu, and the one the button shows, come from that group's folder at that size.
TEST(EditorWindowIconToolBar, TheMenuListsTheChosenGroupAtTheChosenSize)
{
    // No row uses 24px: each group starts there, so such a row would pass even if choosing a size
    // had no effect. The folders end in a slash, so a prefix match covers the complete size name.
    const struct
    {
        const char *group;
        const char *size;
        const char *folder;
    } rows[] = {
        {"Action", "48px", ":/content/icons/default/action/svg/production/48px/"},
        {"Action", "18px", ":/content/icons/default/action/svg/production/18px/"},
        {"Alert", "36px", ":/content/icons/default/alert/svg/production/36px/"},
        {"Communication", "48px", ":/content/icons/default/communication/svg/production/48px/"},
        {"Device", "18px", ":/content/icons/default/device/svg/production/18px/"},
        {"Navigation", "36px", ":/content/icons/default/navigation/svg/production/36px/"},
        {"Toggle", "48px", ":/content/icons/default/toggle/svg/production/48px/"},
    };
    // Steps down from the box's first entry until it shows the text; whether it came to it.
    const auto choose = [](QComboBox *box, const QString &text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        // Limited by the number of entries, so a text the box does not offer ends the loop and
        // returns false instead of pressing Down forever.
        for (int step = 0; step < box->count() && box->currentText() != text; ++step)
            QTest::keyClick(box, Qt::Key_Down);
        return box->currentText() == text;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.group) + " at " + row.size);
        EditorWindow window;
        // The group has to come first. Changing it puts the size back to 24px, so a size chosen
        // earlier would be lost.
        ASSERT_TRUE(choose(window.iconGroupComboBox(), QString::fromLatin1(row.group)));
        ASSERT_TRUE(choose(window.iconSizeComboBox(), QString::fromLatin1(row.size)));
        QToolButton *selection = window.iconSelectionToolButton();
        ASSERT_NE(selection->menu(), nullptr);
        const QList<QAction *> icons = selection->menu()->actions();
        ASSERT_FALSE(icons.isEmpty());
        // Misplaced paths are collected instead of failing one by one, so a wrong folder gives a
        // single message with the count and an example.
        QStringList elsewhere;
        for (const QAction *icon : icons)
            if (!icon->data().toString().startsWith(QLatin1String(row.folder)))
                elsewhere << icon->data().toString();
        EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.size() << " of " << icons.size()
                                         << " icons from elsewhere, the first "
                                         << elsewhere.value(0).toStdString();
        ASSERT_NE(selection->defaultAction(), nullptr);
        EXPECT_TRUE(selection->defaultAction()->data().toString().startsWith(QLatin1String(row.folder)))
            << selection->defaultAction()->data().toString().toStdString();
    }
}

TEST(EditorWindowIconToolBar, LabelsChoicesAndClicks)
{
    EditorWindow window;
    QToolButton *selection = window.iconSelectionToolButton();
    ASSERT_NE(selection->menu(), nullptr);
    const QList<QAction *> icons = selection->menu()->actions();
    QStringList labels;
    for (const QAction *action : icons)
        labels << action->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("alarm add")));

    // The device group at 24px has the files drawn 26 wide.
    window.iconGroupChanged(5);
    QStringList deviceLabels;
    for (const QAction *action : selection->menu()->actions())
        deviceLabels << action->text();
    EXPECT_TRUE(deviceLabels.contains(QStringLiteral("signal wifi statusbar 4 bar 26")));
    window.iconGroupChanged(0);

    QSignalSpy inserted(&window, &AbstractTextEditorView::insertIcon);
    ASSERT_GE(selection->menu()->actions().size(), 4);
    // Read from the menu again: the group was changed twice since icons was taken, so those
    // pointers are not relied on any more.
    QAction *chosen = selection->menu()->actions().at(3);
    // The signal a tool button sends when an entry of its menu is picked. It must only change what
    // the button shows.
    emit selection->triggered(chosen); // a menu choice: shown, not inserted
    EXPECT_EQ(selection->defaultAction(), chosen);
    EXPECT_TRUE(inserted.isEmpty());
    // Another group gives the button another default action, which must not be taken for a click.
    window.iconGroupChanged(1); // and a group change afterwards inserts nothing either
    EXPECT_TRUE(inserted.isEmpty());
    for (int position = 0; position < AbstractTextEditorView::iconMemorySize; ++position)
        EXPECT_EQ(window.iconMemoryToolButton(position)->defaultAction(), nullptr);

    ASSERT_NE(selection->defaultAction(), nullptr);
    // Taken after the group change and before the click, so it names the icon that the button
    // shows at that moment.
    const QString path = selection->defaultAction()->data().toString();
    selection->click();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.takeFirst().at(0).toString(), path);
    // The icon lands in the text as an image named by its path, and loads.
    QTextCursor probe(window.document);
    // An image takes up one character in the text. The document was empty, so the icon lies
    // between positions 0 and 1 and its format is read at 1.
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().toImageFormat().name(), path);
    EXPECT_FALSE(window.document->resource(QTextDocument::ImageResource, QUrl(path)).isNull());
}

TEST(EditorWindowIconToolBar, TheMemoryKeepsTheLastTenDistinctIcons)
{
    EditorWindow window;
    QToolButton *selection = window.iconSelectionToolButton();
    ASSERT_NE(selection->menu(), nullptr);
    const QList<QAction *> icons = selection->menu()->actions();
    // Icons 0 to 11 are used below: ten to fill the memory and two more to push out the oldest.
    ASSERT_GE(icons.size(), 12);
    const auto insert = [&](int icon) {
        // Puts an icon on the button without the menu and then clicks it, since only the click
        // inserts an icon and remembers it.
        selection->setDefaultAction(icons.at(icon));
        selection->click();
    };
    const auto remembered = [&] {
        std::vector<QString> paths;
        for (int position = 0; position < AbstractTextEditorView::iconMemorySize; ++position) {
            const QAction *action = window.iconMemoryToolButton(position)->defaultAction();
            // A button that has no icon yet yields an empty string, so the complete memory can be
            // compared at once, with its gaps.
            paths.push_back(action != nullptr ? action->data().toString() : QString());
        }
        return paths;
    };
    const auto pathOf = [&](int icon) { return icons.at(icon)->data().toString(); };

    // An empty memory button does nothing.
    QSignalSpy inserted(&window, &AbstractTextEditorView::insertIcon);
    window.iconMemoryToolButton(0)->click();
    // The slot itself also has to accept a null action and emit nothing.
    window.iconMemoryToolButtonTriggered(nullptr);
    EXPECT_TRUE(inserted.isEmpty());

    insert(0);
    insert(0); // the same icon twice is kept once
    // Ten empty strings, one per button. After two inserts of the same icon only the first is
    // filled, so the repeat did not move on to the next position.
    std::vector<QString> expected(10);
    expected[0] = pathOf(0);
    EXPECT_EQ(remembered(), expected);
    for (int icon = 1; icon <= 9; ++icon)
        insert(icon);
    for (int icon = 0; icon <= 9; ++icon)
        expected[icon] = pathOf(icon);
    EXPECT_EQ(remembered(), expected);
    // The memory is filled in a circle: after position 9 comes 0 again. The other icons keep their
    // places, they are not shifted along.
    insert(10); // the eleventh replaces the first
    insert(11); // the twelfth the second
    expected[0] = pathOf(10);
    expected[1] = pathOf(11);
    EXPECT_EQ(remembered(), expected);
    // Icon 0 was pushed out by icon 10, so it counts as new. It goes to position 2, after the two
    // latest ones, and takes the place of icon 2.
    insert(0); // a replaced icon returns at the next position
    expected[2] = pathOf(0);
    EXPECT_EQ(remembered(), expected);

    const QString toolTip = window.iconMemoryToolButton(2)->toolTip();
    // The tool tip is the file's name without folder and suffix, with its underscores turned into
    // spaces.
    EXPECT_EQ(toolTip, QFileInfo(pathOf(0)).completeBaseName().replace('_', ' '));
    EXPECT_FALSE(toolTip.contains('_'));

    inserted.clear();
    window.iconMemoryToolButton(1)->click();
    ASSERT_EQ(inserted.size(), 1);
    // Position 1 holds icon 11 since the twelfth insert, so the button must insert that one and
    // not icon 1, which was there first.
    EXPECT_EQ(inserted.at(0).at(0).toString(), pathOf(11));
}

// A window closed under its own find or replace dialog (its session ran out: its deferred delete
// runs inside the dialog's loop) after the dialog moved the pane's cursor. The dialog goes with the
// window and writes nothing back into it: no cursor is put back into a pane that is being
// destroyed, so nothing reaches the pane's or the window's slots once they are gone.
TEST(EditorWindowTeardown, AWindowGoneUnderItsSearchDialogIsWrittenToNoMore)
{
    for (const testsupport::PaneSearch &search : testsupport::paneSearches) {
        SCOPED_TRACE(search.name);
        // On the heap because it is destroyed while its dialog is open. DocumentEditor is used
        // here because RecordingEditor's search commands would open no dialog.
        auto *window = new TextEditorView<DocumentEditor>;
        const QPointer<QWidget> alive(window);
        // The document belongs to the window and is destroyed with it, so pane and document go in
        // the same teardown that is being watched.
        window->editor()->setDocument(new TextDocument(window));
        window->setCentralWidget(window->editor());
        window->editor()->setPlainText(QStringLiteral("one two one"));
        window->show();

        // What the pane sends once its window is going.
        QObject watcher;
        bool going = false;
        int sentWhileGoing = 0;
        // Counts only after going is set. The cursor changes made by the search itself are
        // expected and are left out.
        QObject::connect(window->editor(), &QTextEdit::cursorPositionChanged, &watcher,
                         [&going, &sentWhileGoing] { sentWhileGoing += going ? 1 : 0; });

        testsupport::ModalAnswerer answerer;
        answerer.answer(
            [&](QWidget *dialog) {
                search.run(*dialog, QStringLiteral("one"));
                // A selected match shows that the search did move the cursor. Without that the
                // dialog would have nothing to put back, and the test would prove nothing.
                EXPECT_TRUE(window->editor()->textCursor().hasSelection());
                going = true;
                // Destroys the window from within the dialog's event loop, while the command that
                // opened the dialog is still running. Deleting through the guarded pointer does
                // nothing if the window is already gone.
                delete alive.data();
            },
            QStringLiteral("the search dialog"));
        (window->*search.command)()->trigger();
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(sentWhileGoing, 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The queued answer was used, so the dialog did open and the checks above are about a
        // window that went away beneath it.
        EXPECT_EQ(answerer.pending(), 0u);
        EXPECT_TRUE(answerer.unexpected().empty());
    }
}

} // namespace
