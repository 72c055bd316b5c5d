// The message browser's list against the loopback test server (the To names are read from it),
// logged on over real TLS: the rows, their order and icons, the permission rows and what counts
// as modified, moves and removals, and the drag it starts.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCryptographicHash>
#include <QDrag>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "message3.pb.h"

#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagedrag.h"
#include "client/messages/messagetoreader.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/viewstate.h"
#include "tests/support/warningcapture.h"

using messagelist::permissionRows;

namespace {

// Drives the message list widget against the loopback peer and checks what its rows, signals and
// records show. A suite-wide login seeds the addressees once, and a new list filled from the same
// four messages starts each test, so a test that changes the peer's table has to put it back for
// those that follow. Single adds are read back at once, while batch adds answer later through the
// event loop and are waited for with toReadsPending. The batch tests build two lists, feed them
// the same messages by different paths and compare a line-by-line description of both.
constexpr int rootFolderId = 7;
// These are permission masks, not row positions. The box of a permission sits at an index of its
// own: print is bit 6 but child 4 of the Permissions row, and forward is bit 10 but child 8.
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
    // Stands in for running the drag, so no drag loop starts. The message is read out before the
    // delete because the mime data belong to the drag and go with it; as the drag is not executed
    // here, nothing else would free it.
    void runDrag(QDrag *drag) override
    {
        drags.push_back(draggedMessage(drag->mimeData()));
        delete drag;
    }
};

// GoogleTest builds a new fixture object per test, so the list starts anew each time, while the
// login, the peer's tables and bobId last for the whole suite.
class MessageListTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The order of the accounts matters: userId(1) below picks the second one, Bob. Ada's root
        // folder is the one that resetPane without an argument comes to show.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_message_folder_id", rootFolderId}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "Brown"}}}});
        bobId = userId(1);
        const auto to = [](int message, std::int32_t user) {
            return QJsonObject{{"message_id", message}, {"user_id", user}, {"field", 0}};
        };
        // Message 1 alone of the four fixture messages has addressees, Bob before Ada, and its To
        // cell names them in that order. Messages 2 to 4 have none, so their To cells stay empty.
        peer->seed("message_users", QJsonArray{to(1, bobId), to(1, me)});
    }

    // Own messages 1 and 3, message 2 by another author, message 4 a received copy.
    static std::vector<yvex::data::Message> fixture()
    {
        // An empty date and a negative relation leave their fields unset rather than setting them
        // to a blank value, which lets the tests tell a missing value from a present one. Relation
        // 0 would be set.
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
        // By creation date, newest first, the rows come out as 2 (May 2024), 1 (March 2024), 4
        // (2023) and 3, which has no date. The ids are thus out of step with the row positions,
        // and the tests look rows up by id.
        std::vector<yvex::data::Message> messages{
            make(1, "2024-03-05 14:07:09", -1, view | print, "Budget"),
            make(2, "2024-05-01 08:00:00", 1, 0, "RE: Budget"),
            make(3, "", 2, view | forward, "Draft"),
            make(4, "2023-01-01 00:00:00", 3, view, "Notes")};
        // The fraction of a second is there to be dropped: the Modified cell is expected to read
        // as 10:00:00.
        messages[0].set_message_modification_date("2024-03-06 10:00:00.500000");
        // Any id other than the signed-in user's makes this another author's message, which is
        // what disables its permission rows. The sender's name is set apart from the id, so the
        // row still reads Lovelace, Ada King.
        messages[1].set_message_user_id(me + 100);
        messages[1].mutable_message_sender()->set_user_middle_name("King");
        // A received copy has two folders: the message's own, 30 here, and the one the recipient
        // keeps it in. The second is the root folder, and that is the one that counts when the
        // copy is moved.
        messages[3].set_message_user_is_recipient(true);
        messages[3].set_message_folder_id(30);
        messages[3].set_message_user_message_folder_id(rootFolderId);
        return messages;
    }

    void SetUp() override
    {
        // The reset comes first because it sets the folder shown and empties the list. The last
        // message added, 4, then ends as the current row, which a later test relies on.
        list.resetPane();
        for (const yvex::data::Message &message : fixture())
            list.addMessageItem(message);
    }

    QTreeWidgetItem *row(int messageId) const
    {
        // Searches by the id in the edited record, since sorting makes a row's position
        // unreliable. Gives null when no row holds the message, which the tests also use to check
        // that a row is gone.
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)
                    ->data(0, messagelist::EditedMessageRole)
                    .value<yvex::data::Message>()
                    .message_id() == messageId)
                return list.topLevelItem(i);
        return nullptr;
    }
    // The row of a message, or the row at a path below it, that the test reads through: a failure,
    // read as an empty row, where the list shows none.
    QTreeWidgetItem *shown(int messageId, std::initializer_list<int> below = {}) const
    {
        // The path only words the failure: shown(2, {0, 8}) would report "the row of message 2,
        // child 0, child 8". A null row is passed on here, so callers can read through the result
        // without a check of their own.
        std::string path = "the row of message " + std::to_string(messageId);
        for (const int step : below)
            path += ", child " + std::to_string(step);
        return testsupport::present(testsupport::treeItem(row(messageId), below), path);
    }
    // Child 0 of a message row is its Permissions row, and the boxes are the children of that, so
    // box(3, 4) is the print box of message 3.
    QTreeWidgetItem *box(int messageId, int index) const { return shown(messageId, {0, index}); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(column);
        return texts;
    }
    // Flips the box and then hands its item to the list, which works the new bits into the edited
    // record. The ASSERT leaves only this helper on a null item; the calling test goes on.
    void click(QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        list.updateMessageItem(item);
    }

    static std::int32_t bobId;
    RecordingList list;
};
std::int32_t MessageListTest::bobId = 0;

