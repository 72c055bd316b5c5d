// The restore-document wizard against the loopback test server over real TLS: the search period
// in UTC, the table and the revisions, the automatic and the manual choice of a folder, name
// clashes, failed reads, the date rules, and the console's restore on the real bus.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/consoleview.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/restoredocumentconfirmationwizardpage.h"
#include "client/documents/restoredocumentselectdocumentwizardpage.h"
#include "client/documents/restoredocumentselectfolderwizardpage.h"
#include "client/documents/restoredocumentwizard.h"
#include "library/common/registry.h"
#include "tests/support/consoledriver.h"
#include "tests/support/itemclicks.h"
#include "tests/support/machinezone.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/qtprinters.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;
using Wizard = RestoreDocumentWizard;

constexpr int home = 100;
constexpr int reports = 7;
constexpr int sub = 9;
constexpr char format[] = "yyyy-MM-dd HH:mm:ss";

QDateTime local(const std::string &utc)
{
    return QDateTime::fromString(QString::fromStdString(pythonLocalTime(utc)), QString::fromLatin1(format));
}

QJsonObject revision(int id, const char *name, int folder, const char *from, const char *to = "2024-05-05 12:00:00")
{
    return QJsonObject{{"document_id", id},
                       {"document_name", name},
                       {"document_folder_id", folder},
                       {"document_body", QStringLiteral("<p>%1 at %2</p>").arg(name, from)},
                       {"sys_period", QJsonObject{{"from", from}, {"to", to}}}};
}

class RestoreDocumentTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", home}}}});
    }

    void SetUp() override
    {
        for (const char *table : {"folders", "documents", "deleted_revisions"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        peer->seed("folders", QJsonArray{QJsonObject{{"folder_id", reports}, {"folder_name", "Reports"},
                                                     {"folder_parent_id", home}},
                                         QJsonObject{{"folder_id", sub}, {"folder_name", "Sub"},
                                                     {"folder_parent_id", reports}}});
        peer->seed("deleted_revisions",
                   QJsonArray{revision(1, "Beta", reports, "2024-05-01 10:00:00"),
                              revision(1, "Beta", reports, "2024-05-03 10:00:00"),
                              revision(2, "Alpha", 8, "2024-04-20 08:30:00"),
                              revision(3, "Old", reports, "2023-01-01 00:00:00", "2023-02-01 00:00:00")});
        peer->resetBehaviour();
        peer->clearReceived();
    }
    void TearDown() override { EXPECT_TRUE(answerer.unexpected().empty()); }

    // The wizard on its document page, searching 2024-05-04 to 2024-05-06 (UTC days, local edits).
    static void toDocumentPage(Wizard &wizard)
    {
        wizard.show();
        wizard.next();
        RestoreDocumentSelectDocumentWizardPage *page = wizard.selectDocumentPage();
        page->fromDateTimeEdit()->setDateTime(local("2024-05-04 00:00:00"));
        page->toDateTimeEdit()->setDateTime(local("2024-05-06 00:00:00"));
    }
    static QTableWidgetItem *row(Wizard &wizard, const QString &name)
    {
        QTableWidget *table = wizard.selectDocumentPage()->documentsTableWidget();
        for (int index = 0; index < table->rowCount(); ++index)
            if (table->item(index, 0) != nullptr && table->item(index, 0)->text() == name)
                return table->item(index, 0);
        return nullptr;
    }
    static void click(QTableWidgetItem *item)
    {
        ASSERT_NE(item, nullptr) << "no such row";
        testsupport::clickItem(item);
        QCoreApplication::processEvents();
    }
    static QStringList revisionTexts(Wizard &wizard)
    {
        QStringList texts;
        QListWidget *list = wizard.selectDocumentPage()->revisionsListWidget();
        for (int index = 0; index < list->count(); ++index)
            texts << list->item(index)->text();
        return texts;
    }
    // The manual option, on to the folder page, and Reports highlighted there.
    static void chooseReportsByHand(Wizard &wizard)
    {
        wizard.selectDocumentPage()->selectedFolderRadioButton()->setChecked(true);
        wizard.next();
        ASSERT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
        QListWidget *list = wizard.selectFolderPage()->folderListWidget();
        ASSERT_NE(list->item(0), nullptr);
        list->item(0)->setSelected(true);
    }
    template <class Request> std::vector<Request> sent(int code, std::optional<int> minor = std::nullopt)
    {
        return testsupport::receivedRequests<Request>(*peer, code, minor);
    }

    ModalAnswerer answerer;
};

TEST_F(RestoreDocumentTest, TheSearchPeriodGoesInUtcAndOneRowStandsForEachDocument)
{
    Wizard wizard(nullptr);
    toDocumentPage(wizard);
    const auto searches = sent<yvex::data::SelectDocumentRequest>(37, 1);
    ASSERT_FALSE(searches.empty());
    const yvex::data::SelectDocumentRequest &last = searches.back();
    EXPECT_TRUE(last.select_deleted_documents());
    EXPECT_EQ(last.sys_period().from(), "2024-05-04 00:00:00");
    EXPECT_EQ(last.sys_period().to(), "2024-05-06 00:00:00");

    // One row per document, the latest revision, sorted by name.
    QTableWidget *table = wizard.selectDocumentPage()->documentsTableWidget();
    ASSERT_EQ(table->rowCount(), 2);
    for (int index = 0; index < 2; ++index)
        for (int column = 0; column < 2; ++column)
            ASSERT_NE(table->item(index, column), nullptr) << index << ", " << column;
    EXPECT_EQ(table->item(0, 0)->text(), "Alpha");
    EXPECT_EQ(table->item(1, 0)->text(), "Beta");
    EXPECT_EQ(table->item(1, 1)->text().toStdString(), pythonLocalTime("2024-05-03 10:00:00"));
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);

    // A click lists every revision, newest first and preselected.
    click(row(wizard, "Beta"));
    QListWidget *revisions = wizard.selectDocumentPage()->revisionsListWidget();
    ASSERT_EQ(revisions->count(), 2);
    EXPECT_EQ(revisions->item(0)->text().toStdString(), pythonLocalTime("2024-05-03 10:00:00"));
    EXPECT_EQ(revisions->currentRow(), 0);
    EXPECT_TRUE(revisions->item(0)->isSelected());
    EXPECT_EQ(revisions->item(1)->text().toStdString(), pythonLocalTime("2024-05-01 10:00:00"));

    // Double-clicking a revision shows it.
    answerer.answer([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle().toStdString(),
                  "Document 'Beta' (revision " + pythonLocalTime("2024-05-03 10:00:00") + ")");
        static_cast<QDialog *>(modal)->reject();
    });
    emit revisions->itemDoubleClicked(revisions->item(0));
    EXPECT_EQ(answerer.pending(), 0u);
}

