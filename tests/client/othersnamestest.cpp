// Other users' text never becomes markup: one table over every place of the key, document and
// user windows that shows a user's, document's, folder's or group's name in a box, a question, a
// wizard's introduction or summary, or a caption, each fed a name written as markup with a line
// break. What the place shows (a rich label or text pane rendered, a plain one as it stands) is
// the name as typed; rich text folds the line break into a space like any white space.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidgetItem>
#include <QWizard>

#include <gtest/gtest.h>

#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/documents/documentrevisiondialog.h"
#include "client/documents/restoredocumentconfirmationwizardpage.h"
#include "client/documents/restoredocumentwizard.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/createfolderkeywizard.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keywizardconfirmationpage.h"
#include "client/keys/keywizardintroductionpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectfolderkeyuserwizardpage.h"
#include "client/keys/setactivehourswizard.h"
#include "client/keys/setexpirationdatewizard.h"
#include "client/keys/setpasscodewizard.h"
#include "client/keys/setrevisionwizard.h"
#include "client/keys/setsessiondurationwizard.h"
#include "client/users/usergroupmainpanelistwidget.h"
#include "client/users/usergroupsidepanetreewidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/warningbox.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

// A name as another user may write it: markup, an entity and a line break; and a second one, for
// the places that show two names.
const QString name = QStringLiteral("<b>Bob</b> &amp; <i>x</i>\nline two");
// Differs from the first name throughout, so a place that shows only one of the two cannot satisfy
// both checks. Read as markup, it would lose its tags and turn &lt; into a bare "<", and the typed
// text would no longer be found.
const QString secondName = QStringLiteral("<u>Ann</u> &lt;\nzwei");

// A user whose full name, first middle last, is the name above.
yvex::data::User hostileUser(std::int32_t id)
{
    // The three parts joined by single spaces give exactly the first name above: "<b>Bob</b>",
    // then "&amp;", then "<i>x</i>" with its line break and "line two". The break sits in the last
    // name, so it moves to the front where a place puts the last name first. Change these parts
    // and the name constant together.
    yvex::data::User user;
    user.set_user_id(id);
    user.set_user_first_name("<b>Bob</b>");
    user.set_user_middle_name("&amp;");
    user.set_user_last_name("<i>x</i>\nline two");
    return user;
}

// What a text pane shows.
QString shown(const QTextEdit *pane)
{
    // toPlainText returns the text after rendering: a pane that took "<b>Bob</b>" as markup gives
    // back "Bob", and the comparison with the typed name fails. A null pane gives an empty string,
    // which fails the comparison instead of crashing the test.
    return pane != nullptr ? pane->toPlainText() : QString();
}

