/*
 * Shows the message folders as a tree and turns what the user does in it into signals. Each item
 * made here carries its folder's record in a data role, and the methods read ids from that record,
 * not from the item's text. The window drives the add, update and remove slots from server
 * replies, so a rename shows only once it was made. The root item is built once and stays; the
 * folder items come and go under it.
 */
#include "client/messages/messagebrowsersidepanetreewidget.h"

#include <optional>

#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPointer>

#include "client/messages/messagedrag.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "schema/recordmetatypes.h"

namespace {

constexpr char rootIcon[] = ":icons/32x32/mails.png";
constexpr char folderIcon[] = ":icons/32x32/folder3.png";

int rootMessageFolderId()
{
    return Registry::instance().user().user_message_folder_id();
}

// Takes null, so that a selection getter's result can be passed straight in; null and an item
// without a folder record both give an empty optional.
std::optional<yvex::data::MessageFolder> folderOf(const QTreeWidgetItem *item)
{
    if (item == nullptr)
        return std::nullopt;
    return itemtype::recordOf<yvex::data::MessageFolder>(
        item->data(0, itemtype::MessageFolderRecordRole));
}

} // namespace

MessageBrowserSidePaneTreeWidget::MessageBrowserSidePaneTreeWidget(QWidget *parent)
    : AbstractSidePaneTreeWidget(parent),
      m_rootMessageFolderItem(new QTreeWidgetItem(this, itemtype::RootMessageFolderItemType))
{
    DORVANEL_TRACE();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    header()->hide();

    // The root's record gets an id, an owner and a description but no name. With it in the data
    // role, newMessage, selectMessageFolderItem and dropEvent read a folder from the root item as
    // from any other.
    const yvex::data::User &user = Registry::instance().user();
    yvex::data::MessageFolder root;
    root.set_message_folder_id(user.user_message_folder_id());
    root.set_message_folder_user_id(user.user_id());
    root.set_message_folder_description(tr("RootMessageFolder").toStdString());
    m_rootMessageFolderItem->setText(0, tr("Messages"));
    m_rootMessageFolderItem->setData(0, itemtype::MessageFolderRecordRole, QVariant::fromValue(root));
    m_rootMessageFolderItem->setIcon(0, QIcon(QString::fromLatin1(rootIcon)));

    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { itemClicked(item); });
}

MessageBrowserSidePaneTreeWidget::~MessageBrowserSidePaneTreeWidget()
{
    DORVANEL_TRACE();
}

void MessageBrowserSidePaneTreeWidget::hidePane()
{
    DORVANEL_TRACE();
    hide();
}

void MessageBrowserSidePaneTreeWidget::showPane()
{
    DORVANEL_TRACE();
    setCurrentItem(m_rootMessageFolderItem);
    m_rootMessageFolderItem->setSelected(true);
    scrollToTop();
    m_rootMessageFolderItem->setExpanded(true);
    show();
}

void MessageBrowserSidePaneTreeWidget::resetPane()
{
    DORVANEL_TRACE();
    // takeChildren detaches the items before they are deleted, so the root item holds no child
    // while they go.
    qDeleteAll(m_rootMessageFolderItem->takeChildren());
}

void MessageBrowserSidePaneTreeWidget::newMessage()
{
    DORVANEL_TRACE();
    if (const auto folder = folderOf(getSelectedTreeWidgetItem()))
        emit newMessage(folder->message_folder_id());
}

void MessageBrowserSidePaneTreeWidget::newMessageFolder()
{
    DORVANEL_TRACE();
    emit newMessageFolder(rootMessageFolderId());
}

QTreeWidgetItem *MessageBrowserSidePaneTreeWidget::selectedFolderItem() const
{
    QTreeWidgetItem *item = getSelectedTreeWidgetItem();
    // The root item has another type, so it gives null here and folderOf then gives nothing: edit
    // and delete cannot reach the root folder.
    return item != nullptr && item->type() == itemtype::MessageFolderItemType ? item : nullptr;
}

void MessageBrowserSidePaneTreeWidget::editMessageFolder()
{
    DORVANEL_TRACE();
    if (const auto folder = folderOf(selectedFolderItem()))
        emit editMessageFolder(*folder);
}

void MessageBrowserSidePaneTreeWidget::deleteMessageFolder()
{
    DORVANEL_TRACE();
    if (const auto folder = folderOf(selectedFolderItem()))
        emit deleteMessageFolder(*folder);
}

void MessageBrowserSidePaneTreeWidget::itemClicked(QTreeWidgetItem *item)
{
    DORVANEL_TRACE();
    // The window may first ask whether to save changed rows; it may go while it asks.
    const QPointer<MessageBrowserSidePaneTreeWidget> self(this);
    if (item != nullptr && item->type() == itemtype::RootMessageFolderItemType) {
        emit messagesSelected();
    } else if (item != nullptr && item->type() == itemtype::MessageFolderItemType) {
        // folderOf returns a copy of the record, so the signal does not depend on the item still
        // being there.
        if (const auto folder = folderOf(item))
            emit messageFolderItemSelected(*folder);
    }
    if (self != nullptr)
        m_rootMessageFolderItem->setExpanded(true);
}

