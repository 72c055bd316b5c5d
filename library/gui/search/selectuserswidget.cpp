/*
 * Fills the source list of a SelectionWidget with groups read from the server, turns the groups
 * the base class includes into unselected users, and hands the selected users back as one message.
 * Listing starts with init or a click on a radio button, which empties the source and unselected
 * lists but leaves the selected one. Including then comes back from the base class through
 * includeSourceItem, one group at a time, reading through the m_reads it provides. Excluded ids
 * are sent with the requests, so they should be added before the listing or include they are meant
 * for. The dialog at the end wraps the widget and forwards its calls.
 */
#include "library/gui/search/selectuserswidget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/search/selectionitem.h"
#include "library/gui/search/sortedbatch.h"
#include "library/gui/sharedicon.h"
#include "library/services/helpers.h"
#include "library/services/linguist.h"
#include "schema/recordmetatypes.h"

namespace {

constexpr std::int32_t selectGroupKey = 41;
constexpr std::int32_t selectUserGroup = 48;
constexpr std::int32_t selectUserGroupUser = 49;
constexpr std::int32_t selectUser = 50;

// Asked of the registry on each call, so a listing or an include uses the user signed in at that
// moment.
std::int32_t signedInUserId()
{
    return Registry::instance().user().user_id();
}

} // namespace

