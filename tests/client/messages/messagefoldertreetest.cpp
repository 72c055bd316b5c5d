// The message browser's folder tree and the message drag it shares with the list: the root item
// from the signed-in user, which folders are shown, what clicks, actions and drops emit, and the
// drop decisions over every case.

#include <optional>
#include <string>
#include <vector>

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "user3.pb.h"

#include "client/messages/messagebrowsersidepanetreewidget.h"
#include "client/messages/messagedrag.h"
#include "library/common/registry.h"
#include "library/gui/itemtypes.h"
#include "schema/recordmetatypes.h"
#include "tests/support/englishcatalogue.h"

namespace {

// Serves both as the signed-in user's root folder and as the parent of the first-level folders;
// the tree shows a folder only when the two match.
constexpr int rootFolderId = 7;

// Sets just the id, parent and name, which is all the tree needs to place and label a folder.
yvex::data::MessageFolder folder(int id, int parent, const char *name)
{
    yvex::data::MessageFolder record;
    record.set_message_folder_id(id);
    record.set_message_folder_parent_id(parent);
    record.set_message_folder_name(name);
    return record;
}

// Leaves the recipient flag unset, so folderId is the folder that drop decisions compare with.
yvex::data::Message ownMessage(int id, int folderId)
{
    yvex::data::Message message;
    message.set_message_id(id);
    message.set_message_folder_id(folderId);
    return message;
}

// A message with two folders, the author's and the recipient's. With the recipient flag set, the
// recipient's folder decides whether a drop is a move.
yvex::data::Message receivedCopy(int id, int authorsFolder, int recipientsFolder)
{
    yvex::data::Message message = ownMessage(id, authorsFolder);
    message.set_message_user_is_recipient(true);
    message.set_message_user_message_folder_id(recipientsFolder);
    return message;
}

// Takes ownership of the raw pointer from messageDragData. When used as a temporary, the data
// lives until the end of the full expression, which covers the call it is passed to.
std::unique_ptr<QMimeData> dragData(const yvex::data::Message &message)
{
    return std::unique_ptr<QMimeData>(messageDragData(message));
}

// The tree with its drop handler within reach: a synthesized drop event is not delivered through
// the application without a drag in progress.
class DroppableTree : public MessageBrowserSidePaneTreeWidget
{
public:
    using MessageBrowserSidePaneTreeWidget::dropEvent;
};

// The user and the translator are shared by the whole suite, while each test gets its own tree, so
// changes to folders never carry over.
class MessageFolderTreeTest : public ::testing::Test
{
protected:
    // Runs before any fixture object exists. The tree is a member, so the user and the texts must
    // be in place by the time it is constructed.
    static void SetUpTestSuite()
    {
        translator = testsupport::installEnglishCatalogue();
        yvex::data::User user;
        user.set_user_id(42);
        user.set_user_message_folder_id(rootFolderId);
        Registry::instance().setUser(user);
    }
    // Undoes the shared state for suites that run later in the same process; deleting a
    // QTranslator also uninstalls it.
    static void TearDownTestSuite()
    {
        Registry::instance().clear();
        translator.reset();
    }

    // The tree with three folders under the root, one of them not the user's first level.
    void SetUp() override
    {
        // Nested has folder 11 as its parent, not the root, so it must not appear. That leaves
        // Projects as child 0 and Archive as child 1, positions the tests below rely on.
        tree.addMessageFolderItem(folder(11, rootFolderId, "Projects"));
        tree.addMessageFolderItem(folder(12, 11, "Nested"));
        tree.addMessageFolderItem(folder(13, rootFolderId, "Archive"));
    }

    // Lists only the root's direct children, in display order, so a comparison checks order as
    // well as content.
    QStringList folderTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tree.rootMessageFolderItem()->childCount(); ++i)
            texts << tree.rootMessageFolderItem()->child(i)->text(0);
        return texts;
    }

    // Static because SetUpTestSuite, which fills it, has no fixture object to work on.
    static std::unique_ptr<QTranslator> translator;
    DroppableTree tree;
};
std::unique_ptr<QTranslator> MessageFolderTreeTest::translator;

