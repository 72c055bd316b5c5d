// The README's demo driven through the message windows as its user drives them: the test server
// holds the data it seeds for `scripts/run.sh --demo`, the user logs on as the demo's does, opens
// messages from the message browser and answers them, and picks addressees from his groups. The
// demo's colleagues name no message folder of their own, as its data has them: each answer and
// each new addressee is written with the null folder, which the server files.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "insertmessagerequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"

#include "client/applicationcomponent.h"
#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "client/messages/messagewindowparts.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/services/settings.h"
#include "schema/recordmetatypes.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using testsupport::ModalAnswerer;
using Browser = MessageBrowserView;
using Editor = MessageEditorView;
using Reader = MessageReaderView;

constexpr int null = -2147483648;
// The demo user's message folder, where his own and received messages are.
constexpr int demoMessageFolder = 200;

// An addressee row as written: user, address line, folder.
using Row = std::tuple<int, int, int>;

class DemoMessagesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"demo", "demo password", "",
                 QJsonObject{{"user_first_name", "Demo"}, {"user_last_name", "User"}}}});
        // The demo's data, then its log-on, which hands out the folders the data gave the user.
        peer->command(QJsonObject{{"cmd", "seed_demo"}, {"user_id", me}});
        ASSERT_TRUE(testsupport::logOn(*peer, "demo", "demo password"));
        for (const QJsonValue &row : peer->dump("users")) {
            const QJsonObject record = row.toObject()["record"].toObject();
            const QString first = record["user_first_name"].toString();
            if (first == "Bo")
                bo = record["user_id"].toInt();
            else if (first == "Cy")
                cy = record["user_id"].toInt();
        }
        ASSERT_GT(bo, 0);
        ASSERT_GT(cy, 0);
    }

    void SetUp() override
    {
        Settings().remove(QStringLiteral("MessageBrowser"));
        Settings().remove(QStringLiteral("MessageEditorView"));
        peer->resetBehaviour();
        application = std::make_unique<ApplicationComponent>();
        newSender();
    }
    // The window the console's commands come from, as the console gives it.
    void newSender()
    {
        sender = new AbstractViewWindow;
        application->connectAbstractViewWindow(sender.data());
    }
    void TearDown() override
    {
        answerer.dropPending();
        for (Editor *editor : testsupport::topLevelWindows<Editor>())
            editor->textDocument()->setModified(false);
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // The message browser as the console opens it, on the demo user's message folder.
    Browser *openBrowser()
    {
        emit sender->deliverRequest(-29, 1, std::string());
        const std::vector<Browser *> browsers = testsupport::topLevelWindows<Browser>();
        if (browsers.empty())
            return nullptr;
        Browser *browser = browsers.back();
        // A second click follows the preview's trial, however long a slower build takes.
        browser->setClickInterval(600000);
        QTreeWidgetItem *top = browser->sidePane()->rootMessageFolderItem();
        browser->sidePane()->setCurrentItem(top);
        browser->sidePane()->itemClicked(top);
        return browser;
    }
    // Opens the row of that subject with two clicks, as the user does.
    static void openRow(Browser &browser, const QString &subject)
    {
        QTreeWidgetItem *found = nullptr;
        for (int index = 0; index < browser.mainPane()->topLevelItemCount(); ++index) {
            QTreeWidgetItem *item = browser.mainPane()->topLevelItem(index);
            const auto message = itemtype::recordOf<yvex::data::Message>(
                item->data(0, messagelist::EditedMessageRole));
            if (message && QString::fromStdString(message->message_subject()) == subject)
                found = item;
        }
        ASSERT_NE(found, nullptr) << subject.toStdString();
        for (int click = 0; click < 2; ++click) {
            browser.mainPane()->setCurrentItem(found);
            emit browser.mainPane()->itemClicked(found, 0);
            ASSERT_TRUE(testsupport::trialsDecided());
        }
    }
    template <class Window> static Window *shown(const QString &subject)
    {
        for (Window *window : testsupport::topLevelWindows<Window>())
            if (QString::fromStdString(window->message().message_subject()) == subject)
                return window;
        return nullptr;
    }
    static std::vector<Row> rowsOf(const yvex::data::InsertMessageRequest &request)
    {
        std::vector<Row> rows;
        for (const yvex::data::Message &row : request.message_user())
            rows.emplace_back(row.message_user_user_id(), row.message_user_field(),
                              row.message_user_message_folder_id());
        return rows;
    }

    static int bo;
    static int cy;
    std::unique_ptr<ApplicationComponent> application;
    QPointer<AbstractViewWindow> sender;
    ModalAnswerer answerer;
};
int DemoMessagesTest::bo = 0;
int DemoMessagesTest::cy = 0;

