// The message browser's list against the loopback test server (the To names are read from it),
// logged on over real TLS: the rows, their order and icons, the permission rows and what counts
// as modified, moves and removals, and the drag it starts.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDrag>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

#include "message3.pb.h"

#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagedrag.h"
#include "schema/recordmetatypes.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/warningcapture.h"

using messagelist::permissionRows;

namespace {

constexpr int rootFolderId = 7;
constexpr int view = 1 << 0;
constexpr int print = 1 << 6;
constexpr int forward = 1 << 10;

// The list with its drag run by the test: the drag's data are kept, nothing blocks.
class RecordingList : public MessageBrowserMainPaneTreeWidget
{
public:
    using MessageBrowserMainPaneTreeWidget::performDrag;
    std::vector<std::optional<yvex::data::Message>> drags;

protected:
    void runDrag(QDrag *drag) override
    {
        drags.push_back(draggedMessage(drag->mimeData()));
        delete drag;
    }
};

class MessageListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
        peer = std::make_unique<testsupport::TestPeer>();
        const auto ada = peer->addUser({"ada", "secret", "",
                                        QJsonObject{{"user_first_name", "Ada"},
                                                    {"user_last_name", "Lovelace"},
                                                    {"user_message_folder_id", rootFolderId}}});
        const auto bob = peer->addUser(
            {"bob", "secret", "", QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}});
        me = ada.userId;
        ASSERT_TRUE(testsupport::logOn(*peer, "ada", "secret"));
        const auto to = [](int message, std::int32_t user) {
            return QJsonObject{{"message_id", message}, {"user_id", user}, {"field", 0}};
        };
        peer->seed("message_users", QJsonArray{to(1, bob.userId), to(1, ada.userId)});
    }
    static void TearDownTestSuite()
    {
        testsupport::logOff();
        peer.reset();
        translator.reset();
    }

    // Own messages 1 and 3, message 2 by another author, message 4 a received copy.
    static std::vector<yvex::data::Message> fixture()
    {
        const auto make = [](int id, const char *created, int relation, int permissions,
                             const char *subject) {
            yvex::data::Message message;
            message.set_message_id(id);
            message.set_message_user_id(me);
            message.set_message_folder_id(rootFolderId);
            message.set_message_subject(subject);
            if (*created != '\0')
                message.set_message_creation_date(created);
            if (relation >= 0)
                message.set_message_parent_relation(relation);
            message.mutable_message_security_descriptor()->set_permissions(permissions);
            message.mutable_message_sender()->set_user_first_name("Ada");
            message.mutable_message_sender()->set_user_last_name("Lovelace");
            return message;
        };
        std::vector<yvex::data::Message> messages{
            make(1, "2024-03-05 14:07:09", -1, view | print, "Budget"),
            make(2, "2024-05-01 08:00:00", 1, 0, "RE: Budget"),
            make(3, "", 2, view | forward, "Draft"),
            make(4, "2023-01-01 00:00:00", 3, view, "Notes")};
        messages[0].set_message_modification_date("2024-03-06 10:00:00.500000");
        messages[1].set_message_user_id(me + 100);
        messages[1].mutable_message_sender()->set_user_middle_name("King");
        messages[3].set_message_user_is_recipient(true);
        messages[3].set_message_folder_id(30);
        messages[3].set_message_user_message_folder_id(rootFolderId);
        return messages;
    }

    void SetUp() override
    {
        list.resetPane();
        for (const yvex::data::Message &message : fixture())
            list.addMessageItem(message);
    }

    QTreeWidgetItem *row(int messageId) const
    {
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)
                    ->data(0, messagelist::EditedMessageRole)
                    .value<yvex::data::Message>()
                    .message_id() == messageId)
                return list.topLevelItem(i);
        return nullptr;
    }
    QTreeWidgetItem *box(int messageId, int index) const { return row(messageId)->child(0)->child(index); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(column);
        return texts;
    }
    void click(QTreeWidgetItem *item)
    {
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        list.updateMessageItem(item);
    }

    static std::unique_ptr<QTranslator> translator;
    static std::unique_ptr<testsupport::TestPeer> peer;
    static std::int32_t me;
    RecordingList list;
};
std::unique_ptr<QTranslator> MessageListTest::translator;
std::unique_ptr<testsupport::TestPeer> MessageListTest::peer;
std::int32_t MessageListTest::me = 0;

