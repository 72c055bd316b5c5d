#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "group3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

#include "library/gui/search/selectiondialog.h"
#include "library/gui/search/selectionwidget.h"

class QLabel;
class QRadioButton;

// Picks users of the server: the Home Groups (the user's group keys, request 41) or My Groups
// (his user groups, request 48) are listed on the left; including a group lists its users
// (requests 50 and 49) as unselected, never the signed-in user (always the first excluded id),
// an excluded user or a user already listed or selected; Add and Remove move users to and from
// the selected list. A failed read is said once per action; the lists keep what parsed. A group
// of his own that any window learned gone (gonerecords) leaves the groups listed.
class SelectUsersWidget final : public SelectionWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectUsersWidget)

public:
    explicit SelectUsersWidget(QWidget *parent = nullptr);
    ~SelectUsersWidget() override;

    void addExcludedUser(std::int32_t userId);
    void addExcludedUserGroup(std::int32_t groupId);
    // Puts the user into the selected list (a caller's preset).
    void addUser(const yvex::data::User &user);
    QList<QListWidgetItem *> selectedItems() const;
    yvex::data::Users selectedUsers() const;

    QRadioButton *homeGroupsRadioButton() const { return m_homeGroupsRadioButton; }
    QRadioButton *userGroupsRadioButton() const { return m_userGroupsRadioButton; }

    // The mode numbers under the names of this widget.
    int homeGroupsMode() const { return modeNumber(SourceListedEmptyMode); }
    int userGroupsMode() const { return modeNumber(SourceListedMode); }
    int noSelectedMode() const { return modeNumber(NoSelectedMode); }
    int selectedAddedMode() const { return modeNumber(SelectedAddedMode); }

public slots:
    void init() override;
    void selectHomeGroups(bool checked);
    void selectUserGroups(bool checked);

protected:
    int recordId(const QVariant &record) const override;
    SelectionItem *recordItem(const QVariant &record) const override;
    void includeSourceItem(const QListWidgetItem &item) override;

private:
    void includeGroup(const yvex::data::Group &group);
    void includeUserGroup(const yvex::data::UserGroup &userGroup);
    // Lists a user as unselected unless he is listed or selected already.
    void includeNewUser(const yvex::data::User &user);
    // The users to leave out of a group's listing: the signed-in user first, then the excluded.
    std::vector<std::int32_t> excludedUserIds() const;

    QRadioButton *m_homeGroupsRadioButton;
    QRadioButton *m_userGroupsRadioButton;
    QLabel *m_selectedLabel;
    QLabel *m_unselectedLabel;
    std::set<std::int32_t> m_excludedUsers;
    std::set<std::int32_t> m_excludedUserGroups;
};

// A modal dialog around the user selection widget; Ok is always enabled, Reset lists the home
// groups again and keeps the selection.
class SelectUsersDialog final : public SelectionDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectUsersDialog)

public:
    explicit SelectUsersDialog(QWidget *parent = nullptr);
    ~SelectUsersDialog() override;

    void addExcludedUser(std::int32_t userId);
    void addExcludedUserGroup(std::int32_t groupId);
    void addUser(const yvex::data::User &user);
    yvex::data::Users selectedUsers() const;
    SelectUsersWidget *widget() const { return m_widget; }

public slots:
    void init();

private:
    SelectUsersWidget *m_widget;
};
