/*
 * Searches a message folder with two requests built from the same criteria rows and lists both
 * replies in one table. search() clears the table, then reads and appends each reply in turn, and
 * finishes the results once at the end. Each request has its own field table, as the same
 * criterion has a different field number in each. The first cell of a row carries the message
 * record, from which selectedMessages() rebuilds the picked messages.
 */
#include "library/gui/search/messagesearchdialog.h"

#include <vector>

#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/searchcriteria.h"
#include "library/gui/reads/serverreads.h"
#include "library/records/messagereader.h"
#include "schema/recordmetatypes.h"

namespace {

// Each number goes to ServerReads::read with its own request and reply type, so the three must be
// kept matched in search().
constexpr std::int32_t selectMessage = 46;
constexpr std::int32_t selectMessageUser = 47;

// The criteria fields of a message request: from, subject, content, creation and modification
// dates, given the first field of each (fields run in steps of 10).
CriteriaFields messageCriteria(int fromEqual, int subjectEqual, int contentContains,
                               int creationEqual, int modificationEqual)
{
    const auto run = [](int first, int count) {
        std::vector<int> fields;
        for (int i = 0; i < count; ++i)
            fields.push_back(first + 10 * i);
        return fields;
    };
    // The position is the subject number of MessageSearchEditor::subjects(): 0 from, 1 subject, 2
    // content, 3 creation, 4 modification. The second value is the most UTF-8 bytes of a text; for
    // dates it is not read. The list lengths must match the editor's predicates, since addCriteria
    // drops a predicate beyond the list.
    return {{false, 64, run(fromEqual, 4)},
            {false, 256, run(subjectEqual, 4)},
            {false, 2000, {contentContains}},
            {true, 0, run(creationEqual, 6)},
            {true, 0, run(modificationEqual, 6)}};
}

QString localTime(const std::string &text)
{
    return QString::fromStdString(formatLocalTimestampSeconds(parseTimestamp(text)));
}

} // namespace

MessageSearchDialog::MessageSearchDialog(std::int32_t messageFolderId, std::int32_t userId,
                                         QWidget *parent)
    : AbstractSearchDialog<MessageSearchTableView>(parent), m_messageFolderId(messageFolderId),
      m_userId(userId)
{
    DORVANEL_TRACE();
    setWindowTitle(tr("WindowTitle"));
    // The column order must stay the cell order of appendMessages.
    setResultColumns({tr("MessageFrom"), tr("MessageSubject"), Linguist::tr("CreationDate"),
                      Linguist::tr("ModificationDate")});
    connect(m_resultTable, &QTableWidget::itemSelectionChanged, this,
            &MessageSearchDialog::itemSelectionChanged);
    connect(resetButton(), &QPushButton::clicked, this, &MessageSearchDialog::reset);
    connect(searchButton(), &QPushButton::clicked, this, &MessageSearchDialog::search);
    // Rows are matched by message id, read from the record on the row's first cell, so rows from
    // both requests are covered alike.
    followGone<yvex::data::Message>(itemtype::MessageRecordRole, [](const QVariant &record) {
        return qvariant_cast<yvex::data::Message>(record).message_id();
    });
}

MessageSearchDialog::~MessageSearchDialog()
{
    DORVANEL_TRACE();
}

void MessageSearchDialog::itemSelectionChanged()
{
    AbstractSearchDialog<MessageSearchTableView>::itemSelectionChanged();
}

void MessageSearchDialog::reset()
{
    AbstractSearchDialog<MessageSearchTableView>::reset();
}

yvex::data::SelectMessageRequest MessageSearchDialog::getSelectMessageRequest() const
{
    DORVANEL_TRACE();
    // From takes 1080 to 1110, subject 1120 to 1150, creation 1160 to 1210, modification 1220 to
    // 1270 and content 1280. The table is built on the first call and then kept.
    static const CriteriaFields criteria = messageCriteria(1080, 1120, 1280, 1160, 1220);
    yvex::data::SelectMessageRequest request;
    request.set_message_folder_id(m_messageFolderId);
    request.set_message_user_id(m_userId);
    request.set_logical_operator(
        static_cast<yvex::data::SelectMessageRequest::operator_>(logicalOperator()));
    addCriteria(*m_criteriaTable->criteria(), criteria, request);
    return request;
}

yvex::data::SelectMessageUserRequest MessageSearchDialog::getSelectMessageUserRequest() const
{
    DORVANEL_TRACE();
    // Every field lies 20 above its counterpart in the other request: from 1100 to 1130, subject
    // 1140 to 1170, creation 1180 to 1230, modification 1240 to 1290, content 1300.
    static const CriteriaFields criteria = messageCriteria(1100, 1140, 1300, 1180, 1240);
    yvex::data::SelectMessageUserRequest request;
    request.set_message_user_message_folder_id(m_messageFolderId);
    request.set_message_user_user_id(m_userId);
    request.set_logical_operator(
        static_cast<yvex::data::SelectMessageUserRequest::operator_>(logicalOperator()));
    addCriteria(*m_criteriaTable->criteria(), criteria, request);
    return request;
}

// Serves both replies, as each carries plain message records; the rows of a second call are added
// to those of the first.
void MessageSearchDialog::appendMessages(
    const google::protobuf::RepeatedPtrField<yvex::data::Message> &messages)
{
    std::vector<QList<QTableWidgetItem *>> rows;
    rows.reserve(static_cast<std::size_t>(messages.size()));
    for (const yvex::data::Message &message : messages) {
        auto *sender =
            new QTableWidgetItem(QString::fromStdString(MessageReader(&message).getSenderName()));
        // Only the sender cell gets the record, so selecting all four cells of a row still returns
        // the message once.
        sender->setData(itemtype::MessageRecordRole, QVariant::fromValue(message));
        rows.push_back({sender,
                        new QTableWidgetItem(QString::fromStdString(message.message_subject())),
                        new QTableWidgetItem(localTime(message.message_creation_date())),
                        new QTableWidgetItem(localTime(message.message_modification_date()))});
    }
    appendRows(rows);
}

void MessageSearchDialog::search()
{
    DORVANEL_TRACE();
    clearResults();
    ServerReads reads(this);
    yvex::data::SelectMessageReply own;
    if (reads.read(selectMessage, getSelectMessageRequest(), own))
        appendMessages(own.message());
    yvex::data::SelectMessageUserReply received;
    if (reads.read(selectMessageUser, getSelectMessageUserRequest(), received))
        appendMessages(received.message());
    // Runs once, after both reads, whatever their outcome; a failure is told only when the rows
    // that did arrive are in the table.
    finishResults();
    reads.tellFailure();
}

yvex::data::Messages MessageSearchDialog::selectedMessages() const
{
    DORVANEL_TRACE();
    yvex::data::Messages messages;
    for (const QTableWidgetItem *item : m_resultTable->selectedItems()) {
        const QVariant record = item->data(itemtype::MessageRecordRole);
        // The other three cells of a row give an invalid variant here and are passed over.
        if (record.isValid() && record.canConvert<yvex::data::Message>())
            *messages.add_message() = qvariant_cast<yvex::data::Message>(record);
    }
    return messages;
}
