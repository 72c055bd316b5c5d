/*
 * Turns the server's timestamps into list items and reads the selected one back, either as the
 * local text on show or as the server's own text.
 */
#include "client/keys/revisionhistorylistwidget.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/sharedicon.h"

namespace {

constexpr int sysStartRole = Qt::UserRole;

} // namespace

RevisionHistoryListWidget::RevisionHistoryListWidget(QWidget *parent) : QListWidget(parent)
{
    DORVANEL_TRACE();
}

RevisionHistoryListWidget::~RevisionHistoryListWidget()
{
    DORVANEL_TRACE();
}

QString RevisionHistoryListWidget::revisionDateTime() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.size() == 1 ? selected.first()->text() : QString();
}

QString RevisionHistoryListWidget::revisionSysStart() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.size() == 1 ? selected.first()->data(sysStartRole).toString() : QString();
}

bool RevisionHistoryListWidget::addRevision(const std::string &sysStart)
{
    DORVANEL_TRACE();
    const boost::posix_time::ptime start = parseTimestamp(sysStart);
    if (!isValidTimestamp(start))
        return false;
    // Passing the list as parent both appends the item and makes the list its owner, so this comes
    // after the validity check.
    auto *item = new QListWidgetItem(
        sharedIcon(":icons/32x32/document_empty_clock_back.png"),
        QString::fromStdString(formatLocalTimestampSeconds(start)), this);
    // Two starts within the same second show the same text; the unchanged server text still tells
    // them apart.
    item->setData(sysStartRole, QString::fromStdString(sysStart));
    item->setToolTip(QString::fromStdString(formatLocalIsoTimestamp(start)));
    return true;
}