// Builds the controls and the mode table but lists nothing: the groups appear only once init is
// called or a radio button is clicked. The role passed to the base class must be the one
// recordItem stores the user under.
SelectUsersWidget::SelectUsersWidget(QWidget *parent)
    : SelectionWidget(itemtype::UserRecordRole, parent),
      m_homeGroupsRadioButton(new QRadioButton(Linguist::tr("HomeGroups"), this)),
      m_userGroupsRadioButton(new QRadioButton(Linguist::tr("UserGroups"), this)),
      m_selectedLabel(new QLabel(tr("SelectedUsers"), this)),
      m_unselectedLabel(new QLabel(tr("UnselectedUsers"), this))
{
    DORVANEL_TRACE();
    using M = SelectionWidget;
    QRadioButton *home = m_homeGroupsRadioButton;
    QRadioButton *mine = m_userGroupsRadioButton;
    // A mode names just the values it changes. UnselectedFilledMode, for instance, enables Add All
    // and has no row for Add, which depends on whether an entry is selected. Here
    // SourceListedEmptyMode stands for the Home Groups and SourceListedMode for the user groups;
    // their button values are the same, and they differ in which radio button is checked.
    initializeModeValues({
        {M::InitialMode, home, "checked", false},
        {M::InitialMode, mine, "checked", false},
        {M::InitialMode, m_includeButton, "enabled", false},
        {M::InitialMode, m_includeAllButton, "enabled", false},
        {M::InitialMode, m_addButton, "enabled", false},
        {M::InitialMode, m_addAllButton, "enabled", false},
        {M::InitialMode, m_removeButton, "enabled", false},
        {M::InitialMode, m_removeAllButton, "enabled", false},
        {M::SourceListedEmptyMode, home, "checked", true},
        {M::SourceListedEmptyMode, mine, "checked", false},
        {M::SourceListedEmptyMode, m_includeButton, "enabled", false},
        {M::SourceListedEmptyMode, m_includeAllButton, "enabled", true},
        {M::SourceListedEmptyMode, m_addButton, "enabled", false},
        {M::SourceListedEmptyMode, m_addAllButton, "enabled", false},
        {M::SourceListedMode, home, "checked", false},
        {M::SourceListedMode, mine, "checked", true},
        {M::SourceListedMode, m_includeButton, "enabled", false},
        {M::SourceListedMode, m_includeAllButton, "enabled", true},
        {M::SourceListedMode, m_addButton, "enabled", false},
        {M::SourceListedMode, m_addAllButton, "enabled", false},
        {M::NoSourceSelectionMode, m_includeButton, "enabled", false},
        {M::SourceSelectionMode, m_includeButton, "enabled", true},
        {M::SourceLeftMode, m_includeButton, "enabled", false},
        {M::SourceEmptiedMode, m_includeButton, "enabled", false},
        {M::SourceEmptiedMode, m_includeAllButton, "enabled", false},
        {M::NoUnselectedMode, m_addButton, "enabled", false},
        {M::NoUnselectedMode, m_addAllButton, "enabled", false},
        {M::UnselectedFilledMode, m_addAllButton, "enabled", true},
        {M::NoUnselectedSelectionMode, m_addButton, "enabled", false},
        {M::UnselectedSelectionMode, m_addButton, "enabled", true},
        {M::UnselectedSelectionMode, m_addAllButton, "enabled", true},
        {M::NoSelectedMode, m_removeButton, "enabled", false},
        {M::NoSelectedMode, m_removeAllButton, "enabled", false},
        {M::SelectedAddedMode, m_removeAllButton, "enabled", true},
        {M::NoSelectedSelectionMode, m_removeButton, "enabled", false},
        {M::SelectedSelectionMode, m_removeButton, "enabled", true},
        {M::SelectedSelectionMode, m_removeAllButton, "enabled", true},
    });

    // The element type is spelled out because the list mixes radio buttons and labels, from which
    // no common type would be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{home, mine, m_selectedLabel,
                                                            m_unselectedLabel}) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        widget->setFixedHeight(20);
    }
    home->setIcon(icon("houses.png"));
    mine->setIcon(icon("users_star.png"));
    m_includeButton->setIcon(icon("users_right.png"));
    m_includeAllButton->setIcon(icon("users4_right.png"));
    m_addButton->setIcon(icon("users_add.png"));
    m_addAllButton->setIcon(icon("users4_add.png"));
    m_removeButton->setIcon(icon("users_delete.png"));
    m_removeAllButton->setIcon(icon("users4_delete.png"));
    // clicked is emitted for the user's clicks but not when a mode sets the checked property, so
    // entering a mode does not list the groups a second time. Clicking the button already checked
    // lists its groups anew.
    connect(home, &QRadioButton::clicked, this, &SelectUsersWidget::selectHomeGroups);
    connect(mine, &QRadioButton::clicked, this, &SelectUsersWidget::selectUserGroups);

    auto *radios = new QHBoxLayout;
    radios->addWidget(home);
    radios->addWidget(mine);
    radios->addStretch();
    // Each label stands alone at the start of its row.
    const auto labelRow = [](QLabel *label) {
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        // The stretch takes up the spare width and keeps the label at the start.
        row->addStretch();
        return row;
    };
    layOutColumns(radios, labelRow(m_unselectedLabel), labelRow(m_selectedLabel));
    // A group of the user's own that any window learned gone leaves the groups listed.
    gonerecords::follow<yvex::data::UserGroup>(this, [this](std::int32_t id) {
        // The item type restricts the removal to user groups: a Home Group with the same id number
        // stays listed.
        dropSource(
            itemtype::UserGroupItemType, itemtype::UserGroupRecordRole,
            [](const QVariant &record) {
                return schema::heldRecord<yvex::data::UserGroup>(record).user_group_group_id();
            },
            id);
    });
}

SelectUsersWidget::~SelectUsersWidget()
{
    DORVANEL_TRACE();
}

// The base class compares records by this id alone. Users without an id yield 0 and so count as
// one and the same user.
int SelectUsersWidget::recordId(const QVariant &record) const
{
    return schema::heldRecord<yvex::data::User>(record).user_id();
}

SelectionItem *SelectUsersWidget::recordItem(const QVariant &record) const
{
    const auto &user = schema::heldRecord<yvex::data::User>(record);
    auto *item = new SelectionItem(
        sharedIcon(":icons/32x32/user.png"),
        userDisplayName(user.user_first_name(), user.user_middle_name(), user.user_last_name()),
        itemtype::UserItemType);
    // The whole user message travels with the entry, so selectedUsers can return it without
    // another read.
    item->setData(itemtype::UserRecordRole, record);
    return item;
}

