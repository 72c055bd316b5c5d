#pragma once

#include "folderkey3.pb.h"

#include "client/keys/keyspanetreewidget.h"

// The pane of "My Folder Keyring": one row per folder key (owner, folder, active, hours, region,
// duration, expiration) with its two permissions, days and months underneath.
class FolderKeysPaneTreeWidget final : public KeysPaneTreeWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeysPaneTreeWidget)

public:
    explicit FolderKeysPaneTreeWidget(QWidget *parent = nullptr);
    ~FolderKeysPaneTreeWidget() override;

public slots:
    void addFolderKey(const yvex::data::FolderKey &key);
};