// The revisions listed, and the one restored, are those of the highlighted row, however the row
// was chosen.
TEST_F(RestoreDocumentTest, TheRevisionsFollowTheHighlightedDocument)
{
    const struct
    {
        const char *name;
        std::function<void(QTableWidget &)> chooseAlpha; // from Beta, the second row
    } ways[] = {
        {"a click on its name", [](QTableWidget &table) { click(table.item(0, 0)); }},
        {"a click on its date", [](QTableWidget &table) { click(table.item(0, 1)); }},
        {"the arrow key", [](QTableWidget &table) { QTest::keyClick(&table, Qt::Key_Up); }},
        {"a keyboard search", [](QTableWidget &table) { QTest::keyClicks(&table, "Al"); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        Wizard wizard(nullptr);
        toDocumentPage(wizard);
        RestoreDocumentSelectDocumentWizardPage *page = wizard.selectDocumentPage();
        QTableWidget *table = page->documentsTableWidget();
        ASSERT_NE(table->item(0, 0), nullptr);
        ASSERT_EQ(table->item(0, 0)->text(), "Alpha");
        click(row(wizard, "Beta"));
        ASSERT_EQ(revisionTexts(wizard).size(), 2);

        way.chooseAlpha(*table);
        QCoreApplication::processEvents();
        EXPECT_EQ(table->selectedItems().size(), 2);
        EXPECT_EQ(table->selectedItems().value(0)->row(), 0);
        EXPECT_EQ(revisionTexts(wizard),
                  QStringList{QString::fromStdString(pythonLocalTime("2024-04-20 08:30:00"))});
        // Alpha's folder is gone: the manual choice, and the wizard takes Alpha's revision.
        EXPECT_TRUE(page->selectedFolderRadioButton()->isChecked());
        wizard.next();
        EXPECT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
        EXPECT_EQ(wizard.document().document_id(), 2);
        EXPECT_EQ(wizard.document().document_name(), "Alpha");
    }
}

// When the clocks go back an hour repeats: in Berlin 00:30 UTC reads 02:30 (summer time) and the
// later 01:10 UTC reads 02:10 (winter time). The newest revision still comes first and is the one
// preselected and restored.
TEST_F(RestoreDocumentTest, RevisionsGoNewestFirstWhenTheClocksGoBack)
{
    const testsupport::MachineZone berlin("Europe/Berlin");
    constexpr char deletedAfter[] = "2024-10-28 12:00:00";
    peer->seed("deleted_revisions",
               QJsonArray{revision(4, "Autumn", reports, "2024-10-27 00:30:00", deletedAfter),
                          revision(4, "Autumn", reports, "2024-10-27 01:10:00", deletedAfter)});
    Wizard wizard(nullptr);
    wizard.show();
    wizard.next();
    RestoreDocumentSelectDocumentWizardPage *page = wizard.selectDocumentPage();
    page->fromDateTimeEdit()->setDateTime(local("2024-10-28 00:00:00"));
    page->toDateTimeEdit()->setDateTime(local("2024-10-29 00:00:00"));
    click(row(wizard, "Autumn"));

    const QString later = QString::fromStdString(pythonLocalTime("2024-10-27 01:10:00"));
    const QString earlier = QString::fromStdString(pythonLocalTime("2024-10-27 00:30:00"));
    // The case it means: the later instant reads earlier.
    ASSERT_LT(later, earlier);
    EXPECT_EQ(revisionTexts(wizard), (QStringList{later, earlier}));
    QListWidget *revisions = page->revisionsListWidget();
    EXPECT_EQ(revisions->currentRow(), 0);
    ASSERT_NE(revisions->item(0), nullptr);
    EXPECT_TRUE(revisions->item(0)->isSelected());
    wizard.next();
    ASSERT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
    EXPECT_EQ(wizard.document().sys_period().from(), "2024-10-27 01:10:00");
    EXPECT_EQ(wizard.confirmationPage()->textView()->toPlainText(),
              "Click Finish to restore 'Autumn' (revision " + later + ") in the 'Reports' folder.");
}

TEST_F(RestoreDocumentTest, TheDateRulesKeepAPeriodOfAtLeastADay)
{
    Wizard wizard(nullptr);
    wizard.show();
    wizard.next();
    QDateTimeEdit *from = wizard.selectDocumentPage()->fromDateTimeEdit();
    QDateTimeEdit *to = wizard.selectDocumentPage()->toDateTimeEdit();
    const QDateTime maximum = to->maximumDateTime();
    // "from" set to "to" at the maximum: the day ending at the maximum.
    from->setDateTime(to->dateTime());
    EXPECT_EQ(to->dateTime(), maximum);
    EXPECT_EQ(from->dateTime(), maximum.addDays(-1));
    // Earlier: "to" moves one day after "from".
    to->setDateTime(maximum.addDays(-5));
    EXPECT_EQ(from->dateTime(), maximum.addDays(-6));
    from->setDateTime(maximum.addDays(-5));
    EXPECT_EQ(to->dateTime(), maximum.addDays(-4));
}

TEST_F(RestoreDocumentTest, TheConsoleRestoresIntoTheOriginalFolder)
{
    auto application = std::make_unique<ApplicationComponent>();
    ConsoleView *console = testsupport::findConsole();
    ASSERT_NE(console, nullptr);
    console->setMode(console->loggedOnMode());
    EXPECT_TRUE(console->restoreDocumentAction()->isEnabled());
    QString confirmation;
    answerer.answer([&](QWidget *modal) {
        auto *wizard = qobject_cast<Wizard *>(modal);
        ASSERT_NE(wizard, nullptr);
        toDocumentPage(*wizard);
        click(row(*wizard, "Beta"));
        EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
        wizard->next();
        EXPECT_EQ(wizard->currentId(), Wizard::ConfirmationPage);
        confirmation = wizard->confirmationPage()->textView()->toPlainText();
        wizard->button(QWizard::FinishButton)->click();
    });
    console->restoreDocumentAction()->trigger();
    EXPECT_EQ(confirmation.toStdString(), "Click Finish to restore 'Beta' (revision " +
                                              pythonLocalTime("2024-05-03 10:00:00") +
                                              ") in the 'Reports' folder.");
    const auto restored = sent<yvex::data::InsertDocumentRequest>(22, -48);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].document().document_id(), INT_MIN);
    EXPECT_EQ(restored[0].document().document_user_id(), me);
    EXPECT_EQ(restored[0].document().document_folder_id(), reports);
    EXPECT_EQ(restored[0].document().document_name(), "Beta");
    EXPECT_TRUE(answerer.messageBoxes().empty());

    // Cancel sends nothing; a refusal by an error pair or by return_code 0, and an exchange that
    // brought no answer, are each said once.
    peer->clearReceived();
    answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    console->restoreDocumentAction()->trigger();
    EXPECT_TRUE(sent<yvex::data::InsertDocumentRequest>(22).empty());
    yvex::data::InsertDocumentReply refused;
    refused.mutable_sql_diag_rec()->set_sqlc(0x50050C2);
    // An exchange cut short is no refusal, nor is an answer that cannot be read: the document
    // could not be restored.
    const std::vector<std::pair<PeerBehaviour, QString>> failures = {
        {PeerBehaviour().status(4, 1), "The server refused to restore the document."},
        {PeerBehaviour().payload(refused.SerializeAsString()), "The server refused to restore the document."},
        {PeerBehaviour().cutAfter(0),
         "The document could not be restored: the server was not reached or did not answer."},
        {PeerBehaviour().payload(std::string("\xff\xff\xff", 3)),
         "The document could not be restored: the server's answer could not be read."},
    };
    for (const auto &[behaviour, said] : failures) {
        // The first restore brought "Beta" back into Reports: take it away again.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "documents"}});
        answerer.answer([&](QWidget *modal) {
            auto *wizard = qobject_cast<Wizard *>(modal);
            toDocumentPage(*wizard);
            click(row(*wizard, "Beta"));
            wizard->next();
            peer->setBehaviour(PeerBehaviour(behaviour).major(22).count(1));
            wizard->button(QWizard::FinishButton)->click();
        });
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t before = answerer.messageBoxes().size();
        console->restoreDocumentAction()->trigger();
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text, said);
        peer->resetBehaviour();
    }
    delete console;
    application.reset();
}