// The sign-in is shared by the suite, while the application component and the modal answerer are
// made anew for each test. The static helpers drive the two kinds of key wizard and return what
// their panes show, for the table's rows to compare.
class OthersNamesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The signed-in user has a harmless name, so any markup that turns up in a window comes
        // from the records the test builds.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_folder_id", 100}}}});
    }

    void SetUp() override { application = std::make_unique<ApplicationComponent>(); }
    void TearDown() override
    {
        // An editor marked as modified asks before it closes, as the close question row relies on.
        // Clearing the mark first leaves an editor that is still open with nothing to ask about.
        for (DocumentEditorView *editor : testsupport::topLevelWindows<DocumentEditorView>())
            editor->liveTextDocument()->setModified(false);
        // Windows go before the application component, since a window may still be connected to
        // it. The check for unexpected modals comes last, so that one raised during this cleanup
        // is reported too.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // A set wizard's introduction and, on its last page, its summary.
    static QString wizardShown(QWizard &wizard)
    {
        // A QWizard has no current page until it is shown, so this must come before the walk
        // below; otherwise the loop would end at once on a null page.
        wizard.show();
        QString text;
        if (const auto *introduction = wizard.findChild<KeyWizardIntroductionPage *>())
            text += shown(introduction->textEdit());
        // Walks with the pages' default input to the final page, or to one that has no successor.
        // Each page on the way must accept its defaults: next() stays where it is when a page's
        // validation refuses, and the loop waits for the page to change.
        while (wizard.currentPage() != nullptr && !wizard.currentPage()->isFinalPage() &&
               wizard.nextId() != -1)
            wizard.next();
        // The cast gives null both for a page of another type and for no page at all, and the text
        // then says "no summary", which appears in the output of a failed row.
        if (const auto *confirmation =
                qobject_cast<KeyWizardConfirmationPage *>(wizard.currentPage()))
            text += QLatin1Char('\n') + shown(confirmation->textEdit());
        else
            text += QStringLiteral("\nno summary");
        return text;
    }
    // A set wizard's texts for the object named as the first name above and its user as the
    // second.
    template <class Wizard, class... More> static QString setWizardShown(More... more)
    {
        // The wizards share the leading arguments object name, user name and parent; whatever one
        // needs besides follows, such as the 5 for the revision wizard. With nothing extra, the
        // instantiated function takes no arguments and can stand in the table directly.
        Wizard wizard(name, secondName, nullptr, more...);
        return wizardShown(wizard);
    }
    // A create key wizard's summary, for the user above.
    template <class Wizard>
    static QString createWizardShown(Wizard &wizard, SelectUsersWidget &users)
    {
        // The user is added before the wizard is shown, because showing it opens the confirmation
        // page straight away and the summary has to find the user already chosen.
        users.addUser(hostileUser(31));
        // Starting at the confirmation page skips the pages before it, so none of them needs
        // input. The start id counts only if it is set before show().
        wizard.setStartId(Wizard::ConfirmationPage);
        wizard.show();
        const auto *page = qobject_cast<KeyWizardConfirmationPage *>(wizard.currentPage());
        if (page == nullptr) {
            // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void.
            // The empty string then makes the row's own comparison fail as well.
            ADD_FAILURE() << "the wizard shows no confirmation page";
            return QString();
        }
        return shown(page->textEdit());
    }

    std::unique_ptr<ApplicationComponent> application;
    testsupport::ModalAnswerer answerer;
};

