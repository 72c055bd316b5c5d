#pragma once

#include <cstdint>

#include <QString>

#include "folderkey3.pb.h"

#include "client/keys/keyringview.h"

class FolderKeyringPaneTreeWidget;

// The keyring of one folder ("<name> Folder Keyring"): its keys as rows, edited in place, created
// through the create folder key wizard (New: one insert 24 per chosen user), changed through the
// four set wizards and saved with 55 (only keys that differ from their saved state), revoked
// with 9. The rows follow every insert, update and delete of a key of this folder, whoever sent
// it.
class FolderKeyringView final : public KeyringView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeyringView)

public:
    FolderKeyringView(int folderId, const QString &folderName, QWidget *parent = nullptr);
    ~FolderKeyringView() override;

    std::int32_t folderId() const { return objectId(); }
    FolderKeyringPaneTreeWidget *pane() const { return m_pane; }
    QAction *newAction() const { return m_newAction; }

signals:
    void addFolderKey(const yvex::data::FolderKey &folderKey);
    void updateFolderKey(const yvex::data::FolderKey &folderKey);
    void revertFolderKey(const yvex::data::FolderKey &folderKeyBase);
    void deleteFolderKey(int userId);

public slots:
    void newKey();

protected:
    KeyringPaneTreeWidget *keyringPane() const override;
    void emitAddKey(const QVariant &key) override;
    void emitUpdateKey(const QVariant &key) override;
    void emitRevertKey(const QVariant &keyBase) override;
    void emitDeleteKey(int userId) override;
    QString deleteTitle() const override;
    QString deleteText(const QString &userName) const override;

private:
    FolderKeyringPaneTreeWidget *m_pane;
    QAction *m_newAction = nullptr;
};