// Another client deletes the folder chosen for the restore while the wizard runs. The folder is
// read again on Finish, right before the console sends the insert: gone, or not read, the wizard
// stays on its last page and says so, and nothing is sent (a document restored into a folder the
// server no longer holds would belong to none). Deleted before Next on the folder page, the
// folder page says it.
TEST_F(RestoreDocumentTest, AFolderGoneBeforeTheRestoreRestoresNothing)
{
    const auto onlySub = [] {
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folders"}});
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", sub}, {"folder_name", "Sub"}, {"folder_parent_id", reports}}});
    };
    const auto unreadable = [] { peer->setBehaviour(PeerBehaviour().cutAfter(0).major(40).count(1)); };
    const std::string gone =
        "The document was not restored: the folder it was to go into is no longer on the server.";
    const struct
    {
        const char *name;
        bool automatic;
        bool beforeNext; // the folder goes before Next on the folder page, else before Finish
        std::function<void()> meanwhile;
        int page;          // the page on which the wizard stays open
        std::string said;
    } rows[] = {
        {"the folder that held it deleted", true, false, onlySub, Wizard::ConfirmationPage, gone},
        {"the folder chosen deleted", false, false, onlySub, Wizard::ConfirmationPage, gone},
        {"the folder chosen not read", false, false, unreadable, Wizard::ConfirmationPage,
         "The document was not restored: the folder it was to go into could not be read from the "
         "server."},
        {"the folder chosen deleted before Next", false, true, onlySub, Wizard::SelectFolderPage,
         "Folder does not exist."},
    };
    auto application = std::make_unique<ApplicationComponent>();
    ConsoleView *console = testsupport::findConsole();
    ASSERT_NE(console, nullptr);
    console->setMode(console->loggedOnMode());
    for (const auto &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        int stayed = -1;
        answerer.answer([&](QWidget *modal) {
            auto *wizard = qobject_cast<Wizard *>(modal);
            ASSERT_NE(wizard, nullptr);
            toDocumentPage(*wizard);
            click(row(*wizard, "Beta"));
            if (c.automatic) {
                wizard->next();
            } else {
                ASSERT_NO_FATAL_FAILURE(chooseReportsByHand(*wizard));
                if (!c.beforeNext)
                    wizard->next();
            }
            // The box the step shows is answered once this answer has returned.
            QTimer::singleShot(0, wizard, [&c, &stayed, wizard] {
                c.meanwhile();
                if (c.beforeNext)
                    wizard->next();
                else
                    wizard->button(QWizard::FinishButton)->click();
                peer->resetBehaviour();
                if (!wizard->isVisible())
                    return;
                stayed = wizard->currentId();
                wizard->reject();
            });
        });
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t before = answerer.messageBoxes().size();
        console->restoreDocumentAction()->trigger();

        EXPECT_TRUE(sent<yvex::data::InsertDocumentRequest>(22).empty());
        EXPECT_EQ(stayed, c.page);
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(), c.said);
    }
    delete console;
    application.reset();
}

