// The criteria search dialogs without a server: the frame (rows, headers, buttons, reset), the
// criteria editors and their delegate, and every request the dialogs build, decoded by protoc's
// raw decoder against field numbers written out by hand, independent of the generated code.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include "library/common/registry.h"
#include "library/gui/search/abstractsearchdelegate.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/search/documentsearcheditor.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/gui/search/messagesearcheditor.h"
#include "library/gui/search/requesttext.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/search/searchfixture.h"
#include "tests/support/qtprinters.h"
#include "tests/support/warningcapture.h"

using searchtest::Criterion;

namespace {

// Drives the search dialogs and criteria editors through their widgets, models and signals, then
// checks what they show and the requests they build. Criteria entered in a dialog's table pass
// through an editor and its delegate into four item roles of the criteria model, and the dialog's
// getters turn the rows into a request. The request tests compare a map from field number to
// decoded values with hand-written tables, or read the message's own accessors where text cutting
// matters. The select document key request carries the id of the user in the shared Registry, so
// that user is set before building and cleared afterwards.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// The raw varint protoc shows for a sint32 value.
std::string zigzag(std::int32_t value)
{
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay small: 12 gives 24 ^
    // 0 = 24, and -3 gives -6 ^ -1 = 5. The shift by 31 yields 0 or -1, which leaves the bits as
    // they are or inverts them.
    const auto encoded = static_cast<std::uint32_t>((value << 1) ^ (value >> 31));
    return std::to_string(encoded);
}

yvex::data::Folder folder(std::int32_t id, const std::string &name)
{
    yvex::data::Folder record;
    record.set_folder_id(id);
    record.set_folder_name(name);
    return record;
}

TEST(SearchDialogFrame, AFreshDialog)
{
    const yvex::data::Folder reports = folder(12, "Reports");
    FolderDocumentSearchDialog dialog(reports, nullptr);
    SearchTableView *criteria = dialog.criteriaTable();
    // An ASSERT, because the checks below read row 0 and its header and mean nothing without it.
    ASSERT_EQ(criteria->criteria()->rowCount(), 1);
    QStandardItemModel *model = criteria->criteria();
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("-"));
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(),
              QStringLiteral("Delete search criteria"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("+"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::green));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Add search criteria"));
    EXPECT_TRUE(dialog.allOfRadioButton()->isChecked());
    // Nothing is selected in a new dialog, so there is nothing to open yet.
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    EXPECT_EQ(dialog.openButton()->text(), QStringLiteral("Open"));
    EXPECT_EQ(dialog.searchButton()->text(), QStringLiteral("Search"));
    EXPECT_TRUE(dialog.resultTable()->isSortingEnabled());
    EXPECT_EQ(dialog.resultTable()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(dialog.resultTable()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search for Documents in 'Reports'"));
    EXPECT_EQ(dialog.minimumSize(), QSize(640, 480));
    // A row untouched holds none of the four values.
    for (const int role : {257, 258, 259, 260})
        EXPECT_FALSE(model->index(0, 0).data(role).isValid()) << role;
    // QWidget::focusWidget() names the child that would take the focus, so this holds although the
    // dialog is never shown.
    EXPECT_EQ(dialog.focusWidget(), dialog.searchButton());
}

TEST(SearchDialogFrame, PlusAppendsMinusRemovesAndResetRestoresOneRow)
{
    MessageSearchDialog dialog(4, 9, nullptr);
    SearchTableView *view = dialog.criteriaTable();
    // A criterion is subject, predicate, text and date, in that order. The empty braces leave the
    // date null because subject 1 takes a text.
    searchtest::enter(*view, {{1, 0, "first", {}}, {1, 0, "second", {}}, {1, 0, "third", {}}});
    // With row 0 current, a row inserted next to the current one would land at index 0 or 1. The
    // blank row found at index 3 proves that "+" appends at the end.
    view->setCurrentIndex(view->criteria()->index(0, 0));
    emit view->horizontalHeader()->sectionClicked(0); // "+" with the first row current
    ASSERT_EQ(view->criteria()->rowCount(), 4);
    EXPECT_FALSE(view->criteria()->index(3, 0).data(AbstractSearchDelegate::TextRole).isValid());
    // The rows are first, second, third and a blank one. Taking out index 1 moves "third" up to
    // it, which the text check relies on.
    emit view->verticalHeader()->sectionClicked(1); // the "-" of the second
    ASSERT_EQ(view->criteria()->rowCount(), 3);
    EXPECT_EQ(view->criteria()->index(1, 0).data(AbstractSearchDelegate::TextRole).toString(),
              QStringLiteral("third"));
    // Runs from the bottom up because a removal renumbers the rows below it. Counting up would
    // remove 0, then 1, which was row 2 at the start, and then ask for a row 2 that is gone.
    for (int row = 2; row >= 0; --row)
        emit view->verticalHeader()->sectionClicked(row);
    EXPECT_EQ(view->criteria()->rowCount(), 0);
    // With no rows a request carries only the fixed fields.
    const auto fields = searchtest::decodeRaw(dialog.getSelectMessageRequest());
    // The three are the two ids given to the dialog, in 1030 and 1020, and the logical operator in
    // 1070, which is sent even when there are no criteria to combine.
    EXPECT_EQ(fields.size(), 3u);

    // This and the two result rows put the dialog in a state where reset has something to change.
    // It brings back one criteria row and empties the results, but keeps the choice between all
    // and any.
    dialog.anyOfRadioButton()->setChecked(true);
    dialog.resultTable()->setRowCount(2);
    dialog.resetButton()->click();
    EXPECT_EQ(view->criteria()->rowCount(), 1);
    // The new row must come with an open editor, not just exist in the model, or the user could
    // not type into it.
    EXPECT_NE(searchtest::editorOf(*view, 0), nullptr);
    EXPECT_EQ(dialog.resultTable()->rowCount(), 0);
    EXPECT_TRUE(dialog.anyOfRadioButton()->isChecked());
    EXPECT_FALSE(dialog.openButton()->isEnabled());
}

TEST(SearchDialogFrame, OpenFollowsTheSelectionAndADoubleClickOpensNothing)
{
    const yvex::data::Folder reports = folder(12, "Reports");
    FolderDocumentSearchDialog dialog(reports, nullptr);
    // Shown so that the table has a layout for the item rectangles and clicks, and because
    // isVisible() is checked at the end.
    dialog.show();
    QTableWidget *results = dialog.resultTable();
    // With sorting on, QTableWidget may move a row as soon as its item is set. The default order
    // here is descending on column 0, so "0" could end up below "1" and the loop would overwrite
    // the wrong cell.
    results->setSortingEnabled(false);
    results->setRowCount(2);
    for (int row = 0; row < 2; ++row)
        results->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
    const QRect first = results->visualItemRect(results->item(0, 0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, first.center()); // toggles it off
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    // The previous click left nothing selected, so the double click starts from an empty
    // selection.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, first.center());
    // Visibility is the telling check: result() is 0 for a dialog still open, but also for one
    // that was rejected.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

// The subjects of both editor classes: which value field shows, and the predicates in order. The
// last predicate of each list is taken; the one past the end is not, and leaves it current without
// a word, as any predicate outside the list does (a stored criterion naming it shows the last).
TEST(SearchEditors, SubjectsShowTheirFieldAndPredicates)
{
    const QStringList names = {"Equal", "Not equal", "Like", "Not like"};
    const QStringList dates = {"Equal",        "Not equal",          "Less than", "Greater than",
                               "Less than or equal", "Greater than or equal"};
    // What one subject should look like. Its place in the list is the subject index, and a
    // predicate's place in its list is the predicate index that the editor takes and returns.
    struct Case
    {
        const char *subject;
        bool isDate;
        QStringList predicates;
    };
    const std::vector<Case> documents = {{"Document name", false, names},
                                         {"Document content", false, {"Contains"}},
                                         {"Document creation date", true, dates},
                                         {"Document modification date", true, dates}};
    const std::vector<Case> messages = {{"Message from", false, names},
                                        {"Message subject", false, names},
                                        {"Message content", false, {"Contains"}},
                                        {"Message creation date", true, dates},
                                        {"Message modification date", true, dates}};
    DocumentSearchEditor documentEditor;
    MessageSearchEditor messageEditor;
    const std::pair<AbstractSearchEditor *, const std::vector<Case> *> editors[] = {
        {&documentEditor, &documents}, {&messageEditor, &messages}};
    for (const auto &[editor, cases] : editors) {
        // A child's isVisible() is false while its window is hidden, so the field checks below
        // need the editor on screen.
        editor->show();
        ASSERT_GE(editor->findChildren<QComboBox *>().size(), 2);
        // The combo boxes are told apart by their order among the children: subject first,
        // predicate second. A combo box added ahead of them in an editor would shift both lookups.
        auto *subjects = editor->findChildren<QComboBox *>().at(0);
        auto *predicates = editor->findChildren<QComboBox *>().at(1);
        ASSERT_NE(editor->findChild<QLineEdit *>(), nullptr);
        ASSERT_NE(editor->findChild<QDateEdit *>(), nullptr);
        ASSERT_EQ(subjects->count(), static_cast<int>(cases->size()));
        // Going down from the last index makes the first call a real change for a document editor,
        // which starts at subject 0, and every later call differs from the one before.
        for (int subject = static_cast<int>(cases->size()) - 1; subject >= 0; --subject) {
            const Case &row = (*cases)[static_cast<std::size_t>(subject)];
            SCOPED_TRACE(row.subject);
            EXPECT_EQ(subjects->itemText(subject), QString::fromLatin1(row.subject));
            editor->setSubject(subject);
            QStringList shown;
            for (int item = 0; item < predicates->count(); ++item)
                shown << predicates->itemText(item);
            EXPECT_EQ(shown, row.predicates);
            // A change of subject goes back to the first predicate. Document subject 3 is left at
            // predicate 5, and subject 2, with the same six predicates, must still start at 0.
            EXPECT_EQ(predicates->currentIndex(), 0);
            const int last = static_cast<int>(row.predicates.size()) - 1;
            editor->setPredicate(last);
            EXPECT_EQ(editor->getPredicate(), last);
            EXPECT_EQ(predicates->currentText(), row.predicates.back());
            // Declared inside the loop, after setSubject() and the valid setPredicate(), so that
            // it covers just the call with an index past the end.
            testsupport::WarningCapture warnings;
            editor->setPredicate(last + 1);
            EXPECT_EQ(editor->getPredicate(), last) << "predicate " << last + 1;
            EXPECT_EQ(predicates->currentText(), row.predicates.back());
            EXPECT_TRUE(warnings.messages().empty());
            EXPECT_EQ(editor->findChild<QLineEdit *>()->isVisible(), !row.isDate);
            EXPECT_EQ(editor->findChild<QDateEdit *>()->isVisible(), row.isDate);
        }
        // The picker stops at today, so a day in the future cannot be chosen as a criterion.
        EXPECT_EQ(editor->findChild<QDateEdit *>()->maximumDate(), QDate::currentDate());
    }
}

TEST(SearchEditors, WarningsAndTrimming)
{
    DocumentSearchEditor editor;
    testsupport::WarningCapture warnings;
    // The document editor has subjects 0 to 3, so 7 is out of range. Unlike a bad predicate, a bad
    // subject is reported, with the class name and the index in the text.
    editor.setSubject(7);
    EXPECT_EQ(warnings.messages(),
              std::vector<std::string>{"DocumentSearchEditor::setSubject(7): invalid index"});
    // Drops the warning just checked, so that the later comparisons see new messages alone.
    warnings.clear();
    editor.setSubject(1);
    editor.setPredicate(3); // outside "Document content": ignored without a word
    EXPECT_EQ(editor.getPredicate(), 0);
    EXPECT_TRUE(warnings.messages().empty());
    // Kept to show that an invalid date is refused and the editor holds on to the one it had.
    const QDate before = editor.getDate();
    editor.setDate(QDate());
    EXPECT_EQ(editor.getDate(), before);
    EXPECT_EQ(warnings.messages(),
              std::vector<std::string>{"AbstractSearchEditor::setDate(): invalid date"});
    // Spaces and the tab go from both ends, while the space between the words stays.
    editor.setText(QStringLiteral("  padded text \t"));
    EXPECT_EQ(editor.getText(), QStringLiteral("padded text"));

    MessageSearchEditor message;
    warnings.clear();
    // The lower bound is checked as well, and the message names the editor class whose subject was
    // set.
    message.setSubject(-1);
    EXPECT_EQ(warnings.messages(),
              std::vector<std::string>{"MessageSearchEditor::setSubject(-1): invalid index"});
}

TEST(SearchEditors, TheDelegateStoresAllFourValuesAndSetsOnlyFromAWholeRow)
{
    const yvex::data::Folder reports = folder(12, "Reports");
    FolderDocumentSearchDialog dialog(reports, nullptr);
    SearchTableView *view = dialog.criteriaTable();
    QStandardItemModel *model = view->criteria();
    AbstractSearchEditor *editor = searchtest::editorOf(*view, 0);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->findChild<QLineEdit *>(), nullptr);
    editor->findChild<QLineEdit *>()->setText(QStringLiteral("  quarterly  "));
    // QLineEdit::setText() does not emit editingFinished, so the end of editing is signalled by
    // hand. Without this call the row would stay untouched and hold none of its values.
    editor->textEditingFinished();
    const QModelIndex row = model->index(0, 0);
    // Only the text was edited, yet the subject, predicate and date are stored with it. The date
    // is today's, although subject 0 does not show the date field. Storing them together matters
    // because a row with some of the roles is not read back.
    EXPECT_EQ(row.data(257).toInt(), 0);
    EXPECT_EQ(row.data(258).toInt(), 0);
    EXPECT_EQ(row.data(259).toString(), QStringLiteral("quarterly"));
    EXPECT_EQ(row.data(260).toDate(), QDate::currentDate());

    // A row with only some of the values leaves an editor as it is.
    auto *delegate = qobject_cast<AbstractSearchDelegate *>(view->itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    // A model apart from the dialog's, so that roles can be filled one at a time without an editor
    // writing the rest.
    QStandardItemModel partial(1, 1);
    const QModelIndex some = partial.index(0, 0);
    partial.setData(some, 2, 257);
    partial.setData(some, 3, 258);
    partial.setData(some, QStringLiteral("text"), 259);
    DocumentSearchEditor separate;
    // Subject, predicate and text are present but the date is missing, so nothing may be taken
    // over, not even the three values that are there.
    delegate->setEditorData(&separate, some);
    EXPECT_EQ(separate.getSubject(), 0);
    EXPECT_TRUE(separate.getText().isEmpty());
    // The fourth value makes the row whole, and the same call now fills the editor.
    partial.setData(some, QDate(2024, 3, 10), 260);
    delegate->setEditorData(&separate, some);
    EXPECT_EQ(separate.getSubject(), 2);
    // This also guards the order inside setEditorData(): setting a subject returns the predicate
    // to 0, so the subject has to go in before the predicate or the 3 would be lost.
    EXPECT_EQ(separate.getPredicate(), 3);
    EXPECT_EQ(separate.getDate(), QDate(2024, 3, 10));
}

// One request kind: how it is made and read, its fixed fields, and its criterion fields by
// subject and predicate, written out by hand.
struct RequestKind
{
    // More than a label for traces: logicalOperatorField() looks for the number in parentheses, so
    // a changed name can change the expected field.
    const char *name;
    // Makes a new dialog on each call, enters the criteria and returns the decoded fields by
    // number. Nothing carries over from one criterion to the next.
    std::function<std::map<int, std::vector<std::string>>(const std::vector<Criterion> &,
                                                          bool anyOf)>
        build;
    // Fields sent whatever the criteria are, one value each. The logical operator is left out
    // because its value depends on the choice of all or any.
    std::map<int, std::string> fixedFields;
    // Indexed by subject, then predicate: for the select document request, fields[2][2] is 1150,
    // creation date less than. The two date subjects must come last, since the test tells them by
    // position.
    std::vector<std::vector<int>> fields;
};

std::vector<RequestKind> requestKinds()
{
    // Static, so the lambdas can use it without a capture and it still exists when they run, after
    // this function has returned.
    static const yvex::data::Folder reports = folder(12, "Reports");
    // Built by a lambda called on the spot, because the nested folder has to be filled in after
    // construction. Its id 21 differs from the 12 above, so a mix-up of the two sources would
    // show.
    static yvex::data::FolderKey key = [] {
        yvex::data::FolderKey record;
        *record.mutable_folder_key_folder() = folder(21, "Shared");
        return record;
    }();
    const auto documents = [](const std::vector<Criterion> &criteria, bool anyOf) {
        FolderDocumentSearchDialog dialog(reports, nullptr);
        dialog.anyOfRadioButton()->setChecked(anyOf);
        searchtest::enter(*dialog.criteriaTable(), criteria);
        return searchtest::decodeRaw(dialog.getSelectDocumentRequest());
    };
    const auto keys = [](const std::vector<Criterion> &criteria, bool anyOf) {
        FolderKeyDocumentSearchDialog dialog(key, nullptr);
        dialog.anyOfRadioButton()->setChecked(anyOf);
        searchtest::enter(*dialog.criteriaTable(), criteria);
        return searchtest::decodeRaw(dialog.getSelectDocumentKeyRequest());
    };
    const auto messages = [](const std::vector<Criterion> &criteria, bool anyOf) {
        MessageSearchDialog dialog(4, 9, nullptr);
        dialog.anyOfRadioButton()->setChecked(anyOf);
        searchtest::enter(*dialog.criteriaTable(), criteria);
        return searchtest::decodeRaw(dialog.getSelectMessageRequest());
    };
    // The same dialog and ids as for the message request, but read through the other getter, which
    // puts the 9 in field 1010 instead of 1020.
    const auto messageUsers = [](const std::vector<Criterion> &criteria, bool anyOf) {
        MessageSearchDialog dialog(4, 9, nullptr);
        dialog.anyOfRadioButton()->setChecked(anyOf);
        searchtest::enter(*dialog.criteriaTable(), criteria);
        return searchtest::decodeRaw(dialog.getSelectMessageUserRequest());
    };
    // Numbers hold for one request and cannot be carried to another: 1090 is a name predicate in
    // the select document request but the next one along in the select document key request. The 5
    // in field 1010 of the latter is the user id the test puts in the Registry.
    return {
        {"select document (37)",
         documents,
         {{1020, zigzag(12)}, {1070, "0"}},
         {{1090, 1100, 1110, 1120},
          {1250},
          {1130, 1140, 1150, 1160, 1170, 1180},
          {1190, 1200, 1210, 1220, 1230, 1240}}},
        {"select document key (36)",
         keys,
         {{1020, zigzag(21)}, {1010, zigzag(5)}, {1070, "0"}},
         {{1080, 1090, 1100, 1110},
          {1240},
          {1120, 1130, 1140, 1150, 1160, 1170},
          {1180, 1190, 1200, 1210, 1220, 1230}}},
        {"select message (46)",
         messages,
         {{1030, zigzag(4)}, {1020, zigzag(9)}},
         {{1080, 1090, 1100, 1110},
          {1120, 1130, 1140, 1150},
          {1280},
          {1160, 1170, 1180, 1190, 1200, 1210},
          {1220, 1230, 1240, 1250, 1260, 1270}}},
        {"select message user (47)",
         messageUsers,
         {{1030, zigzag(4)}, {1010, zigzag(9)}},
         {{1100, 1110, 1120, 1130},
          {1140, 1150, 1160, 1170},
          {1300},
          {1180, 1190, 1200, 1210, 1220, 1230},
          {1240, 1250, 1260, 1270, 1280, 1290}}},
    };
}

// Matches on the number in the kind's name. The two document requests fall through to 1060, and so
// would a new kind without a branch of its own. Field 1070 is the operator in the select message
// request but a fixed field in the document ones.
int logicalOperatorField(const RequestKind &kind)
{
    const std::string name = kind.name;
    if (name.find("(47)") != std::string::npos)
        return 1040;
    if (name.find("(46)") != std::string::npos)
        return 1070;
    return 1060;
}

// Every subject and predicate of the four requests, one criterion each: the value lands in the
// field of the table and nowhere else, beside the fixed fields and the logical operator.
TEST(SearchRequests, EveryCriterionLandsInItsField)
{
    yvex::data::User user;
    user.set_user_id(5);
    user.set_user_folder_id(3);
    // Has to come before the first build, because the key request reads the user id: 5 is expected
    // in field 1010 as the raw varint 10.
    Registry::instance().setUser(user);
    const QDate day(2024, 3, 10);
    // The decoder prints strings in quotes, hence the added ones. The text comes from the
    // library's own helper, so this test proves where a date lands; the date tests compare its
    // value with Python.
    const std::string dayText = "\"" + requesttext::localMidnightUtc(day) + "\"";
    for (const RequestKind &kind : requestKinds()) {
        for (std::size_t subject = 0; subject < kind.fields.size(); ++subject) {
            // The last two subjects are dates: 2 and 3 of four for documents, 3 and 4 of five for
            // messages. The subtraction is unsigned, so a table needs at least two subjects.
            const bool isDate = subject >= kind.fields.size() - 2;
            for (std::size_t predicate = 0; predicate < kind.fields[subject].size(); ++predicate) {
                SCOPED_TRACE(std::string(kind.name) + " subject " + std::to_string(subject) +
                             " predicate " + std::to_string(predicate));
                // Fills just the value that the subject uses and leaves the other null.
                const Criterion criterion{static_cast<int>(subject), static_cast<int>(predicate),
                                          isDate ? QString() : QStringLiteral("value"),
                                          isDate ? day : QDate()};
                for (const bool anyOf : {false, true}) {
                    const auto fields = kind.build({criterion}, anyOf);
                    std::map<int, std::vector<std::string>> expected;
                    for (const auto &[number, value] : kind.fixedFields)
                        expected[number] = {value};
                    expected[logicalOperatorField(kind)] = {anyOf ? "1" : "0"};
                    expected[kind.fields[subject][predicate]] = {
                        isDate ? dayText : std::string("\"value\"")};
                    // Compares the whole maps, so a stray extra field or a repeated value fails as
                    // surely as a missing one.
                    EXPECT_EQ(fields, expected);
                }
            }
        }
    }
    // The Registry outlives the test, and the user must not leak into others. The loop uses EXPECT
    // checks, which do not return early, so a mismatch still reaches this line.
    Registry::instance().clear();
}

// Texts are cut to the server's limits in UTF-8 bytes, on a whole character; blank rows add
// nothing; several rows of one field are sent in row order.
TEST(SearchRequests, TextsAreCutOnWholeCharactersAndKeptInRowOrder)
{
    const yvex::data::Folder reports = folder(12, "Reports");
    FolderDocumentSearchDialog documents(reports, nullptr);
    // 70 bytes against the limit of 64 for names, and below 2500 against 2000 for content. Both
    // are plain ASCII, so characters and bytes are the same here.
    const QString seventy(70, QLatin1Char('n'));
    const QString content(2500, QLatin1Char('c'));
    // 63 one-byte letters and a two-byte é make 65 bytes. A cut at 64 would keep half of the é, so
    // the text has to shrink to 63.
    const QString accented = QString(63, QLatin1Char('a')) + QString::fromUtf8("\xc3\xa9");
    // Of the three rows for "Like", the one of spaces is trimmed to nothing and dropped, which
    // leaves two in row order. The empty content row at the end is dropped likewise, leaving one.
    searchtest::enter(*documents.criteriaTable(),
                      {{0, 0, seventy, {}},
                       {1, 0, content, {}},
                       {0, 2, accented, {}},
                       {0, 2, QStringLiteral("   "), {}},
                       {0, 2, QStringLiteral("second like"), {}},
                       {1, 0, QString(), {}}});
    const yvex::data::SelectDocumentRequest request = documents.getSelectDocumentRequest();
    ASSERT_EQ(request.document_name_equal_size(), 1);
    EXPECT_EQ(request.document_name_equal(0), std::string(64, 'n'));
    ASSERT_EQ(request.document_body_contains_size(), 1);
    EXPECT_EQ(request.document_body_contains(0).size(), 2000u);
    ASSERT_EQ(request.document_name_like_size(), 2);
    EXPECT_EQ(request.document_name_like(0), std::string(63, 'a')); // the split é is dropped
    EXPECT_EQ(request.document_name_like(1), "second like");
    // The request, with its cut text, parses as valid UTF-8 again.
    yvex::data::SelectDocumentRequest reparsed;
    EXPECT_TRUE(reparsed.ParseFromString(request.SerializeAsString()));

    MessageSearchDialog messages(4, 9, nullptr);
    // The limit belongs to the field, not the dialog: the subject is cut from 300 to 256 bytes,
    // while the sender's name, like a document name, is cut from 70 to 64.
    searchtest::enter(*messages.criteriaTable(),
                      {{1, 0, QString(300, QLatin1Char('s')), {}}, {0, 3, seventy, {}}});
    const yvex::data::SelectMessageRequest message = messages.getSelectMessageRequest();
    ASSERT_EQ(message.message_subject_equal_size(), 1);
    EXPECT_EQ(message.message_subject_equal(0).size(), 256u);
    ASSERT_EQ(message.message_from_not_like_size(), 1);
    EXPECT_EQ(message.message_from_not_like(0).size(), 64u);
}

} // namespace