// Follows one tree through its life: the initial root and folders, a rename, removals and a reset.
// Each step starts from what the previous one left.
TEST_F(MessageFolderTreeTest, TheRootStandsForTheUsersRootFolderAndOnlyFirstLevelFoldersShow)
{
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.rootMessageFolderItem();
    EXPECT_EQ(root->type(), itemtype::RootMessageFolderItemType);
    EXPECT_EQ(root->text(0), "Messages");
    // The root's record is made up from the user: its id is the user's root folder and its owner
    // is user 42. It has a description but no name, so the label "Messages" is not taken from the
    // record.
    const auto record =
        root->data(0, itemtype::MessageFolderRecordRole).value<yvex::data::MessageFolder>();
    EXPECT_EQ(record.message_folder_id(), rootFolderId);
    EXPECT_EQ(record.message_folder_user_id(), 42);
    EXPECT_EQ(record.message_folder_description(), "Root Message Folder");
    EXPECT_FALSE(record.has_message_folder_name());

    EXPECT_EQ(folderTexts(), (QStringList{"Projects", "Archive"}));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->type(), itemtype::MessageFolderItemType);

    // A rename changes text and record in place; the record the window passes replaces the old.
    yvex::data::MessageFolder renamed;
    // The parent id is left out on purpose. Its absence from the stored record further down proves
    // that the old record was replaced, not merged.
    renamed.set_message_folder_id(11);
    renamed.set_message_folder_name("Plans");
    tree.updateMessageFolderItem(renamed);
    EXPECT_EQ(folderTexts(), (QStringList{"Plans", "Archive"}));
    // child() returns null for an index out of range, so this stops the test before the pointer is
    // used.
    ASSERT_NE(root->child(0), nullptr);
    EXPECT_FALSE(root->child(0)
                     ->data(0, itemtype::MessageFolderRecordRole)
                     .value<yvex::data::MessageFolder>()
                     .has_message_folder_parent_id());

    // An unknown id is ignored and both folders stay.
    tree.removeMessageFolderItem(99);
    EXPECT_EQ(folderTexts().size(), 2);
    // Makes Archive current before removing it, to check that the selection falls back to the root
    // instead of being left on nothing.
    tree.setCurrentItem(root->child(1));
    tree.removeMessageFolderItem(13);
    EXPECT_EQ(folderTexts(), (QStringList{"Plans"}));
    EXPECT_EQ(tree.currentItem(), root);

    // A reset drops the folders but keeps the root item itself, so the root pointer taken at the
    // start is still usable here.
    tree.resetPane();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
}

// A click on a folder emits that folder's record, while a click on the root emits
// messagesSelected; neither sets off the other's signal.
TEST_F(MessageFolderTreeTest, ClicksListTheirFolderAndExpandTheRoot)
{
    QSignalSpy all(&tree, &MessageBrowserSidePaneTreeWidget::messagesSelected);
    QSignalSpy one(&tree, &MessageBrowserSidePaneTreeWidget::messageFolderItemSelected);
    QTreeWidgetItem *root = tree.rootMessageFolderItem();
    // Collapsed first, so that the later check can only pass if the click on the child expanded
    // the root again.
    root->setExpanded(false);
    ASSERT_NE(root->child(0), nullptr);
    // Emitting the signal directly runs the tree's click handling without a visible window or a
    // mouse position.
    emit tree.QTreeWidget::itemClicked(root->child(0), 0);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0][0].value<yvex::data::MessageFolder>().message_folder_name(), "Projects");
    EXPECT_TRUE(root->isExpanded());
    // Clicking the root twice must emit twice: a repeated click is not swallowed because the item
    // is unchanged.
    emit tree.QTreeWidget::itemClicked(root, 0);
    emit tree.QTreeWidget::itemClicked(root, 0);
    EXPECT_EQ(all.size(), 2);
    EXPECT_EQ(one.size(), 1);
}

