#include "client/users/usergroupmainpanelistwidget.h"

#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include "library/common/trace.h"
#include "library/gui/listedids.h"
#include "library/services/helpers.h"
#include "library/gui/itemtypes.h"
#include "library/records/userreader.h"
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
    const auto user = userOf(item);
    if (!user)
        return;
    const yvex::data::User member = *user;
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

void UserGroupMainPaneListWidget::addUserItem(const yvex::data::User &user)
{
    if (m_listedIds->contains(user.user_id()))
        return;
    auto *entry = new QListWidgetItem(userDisplayName(user.user_first_name(), user.user_middle_name(),
                                                      user.user_last_name()),
                                      this, itemtype::UserItemType);
    // Set after the item is in the list, so that the list reports the change.
    entry->setData(itemtype::UserRecordRole, QVariant::fromValue(user));
    entry->setIcon(QIcon(QStringLiteral(":icons/32x32/user.png")));
}

void UserGroupMainPaneListWidget::clearMemberSelection()
{
    setCurrentItem(nullptr);
    clearSelection();
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    for (int row = 0; row < count(); ++row) {
        const auto listed = userOf(item(row));
        if (listed && listed->user_id() == userId) {
            delete takeItem(row);
            return;
        }
    }
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem *item)
{
    emit userSelected(item);
}
