// The key wizard pages that read from the server, logged on to the loopback test server over real
// TLS: the revision page and its history list (in a zone with a half-hour offset, local times from
// Python's zoneinfo), the document permission page beside the real revision page, and the key
// user pages, which never offer a user who already holds a key.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWizard>

#include <gtest/gtest.h>

#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "user3.pb.h"

#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/createfolderkeywizard.h"
#include "client/keys/revisionhistorylistwidget.h"
#include "client/keys/selectactivestatuswizardpage.h"
#include "client/keys/selectdocumentkeypermissionswizardpage.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/keys/selectfolderkeyuserwizardpage.h"
#include "client/keys/selectrevisionwizardpage.h"
#include "library/gui/search/selectuserswidget.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"

namespace {

using testsupport::PeerBehaviour;

constexpr int revisedDocument = 5; // three readable revisions among unreadable ones
constexpr int newDocument = 6;     // no revisions
// The ids here are shared between the seeded rows and the expectations, so change them in this one
// place.
constexpr int heldFolder = 12;
constexpr int staffGroup = 60;

const QString revisionWarning = QStringLiteral("The revision history could not be read from the server.");
const QString holdersWarning = QStringLiteral(
    "No key can be made now: the users who already hold a key could not be read from the server.");

// Builds one seeded row. A null start leaves out sys_period altogether, which is a different case
// from a start that is present but unreadable.
QJsonObject revision(int document, const char *from)
{
    QJsonObject row{{"document_id", document}, {"document_name", "Budget"}};
    if (from != nullptr)
        row.insert("sys_period", QJsonObject{{"from", from}, {"to", "9999-12-31 00:00:00"}});
    return row;
}

// The seeded rows and user ids are set up once and shared by the tests, which should therefore not
// change them. Server behaviour and recorded requests are per test and are cleared in SetUp().
class KeyWizardServerTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        const auto person = [](const char *first, const char *last) {
            return QJsonObject{{"user_first_name", first}, {"user_last_name", last}};
        };
        signIn({{"ada", "secret", "", person("Ada", "Lovelace")},
                {"bob", "pw", "", person("Bob", "Brown")},
                {"carol", "pw", "", person("Carol", "Clark")},
                {"dave", "pw", "", person("Dave", "Dunn")}});
        // The index is the position in the list passed to signIn(), where 0 is Ada, so reordering
        // that list changes who these variables stand for.
        bob = userId(1);
        carol = userId(2);
        dave = userId(3);
        // Of the seven rows the page should list three: the starts in 2023, 2024 and 1965. The
        // others have an unreadable start, no period, a start in 1300, before the 1400-01-01 where
        // the page's request begins, or belong to document 99.
        peer->seed("document_revisions",
                   QJsonArray{revision(revisedDocument, "2023-05-01 12:00:00.250000"),
                              revision(revisedDocument, "not a time"),
                              revision(revisedDocument, nullptr),
                              revision(revisedDocument, "1300-01-01 00:00:00"),
                              revision(revisedDocument, "2024-01-15 08:30:00"),
                              revision(revisedDocument, "1965-06-01 00:00:00"),
                              revision(99, "2024-02-01 00:00:00")});
        // Two holders of each object, neither of them listed first for both.
        QJsonArray documentKeys;
        // Bob and Carol hold the document here, and Dave and Carol hold the folder below. With all
        // three in the Staff group, Dave alone is left for the document and Bob alone for the
        // folder, so mixing up the two key tables would change the name offered.
        for (const std::int32_t holder : {bob, carol})
            documentKeys.append(QJsonObject{
                {"document_key_document", QJsonObject{{"document_id", revisedDocument}}},
                {"document_key_user", QJsonObject{{"user_id", holder}}}});
        peer->seed("document_keys", documentKeys);
        QJsonArray folderKeys;
        for (const std::int32_t holder : {dave, carol})
            folderKeys.append(
                QJsonObject{{"folder_key_folder", QJsonObject{{"folder_id", heldFolder}}},
                            {"folder_key_user", QJsonObject{{"user_id", holder}}}});
        peer->seed("folder_keys", folderKeys);
        // Staff is the one group seeded for the signed-in user, and includeStaff() relies on the
        // source list having exactly one entry.
        peer->seed("group_keys",
                   QJsonArray{QJsonObject{
                       {"user_id", me},
                       {"group_key", QJsonObject{{"group_key_group",
                                                  QJsonObject{{"group_id", staffGroup},
                                                              {"group_name", "Staff"}}}}}}});
        QJsonArray members;
        for (const std::int32_t user : {bob, carol, dave})
            members.append(QJsonObject{{"group_id", staffGroup}, {"user_id", user}});
        peer->seed("group_members", members);
    }
    // The server object outlives each test, so a fault or request log left by one test would
    // disturb the next. Tests that count requests rely on starting from an empty log.
    void SetUp() override
    {
        peer->resetBehaviour();
        peer->clearReceived();
    }

    void start()
    {
        wizard.show();
        wizard.restart();
    }
    QVariant field(const char *name) const { return wizard.field(QString::fromLatin1(name)); }

    // Static because SetUpTestSuite() fills them once, before a fixture object exists.
    static std::int32_t bob, carol, dave;
    // Declared before the wizard and so destroyed after it, which keeps the answerer in place for
    // the wizard's whole life.
    testsupport::ModalAnswerer answerer;
    QWizard wizard;
};

