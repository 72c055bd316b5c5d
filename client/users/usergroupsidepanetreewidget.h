#pragma once

#include <QTreeWidget>

#include "usergroup3.pb.h"

#include "library/gui/abstractsidepanetreewidget.h"

// The user group window's tree of the signed-in user's groups, one item per group in the order
// added. It loads the groups itself when it is made (a direct read); afterwards the window tells
// it what changed. It reports the selection and asks the window to add members, edit and delete
// (after a confirmation); it sends nothing itself. A removed group's row passes the selection to
// no other row, and takes nothing from the selection of another.
class UserGroupSidePaneTreeWidget final : public AbstractSidePaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserGroupSidePaneTreeWidget)

public:
    explicit UserGroupSidePaneTreeWidget(QWidget *parent = nullptr);
    ~UserGroupSidePaneTreeWidget() override;

    // Whether the load of the groups failed.
    bool loadFailed() const { return m_loadFailed; }
    // Leaves no group current or selected (reported as any selection change is).
    void clearGroupSelection();

signals:
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(const yvex::data::UserGroup &userGroup);
    void newUser(const yvex::data::UserGroup &userGroup);
    void editUserGroup(const yvex::data::UserGroup &userGroup);
    void deleteUserGroup(int userGroupId);

public slots:
    void userGroupsTreeWidgetItemSelectionChanged();
    void newUser();
    void editUserGroup();
    void deleteUserGroup();
    void addUserGroupItem(const yvex::data::UserGroup &userGroup);
    void updateUserGroup(const yvex::data::UserGroup &userGroup);
    void removeUserGroupItem(int userGroupId);

private:
    void loadUserGroups();
    // The single selected group item, or null.
    QTreeWidgetItem *selectedGroupItem() const;

    bool m_loadFailed = false;
};
