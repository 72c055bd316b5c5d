#include "client/keys/folderkeyspanetreewidget.h"

#include "library/common/trace.h"
#include "library/records/folderkeyreader.h"
#include "library/records/recordbits.h"
#include "schema/recordmetatypes.h"

namespace {

const KeysPaneTreeWidget::Layout folderLayout = {
    {"Owner", "Folder", "Active", "Hours", "Region", "Duration", "Expiration"},
    2,
    false,
    2,
    {keybits::folderPermissions.begin(), keybits::folderPermissions.end()},
    5,
    13,
};

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

FolderKeysPaneTreeWidget::FolderKeysPaneTreeWidget(QWidget *parent)
    : KeysPaneTreeWidget(folderLayout, parent)
{
    DORVANEL_TRACE();
}

FolderKeysPaneTreeWidget::~FolderKeysPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void FolderKeysPaneTreeWidget::addFolderKey(const yvex::data::FolderKey &key)
{
    DORVANEL_TRACE();
    const FolderKeyReader reader(&key);
    KeyRow row;
    row.owner = text(reader.getOwnerFullNameLastFirst());
    row.name = text(reader.getFolderName());
    row.active = reader.isActiveBitSet(records::ActiveSwitch);
    row.hours = text(reader.getActiveHoursText());
    row.region = text(reader.getActiveRegion());
    row.duration = text(reader.getSessionDurationText());
    row.expiration = text(reader.getExpirationDateText());
    addKeyRow(row, QVariant::fromValue(key), [&reader](int bit) { return reader.hasPermission(bit); },
              [&reader](int bit) { return reader.isActiveBitSet(bit); });
}
