#include "client/messages/messagebrowsermainpanetreewidget.h"

#include <optional>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimerEvent>

#include "client/messages/messagedrag.h"
#include "client/messages/messagetoreader.h"
#include "client/messages/messageviewer.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/records/messagereader.h"
#include "library/records/messagewriter.h"
#include "library/records/permissions.h"
#include "schema/recordmetatypes.h"

namespace messagelist {

namespace {
using Permission = records::MessagePermission;
} // namespace

const std::array<PermissionRow, 9> permissionRows = {{
    {0, "View", 2, Permission::View},
    {1, "CopyToClipboard", 3, Permission::CopyToClipboard},
    {2, "ExportToTextFile", 4, Permission::ExportToTextFile},
    {3, "ExportToPdfFile", 5, Permission::ExportToPdfFile},
    {4, "Print", 6, Permission::Print},
    {5, "Search", 7, Permission::Search},
    {6, "Reply", 8, Permission::Reply},
    {7, "ReplyAll", 9, Permission::ReplyToAll},
    {8, "Forward", 10, Permission::Forward},
}};

} // namespace messagelist

namespace {

using namespace messagelist;

enum Column : int
{
    ToColumn,
    FromColumn,
    SubjectColumn,
    CreatedColumn,
    ModifiedColumn
};

constexpr int toField = 0;
constexpr int extraDragDistance = 25;
constexpr char dragPixmap[] = ":icons/32x32/mail.png";

// The icon of a message row by the message's parent relation; any other relation, none
// included, shows the outgoing mail.
const struct
{
    int relation;
    const char *icon;
} relationIcons[] = {
    {1, ":icons/32x32/mail_reply.png"},     // reply
    {2, ":icons/32x32/mail_reply_all.png"}, // reply to all
    {3, ":icons/32x32/mail_forward.png"},   // forward
};
constexpr char outgoingIcon[] = ":icons/32x32/mail_out.png";

QString relationIcon(const yvex::data::Message &message)
{
    for (const auto &entry : relationIcons)
        if (message.has_message_parent_relation() &&
            message.message_parent_relation() == entry.relation)
            return QString::fromLatin1(entry.icon);
    return QString::fromLatin1(outgoingIcon);
}

QString localSeconds(const std::string &text)
{
    return QString::fromStdString(formatLocalTimestampSeconds(parseTimestamp(text)));
}

std::optional<yvex::data::Message> messageOf(const QTreeWidgetItem *item, int role)
{
    if (item == nullptr)
        return std::nullopt;
    return itemtype::recordOf<yvex::data::Message>(item->data(0, role));
}

int permissionsOf(const yvex::data::Message &message)
{
    return message.message_security_descriptor().permissions();
}

// While a batch of rows is added or given their To names, the columns keep their widths: sized to
// their contents, they would be measured anew over the rows for every text set. They are sized
// once when the batch is done.
class ColumnsSizedOnce final
{
public:
    explicit ColumnsSizedOnce(QHeaderView *header) : m_header(header)
    {
        m_header->setSectionResizeMode(QHeaderView::Interactive);
    }
    ~ColumnsSizedOnce() { m_header->setSectionResizeMode(QHeaderView::ResizeToContents); }
    ColumnsSizedOnce(const ColumnsSizedOnce &) = delete;
    ColumnsSizedOnce &operator=(const ColumnsSizedOnce &) = delete;

private:
    QHeaderView *m_header;
};

// Answers to the To reads that come within this time are applied together.
constexpr int toAnswerInterval = 50;

// The user cannot change the order: the sections are not clickable and show no indicator.
void fixHeader(QHeaderView *header)
{
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
}

bool isMessageRow(const QTreeWidgetItem *item)
{
    return item != nullptr && item->parent() == nullptr &&
           item->data(0, RowKindRole).toInt() == MessageRow && messageOf(item, EditedMessageRole);
}

// The Permissions row of a message row; null when its first child is none.
QTreeWidgetItem *permissionsRowOf(const QTreeWidgetItem *messageItem)
{
    QTreeWidgetItem *first = messageItem->child(0);
    const QVariant kind = first != nullptr ? first->data(0, RowKindRole) : QVariant();
    return kind.isValid() && kind.toInt() == PermissionsRow ? first : nullptr;
}

} // namespace