// Builds the records first, then a table whose functions each open one place and return its text,
// and finally runs the table row by row. The functions capture the records by reference, so the
// records must outlive the loop.
TEST_F(OthersNamesTest, ANameIsShownAsTypedEverywhere)
{
    // The same user with the last name first: last name, comma, first name, middle name. The
    // keyring's row shows this form, while its delete question shows the name in its usual order.
    const QString lastFirst = QStringLiteral("<i>x</i>\nline two, <b>Bob</b> &amp;");
    yvex::data::DocumentKey documentKey;
    // The ids 5 here and 12 below are those of the keyring views that the rows open for these
    // keys.
    documentKey.mutable_document_key_document()->set_document_id(5);
    *documentKey.mutable_document_key_user() = hostileUser(21);
    yvex::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(12);
    *folderKey.mutable_folder_key_user() = hostileUser(21);
    yvex::data::Document document;
    document.set_document_id(70);
    // The document belongs to the signed-in user. The editor, restore, delete and rename rows
    // share it, so a row that needs a variation works on a copy, as the restore row does.
    document.set_document_user_id(me);
    document.set_document_name(name.toStdString());
    document.mutable_document_security_descriptor()->set_permissions(0xFFF);
    yvex::data::Folder folder;
    folder.set_folder_id(8);
    folder.set_folder_name(name.toStdString());

    // Nothing opens while the table is built: a place comes up only when its function is called.
    // Each expected string must be found in the returned text, in no particular order.
    struct Row
    {
        const char *place;
        std::function<QString()> shows;
        QStringList expected; // the names it shows
    };
    const std::vector<Row> rows = {
        {"the warning box",
         [this] {
             // The same name is given twice, and the expected text is both copies joined by a line
             // break, so a box that showed just one of them would fail.
             return answerer.boxShownBy([] { showWarningBox(nullptr, name, name); },
                                        QMessageBox::Ok);
         },
         {name + QLatin1Char('\n') + name}},
        {"the document keyring's delete question",
         [&] {
             // The document has a plain name here, so the markup in the question can only come
             // from the key's user. The view has no parent and is left for the end of the loop to
             // delete.
             auto *keyring = new DocumentKeyringView(5, QStringLiteral("Budget"));
             emit keyring->addDocumentKey(documentKey);
             // The key has to be added before this line, as item 0 is its row, and the row made
             // current before the delete action is triggered. Cancel then answers the question, so
             // the key is not deleted.
             keyring->pane()->setCurrentItem(keyring->pane()->topLevelItem(0));
             return answerer.boxShownBy([keyring] { keyring->deleteAction()->trigger(); },
                                        QMessageBox::Cancel);
         },
         {name}},
        {"the folder keyring's delete question",
         [&] {
             auto *keyring = new FolderKeyringView(12, QStringLiteral("Reports"));
             emit keyring->addFolderKey(folderKey);
             keyring->pane()->setCurrentItem(keyring->pane()->topLevelItem(0));
             return answerer.boxShownBy([keyring] { keyring->deleteAction()->trigger(); },
                                        QMessageBox::Cancel);
         },
         {name}},
        {"the document keyring's row",
         [&] {
             auto *keyring = new DocumentKeyringView(5, QStringLiteral("Budget"));
             emit keyring->addDocumentKey(documentKey);
             return testsupport::present(keyring->pane()->topLevelItem(0), "the keyring's row")->text(0);
         },
         {lastFirst}},
        {"the document keyring's caption",
         [] { return (new DocumentKeyringView(5, name))->windowTitle(); },
         {name}},
        {"the folder keyring's caption",
         [] { return (new FolderKeyringView(12, name))->windowTitle(); },
         {name}},
        {"the set active hours wizard", setWizardShown<SetActiveHoursWizard>, {name, secondName}},
        {"the set session duration wizard",
         setWizardShown<SetSessionDurationWizard>,
         {name, secondName}},
        {"the set expiration date wizard",
         setWizardShown<SetExpirationDateWizard>,
         {name, secondName}},
        {"the set passcode wizard", setWizardShown<SetPasscodeWizard>, {name, secondName}},
        {"the set revision wizard",
         [] { return setWizardShown<SetRevisionWizard>(5); },
         {name, secondName}},
        {"the create document key wizard's users",
         [] {
             // Only the added user's name is markup; the document's is plain. The expected text is
             // therefore the user's name, last name first.
             CreateDocumentKeyWizard wizard(5, QStringLiteral("Budget"), nullptr);
             return createWizardShown(
                 wizard, *wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget());
         },
         {QStringLiteral("<i>x</i>\nline two, <b>Bob</b> &amp;")}},
        {"the create folder key wizard's users",
         [] {
             CreateFolderKeyWizard wizard(12, QStringLiteral("Reports"), nullptr);
             return createWizardShown(wizard,
                                      *wizard.selectFolderKeyUserWizardPage()->selectUsersWidget());
         },
         {QStringLiteral("<i>x</i>\nline two, <b>Bob</b> &amp;")}},
        {"the restore wizard's summary",
         [&] {
             RestoreDocumentWizard wizard(nullptr);
             yvex::data::Document deleted = document;
             // The summary names the revision being restored, so the copy gets a period start. The
             // expected strings include the words around each name, which ties the first name to
             // the document and the second to the folder; swapping them would fail.
             deleted.mutable_sys_period()->set_from("2024-05-03 10:00:00");
             wizard.setDocument(deleted);
             wizard.setDocumentFolderId(7);
             wizard.setDocumentFolderName(secondName);
             wizard.setStartId(RestoreDocumentWizard::ConfirmationPage);
             wizard.show();
             return shown(wizard.confirmationPage()->textView());
         },
         {QStringLiteral("'%1' (revision").arg(name),
          QStringLiteral("in the '%1' folder").arg(secondName)}},
        {"the document editor's caption",
         [&] { return (new DocumentEditorView(document))->windowTitle(); },
         {name}},
        {"the document editor's close question",
         [&] {
             auto *editor = new DocumentEditorView(document);
             // Without this mark the editor would have no change to ask about on close. Cancel
             // keeps the window open, and the end of the loop deletes it.
             editor->liveTextDocument()->setModified(true);
             return answerer.boxShownBy([editor] { editor->close(); }, QMessageBox::Cancel);
         },
         {name}},
        {"the revision dialog's title",
         [] {
             // The dialog is a temporary that is never shown; its title is copied out before it is
             // destroyed at the end of the statement.
             return DocumentRevisionDialog(name, QStringLiteral("2024-03-01 09:00:00"), QString(),
                                           nullptr)
                 .windowTitle();
         },
         {name}},
        {"the document browser's document delete question",
         [&] {
             auto *browser = new DocumentBrowserView;
             return answerer.boxShownBy([&] { browser->deleteDocument(document); },
                                        QMessageBox::Cancel);
         },
         {name}},
        {"the document browser's folder delete question",
         [&] {
             auto *browser = new DocumentBrowserView;
             return answerer.boxShownBy([&] { browser->deleteFolder(folder); },
                                        QMessageBox::Cancel);
         },
         {name}},
        {"the document browser's name-taken box",
         [&] {
             auto *browser = new DocumentBrowserView;
             // This row connects its window to the application because the rename has to reach the
             // test server and its refusal has to come back.
             application->connectAbstractViewWindow(browser);
             yvex::data::UpdateDocumentReply taken;
             taken.mutable_sql_diag_rec()->set_sqlc(0x50050C2);
             // The refusal is set up before the rename starts and carries a serialized reply with
             // the error code set above. The end of the loop resets the server's behaviour, so
             // later rows do not meet it.
             peer->setBehaviour(testsupport::refuseNext(53, taken.SerializeAsString()));
             // The rename is written onto the document as the server holds it.
             peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 70},
                                                            {"document_name", name}}});
             // The rename keeps the name; the browser that sent it tells why it was refused.
             answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); },
                             QStringLiteral("the rename dialog"));
             // Two modals come up in turn: the rename dialog, accepted by the answer queued just
             // above, and then the box whose text is wanted. Queue the dialog's answer first,
             // since it opens first.
             return answerer.boxShownBy(
                 [&] {
                     browser->renameDocument(document);
                     // The rename is sent once the document was read again.
                     EXPECT_TRUE(testsupport::waitUntil(
                         "the rename checked", [&] { return browser->checkNotice().isEmpty(); }));
                 },
                 QMessageBox::Ok);
         },
         {name}},
        {"the group delete question",
         [this] {
             UserGroupSidePaneTreeWidget groups;
             yvex::data::UserGroup group;
             group.set_user_group_group_id(3);
             group.set_user_group_name(name.toStdString());
             groups.addUserGroupItem(group);
             QTreeWidgetItem *item = groups.topLevelItem(groups.topLevelItemCount() - 1);
             // Follows the last child down to a leaf, which finds the newly added group without
             // knowing how the tree nests its items. If the last top-level item has no children,
             // the loop does not run and that item is used.
             while (item->childCount() > 0)
                 item = item->child(item->childCount() - 1);
             groups.setCurrentItem(item);
             return answerer.boxShownBy([&groups] { groups.deleteUserGroup(); },
                                        QMessageBox::Cancel);
         },
         {name}},
        {"the group member delete question",
         [this] {
             // The list holds this one member, so item 0 is the hostile user. The question is
             // expected to give the name in first, middle, last order.
             UserGroupMainPaneListWidget members;
             members.addUserItem(hostileUser(41));
             members.setCurrentItem(members.item(0));
             return answerer.boxShownBy([&members] { members.deleteUser(); }, QMessageBox::Cancel);
         },
         {name}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.place);
        const QString text = row.shows();
        // simplified() turns each run of white space into one space on both sides, so the name is
        // compared as "<b>Bob</b> &amp; <i>x</i> line two" whether or not the place kept the line
        // break. EXPECT lets the remaining rows run after a failure.
        for (const QString &expected : row.expected)
            EXPECT_TRUE(text.simplified().contains(expected.simplified()))
                << "shows: " << text.toStdString() << "\nnot: " << expected.toStdString();
        peer->resetBehaviour();
        // Deletes the views that the rows created with new, so that each row starts without the
        // windows of the one before.
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
    }
}

} // namespace