std::int32_t KeyWizardServerTest::bob = 0;
std::int32_t KeyWizardServerTest::carol = 0;
std::int32_t KeyWizardServerTest::dave = 0;

TEST_F(KeyWizardServerTest, PreviousRevisionListsTheHistory)
{
    auto *page = new SelectRevisionWizardPage(&wizard, revisedDocument);
    wizard.addPage(page);
    start();
    RevisionHistoryListWidget &list = *page->revisionHistoryListWidget();
    EXPECT_FALSE(list.isVisible());

    // The read is finished when click() returns: the request and the filled list are checked
    // straight away, without running an event loop.
    page->previousRevisionRadioButton()->click();
    const auto sent =
        testsupport::receivedRequests<yvex::data::SelectDocumentRequest>(*peer, 37, -49);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].document_id(), revisedDocument);
    // The request spans the whole period from 1400 to 9999, so the reply is not narrowed to recent
    // revisions.
    EXPECT_EQ(sent[0].sys_period().from(), "1400-01-01 00:00:00");
    EXPECT_EQ(sent[0].sys_period().to(), "9999-12-31 00:00:00");

    // Unreadable starts are skipped; one before 1970 is listed without a local text.
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.isVisible());
    // The visible text is local time to the second, the tool tip adds the fraction, and the user
    // role keeps the server's own string. Items follow the order of the seeded rows, not the order
    // of time: the 1965 start comes last.
    EXPECT_EQ(list.item(0)->text().toStdString(), pythonLocalTime("2023-05-01 12:00:00"));
    EXPECT_EQ(list.item(0)->toolTip().toStdString(),
              pythonLocalTime("2023-05-01 12:00:00") + ".250000");
    EXPECT_EQ(list.item(1)->text().toStdString(), pythonLocalTime("2024-01-15 08:30:00"));
    EXPECT_EQ(list.item(2)->text(), QString());
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toString(), QStringLiteral("1965-06-01 00:00:00"));
    EXPECT_EQ(field("previousRevision"), QVariant(true));
    // The first item is selected without a click. revisionSysStart carries the server's exact text
    // with its .250000, while revisionDateTime carries the local text without it, so the two
    // fields must not be used for each other.
    EXPECT_EQ(field("revisionSysStart"), QVariant(QStringLiteral("2023-05-01 12:00:00.250000")));
    EXPECT_EQ(field("revisionDateTime").toString().toStdString(),
              pythonLocalTime("2023-05-01 12:00:00"));
    EXPECT_EQ(page->revisionHistoryListWidgetItem(), list.item(0));

    list.item(1)->setSelected(true);
    EXPECT_EQ(field("revisionSysStart"), QVariant(QStringLiteral("2024-01-15 08:30:00")));
    // With nothing selected both fields become empty and the item accessor returns null, even
    // though the page still stands on the previous revision.
    list.clearSelection();
    EXPECT_EQ(field("revisionSysStart"), QVariant(QString()));
    EXPECT_EQ(field("revisionDateTime"), QVariant(QString()));
    EXPECT_EQ(page->revisionHistoryListWidgetItem(), nullptr);

    // Current Revision clears the list; choosing again fetches again.
    page->currentRevisionRadioButton()->click();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.isVisible());
    page->previousRevisionRadioButton()->click();
    EXPECT_EQ(list.count(), 3);
    // The log runs from the start of the test, so two requests mean one for each choice of the
    // previous revision, with no list kept in between.
    EXPECT_EQ(testsupport::receivedRequests<yvex::data::SelectDocumentRequest>(*peer, 37, -49).size(),
              2u);
    EXPECT_TRUE(answerer.messageBoxes().empty());
}

