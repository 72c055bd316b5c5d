// The document editor's guarantees on every road, on the real bus against the loopback test
// server: every gated control follows its own permission bit of the key's descriptor, whoever
// owns the document and whatever the window did before (the revision view, a save).

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include "deletedocumentwebpagereply3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/addurldialog.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/urldockwidget.h"
#include "client/documents/urllistwidget.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/records/utcclock.h"
#include "library/services/settings.h"
#include "tests/support/checkedreads.h"
#include "tests/support/deleteonreply.h"
#include "tests/support/itemclicks.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/panesearches.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using View = DocumentEditorView;
using testsupport::PeerBehaviour;

// Ties together the row seeded on the server, the document each editor opens and the attached
// pages.
constexpr int documentId = 70;
// Bits 0 to 11, which includes bits 2 to 5 that the enum below does not name.
constexpr int everything = 0xFFF;
// The searches of the countdown test look for "world" in this text, and its drag presses inside
// "Hello".
const QString body = QStringLiteral("Hello world");

// The permission bits a document key carries.
enum Bit : int
{
    ViewBit = 0,
    UpdateBit = 1,
    // No method of Grant reads this bit: its rows prove that granting or refusing it changes
    // nothing in the editor.
    SearchBit = 6,
    CopyFromClipboardBit = 7,
    CopyToClipboardBit = 8,
    ExportTextBit = 9,
    ExportPdfBit = 10,
    PrintBit = 11
};

// What a descriptor's permissions grant in the editor, stated from the rules of the window
// independently of its code.
struct Grant
{
    explicit Grant(int permissions) : mask(permissions) {}
    // The shift binds tighter than the mask: for permissions 3, has(1) is 3 >> 1 & 1, which is
    // true. This is the raw bit, without the rule that the others need View.
    bool has(int bit) const { return (mask >> bit & 1) != 0; }
    bool view() const { return has(ViewBit); }
    // Update without View grants nothing: permissions 2 give has(UpdateBit) true but update()
    // false. The save check further down relies on that difference.
    bool update() const { return view() && has(UpdateBit); }
    bool copy() const { return view() && has(CopyToClipboardBit); }
    // Cutting takes text out and changes the document, so it needs bits 0, 1 and 8 together, as in
    // 0x103.
    bool cut() const { return copy() && update(); }
    // Pasting changes the document, so it needs Update besides its own bit: 0x83 pastes, 0x81 does
    // not.
    bool paste() const { return update() && has(CopyFromClipboardBit); }
    bool exportText() const { return view() && has(ExportTextBit); }
    bool exportPdf() const { return view() && has(ExportPdfBit); }
    bool print() const { return view() && has(PrintBit); }

    int mask;
};

// Every control the descriptor governs, with the state the grant gives it.
struct Control
{
    std::string name;
    bool actual;
    bool expected;
};