MessageBrowserMainPaneTreeWidget::MessageBrowserMainPaneTreeWidget(QWidget *parent)
    : AbstractMainPaneTreeWidget(parent), m_currentMessageFolderId(0),
      m_toReader(new MessageToReader(this))
{
    DORVANEL_TRACE();
    connect(m_toReader, &MessageToReader::namesRead, this, &MessageBrowserMainPaneTreeWidget::takeToNames);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHeaderLabels({Linguist::tr("To"), Linguist::tr("From"), Linguist::tr("Subject"),
                     Linguist::tr("Created"), Linguist::tr("Modified")});
    for (const auto &entry : relationIcons)
        m_icons.insert(QString::fromLatin1(entry.icon), QIcon(QString::fromLatin1(entry.icon)));
    m_icons.insert(QString::fromLatin1(outgoingIcon), QIcon(QString::fromLatin1(outgoingIcon)));
    setAlternatingRowColors(true);
    setSortingEnabled(true);
    // A box toggled by the mouse or the keyboard changes its item: both edit the message alike.
    connect(this, &QTreeWidget::itemChanged, this, &MessageBrowserMainPaneTreeWidget::permissionToggled);
    sortByColumn(CreatedColumn, Qt::DescendingOrder);
    fixHeader(header());
    setAcceptDrops(true);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

MessageBrowserMainPaneTreeWidget::~MessageBrowserMainPaneTreeWidget()
{
    DORVANEL_TRACE();
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::getTopLevelItem(QTreeWidgetItem *item) const
{
    const QVariant kind = item != nullptr ? item->data(0, RowKindRole) : QVariant();
    if (kind.isValid()) {
        const int rowKind = kind.toInt();
        if (rowKind == MessageRow)
            return item;
        if (rowKind == PermissionsRow)
            return item->parent();
        if (rowKind >= permissionRows.front().rowKind && rowKind <= permissionRows.back().rowKind &&
            item->parent() != nullptr)
            return item->parent()->parent();
    }
    qWarning("MessageBrowserMainPaneTreeWidget::getTopLevelItem: no top level item found!");
    return nullptr;
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(QTreeWidgetItem *item) const
{
    const QTreeWidgetItem *row = getTopLevelItem(item);
    const auto edited = messageOf(row, EditedMessageRole);
    const auto saved = messageOf(row, SavedMessageRole);
    return edited && saved && permissionsOf(*edited) != permissionsOf(*saved);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified() const
{
    QStringList ignored;
    return isMessageModified(ignored);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(QStringList &subjects) const
{
    bool found = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        if (!isMessageModified(row))
            continue;
        found = true;
        subjects << QString::fromStdString(messageOf(row, EditedMessageRole)->message_subject());
    }
    return found;
}

void MessageBrowserMainPaneTreeWidget::hidePane()
{
    DORVANEL_TRACE();
    hide();
}

void MessageBrowserMainPaneTreeWidget::showPane()
{
    DORVANEL_TRACE();
    scrollToTop();
    show();
}

void MessageBrowserMainPaneTreeWidget::resetPane()
{
    resetPane(Registry::instance().user().user_message_folder_id());
}

void MessageBrowserMainPaneTreeWidget::resetPane(int messageFolderId)
{
    DORVANEL_TRACE();
    m_currentMessageFolderId = messageFolderId;
    clearRows();
    m_toReadFailureSaid = false;
}

void MessageBrowserMainPaneTreeWidget::clearRows()
{
    m_toReader->cancel();
    m_pendingToReads.clear();
    m_rowsById.clear();
    clear();
}

void MessageBrowserMainPaneTreeWidget::deleteMessageRow(QTreeWidgetItem *item)
{
    const auto edited = messageOf(item, EditedMessageRole);
    const std::int32_t id = edited ? edited->message_id() : 0;
    if (m_rowsById.value(id) == item) {
        m_rowsById.remove(id);
        m_pendingToReads.remove(id);
    }
    delete item;
}

void MessageBrowserMainPaneTreeWidget::cancelToReads()
{
    DORVANEL_TRACE();
    m_toReader->cancel();
    m_pendingToReads.clear();
}

void MessageBrowserMainPaneTreeWidget::editMessage()
{
    DORVANEL_TRACE();
    if (QTreeWidgetItem *item = getSelectedTreeWidgetItem(); isMessageRow(item))
        emit editMessage(*messageOf(item, EditedMessageRole));
}

void MessageBrowserMainPaneTreeWidget::deleteMessage()
{
    DORVANEL_TRACE();
    if (QTreeWidgetItem *item = getSelectedTreeWidgetItem(); isMessageRow(item))
        emit deleteMessage(*messageOf(item, EditedMessageRole));
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::findMessageItem(int messageId) const
{
    return m_rowsById.value(messageId);
}

void MessageBrowserMainPaneTreeWidget::showMessage(QTreeWidgetItem *item,
                                                   const yvex::data::Message &message, bool created)
{
    const MessageReader reader(&message);
    item->setText(FromColumn, QString::fromStdString(reader.getSenderName()));
    item->setText(SubjectColumn, QString::fromStdString(message.message_subject()));
    if (created)
        item->setText(CreatedColumn, localSeconds(message.message_creation_date()));
    item->setText(ModifiedColumn, localSeconds(message.message_modification_date()));
    item->setIcon(0, m_icons.value(relationIcon(message)));
    // The boxes shown from the message are no edit of it.
    const QScopedValueRollback<bool> filling(m_filling, true);
    if (QTreeWidgetItem *permissions = permissionsRowOf(item)) {
        for (const PermissionRow &row : permissionRows)
            if (QTreeWidgetItem *box = permissions->child(row.index))
                box->setCheckState(0, reader.hasPermission(row.bit) ? Qt::Checked : Qt::Unchecked);
    }
    item->setData(0, EditedMessageRole, QVariant::fromValue(message));
    item->setData(0, SavedMessageRole, QVariant::fromValue(message));
}

void MessageBrowserMainPaneTreeWidget::showToNames(QTreeWidgetItem *item,
                                                   const yvex::data::Message &message)
{
    m_pendingToReads.remove(message.message_id());
    bool failed = false;
    item->setText(ToColumn, getUserNames(selectMessageUsers(message, toField, &failed)));
    if (failed && !m_toReadFailureSaid) {
        m_toReadFailureSaid = true;
        emit toReadFailed();
    }
}

void MessageBrowserMainPaneTreeWidget::requestToNames(const yvex::data::Message &message)
{
    const quint64 ticket = m_nextTicket++;
    m_pendingToReads.insert(message.message_id(), ticket);
    m_toReader->read(ticket, message.message_id());
}

void MessageBrowserMainPaneTreeWidget::takeToNames(quint64 ticket, int messageId,
                                                   const QString &names, bool failed)
{
    m_toAnswers.push_back({ticket, messageId, names, failed});
    if (!m_toAnswerTimer.isActive())
        m_toAnswerTimer.start(toAnswerInterval, this);
}

void MessageBrowserMainPaneTreeWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_toAnswerTimer.timerId()) {
        AbstractMainPaneTreeWidget::timerEvent(event);
        return;
    }
    m_toAnswerTimer.stop();
    applyToAnswers();
}

void MessageBrowserMainPaneTreeWidget::applyToAnswers()
{
    const std::vector<ToAnswer> answers = std::move(m_toAnswers);
    m_toAnswers.clear();
    bool failed = false;
    {
        const ColumnsSizedOnce sizing(header());
        for (const ToAnswer &answer : answers) {
            const auto pending = m_pendingToReads.constFind(answer.messageId);
            if (pending == m_pendingToReads.constEnd() || *pending != answer.ticket)
                continue; // the row went, the list was reset, or a later read of the row was asked for
            m_pendingToReads.erase(pending);
            if (QTreeWidgetItem *item = findMessageItem(answer.messageId))
                item->setText(ToColumn, answer.names);
            failed = failed || answer.failed;
        }
    }
    if (failed && !m_toReadFailureSaid) {
        m_toReadFailureSaid = true;
        emit toReadFailed();
    }
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::createMessageItem(const yvex::data::Message &message)
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, RowKindRole, MessageRow);
    const bool ownMessage = message.message_user_id() == Registry::instance().user().user_id() &&
                            message.has_message_user_id();
    auto *permissions = new QTreeWidgetItem(item);
    permissions->setText(0, Linguist::tr("Permissions"));
    permissions->setData(0, RowKindRole, PermissionsRow);
    for (const PermissionRow &row : permissionRows) {
        auto *box = new QTreeWidgetItem(permissions);
        box->setText(0, Linguist::tr(row.textId));
        box->setData(0, RowKindRole, row.rowKind);
        box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
        box->setDisabled(!ownMessage);
    }
    permissions->setDisabled(!ownMessage);
    showMessage(item, message, true);
    return item;
}

void MessageBrowserMainPaneTreeWidget::addMessageItem(yvex::data::Message message)
{
    DORVANEL_TRACE();
    if (findMessageItem(message.message_id()) != nullptr) {
        updateMessageItem(message);
        return;
    }
    // Sorting moves rows as their texts change; the row is built whole before it joins the list.
    QTreeWidgetItem *item = createMessageItem(message);
    showToNames(item, message);
    m_rowsById.insert(message.message_id(), item);
    addTopLevelItem(item);
    setCurrentItem(item);
    item->setHidden(false);
}

void MessageBrowserMainPaneTreeWidget::addMessageItems(
    const google::protobuf::RepeatedPtrField<yvex::data::Message> &messages)
{
    DORVANEL_TRACE();
    if (messages.empty())
        return;
    // One by one, each new row would become current as it joined, and a message listed already
    // would refresh its row: the last new row is the one left current.
    QList<QTreeWidgetItem *> added;
    QTreeWidgetItem *current = nullptr;
    const ColumnsSizedOnce sizing(header());
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    for (const yvex::data::Message &message : messages) {
        if (QTreeWidgetItem *listed = findMessageItem(message.message_id())) {
            showMessage(listed, message, false);
        } else {
            current = createMessageItem(message);
            m_rowsById.insert(message.message_id(), current);
            added << current;
        }
        requestToNames(message);
    }
    addTopLevelItems(added);
    // Sorts once, stably, as the delayed sorts of the adds one by one would have.
    setSortingEnabled(true);
    fixHeader(header());
    if (current != nullptr)
        setCurrentItem(current);
    setUpdatesEnabled(true);
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(yvex::data::Message message)
{
    DORVANEL_TRACE();
    if (QTreeWidgetItem *item = findMessageItem(message.message_id())) {
        showToNames(item, message);
        showMessage(item, message, false);
    }
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(QTreeWidgetItem *item, int)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = getTopLevelItem(item);
    const auto edited = messageOf(row, EditedMessageRole);
    QTreeWidgetItem *permissions = row != nullptr ? permissionsRowOf(row) : nullptr;
    if (!edited || permissions == nullptr)
        return;
    yvex::data::Message copy = *edited;
    MessageWriter writer(&copy);
    for (const PermissionRow &box : permissionRows) {
        const QTreeWidgetItem *child = permissions->child(box.index);
        writer.setPermission(box.bit, child != nullptr && child->checkState(0) == Qt::Checked);
    }
    row->setData(0, EditedMessageRole, QVariant::fromValue(copy));
}

void MessageBrowserMainPaneTreeWidget::permissionToggled(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != 0 || item == nullptr || item->parent() == nullptr ||
        item->parent()->data(0, RowKindRole).toInt() != PermissionsRow)
        return;
    updateMessageItem(item, column);
    emit permissionsEdited(getTopLevelItem(item));
}

void MessageBrowserMainPaneTreeWidget::moveMessageItem(yvex::data::Message message)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *item = findMessageItem(message.message_id());
    if (item == nullptr)
        return;
    int folderId = 0;
    for (const int role : {EditedMessageRole, SavedMessageRole}) {
        yvex::data::Message moved = *messageOf(item, role);
        if (message.has_message_folder_id())
            moved.set_message_folder_id(message.message_folder_id());
        if (message.has_message_user_message_folder_id())
            moved.set_message_user_message_folder_id(message.message_user_message_folder_id());
        folderId = MessageReader(&moved).getFolderId();
        item->setData(0, role, QVariant::fromValue(moved));
    }
    if (m_currentMessageFolderId != folderId)
        removeMessageItem(message.message_id());
}

void MessageBrowserMainPaneTreeWidget::removeMessageItem(int messageId)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *item = findMessageItem(messageId);
    if (item == nullptr)
        return;
    emit resetMessageViewerPane();
    deleteMessageRow(item);
    clearSelection();
}