TEST_F(KeyWizardServerTest, FailedHistoryReadsAreSaid)
{
    // warned and listed are separate because they vary independently: an error may come with
    // usable revisions, and an empty history is no error.
    struct Case
    {
        const char *what;
        int document;
        PeerBehaviour behaviour;
        bool warned;
        int listed;
    };
    // Revisions of another document, as a reply to the read of revisedDocument's history.
    yvex::data::SelectDocumentReply otherHistory;
    // Both starts are well formed, so the dates give no reason to drop these rows. The case
    // expects an empty list and a warning, which makes the document id in the reply the deciding
    // point.
    for (const char *from : {"2023-05-01 12:00:00", "2024-01-15 08:30:00"}) {
        yvex::data::Document *revision = otherHistory.add_document();
        revision->set_document_id(newDocument);
        revision->mutable_sys_period()->set_from(from);
        revision->mutable_sys_period()->set_to("9999-12-31 00:00:00");
    }
    // An error status warns even when revisions arrive with it, and those are still listed. The
    // no-data status counts as an empty history and stays silent, just like an ordinary reply
    // without rows.
    const std::vector<Case> cases = {
        {"no reply", revisedDocument, PeerBehaviour().cutAfter(0).count(1), true, 0},
        {"another document's revisions", revisedDocument,
         PeerBehaviour().payload(otherHistory.SerializeAsString()).count(1), true, 0},
        {"unparsable reply", revisedDocument, PeerBehaviour().payload("\xff\xff\xff").count(1), true, 0},
        {"error pair, nothing listed", newDocument, PeerBehaviour().status(5, 1).count(1), true, 0},
        {"error pair with revisions", revisedDocument, PeerBehaviour().status(5, 1).count(1), true, 3},
        {"no data", newDocument, PeerBehaviour().status(86, 0).count(1), false, 0},
        {"no revisions", newDocument, PeerBehaviour(), false, 0},
    };
    for (const Case &c : cases) {
        // A new wizard for each case starts on the current revision again, so the click below is a
        // change of choice each time.
        QWizard host;
        auto *page = new SelectRevisionWizardPage(&host, c.document);
        host.addPage(page);
        host.show();
        host.restart();
        // The answerer keeps its boxes from earlier cases, so each round compares against the
        // count at its start.
        const std::size_t before = answerer.messageBoxes().size();
        if (c.warned)
            answerer.answerMessageBox();
        // The fault is set after the wizard has opened and withdrawn right after the click, so it
        // meets the history read and no other request.
        peer->setBehaviour(c.behaviour);
        page->previousRevisionRadioButton()->click();
        peer->resetBehaviour();
        // An assertion and not an expectation, because back() below must not be called on an empty
        // list.
        ASSERT_EQ(answerer.messageBoxes().size() - before, c.warned ? 1u : 0u) << c.what;
        if (c.warned) {
            EXPECT_EQ(answerer.messageBoxes().back().title, QStringLiteral("Warning")) << c.what;
            EXPECT_EQ(answerer.messageBoxes().back().text, revisionWarning) << c.what;
        }
        EXPECT_TRUE(answerer.unexpected().empty()) << c.what;
        EXPECT_EQ(page->revisionHistoryListWidget()->count(), c.listed) << c.what;
        // Nothing listed springs back to the current revision.
        EXPECT_EQ(host.field(QStringLiteral("currentRevision")).toBool(), c.listed == 0) << c.what;
        EXPECT_EQ(page->revisionHistoryListWidget()->isVisible(), c.listed > 0) << c.what;
    }
}

