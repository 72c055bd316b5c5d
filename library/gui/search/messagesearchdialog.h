#pragma once

#include <cstdint>

#include "messages3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "library/gui/search/abstractsearchdialog.h"
#include "library/gui/search/searchtableview.h"

// Searches the messages of one of the user's message folders: his own messages (request 46) and
// the messages sent to him (request 47), listed in one table (sender, subject, creation and
// modification dates in local time), and returns the messages picked. A failed first read does
// not stop the second.
class MessageSearchDialog final : public AbstractSearchDialog<MessageSearchTableView>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageSearchDialog)

public:
    MessageSearchDialog(std::int32_t messageFolderId, std::int32_t userId, QWidget *parent);
    ~MessageSearchDialog() override;

    yvex::data::SelectMessageRequest getSelectMessageRequest() const;
    yvex::data::SelectMessageUserRequest getSelectMessageUserRequest() const;
    // The records of the selected rows, in the order the table reports its selected items.
    yvex::data::Messages selectedMessages() const;

public slots:
    void search() override;
    void itemSelectionChanged() override;
    void reset() override;

private:
    void appendMessages(const google::protobuf::RepeatedPtrField<yvex::data::Message> &messages);

    const std::int32_t m_messageFolderId;
    const std::int32_t m_userId;
};