// Pairs the state of each control with the state the grant calls for, and asserts nothing itself,
// so one wrong control does not hide the next. The window must be shown, as some entries read
// isVisible(). Ownership is a separate argument because no permission bit carries it.
std::vector<Control> controls(const View &view, const Grant &grant, bool owner)
{
    std::vector<Control> found;
    const auto add = [&found](const std::string &name, bool actual, bool expected) {
        found.push_back({name, actual, expected});
    };
    const auto action = [&add](const char *name, const QAction *action, bool expected) {
        add(name, action->isEnabled(), expected);
    };
    action("Find", view.findAction(), grant.view());
    // Select All goes with copying and not with viewing: under View alone it is off, while Find is
    // on.
    action("Select All", view.selectAllAction(), grant.copy());
    action("Copy", view.copyAction(), grant.copy());
    action("Cut", view.cutAction(), grant.cut());
    action("Paste", view.pasteAction(), grant.paste());
    action("Export to Text File", view.exportToTextFileAction(), grant.exportText());
    action("Export to PDF File", view.exportToPdfFileAction(), grant.exportPdf());
    // Print and its preview share one bit, so a key cannot give the preview without the printing.
    action("Print", view.printAction(), grant.print());
    action("Print Preview", view.printPreviewAction(), grant.print());
    const struct
    {
        const char *name;
        QAction *action;
    } updates[] = {
        {"Save", view.saveAction()},
        {"Undo", view.undoAction()},
        {"Redo", view.redoAction()},
        {"Replace", view.replaceAction()},
        {"Insert Horizontal Ruler", view.insertHorizontalRulerAction()},
        {"Insert Picture", view.insertPictureAction()},
        {"Insert Table", view.insertTableAction()},
        {"Insert Circle List", view.insertTextListCircleAction()},
        {"Insert Disc List", view.insertTextListDiscAction()},
        {"Insert Square List", view.insertTextListSquareAction()},
        {"Insert Decimal List", view.insertTextListDecimalAction()},
        {"Insert Upper Alpha List", view.insertTextListUpperAlphaAction()},
        {"Insert Lower Alpha List", view.insertTextListLowerAlphaAction()},
        {"Insert Upper Roman List", view.insertTextListUpperRomanAction()},
        {"Insert Lower Roman List", view.insertTextListLowerRomanAction()},
        {"Bold", view.boldAction()},
        {"Italic", view.italicAction()},
        {"Underline", view.underlineAction()},
        {"Align Left", view.alignLeftAction()},
        {"Align Center", view.alignCenterAction()},
        {"Align Right", view.alignRightAction()},
        {"Align Justify", view.alignJustifyAction()},
        {"No Text List", view.noTextListAction()},
        {"Circle List", view.textListCircleAction()},
        {"Disc List", view.textListDiscAction()},
        {"Square List", view.textListSquareAction()},
        {"Decimal List", view.textListDecimalAction()},
        {"Upper Alpha List", view.textListUpperAlphaAction()},
        {"Lower Alpha List", view.textListLowerAlphaAction()},
        {"Upper Roman List", view.textListUpperRomanAction()},
        {"Lower Roman List", view.textListLowerRomanAction()},
        {"Check Spelling", view.checkSpellingAction()},
    };
    for (const auto &entry : updates)
        action(entry.name, entry.action, grant.update());
    // Outside a table the table actions are off, whatever the grant.
    for (QAction *table :
         {view.insertRowsAction(), view.insertColumnsAction(), view.setColumnWidthAction(),
          view.deleteRowsAction(), view.deleteColumnsAction()})
        action("a table action", table, false);
    // Not governed.
    for (QAction *free : {view.increaseIndentAction(), view.decreaseIndentAction(),
                          view.closeAction(), view.aboutYVEXAction()})
        action(free->text().toStdString().c_str(), free, true);
    // Options and the revision history belong to the owner whatever the key grants; even an owner
    // with permissions 0 keeps both.
    action("Options", view.optionsAction(), owner);
    action("Revision History", view.revisionHistoryDockWidget()->toggleViewAction(), owner);
    // The dock is reached through its toggle action, and needs no more than View.
    action("URL Attachments", view.urlDockWidget()->toggleViewAction(), grant.view());

    add("font box", view.fontComboBox()->isEnabled(), grant.update());
    add("font size box", view.fontSizeComboBox()->isEnabled(), grant.update());
    add("font colour box", view.fontColorComboBox()->isEnabled(), grant.update());
    add("icon group box", view.iconGroupComboBox()->isEnabled(), grant.update());
    add("icon size box", view.iconSizeComboBox()->isEnabled(), grant.update());
    add("icon selection button", view.iconSelectionToolButton()->isEnabled(), grant.update());
    // The icon memory has ten buttons, at positions 0 to 9.
    for (int position = 0; position < 10; ++position)
        add("icon memory button " + std::to_string(position),
            view.iconMemoryToolButton(position)->isEnabled(), grant.update());

    // The tool bars and the buttons on them, which also need their bar.
    QToolBar *const standard = view.findChild<QToolBar *>(QStringLiteral("StandardToolBar"));
    // The standard bar is found by its object name. That name must stay the same in the window,
    // since findChild returns null for an unknown one and the bar is dereferenced here.
    for (const QToolBar *bar : {standard, view.formattingToolBar()}) {
        add(bar->windowTitle().toStdString() + " tool bar shown", bar->isVisible(), grant.update());
        add(bar->windowTitle().toStdString() + " tool bar enabled", bar->isEnabled(),
            grant.update());
    }
    // Only the enabled state of the icon bar is tied to the grant here, not whether it is shown.
    add("icon tool bar enabled", view.iconToolBar()->isEnabled(), grant.update());
    const struct
    {
        const char *name;
        QAction *action;
        bool expected;
    } buttons[] = {{"Save button", view.saveAction(), grant.update()},
                   {"Print button", view.printAction(), grant.update() && grant.print()},
                   {"Cut button", view.cutAction(), grant.cut()},
                   {"Copy button", view.copyAction(), grant.update() && grant.copy()},
                   {"Paste button", view.pasteAction(), grant.paste()},
                   {"Bold button", view.boldAction(), grant.update()}};
    for (const auto &entry : buttons) {
        const QToolBar *bar =
            entry.action == view.boldAction() ? view.formattingToolBar() : standard;
        // widgetForAction() returns null for an action that is not on the bar; that counts as off.
        const QWidget *button = bar->widgetForAction(entry.action);
        add(entry.name, button != nullptr && button->isEnabled(), entry.expected);
    }

    // The pane.
    add("pane shown", view.editor()->isVisible(), grant.view());
    // Without View the pane is hidden and its flags mean nothing, so they are left out.
    if (grant.view()) {
        // The one entry with an inverted expectation: read-only is on exactly when Update is not
        // granted.
        add("pane read-only", view.editor()->isReadOnly(), !grant.update());
        const Qt::TextInteractionFlags flags = view.editor()->textInteractionFlags();
        add("pane editable", flags.testFlag(Qt::TextEditable), grant.update());
        // The mouse may select if there is a use for a selection, to copy it or to edit it.
        // Selecting by keyboard comes with Update alone, so a key that copies but does not update
        // has the first flag and not the second.
        add("pane selectable by mouse", flags.testFlag(Qt::TextSelectableByMouse),
            grant.copy() || grant.update());
        add("pane selectable by keyboard", flags.testFlag(Qt::TextSelectableByKeyboard),
            grant.update());
    }
    return found;
}