TEST_F(KeyWizardServerTest, UpdateFollowsTheChosenRevision)
{
    auto *revisionPage = new SelectRevisionWizardPage(&wizard, revisedDocument);
    auto *permissionPage = new SelectDocumentKeyPermissionsWizardPage(&wizard);
    wizard.addPage(revisionPage);
    wizard.addPage(permissionPage);
    wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
    start();
    QCheckBox &update = *permissionPage->updateCheckBox();
    // The box is taken by its index, and the text check below confirms that index 6 is still the
    // print permission. It is the control: its value must survive the steps that clear update.
    QCheckBox &print = *permissionPage->checkBoxes().at(6);
    EXPECT_EQ(print.text(), QStringLiteral("Allow the contents of the document to be printed"));

    // The current revision: update may be granted, and survives a trip to the next page.
    wizard.next();
    EXPECT_TRUE(update.isEnabled());
    update.click();
    print.click();
    // Back from the status page cleans up that page and not the permission page, so the update
    // choice lasts here. The next Back leaves the permission page itself, and that is what clears
    // it.
    wizard.next();
    wizard.back();
    EXPECT_EQ(field("permissionUpdateDocument"), QVariant(true));

    // Back to the revision page clears update; the other boxes stay.
    wizard.back();
    EXPECT_EQ(field("permissionUpdateDocument"), QVariant(false));
    revisionPage->previousRevisionRadioButton()->click();
    ASSERT_EQ(revisionPage->revisionHistoryListWidget()->count(), 3);
    // Next is allowed because the list selects its first revision by itself. On entry the
    // permission page sees that an old revision is chosen and switches update off.
    wizard.next();
    EXPECT_FALSE(update.isEnabled());
    EXPECT_EQ(field("permissionUpdateDocument"), QVariant(false));
    EXPECT_EQ(field("permissionPrintDocumentContents"), QVariant(true));
    EXPECT_EQ(field("permissionViewDocumentContents"), QVariant(true));

    wizard.back();
    // Leaving the page enables the box again, even though the previous revision is still chosen at
    // this moment. The state is worked out anew at the next entry.
    EXPECT_TRUE(update.isEnabled());
    revisionPage->currentRevisionRadioButton()->click();
    wizard.next();
    EXPECT_TRUE(update.isEnabled());
    // Going back to the current revision makes update available but does not restore the earlier
    // grant; it has to be ticked again.
    EXPECT_EQ(field("permissionUpdateDocument"), QVariant(false));
    EXPECT_EQ(field("permissionPrintDocumentContents"), QVariant(true));
}

// The names the user page's lists show.
QStringList names(const QListWidget &list)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    return shown;
}

// Includes the home group into the unselected list.
void includeStaff(SelectUsersWidget &widget)
{
    // An assertion in a helper leaves the helper alone, so the caller goes on with an unselected
    // list that was never filled.
    ASSERT_EQ(widget.sourceList()->count(), 1);
    widget.sourceList()->item(0)->setSelected(true);
    // Makes the widget ask the server for the group's members; the holder test reads that request
    // to see which ids were left out.
    widget.include();
}