// Goes through three selections, none, the root and a folder, and checks which actions emit in
// each.
TEST_F(MessageFolderTreeTest, FolderActionsNeedTheirKindOfSelection)
{
    // The signals share their names with the argument-free actions called below, so qOverload is
    // needed to pick the version that carries the data.
    QSignalSpy newMessage(&tree, qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessage));
    QSignalSpy newFolder(&tree, qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessageFolder));
    QSignalSpy edit(&tree, qOverload<yvex::data::MessageFolder>(
                               &MessageBrowserSidePaneTreeWidget::editMessageFolder));
    QSignalSpy remove(&tree, qOverload<yvex::data::MessageFolder>(
                                 &MessageBrowserSidePaneTreeWidget::deleteMessageFolder));
    QTreeWidgetItem *root = tree.rootMessageFolderItem();

    // With nothing selected, a new folder falls back to the root, id 7, while a new message and an
    // edit emit nothing.
    tree.clearSelection();
    tree.newMessage();
    tree.editMessageFolder();
    tree.newMessageFolder();
    EXPECT_EQ(newMessage.size(), 0);
    EXPECT_EQ(edit.size(), 0);
    ASSERT_EQ(newFolder.size(), 1);
    EXPECT_EQ(newFolder[0][0].toInt(), rootFolderId);

    // The root can receive a new message but can't be edited or deleted.
    root->setSelected(true);
    tree.newMessage();
    tree.editMessageFolder();
    tree.deleteMessageFolder();
    ASSERT_EQ(newMessage.size(), 1);
    EXPECT_EQ(newMessage[0][0].toInt(), rootFolderId);
    EXPECT_EQ(edit.size() + remove.size(), 0);

    tree.clearSelection();
    ASSERT_NE(root->child(1), nullptr);
    // Child 1 is Archive, id 13. The spies keep earlier signals, so the new message here is the
    // second entry, at index 1.
    root->child(1)->setSelected(true);
    tree.newMessage();
    tree.editMessageFolder();
    tree.deleteMessageFolder();
    ASSERT_EQ(newMessage.size(), 2);
    EXPECT_EQ(newMessage[1][0].toInt(), 13);
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit[0][0].value<yvex::data::MessageFolder>().message_folder_name(), "Archive");
    ASSERT_EQ(remove.size(), 1);
    EXPECT_EQ(remove[0][0].value<yvex::data::MessageFolder>().message_folder_id(), 13);
}

// The starting point matters: showPane makes the root current, and the keys must leave it there.
TEST_F(MessageFolderTreeTest, ArrowKeysDoNotMoveTheCurrentItem)
{
    tree.show();
    tree.showPane();
    ASSERT_EQ(tree.currentItem(), tree.rootMessageFolderItem());
    // Nor does typing a folder's first letter (a keyboard search).
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right, Qt::Key_A})
        QTest::keyClick(&tree, key);
    EXPECT_EQ(tree.currentItem(), tree.rootMessageFolderItem());
}

// Covers the whole path from a drop position to the emitted signal; DropDecisions checks the rule
// behind it without a widget.
TEST_F(MessageFolderTreeTest, AMessageDroppedOnAFolderAsksForTheMove)
{
    // The tree has to be shown so that its items have real rectangles to aim the drops at.
    tree.show();
    tree.showPane();
    QSignalSpy moves(&tree, &MessageBrowserSidePaneTreeWidget::moveMessage);
    // Builds a drop at the centre of the item, or near the bottom of the viewport, below the rows,
    // when the item is null. Returns whether the tree accepted it.
    const auto drop = [this](QTreeWidgetItem *item, const QMimeData &data, Qt::DropAction action) {
        const QPoint at = item != nullptr ? tree.visualItemRect(item).center()
                                          : QPoint(5, tree.viewport()->height() - 2);
        QDropEvent event(at, action, &data, Qt::LeftButton, Qt::NoModifier);
        tree.dropEvent(&event);
        return event.isAccepted();
    };
    QTreeWidgetItem *archive = tree.rootMessageFolderItem()->child(1);
    ASSERT_NE(archive, nullptr);
    // Message 5 moves from folder 11 to 13. The next drop takes message 6 to the root, whose
    // target id, 7, comes from the root's record.
    EXPECT_TRUE(drop(archive, *dragData(ownMessage(5, 11)), Qt::MoveAction));
    EXPECT_TRUE(drop(tree.rootMessageFolderItem(), *dragData(ownMessage(6, 11)), Qt::MoveAction));
    EXPECT_FALSE(drop(archive, *dragData(ownMessage(7, 13)), Qt::MoveAction)); // already there
    EXPECT_FALSE(drop(archive, *dragData(ownMessage(8, 11)), Qt::CopyAction));
    EXPECT_FALSE(drop(nullptr, *dragData(ownMessage(9, 11)), Qt::MoveAction)); // empty space
    // Has the right format but a payload that does not parse, so the refusal must come from
    // reading the data.
    QMimeData garbage;
    garbage.setData(schema::messageMimeType, "\xff\xff\xff");
    EXPECT_FALSE(drop(archive, garbage, Qt::MoveAction));
    // Of the six drops only the two accepted ones may emit, so a refused drop that still asked for
    // a move would show here.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0][0].value<yvex::data::Message>().message_id(), 5);
    EXPECT_EQ(moves[0][1].toInt(), 13);
    EXPECT_EQ(moves[1][0].value<yvex::data::Message>().message_id(), 6);
    EXPECT_EQ(moves[1][1].toInt(), rootFolderId);
}