// The controls whose state is not the one their grant gives them.
std::vector<std::string> wrong(const std::vector<Control> &found)
{
    // Each name carries the actual state, so "Print on" reads as on although the grant says off.
    // The callers compare with an empty list, which makes a failure print all the wrong controls
    // at once.
    std::vector<std::string> names;
    for (const Control &control : found)
        if (control.actual != control.expected)
            names.push_back(control.name + (control.actual ? " on" : " off"));
    return names;
}

// What the pane's own key sequences do under the grant: each road text takes out of or into the
// pane follows the window's actions. Returns what went another way than the grant says.
std::vector<std::string> keys(View &view, const Grant &grant)
{
    std::vector<std::string> names;
    QTextEdit *pane = view.editor();
    QClipboard *clipboard = QApplication::clipboard();
    // The checks below overwrite the pane, so its text and modified mark are kept and put back at
    // the end; the caller goes on to save and compare in the same window.
    const QString before = pane->toPlainText();
    const bool wasModified = pane->document()->isModified();
    // Records a difference in either direction: a forbidden key that worked and a granted key that
    // did not.
    const auto check = [&names](const char *name, bool happened, bool expected) {
        if (happened != expected)
            names.push_back(std::string(name) + (happened ? " happened" : " did not happen"));
    };

    // A known marker replaces whatever the clipboard held, so text left there by an earlier step
    // cannot pass for a fresh copy.
    clipboard->setText(QStringLiteral("before"));
    pane->selectAll();
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    check("Ctrl+C", clipboard->text() == before, grant.copy());

    clipboard->setText(QStringLiteral("before"));
    pane->selectAll();
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    // A cut counts as done when both halves took place, the text on the clipboard and the pane
    // emptied.
    check("Ctrl+X", clipboard->text() == before && pane->toPlainText().isEmpty(), grant.cut());
    // Needed beside the check above: a forbidden cut that removed the text but copied nothing
    // would count there as not happened. Here the unchanged text itself is required.
    check("Ctrl+X leaving the text", pane->toPlainText() == before, !grant.cut());

    // A granted cut left the pane empty, so the text is put back before the paste.
    pane->setPlainText(before);
    clipboard->setText(QStringLiteral("pasted"));
    // Moving to the end drops any selection, so the paste adds to the text instead of replacing
    // it.
    pane->moveCursor(QTextCursor::End);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    // The text is read only after the pending trials are decided, since pasted content may not be
    // in the pane straight after the key.
    EXPECT_TRUE(testsupport::trialsDecided());
    check("Ctrl+V", pane->toPlainText().contains(QStringLiteral("pasted")), grant.paste());

    // A hidden pane takes no keys.
    if (grant.view()) {
        pane->setPlainText(before);
        pane->moveCursor(QTextCursor::End);
        QTest::keyClick(pane, Qt::Key_Z);
        // Any change of the text counts as typing, so a read-only pane must keep it exactly.
        check("typing", pane->toPlainText() != before, grant.update());
    }

    pane->setPlainText(before);
    // Set after the text, because replacing the text changes the mark as well.
    pane->document()->setModified(wasModified);
    return names;
}