void MessageBrowserSidePaneTreeWidget::addMessageFolderItem(yvex::data::MessageFolder messageFolder)
{
    DORVANEL_TRACE();
    if (messageFolder.message_folder_parent_id() != rootMessageFolderId())
        return;
    // The new item goes last. Ids are not compared with those already present; the window empties
    // the tree before it lists the folders again.
    auto *item = new QTreeWidgetItem(m_rootMessageFolderItem, itemtype::MessageFolderItemType);
    item->setText(0, QString::fromStdString(messageFolder.message_folder_name()));
    item->setData(0, itemtype::MessageFolderRecordRole, QVariant::fromValue(messageFolder));
    item->setIcon(0, QIcon(QString::fromLatin1(folderIcon)));
    item->setHidden(false);
}

void MessageBrowserSidePaneTreeWidget::updateMessageFolderItem(
    yvex::data::MessageFolder messageFolder)
{
    DORVANEL_TRACE();
    for (int i = 0; i < m_rootMessageFolderItem->childCount(); ++i) {
        QTreeWidgetItem *item = m_rootMessageFolderItem->child(i);
        const auto folder = folderOf(item);
        if (item->type() != itemtype::MessageFolderItemType || !folder ||
            folder->message_folder_id() != messageFolder.message_folder_id())
            continue;
        item->setText(0, QString::fromStdString(messageFolder.message_folder_name()));
        // The record is replaced whole. After a rename it holds just the id and the new name, the
        // two fields that editing, deleting and listing the folder read.
        item->setData(0, itemtype::MessageFolderRecordRole, QVariant::fromValue(messageFolder));
        return;
    }
}

void MessageBrowserSidePaneTreeWidget::removeMessageFolderItem(int messageFolderId)
{
    DORVANEL_TRACE();
    for (int i = 0; i < m_rootMessageFolderItem->childCount(); ++i) {
        QTreeWidgetItem *item = m_rootMessageFolderItem->child(i);
        const auto folder = folderOf(item);
        if (item->type() != itemtype::MessageFolderItemType || !folder ||
            folder->message_folder_id() != messageFolderId)
            continue;
        {
            // Deleting the current item makes Qt choose another one and report it. With signals
            // blocked for the delete alone, listeners hear of one change, the move to the root
            // item below.
            const QSignalBlocker blocker(this);
            delete item;
        }
        setCurrentItem(m_rootMessageFolderItem);
        return;
    }
}

void MessageBrowserSidePaneTreeWidget::selectMessageFolderItem(int messageFolderId)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *found = nullptr;
    if (const auto root = folderOf(m_rootMessageFolderItem);
        root && root->message_folder_id() == messageFolderId)
        found = m_rootMessageFolderItem;
    // The root was tried first, by its own id; a match there ends the search before this loop
    // starts.
    for (int i = 0; found == nullptr && i < m_rootMessageFolderItem->childCount(); ++i) {
        QTreeWidgetItem *item = m_rootMessageFolderItem->child(i);
        const auto folder = folderOf(item);
        if (item->type() == itemtype::MessageFolderItemType && folder &&
            folder->message_folder_id() == messageFolderId)
            found = item;
    }
    // setCurrentItem moves the highlight without a click, so itemClicked is not emitted and no
    // listing starts.
    if (found != nullptr)
        setCurrentItem(found);
}

void MessageBrowserSidePaneTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    DORVANEL_TRACE();
    AbstractSidePaneTreeWidget::contextMenuEvent(event);
}

void MessageBrowserSidePaneTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    answerMessageDrag(event);
}

void MessageBrowserSidePaneTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    answerMessageDrag(event);
}

void MessageBrowserSidePaneTreeWidget::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    // A drop beside the items finds none, and folder stays empty for folderDropMove to judge. The
    // base class's dropEvent is not called, so the tree moves no item itself.
    const QTreeWidgetItem *item = itemAt(event->position().toPoint());
    std::optional<yvex::data::MessageFolder> folder;
    if (item != nullptr && (item->type() == itemtype::RootMessageFolderItemType ||
                            item->type() == itemtype::MessageFolderItemType))
        folder = folderOf(item);
    const auto move = folderDropMove(event->proposedAction(), event->mimeData(), folder);
    if (!move) {
        event->ignore();
        return;
    }
    // Accepting tells the drag source that the drop was taken, not that the message moved: the
    // window still checks the folder and the message with the server.
    emit moveMessage(move->message, move->messageFolderId);
    event->accept();
}

QModelIndex MessageBrowserSidePaneTreeWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // Qt asks here where a navigation key leads; an invalid index means nowhere, so the current
    // item stays.
    return {};
}

void MessageBrowserSidePaneTreeWidget::keyboardSearch(const QString &)
{
}