// The wizard learns that the folder it was to restore into is gone (another client deleted it):
// on Finish, or on Next of the folder page. The folder then leaves every window that lists it:
// the folder page, where it no longer stands selected, a document browser that shows the folder
// above it, and the last page, which no longer names it nor offers Finish, so that the box is not
// said again.
TEST_F(RestoreDocumentTest, AFolderFoundGoneLeavesTheFolderPageAndTheBrowsers)
{
    const struct
    {
        const char *name;
        bool automatic; // the folder that held the document, else Reports chosen by hand
        bool onFinish;  // found gone on the last page, else on Next of the folder page
        const char *said;
        bool byBrowser = false; // found gone by the browser's rename, not by the wizard's Finish
    } rows[] = {
        {"the folder chosen, on Finish", false, true,
         "The document was not restored: the folder it was to go into is no longer on the server."},
        {"the folder chosen, on Next", false, false, "Folder does not exist."},
        {"the folder that held it, on Finish", true, true,
         "The document was not restored: the folder it was to go into is no longer on the server."},
        {"the folder chosen, by the browser while the last page shows", false, true,
         "The item could not be renamed: it is no longer on the server.", true},
    };
    auto application = std::make_unique<ApplicationComponent>();
    for (const auto &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        QPointer<DocumentBrowserView> browser = new DocumentBrowserView;
        application->connectAbstractViewWindow(browser.data());
        browser->show();
        testsupport::openEntry(*browser->sidePane(), 0);
        ASSERT_EQ(browser->mainPane()->findItems(QStringLiteral("Reports"), Qt::MatchExactly).size(), 1);
        Wizard wizard(nullptr);
        toDocumentPage(wizard);
        click(row(wizard, "Beta"));
        if (c.automatic) {
            wizard.next();
        } else {
            ASSERT_NO_FATAL_FAILURE(chooseReportsByHand(wizard));
            if (c.onFinish)
                wizard.next();
        }
        ASSERT_EQ(wizard.currentId(), c.onFinish ? Wizard::ConfirmationPage : Wizard::SelectFolderPage);
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "folders"}});
        peer->seed("folders", QJsonArray{QJsonObject{
                                  {"folder_id", sub}, {"folder_name", "Sub"}, {"folder_parent_id", reports}}});
        if (c.byBrowser)
            answerer.answer([](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->setTextValue(QStringLiteral("Reports 2"));
                dialog->accept();
            });
        answerer.answerMessageBox(QMessageBox::Ok);
        const std::size_t before = answerer.messageBoxes().size();
        if (c.byBrowser) {
            yvex::data::Folder listed;
            listed.set_folder_id(reports);
            listed.set_folder_name("Reports");
            listed.set_folder_parent_id(home);
            browser->renameFolder(listed);
            ASSERT_TRUE(testsupport::waitUntil(
                "the rename checked", [&browser] { return browser->checkNotice().isEmpty(); }));
        } else if (c.onFinish) {
            wizard.button(QWizard::FinishButton)->click();
        } else {
            wizard.next();
        }
        EXPECT_EQ(wizard.currentId(), c.onFinish ? Wizard::ConfirmationPage : Wizard::SelectFolderPage);
        ASSERT_EQ(answerer.messageBoxes().size(), before + 1);
        EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(), c.said);
        if (c.onFinish) {
            EXPECT_EQ(wizard.confirmationPage()->textView()->toPlainText().toStdString(),
                      "The folder chosen to restore the document into is no longer on the server. "
                      "Click Back to choose another folder.");
            EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isEnabled());
            // The choice goes with the folder, its id with its name: nothing is left that a
            // Finish could restore into.
            EXPECT_TRUE(wizard.documentFolderId().isNull());
            EXPECT_TRUE(wizard.documentFolderName().isEmpty());
            wizard.button(QWizard::FinishButton)->click();
            EXPECT_EQ(answerer.messageBoxes().size(), before + 1);
            EXPECT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
        }

        // The browser no longer lists it.
        ASSERT_FALSE(browser.isNull());
        EXPECT_TRUE(browser->mainPane()->findItems(QStringLiteral("Reports"), Qt::MatchExactly).isEmpty());
        if (!c.automatic) {
            // Nor does the folder page, where nothing stands selected: Next means the home folder.
            if (c.onFinish)
                wizard.back();
            ASSERT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
            QListWidget *list = wizard.selectFolderPage()->folderListWidget();
            EXPECT_TRUE(list->findItems(QStringLiteral("Reports"), Qt::MatchExactly).isEmpty());
            EXPECT_TRUE(list->selectedItems().isEmpty());
            wizard.next();
            ASSERT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
            EXPECT_EQ(wizard.documentFolderId(), home);
        }
        delete browser.data();
    }
    delete testsupport::findConsole();
    application.reset();
}

