#pragma once

#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include "usergroup3.pb.h"

#include "client/users/editgroupdialog.h"
#include "tests/support/modalanswerer.h"

// Queues the answer of a group's edit dialog: whileOpen runs first (another client's change made
// while the user types), then the texts given go into the dialog (null: left as shown) and OK is
// pressed.
inline void answerGroupEdit(testsupport::ModalAnswerer &answerer, const char *name,
                            const char *description = nullptr,
                            const std::function<void()> &whileOpen = {})
{
    answerer.answer(
        [name, description, whileOpen](QWidget *modal) {
            auto *dialog = qobject_cast<EditGroupDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (whileOpen)
                whileOpen();
            if (name != nullptr)
                dialog->nameEdit()->setText(QString::fromUtf8(name));
            if (description != nullptr)
                dialog->descriptionEdit()->setText(QString::fromUtf8(description));
            dialog->okButton()->click();
        },
        QStringLiteral("the edit group dialog"));
}

// A group record of an id, a name and a description alone, as an edit's update carries it.
inline yvex::data::UserGroup editedGroupRecord(int groupId, const char *name,
                                               const char *description)
{
    yvex::data::UserGroup group;
    group.set_user_group_group_id(groupId);
    group.set_user_group_name(name);
    group.set_user_group_description(description);
    return group;
}
