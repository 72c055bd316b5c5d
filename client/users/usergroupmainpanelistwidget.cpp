/*
 * Keeps a list of users, one row per user id, with the whole user record stored in the row so that
 * later steps read it back from there. Single and bulk adds share one append step that turns
 * duplicates away. Item changes are passed on as userSelected, so adding a row also reports it.
 * Deleting only asks the user and emits a request; the row stays until removeUserItem is called
 * with that id.
 */
#include "client/users/usergroupmainpanelistwidget.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>

#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "library/gui/listedids.h"
#include "library/gui/sharedicon.h"
#include "library/records/userreader.h"
#include "library/services/helpers.h"
#include "schema/recordmetatypes.h"

namespace {

std::optional<yvex::data::User> userOf(const QListWidgetItem *item)
{
    return itemtype::recordOf<yvex::data::User>(item->data(itemtype::UserRecordRole));
}

} // namespace

UserGroupMainPaneListWidget::UserGroupMainPaneListWidget(QWidget *parent)
    : AbstractMainPaneListWidget(parent),
      m_listedIds(new ListedIds(this, [](const QListWidgetItem &item) -> std::optional<int> {
          const auto user = userOf(&item);
          return user ? std::optional<int>(user->user_id()) : std::nullopt;
      }))
{
    DORVANEL_TRACE();
    connect(this, &QListWidget::itemChanged, this, &UserGroupMainPaneListWidget::userItemChanged);
}

UserGroupMainPaneListWidget::~UserGroupMainPaneListWidget()
{
    DORVANEL_TRACE();
}

void UserGroupMainPaneListWidget::deleteUser()
{
    DORVANEL_TRACE();
    QListWidgetItem *item = getSelectedListWidgetItem();
    if (item == nullptr)
        return;
    // The record is held by value, so nothing after the box depends on the item, which may be gone
    // by then.
    const auto user = userOf(item);
    if (!user)
        return;
    const yvex::data::User member = *user;
    // exec() runs a nested event loop in which this list, and the box as its child, may be
    // destroyed. Both pointers then become null: deleting the box does nothing and no signal is
    // emitted.
    const QPointer<UserGroupMainPaneListWidget> self(this);
    // Another user's name is shown as it stands, never as markup.
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Question, tr("DeleteGroupUserWindowTitle"),
        tr("DeleteGroupUserConfirmation").arg(QString::fromStdString(UserReader(&member).getFullName())),
        QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setTextFormat(Qt::PlainText);
    box->setWindowIcon(QIcon(QStringLiteral(":icons/32x32/user_delete.png")));
    box->setDefaultButton(QMessageBox::Cancel);
    const int answer = box->exec();
    delete box.data();
    if (self != nullptr && answer == QMessageBox::Ok)
        emit deleteUser(member.user_id());
}

QListWidgetItem *UserGroupMainPaneListWidget::appendUser(const yvex::data::User &user)
{
    // A listed id yields null and leaves its row as it was: adding user 7 twice keeps one row with
    // the first record.
    if (m_listedIds->contains(user.user_id()))
        return nullptr;
    auto *entry = new QListWidgetItem(userDisplayName(user.user_first_name(), user.user_middle_name(),
                                                      user.user_last_name()),
                                      this, itemtype::UserItemType);
    // Set after the item is in the list, so that the list reports the change.
    entry->setData(itemtype::UserRecordRole, QVariant::fromValue(user));
    entry->setIcon(sharedIcon(":icons/32x32/user.png"));
    return entry;
}

void UserGroupMainPaneListWidget::addUserItem(const yvex::data::User &user)
{
    appendUser(user);
}

void UserGroupMainPaneListWidget::addUserItems(const yvex::data::Users &users)
{
    QListWidgetItem *last = nullptr;
    {
        // Blocks this list's own signals, userSelected included, so the blocker must go out of
        // scope before the emit below.
        const QSignalBlocker quiet(this);
        for (const yvex::data::User &user : users.user())
            if (QListWidgetItem *added = appendUser(user))
                last = added;
    }
    // The one report of the whole fill: what the last added item's own reports would leave.
    if (last != nullptr)
        emit userSelected(last);
}

void UserGroupMainPaneListWidget::clearMemberSelection()
{
    // The current item and the selection are separate states in Qt, so both are cleared; the rows
    // stay.
    setCurrentItem(nullptr);
    clearSelection();
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    // Most removals concern a member another window lists: no row is read for those.
    if (!m_listedIds->contains(userId))
        return;
    for (int row = 0; row < count(); ++row) {
        const auto listed = userOf(item(row));
        if (listed && listed->user_id() == userId) {
            // takeItem hands over ownership, so the item is deleted here. Stopping at the first
            // match is enough because appendUser admits an id once.
            delete takeItem(row);
            return;
        }
    }
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem *item)
{
    emit userSelected(item);
}