TEST_F(MessageListTest, RowsShowTheirMessagesNewestFirstUndatedLast)
{
    EXPECT_EQ(list.currentMessageFolderId(), rootFolderId);
    // The undated Draft comes last, although it was added before Notes.
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Budget", "Notes", "Draft"}));
    EXPECT_EQ(list.headerItem()->text(0), "To");
    EXPECT_EQ(list.headerItem()->text(4), "Modified");

    const QTreeWidgetItem *budget = row(1);
    ASSERT_NE(budget, nullptr);
    // The To cell is built from the names the peer holds, first name first and joined by
    // semicolons, while the sender's cell beside it comes from the message itself, last name
    // first.
    EXPECT_EQ(budget->text(0), "Bob Brown; Ada Lovelace");
    EXPECT_EQ(budget->text(1), "Lovelace, Ada");
    EXPECT_EQ(budget->text(3).toStdString(), pythonLocalTime("2024-03-05 14:07:09"));
    EXPECT_EQ(budget->text(4).toStdString(), pythonLocalTime("2024-03-06 10:00:00"));
    EXPECT_EQ(shown(2)->text(1), "Lovelace, Ada King");
    EXPECT_EQ(shown(2)->text(0), "");
    EXPECT_EQ(shown(3)->text(3), "");

    // Listing a message again refreshes its row; its Created text and the order stay.
    yvex::data::Message again = fixture()[0];
    // A date of 2030 would put the row on top if a refresh took it over. The subject changes, but
    // the row stays second and its Created text stays that of 2024.
    again.set_message_subject("Budget 2");
    again.set_message_creation_date("2030-01-01 00:00:00");
    list.addMessageItem(again);
    EXPECT_EQ(list.topLevelItemCount(), 4);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Budget 2", "Notes", "Draft"}));
    EXPECT_EQ(shown(1)->text(3).toStdString(), pythonLocalTime("2024-03-05 14:07:09"));
    EXPECT_EQ(list.currentItem(), row(4)); // the last new row; a refresh does not move it
}

TEST_F(MessageListTest, EachNewRowReadsItsToNamesOnce)
{
    // SetUp has already listed the same messages and caused reads of its own; without clearing
    // them the count below would include those.
    peer->clearReceived();
    list.resetPane();
    for (const yvex::data::Message &message : fixture())
        list.addMessageItem(message);
    // Connections not yet complete are left out. Opcode 47 is counted as a To read and anything
    // else as a stray request: four new rows must give four reads, even for the three messages
    // without addressees, and nothing more.
    int reads = 0, others = 0;
    for (const testsupport::PeerConnection &connection : peer->received())
        if (connection.complete)
            ++(connection.majorOpcode == 47 ? reads : others);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(others, 0);
}

TEST_F(MessageListTest, TheIconFollowsTheParentRelation)
{
    // Message 1 has no parent relation set and gets the plain outgoing icon; 1, 2 and 3 stand for
    // reply, reply to all and forward.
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
    // A relation that is set to 0 must look like one that is not set. Message 2 showed the reply
    // icon until now, so this also proves that an update replaces the icon of a row already there.
    yvex::data::Message none = fixture()[1];
    none.set_message_parent_relation(0);
    list.updateMessageItem(none);
    EXPECT_EQ(shown(2)->icon(0).pixmap(32).toImage(),
              QIcon(QStringLiteral(":icons/32x32/mail_out.png")).pixmap(32).toImage());
}

TEST_F(MessageListTest, PermissionRowsShowTheBitsAndOnlyTheAuthorChangesThem)
{
    const QTreeWidgetItem *permissions = shown(1, {0});
    EXPECT_EQ(shown(1)->childCount(), 1);
    EXPECT_EQ(permissions->text(0), "Permissions");
    EXPECT_FALSE(permissions->isExpanded());
    ASSERT_EQ(permissions->childCount(), 9);
    // Both are Ada's own messages, so their boxes must also be enabled. In the check below, print
    // for message 1 is (65 >> 6) & 1 = 1, and for message 3 it is (1025 >> 6) & 1 = 0.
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
    // Message 2 has another author, so the Permissions row and the nine boxes under it are all
    // disabled.
    EXPECT_TRUE(shown(2, {0})->isDisabled());
    for (const auto &permission : permissionRows)
        EXPECT_TRUE(box(2, permission.index)->isDisabled());
    EXPECT_FALSE(shown(1, {0})->isDisabled());
}