TEST_F(RestoreDocumentTest, AGoneFolderTurnsToTheManualChoiceAndHomeIsAFolder)
{
    Wizard wizard(nullptr);
    toDocumentPage(wizard);
    RestoreDocumentSelectDocumentWizardPage *page = wizard.selectDocumentPage();
    click(row(wizard, "Alpha")); // its folder 8 is gone
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->originalFolderRadioButton()->isEnabled());
    EXPECT_TRUE(page->selectedFolderRadioButton()->isChecked());
    EXPECT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    wizard.next();
    ASSERT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
    RestoreDocumentSelectFolderWizardPage *folders = wizard.selectFolderPage();
    ASSERT_EQ(folders->folderListWidget()->count(), 1);
    EXPECT_TRUE(wizard.button(QWizard::NextButton)->isEnabled()); // home stands for itself
    wizard.next();
    ASSERT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
    EXPECT_EQ(wizard.documentFolderId(), home);
    EXPECT_TRUE(wizard.confirmationPage()->textView()->toPlainText().endsWith("in the 'Home Folder' folder."));
    EXPECT_TRUE(wizard.isRestoreSelectionComplete());

    // Back and forward through entered folders.
    wizard.back();
    ASSERT_NE(folders->folderListWidget()->item(0), nullptr);
    emit folders->folderListWidget()->itemDoubleClicked(folders->folderListWidget()->item(0)); // Reports
    ASSERT_EQ(folders->folderListWidget()->count(), 1);
    emit folders->folderListWidget()->itemDoubleClicked(folders->folderListWidget()->item(0)); // Sub
    EXPECT_EQ(folders->folderListWidget()->count(), 0);
    EXPECT_EQ(folders->history(), (std::vector<int>{home, reports, sub}));
    folders->backButton()->click();
    ASSERT_EQ(folders->folderListWidget()->count(), 1);
    EXPECT_EQ(folders->folderListWidget()->item(0)->text(), "Sub");
    folders->forwardButton()->click();
    EXPECT_EQ(folders->history(), (std::vector<int>{home, reports, sub}));
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled()); // nothing selected below home
}

