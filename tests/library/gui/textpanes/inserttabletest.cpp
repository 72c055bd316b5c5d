// Tables in the text editor: the insert-table dialog with its width lines and their editor, the
// table it inserts, and the column-width command, also on a table that came without widths.

#include <functional>
#include <ostream>
#include <vector>

#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextTable>

#include "library/gui/textpanes/columnwidthdelegate.h"
#include "library/gui/textpanes/inserttabledialog.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/modalanswerer.h"

using testsupport::ModalAnswerer;

// A width as a failure names it: "fixed 250", "variable 0".
void PrintTo(const QTextLength &length, std::ostream *out)
{
    // Indexed by QTextLength::Type, whose values run variable 0, fixed 1, percentage 2. The
    // function stands outside the unnamed namespace because GoogleTest finds PrintTo through the
    // namespace of its argument, and QTextLength is in the global one.
    const char *kinds[] = {"variable", "fixed", "percentage"};
    *out << kinds[length.type()] << ' ' << length.rawValue();
}

namespace {

// An environment has to be registered before the tests are run, which initialising a
// namespace-scope constant ensures. GoogleTest owns and deletes the object, so the pointer is not
// to be deleted here.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

QStringList widthLines(const InsertTableDialog &dialog)
{
    // Row n of the list stands for column n. A list item keeps one value for its edit and display
    // roles, so a width stored as the number 250 under Qt::EditRole is read here as "250".
    QStringList lines;
    for (int row = 0; row < dialog.columnWidthsListWidget()->count(); ++row)
        lines << dialog.columnWidthsListWidget()->item(row)->text();
    return lines;
}

// Inserts a table through the editor's command, the dialog set by the given step and accepted.
QTextTable *insertThroughTheDialog(editortest::EditorWindow &pane,
                                   const std::function<void(InsertTableDialog &)> &set)
{
    // The answer is set up before the command is called, because the dialog opens and closes
    // within that call and the table is looked for right after it.
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<InsertTableDialog *>(modal);
        // A failed assertion leaves only this lambda, not the test, so the callers check the
        // returned table for null themselves.
        ASSERT_NE(dialog, nullptr);
        set(*dialog);
        dialog->accept();
    });
    pane.editor->insertTable();
    QTextCursor cursor(pane.document);
    // In a document that was empty, position 0 is the paragraph in front of the table and position
    // 1 is the start of its first cell. Without a table there, currentTable() returns null. The
    // table belongs to the document, so the pointer is good only while the pane lives.
    cursor.setPosition(1);
    return cursor.currentTable();
}

TEST(InsertTableDialog, OkAtOnceInsertsOneFixedCellLeftAligned)
{
    editortest::EditorWindow pane;
    // This step only looks and sets nothing, so the values checked below are the dialog's
    // defaults.
    QTextTable *table = insertThroughTheDialog(pane, [](InsertTableDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Table"));
        EXPECT_EQ(dialog.alignmentComboBox()->count(), 4);
        EXPECT_EQ(dialog.alignmentComboBox()->itemText(2), QStringLiteral("Centered"));
    });
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 1);
    const QTextTableFormat format = table->format();
    EXPECT_EQ(format.alignment(), Qt::AlignLeft);
    EXPECT_EQ(format.cellPadding(), 1.0);
    EXPECT_EQ(format.cellSpacing(), 1.0);
    ASSERT_EQ(format.columnWidthConstraints().size(), 1);
    // The single width is the "100" that the dialog's only width line starts with, taken as a
    // fixed length.
    EXPECT_EQ(format.columnWidthConstraints()[0], QTextLength(QTextLength::FixedLength, 100));

    // Cancelled: nothing.
    editortest::EditorWindow untouched;
    ModalAnswerer answerer;
    answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    untouched.editor->insertTable();
    // A document holding even a table of one empty cell would not count as empty.
    EXPECT_TRUE(untouched.document->isEmpty());
}