TEST_F(MessageListTest, AClickedBoxMakesTheRowModifiedAndASecondClickUndoesIt)
{
    EXPECT_FALSE(list.isMessageModified());
    click(box(3, 4)); // print
    click(box(1, 1)); // copy
    // The question may be asked of a box as well as of a message row: the list climbs to the
    // message row first.
    EXPECT_TRUE(list.isMessageModified(box(1, 1)));
    EXPECT_TRUE(list.isMessageModified(row(3)));
    EXPECT_FALSE(list.isMessageModified(row(4)));
    QStringList subjects{"earlier"};
    // This overload appends to the list it is given, so "earlier" stays in front. The subjects
    // follow the order of the rows, not of the clicks: Draft was changed first but stands below
    // Budget.
    EXPECT_TRUE(list.isMessageModified(subjects));
    EXPECT_EQ(subjects, (QStringList{"earlier", "Budget", "Draft"}));
    // The edited record holds the copy bit the click added: 1 + 8 + 64 = 73. The saved record
    // still has 65, and the difference makes the row modified.
    EXPECT_EQ(shown(1)->data(0, messagelist::EditedMessageRole)
                  .value<yvex::data::Message>()
                  .message_security_descriptor()
                  .permissions(),
              view | (1 << 3) | print);

    // Modified means that the edited record differs from the saved one, not that a box was
    // touched; taking the bit back out makes them equal again.
    click(box(1, 1));
    EXPECT_FALSE(list.isMessageModified(row(1)));
    // Saving refreshes the row: saved and edited agree again.
    yvex::data::Message saved = shown(3)->data(0, messagelist::EditedMessageRole).value<yvex::data::Message>();
    // Passing a message, rather than an item as click does, sets the saved record too. The box
    // stays checked because the message passed in already carries the new bit.
    list.updateMessageItem(saved);
    EXPECT_FALSE(list.isMessageModified());
    EXPECT_EQ(box(3, 4)->checkState(0), Qt::Checked);
}