// Fills in ids, folders and content, then expects only the ids, the folders and the recipient flag
// to survive; subject, body and sender must be gone.
TEST(MessageDrag, TheDragCarriesOnlyWhatADropNeeds)
{
    yvex::data::Message full = receivedCopy(5, 3, 4);
    full.set_message_user_message_id(50);
    full.set_message_user_user_id(9);
    full.set_message_subject("secret plans");
    full.set_message_body("<p>every word</p>");
    full.mutable_message_sender()->set_user_first_name("Ada");
    const auto carried = draggedMessage(dragData(full).get());
    ASSERT_TRUE(carried);
    yvex::data::Message expected = receivedCopy(5, 3, 4);
    expected.set_message_user_message_id(50);
    expected.set_message_user_user_id(9);
    // Comparing the serialized bytes catches any extra field left in the drag, without naming each
    // one.
    EXPECT_EQ(carried->SerializeAsString(), expected.SerializeAsString());
}

TEST(MessageDrag, DropDecisions)
{
    QMimeData garbage;
    garbage.setData(schema::messageMimeType, "\xff\xff\xff");
    QMimeData other;
    // Puts a valid message payload under the document format, so only the format can be the reason
    // for refusing it.
    other.setData(schema::documentMimeType, dragData(ownMessage(5, 11))->data(schema::messageMimeType));
    const auto fromFolder11 = dragData(ownMessage(5, 11));
    // In the author's folder 11 but the recipient's folder 13, so the two readings of its current
    // folder give opposite answers in the cases below.
    const auto received = dragData(receivedCopy(6, 11, 13));

    EXPECT_TRUE(acceptsMessageDrag(fromFolder11.get(), Qt::MoveAction));
    EXPECT_TRUE(acceptsMessageDrag(&garbage, Qt::MoveAction)); // the format alone is checked
    EXPECT_FALSE(acceptsMessageDrag(fromFolder11.get(), Qt::CopyAction));
    EXPECT_FALSE(acceptsMessageDrag(&other, Qt::MoveAction));

    // One drop on the message list; movedId is the message expected to move, and nullopt means the
    // drop must not move anything.
    struct ListCase
    {
        const char *name;
        bool fromAnotherTree;
        Qt::DropAction action;
        const QMimeData *data;
        int shownFolder;
        std::optional<int> movedId;
    };
    // The two received rows show which folder counts: shown folder 11 gives a move because the
    // recipient's folder is 13, and shown folder 13 gives none.
    const ListCase listCases[] = {
        {"another list, other folder", true, Qt::MoveAction, fromFolder11.get(), 13, 5},
        {"the list it came from", false, Qt::MoveAction, fromFolder11.get(), 13, std::nullopt},
        {"already shown folder", true, Qt::MoveAction, fromFolder11.get(), 11, std::nullopt},
        {"received copy by recipient's folder", true, Qt::MoveAction, received.get(), 11, 6},
        {"received copy already there", true, Qt::MoveAction, received.get(), 13, std::nullopt},
        {"copy action", true, Qt::CopyAction, fromFolder11.get(), 13, std::nullopt},
        {"unparsable", true, Qt::MoveAction, &garbage, 13, std::nullopt},
        {"other format", true, Qt::MoveAction, &other, 13, std::nullopt},
    };
    for (const ListCase &c : listCases) {
        SCOPED_TRACE(c.name);
        const auto move = listDropMove(c.fromAnotherTree, c.action, c.data, c.shownFolder);
        // Ends the test on a mismatch, so movedId is known to hold a value when it is dereferenced
        // below.
        ASSERT_EQ(move.has_value(), c.movedId.has_value());
        if (move) {
            EXPECT_EQ(move->message.message_id(), *c.movedId);
            EXPECT_EQ(move->messageFolderId, c.shownFolder);
        }
    }

    // Drops on a folder follow the same rule, with folder 13 as the target: a message from 11
    // moves, the received copy is already there, and nullopt means no folder was hit.
    const yvex::data::MessageFolder archive = folder(13, rootFolderId, "Archive");
    EXPECT_TRUE(folderDropMove(Qt::MoveAction, fromFolder11.get(), archive));
    EXPECT_FALSE(folderDropMove(Qt::MoveAction, received.get(), archive));
    EXPECT_FALSE(folderDropMove(Qt::MoveAction, fromFolder11.get(), std::nullopt));
    EXPECT_FALSE(folderDropMove(Qt::MoveAction, &garbage, archive));
    EXPECT_FALSE(folderDropMove(Qt::CopyAction, fromFolder11.get(), archive));
}

} // namespace
