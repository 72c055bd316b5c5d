#include "client/messages/messagebrowsermainpanetreewidget.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimerEvent>

#include "client/messages/messagedrag.h"
#include "client/messages/messagetoreader.h"
#include "client/messages/messageviewer.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/gui/windowteardown.h"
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

// The icon of a message row by the message's parent relation: reply (1), reply to all (2) and
// forward (3) have their own; any other relation, none included, shows the outgoing mail (0).
constexpr std::array<const char *, 4> relationIcons = {
    ":icons/32x32/mail_out.png", ":icons/32x32/mail_reply.png", ":icons/32x32/mail_reply_all.png",
    ":icons/32x32/mail_forward.png"};

std::size_t relationIconIndex(const yvex::data::Message &message)
{
    const int relation =
        message.has_message_parent_relation() ? message.message_parent_relation() : 0;
    return relation >= 1 && relation <= 3 ? static_cast<std::size_t>(relation) : 0;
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

// The message a row's data holds, read in place (no copy is made); null when it holds none. The
// pointer lasts as long as the data it was read from.
const yvex::data::Message *messageIn(const QVariant &data)
{
    return data.metaType() == QMetaType::fromType<yvex::data::Message>()
               ? static_cast<const yvex::data::Message *>(data.constData())
               : nullptr;
}

int permissionsOf(const yvex::data::Message &message)
{
    return message.message_security_descriptor().permissions();
}

// Answers to the To reads that come within this time are applied together.
constexpr int toAnswerInterval = 50;

// The line breaks of a text shown in a cell: the item delegates break a line at a line feed and
// at the line and paragraph separators, and nowhere else (the list does not wrap).
int lineBreaks(const QString &text)
{
    return static_cast<int>(std::count_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    }));
}

// The user cannot change the order: the sections are not clickable and show no indicator.
void fixHeader(QHeaderView *header)
{
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
}

// A message row. The list is sorted by the Created column, whose text a row keeps from when it
// was made; the row keeps it at hand too, so that sorting compares the texts themselves, as the
// plain comparison of the cells would, without reading the cells anew for every comparison.
// Every top-level item of the list is one of these, and sorting compares siblings only.
class MessageRowItem final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    MessageRowItem(const MessageRowItem &) = delete;
    MessageRowItem &operator=(const MessageRowItem &) = delete;

    void setCreated(const QString &text)
    {
        setText(CreatedColumn, text);
        m_created = text;
    }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const QTreeWidget *tree = treeWidget();
        if (tree == nullptr || tree->sortColumn() != CreatedColumn || other.parent() != nullptr)
            return QTreeWidgetItem::operator<(other);
        Q_ASSERT(dynamic_cast<const MessageRowItem *>(&other) != nullptr);
        return QString::localeAwareCompare(
                   m_created, static_cast<const MessageRowItem &>(other).m_created) < 0;
    }

private:
    QString m_created;
};

bool isMessageRow(const QTreeWidgetItem *item)
{
    return item != nullptr && item->parent() == nullptr &&
           item->data(0, RowKindRole).toInt() == MessageRow &&
           item->data(0, EditedMessageRole).metaType() ==
               QMetaType::fromType<yvex::data::Message>();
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
    // The list sizes the columns to their contents itself, once a change is done (sizeColumns): a
    // header that did it would measure the rows anew for every text set and at the next paint.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setHeaderLabels({Linguist::tr("To"), Linguist::tr("From"), Linguist::tr("Subject"),
                     Linguist::tr("Created"), Linguist::tr("Modified")});
    for (std::size_t index = 0; index < relationIcons.size(); ++index)
        m_icons[index] = QIcon(QString::fromLatin1(relationIcons[index]));
    m_permissionsText = Linguist::tr("Permissions");
    for (const PermissionRow &row : permissionRows)
        m_boxTexts[static_cast<std::size_t>(row.index)] = Linguist::tr(row.textId);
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
    return row != nullptr && m_modifiedRows.contains(row);
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified() const
{
    return !m_modifiedRows.isEmpty();
}

bool MessageBrowserMainPaneTreeWidget::isMessageModified(QStringList &subjects) const
{
    if (m_modifiedRows.isEmpty())
        return false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = topLevelItem(i);
        if (!m_modifiedRows.contains(row))
            continue;
        const QVariant edited = row->data(0, EditedMessageRole);
        subjects << QString::fromStdString(messageIn(edited)->message_subject());
    }
    return true;
}

