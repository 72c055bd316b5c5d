#pragma once

#include <QListWidget>

#include "user3.pb.h"
#include "users3.pb.h"

#include "library/gui/abstractmainpanelistwidget.h"

class ListedIds;

// The user group window's list of the selected group's members, at most one item per user, in
// the order added. It asks the window to remove a member after a confirmation, and reports every
// change of an item as userSelected.
class UserGroupMainPaneListWidget final : public AbstractMainPaneListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserGroupMainPaneListWidget)

public:
    explicit UserGroupMainPaneListWidget(QWidget *parent = nullptr);
    ~UserGroupMainPaneListWidget() override;

    // Leaves no member current or selected.
    void clearMemberSelection();

signals:
    void deleteUser(int userId);
    void userSelected(QListWidgetItem *item);

public slots:
    void deleteUser();
    void addUserItem(const yvex::data::User &user);
    // Lists a group's members in one batch: the same items as one addUserItem each, and one
    // userSelected, for the last item added, instead of two per item.
    void addUserItems(const yvex::data::Users &users);
    void removeUserItem(int userId);
    void userItemChanged(QListWidgetItem *item);

private:
    // Appends a member's item unless he is listed; the item, or null.
    QListWidgetItem *appendUser(const yvex::data::User &user);

    // The members listed, by user id.
    ListedIds *m_listedIds;
};