// Reply and Reply to All on the colleagues' messages in the demo user's folder: each answer goes
// to the colleague who sent it, into the null folder, and is filed in the demo user's folder; the
// demo user, the only other addressee, is not written to. The demo's messages do not allow a
// forward, and the reader offers none.
TEST_F(DemoMessagesTest, EachReplyToAColleagueIsSentToHimInTheNullFolder)
{
    const struct
    {
        const char *subject;
        void (Reader::*answer)();
        int relation;
        int to;
    } cases[] = {
        {"RE: Budget review", &Reader::replyTo, 1, bo},
        {"RE: Budget review", &Reader::replyToAll, 2, bo},
        {"Team lunch", &Reader::replyTo, 1, cy},
        {"Team lunch", &Reader::replyToAll, 2, cy},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.subject) + (c.relation == 1 ? ", reply" : ", reply to all"));
        Browser *browser = openBrowser();
        ASSERT_NE(browser, nullptr);
        openRow(*browser, QString::fromUtf8(c.subject));
        QPointer<Reader> reader = shown<Reader>(QString::fromUtf8(c.subject));
        ASSERT_NE(reader, nullptr);
        EXPECT_FALSE(reader->forwardToButton()->isEnabled());
        peer->clearReceived();
        const std::size_t boxes = answerer.messageBoxes().size();
        ((*reader).*c.answer)();
        EXPECT_EQ(answerer.messageBoxes().size(), boxes)
            << answerer.messageBoxes().back().text.toStdString();
        const auto inserted = testsupport::receivedRequests<yvex::data::InsertMessageRequest>(*peer, 30);
        ASSERT_EQ(inserted.size(), 1u);
        const yvex::data::Message &answer = inserted[0].message();
        EXPECT_EQ(answer.message_parent_relation(), c.relation);
        EXPECT_EQ(answer.message_folder_id(), demoMessageFolder);
        EXPECT_EQ(answer.message_sender().user_id(), me);
        EXPECT_EQ(rowsOf(inserted[0]), std::vector<Row>{Row(c.to, 0, null)});
        EXPECT_TRUE(reader.isNull() || !reader->isVisible()) << "the reader closes once answered";
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        newSender();
    }
}

// The demo user's own "Budget review", opened from the browser: a colleague picked from the
// "Finance" group of his home groups is added to To in the null folder, and the line shows him.
TEST_F(DemoMessagesTest, AColleagueChosenAsAddresseeIsAddedInTheNullFolder)
{
    Browser *browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    openRow(*browser, QStringLiteral("Budget review"));
    Editor *editor = shown<Editor>(QStringLiteral("Budget review"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toLineEdit()->text(), "Bo Berg");
    answerer.answer([](QWidget *modal) {
        auto *dialog = qobject_cast<SelectUsersDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        QListWidget *groups = dialog->widget()->sourceList();
        for (int row = 0; row < groups->count(); ++row)
            groups->item(row)->setSelected(groups->item(row)->text() == "Finance");
        dialog->widget()->include();
        QListWidget *users = dialog->widget()->unselectedList();
        bool offered = false;
        for (int row = 0; row < users->count(); ++row) {
            users->item(row)->setSelected(users->item(row)->text() == "Cruz, Cy");
            offered = offered || users->item(row)->isSelected();
        }
        EXPECT_TRUE(offered) << "Cy is in the demo's Finance group";
        dialog->widget()->add();
        dialog->accept();
    });
    peer->clearReceived();
    const std::size_t boxes = answerer.messageBoxes().size();
    editor->toButton()->click();
    EXPECT_EQ(answerer.messageBoxes().size(), boxes)
        << answerer.messageBoxes().back().text.toStdString();
    const auto added = testsupport::receivedRequests<yvex::data::InsertMessageUserRequest>(*peer, 31);
    ASSERT_EQ(added.size(), 1u);
    const yvex::data::Message &row = added[0].message();
    EXPECT_EQ(row.message_user_message_id(), editor->message().message_id());
    EXPECT_EQ(Row(row.message_user_user_id(), row.message_user_field(),
                  row.message_user_message_folder_id()),
              Row(cy, 0, null));
    EXPECT_EQ(editor->toLineEdit()->text(), "Berg, Bo; Cruz, Cy");
}

} // namespace