// The list keeps which rows are changed as rows come and go: a changed row that leaves takes its
// change with it, and one that stays keeps it.
TEST_F(MessageListTest, AChangedRowThatLeavesTakesItsChangeAlong)
{
    // Carries the id and the new folder and nothing else, so a row that stays has to keep the rest
    // of its record, its change included.
    const auto moved = [](int folder) {
        yvex::data::Message move;
        move.set_message_id(1);
        move.set_message_folder_id(folder);
        return move;
    };
    // In each case message 1 lies in folder 9 while the list shows folder 7, and its copy box has
    // been clicked. Deleting folder 9 therefore takes the row, deleting 8 leaves it alone, and
    // deleting 7 empties the list.
    const struct
    {
        const char *name;
        std::function<void(MessageBrowserMainPaneTreeWidget &)> change;
        bool stillChanged;
    } cases[] = {
        {"removed", [](auto &pane) { pane.removeMessageItem(1); }, false},
        {"moved to another folder", [&](auto &pane) { pane.moveMessageItem(moved(10)); }, false},
        {"moved within the folder shown",
         [&](auto &pane) { pane.moveMessageItem(moved(rootFolderId)); }, true},
        {"its folder deleted", [](auto &pane) { pane.removeMessageFolderMessageItems(9); }, false},
        {"another folder deleted", [](auto &pane) { pane.removeMessageFolderMessageItems(8); },
         true},
        {"the folder shown deleted",
         [](auto &pane) { pane.removeMessageFolderMessageItems(rootFolderId); }, false},
        {"the list reset", [](auto &pane) { pane.resetPane(rootFolderId); }, false},
        {"saved elsewhere",
         [](auto &pane) {
             // A message stored by someone else overwrites both records of the row, so the unsaved
             // click is dropped and the row counts as unchanged.
             yvex::data::Message stored;
             stored.set_message_id(1);
             stored.set_message_subject("Budget");
             pane.updateMessageItem(stored);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have removed rows or left a change behind, so the list is filled
        // again from the start.
        list.resetPane(rootFolderId);
        std::vector<yvex::data::Message> messages = fixture();
        // The list takes what it is given without comparing folders: a message of folder 9 is
        // listed although folder 7 is shown.
        messages[0].set_message_folder_id(9);
        for (const yvex::data::Message &message : messages)
            list.addMessageItem(message);
        click(box(1, 1));
        ASSERT_TRUE(list.isMessageModified());
        c.change(list);
        EXPECT_EQ(list.isMessageModified(), c.stillChanged);
        QStringList subjects;
        // Both forms of the question must agree, and the subjects must stay empty when nothing is
        // changed, so a row that left is not named to the user.
        EXPECT_EQ(list.isMessageModified(subjects), c.stillChanged);
        EXPECT_EQ(subjects, c.stillChanged ? QStringList{"Budget"} : QStringList{});
    }
}

TEST_F(MessageListTest, EveryRowFindsItsMessageRowAndForeignItemsAreReported)
{
    EXPECT_EQ(list.getTopLevelItem(row(2)), row(2));
    EXPECT_EQ(list.getTopLevelItem(shown(2, {0})), row(2));
    EXPECT_EQ(list.getTopLevelItem(box(2, 8)), row(2));
    // This item belongs to no tree, so climbing from it reaches no row of the list. The answer is
    // null with a warning, and isMessageModified takes that for not modified.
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
    // Counts the requests to clear the preview. They are tied to rows leaving the list: one for
    // the move away here, none for a move within the folder or an unknown id, one more for the
    // removal at the end.
    QSignalSpy cleared(&list, &MessageBrowserMainPaneTreeWidget::resetMessageViewerPane);
    yvex::data::Message move;
    move.set_message_id(1);
    move.set_message_folder_id(9);
    list.moveMessageItem(move);
    EXPECT_EQ(row(1), nullptr);
    EXPECT_EQ(cleared.size(), 1);

    // A received copy moved within the shown folder keeps its row and its record.
    move.Clear();
    // Only the recipient's folder is set after the Clear. Were the list to look at the message's
    // own folder, unset here, it would take the copy for moved away and drop its row.
    move.set_message_id(4);
    move.set_message_user_is_recipient(true);
    move.set_message_user_message_folder_id(rootFolderId);
    list.moveMessageItem(move);
    ASSERT_NE(row(4), nullptr);
    EXPECT_EQ(shown(4)->text(2), "Notes");
    // Both records must survive, as the move has no subject, no permissions and no folder 30 to
    // restore them from. Storing the move itself would blank them.
    for (const int role : {messagelist::EditedMessageRole, messagelist::SavedMessageRole}) {
        const auto kept = shown(4)->data(0, role).value<yvex::data::Message>();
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
    // The spy is already counting, so the single request expected after the first deletion also
    // shows that this reset sends none.
    list.resetPane(20);
    std::vector<yvex::data::Message> messages = fixture();
    // Messages 1 and 3 go into folder 21; the other two name neither 20 nor 21. Deleting 21 must
    // leave those two.
    messages[0].set_message_folder_id(21);
    messages[2].set_message_folder_id(21);
    for (const yvex::data::Message &message : messages)
        list.addMessageItem(message);
    // The folder's two rows go together: the preview is cleared once for them.
    list.removeMessageFolderMessageItems(21);
    EXPECT_EQ(column(2), (QStringList{"RE: Budget", "Notes"}));
    EXPECT_EQ(cleared.size(), 1);
    // Deleting the folder shown empties the list, even of rows that name other folders, and the
    // list falls back to the user's root folder.
    list.removeMessageFolderMessageItems(20);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(list.currentMessageFolderId(), rootFolderId);
    EXPECT_EQ(cleared.size(), 2);
}

TEST_F(MessageListTest, TheCurrentMessageRowIsEditedDeletedAndDragged)
{
    // The signal shares its name with the slot that takes no argument, so qOverload is needed to
    // pick the one that carries the message.
    QSignalSpy edits(&list, qOverload<yvex::data::Message>(&MessageBrowserMainPaneTreeWidget::editMessage));
    QSignalSpy deletes(&list, qOverload<yvex::data::Message>(&MessageBrowserMainPaneTreeWidget::deleteMessage));
    // A Permissions row is current, not a message row: editing, deleting and dragging must then do
    // nothing, rather than act on the message above it.
    list.setCurrentItem(shown(1, {0}));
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
    // The edit carries the edited record, with the copy bit not yet saved, so the user's click is
    // not lost on opening the message.
    EXPECT_EQ(edits[0][0].value<yvex::data::Message>().message_security_descriptor().permissions(),
              view | (1 << 3) | print);
    ASSERT_EQ(deletes.size(), 1);
    ASSERT_EQ(list.drags.size(), 1u);
    ASSERT_TRUE(list.drags[0]);
    EXPECT_EQ(list.drags[0]->message_id(), 1);
    EXPECT_EQ(list.drags[0]->message_folder_id(), rootFolderId);
    // The drag holds what a move needs, the id and the folder, and leaves out the rest of the
    // message.
    EXPECT_FALSE(list.drags[0]->has_message_subject());
}

// Everything a user or the window can see of a list, one line a fact: whether it repaints, the
// header, the current and selected rows, and each row with its height, texts, icon, records, flags
// and child rows.
QStringList describe(MessageBrowserMainPaneTreeWidget &list)
{
    // The paint state has to stay the first line, since expectSameList reads it from there.
    QStringList lines{QString::fromStdString(testsupport::paintState(list))};
    const QHeaderView *header = list.header();
    lines << QStringLiteral("sorting %1 by %2 order %3 clickable %4 indicator %5")
                 .arg(list.isSortingEnabled())
                 .arg(header->sortIndicatorSection())
                 .arg(header->sortIndicatorOrder())
                 .arg(header->sectionsClickable())
                 .arg(header->isSortIndicatorShown());
    QStringList widths;
    for (int section = 0; section < header->count(); ++section)
        widths << QString::number(header->sectionSize(section));
    lines << QStringLiteral("widths ") + widths.join(QLatin1Char(' '));
    // Writes a position as row/child, with -1 for a message row: the third row is "2/-1" and its
    // Permissions row "2/0". An item the list does not know gives "?", tested first so that
    // getTopLevelItem is not asked about it.
    const auto indexOf = [&list](QTreeWidgetItem *item) {
        return item == nullptr ? QStringLiteral("none") : list.indexFromItem(item).isValid()
                   ? QStringLiteral("%1/%2").arg(list.indexOfTopLevelItem(list.getTopLevelItem(item)))
                         .arg(item->parent() == nullptr ? -1 : item->parent()->indexOfChild(item))
                   : QStringLiteral("?");
    };
    lines << QStringLiteral("current ") + indexOf(list.currentItem());
    for (QTreeWidgetItem *selected : list.selectedItems())
        lines << QStringLiteral("selected ") + indexOf(selected);
    const auto item = [](const QTreeWidgetItem *row, int columns) {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << row->text(column);
        // The hash stands for the icon's pixels, so a difference shows up in a short line of text.
        const QImage icon = row->icon(0).pixmap(16, 16).toImage();
        const QByteArray iconHash = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(icon.constBits()), icon.sizeInBytes()),
            QCryptographicHash::Sha1);
        QStringList records;
        // Records are compared as their serialised bytes in hex, which covers fields that no
        // column shows. A row without a record, such as a permission box, gives "-".
        for (const int role : {messagelist::SavedMessageRole, messagelist::EditedMessageRole}) {
            const QVariant data = row->data(0, role);
            records << (data.isValid() ? QString::fromLatin1(QByteArray::fromStdString(
                                             data.value<yvex::data::Message>().SerializeAsString())
                                                                 .toHex())
                                       : QStringLiteral("-"));
        }
        return QStringLiteral("[%1] icon %2 kind %3 flags %4 check %5 hidden %6 expanded %7 records %8")
            .arg(texts.join(QLatin1Char('|')), QString::fromLatin1(iconHash.toHex()),
                 row->data(0, messagelist::RowKindRole).toString())
            .arg(static_cast<int>(row->flags()))
            .arg(row->data(0, Qt::CheckStateRole).toString())
            .arg(row->isHidden())
            .arg(row->isExpanded())
            .arg(records.join(QLatin1Char(' ')));
    };
    // Message rows are described with their five columns and their height; the rows below them
    // have text in the first column only.
    for (int index = 0; index < list.topLevelItemCount(); ++index) {
        QTreeWidgetItem *row = list.topLevelItem(index);
        lines << QStringLiteral("row height %1 ").arg(list.visualItemRect(row).height()) +
                     item(row, 5);
        for (int child = 0; child < row->childCount(); ++child) {
            const QTreeWidgetItem *permissions = row->child(child);
            lines << QStringLiteral("  ") + item(permissions, 1);
            for (int box = 0; box < permissions->childCount(); ++box)
                lines << QStringLiteral("    ") + item(permissions->child(box), 1);
        }
    }
    return lines;
}

// Fails at the first line where the two lists differ as describe tells them.
void expectSameList(MessageBrowserMainPaneTreeWidget &list, const char *listName,
                    MessageBrowserMainPaneTreeWidget &reference, const char *referenceName)
{
    const QStringList got = describe(list);
    const QStringList wanted = describe(reference);
    // Two lists that have both stopped repainting would still describe themselves alike, so this
    // is checked for each on its own before they are compared.
    for (const auto &[name, lines] : {std::pair{listName, &got}, std::pair{referenceName, &wanted}})
        EXPECT_FALSE(testsupport::stopsRepainting(lines->front().toStdString()))
            << name << ": " << lines->front().toStdString();
    // Runs to the end of the longer list. QStringList::value gives an empty string past the end,
    // so a surplus row shows up as a difference instead of reading out of range.
    for (int line = 0; line < std::max(got.size(), wanted.size()); ++line) {
        if (got.value(line) != wanted.value(line)) {
            ADD_FAILURE() << "line " << line << ": " << listName << " \""
                          << got.value(line).toStdString() << "\", " << referenceName << " \""
                          << wanted.value(line).toStdString() << "\"";
            // One extra or missing row shifts the lines after it, so further differences would
            // only repeat the first.
            return;
        }
    }
}

// A message of a listing: its id, author (mine or another's), creation date, parent relation
// (-1: none), permissions, whether it is a received copy, and its subject.
struct Listed
{
    int id;
    bool mine;
    const char *created;
    int relation;
    int permissions;
    bool received;
    const char *subject;
};

// Builds a message as fixture does, leaving an empty date and a negative relation unset. The
// signed-in user's id is passed in because this function stands outside the test class.
yvex::data::Message listedMessage(const Listed &listed, std::int32_t me)
{
    yvex::data::Message message;
    message.set_message_id(listed.id);
    message.set_message_user_id(listed.mine ? me : me + 100);
    message.set_message_folder_id(rootFolderId);
    message.set_message_subject(listed.subject);
    if (*listed.created != '\0')
        message.set_message_creation_date(listed.created);
    message.set_message_modification_date("2024-07-01 12:00:00");
    if (listed.relation >= 0)
        message.set_message_parent_relation(listed.relation);
    message.mutable_message_security_descriptor()->set_permissions(listed.permissions);
    message.mutable_message_sender()->set_user_first_name(listed.mine ? "Ada" : "Bob");
    message.mutable_message_sender()->set_user_last_name(listed.mine ? "Lovelace" : "Brown");
    if (listed.received) {
        message.set_message_user_is_recipient(true);
        message.set_message_user_message_folder_id(rootFolderId);
    }
    return message;
}

TEST_F(MessageListTest, AListingAddedInOneBatchEndsAsTheAddsOneByOne)
{
    // The To names of some messages: two addressees, one, none.
    const auto to = [](int message, std::int32_t user) {
        return QJsonObject{{"message_id", message}, {"user_id", user}, {"field", 0}};
    };
    peer->seed("message_users", QJsonArray{to(101, bobId), to(101, me), to(103, me), to(104, bobId)});
    // Addressees whose names take two lines: a line feed, a line separator.
    const std::int32_t twoLines =
        peer->addUser({"cy", "secret", "",
                       QJsonObject{{"user_first_name", "Cy"}, {"user_last_name", "Cruz\nJunior"}}})
            .userId;
    const std::int32_t separated =
        peer->addUser({"di", "secret", "",
                       QJsonObject{{"user_first_name", "Di"},
                                   {"user_last_name", QStringLiteral("Dale\u2028Senior")}}})
            .userId;
    // Message 108 mixes a name of two lines with a plain one, so its cell holds both kinds.
    peer->seed("message_users", QJsonArray{to(107, twoLines), to(108, separated), to(108, me)});

    // Messages a, b and f share a creation date, and c and e have none, so their order rests on
    // how ties are broken. That is where sorting a whole batch could differ from inserting row by
    // row.
    const Listed a{101, true, "2024-01-02 00:00:00", -1, view | print, false, "Alpha"};
    const Listed b{102, true, "2024-01-02 00:00:00", 1, view, false, "Beta"};
    const Listed c{103, false, "", 2, view | forward, false, "Gamma"};
    const Listed d{104, false, "2024-01-01 00:00:00", 3, 0, true, "Delta"};
    // Relation 7 is outside the values the icon test covers, and 0x7FF sets bits 0 to 10, so all
    // the boxes of this message are checked.
    const Listed e{105, true, "", 7, 0x7FF, false, "Epsilon"};
    const Listed f{106, true, "2024-01-02 00:00:00", 0, view, false, "Zeta"};
    const Listed g{107, true, "2024-01-03 00:00:00", -1, view, false, "Eta"};
    const Listed h{108, false, "2024-01-04 00:00:00", -1, view, false, "Theta"};
    // The same id with other contents: the second one must refresh the first row and not add a
    // row. Its later date must not move the row.
    Listed aAgain = a;
    aAgain.subject = "Alpha again";
    aAgain.created = "2030-01-01 00:00:00";
    aAgain.permissions = view;
    Listed bReceived = b;
    bReceived.received = true;
    bReceived.mine = false;
    // More rows than the header measures (below, twenty about those in view, where a list measures
    // a thousand): the widest texts lie among the rows it does not measure as well as among those
    // it does.
    constexpr int measured = 20;
    // Keeps the strings alive for the messages below, which hold bare pointers to them. The
    // pointers are taken only once this vector is complete, since growing it could move the
    // strings and leave them dangling.
    std::vector<std::string> longSubjects;
    // As 37 and 60 have no common factor, the 60 subjects get 60 different lengths from 5 to 64 in
    // scattered order: 5, 42, 19 and so on. The longest falls at index 47.
    for (int index = 0; index < 3 * measured; ++index)
        longSubjects.push_back(std::string(static_cast<std::size_t>(5 + (index * 37) % 60), 'w'));
    std::vector<Listed> many;
    // The different divisors mix the traits across the rows: every ninth message is undated, every
    // seventh a received copy, and relations run from -1 to 3. The dated ones share one date,
    // which makes a long run of ties.
    for (int index = 0; index < 3 * measured; ++index)
        many.push_back(Listed{1000 + index, index % 3 != 0,
                              index % 9 == 0 ? "" : "2024-02-01 00:00:00", index % 5 - 1,
                              index % 2 == 0 ? view : 0x7FF, index % 7 == 0,
                              longSubjects[static_cast<std::size_t>(index)].c_str()});
    // Each inner list is one reply and becomes one addMessageItems call, so a case with two
    // replies also tests adding to a list that already has rows.
    const struct
    {
        const char *name;
        std::vector<std::vector<Listed>> replies;
    } cases[] = {
        {"more rows than the header measures", {many}},
        {"equal and missing dates keep their order", {{a, b, c, d, e, f}}},
        {"names of two lines make rows of two lines", {{a, g, b, h, c}}},
        {"a message twice in one reply refreshes its row", {{a, b, aAgain, c}}},
        {"received copies of listed messages refresh them", {{a, b, c}, {bReceived, d}}},
        {"an empty second reply changes nothing", {{d, e}, {}}},
        {"a second reply of listed messages keeps the current row", {{e, a, b}, {a}}},
        {"one message", {{c}}},
        {"nothing", {{}}},
    };
    for (const auto &listing : cases) {
        SCOPED_TRACE(listing.name);
        MessageBrowserMainPaneTreeWidget oneByOne;
        MessageBrowserMainPaneTreeWidget batch;
        // The adds one by one under a header that sizes the columns to their contents itself, at
        // every change: the widths the list must come to with one measure.
        oneByOne.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Both lists get the same size, folder and number of measured rows. Otherwise their widths
        // could differ for reasons that have nothing to do with how the messages were added.
        for (MessageBrowserMainPaneTreeWidget *pane : {&oneByOne, &batch}) {
            pane->header()->setResizeContentsPrecision(measured);
            pane->resize(900, 400);
            pane->show();
            pane->resetPane(rootFolderId);
        }
        for (const std::vector<Listed> &reply : listing.replies) {
            google::protobuf::RepeatedPtrField<yvex::data::Message> messages;
            for (const Listed &listed : reply) {
                *messages.Add() = listedMessage(listed, me);
                oneByOne.addMessageItem(listedMessage(listed, me));
            }
            // The batch takes the whole reply in one call, after the other list has taken the same
            // messages singly and in the same order.
            batch.addMessageItems(messages);
        }
        ASSERT_TRUE(testsupport::waitUntil("the To reads answered", [&batch] { return !batch.toReadsPending(); }));
        // The sizing and the repaints the last answers brought.
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        // Newest first as the cells themselves compare.
        for (int index = 0; index + 1 < batch.topLevelItemCount(); ++index) {
            const QTreeWidgetItem *newer = batch.topLevelItem(index);
            // The qualified name calls the base class's comparison, past any override. The test is
            // for "not less" rather than "greater", because neighbours with equal dates are
            // allowed.
            EXPECT_FALSE(newer->QTreeWidgetItem::operator<(*batch.topLevelItem(index + 1)))
                << "row " << index;
        }
        expectSameList(batch, "in one batch", oneByOne, "one by one");
    }
}

// The permission rows shown or hidden (View Permissions, or one row opened by hand) lay the list
// out anew: the columns follow as under a header that sizes itself.
TEST_F(MessageListTest, OpenedRowsAreSizedAsUnderAHeaderThatSizesItself)
{
    MessageBrowserMainPaneTreeWidget sized;
    MessageBrowserMainPaneTreeWidget reference;
    reference.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (MessageBrowserMainPaneTreeWidget *pane : {&sized, &reference}) {
        pane->resize(900, 400);
        pane->show();
        pane->resetPane(rootFolderId);
        // Messages without To names: the permission rows are the widest texts of their column.
        for (const yvex::data::Message &message : fixture())
            if (message.message_id() != 1)
                pane->addMessageItem(message);
    }
    // Lets the deferred layout and sizing finish, so that the closed width read next is a settled
    // one.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    const int closedWidth = sized.header()->sectionSize(0);
    // The steps build on each other: the last one starts from the closed rows that the second
    // left, and its opened row stays open for the width check after the loop.
    const struct
    {
        const char *name;
        std::function<void(MessageBrowserMainPaneTreeWidget &)> open;
    } steps[] = {
        {"every row opened", [](auto &pane) { pane.expandAll(); }},
        {"every row closed", [](auto &pane) { pane.collapseAll(); }},
        {"one row and its permissions opened",
         [](auto &pane) {
             // The second row is message 4, as message 1 was left out. An item's children show
             // only when the items above it are open too, so both the message row and its
             // Permissions row are expanded.
             QTreeWidgetItem *permissions = testsupport::treeItem(pane, {1, 0});
             ASSERT_NE(permissions, nullptr);
             pane.topLevelItem(1)->setExpanded(true);
             permissions->setExpanded(true);
         }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        for (MessageBrowserMainPaneTreeWidget *pane : {&sized, &reference}) {
            step.open(*pane);
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
        }
        expectSameList(sized, "sized by the list", reference, "by the header");
    }
    // Guards against both lists agreeing simply because neither changed: with no To names, the
    // opened permission rows must have widened the first column.
    EXPECT_GT(sized.header()->sectionSize(0), closedWidth);
}

TEST_F(MessageListTest, AnAnswerComesOnlyToTheRowItWasAskedFor)
{
    // The names of message 1 change on the server once the batch's read is answered: the answer
    // still to be delivered is the old one.
    const auto to = [](int message, std::int32_t user) {
        return QJsonObject{{"message_id", message}, {"user_id", user}, {"field", 0}};
    };
    const yvex::data::Message budget = fixture()[0];
    // Three ways in which the awaited row stops being the one asked for: its contents are renewed,
    // it is replaced, or the whole list is. The message id is the same throughout, so matching an
    // answer by id alone would let the old names in.
    const struct
    {
        const char *name;
        std::function<void(MessageBrowserMainPaneTreeWidget &)> meanwhile;
    } cases[] = {
        {"the row is refreshed", [&](auto &pane) { pane.updateMessageItem(budget); }},
        {"the row is removed and added again",
         [&](auto &pane) {
             pane.removeMessageItem(1);
             pane.addMessageItem(budget);
         }},
        {"the list is reset and the message added again",
         [&](auto &pane) {
             pane.resetPane(rootFolderId);
             pane.addMessageItem(budget);
         }},
    };
    for (const auto &intervention : cases) {
        SCOPED_TRACE(intervention.name);
        // Each case ends with Ada as the sole addressee, so both names are put back before the
        // next batch read.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
        peer->seed("message_users", QJsonArray{to(1, bobId), to(1, me)});
        MessageBrowserMainPaneTreeWidget pane;
        pane.resetPane(rootFolderId);
        google::protobuf::RepeatedPtrField<yvex::data::Message> listing;
        *listing.Add() = budget;
        pane.addMessageItems(listing);
        // Read, and its answer queued for the GUI thread.
        MessageToReader::waitForIdle();
        // The order is what makes the answer stale: the read has finished with "Bob Brown; Ada
        // Lovelace", but the event loop has not yet delivered it when the table changes.
        peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
        peer->seed("message_users", QJsonArray{to(1, me)});
        intervention.meanwhile(pane);
        // The old answer arrives, and whatever it leads to is done.
        QCoreApplication::processEvents();
        ASSERT_TRUE(testsupport::waitUntil("the To reads answered", [&pane] { return !pane.toReadsPending(); }));
        ASSERT_EQ(pane.topLevelItemCount(), 1);
        // Bob's name here would mean that the old answer had reached the new or refreshed row.
        EXPECT_EQ(pane.topLevelItem(0)->text(0).toStdString(), "Ada Lovelace");
        EXPECT_FALSE(pane.toReadsPending());
    }
    // The names of the suite's fixture again.
    peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", "message_users"}});
    // The table is seeded once for the suite, so leaving Ada alone in it would break tests that
    // run later and expect both names.
    peer->seed("message_users", QJsonArray{to(1, bobId), to(1, me)});
}

TEST_F(MessageListTest, AFailedToReadIsSaidOncePerListingAndItsCellStaysEmpty)
{
    MessageBrowserMainPaneTreeWidget pane;
    // Counts over all the listings below, so the expected number grows by one per failed listing.
    QSignalSpy failures(&pane, &MessageBrowserMainPaneTreeWidget::toReadFailed);
    google::protobuf::RepeatedPtrField<yvex::data::Message> listing;
    google::protobuf::RepeatedPtrField<yvex::data::Message> firstHalf;
    google::protobuf::RepeatedPtrField<yvex::data::Message> secondHalf;
    for (const yvex::data::Message &message : fixture()) {
        *listing.Add() = message;
        *(message.message_id() <= 2 ? firstHalf.Add() : secondHalf.Add()) = message;
    }
    // Three ways for a read to fail: the server answers with an error, closes without a byte, or
    // sends bytes that are no valid reply. Each is limited to opcode 47, so other requests are
    // answered as usual.
    const struct
    {
        const char *name;
        testsupport::PeerBehaviour behaviour;
    } failedReads[] = {
        {"an error pair", testsupport::PeerBehaviour().status(4, 1).payload(std::string()).major(47)},
        {"no answer", testsupport::PeerBehaviour().cutAfter(0).major(47)},
        {"a reply that does not parse", testsupport::PeerBehaviour().payload("\x0a\xff").major(47)},
    };
    int listings = 0;
    for (const auto &failed : failedReads) {
        SCOPED_TRACE(failed.name);
        peer->setBehaviour(failed.behaviour);
        // The reset starts a new listing, which may report a failure again; without it the second
        // and third cases would count as part of the first.
        pane.resetPane(rootFolderId);
        ++listings;
        // Two replies of one listing, their answers shown apart: said once all the same.
        for (const auto *reply : {&firstHalf, &secondHalf}) {
            pane.addMessageItems(*reply);
            // Waiting inside the loop makes the first half fail before the second is asked for.
            // Four reads fail in two rounds, yet the count goes up by one.
            ASSERT_TRUE(testsupport::waitUntil("the To reads answered", [&pane] { return !pane.toReadsPending(); }));
        }
        EXPECT_EQ(failures.size(), listings);
        for (int index = 0; index < pane.topLevelItemCount(); ++index)
            EXPECT_EQ(pane.topLevelItem(index)->text(0), "");
        // The peer is shared by the suite, so a behaviour left in place would make later To reads
        // fail as well.
        peer->resetBehaviour();
    }
    // A listing whose reads all succeed says nothing.
    pane.resetPane(rootFolderId);
    pane.addMessageItems(listing);
    ASSERT_TRUE(testsupport::waitUntil("the To reads answered", [&pane] { return !pane.toReadsPending(); }));
    // The count must stay at three: a failure of an earlier listing is not reported again once the
    // reads succeed.
    EXPECT_EQ(failures.size(), listings);
    QStringList names;
    for (int index = 0; index < pane.topLevelItemCount(); ++index)
        names << pane.topLevelItem(index)->text(0);
    EXPECT_TRUE(names.contains("Bob Brown; Ada Lovelace")) << names.join('|').toStdString();
}

} // namespace