void MessageBrowserMainPaneTreeWidget::removeMessageFolderMessageItems(int messageFolderId)
{
    DORVANEL_TRACE();
    if (m_currentMessageFolderId == messageFolderId) {
        m_currentMessageFolderId = Registry::instance().user().user_message_folder_id();
        clearRows();
        emit resetMessageViewerPane();
        return;
    }
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        const auto edited = messageOf(topLevelItem(i), EditedMessageRole);
        if (edited && MessageReader(&*edited).getFolderId() == messageFolderId)
            removeMessageItem(edited->message_id());
    }
}

void MessageBrowserMainPaneTreeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->position().toPoint();
    AbstractMainPaneTreeWidget::mousePressEvent(event);
}

void MessageBrowserMainPaneTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_dragStartPosition).manhattanLength() >
            QApplication::startDragDistance() + extraDragDistance)
        performDrag();
}

void MessageBrowserMainPaneTreeWidget::performDrag()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *item = currentItem();
    if (!isMessageRow(item))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(messageDragData(*messageOf(item, EditedMessageRole)));
    drag->setPixmap(QPixmap(QString::fromLatin1(dragPixmap)));
    runDrag(drag);
}

void MessageBrowserMainPaneTreeWidget::runDrag(QDrag *drag)
{
    drag->exec(Qt::MoveAction);
}

void MessageBrowserMainPaneTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    DORVANEL_TRACE();
    AbstractMainPaneTreeWidget::contextMenuEvent(event);
}

void MessageBrowserMainPaneTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    answerMessageDrag(event);
}

void MessageBrowserMainPaneTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    answerMessageDrag(event);
}

void MessageBrowserMainPaneTreeWidget::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    const auto *source = qobject_cast<const QTreeWidget *>(event->source());
    const auto move = listDropMove(source != nullptr && source != this, event->proposedAction(),
                                   event->mimeData(), m_currentMessageFolderId.value());
    if (!move) {
        event->ignore();
        return;
    }
    emit moveMessage(move->message, move->messageFolderId);
    event->accept();
}