// Each test gets a clean set of server tables, its own application and an answerer for modal
// dialogs. Tests open windows through openEditor() and may leave them open, as TearDown() removes
// what remains.
class DocumentEditorRulesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Two accounts, so that a document can belong to the signed-in user or to someone else.
        signIn({{"ada", "secret", "", QJsonObject{{"user_first_name", "Ada"}}},
                {"bob", "secret", "", QJsonObject{{"user_first_name", "Bob"}}}});
        other = userId(1);
    }

    void SetUp() override
    {
        // The server outlives the single test, so rows left by the previous one are cleared before
        // the document is seeded.
        for (const char *table : {"documents", "document_revisions", "document_webpages"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId},
                                                       {"document_name", "Report"}}});
        // Settings stored by an earlier editor would otherwise shape the windows of this test.
        Settings().remove(QStringLiteral("DocumentEditor"));
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
    }
    void TearDown() override
    {
        // Unmodified text gives an editor nothing to ask about while it goes.
        for (View *editor : testsupport::topLevelWindows<View>())
            editor->liveTextDocument()->setModified(false);
        // The windows are connected to the application and so go before it.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        // A dialog for which the test had prepared no answer fails the test here, even if nothing
        // else noticed it.
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // The editor of a document whose own descriptor grants everything, opened through a key.
    QPointer<View> openEditor(std::int32_t owner, int keyPermissions, int sessionSeconds = 0)
    {
        // The key's permissions and the document's own descriptor are set apart on purpose:
        // ownership comes from the user id, the grant from the key. The returned QPointer lets a
        // test see that the window has deleted itself.
        yvex::data::Document document;
        document.set_document_id(documentId);
        document.set_document_user_id(owner);
        document.set_document_folder_id(5);
        document.set_document_name("Report");
        document.set_document_body(("<p>" + body + "</p>").toStdString());
        document.mutable_document_security_descriptor()->set_permissions(everything);
        yvex::data::SecurityDescriptor key;
        key.set_permissions(keyPermissions);
        // In seconds. The countdown test passes 30 * 60; the others leave it at 0.
        key.set_session_duration(sessionSeconds);
        auto *view = new View(document, key);
        application->connectAbstractViewWindow(view);
        view->show();
        // Its text shown, as a user sees it before acting.
        EXPECT_TRUE(testsupport::trialsDecided());
        return view;
    }

    static std::int32_t other;
    std::unique_ptr<ApplicationComponent> application;
    // Answers are queued here before the action that opens the dialog, as a modal dialog runs its
    // own loop and the test code does not continue until it closes.
    testsupport::ModalAnswerer answerer;
};
std::int32_t DocumentEditorRulesTest::other = 0;

// One row per permission the editor reads, granted alone and refused alone. Every other bit shows
// only under View, so "granted alone" is that bit with View. The document's own descriptor grants
// everything: a window gated by it instead of the key shows at once.
TEST_F(DocumentEditorRulesTest, EveryGatedControlFollowsItsOwnBitOfTheKeyThroughout)
{
    const struct
    {
        const char *name;
        int bit;
    } bits[] = {{"View", ViewBit},
                {"Update", UpdateBit},
                {"Search", SearchBit},
                {"Copy from clipboard", CopyFromClipboardBit},
                {"Copy to clipboard", CopyToClipboardBit},
                {"Export to text file", ExportTextBit},
                {"Export to PDF file", ExportPdfBit},
                {"Print", PrintBit}};
    struct Row
    {
        std::string name;
        int permissions;
    };
    // The two extremes, then two rows for each of the eight bits: 18 rows, run for another's
    // document and for the owner's, make 36 editors.
    std::vector<Row> rows = {{"nothing", 0}, {"everything", everything}};
    for (const auto &bit : bits) {
        // Update granted alone is 1 | 2, which is 3. For View itself both shifts give 1, so the
        // row is View and nothing else.
        rows.push_back({std::string(bit.name) + " granted alone", 1 << ViewBit | 1 << bit.bit});
        // Print refused alone is 0xFFF without 0x800, which is 0x7FF. View refused alone is 0xFFE:
        // eleven bits set, and still every rule of Grant says no.
        rows.push_back({std::string(bit.name) + " refused alone", everything & ~(1 << bit.bit)});
    }
    for (const bool owner : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name +
                         (owner ? ", the owner through a narrower key" : ", another's document"));
            const Grant grant(row.permissions);
            // An owner gets Options and the revision history, but the text stays governed by the
            // key, so a narrow key narrows the owner too.
            QPointer<View> view = openEditor(owner ? me : other, row.permissions);
            // The states are read before the keys are tried, and keys() puts text and mark back,
            // so every later stage starts from the same window.
            EXPECT_EQ(wrong(controls(*view, grant, owner)), std::vector<std::string>{})
                << "when opened";
            EXPECT_EQ(keys(*view, grant), std::vector<std::string>{}) << "when opened";

            // Only the owner has the revision history.
            if (owner) {
                // Showing the dock switches the editor to the revision view and hiding it switches
                // back. Both switches touch the controls, so the grant is checked again
                // afterwards.
                view->revisionHistoryDockWidget()->show();
                EXPECT_TRUE(view->isRevisionView());
                view->revisionHistoryDockWidget()->hide();
                EXPECT_FALSE(view->isRevisionView());
                // The live text, edited above, is laid out again once it passed its trial.
                ASSERT_TRUE(testsupport::trialsDecided());
                EXPECT_EQ(wrong(controls(*view, grant, owner)), std::vector<std::string>{})
                    << "after the revision history";
                EXPECT_EQ(keys(*view, grant), std::vector<std::string>{})
                    << "after the revision history";
            }

            // A save, which takes place only under Update (the bit itself: without View no
            // text can be changed, and no action offers the save).
            view->editor()->moveCursor(QTextCursor::End);
            // Inserting from code works even in a read-only pane, so there is a change to save
            // under every grant, including those where a user could not type one.
            view->editor()->insertPlainText(QStringLiteral(" more"));
            // Forgets the requests made while opening, so the count below is of this save alone.
            peer->clearReceived();
            // Called directly and not through the action, which is disabled without Update: the
            // method must refuse by itself.
            view->saveDocument();
            const bool saves = grant.has(UpdateBit);
            EXPECT_EQ(
                testsupport::receivedRequests<yvex::data::UpdateDocumentRequest>(*peer, 53).size(),
                saves ? 1u : 0u);
            // A save that took place clears the modified mark; one that was refused must leave it.
            EXPECT_EQ(view->liveTextDocument()->isModified(), !saves);
            // Cleared by hand for the rows that did not save, so that all go on from the same
            // state.
            view->liveTextDocument()->setModified(false);
            EXPECT_EQ(wrong(controls(*view, grant, owner)), std::vector<std::string>{})
                << "after a save";
            EXPECT_EQ(keys(*view, grant), std::vector<std::string>{}) << "after a save";
            delete view.data();
        }
    }
}

} // namespace