TEST_F(MessageListTest, RowsShowTheirMessagesNewestFirstUndatedLast)
{
    EXPECT_EQ(list.currentMessageFolderId(), rootFolderId);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Budget", "Notes", "Draft"}));
    EXPECT_EQ(list.headerItem()->text(0), "To");
    EXPECT_EQ(list.headerItem()->text(4), "Modified");

    const QTreeWidgetItem *budget = row(1);
    EXPECT_EQ(budget->text(0), "Bob Brown; Ada Lovelace");
    EXPECT_EQ(budget->text(1), "Lovelace, Ada");
    EXPECT_EQ(budget->text(3).toStdString(), pythonLocalTime("2024-03-05 14:07:09"));
    EXPECT_EQ(budget->text(4).toStdString(), pythonLocalTime("2024-03-06 10:00:00"));
    EXPECT_EQ(row(2)->text(1), "Lovelace, Ada King");
    EXPECT_EQ(row(2)->text(0), "");
    EXPECT_EQ(row(3)->text(3), "");

    // Listing a message again refreshes its row; its Created text and the order stay.
    yvex::data::Message again = fixture()[0];
    again.set_message_subject("Budget 2");
    again.set_message_creation_date("2030-01-01 00:00:00");
    list.addMessageItem(again);
    EXPECT_EQ(list.topLevelItemCount(), 4);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Budget 2", "Notes", "Draft"}));
    EXPECT_EQ(row(1)->text(3).toStdString(), pythonLocalTime("2024-03-05 14:07:09"));
    EXPECT_EQ(list.currentItem(), row(4)); // the last new row; a refresh does not move it
}

TEST_F(MessageListTest, EachNewRowReadsItsToNamesOnce)
{
    peer->clearReceived();
    list.resetPane();
    for (const yvex::data::Message &message : fixture())
        list.addMessageItem(message);
    int reads = 0, others = 0;
    for (const testsupport::PeerConnection &connection : peer->received())
        if (connection.complete)
            ++(connection.majorOpcode == 47 ? reads : others);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(others, 0);
}

TEST_F(MessageListTest, TheIconFollowsTheParentRelation)
{
    const struct
    {
        int messageId;
        const char *icon;
    } cases[] = {{1, "mail_out"}, {2, "mail_reply"}, {3, "mail_reply_all"}, {4, "mail_forward"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.icon);
        const QImage expected = QIcon(QStringLiteral(":icons/32x32/%1.png").arg(c.icon)).pixmap(32).toImage();
        EXPECT_EQ(row(c.messageId)->icon(0).pixmap(32).toImage(), expected);
    }
    yvex::data::Message none = fixture()[1];
    none.set_message_parent_relation(0);
    list.updateMessageItem(none);
    EXPECT_EQ(row(2)->icon(0).pixmap(32).toImage(),
              QIcon(QStringLiteral(":icons/32x32/mail_out.png")).pixmap(32).toImage());
}

TEST_F(MessageListTest, PermissionRowsShowTheBitsAndOnlyTheAuthorChangesThem)
{
    const QTreeWidgetItem *permissions = row(1)->child(0);
    EXPECT_EQ(row(1)->childCount(), 1);
    EXPECT_EQ(permissions->text(0), "Permissions");
    EXPECT_FALSE(permissions->isExpanded());
    ASSERT_EQ(permissions->childCount(), 9);
    const std::vector<std::pair<int, int>> bitsOfRows = {{1, view | print}, {3, view | forward}};
    for (const auto &[id, bits] : bitsOfRows)
        for (const auto &permission : permissionRows) {
            SCOPED_TRACE(permission.textId);
            const QTreeWidgetItem *check = box(id, permission.index);
            EXPECT_EQ(check->checkState(0) == Qt::Checked, ((bits >> permission.bit) & 1) != 0);
            EXPECT_EQ(check->data(0, messagelist::RowKindRole).toInt(), permission.rowKind);
            EXPECT_FALSE(check->isDisabled());
        }
    EXPECT_EQ(box(1, 8)->text(0), "Forward");
    EXPECT_TRUE(row(2)->child(0)->isDisabled());
    for (const auto &permission : permissionRows)
        EXPECT_TRUE(box(2, permission.index)->isDisabled());
    EXPECT_FALSE(row(1)->child(0)->isDisabled());
}

TEST_F(MessageListTest, AClickedBoxMakesTheRowModifiedAndASecondClickUndoesIt)
{
    EXPECT_FALSE(list.isMessageModified());
    click(box(3, 4)); // print
    click(box(1, 1)); // copy
    EXPECT_TRUE(list.isMessageModified(box(1, 1)));
    EXPECT_TRUE(list.isMessageModified(row(3)));
    EXPECT_FALSE(list.isMessageModified(row(4)));
    QStringList subjects{"earlier"};
    EXPECT_TRUE(list.isMessageModified(subjects));
    EXPECT_EQ(subjects, (QStringList{"earlier", "Budget", "Draft"}));
    EXPECT_EQ(row(1)->data(0, messagelist::EditedMessageRole)
                  .value<yvex::data::Message>()
                  .message_security_descriptor()
                  .permissions(),
              view | (1 << 3) | print);

    click(box(1, 1));
    EXPECT_FALSE(list.isMessageModified(row(1)));
    // Saving refreshes the row: saved and edited agree again.
    yvex::data::Message saved = row(3)->data(0, messagelist::EditedMessageRole).value<yvex::data::Message>();
    list.updateMessageItem(saved);
    EXPECT_FALSE(list.isMessageModified());
    EXPECT_EQ(box(3, 4)->checkState(0), Qt::Checked);
}