// Passes true because selectHomeGroups does nothing for false. Calling it again lists the groups
// anew and keeps the selected users.
void SelectUsersWidget::init()
{
    DORVANEL_TRACE();
    selectHomeGroups(true);
}

// Takes effect from the next include; users already listed or selected stay where they are. Adding
// an id twice changes nothing.
void SelectUsersWidget::addExcludedUser(std::int32_t userId)
{
    m_excludedUsers.insert(userId);
}

// Applies the next time the user groups are listed; the request for the Home Groups does not carry
// these ids.
void SelectUsersWidget::addExcludedUserGroup(std::int32_t groupId)
{
    m_excludedUserGroups.insert(groupId);
}

// The exclusions are not consulted here, so a caller can preset a user whom including a group
// would leave out.
void SelectUsersWidget::addUser(const yvex::data::User &user)
{
    DORVANEL_TRACE();
    addRecord(QVariant::fromValue(user));
}

// The items still belong to the list, so the pointers hold only as long as the entries stay in it.
QList<QListWidgetItem *> SelectUsersWidget::selectedItems() const
{
    return allItems(m_selectedList);
}

// Copies the users in row order; later changes to the list do not reach the returned message.
yvex::data::Users SelectUsersWidget::selectedUsers() const
{
    yvex::data::Users users;
    for (int row = 0; row < m_selectedList->count(); ++row)
        *users.add_user() =
            qvariant_cast<yvex::data::User>(m_selectedList->item(row)->data(itemtype::UserRecordRole));
    return users;
}

void SelectUsersWidget::selectHomeGroups(bool checked)
{
    DORVANEL_TRACE();
    if (!checked)
        return;
    // Cleared before the read, so a failed read leaves both lists empty instead of showing entries
    // of the previous kind of group.
    m_sourceList->clear();
    m_unselectedList->clear();
    yvex::data::SelectGroupKeyRequest request;
    request.set_group_key_user_id(signedInUserId());
    ServerReads reads(this);
    yvex::data::SelectGroupKeyReply reply;
    if (reads.read(selectGroupKey, request, reply)) {
        {
            // The inner block ends the batch, and with it the held sorting, before the mode is
            // requested.
            const SortedBatch sorted(m_sourceList);
            for (const yvex::data::GroupKey &key : reply.group_key()) {
                const yvex::data::Group &group = key.group_key_group();
                listSource(QVariant::fromValue(group), group.group_name(), itemtype::GroupItemType,
                           itemtype::GroupRecordRole, ":icons/32x32/users.png");
            }
        }
        // Entered only after a parsed reply; when the read fails, the mode stays as it was.
        requestMode(SourceListedEmptyMode);
    }
    // Told last, when the list and the buttons are already settled.
    reads.tellFailure();
}

void SelectUsersWidget::selectUserGroups(bool checked)
{
    DORVANEL_TRACE();
    if (!checked)
        return;
    m_sourceList->clear();
    m_unselectedList->clear();
    yvex::data::SelectUserGroupRequest request;
    request.set_user_group_user_id(signedInUserId());
    // The server does the leaving out; the reply is listed without a further check against these
    // ids.
    for (const std::int32_t group : m_excludedUserGroups)
        request.add_exclude_group_id(group);
    ServerReads reads(this);
    yvex::data::SelectUserGroupReply reply;
    if (reads.read(selectUserGroup, request, reply)) {
        const SortedBatch sorted(m_sourceList);
        for (const yvex::data::UserGroup &group : reply.user_group())
            listSource(QVariant::fromValue(group), group.user_group_name(),
                       itemtype::UserGroupItemType, itemtype::UserGroupRecordRole,
                       ":icons/32x32/users_star.png");
    }
    // Requested after a failed read too, so the radio button for the user groups is checked even
    // over an empty list.
    requestMode(SourceListedMode);
    reads.tellFailure();
}