// Below the home folder Next needs a highlighted folder, chosen or let go by mouse or keyboard:
// with none it never restores into the home folder the list no longer shows.
TEST_F(RestoreDocumentTest, NextFollowsTheHighlightedFolder)
{
    Wizard wizard(nullptr);
    toDocumentPage(wizard);
    click(row(wizard, "Alpha")); // its folder is gone: the manual choice
    QCoreApplication::processEvents();
    wizard.next();
    ASSERT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
    QListWidget *list = wizard.selectFolderPage()->folderListWidget();
    ASSERT_NE(list->item(0), nullptr);
    emit list->itemDoubleClicked(list->item(0)); // Reports, which holds Sub
    ASSERT_EQ(list->count(), 1);
    QAbstractButton *next = wizard.button(QWizard::NextButton);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(list->item(0)->isSelected());
    EXPECT_TRUE(next->isEnabled());
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_FALSE(list->item(0)->isSelected());
    EXPECT_FALSE(next->isEnabled());
    testsupport::clickItem(list->item(0));
    EXPECT_TRUE(next->isEnabled());
    wizard.next();
    ASSERT_EQ(wizard.currentId(), Wizard::ConfirmationPage);
    EXPECT_EQ(wizard.documentFolderId(), sub);
}

TEST_F(RestoreDocumentTest, NameClashesAndGoneFoldersBlockNext)
{
    peer->seed("documents", QJsonArray{QJsonObject{{"document_id", 50}, {"document_name", "Beta"},
                                                   {"document_folder_id", reports}}});
    Wizard wizard(nullptr);
    toDocumentPage(wizard);
    click(row(wizard, "Beta"));
    const std::string clash = "The selected folder already contains a document with the same name as "
                              "the name of the document to be restored.";
    answerer.answerMessageBox(QMessageBox::Ok);
    wizard.next();
    EXPECT_EQ(wizard.currentId(), Wizard::SelectDocumentPage);
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text.toStdString(), clash);
    EXPECT_EQ(answerer.messageBoxes()[0].title, "Restore Document");
    EXPECT_TRUE(wizard.documentFolderId().isNull());

    // The manual choice, into Reports: the same warning on the folder page.
    ASSERT_NO_FATAL_FAILURE(chooseReportsByHand(wizard));
    answerer.answerMessageBox(QMessageBox::Ok);
    wizard.next();
    EXPECT_EQ(wizard.currentId(), Wizard::SelectFolderPage);
    ASSERT_EQ(answerer.messageBoxes().size(), 2u);
    EXPECT_EQ(answerer.messageBoxes()[1].text.toStdString(), clash);
    EXPECT_TRUE(sent<yvex::data::InsertDocumentRequest>(22).empty());
}