TEST_F(MessageListTest, EveryRowFindsItsMessageRowAndForeignItemsAreReported)
{
    EXPECT_EQ(list.getTopLevelItem(row(2)), row(2));
    EXPECT_EQ(list.getTopLevelItem(row(2)->child(0)), row(2));
    EXPECT_EQ(list.getTopLevelItem(box(2, 8)), row(2));
    QTreeWidgetItem foreign;
    testsupport::WarningCapture warnings;
    EXPECT_EQ(list.getTopLevelItem(&foreign), nullptr);
    EXPECT_FALSE(list.isMessageModified(&foreign));
    ASSERT_FALSE(warnings.messages().empty());
    EXPECT_EQ(warnings.messages()[0],
              "MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!");
}

TEST_F(MessageListTest, MovesAndRemovalsKeepOnlyTheShownFoldersRows)
{
    QSignalSpy cleared(&list, &MessageBrowserMainPaneTreeWidget::resetMessageViewerPane);
    yvex::data::Message move;
    move.set_message_id(1);
    move.set_message_folder_id(9);
    list.moveMessageItem(move);
    EXPECT_EQ(row(1), nullptr);
    EXPECT_EQ(cleared.size(), 1);

    // A received copy moved within the shown folder keeps its row and its record.
    move.Clear();
    move.set_message_id(4);
    move.set_message_user_is_recipient(true);
    move.set_message_user_message_folder_id(rootFolderId);
    list.moveMessageItem(move);
    ASSERT_NE(row(4), nullptr);
    EXPECT_EQ(row(4)->text(2), "Notes");
    for (const int role : {messagelist::EditedMessageRole, messagelist::SavedMessageRole}) {
        const auto kept = row(4)->data(0, role).value<yvex::data::Message>();
        EXPECT_EQ(kept.message_subject(), "Notes");
        EXPECT_EQ(kept.message_security_descriptor().permissions(), view);
        EXPECT_EQ(kept.message_folder_id(), 30);
    }

    // A message the list does not hold is not added.
    move.set_message_id(77);
    list.moveMessageItem(move);
    EXPECT_EQ(list.topLevelItemCount(), 3);

    list.removeMessageItem(77);
    EXPECT_EQ(cleared.size(), 1);
    list.removeMessageItem(3);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Notes"}));
    EXPECT_EQ(cleared.size(), 2);
}

TEST_F(MessageListTest, ADeletedFolderTakesItsRowsOrTheWholeList)
{
    QSignalSpy cleared(&list, &MessageBrowserMainPaneTreeWidget::resetMessageViewerPane);
    list.resetPane(20);
    std::vector<yvex::data::Message> messages = fixture();
    messages[0].set_message_folder_id(21);
    messages[2].set_message_folder_id(21);
    for (const yvex::data::Message &message : messages)
        list.addMessageItem(message);
    list.removeMessageFolderMessageItems(21);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Notes"}));
    list.removeMessageFolderMessageItems(20);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(list.currentMessageFolderId(), rootFolderId);
    EXPECT_EQ(cleared.size(), 3);
}

TEST_F(MessageListTest, TheCurrentMessageRowIsEditedDeletedAndDragged)
{
    QSignalSpy edits(&list, qOverload<yvex::data::Message>(&MessageBrowserMainPaneTreeWidget::editMessage));
    QSignalSpy deletes(&list, qOverload<yvex::data::Message>(&MessageBrowserMainPaneTreeWidget::deleteMessage));
    list.setCurrentItem(row(1)->child(0));
    list.editMessage();
    list.deleteMessage();
    list.performDrag();
    EXPECT_EQ(edits.size() + deletes.size(), 0);
    EXPECT_TRUE(list.drags.empty());

    click(box(1, 1));
    list.setCurrentItem(row(1));
    list.editMessage();
    list.deleteMessage();
    list.performDrag();
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0][0].value<yvex::data::Message>().message_security_descriptor().permissions(),
              view | (1 << 3) | print);
    ASSERT_EQ(deletes.size(), 1);
    ASSERT_EQ(list.drags.size(), 1u);
    ASSERT_TRUE(list.drags[0]);
    EXPECT_EQ(list.drags[0]->message_id(), 1);
    EXPECT_EQ(list.drags[0]->message_folder_id(), rootFolderId);
    EXPECT_FALSE(list.drags[0]->has_message_subject());
}

} // namespace