// Every change the editor sends, refused by an error pair and, where its reply carries a
// return_code, by a return_code of 0: nothing is shown as done, and the refusal is said once.
TEST_F(DocumentEditorRulesTest, AChangeCountsOnlyWhenTheServerMadeIt)
{
    // One attached page, so a list count of 1 afterwards means that a refused delete removed
    // nothing and a refused attachment added nothing.
    const QJsonArray pages{QJsonObject{{"document_webpage_document_id", documentId},
                                       {"document_webpage_url", "https://b.example/"},
                                       {"document_webpage_description", "Bee"}}};
    // One change: its opcode, a reply that refuses it, the user's steps, what the window must show
    // afterwards, and the sentence it must say.
    struct Row
    {
        const char *name;
        int code;
        std::optional<std::string> refusedReply; // none: the reply has no return_code
        std::function<void(View &)> act;
        std::function<void(View &)> check;
        const char *said;
    };
    // Looks the entry up anew at every use, since the list may have been filled again after a
    // reply and an item kept from before could be gone.
    const auto page = [](View &view) {
        return testsupport::present(view.urlDockWidget()->listWidget()->item(0), "the page's entry");
    };
    // A reply built without setting anything has a return_code of 0, which is what the refusal by
    // return code needs.
    const std::vector<Row> rows = {
        {"Save", 53, yvex::data::UpdateDocumentReply().SerializeAsString(),
         [this](View &view) {
             // Queued before the action, because the box appears inside trigger() and must find
             // its answer waiting.
             answerer.answerMessageBox();
             view.editor()->insertPlainText(QStringLiteral(" more"));
             view.saveAction()->trigger();
         },
         [](View &view) {
             // The text is still unsaved, and both the mark and the asterisk in the caption must
             // say so.
             EXPECT_TRUE(view.liveTextDocument()->isModified());
             EXPECT_TRUE(view.windowTitle().startsWith(QStringLiteral("Report*")));
         },
         "The server refused to save the document."},
        {"a page's description", 54, yvex::data::UpdateDocumentWebpageReply().SerializeAsString(),
         [this, page](View &view) {
             // Answers are used in the order they were queued: first the dialog that asks for the
             // description, then the box that reports the refusal.
             answerer.answer(
                 [](QWidget *modal) {
                     auto *dialog = qobject_cast<QInputDialog *>(modal);
                     ASSERT_NE(dialog, nullptr);
                     dialog->setTextValue(QStringLiteral("Changed"));
                     dialog->accept();
                 },
                 QStringLiteral("the description dialog"));
             // While the refusal is said, the dock shows the description the server holds.
             answerer.answerMessageBox(QMessageBox::Ok, [&view, page] {
                 // This runs while the box is open, so a description shown too early and taken
                 // back later is caught as well.
                 EXPECT_EQ(page(view)->data(Qt::StatusTipRole).toString(), "Bee");
                 EXPECT_NE(view.urlDockWidget()->descriptionLabel()->text(), "Changed");
             });
             page(view)->setSelected(true);
             view.urlDockWidget()->editButton()->click();
         },
         [page](View &view) {
             EXPECT_EQ(page(view)->data(Qt::StatusTipRole).toString(), "Bee");
             EXPECT_NE(view.urlDockWidget()->descriptionLabel()->text(), "Changed");
         },
         "The server refused to change the description of the web page."},
        {"a page deleted", 8, yvex::data::DeleteDocumentWebpageReply().SerializeAsString(),
         [this, page](View &view) {
             // Two boxes are expected: Ok to the question whether to delete, then the report of
             // the refusal.
             answerer.answerMessageBox(QMessageBox::Ok);
             answerer.answerMessageBox();
             page(view)->setSelected(true);
             view.urlDockWidget()->deleteButton()->click();
         },
         [](View &view) { EXPECT_EQ(view.urlDockWidget()->listWidget()->count(), 1); },
         "The server refused to delete the web page."},
        {"a page attached", 23, std::nullopt,
         [this](View &view) {
             answerer.answer(
                 [](QWidget *modal) {
                     auto *dialog = qobject_cast<AddUrlDialog *>(modal);
                     ASSERT_NE(dialog, nullptr);
                     dialog->urlEdit()->setText(QStringLiteral("https://a.example/"));
                     dialog->accept();
                 },
                 QStringLiteral("the add page dialog"));
             answerer.answerMessageBox();
             view.urlDockWidget()->addButton()->click();
         },
         [](View &view) { EXPECT_EQ(view.urlDockWidget()->listWidget()->count(), 1); },
         "The server refused to attach the web page."},
    };
    for (const Row &row : rows) {
        // Three of the rows are refused both ways and the attachment by an error pair alone, which
        // makes seven trials.
        for (const bool byReturnCode : {false, true}) {
            if (byReturnCode && !row.refusedReply)
                continue;
            SCOPED_TRACE(std::string(row.name) +
                         (byReturnCode ? ", return_code 0" : ", an error pair"));
            // The peer makes the change whatever it answers.
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_webpages"}});
            peer->seed("document_webpages", pages);
            QPointer<View> view = openEditor(me, everything);
            view->urlDockWidget()->show();
            // The page must be listed before the change; otherwise a count of 1 afterwards would
            // prove nothing.
            ASSERT_EQ(view->urlDockWidget()->listWidget()->count(), 1);
            // Set after the editor is open, so the refusal meets the change and not a request made
            // while opening.
            peer->setBehaviour(
                testsupport::refuseNext(row.code, byReturnCode ? row.refusedReply : std::nullopt));
            // The number of boxes so far marks where this trial begins, so that messages of
            // earlier rows are not counted.
            const std::size_t boxes = answerer.messageBoxes().size();
            row.act(*view);
            ASSERT_FALSE(view.isNull());
            row.check(*view);
            EXPECT_TRUE(answerer.saidOnceLast(boxes, QString::fromLatin1(row.said)));
            EXPECT_EQ(answerer.pending(), 0u);
            // An answer left over would be given to a dialog of the next row, so the queue is
            // emptied even after a failed check.
            answerer.dropPending();
            peer->resetBehaviour();
            view->liveTextDocument()->setModified(false);
            delete view.data();
        }
    }
}

