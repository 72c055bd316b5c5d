// Not a test: draws the document and message search dialogs with their results, the user and
// document selection dialogs with their lists, the "My Document Keyring" window, the document key
// creation wizard on its active hours and summary pages and the keyring of a document, against the loopback test server
// filled with the demo data (its "seed_demo" command), and saves them as PNG pictures for the
// README (run by scripts/screenshots.sh under Xvfb).

#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTimeEdit>

#include "selectdocumentkeyrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/documentkeysview.h"
#include "client/keys/selectactivedayswizardpage.h"
#include "client/keys/selectactivehourswizardpage.h"
#include "client/keys/selectactivemonthswizardpage.h"
#include "client/keys/selectsessiondurationwizardpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "library/services/helpers.h"
#include "library/services/timezonedatabase.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/network/servertransaction.h"
#include "library/gui/search/messagesearchdialog.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "tests/library/gui/search/searchfixture.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

// The result tells whether the PNG was written. Callers combine it as "save(...) && ok", in that
// order, so a failed picture is remembered in the exit code while the later ones are still drawn.
bool save(QWidget &widget, const QDir &directory, const char *name)
{
    // Width and height are raised separately: a window with a minimum of 900 x 760 keeps it, one
    // with a smaller minimum gets 820 x 560. A scene that needs a larger picture therefore sets
    // the minimum size before it calls save.
    widget.resize(widget.minimumSize().expandedTo(QSize(820, 560)));
    widget.show();
    // Layout and painting wait in the event queue after show(); they have to run before the grab.
    QApplication::processEvents();
    const bool ok = widget.grab().save(directory.filePath(QString::fromLatin1(name)), "PNG");
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", name);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Exactly one argument is accepted. Wrong usage ends with 2, a failed picture or log-on with
    // 1, so a calling script can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: search_screenshots DOCS_DIR\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    // Qt finds the default QSettings by these two names, so they are set before the client's own
    // objects are built.
    QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
    QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
    const auto translator = testsupport::installEnglishCatalogue();
    testsupport::TestPeer peer;
    const auto demo = peer.addUser({"demo", "demo password", "",
                                    QJsonObject{{"user_first_name", "Demo"},
                                                {"user_last_name", "User"}}});
    // The reply carries the ids of the folders that were seeded, which the search dialogs below
    // open. A key missing from it would read as 0 through toInt().
    const QJsonObject folders =
        peer.command(QJsonObject{{"cmd", "seed_demo"}, {"user_id", demo.userId}});
    if (!testsupport::logOn(peer, "demo", "demo password")) {
        std::fprintf(stderr, "the demo log-on failed\n");
        return 1;
    }

    bool ok = true;
    {
        // Every scene has its own block, so its dialog is destroyed before the next one opens.
        yvex::data::Folder home;
        home.set_folder_id(folders.value(QStringLiteral("home_folder_id")).toInt());
        FolderDocumentSearchDialog dialog(home, nullptr);
        dialog.subfoldersCheckBox()->setChecked(true);
        // The first row searches by text and has an invalid date, which enter() leaves unset; the
        // second has an empty text and the date 2024-01-01.
        searchtest::enter(*dialog.criteriaTable(), {{0, 2, QStringLiteral("%report%"), {}},
                                                    {2, 3, QString(), QDate(2024, 1, 1)}});
        dialog.searchButton()->click();
        dialog.resultTable()->selectRow(0);
        ok = save(dialog, directory, "document-search-dialog.png") && ok;
    }
    {
        MessageSearchDialog dialog(folders.value(QStringLiteral("message_folder_id")).toInt(),
                                   demo.userId, nullptr);
        searchtest::enter(*dialog.criteriaTable(), {{1, 2, QStringLiteral("%"), {}}});
        dialog.searchButton()->click();
        ok = save(dialog, directory, "message-search-dialog.png") && ok;
    }
    {
        SelectUsersDialog dialog;
        dialog.init();
        // The unselected list is filled by include(), so a group has to be selected and included
        // before a user can be picked from it. Both item(0) calls need seeded data, as they are
        // dereferenced unchecked.
        dialog.widget()->sourceList()->item(0)->setSelected(true);
        dialog.widget()->include();
        dialog.widget()->unselectedList()->item(0)->setSelected(true);
        dialog.widget()->add();
        ok = save(dialog, directory, "select-users-dialog.png") && ok;
    }
    {
        SelectDocumentsDialog dialog;
        dialog.init();
        // Unlike the user dialog, this one lists documents already on init(), so no include is
        // needed first.
        dialog.widget()->unselectedList()->item(0)->setSelected(true);
        dialog.widget()->add();
        ok = save(dialog, directory, "select-documents-dialog.png") && ok;
    }
    {
        network::ServerTransaction::setServerName("127.0.0.1");
        DocumentKeysView window;
        window.resize(1000, 520);
        window.viewPermissionsAction()->trigger();
        ok = save(window, directory, "document-keys.png") && ok;
    }
    {
        QTemporaryFile table;
        // A path starting with ":" can be opened through Qt's file classes alone, so the table is
        // copied to a real file. The QTemporaryFile is declared before the load because its
        // destructor removes that file.
        TimeZoneDatabase::instance()->load(
            copyToTemporaryFile(QStringLiteral(":resources/resource.tmz"), table).toStdString());
        TimeZoneDatabase::instance()->setRegion("America/New_York");
        // A document of which no colleague holds a key yet, so that all of them can be chosen.
        CreateDocumentKeyWizard wizard(1003, QStringLiteral("Meeting notes"), nullptr);
        // save() resizes to the minimum size when that exceeds 820 x 560, so this is what sets the
        // size of both wizard pictures.
        wizard.setMinimumSize(900, 760);
        wizard.show();
        wizard.restart();
        // The pages before this one must accept their defaults: next() stays on a page that fails
        // validation, and the loop would then not end.
        while (wizard.currentId() != CreateDocumentKeyWizard::ActiveHoursPage)
            wizard.next();
        // The cast relies on the loop above having stopped on the active hours page.
        auto *hours = static_cast<SelectActiveHoursWizardPage *>(wizard.currentPage());
        hours->restrictedRadioButton()->click();
        hours->fromTimeEdit()->setTime(QTime(9, 0));
        hours->filterGroupBox()->setChecked(true);
        hours->continentComboBox()->setCurrentText(QStringLiteral("Europe"));
        // Setting the text from code changes the index but does not send activated(), which Qt
        // keeps for a choice made by the user. It is sent by hand so that slots connected to it
        // run.
        emit hours->continentComboBox()->activated(hours->continentComboBox()->currentIndex());
        ok = save(wizard, directory, "create-document-key-hours.png") && ok;

        // Working days of the first half year, two hours of session.
        const auto &months = wizard.findChild<SelectActiveMonthsWizardPage *>()->checkBoxes();
        // Counting from 0, index 6 is the seventh month, so the boxes of January to June stay as
        // they are.
        for (std::size_t month = 6; month < months.size(); ++month)
            months[month]->setChecked(false);
        const auto &days = wizard.findChild<SelectActiveDaysWizardPage *>()->checkBoxes();
        days.at(5)->setChecked(false);
        days.at(6)->setChecked(false);
        auto *session = wizard.findChild<SelectSessionDurationWizardPage *>();
        session->restrictedRadioButton()->click();
        session->durationSpinBox()->setValue(2);
        session->unitsComboBox()->setCurrentIndex(1);
        while (wizard.currentId() != CreateDocumentKeyWizard::UserPage)
            wizard.next();
        SelectUsersWidget &users = *wizard.selectDocumentKeyUserWizardPage()->selectUsersWidget();
        users.sourceList()->item(0)->setSelected(true);
        users.include();
        users.addAll();
        wizard.next();
        ok = save(wizard, directory, "create-document-key-summary.png") && ok;
    }
    {
        // The document browser's request for the keyring of "Budget 2025", from a probe window.
        ApplicationComponent application;
        // The probe stands in for the window that asks: once connected, the request it emits
        // reaches the component, which opens the keyring window. It is deleted with the other view
        // windows at the end of the block.
        auto *probe = new AbstractViewWindow;
        application.connectAbstractViewWindow(probe);
        yvex::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(1002);
        request.set_document_key_document_name("Budget 2025");
        emit probe->deliverRequest(36, -34, request.SerializeAsString());
        // The emit hands back no window, so the keyring is looked for among the top-level widgets
        // by its type.
        DocumentKeyringView *keyring = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<DocumentKeyringView *>(widget); window != nullptr)
                keyring = window;
        // Three keys are required because topLevelItem(2) is edited below.
        if (keyring == nullptr || keyring->pane()->topLevelItemCount() < 3) {
            std::fprintf(stderr, "the document keyring did not open\n");
            return 1;
        }
        QTreeWidgetItem *first = keyring->pane()->topLevelItem(0);
        first->setExpanded(true);
        first->child(0)->setExpanded(true);
        // An edit not saved yet: printing granted to the third key.
        keyring->pane()->topLevelItem(2)->child(0)->child(6)->setCheckState(0, Qt::Checked);
        keyring->setMinimumSize(1000, 600);
        ok = save(*keyring, directory, "document-keyring.png") && ok;
        // Deletion is deferred, so the pointers in the list being walked stay valid until the loop
        // is over.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<AbstractViewWindow *>(widget) != nullptr)
                widget->deleteLater();
        QApplication::processEvents();
    }
    testsupport::logOff();
    return ok ? 0 : 1;
}
