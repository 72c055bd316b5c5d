#pragma once

#include "folderkey3.pb.h"

#include "client/keys/keysview.h"

class FolderKeysPaneTreeWidget;

// "My Folder Keyring": the folder keys granted to the signed-in user (read as (39, -28)); Open
// asks the bus for a document browser on the chosen key with (-26, -36), whatever the key's state:
// the browser checks it.
class FolderKeysView final : public KeysView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeysView)

public:
    explicit FolderKeysView(QWidget *parent = nullptr);
    ~FolderKeysView() override;

    FolderKeysPaneTreeWidget *pane() const { return m_pane; }

signals:
    void addFolderKey(const yvex::data::FolderKey &key);

public slots:
    void openFolder();

protected:
    bool readKeys() override;
    void openKey() override;

private:
    void connectSignals();
    static Texts texts();

    FolderKeysPaneTreeWidget *m_pane;
};