// An editor destroyed inside one of its own loops of dialogs and sends, from inside a dialog or
// from the reply to one of its requests, or closed inside a dialog: no crash, its dialogs go with
// it, and nothing is sent or asked after it went.
TEST_F(DocumentEditorRulesTest, AnEditorGoneInsideItsOwnLoopSendsNothingMore)
{
    // Two pages, so that each loop has a second turn: the editor goes in the first, and the second
    // must not take place.
    const QJsonArray pages{QJsonObject{{"document_webpage_document_id", documentId},
                                       {"document_webpage_url", "https://a.example/"}},
                           QJsonObject{{"document_webpage_document_id", documentId},
                                       {"document_webpage_url", "https://b.example/"}}};
    using Road = testsupport::GoneRoad<View>;
    using testsupport::Goes;
    const auto nothing = [] {};
    const auto bothPages = [](View &view) { view.urlDockWidget()->listWidget()->selectAll(); };
    const auto deleteBoth = [bothPages](View &view) {
        bothPages(view);
        view.urlDockWidget()->deleteButton()->click();
    };
    const auto editBoth = [bothPages](View &view) {
        bothPages(view);
        view.urlDockWidget()->editButton()->click();
    };
    // Closing with changed text makes the editor ask about saving, which is the loop these roads
    // enter.
    const auto modifiedClose = [](View &view) {
        view.editor()->insertPlainText(QStringLiteral(" more"));
        view.close();
    };
    // The number after each opcode's road tells how many requests may reach the server: 0 if the
    // editor goes before anything is sent, 1 if it goes with the first reply. A 2 would mean that
    // the loop went on without its window.
    const std::vector<Road> roads = {
        {"two pages deleted, gone in the first question", 8, nothing, Goes::InADialog, deleteBoth,
         0},
        {"two pages deleted, gone with the first delete", 8,
         [this] { answerer.answerMessageBox(QMessageBox::Ok); }, Goes::WithTheFirstReply,
         deleteBoth, 1},
        {"two descriptions, gone in the first dialog", 54, nothing, Goes::InADialog, editBoth, 0},
        {"two pages deleted, closed in the first question", 8, nothing, Goes::ClosedInADialog,
         deleteBoth, 0},
        {"two descriptions, closed in the first dialog", 54, nothing, Goes::ClosedInADialog,
         editBoth, 0},
        {"a page attached, gone in its dialog", 23, nothing, Goes::InADialog,
         [](View &view) { view.urlDockWidget()->addButton()->click(); }, 0},
        {"the close question, gone while it asks", 53, nothing, Goes::InADialog, modifiedClose, 0},
        {"Save from the close question, gone with the save", 53,
         [this] { answerer.answerMessageBox(QMessageBox::Save); }, Goes::WithTheFirstReply,
         modifiedClose, 1},
    };
    for (const Road &road : roads) {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "document_webpages"}});
        peer->seed("document_webpages", pages);
        // Held as a plain pointer, since the road ends with the window destroyed or closed and the
        // test does not use it afterwards.
        View *view = openEditor(me, everything);
        view->urlDockWidget()->show();
        // Both pages must be listed, or selecting all would give a loop of one turn.
        ASSERT_EQ(view->urlDockWidget()->listWidget()->count(), 2);
        testsupport::runGoneRoad(*application, *peer, answerer, view, road);
    }
}