void MessageBrowserMainPaneTreeWidget::noteModified(const QTreeWidgetItem *row)
{
    const QVariant edited = row->data(0, EditedMessageRole);
    const QVariant saved = row->data(0, SavedMessageRole);
    const yvex::data::Message *editedMessage = messageIn(edited);
    const yvex::data::Message *savedMessage = messageIn(saved);
    if (editedMessage != nullptr && savedMessage != nullptr &&
        permissionsOf(*editedMessage) != permissionsOf(*savedMessage))
        m_modifiedRows.insert(row);
    else
        m_modifiedRows.remove(row);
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
    m_modifiedRows.clear();
    clear();
    scheduleColumnSizing();
}

void MessageBrowserMainPaneTreeWidget::deleteMessageRow(QTreeWidgetItem *item)
{
    const QVariant edited = item->data(0, EditedMessageRole);
    const yvex::data::Message *message = messageIn(edited);
    const std::int32_t id = message != nullptr ? message->message_id() : 0;
    if (m_rowsById.value(id) == item) {
        m_rowsById.remove(id);
        m_pendingToReads.remove(id);
    }
    m_modifiedRows.remove(item);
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
                                                   const yvex::data::Message &message)
{
    const MessageReader reader(&message);
    item->setText(FromColumn, QString::fromStdString(reader.getSenderName()));
    item->setText(SubjectColumn, QString::fromStdString(message.message_subject()));
    item->setText(ModifiedColumn, localSeconds(message.message_modification_date()));
    item->setIcon(0, m_icons[relationIconIndex(message)]);
    // The boxes shown from the message are no edit of it.
    const QScopedValueRollback<bool> filling(m_filling, true);
    if (QTreeWidgetItem *permissions = permissionsRowOf(item)) {
        for (const PermissionRow &row : permissionRows)
            if (QTreeWidgetItem *box = permissions->child(row.index))
                box->setCheckState(0, reader.hasPermission(row.bit) ? Qt::Checked : Qt::Unchecked);
    }
    // One record shared by both roles until the boxes make an edited one.
    const QVariant record = QVariant::fromValue(message);
    item->setData(0, EditedMessageRole, record);
    item->setData(0, SavedMessageRole, record);
    m_modifiedRows.remove(item);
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

void MessageBrowserMainPaneTreeWidget::takeToNames(
    const std::vector<MessageToReader::Answer> &answers)
{
    // A list whose window was closed only waits for its deletion: what comes for it is dropped.
    if (windowteardown::closed(this))
        return;
    m_toAnswers.insert(m_toAnswers.end(), answers.begin(), answers.end());
    if (!m_toAnswerTimer.isActive())
        m_toAnswerTimer.start(toAnswerInterval, this);
}

void MessageBrowserMainPaneTreeWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_toAnswerTimer.timerId()) {
        m_toAnswerTimer.stop();
        if (!windowteardown::closed(this))
            applyToAnswers();
    } else if (event->timerId() == m_sizingTimer.timerId()) {
        m_sizingTimer.stop();
        sizeColumns();
    } else {
        AbstractMainPaneTreeWidget::timerEvent(event);
    }
}

void MessageBrowserMainPaneTreeWidget::scheduleColumnSizing()
{
    if (!m_sizingTimer.isActive())
        m_sizingTimer.start(0, this);
}

void MessageBrowserMainPaneTreeWidget::sizeColumns()
{
    // The last column is stretched by the header.
    for (int column = 0; column < columnCount() - 1; ++column)
        sizeColumn(column);
}

void MessageBrowserMainPaneTreeWidget::sizeColumn(int column)
{
    // What a header sized to the contents gives: as wide as the widest text among the rows it
    // measures (a thousand about those in view), or as the title when wider.
    QHeaderView *head = header();
    const int width = std::clamp(std::max(sizeHintForColumn(column), head->sectionSizeHint(column)),
                                 head->minimumSectionSize(), head->maximumSectionSize());
    if (head->sectionSize(column) != width)
        head->resizeSection(column, width);
}

void MessageBrowserMainPaneTreeWidget::updateGeometries()
{
    AbstractMainPaneTreeWidget::updateGeometries();
    // Rows came or went, were laid out anew (sorted, expanded, collapsed), or the list changed
    // size: the rows the header measures may be others.
    scheduleColumnSizing();
}