// The item type tells which role holds the record, matching the pairs the two listing methods pass
// to listSource. Call it only during an include, since both branches read through m_reads, which
// is null otherwise.
void SelectUsersWidget::includeSourceItem(const QListWidgetItem &item)
{
    if (item.type() == itemtype::GroupItemType)
        includeGroup(qvariant_cast<yvex::data::Group>(item.data(itemtype::GroupRecordRole)));
    else if (item.type() == itemtype::UserGroupItemType)
        includeUserGroup(
            qvariant_cast<yvex::data::UserGroup>(item.data(itemtype::UserGroupRecordRole)));
    else
        qCritical("SelectUsersWidget::include: unknown list widget item type!");
}

// The excluded ids follow in ascending order, and a repeated id is kept: signed-in user 7 with
// exclusions 3 and 7 gives 7, 3, 7.
std::vector<std::int32_t> SelectUsersWidget::excludedUserIds() const
{
    std::vector<std::int32_t> ids{signedInUserId()};
    ids.insert(ids.end(), m_excludedUsers.begin(), m_excludedUsers.end());
    return ids;
}

// Depends on the base class updating its ids as entries are added: when user 12 belongs to two
// included groups, the first adds him and the second finds him unselected already.
void SelectUsersWidget::includeNewUser(const yvex::data::User &user)
{
    const QVariant record = QVariant::fromValue(user);
    if (!isUnselected(record) && !isSelected(record))
        includeRecord(record);
}

void SelectUsersWidget::includeGroup(const yvex::data::Group &group)
{
    DORVANEL_TRACE();
    yvex::data::SelectUserRequest request;
    request.set_user_group_id(group.group_id());
    for (const std::int32_t id : excludedUserIds())
        request.add_exclude_user_id(id);
    yvex::data::SelectUserReply reply;
    // A failure is not told here, so that including several groups leads to one message for the
    // whole action.
    if (m_reads->read(selectUser, request, reply))
        for (const yvex::data::User &user : reply.user())
            includeNewUser(user);
}

// The reply holds memberships, not users, so the user is taken out of each one.
void SelectUsersWidget::includeUserGroup(const yvex::data::UserGroup &userGroup)
{
    DORVANEL_TRACE();
    yvex::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(userGroup.user_group_group_id());
    for (const std::int32_t id : excludedUserIds())
        request.add_exclude_user_id(id);
    yvex::data::SelectUserGroupUserReply reply;
    if (m_reads->read(selectUserGroupUser, request, reply))
        for (const yvex::data::UserGroupUser &member : reply.user_group_user())
            includeNewUser(member.user());
}

// Does not list any groups itself; the caller adds exclusions and presets first and then calls
// init.
SelectUsersDialog::SelectUsersDialog(QWidget *parent)
    : SelectionDialog(parent), m_widget(new SelectUsersWidget(this))
{
    DORVANEL_TRACE();
    frame(m_widget, tr("SelectUsersDialogWindowTitle"), "users.png");
}

SelectUsersDialog::~SelectUsersDialog()
{
    DORVANEL_TRACE();
}

void SelectUsersDialog::addExcludedUser(std::int32_t userId)
{
    m_widget->addExcludedUser(userId);
}

void SelectUsersDialog::addExcludedUserGroup(std::int32_t groupId)
{
    m_widget->addExcludedUserGroup(groupId);
}

void SelectUsersDialog::addUser(const yvex::data::User &user)
{
    m_widget->addUser(user);
}

yvex::data::Users SelectUsersDialog::selectedUsers() const
{
    return m_widget->selectedUsers();
}

void SelectUsersDialog::init()
{
    DORVANEL_TRACE();
    m_widget->init();
}