// An editor closed by its session countdown under a dialog that a command of its menus runs,
// chosen from the menu as a user does (the menu pops up, Return on the command), or while the
// user drags the text. The dialog is closed and its command returns; the window goes only after
// the menu's activation of the command has returned (the menu's code writes into the menu after
// the command), or after the drag and the pane's code around it have, and nothing is put back into
// it as it goes. Modified text is asked about first; Discard lets the window go.
TEST_F(DocumentEditorRulesTest, AnEditorClosedByItsCountdownUnderItsMenusOrADragGoesAfterThem)
{
    const boost::posix_time::ptime start =
        boost::posix_time::time_from_string("2024-05-01 12:00:00");
    // The clock reads this variable, so the test moves time by assigning to it instead of waiting.
    boost::posix_time::ptime now = start;
    UtcClock::setSource([&now] { return now; });
    const auto nothing = [](View &) {};
    const auto noStep = [](View &, QWidget &) {};
    // Leaves the cursor inside a new table of one row and two columns, because the column width
    // action is off outside a table. textCursor() returns a copy, so the moved cursor has to be
    // handed back to the pane.
    const auto inATable = [](View &view) {
        QTextCursor cursor = view.editor()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertTable(1, 2);
        view.editor()->setTextCursor(cursor);
    };
    // 80 letters and a line break, repeated 13000 times, make 1,053,000 characters, enough for
    // Save to open a dialog instead of saving.
    const auto tooLong = [](View &view) {
        view.editor()->setPlainText(
            (QString(80, QLatin1Char('x')) + QLatin1Char('\n')).repeated(13000));
    };
    const auto allSelected = [](View &view) { view.editor()->selectAll(); };
    // One way to be busy when the countdown ends: a menu command with its dialog or, with a null
    // command, a drag of the selected text.
    struct Road
    {
        std::string name;
        QAction *(View::*command)() const; // null: the selected text dragged
        std::function<void(View &)> before; // what the user did first
        // Runs in the open dialog before the tick, so that the dialog has done something by the
        // time it is closed.
        std::function<void(View &, QWidget &)> inTheDialog;
        bool modified = false;
    };
    std::vector<Road> roads;
    // Each search first finds "world" and leaves it selected, so the dialog closes with a result
    // in the pane. The lambda refers to the element of the shared list, which outlives the roads.
    for (const testsupport::PaneSearch &search : testsupport::paneSearches)
        roads.push_back({std::string("Edit > ") + search.name, search.command, nothing,
                         [&search](View &view, QWidget &dialog) {
                             search.run(dialog, QStringLiteral("world"));
                             EXPECT_TRUE(view.editor()->textCursor().hasSelection());
                         }});
    const std::vector<Road> others = {
        {"Edit > Find, the text modified", &View::findAction, nothing, noStep, true},
        {"Tools > Check Spelling", &View::checkSpellingAction, nothing, noStep},
        {"Tools > Options", &View::optionsAction, nothing, noStep},
        {"Help > About", &View::aboutYVEXAction, nothing, noStep},
        {"File > Export to Text File", &View::exportToTextFileAction, nothing, noStep},
        {"File > Export to PDF File", &View::exportToPdfFileAction, nothing, noStep},
        {"File > Print", &View::printAction, nothing, noStep},
        {"File > Print Preview", &View::printPreviewAction, nothing, noStep},
        {"Insert > Table", &View::insertTableAction, nothing, noStep},
        {"Insert > Picture", &View::insertPictureAction, nothing, noStep},
        {"Table > Set Column Width", &View::setColumnWidthAction, inATable, noStep},
        {"File > Save, the text too long", &View::saveAction, tooLong, noStep, true},
        {"the text dragged", nullptr, allSelected, noStep},
        {"the text dragged, the text modified", nullptr, allSelected, noStep, true},
    };
    roads.insert(roads.end(), others.begin(), others.end());
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        // The previous road moved the clock to 12:30; it goes back before the editor opens and its
        // countdown starts.
        now = start;
        // 30 * 60 is 1800 seconds, exactly the half hour by which the tick moves the clock.
        const QPointer<View> view = openEditor(me, everything, 30 * 60);
        if (road.modified)
            view->editor()->insertPlainText(QStringLiteral(" more"));
        road.before(*view);
        // Set after the preparation, which changes the text itself: the road into a table counts
        // as unmodified and must close without a question.
        view->liveTextDocument()->setModified(road.modified);
        // Moves the clock to the end of the session and delivers the clock event by hand, so the
        // window closes at a chosen moment.
        const auto tick = [&now, start, view] {
            now = start + boost::posix_time::minutes(30);
            view->receiveEvent(-3, 1, std::string());
        };
        // Becomes null when the dialog is deleted, so the check further down holds for a dialog
        // that is gone as well as for one merely hidden.
        QPointer<QWidget> dialog;
        if (road.command != nullptr) {
            answerer.answer(
                [view, &road, &dialog, tick](QWidget *modal) {
                    dialog = modal;
                    road.inTheDialog(*view, *modal);
                    // The tick comes from the dialog's own loop.
                    QTimer::singleShot(0, view, tick);
                },
                QStringLiteral("the dialog"));
        }
        const std::size_t boxes = answerer.messageBoxes().size();
        // Queued after the answer for the command's dialog, as the question about the changes
        // comes second.
        if (road.modified)
            answerer.answerMessageBox(QMessageBox::Discard);
        if (road.command != nullptr) {
            // Comes back once the menu's activation has ended, so the checks after it see the
            // moment at which the window must still exist. The pointer to member needs the plain
            // pointer from data().
            ASSERT_TRUE(testsupport::chooseFromMenu((view.data()->*road.command)()));
            // The preview opens once the pages passed their trial, after the menu is done: the
            // tick comes from its loop then.
            if (road.command == &View::printPreviewAction) {
                EXPECT_TRUE(testsupport::trialsDecided());
                // Here the menu was done before the dialog opened, so the editor may be gone
                // already. The checks for a window that must still exist do not apply, and the
                // road ends early.
                EXPECT_TRUE(view.isNull() || !view->isVisible());
                EXPECT_TRUE(
                    testsupport::waitUntil("the editor to go", [&view] { return view.isNull(); }));
                EXPECT_EQ(answerer.pending(), 0u);
                answerer.dropPending();
                continue;
            }
        } else {
            // Pressed on the selected text; the tick comes from the drag's loop.
            QTextCursor inTheText = view->editor()->textCursor();
            // Position 1 lies inside the first word, and all is selected, so the press starts a
            // drag instead of a new selection. cursorRect() is in viewport coordinates, hence the
            // viewport as the target.
            inTheText.setPosition(1);
            const QPoint onTheText = view->editor()->cursorRect(inTheText).center();
            ASSERT_TRUE(testsupport::dragFrom(*view->editor()->viewport(), onTheText, tick));
        }
        // The order is the point: directly after the menu or the drag the window is hidden but not
        // deleted, and it goes later, when the event loop runs on.
        ASSERT_FALSE(view.isNull()) << "deleted under the menu's activation or the drag";
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        // No modal dialog may stay behind, as it would block every other window.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(testsupport::waitUntil("the editor to go", [&view] { return view.isNull(); }));
        EXPECT_EQ(answerer.pending(), 0u);
        answerer.dropPending();
        if (road.modified) {
            // The question names the document and is asked once, although the close came from the
            // clock and not from the user.
            EXPECT_TRUE(answerer.saidOnceLast(
                boxes, QStringLiteral("Do you want to save changes you made to Report?")));
        }
        // Does nothing when the editor has gone as expected; otherwise it keeps a failed road from
        // leaving its window to the next.
        delete view.data();
    }
    // The source refers to the local variable, so it is taken away before that goes out of scope.
    UtcClock::setSource({});
}