// The user page leaves out every user who holds a key to the object already, wherever the page
// stands: in the create key wizards, which carry the object's id for it, and in a wizard that
// carries the id under the same name.
TEST_F(KeyWizardServerTest, HoldersAreNeverOffered)
{
    // Returns a factory, not a wizard. Capturing by value matters, because the inner lambda runs
    // after this call has returned; the property name is held as a pointer, so pass a string
    // literal.
    const auto plainHost = [](const char *property, int id, bool documents) {
        return [=] {
            auto host = std::make_unique<QWizard>();
            // The id is set before the page is built, so the page finds it whether it looks during
            // construction or later.
            host->setProperty(property, id);
            if (documents)
                host->addPage(new SelectDocumentKeyUserWizardPage(host.get()));
            else
                host->addPage(new SelectFolderKeyUserWizardPage(host.get()));
            return host;
        };
    };
    struct Case
    {
        const char *name;
        bool documents;
        int id;
        // A factory, so that each wizard is built when its case runs, after the request log has
        // been cleared.
        std::function<std::unique_ptr<QWizard>()> wizard;
        std::vector<std::int32_t> holders;
        std::string offered; // the names offered, joined
    };
    const std::vector<Case> cases = {
        {"the create document key wizard", true, revisedDocument,
         [] {
             return std::make_unique<CreateDocumentKeyWizard>(revisedDocument,
                                                              QStringLiteral("Budget"), nullptr);
         },
         {bob, carol}, "Dunn, Dave"},
        {"the create folder key wizard", false, heldFolder,
         [] {
             return std::make_unique<CreateFolderKeyWizard>(heldFolder, QStringLiteral("Reports"),
                                                            nullptr);
         },
         {dave, carol}, "Brown, Bob"},
        {"a document page in a wizard with a documentId", true, revisedDocument,
         plainHost("documentId", revisedDocument, true), {bob, carol}, "Dunn, Dave"},
        {"a folder page in a wizard with a folderId", false, heldFolder,
         plainHost("folderId", heldFolder, false), {dave, carol}, "Brown, Bob"},
    };
    // One case; a failed assertion ends the case alone.
    const auto check = [this](const Case &c) {
        peer->clearReceived();
        const std::unique_ptr<QWizard> wizard = c.wizard();
        wizard->show();
        wizard->restart();
        // Found through the base class that both key user pages share, so one check serves
        // documents and folders as well as ready-made wizards whose pages are not at hand.
        auto *page = wizard->findChild<SelectKeyUserWizardPage *>();
        ASSERT_NE(page, nullptr);

        if (c.documents) {
            const auto reads =
                testsupport::receivedRequests<yvex::data::SelectDocumentKeyRequest>(*peer, 36, 1);
            // Opening the page must cause exactly one read of the keys, and for the right object;
            // a wizard that lost its id would fail here before the names are compared.
            ASSERT_EQ(reads.size(), 1u);
            EXPECT_EQ(reads[0].document_key_document_id(), c.id);
        } else {
            const auto reads =
                testsupport::receivedRequests<yvex::data::SelectFolderKeyRequest>(*peer, 39, 1);
            ASSERT_EQ(reads.size(), 1u);
            EXPECT_EQ(reads[0].folder_key_folder_id(), c.id);
        }
        SelectUsersWidget &widget = *page->selectUsersWidget();
        includeStaff(widget);
        const auto listings = testsupport::receivedRequests<yvex::data::SelectUserRequest>(*peer, 50);
        ASSERT_EQ(listings.size(), 1u);
        const auto &excluded = listings[0].exclude_user_id();
        // Looks for each holder and does not compare the whole list, so further excluded ids do no
        // harm. The names checked below show the result: for the document, Bob, Carol and Dave
        // less the holders Bob and Carol leave Dave.
        for (const std::int32_t holder : c.holders)
            EXPECT_NE(std::find(excluded.begin(), excluded.end(), holder), excluded.end())
                << "holder " << holder << " not excluded";
        EXPECT_EQ(names(*widget.unselectedList()).join(QStringLiteral(" | ")).toStdString(), c.offered);
        EXPECT_EQ(page->title(), QStringLiteral("Select User"));
        EXPECT_TRUE(answerer.messageBoxes().empty());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST_F(KeyWizardServerTest, CompleteWhileAUserIsSelected)
{
    wizard.setProperty("documentId", revisedDocument);
    auto *page = new SelectDocumentKeyUserWizardPage(&wizard);
    wizard.addPage(page);
    wizard.addPage(new SelectActiveStatusWizardPage(&wizard));
    start();
    // The wizard enables or disables Next when a page emits completeChanged(), so a change of
    // selection without that signal would leave the button out of date.
    QSignalSpy completeChanged(page, &QWizardPage::completeChanged);
    QAbstractButton &next = *wizard.button(QWizard::NextButton);
    EXPECT_FALSE(page->isComplete());
    EXPECT_FALSE(next.isEnabled());

    SelectUsersWidget &widget = *page->selectUsersWidget();
    includeStaff(widget);
    ASSERT_NE(widget.unselectedList()->item(0), nullptr);
    // Dave is the one user on offer, because Bob and Carol already hold keys to this document.
    widget.unselectedList()->item(0)->setSelected(true);
    widget.add();
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(page->selectedItems().size(), 1);
    // A lower bound, since one addition may signal more than once; what matters is that the signal
    // came.
    EXPECT_GE(completeChanged.count(), 1);

    // Back and forward keep the selection.
    wizard.next();
    wizard.back();
    EXPECT_EQ(page->selectedItems().size(), 1);
    EXPECT_TRUE(next.isEnabled());

    // Removing the last user must make the page incomplete again, so completeness follows the
    // selection in both directions.
    widget.removeAll();
    EXPECT_FALSE(next.isEnabled());
    EXPECT_TRUE(page->selectedItems().isEmpty());

    yvex::data::User user;
    user.set_user_id(dave);
    user.set_user_first_name("Dave");
    user.set_user_last_name("Dunn");
    const int before = completeChanged.count();
    // Adds a user straight to the widget, without the lists or a server request. The signal count
    // is taken just before, because the earlier steps have raised it already.
    widget.addUser(user);
    EXPECT_GT(completeChanged.count(), before);
    EXPECT_TRUE(next.isEnabled());
}

TEST_F(KeyWizardServerTest, FailedHolderReadsAreSaidOnceAndMakeNoKey)
{
    struct Case
    {
        const char *what;
        int document;
        PeerBehaviour behaviour;
    };
    // The last case uses newDocument, which has no seeded keys, so the error status arrives with
    // nothing beside it.
    const std::vector<Case> cases = {
        {"no reply", revisedDocument, PeerBehaviour().cutAfter(0).count(1)},
        {"unparsable reply", revisedDocument, PeerBehaviour().payload("\xff\xff\xff").count(1)},
        {"error pair without keys", newDocument, PeerBehaviour().status(5, 1).count(1)},
    };
    for (const Case &c : cases) {
        peer->clearReceived();
        const std::size_t before = answerer.messageBoxes().size();
        // Answer and fault are both in place before the wizard opens, because the holders are read
        // as the page opens and not on a click.
        answerer.answerMessageBox();
        peer->setBehaviour(c.behaviour);
        QWizard host;
        host.setProperty("documentId", c.document);
        auto *page = new SelectDocumentKeyUserWizardPage(&host);
        host.addPage(page);
        host.show();
        host.restart();
        ASSERT_EQ(answerer.messageBoxes().size() - before, 1u) << c.what;
        EXPECT_EQ(answerer.messageBoxes().back().text, holdersWarning) << c.what;

        // The read decides who may be given a key: without it the page lists the users but never
        // completes, so no key is made for one who may hold one already.
        SelectUsersWidget &widget = *page->selectUsersWidget();
        includeStaff(widget);
        // With no holders known there is nobody to exclude, so Bob, Carol and Dave are all listed
        // although two of them hold a key.
        EXPECT_EQ(names(*widget.unselectedList()).size(), 3) << c.what;
        widget.addAll();
        EXPECT_FALSE(page->isComplete()) << c.what;
        // The page is the only one in its wizard, so Finish takes the place of Next as the button
        // that an incomplete page must keep disabled.
        EXPECT_FALSE(host.button(QWizard::FinishButton)->isEnabled()) << c.what;
        // Listing and adding users must not repeat the warning: one failed read gives one message
        // box.
        EXPECT_EQ(answerer.messageBoxes().size() - before, 1u) << c.what;
        EXPECT_TRUE(answerer.unexpected().empty()) << c.what;
    }
}

} // namespace