void MessageBrowserMainPaneTreeWidget::applyToAnswers()
{
    const std::vector<MessageToReader::Answer> answers = std::move(m_toAnswers);
    m_toAnswers.clear();
    bool failed = false;
    bool shown = false;
    bool heightsChanged = false;
    {
        // The view would look each row up among all the rows it lays out for every text set, so
        // the texts are set unannounced; the list's order (by Created) and the rows stay, and the
        // view repaints what it shows once.
        const QSignalBlocker unannounced(model());
        for (const MessageToReader::Answer &answer : answers) {
            const auto pending = m_pendingToReads.constFind(answer.messageId);
            if (pending == m_pendingToReads.constEnd() || *pending != answer.ticket)
                continue; // the row went, the list was reset, or a later read of the row was asked for
            m_pendingToReads.erase(pending);
            if (QTreeWidgetItem *item = findMessageItem(answer.messageId)) {
                heightsChanged =
                    heightsChanged || lineBreaks(item->text(ToColumn)) != lineBreaks(answer.names);
                item->setText(ToColumn, answer.names);
                shown = true;
            }
            failed = failed || answer.failed;
        }
    }
    if (heightsChanged) {
        // A row whose names take more or fewer lines than before takes their height, as it would
        // from an announced set: the view measures its rows anew once, for the whole batch, and
        // only the rows it shows.
        scheduleDelayedItemsLayout();
    }
    if (shown) {
        viewport()->update();
        sizeColumn(ToColumn);
    }
    if (failed && !m_toReadFailureSaid) {
        m_toReadFailureSaid = true;
        emit toReadFailed();
    }
}

QTreeWidgetItem *MessageBrowserMainPaneTreeWidget::createMessageItem(const yvex::data::Message &message)
{
    auto *item = new MessageRowItem;
    item->setData(0, RowKindRole, MessageRow);
    const bool ownMessage = message.message_user_id() == Registry::instance().user().user_id() &&
                            message.has_message_user_id();
    auto *permissions = new QTreeWidgetItem(item);
    permissions->setText(0, m_permissionsText);
    permissions->setData(0, RowKindRole, PermissionsRow);
    for (const PermissionRow &row : permissionRows) {
        auto *box = new QTreeWidgetItem(permissions);
        box->setText(0, m_boxTexts[static_cast<std::size_t>(row.index)]);
        box->setData(0, RowKindRole, row.rowKind);
        box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
        if (!ownMessage)
            box->setDisabled(true);
    }
    if (!ownMessage)
        permissions->setDisabled(true);
    item->setCreated(localSeconds(message.message_creation_date()));
    showMessage(item, message);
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
    scheduleColumnSizing();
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
    std::vector<MessageToReader::Read> reads;
    reads.reserve(static_cast<std::size_t>(messages.size()));
    QTreeWidgetItem *current = nullptr;
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    for (const yvex::data::Message &message : messages) {
        if (QTreeWidgetItem *listed = findMessageItem(message.message_id())) {
            // Unannounced as the To names are; the sort below lays every row out anew.
            const QSignalBlocker unannounced(model());
            showMessage(listed, message);
        } else {
            current = createMessageItem(message);
            m_rowsById.insert(message.message_id(), current);
            added << current;
        }
        const quint64 ticket = m_nextTicket++;
        m_pendingToReads.insert(message.message_id(), ticket);
        reads.push_back({ticket, message.message_id()});
    }
    addTopLevelItems(added);
    // Sorts once, stably, as the delayed sorts of the adds one by one would have.
    setSortingEnabled(true);
    fixHeader(header());
    if (current != nullptr)
        setCurrentItem(current);
    setUpdatesEnabled(true);
    scheduleColumnSizing();
    // The reads start once the rows are in: they do not compete with the listing itself.
    m_toReader->read(reads);
}

void MessageBrowserMainPaneTreeWidget::updateMessageItem(yvex::data::Message message)
{
    DORVANEL_TRACE();
    if (QTreeWidgetItem *item = findMessageItem(message.message_id())) {
        showToNames(item, message);
        showMessage(item, message);
        scheduleColumnSizing();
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
    noteModified(row);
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
    scheduleColumnSizing();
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
    // The folder's rows go together: the preview is cleared and the selection let go once, and
    // each row is taken out where it stands, without a search.
    std::vector<int> gone;
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        const QVariant edited = topLevelItem(i)->data(0, EditedMessageRole);
        const yvex::data::Message *message = messageIn(edited);
        if (message != nullptr && MessageReader(message).getFolderId() == messageFolderId)
            gone.push_back(i);
    }
    if (gone.empty())
        return;
    emit resetMessageViewerPane();
    for (const int index : gone)
        deleteMessageRow(takeTopLevelItem(index));
    clearSelection();
    scheduleColumnSizing();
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
    // The drag runs a loop of its own: the window is deleted only after the drag returned.
    const windowteardown::NestedLoopGuard dragRuns(*this);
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