// The table takes every value of the dialog: each box its own property, each typed width its
// own column.
TEST(InsertTableDialog, TheTableTakesWhatTheDialogShows)
{
    // The combo box row and the alignment it must give; row 2 is the one labelled "Centered" in
    // the test above.
    const std::pair<int, Qt::Alignment> cases[] = {
        {0, Qt::AlignLeft}, {1, Qt::AlignRight}, {2, Qt::AlignHCenter}, {3, Qt::AlignJustify}};
    for (const auto &[index, alignment] : cases) {
        SCOPED_TRACE(index);
        editortest::EditorWindow pane;
        // The binding is copied into a capture of its own, since C++17 does not let a lambda
        // capture a structured binding directly.
        QTextTable *table = insertThroughTheDialog(pane, [index = index](InsertTableDialog &d) {
            d.alignmentComboBox()->setCurrentIndex(index);
            d.rowsSpinBox()->setValue(2);
            // The columns come before the widths: the list has one line per column, so item(1) and
            // item(2) exist only after this. The numbers 2, 3, 4 and 7 all differ, so two boxes
            // mixed up would show.
            d.columnsSpinBox()->setValue(3);
            d.cellPaddingSpinBox()->setValue(4);
            d.cellSpacingSpinBox()->setValue(7);
            // As the width editor stores a typed width.
            const int typed[] = {120, 250, 60};
            for (int column = 0; column < 3; ++column) {
                ASSERT_NE(d.columnWidthsListWidget()->item(column), nullptr) << column;
                d.columnWidthsListWidget()->item(column)->setData(Qt::EditRole, typed[column]);
            }
        });
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->format().alignment(), alignment);
        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(table->columns(), 3);
        EXPECT_EQ(table->format().cellPadding(), 4.0);
        EXPECT_EQ(table->format().cellSpacing(), 7.0);
        // The whole list is compared, so a missing entry, an extra one or two widths in the wrong
        // order fail as well.
        EXPECT_EQ(table->format().columnWidthConstraints(),
                  (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 120),
                                      QTextLength(QTextLength::FixedLength, 250),
                                      QTextLength(QTextLength::FixedLength, 60)}));
    }
}

TEST(InsertTableDialog, WidthLinesFollowTheColumnsAndKeepTheirEdits)
{
    InsertTableDialog dialog;
    EXPECT_EQ(widthLines(dialog), QStringList{QStringLiteral("100")});
    dialog.columnsSpinBox()->setValue(3);
    EXPECT_EQ(widthLines(dialog), (QStringList{"100", "100", "100"}));
    ASSERT_NE(dialog.columnWidthsListWidget()->item(1), nullptr);
    dialog.columnWidthsListWidget()->item(1)->setData(Qt::EditRole, 250);
    // Going from three columns to two drops only the last line, so "100, 250, 100" becomes "100,
    // 250"; going back to three adds a new line at 100. The edited line is never the one dropped.
    dialog.columnsSpinBox()->setValue(2);
    dialog.columnsSpinBox()->setValue(3);
    EXPECT_EQ(widthLines(dialog), (QStringList{"100", "250", "100"}));
    ASSERT_NE(dialog.columnWidthsListWidget()->item(2), nullptr);
    // An item view opens an editor on a user's edit only for items with this flag.
    EXPECT_TRUE(dialog.columnWidthsListWidget()->item(2)->flags() & Qt::ItemIsEditable);

    struct Bounds
    {
        const QSpinBox *box;
        int minimum;
        int maximum;
        int value;
    };
    // The columns box stands at 3 from the steps above; the other three boxes were not touched and
    // show their starting values.
    const Bounds bounds[] = {{dialog.rowsSpinBox(), 1, 99, 1},
                             {dialog.columnsSpinBox(), 1, 99, 3},
                             {dialog.cellPaddingSpinBox(), 0, 99, 1},
                             {dialog.cellSpacingSpinBox(), 0, 99, 1}};
    for (const Bounds &row : bounds) {
        EXPECT_EQ(row.box->minimum(), row.minimum);
        EXPECT_EQ(row.box->maximum(), row.maximum);
        EXPECT_EQ(row.box->value(), row.value);
    }
}