TEST_F(RestoreDocumentTest, FailedReadsAreSaidOnceAndAnswerNothing)
{
    const struct
    {
        const char *name;
        PeerBehaviour behaviour;
        bool warned;
    } failures[] = {
        {"no reply", PeerBehaviour().cutAfter(0), true},
        {"unparsable body", PeerBehaviour().payload(std::string("\xff\xff\xff", 3)), true},
        {"error pair", PeerBehaviour().status(5, 1).payload(std::string()), true},
        {"no data", PeerBehaviour().status(86, 0).payload(std::string()), false},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        const std::size_t before = answerer.messageBoxes().size();
        Wizard wizard(nullptr);
        wizard.show();
        wizard.next();
        RestoreDocumentSelectDocumentWizardPage *page = wizard.selectDocumentPage();
        page->toDateTimeEdit()->setDateTime(local("2024-05-06 00:00:00"));

        // The search.
        if (failure.warned)
            answerer.answerMessageBox(QMessageBox::Ok);
        peer->setBehaviour(PeerBehaviour(failure.behaviour).count(1));
        page->fromDateTimeEdit()->setDateTime(local("2024-05-04 00:00:00"));
        EXPECT_EQ(page->documentsTableWidget()->rowCount(), 0);
        EXPECT_EQ(answerer.messageBoxes().size(), before + (failure.warned ? 1 : 0));
        if (failure.warned) {
            EXPECT_EQ(answerer.messageBoxes().back().text, "The list could not be read from the server.");
        }

        // The revisions.
        page->fromDateTimeEdit()->setDateTime(local("2024-05-04 00:00:01"));
        if (failure.warned)
            answerer.answerMessageBox(QMessageBox::Ok);
        peer->setBehaviour(PeerBehaviour(failure.behaviour).count(1));
        click(row(wizard, "Beta"));
        EXPECT_EQ(page->revisionsListWidget()->count(), 0);
        // A read that failed leaves no row highlighted, so that a click on it reads again; "no
        // data" is an answer, and its row stays highlighted.
        EXPECT_EQ(page->documentsTableWidget()->selectedItems().isEmpty(), failure.warned);
        peer->resetBehaviour();
        if (!failure.warned)
            click(row(wizard, "Alpha"));
        click(row(wizard, "Beta"));
        ASSERT_EQ(page->revisionsListWidget()->count(), 2);

        // The folder read on Next: said, nothing chosen, the automatic option left as it is.
        if (failure.warned) {
            answerer.answerMessageBox(QMessageBox::Ok);
            peer->setBehaviour(PeerBehaviour(failure.behaviour).count(1));
            wizard.next();
            EXPECT_EQ(wizard.currentId(), Wizard::SelectDocumentPage);
            EXPECT_TRUE(page->originalFolderRadioButton()->isEnabled());
            EXPECT_TRUE(wizard.documentFolderId().isNull());
            EXPECT_EQ(answerer.messageBoxes().back().text, "The list could not be read from the server.");
        }
        peer->resetBehaviour();
        answerer.dropPending();
        wizard.reject();
    }
}

// The wizard goes while a box says that a read of its document page failed, as a window that
// holds it can take it along: the page touches nothing of itself after the box, and nothing more
// is shown.
TEST_F(RestoreDocumentTest, AWizardGoneInsideAFailedReadsBoxIsTouchedNoMore)
{
    using Page = RestoreDocumentSelectDocumentWizardPage;
    const struct
    {
        const char *name;
        std::function<void(Page &)> road;
    } roads[] = {
        {"the period's start changed",
         [](Page &page) { page.fromDateTimeChanged(local("2024-05-03 00:00:00")); }},
        {"the period's end changed",
         [](Page &page) { page.toDateTimeChanged(local("2024-05-07 00:00:00")); }},
        {"a document highlighted",
         [](Page &page) {
             QTableWidget *table = page.documentsTableWidget();
             ASSERT_GT(table->rowCount(), 0);
             {
                 const QSignalBlocker quiet(table);
                 table->selectRow(0);
             }
             page.documentsTableWidgetSelectionChanged();
         }},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.name);
        const QPointer<Wizard> wizard = new Wizard(nullptr);
        toDocumentPage(*wizard);
        ASSERT_EQ(wizard->currentId(), Wizard::SelectDocumentPage);
        peer->setBehaviour(PeerBehaviour().status(5, 1).payload(std::string()).count(1));
        answerer.answerByDeleting(wizard.data());
        road.road(*wizard->selectDocumentPage());
        EXPECT_TRUE(wizard.isNull());
        EXPECT_EQ(answerer.pending(), 0u);
        peer->resetBehaviour();
        delete wizard.data();
    }
}

} // namespace
