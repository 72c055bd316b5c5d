// Not a test: draws the document and message search dialogs with their results, the user and
// document selection dialogs with their lists, and the "My Document Keyring" window, against the loopback test server filled with the
// demo data (its "seed_demo" command), and saves them as PNG pictures for the README (run by
// scripts/screenshots.sh under Xvfb).

#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "client/keys/documentkeysview.h"
#include "library/gui/documentsearchdialog.h"
#include "library/network/servertransaction.h"
#include "library/gui/messagesearchdialog.h"
#include "library/gui/selectdocumentswidget.h"
#include "library/gui/selectuserswidget.h"
#include "tests/library/gui/searchfixture.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

// Shows the widget, lets Qt lay it out and writes what it draws as a PNG under the directory. A
// failed write is reported on stderr and returned as false, so the caller can go on with the next
// picture.
bool save(QWidget &widget, const QDir &directory, const char *name)
{
    // expandedTo takes the larger value in each direction: a minimum of 900 x 400 gives 900 x 560.
    widget.resize(widget.minimumSize().expandedTo(QSize(820, 560)));
    widget.show();
    // main never enters the event loop, so events queued by resize and show are delivered here,
    // before the grab.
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
    // QApplication has already removed the options it knows, such as -platform, from argc, so only
    // the program name and the directory should be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: search_screenshots DOCS_DIR\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
    QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
    const auto translator = testsupport::installEnglishCatalogue();
    testsupport::TestPeer peer;
    const auto demo = peer.addUser({"demo", "demo password", "",
                                    QJsonObject{{"user_first_name", "Demo"},
                                                {"user_last_name", "User"}}});
    // The reply holds the folder ids for both searches below; toInt() turns an absent one into 0.
    const QJsonObject folders =
        peer.command(QJsonObject{{"cmd", "seed_demo"}, {"user_id", demo.userId}});
    if (!testsupport::logOn(peer, "demo", "demo password")) {
        std::fprintf(stderr, "the demo log-on failed\n");
        return 1;
    }

    // Each block destroys its dialog before the next one is built, and all are gone before the
    // log-off.
    bool ok = true;
    {
        yvex::data::Folder home;
        home.set_folder_id(folders.value(QStringLiteral("home_folder_id")).toInt());
        FolderDocumentSearchDialog dialog(home, nullptr);
        dialog.subfoldersCheckBox()->setChecked(true);
        searchtest::enter(*dialog.criteriaTable(), {{0, 2, QStringLiteral("%report%"), {}},
                                                    {2, 3, QString(), QDate(2024, 1, 1)}});
        dialog.searchButton()->click();
        // Selecting a row does nothing if the search found none, so the picture is still taken.
        dialog.resultTable()->selectRow(0);
        // save stands to the left of &&, so it runs even after an earlier picture failed, and ok
        // stays false from then on.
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
        // item(0) is null for an empty list, so the seeded data must supply at least one source
        // here and one unselected entry after include().
        dialog.widget()->sourceList()->item(0)->setSelected(true);
        dialog.widget()->include();
        dialog.widget()->unselectedList()->item(0)->setSelected(true);
        dialog.widget()->add();
        ok = save(dialog, directory, "select-users-dialog.png") && ok;
    }
    {
        SelectDocumentsDialog dialog;
        dialog.init();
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
    // The peer is still alive here, as it is destroyed only when main returns.
    testsupport::logOff();
    return ok ? 0 : 1;
}