TEST(ColumnWidthDelegate, EditsAWidthFrom20To1000)
{
    InsertTableDialog dialog;
    QListWidget *list = dialog.columnWidthsListWidget();
    // The delegate is taken from the dialog's own list, so this also checks that the dialog
    // installed it.
    auto *delegate = qobject_cast<ColumnWidthDelegate *>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex index = list->model()->index(0, 0);
    // The caller owns the editor a delegate creates. Declared after the dialog, it is destroyed
    // first and so leaves its parent's children before the parent would delete them.
    std::unique_ptr<QWidget> editor(delegate->createEditor(list, QStyleOptionViewItem(), index));
    auto *spinBox = qobject_cast<QSpinBox *>(editor.get());
    ASSERT_NE(spinBox, nullptr);
    EXPECT_EQ(spinBox->minimum(), 20);
    EXPECT_EQ(spinBox->maximum(), 1000);
    // Fills the box from the list, whose one line still says 100.
    delegate->setEditorData(spinBox, index);
    EXPECT_EQ(spinBox->value(), 100);
    spinBox->setValue(5000); // held at the maximum
    delegate->setModelData(spinBox, list->model(), index);
    ASSERT_NE(list->item(0), nullptr);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1000"));
    // The lower end: 3 is raised to 20 by the box itself, before the delegate reads it.
    spinBox->setValue(3);
    delegate->setModelData(spinBox, list->model(), index);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("20"));
}

// The column-width command: a dialog from 20 to 9999 that starts at 20, the entry of the cursor's
// column only; a table without widths gets its list filled out first.
TEST(SetColumnWidth, SetsTheCursorsColumnWithinItsList)
{
    struct Case
    {
        const char *name;
        QString html; // empty: a table made by the insert command with three widths of 100
        int row;      // the cell the cursor is in
        int column;
        int entered;
        // One entry per column, so that a change to a neighbouring column is caught too.
        QList<QTextLength> widthsAfter;
    };
    const QTextLength fixed100(QTextLength::FixedLength, 100);
    // What a column without a width of its own gets when the list is filled out.
    const QTextLength variable(QTextLength::VariableLength, 0);
    // The HTML table starts with an empty list. Setting its middle column has to give three
    // entries, variable, 9999, variable, so that the width lands at index 1. The entered 9999 is
    // also the dialog's upper limit.
    const Case cases[] = {
        {"a table with its widths", QString(), 1, 1, 250,
         {fixed100, QTextLength(QTextLength::FixedLength, 250), fixed100}},
        {"a cell of the first row, last column", QString(), 0, 2, 300,
         {fixed100, fixed100, QTextLength(QTextLength::FixedLength, 300)}},
        {"a cell of the last row, first column", QString(), 1, 0, 40,
         {QTextLength(QTextLength::FixedLength, 40), fixed100, fixed100}},
        {"an HTML table without widths",
         "<table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td>d</td><td>e</td><td>f</td></tr>"
         "</table>",
         1, 1, 9999, {variable, QTextLength(QTextLength::FixedLength, 9999), variable}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        editortest::EditorWindow pane;
        QTextTable *table = nullptr;
        if (row.html.isEmpty()) {
            QTextTableFormat format;
            // Set directly through the cursor, so these cases do not depend on the insert dialog.
            format.setColumnWidthConstraints({fixed100, fixed100, fixed100});
            table = pane.editor->textCursor().insertTable(2, 3, format);
        } else {
            // An editor tries a body at the width it shows it at: once its window is shown.
            pane.window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.window));
            pane.editor->showHtml(row.html);
            // showHtml() puts the body into the document only after its trial; looked for earlier,
            // the table would not be there yet.
            ASSERT_TRUE(testsupport::trialsDecided());
            QTextCursor cursor(pane.document);
            cursor.setPosition(1);
            table = cursor.currentTable();
        }
        ASSERT_NE(table, nullptr);
        // The command works on the editor's own cursor, and the cursor used to find the table is a
        // separate one, so the cell has to be set on the editor.
        pane.editor->setTextCursor(table->cellAt(row.row, row.column).firstCursorPosition());
        ModalAnswerer answerer;
        answerer.answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Column Width"));
            EXPECT_EQ(dialog->intMinimum(), 20);
            EXPECT_EQ(dialog->intMaximum(), 9999);
            // The start value is 20 even where the column is 100 wide, so accepting at once would
            // narrow it.
            EXPECT_EQ(dialog->intValue(), 20);
            dialog->setIntValue(row.entered);
            dialog->accept();
        });
        pane.editor->setColumnWidth();
        // format() returns a copy, so it is read anew after the command.
        EXPECT_EQ(table->format().columnWidthConstraints(), row.widthsAfter);
    }

    // Cancelled, or outside a table: nothing changes and no dialog comes.
    editortest::EditorWindow plain;
    plain.setText(QStringLiteral("no table"));
    // No answer is prepared, so a dialog that did come would be listed as unexpected.
    ModalAnswerer none;
    plain.editor->setColumnWidth();
    EXPECT_TRUE(none.unexpected().empty());
}

} // namespace
